/*
 * Runs the user's session from one window: log-on, launching the other windows, restoring a
 * document and log-off. Work leaves as emitted requests and comes back through receiveReply while
 * the emit is still running, so state a reply needs is set before the emit. The logged-on and
 * logged-off modes switch the launchers, and the Registry user and the Cryptographer key are
 * cleared whenever a log-on fails or the session ends. Dialogs, message boxes and emits can run
 * nested event loops in which the console may be destroyed, so methods that go on using it
 * afterwards first test a QPointer to it.
 */
#include "client/consoleview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"

#include "client/documents/restoredocumentwizard.h"
#include "client/logondialog.h"
#include "client/users/passwordsecrets.h"
#include "client/users/resetpasswordwizard.h"
#include "library/common/ercode.h"
#include "library/common/registry.h"
#include "library/common/replyreading.h"
#include "library/common/trace.h"
#include "library/crypto/cryptographer.h"
#include "library/gui/reads/dictionaryread.h"
#include "library/services/linguist.h"
#include "library/gui/textpanes/picturedirectoriesdialog.h"
#include "library/services/settings.h"
#include "library/services/spellchecker.h"
#include "library/services/timezonedatabase.h"
#include "library/gui/warningbox.h"
#include "library/network/servertransaction.h"
#include "library/records/userreader.h"

namespace {

constexpr char consoleIcon[] = ":icons/32x32/shield_key.png";

const QSize defaultWindowSize(640, 480);
const QPoint defaultWindowPosition(64, 48);
// pictureDirectories spells this prefix out again as a literal, so the two must be changed
// together.
constexpr char picturesSearchPrefix[] = "pictures";

// Reads the name back from the server link, where logOnWithNamePassword stored it, so the caption
// shows the server in use.
QString serverName()
{
    DORVANEL_TRACE();
    return QString::fromStdString(network::ServerTransaction::serverName());
}

} // namespace

ConsoleView::ConsoleView(QWidget *parent) : AbstractConsoleView(parent)
{
    DORVANEL_TRACE();
    // The order matters: the action pointers are null until initializeActions fills them,
    // registerModeValues stores those pointers, and setMode then applies the values registered for
    // the logged-off mode. The tool bar, filled further down, needs the same actions.
    initializeActions();
    registerModeValues();
    setMode(loggedOffMode());

    setCentralWidget(logPane());
    windowStatusBar()->showMessage(tr("Greeting"));

    setWindowCaption(tr("ConsoleViewWindowTitle"), QString(), QString());
    setWindowIcon(QIcon(QString::fromLatin1(consoleIcon)));

    // saveGeometrySettings passes the same Settings::ClassName, so what is saved there is found
    // again here.
    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, defaultWindowSize,
                                             defaultWindowPosition);

    initializeToolBar();
    initializeLogTextEdit();
}

ConsoleView::~ConsoleView()
{
    DORVANEL_TRACE();
    // The widget part of the object still exists in this destructor body, so its geometry can
    // still be read. After a log-off this is a second save.
    saveGeometrySettings();
}

void ConsoleView::registerModeValues()
{
    DORVANEL_TRACE();
    // A new launcher belongs in this list as well; left out, it would not follow the mode and
    // could be used with nobody signed on.
    for (QAction *launcher :
         {m_userGroupBrowserAction, m_messageBrowserAction, m_documentBrowserAction,
          m_webBrowserAction, m_documentKeysAction, m_folderKeysAction,
          m_pictureDirectoriesAction, m_restoreDocumentAction, m_resetPasswordAction}) {
        registerProp(loggedOffMode(), 0, launcher, "enabled", false);
        registerProp(loggedOnMode(), 0, launcher, "enabled", true);
    }
}

