/*
 * Builds the console's actions, switches them between the logged-off and logged-on modes, and
 * turns audit events and log-on replies into something the user sees. An audit event passes the
 * checks in receiveEvent, becomes one escaped HTML line and is appended to the log pane; the
 * view-log action's checked state decides both whether lines get in and which colour the pane has.
 * A log-on reply is judged by its codes and by the user held in the Registry, then looked up in a
 * table that gives its text and the way it is shown.
 */
#include "client/abstractconsoleview.h"

#include <optional>

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QDateTime>
#include <QSysInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>

#include "client/networksettingsdialog.h"
#include "library/common/registry.h"
#include "library/common/trace.h"
#include "library/gui/warningbox.h"
#include "library/network/networksettings.h"

namespace {

const QColor logOnColour(255, 255, 255);  // the pane while the log is shown
const QColor logOffColour(211, 211, 211); // the pane while it is not

// Holds no character that HTML escaping changes, so it is still found in a line that has been
// escaped.
constexpr char failureOutcome[] = "outcome=failure";
constexpr char failureHighlight[] = "<font color=\"red\">outcome=failure</font>";
// Gives, for example, "Mar 05 14:07:09".
constexpr char logTimeFormat[] = "MMM dd hh:mm:ss";
constexpr int successMessageTimeoutMs = 10000;

// How the outcome of a log-on is told.
enum class Shown
{
    StatusBar,
    Warning,
    Critical
};

// The log-on outcomes with a text of their own, by major status code (and, where a row names one,
// its reason); the first row that matches tells. The text ids are in the context
// AbstractConsoleView. Every other code gets "AuthenticateUserDefaultEr" as a critical box.
struct LogOnMessage
{
    common::Ercode majorErcode;
    const char *textId;
    Shown shown;
    // Left empty, the row matches whatever the minor code is.
    std::optional<common::Ercode> minorErcode = std::nullopt;
};

namespace er = common::ercode;
// Order matters where a major code has two rows: the unreadable-reply row must precede the general
// ServiceNoReplyEr row, which matches every minor code and would hide it.
constexpr LogOnMessage logOnMessages[] = {
    {er::NoEr, "AuthenticateUserNoEr", Shown::StatusBar},
    {er::DatabaseConnectionEr, "AuthenticateUserDatabaseConnectionEr", Shown::Critical},
    {er::DatabaseExecuteStatementEr, "AuthenticateUserDatabaseExecuteStatementEr", Shown::Critical},
    {er::DatabaseInvalidArgumentEr, "AuthenticateUserDatabaseInvalidArgumentEr", Shown::Critical},
    {er::DatabaseNullPointerEr, "AuthenticateUserDatabaseNullPointerEr", Shown::Critical},
    {er::DatabasePrepareStatementEr, "AuthenticateUserDatabasePrepareStatementEr", Shown::Critical},
    {er::ServiceBadPasswordEr, "AuthenticateUserServiceBadPasswordEr", Shown::Warning},
    {er::ServiceBadSequenceValueEr, "AuthenticateUserServiceBadSequenceValueEr", Shown::Critical},
    {er::ServiceDecryptionAuthenticationEr, "AuthenticateUserServiceDecryptionAuthenticationEr",
     Shown::Critical},
    {er::ServiceEncryptionAuthenticationEr, "AuthenticateUserServiceEncryptionAuthenticationEr",
     Shown::Critical},
    {er::ServiceInsertSessionRecordEr, "AuthenticateUserServiceInsertSessionRecordEr",
     Shown::Critical},
    {er::ServiceInvalidMajorProtocolEr, "AuthenticateUserServiceInvalidMajorProtocolEr",
     Shown::Warning},
    {er::ServiceInvalidMinorProtocolEr, "AuthenticateUserServiceInvalidMinorProtocolEr",
     Shown::Warning},
    {er::ServiceNoUserFoundEr, "AuthenticateUserServiceNoUserFoundEr", Shown::Warning},
    // An answer came that could not be read; any other reason: none came.
    {er::ServiceNoReplyEr, "AuthenticateUserServiceUnreadableReplyEr", Shown::Warning,
     er::variant::ServiceNoReplyEr::Unreadable},
    {er::ServiceNoReplyEr, "AuthenticateUserServiceNoReplyEr", Shown::Warning},
};

// A row without a minor code compares the given one with itself, which always holds, so its major
// code alone decides. Returns null when no row matches, and the caller must then supply the
// default text.
const LogOnMessage *logOnMessage(common::Ercode majorErcode, common::Ercode minorErcode)
{
    DORVANEL_TRACE();
    for (const LogOnMessage &row : logOnMessages)
        if (row.majorErcode == majorErcode && row.minorErcode.value_or(minorErcode) == minorErcode)
            return &row;
    return nullptr;
}

// Works on a copy of the pane's palette, so its other colours stay. The colour is set for all
// colour groups, so the pane looks the same when its window is inactive or the pane is disabled.
void setBaseColour(QTextEdit *pane, const QColor &colour)
{
    DORVANEL_TRACE();
    QPalette palette = pane->palette();
    palette.setColor(QPalette::All, QPalette::Base, colour);
    pane->setPalette(palette);
}

} // namespace

