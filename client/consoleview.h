#pragma once

#include <string>

#include <QString>

#include "client/abstractconsoleview.h"
#include "library/common/changeoutcome.h"

class QAction;
namespace passwordsecrets {
class Secret;
}

// The console, the program's first and central window, opened once at start-up by the console
// manager. From it the user logs on (the log-on dialog, then request 3 with the digests of the
// user name and the password), opens the other windows (local requests -31, -29, -26, -32, -27 and
// -28 that the window managers answer), edits the network settings, watches the audit lines of
// the session and logs off, which ends the program.
//
// The console is logged on only after a log-on reply with the pair (0, 0) that signed a user on;
// its caption is then "Console [full name @ server]". Logging off asks first, closes every other
// window (each may refuse, and then the log-off stops), saves the console's geometry and the
// session's new dictionary words, ends the session on the server (request 4), forgets the
// spelling words, the signed-in user and the session key, and quits the event loop.
class ConsoleView final : public AbstractConsoleView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleView)

public:
    explicit ConsoleView(QWidget *parent = nullptr);
    ~ConsoleView() override;

    QAction *userGroupBrowserAction() const { return m_userGroupBrowserAction; }
    QAction *messageBrowserAction() const { return m_messageBrowserAction; }
    QAction *documentBrowserAction() const { return m_documentBrowserAction; }
    QAction *webBrowserAction() const { return m_webBrowserAction; }
    QAction *documentKeysAction() const { return m_documentKeysAction; }
    QAction *folderKeysAction() const { return m_folderKeysAction; }
    QAction *pictureDirectoriesAction() const { return m_pictureDirectoriesAction; }
    QAction *restoreDocumentAction() const { return m_restoreDocumentAction; }
    QAction *resetPasswordAction() const { return m_resetPasswordAction; }

    // Forgets the signed-in user, points the server link at the server and port (a port outside
    // 1024 to 65535 leaves the previous one), sets the time-zone region, and sends request
    // (3, 1) with the digests of the user name and the password (the password's UTF-8 bytes, the
    // caller's to wipe; the digest and the request's bytes are wiped once sent). False when the
    // request could not be serialized (nothing is sent).
    bool logOnWithNamePassword(const QString &userName, const passwordsecrets::Secret &userPassword,
                               const QString &serverName, int serverPort,
                               const QString &defaultTimeZone);

public slots:
    bool logOn() override;
    bool logOff() override;

    // The log-on reply is handled after the base's split of every reply.
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;

    // Each sends its local request (minor 1, no payload); the window's manager opens it.
    void newUserGroupBrowser();
    void newMessageBrowser();
    void newDocumentBrowser();
    void newWebBrowser();
    void newFolderKeys();
    void newDocumentKeys();
    // Runs the picture directories dialog over the home picture directory (shown first, never
    // stored) and the stored directories; stores the list when accepted. In every case the
    // "pictures" search path is set again from the settings.
    void pictureDirectories();
    // Runs the restore-document wizard; when it is accepted, sends the insert (22, -48) that
    // brings the chosen revision back into the chosen folder. A refusal is said once.
    void restoreDocument();
    // Runs the password-reset wizard with the console as parent; nothing else.
    void resetPassword();

protected:
    // The outcome's message, then: logged on (caption with the user's full name and the server,
    // the "pictures" search path, the user's dictionary words) for an accepted log-on, logged off
    // otherwise. A refusal is told by its pair, whatever its body; a success pair whose reply does
    // not parse is told, and ends, as a log-on that brought no answer.
    void authenticateUserReplyHandler(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                      const std::string &request, common::Ercode majorErcode,
                                      common::Ercode minorErcode,
                                      const std::string &reply) override;

private:
    // The launchers in the File menu's New submenu, picture directories in the Edit menu, restore
    // document and reset password in the Tools menu.
    void initializeActions();
    void initializeToolBar();
    void registerModeValues();
    // Closes every other visible top-level window; false as soon as one refuses to close.
    bool closeOtherWindows();
    void saveGeometrySettings();

    QAction *m_userGroupBrowserAction = nullptr;
    QAction *m_messageBrowserAction = nullptr;
    QAction *m_documentBrowserAction = nullptr;
    QAction *m_webBrowserAction = nullptr;
    QAction *m_documentKeysAction = nullptr;
    QAction *m_folderKeysAction = nullptr;
    QAction *m_pictureDirectoriesAction = nullptr;
    QAction *m_restoreDocumentAction = nullptr;
    QAction *m_resetPasswordAction = nullptr;
    // While the console sends a restore; whether the server refused it or it went unanswered.
    bool m_restoring = false;
    common::ChangeOutcome m_restore;
};
