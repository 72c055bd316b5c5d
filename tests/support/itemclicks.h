#pragma once

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

// Clicks on the items of item views as a user makes them: a press and a release of the left
// button in the middle of the item's cell, so that the view changes its selection as it does for
// the mouse and emits its click signals; on a dialog's buttons; and choices from a menu.
namespace testsupport {

inline void clickItem(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void clickItem(QTableWidgetItem *item)
{
    QTableWidget *table = item->tableWidget();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(item).center());
}

// Opens an entry of a browser's shortcut pane as a click on it does: the entry becomes current,
// then the pane opens it.
template <class Pane> void openEntry(Pane &pane, int row)
{
    QListWidgetItem *entry = pane.item(row);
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

} // namespace testsupport
