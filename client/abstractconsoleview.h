#pragma once

#include <string>

#include <QString>

#include "library/gui/abstractviewwindow.h"

class QAction;
class QCloseEvent;
class QTextEdit;

// The log-on state, the log pane and the network settings of the console, the program's main
// window; ConsoleView adds the launchers and the log-on and log-off procedures.
//
// Two modes: logged-off (mode 0, the first) and logged-on (mode 1). Log on and network settings
// are enabled only while logged off, log off and view log only while logged on; About always.
//
// The log pane shows the audit lines (event -32) that arrive while the view-log action is
// checked, each as text: "MMM dd hh:mm:ss host line", with "outcome=failure" in red. Unchecking
// the action clears the pane.
//
// Closing the console is logging off: the close is accepted exactly when logOff() agrees, and
// then the program ends.
class AbstractConsoleView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractConsoleView)

public:
    explicit AbstractConsoleView(QWidget *parent = nullptr);
    ~AbstractConsoleView() override;

    QAction *logOnAction() const { return m_logOnAction; }
    QAction *logOffAction() const { return m_logOffAction; }
    QAction *networkSettingsAction() const { return m_networkSettingsAction; }
    QAction *viewLogAction() const { return m_viewLogAction; }
    QAction *aboutAction() const { return m_aboutAction; }
    QTextEdit *logPane() const { return m_logPane; }
    int loggedOffMode() const { return m_loggedOffMode; }
    int loggedOnMode() const { return m_loggedOnMode; }

    // The log pane's line for an audit line: the time, a blank, the host name, a blank, the line,
    // all HTML-escaped, then "outcome=failure" wrapped in red.
    static QString logPaneLine(const QString &time, const QString &hostName,
                               const std::string &auditLine);

    // True for the log-on reply that signs the user on: the pair (0, 0) with a signed-in user
    // whose user_id is set.
    static bool logOnAccepted(common::Ercode majorErcode, common::Ercode minorErcode);

public slots:
    // Runs the log-on dialog and sends the log-on request; true when the request was sent.
    virtual bool logOn() = 0;
    // Logs off and ends the program; false when the user chose to stay.
    virtual bool logOff() = 0;
    // Runs the network settings dialog and saves its values when it is accepted.
    virtual void networkSettings();
    // Checked: the pane turns white and shows audit lines. Unchecked: light grey and cleared.
    virtual void toggleViewLog(bool checked);

    // Audit lines (-32) go to the log pane while the view-log action is checked.
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;

protected:
    // The log pane: read-only, no line wrap, light grey.
    virtual void initializeLogTextEdit();
    // Tells the outcome of a log-on: the success text in the status bar for 10 seconds when the
    // log-on was accepted, otherwise a warning or critical box with the text of the status code
    // (the default text, with both codes filled in, for any code without one of its own).
    virtual void authenticateUserReplyHandler(common::Opcode majorOpcode,
                                              common::Opcode minorOpcode,
                                              const std::string &request,
                                              common::Ercode majorErcode,
                                              common::Ercode minorErcode, const std::string &reply);

    void closeEvent(QCloseEvent *event) override;

private:
    QAction *m_logOnAction = nullptr;
    QAction *m_logOffAction = nullptr;
    QAction *m_networkSettingsAction = nullptr;
    QAction *m_viewLogAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QTextEdit *m_logPane;
    int m_loggedOffMode = -1;
    int m_loggedOnMode = -1;
};
