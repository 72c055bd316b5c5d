#include "client/messages/messageeditorview.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

#include "client/keys/createdocumentkeywizard.h"
#include "client/keys/selectdocumentkeyuserwizardpage.h"
#include "client/messages/messagereads.h"
#include "client/messages/messagewindowparts.h"
#include "client/messages/recipientkeycheck.h"
#include "library/common/opcode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/services/helpers.h"
#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/services/linguist.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/reads/serverreads.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/textreader.h"
#include "library/gui/waitcursor.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/gui/writechecks.h"
#include "library/network/servertransaction.h"
#include "library/records/addresseefolder.h"
#include "library/records/recordchanges.h"
#include "library/records/recordchecks.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"

namespace {

using View = MessageEditorView;
namespace opcode = common::opcode;
constexpr common::Opcode plain = opcode::variant::Plain;
constexpr int checked = Qt::Checked;

// Users ordered by id; a user without one comes before every user with one.
bool userBefore(const yvex::data::User &a, const yvex::data::User &b)
{
    if (a.has_user_id() != b.has_user_id())
        return !a.has_user_id();
    return a.user_id() < b.user_id();
}

bool sameUser(const yvex::data::User &a, const yvex::data::User &b)
{
    return !userBefore(a, b) && !userBefore(b, a);
}

bool holds(const yvex::data::Users &users, const yvex::data::User &user)
{
    return std::any_of(users.user().begin(), users.user().end(),
                       [&user](const yvex::data::User &held) { return sameUser(user, held); });
}

// The users of one set that the other lacks, in ascending id.
yvex::data::Users difference(const yvex::data::Users &from, const yvex::data::Users &other)
{
    std::vector<yvex::data::User> found;
    for (const yvex::data::User &user : from.user())
        if (!holds(other, user))
            found.push_back(user);
    std::stable_sort(found.begin(), found.end(), userBefore);
    yvex::data::Users users;
    for (const yvex::data::User &user : found)
        *users.add_user() = user;
    return users;
}

bool sameUsers(const yvex::data::Users &a, const yvex::data::Users &b)
{
    return difference(a, b).user_size() == 0 && difference(b, a).user_size() == 0;
}

// The users in the order given, each last name first, joined with "; ".
QString displayNames(const yvex::data::Users &users)
{
    QStringList names;
    for (const yvex::data::User &user : users.user())
        names << userDisplayName(user.user_first_name(), user.user_middle_name(),
                                 user.user_last_name());
    return names.join(QStringLiteral("; "));
}

yvex::data::Document itemDocument(const QListWidgetItem *item)
{
    return qvariant_cast<yvex::data::Document>(item->data(itemtype::DocumentRecordRole));
}

} // namespace

QPointer<MessageEditorView> MessageEditorView::s_activeView;

MessageEditorView::MessageEditorView(const yvex::data::Message &message, QWidget *parent)
    : TextEditorView<MessageEditor>(parent), MessageReaderMixin(this, &m_message),
      m_message(message),
      m_attachMenu(new QMenu(tr("Attach"), this)),
      m_addresseeToolBar(new QToolBar(tr("AddresseeToolbar"), this)),
      m_sendButton(new QPushButton(tr("Send"))), m_discardButton(new QPushButton(tr("Discard"))),
      m_toButton(new QPushButton(tr("To"))), m_toLineEdit(new QLineEdit),
      m_ccButton(new QPushButton(tr("Cc"))), m_ccLineEdit(new QLineEdit),
      m_bccButton(new QPushButton(tr("Bcc"))), m_bccLineEdit(new QLineEdit),
      m_subjectButton(new QPushButton(tr("Subject"))), m_subjectLineEdit(new QLineEdit),
      m_documentsListWidget(new QListWidget), m_attachToolButton(new QToolButton),
      m_detachToolButton(new QToolButton), m_verifyToolButton(new QToolButton)
{
    DORVANEL_TRACE();
    // Attach Document in the Attach menu; Verify follows the editor's own tools, after a
    // separator.
    constexpr char own[] = "MessageEditorView";
    enum : int { AttachMenu = OwnPlace };
    const ActionRow<View> rows[] = {
        {&View::m_attachDocumentAction,
         {AttachMenu, {own, "AttachDocument"}, "document_empty_add.png"},
         &View::attachDocument},
        {&View::m_verifyDocumentKeysAction,
         {ToolsMenu, {own, "VerifyDocumentKeys"}, "document_empty_keys_ok.png", {}, {},
          actionflag::SeparatorBefore}},
    };
    actionBuilder(this, {m_attachMenu}).build(*this, rows);
    // A message any window learned gone, this one's save or read included, is never offered keys
    // nor read again at close.
    gonerecords::follow<yvex::data::Message>(this, [this](std::int32_t id) {
        if (id == m_message.message_id())
            m_messageDeleted = true;
    });
    connectSignals();
    initializeWindow();
    initializeFileMenu();
    fileMenu()->insertMenu(saveAction(), m_attachMenu);
    fileMenu()->insertSeparator(saveAction());
    initializeEditMenu();
    viewMenu()->menuAction()->setVisible(false);
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();
    initializeAddresseeToolBar();
    initializeMessageEditor();
    const bool documentsRead = initializeDocumentsListWidget();
    const bool chainRead = initializeMessageReader();
    // One opening, one word on what could not be read.
    showReadState(m_addresseesFailed || !documentsRead || !chainRead);
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

MessageEditorView::~MessageEditorView()
{
    DORVANEL_TRACE();
    for (const QMetaObject::Connection &connection : m_routing)
        disconnect(connection);
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

bool MessageEditorView::isActiveView() const
{
    return s_activeView == this;
}

// ---------------------------------------------------------------------------------------------
// Construction.

void MessageEditorView::connectSignals()
{
    connect(m_verifyDocumentKeysAction, &QAction::triggered, this, [this] { verifyDocumentKeys(false); });
    connect(m_attachToolButton, &QToolButton::clicked, this, &View::attachDocument);
    connect(m_detachToolButton, &QToolButton::clicked, this, &View::detachDocument);
    connect(m_verifyToolButton, &QToolButton::clicked, this, [this] { verifyDocumentKeys(false); });
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this, &View::openDocument);
    messagewindow::followGoneAttachments(this, m_documentsListWidget);
    for (QLineEdit *line : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit})
        connect(line, &QLineEdit::textChanged, this, &View::addressLineEditTextChanged);
    connect(m_sendButton, &QPushButton::clicked, this, qOverload<>(&View::send));
    connect(m_discardButton, &QPushButton::clicked, this, &View::discard);
    connect(m_toButton, &QPushButton::clicked, this, &View::addUsersTo);
    connect(m_ccButton, &QPushButton::clicked, this, &View::addUsersCc);
    connect(m_bccButton, &QPushButton::clicked, this, &View::addUsersBcc);
    connect(m_subjectButton, &QPushButton::clicked, this, &View::editSubject);
    connect(saveAction(), &QAction::triggered, this, &View::saveMessage);
    connect(exportToTextFileAction(), &QAction::triggered, this, &View::exportMessageToTextFile);
    connect(exportToPdfFileAction(), &QAction::triggered, this, &View::exportMessageToPdfFile);
    connect(printAction(), &QAction::triggered, this, &View::printMessage);
    connect(printPreviewAction(), &QAction::triggered, this, &View::printPreviewMessage);
    connect(cutAction(), &QAction::triggered, this, &View::cutMessageToClipboard);
    connect(copyAction(), &QAction::triggered, this, &View::copyMessageToClipboard);
    connect(pasteAction(), &QAction::triggered, this, &View::pasteMessageFromClipboard);

    // The counts of both panes.
    auditCounts(m_editor);
    auditCounts(pane());

    // Focus decides which pane the actions reach.
    connect(m_editor, &AbstractTextReader::focusIn, this, &View::focusInTextEditor);
    connect(pane(), &AbstractTextReader::focusIn, this, &View::focusInMessageReader);
    pane()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane(), &QWidget::customContextMenuRequested, this, &View::messageReaderContextMenuEvent);

    // Each box redraws the chain first, then switches its actions.
    for (QCheckBox *box : {copyCheckBox(), exportTextCheckBox(), exportPdfCheckBox(), printCheckBox()})
        connect(box, &QCheckBox::stateChanged, this, &View::filterStateChanged);
    connect(copyCheckBox(), &QCheckBox::stateChanged, this, &View::filterEditCopyStateChanged);
    connect(exportTextCheckBox(), &QCheckBox::stateChanged, this, &View::filterExportToTextFileStateChanged);
    connect(exportPdfCheckBox(), &QCheckBox::stateChanged, this, &View::filterExportToPdfFileStateChanged);
    connect(printCheckBox(), &QCheckBox::stateChanged, this, &View::filterPrintStateChanged);
}