void ConsoleView::initializeActions()
{
    DORVANEL_TRACE();
    using View = ConsoleView;
    using namespace actionflag;
    constexpr char own[] = "ConsoleView";
    // Stands for the first menu in the list handed to actionBuilder below, so this enum and that
    // list must keep the same order.
    enum : int { NewMenu = OwnPlace };
    // Each row ties the member that receives the action to its menu place, texts, icon and flags,
    // and to the slot it triggers.
    const ActionRow<View> rows[] = {
        {&View::m_userGroupBrowserAction,
         {NewMenu, {own, "UserGroupBrowser"}, "users.png", {own, "NewUserGroupBrowserStatusTip"},
          {own, "NewUserGroupBrowserToolTip"}, IconInMenu},
         &View::newUserGroupBrowser},
        {&View::m_messageBrowserAction,
         {NewMenu, {own, "MessageBrowser"}, "folder3_mail.png", {own, "NewMessageBrowserStatusTip"},
          {own, "NewMessageBrowserToolTip"}, SeparatorBefore | IconInMenu},
         &View::newMessageBrowser},
        {&View::m_documentBrowserAction,
         {NewMenu, {own, "DocumentBrowser"}, "folder_document.png",
          {own, "NewDocumentBrowserStatusTip"}, {own, "NewDocumentBrowserToolTip"}, IconInMenu},
         &View::newDocumentBrowser},
        {&View::m_webBrowserAction,
         {NewMenu, {own, "WebBrowser"}, "compass.png", {own, "NewWebBrowserStatusTip"},
          {own, "NewWebBrowserToolTip"}, SeparatorBefore | IconInMenu},
         &View::newWebBrowser},
        {&View::m_documentKeysAction,
         {NewMenu, {own, "DocumentKeys"}, "document_text_lock.png",
          {own, "NewDocumentKeysStatusTip"}, {own, "NewDocumentKeysToolTip"},
          SeparatorBefore | IconInMenu},
         &View::newDocumentKeys},
        {&View::m_folderKeysAction,
         {NewMenu, {own, "FolderKeys"}, "folder_document_lock.png", {own, "NewFolderKeysStatusTip"},
          {own, "NewFolderKeysToolTip"}, IconInMenu},
         &View::newFolderKeys},
        {&View::m_pictureDirectoriesAction,
         {EditMenu, {own, "PictureDirectories"}, "photo_landscape.png",
          {own, "PictureDirectoriesStatusTip"}, {}, IconInMenu},
         &View::pictureDirectories},
        {&View::m_restoreDocumentAction,
         {ToolsMenu, {own, "RestoreDocument"}, "recycle.png", {own, "RestoreDocumentStatusTip"},
          {own, "RestoreDocumentToolTip"}, IconInMenu},
         &View::restoreDocument},
        {&View::m_resetPasswordAction,
         {ToolsMenu, {own, "ResetPassword"}, "password_field.png", {own, "ResetPasswordStatusTip"},
          {own, "ResetPasswordToolTip"}, SeparatorBefore | IconInMenu},
         &View::resetPassword},
    };
    fileMenu()->addSeparator();
    // The submenu has to exist before the build, because the rows marked NewMenu are placed in it.
    QMenu *newMenu = fileMenu()->addMenu(Linguist::tr("New"));
    actionBuilder(this, {newMenu}).build(*this, rows);
}

void ConsoleView::initializeToolBar()
{
    DORVANEL_TRACE();
    // The nullptr entries divide the actions into groups. An action not yet built would be null
    // too and pass for such a divider, so initializeActions must have run. Picture directories is
    // left to the menu.
    ActionBuilder::addInOrder(
        standardToolBar(),
        {logOnAction(), logOffAction(), nullptr, networkSettingsAction(), nullptr, viewLogAction(),
         nullptr, m_userGroupBrowserAction, nullptr, m_messageBrowserAction,
         m_documentBrowserAction, nullptr, m_webBrowserAction, nullptr, m_documentKeysAction,
         m_folderKeysAction, nullptr, m_restoreDocumentAction, nullptr, m_resetPasswordAction,
         nullptr});
    initializeStandardToolBar();
}