AbstractConsoleView::AbstractConsoleView(QWidget *parent)
    : AbstractViewWindow(parent), m_logPane(new QTextEdit(this))
{
    DORVANEL_TRACE();
    using View = AbstractConsoleView;
    using namespace actionflag;
    constexpr char own[] = "AbstractConsoleView";
    // The rows for log on, log off and view log name no slot; these three are connected by hand
    // after the build.
    const ActionRow<View> rows[] = {
        {&View::m_logOnAction,
         {FileMenu, {own, "LogOn"}, "log_in.png", {own, "LogOnStatusTip"}, {own, "LogOnToolTip"},
          IconInMenu}},
        {&View::m_logOffAction,
         {FileMenu, {own, "LogOff"}, "log_out.png", {own, "LogOffStatusTip"},
          {own, "LogOffToolTip"}, IconInMenu}},
        {&View::m_networkSettingsAction,
         {EditMenu, {own, "NetworkSettings"}, "client_network.png",
          {own, "NetworkSettingsStatusTip"}, {own, "NetworkSettingsToolTip"}, IconInMenu},
         &View::networkSettings},
        {&View::m_viewLogAction,
         {ViewMenu, {own, "ViewLog"}, "history2.png", {own, "ViewLogStatusTip"},
          {own, "ViewLogToolTip"}, Checkable | IconInMenu}},
        {&View::m_aboutAction, {HelpMenu, {"Linguist", "AboutYVEX"}}, &View::helpAbout},
    };
    // Has to run before the connections and the mode properties below: the action members are null
    // until the rows have been built.
    actionBuilder(this).build(*this, rows);
    connect(m_logOnAction, &QAction::triggered, this, &AbstractConsoleView::logOn);
    connect(m_logOffAction, &QAction::triggered, this, &AbstractConsoleView::logOff);
    // Connected to toggled, not triggered, so the pane also follows when code changes the checked
    // state.
    connect(m_viewLogAction, &QAction::toggled, this, &AbstractConsoleView::toggleViewLog);

    m_loggedOffMode = registerMode("", -1);
    m_loggedOnMode = registerMode("", -1);
    for (const auto &[action, loggedOff] :
         {std::pair{m_logOnAction, true}, std::pair{m_networkSettingsAction, true},
          std::pair{m_logOffAction, false}, std::pair{m_viewLogAction, false}}) {
        // Each action gets opposite values in the two modes: log off, with false in its pair, is
        // disabled in the logged-off mode and enabled in the logged-on one.
        registerProp(m_loggedOffMode, 0, action, "enabled", loggedOff);
        registerProp(m_loggedOnMode, 0, action, "enabled", !loggedOff);
    }
}

AbstractConsoleView::~AbstractConsoleView()
{
    DORVANEL_TRACE();
}

QString AbstractConsoleView::logPaneLine(const QString &time, const QString &hostName,
                                         const std::string &auditLine)
{
    DORVANEL_TRACE();
    // The three values go in with a single arg call, so a "%1" inside the host name or the audit
    // line stays as text and is not filled in. Escaping covers the whole line, so markup in an
    // audit line is displayed, not interpreted.
    QString line = QStringLiteral("%1 %2 %3")
                       .arg(time, hostName, QString::fromUtf8(auditLine))
                       .toHtmlEscaped();
    // Must follow the escaping, or the font tag itself would be escaped and appear as text.
    line.replace(QLatin1String(failureOutcome), QLatin1String(failureHighlight));
    // One span around the whole line, so that the pane always reads it as rich text (an escaped
    // line without a tag would otherwise be shown with its entities), keeping every blank.
    return QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(line);
}

