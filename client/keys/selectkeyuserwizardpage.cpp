#include "client/keys/selectkeyuserwizardpage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QVariant>

#include "client/keys/wizardpagedecor.h"
#include "library/common/trace.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/windowteardown.h"

SelectKeyUserWizardPage::SelectKeyUserWizardPage(QWidget *parent)
    : QWizardPage(parent), m_selectUsersWidget(new SelectUsersWidget(this))
{
    DORVANEL_TRACE();
    setLayout(m_selectUsersWidget->getLayout());
}

SelectKeyUserWizardPage::~SelectKeyUserWizardPage()
{
    DORVANEL_TRACE();
}

void SelectKeyUserWizardPage::initializeWindow(const QString &title, const QString &subTitle)
{
    DORVANEL_TRACE();
    wizardpage::decorate(*this, title, subTitle, QStringLiteral(":icons/32x32/users.png"));
}

void SelectKeyUserWizardPage::initializeWidgets(
    std::int32_t majorOpcode, const google::protobuf::MessageLite *request,
    google::protobuf::MessageLite &reply,
    const std::function<std::vector<std::int32_t>()> &holders, const QString &failureText)
{
    DORVANEL_TRACE();
    const QPointer<SelectKeyUserWizardPage> self(this);
    ServerReads reads(this);
    if (request != nullptr && reads.read(majorOpcode, *request, reply)) {
        for (const std::int32_t userId : holders())
            m_selectUsersWidget->addExcludedUser(userId);
    }
    // Who may be given a key is decided by this read: without it, no key is made.
    m_holdersRead = !reads.failed();
    reads.tellFailure(failureText);
    // The window that builds the wizard may be closed while the box says the failure: nothing
    // more is read for it, and no second box follows.
    if (windowteardown::gone(self))
        return;
    m_selectUsersWidget->init();
    connect(m_selectUsersWidget, &SelectUsersWidget::setMode, this,
            &SelectKeyUserWizardPage::setMode);
}

bool SelectKeyUserWizardPage::wizardId(const QWidget *parent, const char *property,
                                       std::int32_t &id)
{
    const QVariant value = parent != nullptr ? parent->property(property) : QVariant();
    if (!value.isValid())
        return false;
    id = value.toInt();
    return true;
}

bool SelectKeyUserWizardPage::isComplete() const
{
    DORVANEL_TRACE();
    // Asked after each change of the selection: counted, not listed.
    return m_holdersRead && m_selectUsersWidget->selectedList()->count() > 0;
}

void SelectKeyUserWizardPage::cleanupPage()
{
    DORVANEL_TRACE();
}

QList<QListWidgetItem *> SelectKeyUserWizardPage::selectedItems() const
{
    DORVANEL_TRACE();
    return m_selectUsersWidget->selectedItems();
}

void SelectKeyUserWizardPage::setMode(int mode)
{
    DORVANEL_TRACE();
    const SelectUsersWidget &widget = *m_selectUsersWidget;
    if (mode == widget.homeGroupsMode() || mode == widget.userGroupsMode() ||
        mode == widget.noSelectedMode() || mode == widget.selectedAddedMode())
        emit completeChanged();
}
