#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "library/common/changeoutcome.h"
#include "library/gui/abstractviewwindow.h"
#include "library/gui/windowteardown.h"

class QAction;
class QCloseEvent;
class QTreeWidgetItem;
class HeldKeys;
class KeyringKind;
class KeyringPaneTreeWidget;

// The window in which the owner of a document or folder edits, saves, reverts and revokes the
// keys granted on it, shared by the document and the folder keyring. It makes the common actions
// and places them (File: revert, revert all | save, save all | close; Edit: the four set wizards
// | delete; View: months, days | permissions; no Tools menu; no shortcuts; the tool bar: save,
// save all | the set wizards | delete | the view actions), and does the key operations on the
// pane's selected key row through the key kind:
// - save sends the row's key (52 or 55) as the server holds it at the time of the save, with the
//   user's edits (where the row's edited key differs from the key as listed or last saved) written
//   onto it: the keys of the document or folder are read again first, once for all the rows it
//   saves, so that a change another client made meanwhile to a field the user did not touch is
//   kept. A read that fails saves nothing and says why; a key the server no longer holds is not
//   saved and is said. The folder keyring sends only keys that differ from their last saved
//   state;
// - the set wizards write their choice into the edited key and save it at once;
// - delete asks, then sends 6 or 9 at once on the road from a read to its write, naming the
//   object's keys, so that a queued check of them reading meanwhile reads them again;
// - the rows follow every insert, update and delete of this window's object that took effect
//   (answered (0, 0), with a return_code other than 0 where the reply carries one), whoever
//   sent it.
// A key of the signed-in user's own that any window learned gone leaves the keyring (gonerecords);
// a document or folder that any window learned gone takes its keys with it: the keyring, left
// with nothing to show or act on, lets every row go with its edits and closes without a question.
// A request this window sent that the server refuses (an error pair, or a return_code of 0), or
// whose answer did not come or cannot be read, is said in one warning box naming the action; the
// rows then stay as the server has them (a refused update stays modified). Closing with unsaved
// edits asks whether to save them.
class KeyringView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyringView)

public:
    ~KeyringView() override;

    // True when a key row holds an edit not saved.
    virtual bool isModified() const;

    QAction *revertAction() const { return m_revertAction; }
    QAction *revertAllAction() const { return m_revertAllAction; }
    QAction *saveAction() const { return m_saveAction; }
    QAction *saveAllAction() const { return m_saveAllAction; }
    QAction *closeAction() const { return m_closeAction; }
    QAction *setActiveHoursAction() const { return m_setActiveHoursAction; }
    QAction *setSessionDurationAction() const { return m_setSessionDurationAction; }
    QAction *setExpirationDateAction() const { return m_setExpirationDateAction; }
    QAction *setPasscodeAction() const { return m_setPasscodeAction; }
    QAction *deleteAction() const { return m_deleteAction; }
    QAction *viewMonthsAction() const { return m_viewMonthsAction; }
    QAction *viewDaysAction() const { return m_viewDaysAction; }
    QAction *viewPermissionsAction() const { return m_viewPermissionsAction; }
    QAction *aboutAction() const { return m_aboutAction; }

    // How a save reads the keys of the window's document or folder as the server holds them now:
    // by default one direct read from the server under the wait cursor. A test or benchmark that
    // reaches no server gives the read's answer (a serialized select reply) instead; an answer
    // that does not parse saves nothing.
    using HeldKeysRead = std::function<std::string()>;
    void setHeldKeysRead(HeldKeysRead read) { m_heldKeysRead = std::move(read); }

public slots:
    virtual void revertKey();
    virtual void revertAllKeys();
    virtual void saveKey();
    virtual void saveAllKeys();
    virtual void setActiveHours();
    virtual void setSessionDuration();
    virtual void setExpirationDate();
    virtual void setPasscode();
    virtual void deleteKey();

    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

