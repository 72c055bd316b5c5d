#include "library/gui/windowteardown.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "library/common/icomponent.h"

namespace {

// The dynamic property in which a modal window or popup keeps the loop level it was shown from.
constexpr char shownFromLevel[] = "_dorvanel_shownFromLoopLevel";
// How often a window waiting for its loops to return looks again.
constexpr int unwindCheckMs = 10;

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// A shown window that runs over the one below it: a modal dialog or message box, or a popup (a
// menu, a combo box's list).
bool runsOver(const QWidget &widget)
{
    return widget.isWindow() && widget.isVisible() &&
           (widget.isModal() || widget.windowType() == Qt::Popup);
}

// Notes on each modal window and popup, as it is shown, the loop level its caller runs at:
// exec() shows the dialog or menu before it enters its own loop, one level above.
class LoopLevelRecorder final : public QObject
{
public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(LoopLevelRecorder)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            runsOver(*static_cast<QWidget *>(watched)))
            watched->setProperty(shownFromLevel, loopLevel());
        return false;
    }
};

// A guarded loop: the widget whose code runs it, and the loop level that code runs at.
struct GuardedLoop
{
    QPointer<const QWidget> widget;
    int level;
};

// The guarded loops on the stack, innermost last (guards live on the GUI thread's stack alone).
std::vector<GuardedLoop> &guardedLoops()
{
    static std::vector<GuardedLoop> loops;
    return loops;
}

// Whether the object is the window or one of its children at any depth. Parents, not
// QWidget::isAncestorOf, which stops at a window such as a floating dock.
bool heldBy(const QObject *object, const QObject &window)
{
    for (; object != nullptr; object = object->parent()) {
        if (object == &window)
            return true;
    }
    return false;
}

// Deletes its window once the event loop runs at the level given or below, where nothing that ran
// over the window is left on the stack. A child of the window: it goes with it, should the window
// be deleted otherwise first.
class DeleteWhenUnwound final : public QObject
{
public:
    DeleteWhenUnwound(QWidget &window, int level)
        : QObject(&window), m_window(&window), m_level(level)
    {
        connect(&m_timer, &QTimer::timeout, this, &DeleteWhenUnwound::check);
        m_timer.start(0);
    }
    Q_DISABLE_COPY_MOVE(DeleteWhenUnwound)

private:
    void check()
    {
        if (loopLevel() > m_level) {
            // A loop that is not the window's own may run for long: look again now and then.
            m_timer.setInterval(unwindCheckMs);
            return;
        }
        m_timer.stop();
        m_window->deleteLater();
    }

    QWidget *m_window;
    const int m_level;
    QTimer m_timer;
};

} // namespace

namespace windowteardown {

void watchLoopLevels()
{
    static QPointer<LoopLevelRecorder> recorder;
    if (recorder != nullptr || qApp == nullptr)
        return;
    recorder = new LoopLevelRecorder(qApp);
    qApp->installEventFilter(recorder);
}

bool deleteWhenUnwound(QWidget &window)
{
    int level = loopLevel();
    std::vector<std::pair<int, QPointer<QWidget>>> over;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!runsOver(*widget))
            continue;
        const QVariant shown = widget->property(shownFromLevel);
        const int from = shown.isValid() ? shown.toInt() : loopLevel();
        over.emplace_back(from, widget);
        level = std::min(level, from);
    }
    for (const GuardedLoop &loop : guardedLoops()) {
        if (heldBy(loop.widget.data(), window))
            level = std::min(level, loop.level);
    }
    if (over.empty() && level == loopLevel())
        return false;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // The innermost first: each loop is left in the order in which the stack unwinds.
    std::sort(over.begin(), over.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[from, widget] : over) {
        if (widget == nullptr)
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(widget.data()))
            dialog->reject();
        else
            widget->close();
    }
    new DeleteWhenUnwound(window, level);
    return true;
}

void markClosed(QWidget &window)
{
    common::leaveBus(window);
}

bool closed(const QObject *object)
{
    for (; object != nullptr; object = object->parent()) {
        if (!common::onBus(*object))
            return true;
    }
    return false;
}

NestedLoopGuard::NestedLoopGuard(const QWidget &widget)
{
    guardedLoops().push_back({&widget, loopLevel()});
}

NestedLoopGuard::~NestedLoopGuard()
{
    guardedLoops().pop_back();
}

} // namespace windowteardown
