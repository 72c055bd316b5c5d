#pragma once

#include <functional>

#include <QString>

class ConsoleView;
class LogonDialog;

namespace testsupport {

class ModalAnswerer;

// What a person types into the log-on dialog.
struct LogOnEntry
{
    QString userName;
    QString password;
    QString serverName;
    int serverPort = 0;
};

// The console window of the running program (the visible ConsoleView among the top-level
// widgets), or null.
ConsoleView *findConsole();

// Queues an answer for the next modal widget, which must be the log-on dialog: types the entry
// as a person would (opening the network rows when they are folded away), runs beforeOk with the
// filled dialog (for a screenshot, say) and presses OK.
void answerLogOnDialog(ModalAnswerer &answerer, const LogOnEntry &entry,
                       std::function<void(LogonDialog &)> beforeOk = {});

// Logs the console on through its log-on action and the dialog, answering whatever message box
// the outcome shows with OK. True when the console ended logged on.
bool logOnThroughTheDialog(ConsoleView &console, ModalAnswerer &answerer, const LogOnEntry &entry,
                           std::function<void(LogonDialog &)> beforeOk = {});

} // namespace testsupport