bool ConsoleView::logOn()
{
    DORVANEL_TRACE();
    // Guards for the nested event loop of exec(), during which the dialog, or the console together
    // with it, may be deleted.
    const QPointer<ConsoleView> self(this);
    const QPointer<LogonDialog> dialog = new LogonDialog(this);
    // exec() is evaluated first, so both pointers are tested as they stand after the dialog has
    // ended. Deleting through a cleared QPointer deletes null, which does nothing.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr && self != nullptr;
    if (!accepted) {
        delete dialog.data();
        return false;
    }
    // All values are taken out before the dialog is deleted, and it is gone before the request is
    // sent, so it is not on screen behind the outcome's message.
    const QString defaultTimeZone = dialog->getDefaultTimeZone();
    const int serverPort = dialog->getServerPort();
    const QString name = dialog->getServerName();
    // The password leaves the dialog as a secret, wiped once its digest was sent.
    const passwordsecrets::Secret userPassword = dialog->takeUserPassword();
    const QString userName = dialog->getUserName();
    delete dialog.data();
    return logOnWithNamePassword(userName, userPassword, name, serverPort, defaultTimeZone);
}

bool ConsoleView::logOnWithNamePassword(const QString &userName,
                                        const passwordsecrets::Secret &userPassword,
                                        const QString &serverName, int serverPort,
                                        const QString &defaultTimeZone)
{
    DORVANEL_TRACE();
    Registry::instance().clear();
    // Server name, port and region are set before the emit, because the transaction that uses the
    // link runs inside it.
    network::ServerTransaction::setServerName(serverName.toStdString());
    network::ServerTransaction::setServerPort(serverPort);
    TimeZoneDatabase::instance()->setRegion(defaultTimeZone.toStdString());

    const Cryptographer &cryptographer = Cryptographer::instance();
    yvex::data::AuthenticateUserRequest request;
    request.set_user_name(cryptographer.hashUserName(userName.toUtf8().toStdString()));
    request.set_user_password(cryptographer.hashSecret(userPassword.bytes()));

    std::string bytes;
    const bool serialized = request.SerializeToString(&bytes);
    // The digest now exists twice, in the message and in the serialized bytes. The message's copy
    // can go at once, while the bytes are needed until the emit returns. Both wipes also run when
    // serialization failed.
    passwordsecrets::wipe(*request.mutable_user_password());
    if (serialized)
        emit deliverRequest(common::opcode::AuthenticateUser, common::opcode::variant::Plain,
                            bytes);
    passwordsecrets::wipe(bytes);
    passwordsecrets::wipeStack();
    // True tells only that the request was sent. Whether the log-on was accepted is decided in
    // authenticateUserReplyHandler, which has normally run by now.
    return serialized;
}

void ConsoleView::receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                               const std::string &request, common::Ercode majorErcode,
                               common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    AbstractConsoleView::receiveReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                      reply);
    if (majorOpcode == common::opcode::AuthenticateUser) {
        // Nothing more: the console may have gone while the outcome's box was open.
        authenticateUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                                     reply);
        return;
    }
    // The flag limits this to the restore that this console is sending; a reply with the same
    // opcodes at another time leaves m_restore alone.
    if (m_restoring && majorOpcode == common::opcode::InsertDocument &&
        minorOpcode == common::opcode::variant::InsertDocument::Restore)
        m_restore.record(common::readChangeReply<yvex::data::InsertDocumentReply>(
            majorErcode, minorErcode, reply));
}