void MessageEditorView::initializeWindow()
{
    DORVANEL_TRACE();
    setCaption(false);
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_edit.png")));
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->addWidget(m_editor);
    column->addWidget(pane());
    auto *filters = new QHBoxLayout;
    filters->addWidget(filterLabel());
    for (QCheckBox *box : {copyCheckBox(), exportTextCheckBox(), exportPdfCheckBox(), printCheckBox()})
        filters->addWidget(box);
    filters->addStretch();
    column->addLayout(filters);
    setCentralWidget(central);

    bool failed = false;
    const struct
    {
        QLineEdit *line;
        int field;
    } fields[] = {{m_toLineEdit, 0}, {m_ccLineEdit, 1}, {m_bccLineEdit, 2}};
    for (const auto &entry : fields) {
        entry.line->setReadOnly(true);
        bool fieldFailed = false;
        entry.line->setText(getUserNames(selectMessageUsers(m_message, entry.field, &fieldFailed)));
        failed = failed || fieldFailed;
    }
    m_subjectLineEdit->setReadOnly(true);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    addressLineEditTextChanged(QString());
    m_addresseesFailed = failed;
    focusInTextEditor();
}

void MessageEditorView::initializeEditMenu()
{
    DORVANEL_TRACE();
    TextEditorView<MessageEditor>::initializeEditMenu();
}

void MessageEditorView::initializeAddresseeToolBar()
{
    DORVANEL_TRACE();
    m_sendButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    QSizePolicy listPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(true);
    m_documentsListWidget->setSizePolicy(listPolicy);
    m_documentsListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_documentsListWidget->setSortingEnabled(true);
    m_attachToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_attachment_add.png")));
    m_attachToolButton->setToolTip(tr("AddDocument"));
    m_detachToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_attachment_delete.png")));
    m_detachToolButton->setToolTip(tr("RemoveDocument"));
    m_verifyToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")));
    m_verifyToolButton->setToolTip(tr("VerifyDocuments"));

    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_sendButton);
    buttons->addWidget(m_discardButton);
    row->addLayout(buttons);
    auto *grid = new QGridLayout;
    const std::pair<QPushButton *, QLineEdit *> lines[] = {{m_toButton, m_toLineEdit},
                                                           {m_ccButton, m_ccLineEdit},
                                                           {m_bccButton, m_bccLineEdit},
                                                           {m_subjectButton, m_subjectLineEdit}};
    int gridRow = 0;
    for (const auto &[button, line] : lines) {
        grid->addWidget(button, gridRow, 1);
        grid->addWidget(line, gridRow, 2);
        ++gridRow;
    }
    row->addLayout(grid);
    row->addWidget(m_documentsListWidget);
    auto *tools = new QVBoxLayout;
    tools->addStretch();
    tools->addWidget(m_attachToolButton);
    tools->addStretch();
    tools->addWidget(m_detachToolButton);
    tools->addStretch();
    tools->addStretch();
    tools->addWidget(m_verifyToolButton);
    tools->addStretch();
    row->addLayout(tools);
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(widget);
    insertToolBar(standardToolBar(), m_addresseeToolBar);
    insertToolBarBreak(standardToolBar());
}

