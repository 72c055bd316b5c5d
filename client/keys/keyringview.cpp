/*
 * Drives the window that lists the keys granted on one document or folder: it reverts, saves,
 * inserts, edits and deletes them and keeps the pane's rows in step with the server. A save reads
 * the keys the server holds, builds one update request per row from its base and edited key, and
 * passes each to send. receiveReply judges the answers, counts failures while send runs, and turns
 * changes that were made into row additions, updates and removals. Replies and dialogs can destroy
 * the window or its rows, so code that runs after them checks a QPointer and finds rows again by
 * user id.
 */
#include "client/keys/keyringview.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidgetItem>

#include "client/keys/keyrules.h"
#include "client/keys/keyringkind.h"
#include "client/keys/keyringpanetreewidget.h"
#include "client/keys/setactivehourswizard.h"
#include "client/keys/setexpirationdatewizard.h"
#include "client/keys/setpasscodewizard.h"
#include "client/keys/setsessiondurationwizard.h"
#include "library/common/ercode.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/gonerecords.h"
#include "library/gui/reads/serverreads.h"
#include "library/gui/warningbox.h"
#include "library/gui/writechecks.h"
#include "library/services/linguist.h"

namespace {

constexpr int nameColumn = 0;
// The minor opcode send puts on each request. receiveReply changes rows only for replies that
// carry it.
constexpr common::Opcode plain = 1;
// Stands for both ends of the active hours when a key has no hour restriction; see setActiveHours.
const QString noRestriction = QStringLiteral("00:00:00");

} // namespace

