#pragma once

// Reads through pointers that the code under test hands out and that a fault of it leaves null: an
// item of a view (a row not added, a child not made), a child widget found by its class, an
// object held by a QPointer. A test fails on such a pointer with a message; it never takes the
// test binary down, so the tests after it still run.
//
// In a test body, ASSERT_NE(pointer, nullptr) before the read ends the test. Where the read sits
// in a lambda or a helper that gives a value (a wait's condition, a row's reader), present() stands
// for the pointer:
//
//     return testsupport::present(pane.topLevelItem(0), "the first row")->text(0);
//
// A row below a row is found by its path, each step checked:
//
//     QTreeWidgetItem *print = testsupport::treeItem(pane, {0, 0, 6});
//     ASSERT_NE(print, nullptr);

#include <initializer_list>
#include <string>
#include <type_traits>

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace testsupport {

// The pointer when it is set. When it is null: a test failure that says what was missing, and a
// stand-in of the type to read instead (made as the type's default, the same one for every
// missing pointer of the type, kept to the end of the run and never shown), so that the read
// gives empty values and the test goes on to its end. For items and Qt's own widgets; a window
// of the program is checked with ASSERT in the test body, never stood in for.
template <class T> T *present(T *pointer, const std::string &what)
{
    static_assert(std::is_default_constructible_v<T>, "a stand-in of the type is made by default");
    if (pointer != nullptr)
        return pointer;
    ADD_FAILURE() << what << " is missing (a null pointer); read as an empty stand-in";
    // Never deleted: a stand-in widget must not outlive the application in a static's destructor.
    static T *const standIn = new T();
    return standIn;
}

namespace detail {

inline QTreeWidgetItem *walk(QTreeWidgetItem *item, const int *step, const int *end)
{
    for (; item != nullptr && step != end; ++step)
        item = item->child(*step);
    return item;
}

} // namespace detail

// The item below an item at a path of child rows, or null when a step of the path has no row.
inline QTreeWidgetItem *treeItem(QTreeWidgetItem *item, std::initializer_list<int> path)
{
    return detail::walk(item, path.begin(), path.end());
}

// The item of a tree at a path: a top-level row, then a child row at each level below it; null
// when a step of the path has no row.
inline QTreeWidgetItem *treeItem(const QTreeWidget &tree, std::initializer_list<int> path)
{
    if (path.size() == 0)
        return nullptr;
    return detail::walk(tree.topLevelItem(*path.begin()), path.begin() + 1, path.end());
}

} // namespace testsupport