void MessageEditorView::initializeMessageEditor()
{
    DORVANEL_TRACE();
    m_textDocument = new TextDocument(this);
    m_editor->setDocument(m_textDocument);
    // The body travels as a protobuf string, which is UTF-8 whatever the markup declares.
    m_editor->showHtml(QString::fromStdString(m_message.message_body()));
    m_textDocument->setModified(false);
    m_editor->setFocus();
    connect(m_textDocument, &QTextDocument::modificationChanged, this, &View::modificationChanged);
    modificationChanged(false);
}

bool MessageEditorView::initializeDocumentsListWidget()
{
    DORVANEL_TRACE();
    const messagewindow::Attachments attachments =
        messagewindow::attachedDocuments(m_message.message_id());
    // The list shows what parsed, also when the read failed.
    showAttachments(attachments.documents);
    return !attachments.failed();
}

bool MessageEditorView::initializeMessageReader()
{
    DORVANEL_TRACE();
    if (m_message.has_message_parent_chain_cache()) {
        pane()->clear();
        // Kept only when no body in it was cut.
        pane()->showComposed(QString::fromStdString(m_message.message_parent_chain_cache()),
                             false);
        m_message.clear_message_parent_chain_cache();
        return true;
    }
    return displayMessageParentChain();
}

bool MessageEditorView::displayMessageParentChain()
{
    if (!m_message.has_message_parent_id() || !m_message.has_message_parent_relation() ||
        m_message.message_parent_relation() == 0)
        return true;
    // The parent as the server holds it: another message in its answer is no parent of this one.
    const RecordRead<yvex::data::Message> parent =
        messagereads::readMessage(m_message.message_parent_id());
    if (!parent.record)
        return !parent.failed();
    return displayMessageChain(*parent.record, copyCheckBox()->isChecked(),
                               exportTextCheckBox()->isChecked(), exportPdfCheckBox()->isChecked(),
                               printCheckBox()->isChecked());
}

void MessageEditorView::addAttachmentItem(const yvex::data::Document &document)
{
    m_documentsListWidget->addItem(messagewindow::newAttachmentItem(document));
}

void MessageEditorView::showAttachments(const std::vector<yvex::data::Document> &documents)
{
    std::set<std::int32_t> held;
    for (const yvex::data::Document &document : documents)
        held.insert(document.document_id());
    std::set<std::int32_t> listed;
    for (int index = m_documentsListWidget->count() - 1; index >= 0; --index) {
        const std::int32_t id =
            messagewindow::attachmentDocumentId(m_documentsListWidget->item(index));
        if (held.count(id) == 0)
            delete m_documentsListWidget->item(index);
        else
            listed.insert(id);
    }
    for (const yvex::data::Document &document : documents)
        if (listed.count(document.document_id()) == 0)
            addAttachmentItem(document);
}

std::optional<std::set<std::int32_t>> MessageEditorView::readAttachments(const char *action)
{
    return takeAttachments(messagewindow::attachedDocuments(m_message.message_id()), action);
}

std::optional<std::set<std::int32_t>>
MessageEditorView::takeAttachments(const messagewindow::Attachments &read, const char *action)
{
    showReadState(read.failed());
    if (read.failed()) {
        if (action != nullptr)
            messagechange::warnReadFailed(this, read.failure, tr(action));
        return std::nullopt;
    }
    showAttachments(read.documents);
    std::set<std::int32_t> ids;
    for (const yvex::data::Document &document : read.documents)
        ids.insert(document.document_id());
    return ids;
}

void MessageEditorView::setCaption(bool modified)
{
    const QString subject = QString::fromStdString(m_message.message_subject());
    setWindowCaption(QStringLiteral("%1%2").arg(subject, modified ? QStringLiteral("*") : QString()),
                     QString::fromStdString(network::ServerTransaction::serverName()), QString());
}

void MessageEditorView::showReadState(bool failed)
{
    setReadFailureNotice(failed ? tr("MessageReadFailed") : QString());
}

// ---------------------------------------------------------------------------------------------
// Focus routing and the filter.

void MessageEditorView::disconnectRouting()
{
    for (const QMetaObject::Connection &connection : m_routing)
        disconnect(connection);
    m_routing.clear();
    // The routing alone takes Select All, Find and Replace to a pane: the editor template's own
    // wiring of them to the editor goes too, or they would also reach the editor.
    const QObject *const panes[] = {m_editor, pane()};
    for (QAction *routed : {selectAllAction(), findAction(), replaceAction()})
        for (const QObject *target : panes)
            disconnect(routed, &QAction::triggered, target, nullptr);
}

void MessageEditorView::connectTextEditor(bool connectPane)
{
    disconnectRouting();
    if (!connectPane)
        return;
    MessageEditor *e = m_editor;
    m_routing = {
        connect(this, &View::exportToTextFile, e, &AbstractTextReader::exportToTextFile),
        connect(this, &View::exportToPdfFile, e, &AbstractTextReader::exportToPdfFile),
        connect(this, &View::print, e, &AbstractTextReader::print),
        connect(this, &View::printPreview, e, &AbstractTextReader::printPreview),
        connect(this, &View::cutToClipboard, e, &AbstractTextEditor::cutToClipboard),
        connect(this, &View::copyToClipboard, e, &AbstractTextReader::copyToClipboard),
        connect(this, &View::pasteFromClipboard, e, &AbstractTextEditor::pasteFromClipboard),
        connect(selectAllAction(), &QAction::triggered, e, &AbstractTextReader::selectAll),
        connect(findAction(), &QAction::triggered, e, &AbstractTextReader::findText),
        connect(replaceAction(), &QAction::triggered, e, &TextEditor::replaceText),
    };
}