// With savesUnchangedKeys set, sends accepts every row, so a save also covers keys whose edited
// and base descriptors are equal. objectId is what the replies and the gone-record notices are
// matched against.
KeyringView::KeyringView(std::int32_t objectId, const QString &objectName,
                         const KeyringKind &kind, bool savesUnchangedKeys, QWidget *parent)
    : AbstractViewWindow(parent), m_objectId(objectId), m_objectName(objectName), m_kind(kind),
      m_savesUnchangedKeys(savesUnchangedKeys)
{
    DORVANEL_TRACE();
    using View = KeyringView;
    using namespace actionflag;
    // Every text is a shared word; every action is named by its text id.
    constexpr char shared[] = "Linguist";
    constexpr unsigned named = NamedById | IconInMenu;
    // Each entry ties an action member to its menu, texts, icon, flags and, where one is given,
    // the slot it triggers. Close has no slot here because it is connected to QWidget::close once
    // the actions are built.
    const ActionRow<View> rows[] = {
        {&View::m_revertAction,
         {FileMenu, {shared, "Revert"}, nullptr, {shared, "RevertStatusTip"}, {},
          SeparatorBefore | named},
         &View::revertKey},
        {&View::m_revertAllAction,
         {FileMenu, {shared, "RevertAll"}, nullptr, {shared, "RevertAllStatusTip"}, {}, named},
         &View::revertAllKeys},
        {&View::m_saveAction,
         {FileMenu, {shared, "Save"}, "floppy_disk.png", {shared, "SaveStatusTip"},
          {shared, "SaveToolTip"}, SeparatorBefore | named},
         &View::saveKey},
        {&View::m_saveAllAction,
         {FileMenu, {shared, "SaveAll"}, "floppy_disks.png", {shared, "SaveAllStatusTip"},
          {shared, "SaveAllToolTip"}, named},
         &View::saveAllKeys},
        {&View::m_closeAction,
         {FileMenu, {shared, "Close"}, nullptr, {shared, "CloseStatusTip"}, {},
          SeparatorBefore | named}},
        {&View::m_setActiveHoursAction,
         {EditMenu, {shared, "SetActiveHours"}, "clock.png", {shared, "SetActiveHoursStatusTip"},
          {shared, "SetActiveHoursToolTip"}, named},
         &View::setActiveHours},
        {&View::m_setSessionDurationAction,
         {EditMenu, {shared, "SetSessionDuration"}, "stopwatch.png",
          {shared, "SetSessionDurationStatusTip"}, {shared, "SetSessionDurationToolTip"}, named},
         &View::setSessionDuration},
        {&View::m_setExpirationDateAction,
         {EditMenu, {shared, "SetExpirationDate"}, "hourglass.png",
          {shared, "SetExpirationDateStatusTip"}, {shared, "SetExpirationDateToolTip"}, named},
         &View::setExpirationDate},
        {&View::m_setPasscodeAction,
         {EditMenu, {shared, "SetPasscode"}, "lock3.png", {shared, "SetPasscodeStatusTip"},
          {shared, "SetPasscodeToolTip"}, named},
         &View::setPasscode},
        {&View::m_deleteAction,
         {EditMenu, {shared, "Delete"}, "key_delete.png", {shared, "DeleteStatusTip"},
          {shared, "DeleteToolTip"}, SeparatorBefore | named},
         &View::deleteKey},
        {&View::m_viewMonthsAction,
         {ViewMenu, {shared, "ViewMonths"}, "calendar.png", {shared, "ViewMonthsStatusTip"},
          {shared, "ViewMonthsToolTip"}, Checkable | named}},
        {&View::m_viewDaysAction,
         {ViewMenu, {shared, "ViewDays"}, "calendar_7.png", {shared, "ViewDaysStatusTip"},
          {shared, "ViewDaysToolTip"}, Checkable | named}},
        {&View::m_viewPermissionsAction,
         {ViewMenu, {shared, "ViewPermissions"}, "checkbox.png",
          {shared, "ViewPermissionsStatusTip"}, {shared, "ViewPermissionsToolTip"},
          SeparatorBefore | Checkable | named}},
        {&View::m_aboutAction, {HelpMenu, {shared, "AboutYVEX"}, nullptr, {}, {}, NamedById},
         &View::helpAbout},
    };
    actionBuilder(this).build(*this, rows);
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    // No action in the table goes into the Tools menu, so its entry is hidden.
    toolsMenu()->menuAction()->setVisible(false);

    // The tool bar is filled from the action members, so this has to come after the build call
    // that sets them.
    initializeStandardToolBar();
    ActionBuilder::addInOrder(standardToolBar(),
                              {m_saveAction, m_saveAllAction, nullptr, m_setActiveHoursAction,
                               m_setSessionDurationAction, m_setExpirationDateAction,
                               m_setPasscodeAction, nullptr, m_deleteAction, nullptr,
                               m_viewMonthsAction, m_viewDaysAction, m_viewPermissionsAction});
    // The signed-in user's own key to the object, learned gone by any window, leaves the keyring
    // as its delete would take it.
    gonerecords::follow(this, m_kind.keysRecord(m_objectId).type, [this](std::int32_t objectId) {
        // The signed-in user is looked up when the notice arrives, not when the window is built.
        // The row test keeps a notice about a key this window does not list from emitting a
        // delete.
        const int me = Registry::instance().user().user_id();
        if (objectId == m_objectId && rowOfUser(me) != nullptr)
            emitDeleteKey(me);
    });
    // The document or folder itself, learned gone by any window, takes its keys with it.
    gonerecords::follow(this, m_kind.objectRecord(m_objectId).type, [this](std::int32_t objectId) {
        if (objectId == m_objectId)
            closeForGoneObject();
    });
}

KeyringView::~KeyringView()
{
    DORVANEL_TRACE();
}

QTreeWidgetItem *KeyringView::selectedKeyRow() const
{
    // The highlighted row, never a row the keyboard left current without selecting it.
    return KeyringPaneTreeWidget::keyRow(keyringPane()->getSelectedTreeWidgetItem());
}

// Gives 0 for a null row. The id comes from the edited key, so it is also right just after
// storeAndSave has replaced that key.
int KeyringView::userIdOf(const QTreeWidgetItem *row) const
{
    return row != nullptr ? m_kind.userId(editedKeyOf(row)) : 0;
}

// Gives an invalid QVariant for a null row. The key is kept under EditedKeyRole in column 0 of the
// key row.
QVariant KeyringView::editedKeyOf(const QTreeWidgetItem *row)
{
    return row != nullptr ? row->data(nameColumn, KeyringPaneTreeWidget::EditedKeyRole) : QVariant();
}

QTreeWidgetItem *KeyringView::rowOfUser(int userId) const
{
    return keyringPane()->rowOfUser(userId);
}

