#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

// Clicks on the items of item views as a user makes them: a press and a release of the left
// button in the middle of the item's cell, so that the view changes its selection as it does for
// the mouse and emits its click signals; and on a dialog's buttons.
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

} // namespace testsupport