void MessageEditorView::connectMessageReader(bool connectPane)
{
    disconnectRouting();
    if (!connectPane)
        return;
    TextReader *p = pane();
    m_routing = {
        connect(this, &View::exportToTextFile, p, &AbstractTextReader::exportToTextFile),
        connect(this, &View::exportToPdfFile, p, &AbstractTextReader::exportToPdfFile),
        connect(this, &View::print, p, &AbstractTextReader::print),
        connect(this, &View::printPreview, p, &AbstractTextReader::printPreview),
        connect(this, &View::copyToClipboard, p, &AbstractTextReader::copyToClipboard),
        connect(selectAllAction(), &QAction::triggered, p, &AbstractTextReader::selectAll),
        connect(findAction(), &QAction::triggered, p, &AbstractTextReader::findText),
    };
}

void MessageEditorView::setFilterWidgetsEnabled(bool enabled)
{
    filterLabel()->setEnabled(enabled);
    for (QCheckBox *box : {copyCheckBox(), exportTextCheckBox(), exportPdfCheckBox(), printCheckBox()})
        box->setEnabled(enabled);
}

void MessageEditorView::focusInTextEditor(QFocusEvent *event)
{
    Q_UNUSED(event);
    setActionsEnabled(true);
    setFilterWidgetsEnabled(false);
    connectTextEditor(true);
}

void MessageEditorView::focusInMessageReader(QFocusEvent *event)
{
    Q_UNUSED(event);
    setActionsEnabled(false);
    setFilterWidgetsEnabled(true);
    findAction()->setEnabled(true);
    connectMessageReader(true);
    filterMessageReader();
}

void MessageEditorView::filterMessageReader()
{
    filterEditCopyStateChanged(copyCheckBox()->checkState());
    filterExportToTextFileStateChanged(exportTextCheckBox()->checkState());
    filterExportToPdfFileStateChanged(exportPdfCheckBox()->checkState());
    filterPrintStateChanged(printCheckBox()->checkState());
}

void MessageEditorView::filterStateChanged(int state)
{
    Q_UNUSED(state);
    const QPointer<View> self(this);
    const bool read = displayMessageParentChain();
    if (self != nullptr)
        showReadState(!read);
}

void MessageEditorView::filterEditCopyStateChanged(int state)
{
    const bool on = state == checked;
    selectAllAction()->setEnabled(on);
    copyAction()->setEnabled(on);
    pane()->setTextInteractionFlags(on ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                       : Qt::NoTextInteraction);
}

void MessageEditorView::filterExportToTextFileStateChanged(int state)
{
    exportToTextFileAction()->setEnabled(state == checked);
}

void MessageEditorView::filterExportToPdfFileStateChanged(int state)
{
    exportToPdfFileAction()->setEnabled(state == checked);
}

void MessageEditorView::filterPrintStateChanged(int state)
{
    printAction()->setEnabled(state == checked);
    printPreviewAction()->setEnabled(state == checked);
}

void MessageEditorView::messageReaderContextMenuEvent(const QPoint &point)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copyAction());
    menu->addSeparator();
    menu->addAction(selectAllAction());
    menu->addSeparator();
    menu->addAction(findAction());
    menu->popup(pane()->mapToGlobal(point));
}

// ---------------------------------------------------------------------------------------------
// Menu slots.

void MessageEditorView::exportMessageToTextFile()
{
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::exportMessageToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printMessage()
{
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printPreviewMessage()
{
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::cutMessageToClipboard()
{
    emit cutToClipboard();
}

void MessageEditorView::copyMessageToClipboard()
{
    emit copyToClipboard();
}

void MessageEditorView::pasteMessageFromClipboard()
{
    emit pasteFromClipboard();
}

// ---------------------------------------------------------------------------------------------
// Addressees.

QLineEdit *MessageEditorView::fieldLineEdit(int field) const
{
    switch (field) {
    case 0:
        return m_toLineEdit;
    case 1:
        return m_ccLineEdit;
    default:
        return m_bccLineEdit;
    }
}

void MessageEditorView::addUsersTo()
{
    QString text;
    if (addUsers(0, text))
        m_toLineEdit->setText(text);
}

void MessageEditorView::addUsersCc()
{
    QString text;
    if (addUsers(1, text))
        m_ccLineEdit->setText(text);
}

void MessageEditorView::addUsersBcc()
{
    QString text;
    if (addUsers(2, text))
        m_bccLineEdit->setText(text);
}

MessageEditorView::AddresseesRead
MessageEditorView::readAddressees(const yvex::data::Message &message)
{
    AddresseesRead read;
    ServerReads reads(nullptr);
    for (int field = 0; field < static_cast<int>(read.fields.size()); ++field)
        read.fields[field] = selectMessageUsers(message, field, reads);
    if (reads.failed())
        read.failure = reads.result();
    return read;
}

bool MessageEditorView::takeAddressees(const AddresseesRead &read)
{
    const bool failed = read.failure != common::ChangeResult::Made;
    showReadState(failed);
    if (failed)
        messagechange::warnReadFailed(this, read.failure, tr("ChangeAddresseesAction"));
    return !failed;
}

void MessageEditorView::showChangedFields(int field, const Addressees &before,
                                          const Addressees &now)
{
    for (int other = 0; other < static_cast<int>(now.size()); ++other)
        if (other != field && !sameUsers(before[other], now[other]))
            fieldLineEdit(other)->setText(getUserNames(now[other]));
}

bool MessageEditorView::addUsers(int field, QString &text)
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    // The dialog starts from the server's addressees; it does not open when they could not be
    // read.
    const AddresseesRead offered = readAddressees(m_message);
    if (!takeAddressees(offered) || self == nullptr)
        return false;
    const QPointer<SelectUsersDialog> dialog = new SelectUsersDialog(this);
    for (const yvex::data::User &user : offered.fields[field].user())
        dialog->addUser(user);
    for (int f = 0; f < static_cast<int>(offered.fields.size()); ++f)
        if (f != field)
            for (const yvex::data::User &user : offered.fields[f].user())
                dialog->addExcludedUser(user.user_id());
    // The dialog says a failed read of its own lists in a box, inside which the window may go
    // or be closed: it is not run then.
    dialog->init();
    const bool accepted = !windowteardown::gone(self) && dialog != nullptr &&
                          dialog->exec() == QDialog::Accepted && dialog != nullptr &&
                          self != nullptr;
    const yvex::data::Users chosen = accepted ? dialog->selectedUsers() : yvex::data::Users();
    delete dialog.data();
    if (!accepted)
        return false;

    // Another client may have changed the addressees while the dialog was open: the changes are
    // worked out against what the server holds now, read right before they are sent, before any
    // other write of this client to the message. Nothing is sent when that cannot be read.
    bool changed = false;
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Message>(m_message.message_id())},
        [this, message = m_message, field, &offered, &chosen, &text, &changed] {
            const AddresseesRead held = readAddressees(message);
            return [this, held, field, &offered, &chosen, &text, &changed] {
                changed = changeAddressees(field, offered.fields, held, chosen, text);
            };
        });
    return changed && self != nullptr;
}