// The user ids are copied out first because each emitted delete may remove a row, which would
// leave the remaining row pointers dangling.
void KeyringView::closeForGoneObject()
{
    DORVANEL_TRACE();
    std::vector<int> users;
    for (const QTreeWidgetItem *row : keyringPane()->keyRows())
        users.push_back(userIdOf(row));
    {
        // The inner block ends the batch, and with it the held repaints and layout, before close()
        // runs.
        const KeyringPaneTreeWidget::RowBatch batch(*keyringPane());
        for (const int userId : users)
            emitDeleteKey(userId);
    }
    // Nothing is left unsaved, so nothing is asked.
    close();
}

bool KeyringView::isModified() const
{
    DORVANEL_TRACE();
    return keyringPane()->hasModifiedRows();
}

// Emits the base key, the one last loaded or saved, so that it replaces the edits. An unmodified
// row or no selection emits nothing.
void KeyringView::revertKey()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row != nullptr && keyringPane()->isModifiedRow(*row))
        emitRevertKey(row->data(nameColumn, KeyringPaneTreeWidget::BaseKeyRole));
}

void KeyringView::revertAllKeys()
{
    DORVANEL_TRACE();
    if (!keyringPane()->hasModifiedRows())
        return;
    // Opened only after the check above, so a Revert All with nothing to revert starts no batch.
    // The rows are redrawn together when it ends.
    const KeyringPaneTreeWidget::RowBatch batch(*keyringPane());
    for (QTreeWidgetItem *row : keyringPane()->keyRows())
        if (keyringPane()->isModifiedRow(*row))
            emitRevertKey(row->data(nameColumn, KeyringPaneTreeWidget::BaseKeyRole));
}

// Returns true when the request led to no recorded failure. An empty request means there is
// nothing to send and counts as success. False can also mean that the window was destroyed
// meanwhile, so callers must check their own QPointer before they touch a member.
bool KeyringView::send(int majorOpcode, const std::string &request)
{
    if (request.empty())
        return true;
    const QPointer<KeyringView> self(this);
    // While this is set, receiveReply records results in m_changes. Comparing the failure count
    // before and after tells whether this request failed, whatever earlier ones did: with 2
    // failures before and 3 after, the result is false.
    m_sending = true;
    const int failuresBefore = m_changes.failures();
    emit deliverRequest(majorOpcode, plain, request);
    // The window may have gone while its request was answered.
    if (self == nullptr)
        return false;
    m_sending = false;
    return m_changes.failures() == failuresBefore;
}

// The one rule for whether a row is worth saving. usersToSave applies it when it makes the list,
// and saveOnto applies it again just before each request.
bool KeyringView::sends(const QTreeWidgetItem &row) const
{
    return m_savesUnchangedKeys || keyringPane()->isModifiedRow(row);
}

// Takes the keys from m_heldKeysRead when that is set, otherwise from a server read whose result
// is kept as the failure. A null held always comes with a failure other than Made, so saveOnto has
// a reason to show.
KeyringView::KeysRead KeyringView::readHeldKeys() const
{
    KeysRead read;
    if (m_heldKeysRead) {
        read.held = m_kind.heldKeys(m_objectId, m_heldKeysRead());
    } else {
        ServerReads reads(nullptr);
        read.held = m_kind.readHeldKeys(m_objectId, reads);
        read.failure = reads.result();
    }
    // An answer that does not parse, or that holds a key of another object, could not be read.
    if (read.held == nullptr && read.failure == common::ChangeResult::Made)
        read.failure = common::ChangeResult::Unreadable;
    return read;
}

void KeyringView::saveUsers(const std::vector<int> &users)
{
    if (users.empty())
        return;
    // Works in two stages: the outer function reads the held keys and returns the inner one, which
    // saves onto them. The users are captured by value because callers such as saveKey pass a
    // temporary vector.
    WriteChecks::instance().now(this, {m_kind.keysRecord(m_objectId)}, [this, users] {
        const KeysRead read = readHeldKeys();
        return [this, users, read] { saveOnto(users, read); };
    });
}

