/*
 * Offers the current text of a document or one of its earlier revisions, which are read from the
 * server on demand. The toggled signal of the current-revision radio drives the page: switching it
 * off loads the list, switching it on hides and empties it. A load that lists nothing checks that
 * radio again, which runs the same slot a second time with the opposite value. Loading may also
 * tell the user of a failure, and the code after it goes on only if the page still exists.
 */
#include "client/keys/selectrevisionwizardpage.h"

#include <algorithm>

#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"

#include "client/keys/revisionhistorylistwidget.h"
#include "client/keys/wizardpagedecor.h"
#include "library/common/opcode.h"
#include "library/common/trace.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/warningbox.h"

namespace {

// The whole history: every revision that began between the two open bounds.
constexpr const char *historyFrom = "1400-01-01 00:00:00";
constexpr const char *historyTo = "9999-12-31 00:00:00";

} // namespace

SelectRevisionWizardPage::SelectRevisionWizardPage(QWidget *parent, std::int32_t documentId)
    : QWizardPage(parent), m_documentId(documentId),
      m_currentRevisionRadioButton(new QRadioButton(tr("CurrentRevision"), this)),
      m_previousRevisionRadioButton(new QRadioButton(tr("PreviousRevision"), this)),
      m_revisionList(new RevisionHistoryListWidget(this))
{
    DORVANEL_TRACE();
    initializeWidgets();
    registerField(QStringLiteral("currentRevision"), m_currentRevisionRadioButton);
    registerField(QStringLiteral("previousRevision"), m_previousRevisionRadioButton);
    // The property is named because one widget backs two fields, each reading a different property
    // of the list.
    registerField(QStringLiteral("revisionDateTime"), m_revisionList, "revisionDateTime");
    registerField(QStringLiteral("revisionSysStart"), m_revisionList, "revisionSysStart");
    // Connected after initializeWidgets() has checked this radio, so building the page does not
    // run the slot. Watching one radio is enough: the two share a parent and are exclusive, so
    // checking the other unchecks this one.
    connect(m_currentRevisionRadioButton, &QRadioButton::toggled, this,
            &SelectRevisionWizardPage::toggleCurrentRevision);
}

SelectRevisionWizardPage::~SelectRevisionWizardPage()
{
    DORVANEL_TRACE();
}

void SelectRevisionWizardPage::initializeWidgets()
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, tr("SelectRevisionWizardPageTitle"),
                         tr("SelectRevisionWizardPageSubTitle"),
                         QStringLiteral(":icons/32x32/document_empty_clock_back.png"));
    m_currentRevisionRadioButton->setChecked(true);
    m_revisionList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_revisionList->setVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_currentRevisionRadioButton);
    layout->addWidget(m_previousRevisionRadioButton);
    layout->addWidget(wizardpage::separatorLine(this));
    layout->addWidget(m_revisionList);
}

// Leaves out the call to QWizardPage::cleanupPage(), which would put the page's fields back to
// their initial values on Back.
void SelectRevisionWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

QListWidgetItem *SelectRevisionWizardPage::revisionHistoryListWidgetItem() const
{
    DORVANEL_TRACE();
    // value(0) gives null for an empty selection, where plain indexing would be out of range.
    return m_revisionList->selectedItems().value(0);
}

void SelectRevisionWizardPage::toggleCurrentRevision(bool on)
{
    DORVANEL_TRACE();
    if (on) {
        m_revisionList->setVisible(false);
        m_revisionList->clear();
        return;
    }
    // Becomes null if the page is destroyed during the load; the members must not be touched after
    // that.
    const QPointer<SelectRevisionWizardPage> self(this);
    const bool listed = loadRevisionHistory();
    if (self == nullptr)
        return;
    if (listed) {
        m_revisionList->setVisible(true);
        m_revisionList->setFocus();
        return;
    }
    m_revisionList->setVisible(false);
    // Emits toggled, so this slot runs again with on set before the focus moves to the radio.
    m_currentRevisionRadioButton->setChecked(true);
    m_currentRevisionRadioButton->setFocus();
}

bool SelectRevisionWizardPage::loadRevisionHistory()
{
    DORVANEL_TRACE();
    m_revisionList->clear();
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(m_documentId);
    request.mutable_sys_period()->set_from(historyFrom);
    request.mutable_sys_period()->set_to(historyTo);
    yvex::data::SelectDocumentReply reply;
    ServerReads reads(this);
    // Stays true when the read itself fails, which leaves that case to tellFailure() below.
    bool answered = true;
    if (reads.read(common::opcode::SelectDocument, request, reply,
                   common::opcode::variant::SelectDocument::RevisionHistory)) {
        // A revision of another document is no answer to this read: none of it is offered.
        const auto &revisions = reply.document();
        // One foreign revision rejects the whole reply: for document 7, the ids 7, 7, 9 list
        // nothing. An empty reply passes the check and simply adds no rows.
        answered = std::all_of(revisions.begin(), revisions.end(),
                               [this](const yvex::data::Document &document) {
                                   return document.document_id() == m_documentId;
                               });
        if (answered)
            for (const yvex::data::Document &document : revisions)
                m_revisionList->addRevision(document.sys_period().from());
    }
    const QPointer<SelectRevisionWizardPage> self(this);
    if (answered)
        reads.tellFailure(tr("RevisionHistoryReadFailed"));
    else
        showWarningBox(this, tr("RevisionHistoryReadFailed"));
    // The pointer is tested first, because the list belongs to the page and goes with it.
    if (self == nullptr || m_revisionList->count() == 0)
        return false;
    m_revisionList->scrollToTop();
    // Selecting the first row as well as making it current gives revisionHistoryListWidgetItem() a
    // result before the user clicks.
    m_revisionList->setCurrentRow(0);
    m_revisionList->item(0)->setSelected(true);
    return true;
}