bool MessageEditorView::changeAddressees(int field, const Addressees &offered,
                                         const AddresseesRead &read,
                                         const yvex::data::Users &chosen, QString &text)
{
    const QPointer<View> self(this);
    if (!takeAddressees(read) || self == nullptr)
        return false;
    const Addressees &held = read.fields;
    showChangedFields(field, offered, held);
    // A user whom another field holds by now stays there: one user is addressed in one field.
    yvex::data::Users taken;
    yvex::data::Users wanted;
    for (const yvex::data::User &user : chosen.user()) {
        bool elsewhere = false;
        for (int f = 0; f < static_cast<int>(held.size()); ++f)
            elsewhere = elsewhere || (f != field && holds(held[f], user));
        *(elsewhere ? taken : wanted).add_user() = user;
    }

    // Each user added is filed a copy in his message folder, or where his record names none, in
    // the one the server files it in: one listed with a folder of 0 or below is an answer that
    // could not be read, and no change is made.
    const yvex::data::Users added = difference(wanted, held[field]);
    for (const yvex::data::User &user : added.user()) {
        if (!records::fileable(records::addresseeFolder(user))) {
            showServerUsers(field);
            if (self != nullptr)
                messagechange::warnReadFailed(this, common::ChangeResult::Unreadable,
                                              tr("ChangeAddresseesAction"));
            return false;
        }
    }

    m_changes.reset();
    insertUsers(field, added);
    if (self == nullptr)
        return false;
    deleteUsers(difference(held[field], chosen));
    if (self == nullptr)
        return false;
    if (m_changes.failed() || taken.user_size() > 0) {
        // The line shows what the server holds, not what was asked for.
        showServerUsers(field);
        if (!tellRefusal("ChangeAddresseesAction") || self == nullptr || taken.user_size() == 0)
            return false;
        showWarningBox(this, tr("AddresseesInAnotherField").arg(displayNames(taken)));
        return false;
    }
    text = displayNames(chosen);
    return true;
}

void MessageEditorView::insertUsers(int field, const yvex::data::Users &users)
{
    const QPointer<View> self(this);
    for (const yvex::data::User &user : users.user()) {
        yvex::data::InsertMessageUserRequest request;
        yvex::data::Message *row = request.mutable_message();
        row->set_message_user_message_id(m_message.message_id());
        row->set_message_user_user_id(user.user_id());
        row->set_message_user_message_folder_id(records::addresseeFolder(user));
        row->set_message_user_field(field);
        row->set_message_user_properties(0);
        row->set_message_user_creation_date(formatTimestamp(UtcClock::now()));
        if (!send(opcode::InsertMessageUser, plain, request) || self == nullptr)
            return;
    }
}

void MessageEditorView::deleteUsers(const yvex::data::Users &users)
{
    const QPointer<View> self(this);
    for (const yvex::data::User &user : users.user()) {
        yvex::data::DeleteMessageUserRequest request;
        request.set_message_user_message_id(m_message.message_id());
        request.set_message_user_user_id(user.user_id());
        if (!send(opcode::DeleteMessageUser, plain, request) || self == nullptr)
            return;
    }
}

void MessageEditorView::showServerUsers(int field)
{
    bool failed = false;
    fieldLineEdit(field)->setText(getUserNames(selectMessageUsers(m_message, field, &failed)));
    showReadState(failed);
}

void MessageEditorView::addressLineEditTextChanged(const QString &text)
{
    Q_UNUSED(text);
    m_sendButton->setEnabled(!m_toLineEdit->text().isEmpty() || !m_ccLineEdit->text().isEmpty() ||
                             !m_bccLineEdit->text().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Attachments and the key check.

void MessageEditorView::attachDocument()
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    // The dialog offers the documents the server does not hold as attached, whatever the list
    // showed; it does not open when they could not be read.
    std::optional<std::set<std::int32_t>> attached = readAttachments("AttachDocumentAction");
    if (!attached || self == nullptr)
        return;
    const QPointer<SelectDocumentsDialog> dialog = new SelectDocumentsDialog(this);
    dialog->setUserId(Registry::instance().user().user_id());
    for (const std::int32_t document : *attached)
        dialog->addExcludedDocument(document);
    // The dialog says a failed read of its own lists in a box, inside which the window may go
    // or be closed: it is not run then.
    dialog->init();
    const bool accepted = !windowteardown::gone(self) && dialog != nullptr &&
                          dialog->exec() == QDialog::Accepted && dialog != nullptr &&
                          self != nullptr;
    const yvex::data::Documents chosen = accepted ? dialog->selectedDocuments() : yvex::data::Documents();
    delete dialog.data();
    if (!accepted)
        return;
    // Another client may have attached a chosen document while the dialog was open: it is not
    // attached a second time. The attachments are read right before the documents are attached,
    // before any other write of this client to the message; nothing is sent when they cannot be
    // read.
    const std::int32_t id = m_message.message_id();
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Message>(id)}, [this, id, &chosen] {
            const messagewindow::Attachments held = messagewindow::attachedDocuments(id);
            return [this, held, &chosen] { attachChosen(chosen, held); };
        });
}