// Runs in three steps: send an update for each user still worth saving, drop the keys the server
// no longer holds, then tell the user what went wrong. The first two share one row batch, and the
// messages come after it has ended.
void KeyringView::saveOnto(const std::vector<int> &users, const KeysRead &read)
{
    // A save that cannot start from the keys as the server holds them sends nothing: the rows
    // stay as they are.
    if (read.held == nullptr) {
        common::ChangeOutcome outcome;
        outcome.record(read.failure);
        showWarningBox(this, tr(outcome.text(saveReadFailed)));
        return;
    }
    HeldKeys &held = *read.held;
    const QPointer<KeyringView> self(this);
    bool saved = true;
    QStringList gone;
    std::vector<int> goneUsers;
    {
        // The replies redraw the rows they saved; the columns are sized once, before a failure
        // is said.
        const KeyringPaneTreeWidget::RowBatch batch(*keyringPane());
        // By user, as a reply may redraw or remove rows meanwhile.
        for (const int userId : users) {
            if (self == nullptr)
                return;
            // Looked up afresh for each user, since an earlier reply may have removed the row or
            // left it with nothing to save; either way the user is skipped.
            QTreeWidgetItem *row = rowOfUser(userId);
            if (row == nullptr || !sends(*row))
                continue;
            const QVariant edited = editedKeyOf(row);
            // Three outcomes: no value means the server no longer holds the key, an empty string
            // means nothing needs sending and passes through send as success, and any other string
            // is the request to send.
            const std::optional<std::string> update =
                held.updateRequest(row->data(nameColumn, KeyringPaneTreeWidget::BaseKeyRole), edited);
            if (!update) {
                gone << m_kind.userFullName(edited);
                goneUsers.push_back(userId);
                continue;
            }
            // send stands on the left of && so that a failure does not stop the rest. If the
            // second of three users fails, the third is still sent and saved stays false.
            saved = send(m_kind.updateCode(), *update) && saved;
        }
        // A key the server no longer holds leaves the keyring, as its delete would take it: the
        // window shows what the server holds once the client learned it. The signed-in user's
        // own key leaves every window that lists it.
        const int me = Registry::instance().user().user_id();
        // Done after the loop, so that every update has been tried before any gone key is taken
        // out of the pane.
        for (const int userId : goneUsers) {
            if (self == nullptr)
                return;
            // Telling the record reaches the handler the constructor registered, which drops the
            // row here as well, so this branch emits no delete itself.
            if (userId == me)
                gonerecords::tell(m_kind.keysRecord(m_objectId));
            else
                emitDeleteKey(userId);
        }
    }
    if (self == nullptr)
        return;
    const QString goneText =
        gone.isEmpty() ? QString() : tr("SaveKeyGone").arg(gone.join(QStringLiteral(", ")));
    // A failed save is told together with the names of gone keys, in one box. Gone keys alone get
    // their own warning, and a full success shows nothing.
    if (!saved)
        tellFailure(saveFailed, goneText);
    else if (!gone.isEmpty())
        showWarningBox(this, goneText);
}

// Lists every user from the first row worth saving to the last row, without testing the later
// ones, because replies to earlier requests may change them. With rows A unchanged, B modified, C
// unchanged and D modified, the list is B, C, D, and saveOnto passes over C if it is still
// unchanged at its turn. With no row worth saving the list is empty.
std::vector<int> KeyringView::usersToSave() const
{
    if (!m_savesUnchangedKeys && !keyringPane()->hasModifiedRows())
        return {};
    const std::vector<QTreeWidgetItem *> rows = keyringPane()->keyRows();
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [this](const QTreeWidgetItem *row) { return sends(*row); });
    std::vector<int> users;
    std::transform(first, rows.end(), std::back_inserter(users),
                   [this](const QTreeWidgetItem *row) { return userIdOf(row); });
    return users;
}

// The text has to be taken before reset() clears the results it is made from. The reset lets the
// next action report only its own failures. A non-empty first goes above the text, with a blank
// line between.
void KeyringView::tellFailure(const common::FailureTexts &texts, const QString &first)
{
    const QString text = tr(m_changes.text(texts));
    m_changes.reset();
    showWarningBox(this, first.isEmpty() ? text : first + QStringLiteral("\n\n") + text);
}

void KeyringView::saveKey()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row != nullptr && sends(*row))
        saveUsers({userIdOf(row)});
}

void KeyringView::saveAllKeys()
{
    DORVANEL_TRACE();
    // The rows before the first one sent are only looked at: until a request goes, nothing can
    // change them.
    saveUsers(usersToSave());
}

