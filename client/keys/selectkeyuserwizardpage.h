#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QList>
#include <QWizardPage>

class QListWidgetItem;
class SelectUsersWidget;

namespace google::protobuf {
class MessageLite;
}

// What the two key user pages share: the page is the user selection widget (its layout becomes
// the page's), complete while at least one user is selected, and the selection survives Back.
// Before the widget lists anything, the users who already hold a key to the same object are
// read from the server (a direct read, once, while the wizard is built) and excluded, so that
// they are never offered. That read decides who may be given a key: when it fails, a warning box
// says so and the page never completes, so that no key is made for a user who may hold one.
//
// The object's id comes from the owning wizard (the parent), which carries it as the Qt
// property "documentId" or "folderId"; a parent without it has nothing to read.
class SelectKeyUserWizardPage : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectKeyUserWizardPage)

public:
    ~SelectKeyUserWizardPage() override;

    bool isComplete() const override;
    void cleanupPage() override;

    // The entries of the selected-users list; the wizard makes one key per entry.
    QList<QListWidgetItem *> selectedItems() const;

    SelectUsersWidget *selectUsersWidget() const { return m_selectUsersWidget; }

public slots:
    // Asks the wizard to check completeness again when the widget listed groups or the selected
    // list gained or lost its last user.
    void setMode(int mode);

protected:
    explicit SelectKeyUserWizardPage(QWidget *parent);

    void initializeWindow(const QString &title, const QString &subTitle);

    // Reads the holders (the request under majorOpcode, minor code 1, parsed into reply, whose
    // users holders() then gives; no read without a request), excludes them, lists the home
    // groups and follows the widget's modes. failureText is the warning when the read fails.
    void initializeWidgets(std::int32_t majorOpcode, const google::protobuf::MessageLite *request,
                           google::protobuf::MessageLite &reply,
                           const std::function<std::vector<std::int32_t>()> &holders,
                           const QString &failureText);

    // The owning wizard's id under a property name; nothing when the parent lacks it.
    static bool wizardId(const QWidget *parent, const char *property, std::int32_t &id);

private:
    SelectUsersWidget *m_selectUsersWidget;
    // The holders were read (or there was no object to read them for).
    bool m_holdersRead = true;
};
