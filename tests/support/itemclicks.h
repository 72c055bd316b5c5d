#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <QTest>

// Clicks on the items of item views as a user makes them: a press and a release of the left
// button in the middle of the item's cell, so that the view changes its selection as it does for
// the mouse and emits its click signals.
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

} // namespace testsupport