void ConsoleView::authenticateUserReplyHandler(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               const std::string &request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode, const std::string &reply)
{
    DORVANEL_TRACE();
    // A refusal is told from its pair alone, whatever came with it. A success pair whose reply
    // cannot be read brought no usable answer: it is told as an answer that could not be read, as
    // the server component delivers one, and nobody is signed on.
    yvex::data::AuthenticateUserReply parsed;
    // Parsing is tried only for a success pair, and its result serves only this test; the
    // signed-in user is read from the Registry further down.
    const bool unreadable =
        common::succeeded(majorErcode, minorErcode) && !parsed.ParseFromString(reply);
    // For example, (0, 0) with bytes that do not parse goes on as (-1, 2), while a refusal keeps
    // its own pair.
    const common::Ercode major = unreadable ? common::ercode::ServiceNoReplyEr : majorErcode;
    const common::Ercode minor =
        unreadable ? common::ercode::variant::ServiceNoReplyEr::Unreadable : minorErcode;
    // The base handler tells the outcome in a box, and the console may be destroyed while it is
    // open, so no member may be touched before the test that follows.
    const QPointer<ConsoleView> self(this);
    AbstractConsoleView::authenticateUserReplyHandler(majorOpcode, minorOpcode, request, major,
                                                      minor, reply);
    if (self == nullptr)
        return;
    // Tests the adjusted pair, so an unreadable success ends here too.
    if (!logOnAccepted(major, minor)) {
        // Nobody is signed on: whatever a refused or incomplete reply left behind goes.
        Registry::instance().clear();
        Cryptographer::instance().clearKey();
        setMode(loggedOffMode());
        return;
    }
    setMode(loggedOnMode());
    const yvex::data::User &user = Registry::instance().user();
    setWindowCaption(tr("ConsoleViewWindowTitle"), serverName(),
                     QString::fromStdString(UserReader(&user).getFullName()));
    // From here on, file names that begin with "pictures:" are looked up in these directories.
    QDir::setSearchPaths(QString::fromLatin1(picturesSearchPrefix),
                         Settings().getPictureSearchPaths());
    loadDictionaryWords(*SpellChecker::instance());
}

bool ConsoleView::logOff()
{
    DORVANEL_TRACE();
    const QPointer<ConsoleView> self(this);
    // Read once before the questions. With nobody logged on, the confirmation and the session
    // clean-up are skipped, but the other windows are still closed and the program still quits.
    const bool loggedOn = getMode() != loggedOffMode();
    if (loggedOn) {
        const QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::Question, windowTitle(), tr("LogOffConfirmation"),
                            QMessageBox::Yes | QMessageBox::No, this);
        // Enter therefore keeps the session, and so does Escape, since No is the box's only
        // rejecting button.
        box->setDefaultButton(QMessageBox::No);
        const int answer = box->exec();
        delete box.data();
        if (self == nullptr || answer != QMessageBox::Yes)
            return false;
    }
    // The other windows' own questions run meanwhile.
    if (!closeOtherWindows() || self == nullptr)
        return false;
    saveGeometrySettings();
    if (loggedOn) {
        setWindowCaption(tr("ConsoleViewWindowTitle"), QString(), QString());
        setMode(loggedOffMode());
        SpellChecker *spellChecker = SpellChecker::instance();
        // New words are saved while the session, the user and the key still exist. The server is
        // told next, and only then are the spelling words, the user and the key dropped.
        spellChecker->saveDictionaryEntries();
        emit deliverRequest(common::opcode::TerminateUserSession, common::opcode::variant::Plain,
                            std::string());
        spellChecker->reset();
        Registry::instance().clear();
        Cryptographer::instance().clearKey();
    }
    // Only asks the event loop to end; this method still returns normally to its caller.
    QCoreApplication::quit();
    return true;
}

bool ConsoleView::closeOtherWindows()
{
    DORVANEL_TRACE();
    // A list of guarded pointers, taken before anything is closed, because closing one window may
    // delete others.
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // Only plain windows and dialogs count; popups, tool tips and other top-level widget types
        // are passed over.
        if (widget != this && widget->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            windows.append(widget);
    }
    // Windows that went away or were hidden meanwhile are skipped. With three windows of which the
    // second refuses, the first stays closed, the third is not asked, and the result is false.
    for (const QPointer<QWidget> &window : windows)
        if (!window.isNull() && window->isVisible() && !window->close())
            return false;
    return true;
}

void ConsoleView::saveGeometrySettings()
{
    DORVANEL_TRACE();
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void ConsoleView::newUserGroupBrowser()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewUserGroupBrowser);
}

void ConsoleView::newMessageBrowser()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewMessageBrowser);
}

void ConsoleView::newDocumentBrowser()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewDocumentBrowser);
}

void ConsoleView::newWebBrowser()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewWebBrowser);
}

void ConsoleView::newFolderKeys()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewFolderKeys);
}