bool AbstractConsoleView::logOnAccepted(common::Ercode majorErcode, common::Ercode minorErcode)
{
    DORVANEL_TRACE();
    // The codes alone are not enough: the signed-in user must already be in the Registry when this
    // is called.
    return common::succeeded(majorErcode, minorErcode) && Registry::instance().user().has_user_id();
}

void AbstractConsoleView::networkSettings()
{
    DORVANEL_TRACE();
    // exec() runs a nested event loop in which this window, and with it the child dialog, can be
    // destroyed. The guarded pointers turn null in that case.
    const QPointer<AbstractConsoleView> self(this);
    const QPointer<NetworkSettingsDialog> dialog = new NetworkSettingsDialog(this);
    // The pointers are tested after exec() has returned, so the dialog's values are read only
    // while it still exists.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr && self != nullptr;
    if (accepted) {
        network::NetworkSettings settings;
        settings.setServerPort(static_cast<quint32>(dialog->getServerPort()));
        settings.setServerName(dialog->getServerName());
        settings.setDefaultTimeZone(dialog->getDefaultTimeZone());
    }
    // Does nothing if the dialog is already gone. No member of this window is used after exec(),
    // which keeps this path valid even when the window was destroyed.
    delete dialog.data();
}

void AbstractConsoleView::toggleViewLog(bool checked)
{
    DORVANEL_TRACE();
    if (checked) {
        setBaseColour(m_logPane, logOnColour);
    } else {
        setBaseColour(m_logPane, logOffColour);
        // Checking the action again therefore starts with an empty pane.
        m_logPane->clear();
    }
}

void AbstractConsoleView::receiveEvent(common::Evcode majorEvcode, common::Evcode,
                                       const std::string &event)
{
    DORVANEL_TRACE();
    // Lines that arrive while the action is unchecked are dropped, not kept for a later check.
    if (majorEvcode != common::evcode::LogEventLine || !m_viewLogAction->isChecked() ||
        event.empty())
        return;
    // The time is that of arrival here, not one taken from the event. The English locale keeps the
    // month names the same whatever the system's language.
    const QString time =
        QLocale(QLocale::English).toString(QDateTime::currentDateTime(), logTimeFormat);
    m_logPane->append(logPaneLine(time, QSysInfo::machineHostName(), event));
}

void AbstractConsoleView::initializeLogTextEdit()
{
    DORVANEL_TRACE();
    m_logPane->setReadOnly(true);
    m_logPane->setLineWrapMode(QTextEdit::NoWrap);
    // Matches the unchecked state of the view-log action, since toggleViewLog runs only on a
    // change.
    setBaseColour(m_logPane, logOffColour);
}

void AbstractConsoleView::authenticateUserReplyHandler(common::Opcode, common::Opcode,
                                                       const std::string &,
                                                       common::Ercode majorErcode,
                                                       common::Ercode minorErcode,
                                                       const std::string &)
{
    DORVANEL_TRACE();
    // Decided once, before the table is consulted, because the NoEr row there would report success
    // from the major code alone.
    const bool accepted = logOnAccepted(majorErcode, minorErcode);
    // A success pair that did not sign anybody on is no success: it gets the default text.
    const LogOnMessage *message = accepted || majorErcode != common::ercode::NoEr
                                      ? logOnMessage(majorErcode, minorErcode)
                                      : nullptr;
    // Only the NoEr row uses the status bar, and it is looked up only for an accepted log-on. A
    // NoEr reply with no user signed in leaves message null and ends in the critical box below.
    if (message != nullptr && message->shown == Shown::StatusBar) {
        windowStatusBar()->showMessage(tr(message->textId), successMessageTimeoutMs);
        return;
    }
    // The texts are the program's own, some with markup (a list, a link).
    if (message == nullptr)
        showMessageBox(this, QMessageBox::Critical, tr("AuthenticateUser"),
                       tr("AuthenticateUserDefaultEr")
                           .arg(QString::number(majorErcode), QString::number(minorErcode)),
                       Qt::AutoText);
    else
        showMessageBox(this,
                       message->shown == Shown::Warning ? QMessageBox::Warning : QMessageBox::Critical,
                       tr("AuthenticateUser"), tr(message->textId), Qt::AutoText);
}

void AbstractConsoleView::closeEvent(QCloseEvent *event)
{
    DORVANEL_TRACE();
    // A false from logOff() makes Qt ignore the close, and the window stays open.
    event->setAccepted(logOff());
}