// Sends one insert per key and goes on after a failure. The rows are not added here but by
// receiveReply, once each insert is answered as made.
void KeyringView::insertKeys(const std::vector<QVariant> &keys)
{
    DORVANEL_TRACE();
    const QPointer<KeyringView> self(this);
    bool inserted = true;
    {
        // The rows the replies add join the tree together, before a failure is said.
        const KeyringPaneTreeWidget::RowBatch batch(*keyringPane());
        for (const QVariant &key : keys) {
            if (self == nullptr)
                return;
            inserted = send(m_kind.insertCode(), m_kind.insertRequest(key)) && inserted;
        }
    }
    // A destroyed window also makes send return false, so self must be tested before tellFailure
    // uses the members.
    if (!inserted && self != nullptr)
        tellFailure(insertFailed);
}

// The key is stored in the row first because saveOnto reads it back from there. If the save fails,
// the row keeps the new value as an unsaved edit that can be saved again or reverted.
void KeyringView::storeAndSave(QTreeWidgetItem *row, const QVariant &edited)
{
    DORVANEL_TRACE();
    row->setData(nameColumn, KeyringPaneTreeWidget::EditedKeyRole, edited);
    saveUsers({userIdOf(row)});
}

void KeyringView::setActiveHours()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    runSetWizard<SetActiveHoursWizard>(
        row, new SetActiveHoursWizard(m_objectName, m_kind.userFullName(editedKeyOf(row)), this),
        [this](SetActiveHoursWizard &wizard, QVariant &key) {
            // No restriction is stored as 00:00:00 for both ends with an empty region, and the
            // rule check below is passed over.
            if (!wizard.restrictedHours()) {
                m_kind.setActiveHours(key, noRestriction.toStdString(), noRestriction.toStdString(),
                                      std::string());
                return true;
            }
            if (!keyrules::storesActiveHours(true, wizard.activeFrom(), wizard.activeTo(),
                                             wizard.activeRegion()))
                return false;
            // In Qt, hh without an AM/PM marker is the 24-hour clock with a leading zero, so five
            // past five in the afternoon becomes 17:05:00.
            const QString format = QStringLiteral("hh:mm:ss");
            m_kind.setActiveHours(key, wizard.activeFrom().toString(format).toStdString(),
                                  wizard.activeTo().toString(format).toStdString(),
                                  wizard.activeRegion().toStdString());
            return true;
        });
}

void KeyringView::setSessionDuration()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    runSetWizard<SetSessionDurationWizard>(
        row, new SetSessionDurationWizard(m_objectName, m_kind.userFullName(editedKeyOf(row)), this),
        [this](SetSessionDurationWizard &wizard, QVariant &key) {
            keyrules::KeyRules rules;
            rules.restrictedDuration = wizard.restrictedDuration();
            // Clamped at zero before the cast, since a negative int would wrap to a huge unsigned
            // value: -1 becomes 0 here and not 4294967295.
            rules.duration = static_cast<unsigned>(std::max(wizard.durationSpinBox(), 0));
            rules.durationUnit = static_cast<unsigned>(wizard.durationComboBox());
            m_kind.setSessionDuration(key, keyrules::sessionSeconds(rules));
            return true;
        });
}

void KeyringView::setExpirationDate()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    runSetWizard<SetExpirationDateWizard>(
        row, new SetExpirationDateWizard(m_objectName, m_kind.userFullName(editedKeyOf(row)), this),
        [this](SetExpirationDateWizard &wizard, QVariant &key) {
            // An empty text means the date cannot be stored. The function then returns false with
            // the key untouched.
            const std::string date = keyrules::expirationText(wizard.expirationDate());
            if (date.empty())
                return false;
            m_kind.setExpirationDate(key, date);
            return true;
        });
}

void KeyringView::setPasscode()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    runSetWizard<SetPasscodeWizard>(
        row, new SetPasscodeWizard(m_objectName, m_kind.userFullName(editedKeyOf(row)), this),
        [this](SetPasscodeWizard &wizard, QVariant &key) {
            // No passcode is stored as an empty string. Validity is checked only when the user
            // asked for a passcode.
            if (wizard.noPasscode()) {
                m_kind.setPasscode(key, std::string());
                return true;
            }
            if (!wizard.passcodeIsValid())
                return false;
            m_kind.setPasscode(key, wizard.passcode());
            return true;
        });
}