protected:
    // objectId and objectName: the document's or folder's; savesUnchangedKeys: whether Save sends
    // a key that was not changed.
    KeyringView(std::int32_t objectId, const QString &objectName, const KeyringKind &kind,
                bool savesUnchangedKeys, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;

    std::int32_t objectId() const { return m_objectId; }
    // The document's or folder's name.
    const QString &keyObjectName() const { return m_objectName; }

    // The subclass's pane, and its signals to it.
    virtual KeyringPaneTreeWidget *keyringPane() const = 0;
    virtual void emitAddKey(const QVariant &key) = 0;
    virtual void emitUpdateKey(const QVariant &key) = 0;
    virtual void emitRevertKey(const QVariant &keyBase) = 0;
    virtual void emitDeleteKey(int userId) = 0;
    // The delete question's texts.
    virtual QString deleteTitle() const = 0;
    virtual QString deleteText(const QString &userName) const = 0;

    // The key row of the pane's current item, or null.
    QTreeWidgetItem *selectedKeyRow() const;
    // A key row's user id and edited key (an invalid value for null).
    int userIdOf(const QTreeWidgetItem *row) const;
    static QVariant editedKeyOf(const QTreeWidgetItem *row);
    // Sends one insert per key, in order; warns once when the server refused one.
    void insertKeys(const std::vector<QVariant> &keys);
    // Stores a set wizard's edited key in the row and saves it.
    void storeAndSave(QTreeWidgetItem *row, const QVariant &edited);
    // Runs a modal set wizard, made on the heap with this window as parent, for the key of a
    // row; when it was accepted and window, wizard and row still exist, apply writes the choice
    // into the edited key (false: nothing to write) and the key is stored and saved.
    template <typename Wizard>
    void runSetWizard(QTreeWidgetItem *row, Wizard *wizard,
                      const std::function<bool(Wizard &, QVariant &)> &apply);
    // Runs a modal create wizard, made on the heap with this window as parent; when it was
    // accepted and window and wizard still exist, inserts the keys it describes (keysOf: one per
    // chosen user).
    template <typename Wizard, typename Key>
    void insertFromWizard(Wizard *wizard, std::vector<Key> (Wizard::*keysOf)() const);

private:
    // The row of a user, or null when it went.
    QTreeWidgetItem *rowOfUser(int userId) const;
    // The window's document or folder is no longer on the server: every row goes, as its delete
    // would take it, and the window closes.
    void closeForGoneObject();
    // Sends one request; true when it took effect. False also when the window went while the
    // request was answered: the caller then touches nothing of it.
    bool send(int majorOpcode, const std::string &request);
    // Whether Save sends the key of a row: a changed key, or any where unchanged keys are sent.
    bool sends(const QTreeWidgetItem &row) const;
    // The object's keys as one read found them, or how the read failed.
    struct KeysRead
    {
        // Null when the read failed.
        std::shared_ptr<HeldKeys> held;
        common::ChangeResult failure = common::ChangeResult::Made;
    };
    // Saves the rows of the users, in order, that Save sends (a row gone meanwhile is skipped),
    // each onto its key as one read of the object's keys gives it, and says once what failed.
    // The read and the saves run at once on the road from a read to its write (WriteChecks::now),
    // naming the object's keys: a queued check of them that reads meanwhile reads them again.
    void saveUsers(const std::vector<int> &users);
    // The object's keys as the server holds them now.
    KeysRead readHeldKeys() const;
    // Saves the rows of the users onto the keys read; says instead why they could not be read.
    void saveOnto(const std::vector<int> &users, const KeysRead &read);
    // The users of the key rows, in order, from the first row that Save sends on; none when it
    // sends no row.
    std::vector<int> usersToSave() const;
    // What an action says when it failed (ids of context KeyringView): the server refused it, its
    // first failure was an exchange that brought no answer, or an answer that could not be read.
    static constexpr common::FailureTexts insertFailed{"InsertKeyFailed", "InsertKeyUnanswered",
                                                       "InsertKeyUnreadable"};
    static constexpr common::FailureTexts saveFailed{"SaveKeyFailed", "SaveKeyUnanswered",
                                                     "SaveKeyUnreadable"};
    static constexpr common::FailureTexts deleteFailed{"DeleteKeyFailed", "DeleteKeyUnanswered",
                                                       "DeleteKeyUnreadable"};
    // What a save says when the keys could not be read again before it: the read was refused, it
    // brought no answer, or its answer could not be read.
    static constexpr common::FailureTexts saveReadFailed{
        "SaveKeyReadRefused", "SaveKeyReadUnanswered", "SaveKeyReadUnreadable"};
    // Says once that the action failed (after what the action says first, when given), and
    // forgets its failures.
    void tellFailure(const common::FailureTexts &texts, const QString &first = QString());

    std::int32_t m_objectId;
    QString m_objectName;
    const KeyringKind &m_kind;
    bool m_savesUnchangedKeys;
    // Set while this window sends a request. The failures of the current action's requests,
    // until they are told.
    bool m_sending = false;
    common::ChangeOutcome m_changes;
    HeldKeysRead m_heldKeysRead;

    QAction *m_revertAction = nullptr;
    QAction *m_revertAllAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_saveAllAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_setActiveHoursAction = nullptr;
    QAction *m_setSessionDurationAction = nullptr;
    QAction *m_setExpirationDateAction = nullptr;
    QAction *m_setPasscodeAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_viewMonthsAction = nullptr;
    QAction *m_viewDaysAction = nullptr;
    QAction *m_viewPermissionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
};

template <typename Wizard>
void KeyringView::runSetWizard(QTreeWidgetItem *row, Wizard *wizard,
                               const std::function<bool(Wizard &, QVariant &)> &apply)
{
    const int userId = userIdOf(row);
    const QPointer<KeyringView> self(this);
    const QPointer<Wizard> dialog(wizard);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    QTreeWidgetItem *current = rowOfUser(userId);
    QVariant edited = editedKeyOf(current);
    if (accepted && current != nullptr && apply(*dialog, edited))
        storeAndSave(current, edited);
    delete dialog.data();
}

template <typename Wizard, typename Key>
void KeyringView::insertFromWizard(Wizard *wizard, std::vector<Key> (Wizard::*keysOf)() const)
{
    const QPointer<KeyringView> self(this);
    const QPointer<Wizard> dialog(wizard);
    // Built, the wizard read who holds a key already and said a failed read in a box, inside
    // which the window may have been closed: it is not run for a window that is gone.
    if (windowteardown::gone(self)) {
        delete dialog.data();
        return;
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (self == nullptr || dialog == nullptr)
        return;
    std::vector<QVariant> keys;
    if (accepted)
        for (const Key &key : ((*dialog).*keysOf)())
            keys.push_back(QVariant::fromValue(key));
    delete dialog.data();
    insertKeys(keys);
}
