#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QEventLoop>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Clicks on the items of item views as a user makes them: a press and a release of the left
// button in the middle of the item's cell, so that the view changes its selection as it does for
// the mouse and emits its click signals; on a dialog's buttons; choices from a menu; and drags.
namespace testsupport {

inline void clickItem(QListWidgetItem *item)
{
    ASSERT_NE(item, nullptr) << "no item to click";
    QListWidget *list = item->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void clickItem(QTableWidgetItem *item)
{
    ASSERT_NE(item, nullptr) << "no item to click";
    QTableWidget *table = item->tableWidget();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
}

// Opens an entry of a browser's shortcut pane as a click on it does: the entry becomes current,
// then the pane opens it.
template <class Pane> void openEntry(Pane &pane, int row)
{
    QListWidgetItem *entry = pane.item(row);
    ASSERT_NE(entry, nullptr) << "no entry in row " << row;
    pane.setCurrentItem(entry);
    pane.open(entry);
}

// Clicks the push button of a dialog or widget that shows the text, as a user does; whether there
// was one.
inline bool clickButton(QWidget &parent, const QString &text)
{
    for (QPushButton *button : parent.findChildren<QPushButton *>()) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

// Chooses an action from the menu that holds it as a user does with the keyboard: the menu pops
// up, the action becomes its highlighted entry, and Return triggers it. The menu's own code runs
// around the action's slot and goes on after it returns, as for a click, unlike a bare trigger().
// Whether a menu holds the action.
inline bool chooseFromMenu(QAction *action)
{
    for (QObject *holder : action->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(holder);
        if (menu == nullptr)
            continue;
        menu->popup(QPoint(0, 0));
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return true;
    }
    return false;
}

namespace detail {

// Runs, the first time one of the objects it watches is given a child, a loop of its own from
// which it calls inTheLoop once; the loop goes on for a while after it, as a drag's goes on until
// the drop, running whatever timers and posted events came meanwhile.
class LoopAtANewChild final : public QObject
{
public:
    static constexpr int goesOnMs = 100;

    explicit LoopAtANewChild(std::function<void()> inTheLoop) : m_inTheLoop(std::move(inTheLoop))
    {
    }
    bool ran() const { return m_ran; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && !m_ran) {
            m_ran = true;
            const QPointer<QObject> parent(watched);
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [this, &loop] {
                m_inTheLoop();
                QTimer::singleShot(goesOnMs, &loop, &QEventLoop::quit);
            });
            loop.exec();
            // The code under this loop goes on with the parent and its new child.
            if (parent == nullptr)
                ADD_FAILURE() << "The parent of the new child went during the loop";
        }
        return false;
    }

private:
    std::function<void()> m_inTheLoop;
    bool m_ran = false;
};

} // namespace detail

// Drags from a point of the widget as a user does: the left button pressed there, then a move
// beyond the start distance with the button held. This platform ends a drag at once inside its
// exec, without the loop in which a drag runs elsewhere until the drop; that loop is stood in for
// here. Where the widget or one of its parents makes the drag, it is told at once of its new
// child (the drag), and a loop of the helper's own runs there, calling inTheDrag once, while the
// code that makes and runs the drag is on the stack. Whether a drag was made (the platform leaves
// it to its deferred delete); false when the widget went meanwhile.
inline bool dragFrom(QWidget &widget, const QPoint &point, std::function<void()> inTheDrag)
{
    QTest::mousePress(&widget, Qt::LeftButton, {}, point);
    detail::LoopAtANewChild loop(std::move(inTheDrag));
    std::vector<QPointer<QObject>> watched;
    for (QObject *object = &widget; object != nullptr; object = object->parent()) {
        object->installEventFilter(&loop);
        watched.emplace_back(object);
    }
    const QPointer<QWidget> alive(&widget);
    const QPointF to(point + QPoint(QApplication::startDragDistance() + 8, 0));
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    for (const QPointer<QObject> &object : watched) {
        if (object != nullptr)
            object->removeEventFilter(&loop);
    }
    return loop.ran() && alive != nullptr && watched.back()->findChild<QDrag *>() != nullptr;
}

} // namespace testsupport