void MessageEditorView::attachChosen(const yvex::data::Documents &chosen,
                                     const messagewindow::Attachments &read)
{
    const QPointer<View> self(this);
    std::optional<std::set<std::int32_t>> attached = takeAttachments(read, "AttachDocumentAction");
    if (!attached || self == nullptr)
        return;
    std::optional<WaitCursor> wait(std::in_place, true);
    m_changes.reset();
    for (const yvex::data::Document &document : chosen.document()) {
        if (attached->count(document.document_id()) != 0)
            continue;
        yvex::data::InsertMessageDocumentRequest request;
        yvex::data::MessageDocument *row = request.mutable_message_document();
        row->set_message_document_message_id(m_message.message_id());
        row->set_message_document_document_id(document.document_id());
        row->set_message_document_properties(0);
        row->set_message_document_creation_date(formatTimestamp(UtcClock::now()));
        const int failuresBefore = m_changes.failures();
        if (!send(opcode::InsertMessageDocument, plain, request) || self == nullptr)
            return;
        // An attachment counts once the server took it.
        if (m_changes.failures() == failuresBefore) {
            addAttachmentItem(document);
            attached->insert(document.document_id());
        }
    }
    wait.reset();
    tellRefusal("AttachDocumentAction");
}

void MessageEditorView::detachDocument()
{
    DORVANEL_TRACE();
    // The documents first: each reply removes its item from the list.
    std::vector<std::int32_t> documents;
    for (const QListWidgetItem *item : m_documentsListWidget->selectedItems())
        documents.push_back(messagewindow::attachmentDocumentId(item));
    if (documents.empty())
        return;
    // A document that another client detached meanwhile is not detached again (its item goes
    // with the read). The attachments are read right before the documents are detached, before
    // any other write of this client to the message; nothing is sent when they cannot be read.
    const std::int32_t id = m_message.message_id();
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Message>(id)}, [this, id, documents] {
            const messagewindow::Attachments held = messagewindow::attachedDocuments(id);
            return [this, held, documents] { detach(documents, held); };
        });
}

void MessageEditorView::detach(const std::vector<std::int32_t> &documents,
                               const messagewindow::Attachments &read)
{
    const QPointer<View> self(this);
    const std::optional<std::set<std::int32_t>> attached =
        takeAttachments(read, "DetachDocumentAction");
    if (!attached || self == nullptr)
        return;
    m_changes.reset();
    for (const std::int32_t document : documents) {
        if (attached->count(document) == 0)
            continue;
        yvex::data::DeleteMessageDocumentRequest request;
        request.set_message_document_message_id(m_message.message_id());
        request.set_message_document_document_id(document);
        if (!send(opcode::DeleteMessageDocument, plain, request) || self == nullptr)
            return;
    }
    tellRefusal("DetachDocumentAction");
}

void MessageEditorView::openDocument(QListWidgetItem *item)
{
    DORVANEL_TRACE();
    if (item == nullptr)
        return;
    yvex::data::SelectDocumentRequest request;
    request.set_document_id(messagewindow::attachmentDocumentId(item));
    constexpr common::Opcode openEditors = opcode::variant::SelectDocument::OpenDocumentEditors;
    m_openRead.start(opcode::SelectDocument, openEditors);
    if (send(opcode::SelectDocument, openEditors, request))
        m_openRead.finish(this);
}

bool MessageEditorView::verifyDocumentKeys(bool quiet)
{
    DORVANEL_TRACE();
    if (m_documentsListWidget->count() == 0)
        return true;
    const QPointer<View> self(this);
    // Keys are offered for the documents the server holds as attached now: another client may
    // have detached a listed one, or attached another, since the list was read.
    if (!readAttachments(nullptr)) {
        showWarningBox(this, tr("VerifyDocumentKeysReadFailed"));
        return true;
    }
    bool passed = true;
    bool keysMade = true;
    bool readFailed = false;
    // Each document may ask a question and run a wizard, inside which the window may be closed:
    // a window that went asks nothing more.
    for (int index = 0; !windowteardown::gone(self) && index < m_documentsListWidget->count();
         ++index) {
        const yvex::data::Document document = itemDocument(m_documentsListWidget->item(index));
        bool failed = false;
        const yvex::data::Users missing =
            selectMessageUsersWithoutDocumentKey(m_message.message_id(), document.document_id(), &failed);
        readFailed = readFailed || failed;
        // Users are asked about only on answers that could be read in whole.
        if (self == nullptr || failed || missing.user_size() == 0)
            continue;
        passed = false;
        const QPointer<QMessageBox> box = new QMessageBox(
            QMessageBox::Question, tr("CreateDocumentKeysForMessageUsersConfirmationWindowTitle"),
            tr("CreateDocumentKeysForMessageUsersConfirmation"), QMessageBox::Yes | QMessageBox::No, this);
        box->setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")));
        box->setInformativeText(
            Qt::convertFromPlainText(QString::fromStdString(document.document_name()), Qt::WhiteSpaceNormal));
        box->setDefaultButton(QMessageBox::No);
        const int answer = box->exec();
        delete box.data();
        if (self == nullptr || answer != QMessageBox::Yes)
            continue;
        const QPointer<CreateDocumentKeyWizard> wizard = new CreateDocumentKeyWizard(
            document.document_id(), QString::fromStdString(document.document_name()), this);
        // Built, the wizard said a failed read of who holds a key in a box, inside which the
        // window may have been closed: it is not run then.
        if (windowteardown::gone(self)) {
            delete wizard.data();
            return false;
        }
        for (const yvex::data::User &user : missing.user())
            wizard->selectDocumentKeyUserWizardPage()->selectUsersWidget()->addUser(user);
        const bool accepted = wizard->exec() == QDialog::Accepted && wizard != nullptr;
        const std::vector<yvex::data::DocumentKey> keys =
            accepted ? wizard->documentKeys() : std::vector<yvex::data::DocumentKey>();
        delete wizard.data();
        if (self == nullptr)
            return false;
        keysMade = makeDocumentKeys(document, keys) && keysMade;
    }
    if (windowteardown::gone(self))
        return false;
    // A check in which a read failed is never reported as passed.
    if (readFailed) {
        showWarningBox(this, tr("VerifyDocumentKeysReadFailed"));
        return keysMade;
    }
    // A message that holds no attachment any more shows nothing, as one that never held any.
    if (!passed || quiet || m_documentsListWidget->count() == 0)
        return keysMade;
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, tr("AllDocumentKeysVerifiedWindowTitle"),
                        tr("AllDocumentKeysVerified"), QMessageBox::Ok, this);
    box->exec();
    delete box.data();
    return true;
}