void KeyringView::deleteKey()
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = selectedKeyRow();
    if (row == nullptr)
        return;
    // Copied before the dialog opens: its event loop lets replies in, which may remove the row
    // while the question is on screen.
    const QVariant key = editedKeyOf(row);
    const QPointer<KeyringView> self(this);
    // The box is a child of the window and is destroyed along with it. The QPointer then turns
    // null, and the delete below does nothing instead of freeing the box twice.
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, QString(), deleteTitle(),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    box->setTextFormat(Qt::PlainText);
    // A user's name never becomes markup.
    box->setInformativeText(Qt::convertFromPlainText(deleteText(m_kind.userFullName(key))));
    box->setDefaultButton(QMessageBox::Cancel);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr || answer != QMessageBox::Ok)
        return;
    // No read decides the delete; it goes ahead of a queued check of the object's keys reading
    // meanwhile, which then reads them again.
    WriteChecks::instance().now(this, {m_kind.keysRecord(m_objectId)}, [this, key] {
        return [this, key] {
            const QPointer<KeyringView> window(this);
            // send runs first, and only then is window tested, because the window may be destroyed
            // during the call. The row itself is removed by receiveReply when the delete is
            // answered as made.
            if (!send(m_kind.deleteCode(), m_kind.deleteRequest(key)) && window != nullptr)
                tellFailure(deleteFailed);
        };
    });
}

// Brings the pane in line with key changes, whether or not this window asked for them. Other
// opcodes are ignored, and each key is checked against m_objectId before a row is touched.
void KeyringView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                               const std::string &request, common::Ercode majorErcode,
                               common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    const bool ours = majorOpcode == m_kind.insertCode() || majorOpcode == m_kind.updateCode() ||
                      majorOpcode == m_kind.deleteCode();
    if (!ours)
        return;
    // A change took effect only when answered (0, 0) with a reply that says it was made.
    const common::ChangeResult result =
        m_kind.resultOf(majorOpcode, majorErcode, minorErcode, reply);
    const bool took = result == common::ChangeResult::Made;
    // Counted only while send is running, so replies to requests made elsewhere do not show up as
    // failures of this window's actions. They can still change its rows below.
    if (m_sending)
        m_changes.record(result);
    if (minorOpcode != plain || !took)
        return;
    if (majorOpcode == m_kind.deleteCode()) {
        // The object and user are parsed from the request that was answered. An update, by
        // contrast, needs both the request and the reply to give the key.
        if (const auto deleted = m_kind.deletedKey(request); deleted && deleted->first == m_objectId)
            emitDeleteKey(deleted->second);
    } else if (majorOpcode == m_kind.insertCode()) {
        if (const auto key = m_kind.insertedKey(request); key && m_kind.objectId(*key) == m_objectId)
            emitAddKey(*key);
    } else if (const auto key = m_kind.updatedKey(request, reply);
               key && m_kind.objectId(*key) == m_objectId) {
        emitUpdateKey(*key);
    }
}

void KeyringView::receiveRequest(common::Opcode, common::Opcode, const std::string &)
{
    DORVANEL_TRACE();
}

// Closes at once when nothing is modified; otherwise asks. Discard closes and drops the edits,
// Save closes only if it leaves no modified row, and Cancel keeps the window open.
void KeyringView::closeEvent(QCloseEvent *event)
{
    DORVANEL_TRACE();
    if (!isModified()) {
        event->accept();
        return;
    }
    const QPointer<KeyringView> self(this);
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::NoIcon, QApplication::applicationName(),
        QStringLiteral("%1%2").arg(Linguist::tr("DoYouWantToSaveYourChanges"),
                                   Linguist::tr("QuestionMark")),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setDefaultButton(QMessageBox::Save);
    // Escape, or closing the box itself, counts as Cancel, so dismissing the question does not
    // lose edits.
    box->setEscapeButton(QMessageBox::Cancel);
    const int answer = box->exec();
    delete box.data();
    if (self == nullptr)
        return;
    if (answer == QMessageBox::Discard) {
        event->accept();
        return;
    }
    if (answer == QMessageBox::Save) {
        saveAllKeys();
        // Rows stay modified when their save failed or could not start, and the window then stays
        // open with the edits intact. self comes first because the window may have been destroyed
        // during the save.
        if (self != nullptr && !isModified()) {
            event->accept();
            return;
        }
    }
    event->ignore();
}
