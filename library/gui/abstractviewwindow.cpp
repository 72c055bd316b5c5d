#include "library/gui/abstractviewwindow.h"

#include <utility>
#include <vector>

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/mode.h"
#include "library/gui/textdialog.h"
#include "library/gui/windowteardown.h"

namespace {

constexpr int minimumWindowWidth = 800;
constexpr int minimumWindowHeight = 600;
constexpr char licenceResource[] = ":resources/license.txt";

// The licence text, empty when the resource cannot be read.
QString licenceText()
{
    DORVANEL_TRACE();
    QFile file(QString::fromLatin1(licenceResource));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Refuses the close requests that reach a native window for as long as it lives. A close request
// that the program or the window manager makes while a window already handles one reaches the
// native window, which Qt would close (and hide) at once, since the window counts as closing
// already; the request never reaches the window's closeEvent.
class CloseRequestsRefused final : public QObject
{
public:
    explicit CloseRequestsRefused(QWindow *window) : m_window(window)
    {
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~CloseRequestsRefused() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(CloseRequestsRefused)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }

private:
    QPointer<QWindow> m_window;
};

} // namespace

AbstractViewWindow::AbstractViewWindow(QWidget *parent)
    : AbstractMainWindow(parent), m_fileMenu(new QMenu(Linguist::tr("File"), this)),
      m_editMenu(new QMenu(Linguist::tr("Edit"), this)),
      m_viewMenu(new QMenu(Linguist::tr("View"), this)),
      m_toolsMenu(new QMenu(Linguist::tr("Tools"), this)),
      m_helpMenu(new QMenu(Linguist::tr("Help"), this)),
      m_standardToolBar(new QToolBar(Linguist::tr("StandardToolbar"), this))
{
    DORVANEL_TRACE();
    // Kept out of sight until the subclass places it.
    m_standardToolBar->hide();

    m_statusBar = statusBar();
    m_readFailureNotice = new QLabel(m_statusBar);
    m_readFailureNotice->setObjectName(QStringLiteral("ReadFailureNotice"));
    m_readFailureNotice->setTextFormat(Qt::PlainText);
    m_statusBar->addPermanentWidget(m_readFailureNotice);
    m_readFailureNotice->hide();
    m_fileMenuAction = menuBar()->addMenu(m_fileMenu);
    m_editMenuAction = menuBar()->addMenu(m_editMenu);
    m_viewMenuAction = menuBar()->addMenu(m_viewMenu);
    m_toolsMenuAction = menuBar()->addMenu(m_toolsMenu);
    m_helpMenuAction = menuBar()->addMenu(m_helpMenu);

    m_mode = new Mode(this);

    setMinimumSize(minimumWindowWidth, minimumWindowHeight);
    setAttribute(Qt::WA_DeleteOnClose);
    windowteardown::watchLoopLevels();

    connect(m_mode, &Mode::enterMode, this, &AbstractViewWindow::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &AbstractViewWindow::leaveMode);
}

AbstractViewWindow::~AbstractViewWindow()
{
    DORVANEL_TRACE();
}

bool AbstractViewWindow::event(QEvent *event)
{
    if (event->type() != QEvent::Close)
        return AbstractMainWindow::event(event);
    // Closed already, the window only waits for what runs over it to return: it asks nothing again.
    if (m_closed) {
        event->accept();
        return true;
    }
    // The window may go while it handles the request (its question's loop runs its deferred
    // delete): nothing of it is touched afterwards.
    const QPointer<AbstractViewWindow> self(this);
    const CloseRequestsRefused refused(windowHandle());
    const bool handled = AbstractMainWindow::event(event);
    if (self != nullptr && event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose)) {
        // From here on the window only waits for its deletion, which may come only after the loops
        // running over it returned: it sends nothing more on the bus, and what arrives for it later
        // (a check's verdict, a background read) asks windowteardown::closed and stays away.
        windowteardown::markClosed(*this);
        disconnect(this, &AbstractMainWindow::deliverRequest, nullptr, nullptr);
        m_closed = windowteardown::deleteWhenUnwound(*this);
    }
    return handled;
}

int AbstractViewWindow::getMode() const
{
    DORVANEL_TRACE();
    return m_mode->getMode();
}

int AbstractViewWindow::registerMode(const std::string &name, int parent)
{
    DORVANEL_TRACE();
    return m_mode->registerMode(name, parent);
}

int AbstractViewWindow::registerMode(int parent, const std::string &name)
{
    DORVANEL_TRACE();
    return m_mode->registerMode(parent, name);
}

void AbstractViewWindow::registerProp(int mode, int when, QObject *object, const std::string &name,
                                      const QVariant &value)
{
    DORVANEL_TRACE();
    m_mode->registerProp(mode, when, object, name, value);
}

void AbstractViewWindow::setMode(int mode)
{
    DORVANEL_TRACE();
    m_mode->setMode(mode);
}

QString AbstractViewWindow::windowCaption(const QString &title, const QString &serverName,
                                          const QString &userName)
{
    DORVANEL_TRACE();
    if (!serverName.isEmpty() && !userName.isEmpty())
        return QStringLiteral("%1 [%2 @ %3]").arg(title, userName, serverName);
    if (!title.isEmpty() && !serverName.isEmpty())
        return QStringLiteral("%1 [%2]").arg(title, serverName);
    return title;
}

void AbstractViewWindow::setWindowCaption(const QString &title, const QString &serverName,
                                          const QString &userName)
{
    DORVANEL_TRACE();
    setWindowTitle(windowCaption(title, serverName, userName));
}

QString AbstractViewWindow::readFailureNotice() const
{
    return m_readFailureNotice->isVisibleTo(this) ? m_readFailureNotice->text() : QString();
}

void AbstractViewWindow::setReadFailureNotice(const QString &text)
{
    DORVANEL_TRACE();
    m_readFailureNotice->setText(text);
    m_readFailureNotice->setVisible(!text.isEmpty());
}

void AbstractViewWindow::enterMode(int)
{
    DORVANEL_TRACE();
}

void AbstractViewWindow::leaveMode(int)
{
    DORVANEL_TRACE();
}

void AbstractViewWindow::helpAbout()
{
    DORVANEL_TRACE();
    // The window's child on the heap: a window closed while the box is open (its session ran
    // out) takes the box with it.
    const QPointer<TextDialog> dialog = new TextDialog(
        this, Linguist::tr("AboutYVEX"), Linguist::tr("YvexCopyrightNotice"), licenceText());
    dialog->exec();
    delete dialog.data();
}

ActionBuilder AbstractViewWindow::actionBuilder(QObject *parent,
                                                std::initializer_list<QObject *> ownPlaces) const
{
    std::vector<QObject *> places = {m_fileMenu, m_editMenu, m_viewMenu, m_toolsMenu, m_helpMenu};
    places.insert(places.end(), ownPlaces);
    return ActionBuilder(parent, std::move(places));
}

void AbstractViewWindow::initializeStandardToolBar()
{
    DORVANEL_TRACE();
    m_standardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
    addToolBar(Qt::TopToolBarArea, m_standardToolBar);
    m_standardToolBar->show();
}