bool MessageEditorView::makeDocumentKeys(const yvex::data::Document &document,
                                         const std::vector<yvex::data::DocumentKey> &keys)
{
    const QPointer<View> self(this);
    m_changes.reset();
    bool unwritten = false;
    for (const yvex::data::DocumentKey &key : keys) {
        yvex::data::InsertDocumentKeyRequest request;
        *request.mutable_document_key() = key;
        // A key that cannot be written into its request is left out; the others are still made.
        if (!send(opcode::InsertDocumentKey, plain, request)) {
            if (self == nullptr)
                return false;
            unwritten = true;
        }
    }
    const bool made = !m_changes.failed() && !unwritten;
    const QString name = QString::fromStdString(document.document_name());
    if (!messagechange::warn(this, m_changes, tr("CreateDocumentKeyAction").arg(name)))
        return false;
    if (unwritten)
        showWarningBox(this, tr("DocumentKeyNotWritten").arg(name));
    return made;
}

// ---------------------------------------------------------------------------------------------
// Body, saving, sending, discarding and the subject.

long long MessageEditorView::excessBytes(long long size)
{
    return size > maximumMessageBytes ? size - maximumMessageBytes : 0;
}

bool MessageEditorView::takeBody(std::string &body)
{
    QString html;
    QTextStream stream(&html);
    stream.setEncoding(QStringConverter::Utf8);
    stream << m_editor->toHtml();
    stream.flush();
    const QByteArray bytes = html.toUtf8();
    const long long excess = excessBytes(bytes.size());
    if (excess > 0) {
        // The text may or may not name the excess.
        QString text = tr("MessageContainsExcessCharacters");
        if (text.contains(QStringLiteral("%1")))
            text = text.arg(excess);
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this);
        box->exec();
        delete box.data();
        return false;
    }
    body = bytes.toStdString();
    return true;
}

void MessageEditorView::saveMessage()
{
    DORVANEL_TRACE();
    yvex::data::Message edited = m_message;
    if (takeEditedBody(edited))
        saveChange(edited, "SaveMessageAction");
}

bool MessageEditorView::takeEditedBody(yvex::data::Message &edited)
{
    // A body the pane does not show as written is not the user's edit: the stored one stays.
    if (!m_textDocument->isModified() || !m_editor->showsAsWritten())
        return true;
    std::string body;
    if (!takeBody(body))
        return false;
    edited.set_message_body(body);
    return true;
}

void MessageEditorView::saveChange(const yvex::data::Message &edited, const char *action)
{
    // The update carries the whole message: it is the message as the server holds it now, with
    // only what the user changed here carried over, so that what another client changed since
    // the window opened (the permissions, the folder) is not written back as it was. The read and
    // the update make one check made now, before any other write of this client to the message.
    const std::int32_t id = m_message.message_id();
    WriteChecks::instance().now(
        this, {WriteChecks::record<yvex::data::Message>(id)}, [this, id, edited, action] {
            const RecordRead<yvex::data::Message> held = messagereads::readMessage(id);
            return [this, held, edited, action] {
                // A message found gone keeps the edits here and leaves the lists that show it.
                if (!messagechange::held(this, held, m_message.message_id(), tr(action)))
                    return;
                yvex::data::UpdateMessageRequest request;
                yvex::data::Message *written = request.mutable_message();
                *written = *held.record;
                recordchanges::apply(m_message, edited, *written);
                m_changes.reset();
                if (send(opcode::UpdateMessage, plain, request))
                    tellRefusal(action);
            };
        });
}

void MessageEditorView::send()
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    saveMessage();
    // A refused save keeps the edits and the modified mark, and the window with them; an
    // unchanged body is on the server already.
    if (self != nullptr && !m_textDocument->isModified())
        close();
}

void MessageEditorView::discard()
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    if (m_editor->holdsText()) {
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, tr("DeleteMessageDialogTitle"), tr("DeleteMessageDialogText"),
                            QMessageBox::Ok | QMessageBox::Cancel, this);
        box->setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_delete.png")));
        box->setInformativeText(
            Qt::convertFromPlainText(QString::fromStdString(m_message.message_subject()), Qt::WhiteSpaceNormal));
        box->setDefaultButton(QMessageBox::Cancel);
        const int answer = box->exec();
        delete box.data();
        if (self == nullptr || answer != QMessageBox::Ok)
            return;
    }
    // The edits keep their modified mark: a refused delete leaves them unsaved, and closing asks
    // about them. A delete made closes the window while it is answered (the manager closes every
    // window of a deleted message), and that close asks nothing (see closeEvent).
    yvex::data::DeleteMessageRequest request;
    request.set_message_id(m_message.message_id());
    request.set_message_subject(m_message.message_subject());
    m_changes.reset();
    // Only this window speaks of the refusal of its own delete, and only while it is answered:
    // another window's delete of the same message that is refused later is not this window's.
    const QPointer<View> outer = s_activeView;
    s_activeView = this;
    const bool sent = send(opcode::DeleteMessage, plain, request);
    s_activeView = outer;
    if (sent)
        tellRefusal("DeleteMessageAction");
}