void ConsoleView::newDocumentKeys()
{
    DORVANEL_TRACE();
    emit deliverRequest(common::opcode::NewDocumentKeys);
}

void ConsoleView::restoreDocument()
{
    DORVANEL_TRACE();
    const QPointer<ConsoleView> self(this);
    const QPointer<RestoreDocumentWizard> wizard = new RestoreDocumentWizard(this);
    const bool accepted = wizard->exec() == QDialog::Accepted && wizard != nullptr && self != nullptr;
    // Declared outside the block so that the wizard's choices outlive the wizard, which is deleted
    // before the request is built.
    yvex::data::Document document;
    NullableInt folderId;
    if (accepted) {
        document = wizard->document();
        folderId = wizard->documentFolderId();
    }
    delete wizard.data();
    if (!accepted)
        return;
    // The id of the chosen revision is replaced by that of an empty NullableInt, so the old id is
    // not sent with the insert. The signed-in user becomes the owner, and the folder is the one
    // picked in the wizard.
    document.set_document_id(NullableInt().value());
    document.set_document_user_id(Registry::instance().user().user_id());
    document.set_document_folder_id(folderId.value());
    yvex::data::InsertDocumentRequest request;
    *request.mutable_document() = document;
    std::string bytes;
    if (!request.SerializeToString(&bytes))
        return;
    // Set only after serialization succeeded, so the early return above cannot leave the flag on.
    // The reset drops the outcome of an earlier restore, which would otherwise be reported again.
    m_restoring = true;
    m_restore.reset();
    emit deliverRequest(common::opcode::InsertDocument,
                        common::opcode::variant::InsertDocument::Restore, bytes);
    // The reply was handled inside the emit and the console may have gone with it, so this test
    // precedes any access to m_restoring or m_restore.
    if (self == nullptr)
        return;
    m_restoring = false;
    // The three keys go in the order refused, unanswered, unreadable; text() picks one by the
    // recorded outcome, so their order must not change.
    if (m_restore.failed())
        showWarningBox(this,
                       tr(m_restore.text({"RestoreDocumentRefused", "RestoreDocumentUnanswered",
                                          "RestoreDocumentUnreadable"})));
}

void ConsoleView::resetPassword()
{
    DORVANEL_TRACE();
    // No member is used after exec(), so the wizard alone needs a guard: if the console was
    // deleted meanwhile, its child wizard went too and the delete does nothing.
    const QPointer<ResetPasswordWizard> wizard = new ResetPasswordWizard(this);
    wizard->exec();
    delete wizard.data();
}

void ConsoleView::pictureDirectories()
{
    DORVANEL_TRACE();
    const QPointer<ConsoleView> self(this);
    const QPointer<PictureDirectoriesDialog> dialog = new PictureDirectoriesDialog(this);
    Settings settings;
    QListWidget *list = dialog->getListWidget();
    // The home picture directory is shown first, greyed out: it can be neither changed nor
    // removed, and it is never stored.
    const QString home = Settings::getHomePictureDirectory();
    if (!home.isEmpty())
        (new QListWidgetItem(home, list))->setFlags(Qt::NoItemFlags);
    for (const QString &directory : settings.getPictureDirectories())
        list->addItem(directory);

    const int result = dialog->exec();
    // The dialog is a child of the console, so when the console has gone there is nothing left to
    // delete.
    if (!self)
        return;
    if (dialog && result == QDialog::Accepted) {
        QStringList directories;
        // The list is fetched through the dialog again and read in row order, which becomes the
        // stored order.
        for (int row = 0; row < dialog->getListWidget()->count(); ++row) {
            const QString directory = dialog->getListWidget()->item(row)->text();
            // Matched by text, not by row: the rows home, A, B are stored as A, B, and a home
            // directory the user added a second time is dropped as well.
            if (directory != home)
                directories.append(directory);
        }
        settings.setPictureDirectories(directories);
    }
    delete dialog.data();
    // Replaces the whole list for the prefix and is read after the store, so an accepted change
    // takes effect at once.
    QDir::setSearchPaths(QStringLiteral("pictures"), settings.getPictureSearchPaths());
}
