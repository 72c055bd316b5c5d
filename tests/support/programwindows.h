#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "document3.pb.h"
#include "message3.pb.h"

#include "client/consoleview.h"
#include "client/documents/documentbrowserview.h"
#include "client/documents/documenteditorview.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/documentkeysview.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/folderkeysview.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "client/users/usergroupbrowserview.h"
#include "client/web/webbrowserview.h"

namespace testsupport {

// One of the program's top-level windows, made when asked.
struct ProgramWindow
{
    const char *name;
    std::function<QMainWindow *()> make;
};

// Every kind of top-level window of the program, each made as a user opens it: the console, the
// browsers, the document editor on the user's document 70 "Report" in the home folder, the
// message editor and reader on the user's message 500 "Plan" in the message folder, the
// keyrings of that document and of the home folder, the key lists, the web browser and My
// Groups. A test that uses it links the client with the linked web browser.
inline std::vector<ProgramWindow> programWindows(std::int32_t userId, std::int32_t homeFolder,
                                                 std::int32_t messageFolder)
{
    yvex::data::Document document;
    document.set_document_id(70);
    document.set_document_name("Report");
    document.set_document_folder_id(homeFolder);
    document.set_document_user_id(userId);
    document.set_document_body("<p>Text</p>");
    yvex::data::Message message;
    message.set_message_id(500);
    message.set_message_user_id(userId);
    message.set_message_folder_id(messageFolder);
    message.set_message_subject("Plan");
    return {
        {"console", [] { return new ConsoleView; }},
        {"document browser", [] { return new DocumentBrowserView; }},
        {"document editor", [document] { return new DocumentEditorView(document); }},
        {"message browser", [] { return new MessageBrowserView; }},
        {"message editor", [message] { return new MessageEditorView(message); }},
        {"message reader", [message] { return new MessageReaderView(message); }},
        {"document keyring", [] { return new DocumentKeyringView(70, QStringLiteral("Report")); }},
        {"folder keyring",
         [homeFolder] { return new FolderKeyringView(homeFolder, QStringLiteral("Home")); }},
        {"document keys", [] { return new DocumentKeysView; }},
        {"folder keys", [] { return new FolderKeysView; }},
        {"web browser", [] { return new WebBrowserView; }},
        {"my groups", [] { return new UserGroupBrowserView; }},
    };
}

} // namespace testsupport