void MessageEditorView::editSubject()
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setWindowTitle(tr("EditMessageInputDialog"));
    dialog->setLabelText(tr("MessageSubject:"));
    dialog->setTextEchoMode(QLineEdit::Normal);
    dialog->setTextValue(m_subjectLineEdit->text());
    const bool ok = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    const QString subject = ok ? dialog->textValue().trimmed() : QString();
    delete dialog.data();
    if (self == nullptr || !ok || !records::nameAccepted(records::Named::Message, subject))
        return;
    yvex::data::Message edited = m_message;
    edited.set_message_subject(subject.toStdString());
    // The body goes with the subject when it was edited.
    if (takeEditedBody(edited))
        saveChange(edited, "EditSubjectAction");
}

void MessageEditorView::modificationChanged(bool modified)
{
    setCaption(modified);
}

bool MessageEditorView::send(common::Opcode major, common::Opcode minor,
                             const google::protobuf::MessageLite &request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return false;
    const QPointer<View> self(this);
    const bool wasSending = m_sending;
    const common::Opcode outerOpcode = m_sendingOpcode;
    m_sending = true;
    m_sendingOpcode = major;
    m_answered = false;
    emit deliverRequest(major, minor, bytes);
    if (self == nullptr)
        return false;
    m_sending = wasSending;
    m_sendingOpcode = outerOpcode;
    // A request that no reply answered did not take effect either.
    if (!m_answered)
        m_changes.record(common::ChangeResult::Unanswered);
    return true;
}

bool MessageEditorView::tellRefusal(const char *action)
{
    return messagechange::warn(this, m_changes, tr(action));
}

// ---------------------------------------------------------------------------------------------
// Replies.

void MessageEditorView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, common::Ercode majorErcode,
                                     common::Ercode minorErcode, const std::string &reply)
{
    if (m_sending && majorOpcode == m_sendingOpcode) {
        m_answered = true;
        m_changes.record(messagechange::resultOf(majorOpcode, majorErcode, minorErcode, reply));
        m_openRead.take(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    }
    AbstractMainWindow::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void MessageEditorView::processReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, const std::string &reply)
{
    if (majorOpcode == opcode::DeleteMessageDocument) {
        yvex::data::DeleteMessageDocumentRequest removed;
        if (removed.ParseFromString(request) && messagechange::made(majorOpcode, reply) &&
            removed.message_document_message_id() == m_message.message_id()) {
            for (int index = 0; index < m_documentsListWidget->count(); ++index)
                if (messagewindow::attachmentDocumentId(m_documentsListWidget->item(index)) ==
                    removed.message_document_document_id()) {
                    delete m_documentsListWidget->item(index);
                    break;
                }
        }
    } else if (majorOpcode == opcode::UpdateMessage) {
        yvex::data::UpdateMessageRequest updated;
        if (updated.ParseFromString(request) && updated.message().message_id() == m_message.message_id()) {
            // A save that was not made is recorded, as every reply to this window's change, by
            // receiveReply.
            const bool took = messagechange::made(majorOpcode, reply);
            if (m_sending && took) {
                // This window's own save: the server holds what it sent, the message as read
                // right before with the user's change.
                m_message = updated.message();
                m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
                if (m_textDocument->isModified())
                    m_textDocument->setModified(false);
                modificationChanged(false);
            } else if (!m_sending && took) {
                // Another window's save of this message: its folder and permissions hold.
                m_message.set_message_folder_id(updated.message().message_folder_id());
                if (minorOpcode == plain && updated.message().has_message_security_descriptor())
                    *m_message.mutable_message_security_descriptor() =
                        updated.message().message_security_descriptor();
            }
        }
    }
}

void MessageEditorView::processError(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string &request, common::Ercode majorErcode,
                                     common::Ercode minorErcode, const std::string &reply)
{
    Q_UNUSED(minorOpcode);
    Q_UNUSED(request);
    Q_UNUSED(majorErcode);
    Q_UNUSED(minorErcode);
    if (majorOpcode != opcode::DeleteMessage || !isActiveView())
        return;
    yvex::data::DeleteMessageReply answer;
    if (answer.ParseFromString(reply) && answer.sql_diag_rec().sqls() == "23504") {
        statusBar()->showMessage(tr("DeleteMessageWarning"), 4000);
        // The status bar says why: no warning follows.
        m_changes.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Closing.

void MessageEditorView::closeDeleted()
{
    DORVANEL_TRACE();
    m_messageDeleted = true;
    close();
}

void MessageEditorView::closeEvent(QCloseEvent *event)
{
    DORVANEL_TRACE();
    const QPointer<View> self(this);
    // A close while this window's own delete is answered comes from the delete having been made:
    // the message is gone, so there is nothing left to save the edits to.
    const bool deleted = m_sending && m_sendingOpcode == opcode::DeleteMessage;
    // A message deleted, here or elsewhere, is never sent: its addressees are offered no key to
    // its attachments, and nothing of it is read again.
    const bool keysMade = deleted || m_messageDeleted || verifyDocumentKeys(true);
    if (self == nullptr)
        return;
    // A key the check could not make was said: the editor stays, so that the addressees are not
    // left without access to an attachment unnoticed.
    if (!keysMade) {
        event->ignore();
        return;
    }
    if (!m_textDocument->isModified() || deleted) {
        event->accept();
        return;
    }
    const QString question =
        QStringLiteral("%1 %2%3").arg(tr("DoYouWantToSaveChangesYouMadeTo"),
                                      QString::fromStdString(m_message.message_subject()),
                                      Linguist::tr("QuestionMark"));
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Question, QApplication::applicationName(), question,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Save);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr)
        return;
    if (answer == QMessageBox::Discard) {
        event->accept();
        return;
    }
    if (answer != QMessageBox::Save) {
        event->ignore();
        return;
    }
    saveMessage();
    if (self == nullptr)
        return;
    if (m_textDocument->isModified())
        event->ignore();
    else
        event->accept();
}
