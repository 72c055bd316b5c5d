#pragma once

// What a tree, table or list widget shows, as lines, for tests that compare two widgets that must
// end alike (one filled in a batch, one row by row): whether it repaints (its updates on and, while
// it is shown, a repaint reaching what it shows: a batch that leaves the updates off leaves a view
// that never shows its rows), the column widths, the scroll positions, the current item and the
// selection, the sort, and then each item (a tree's in pre-order) with its flags, expansion, and
// per column its text, check state, font, icon image and the data of the roles asked for (a list's
// items with their type). The first line that differs names what differs. And the steps of a view
// that opens or closes a kind of node in every row, taken one node at a time, as a user would.
//
//     EXPECT_TRUE(testsupport::sameState(testsupport::treeState(batch, {257}),
//                                        testsupport::treeState(rowByRow, {257})));

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QCryptographicHash>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVariant>

#include <gtest/gtest.h>

namespace testsupport {

// How a role's data is written; records that QVariant cannot print need their own.
using DataText = std::function<QString(const QVariant &)>;

inline QString plainDataText(const QVariant &value)
{
    return value.toString();
}

// The serialized bytes of a record of one of the types (protobuf messages registered as meta
// types); of any other value, its text.
template <typename... Records> std::string recordBytes(const QVariant &value)
{
    std::string bytes = value.toString().toStdString();
    ((value.typeId() == qMetaTypeId<Records>()
          ? (void)(bytes = value.value<Records>().SerializeAsString())
          : void()),
     ...);
    return bytes;
}

// The same as hexadecimal text, for a role that holds such a record.
template <typename... Records> QString recordText(const QVariant &value)
{
    return QString::fromLatin1(QByteArray::fromStdString(recordBytes<Records...>(value)).toHex());
}

// Whether a view repaints: "updates on" or "updates off" (the view's and its viewport's), then,
// while the view is shown, whether a repaint of its viewport reaches it ("repainted" or "not
// repainted"), else "not shown". Repaints the view.
//
//     EXPECT_EQ(testsupport::paintState(list), "updates on, repainted");
inline std::string paintState(QAbstractScrollArea &view)
{
    // Counts the paint events that reach an object.
    class PaintCount final : public QObject
    {
    public:
        int count = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    };
    QWidget &viewport = *view.viewport();
    std::string state = view.updatesEnabled() && viewport.updatesEnabled() ? "updates on"
                                                                           : "updates off";
    if (!view.isVisible())
        return state + ", not shown";
    PaintCount paints;
    viewport.installEventFilter(&paints);
    viewport.repaint();
    viewport.removeEventFilter(&paints);
    return state + (paints.count > 0 ? ", repainted" : ", not repainted");
}

// Whether a line of a state is the paint state of a view that does not repaint: its updates off,
// or a repaint that did not reach it while it was shown.
inline bool stopsRepainting(const std::string &line)
{
    const auto begins = [&line](const char *text) { return line.rfind(text, 0) == 0; };
    return begins("updates off") || begins("updates on, not repainted");
}

namespace viewstate {

inline QString iconText(const QIcon &icon)
{
    if (icon.isNull())
        return QString();
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    return QStringLiteral(" icon ") +
           QString::fromLatin1(QCryptographicHash::hash(
                                   QByteArray(reinterpret_cast<const char *>(image.constBits()),
                                              static_cast<int>(image.sizeInBytes())),
                                   QCryptographicHash::Md5)
                                   .toHex());
}

inline QString fontText(const QFont &font)
{
    return QStringLiteral(" font %1%2").arg(font.weight()).arg(font.strikeOut() ? " struck" : "");
}

inline QString rolesText(const std::vector<int> &roles, const DataText &dataText,
                         const std::function<QVariant(int)> &data)
{
    QString text;
    for (const int role : roles)
        text += QStringLiteral(" role %1 [%2]").arg(role).arg(dataText(data(role)));
    return text;
}

inline std::string viewLines(QAbstractItemView &view, const QHeaderView &header)
{
    QString line = QString::fromStdString(paintState(view)) + QStringLiteral("; ");
    for (int column = 0; column < header.count(); ++column)
        line += QStringLiteral("width %1: %2; ").arg(column).arg(header.sectionSize(column));
    line += QStringLiteral("scroll %1, %2; sort %3 %4")
                .arg(view.verticalScrollBar()->value())
                .arg(view.horizontalScrollBar()->value())
                .arg(header.isSortIndicatorShown() ? header.sortIndicatorSection() : -1)
                .arg(static_cast<int>(header.sortIndicatorOrder()));
    return line.toStdString();
}

} // namespace viewstate

inline std::vector<std::string> treeState(QTreeWidget &tree, const std::vector<int> &roles,
                                          const DataText &dataText = plainDataText)
{
    std::vector<std::string> lines{viewstate::viewLines(tree, *tree.header())};
    const auto path = [&tree](QTreeWidgetItem *item) {
        QStringList steps;
        for (; item != nullptr; item = item->parent())
            steps.prepend(QString::number(item->parent() != nullptr
                                              ? item->parent()->indexOfChild(item)
                                              : tree.indexOfTopLevelItem(item)));
        return steps.isEmpty() ? QStringLiteral("none") : steps.join(QLatin1Char('.'));
    };
    lines.push_back(QStringLiteral("current %1").arg(path(tree.currentItem())).toStdString());
    QStringList selected;
    for (QTreeWidgetItem *item : tree.selectedItems())
        selected << path(item);
    lines.push_back(
        QStringLiteral("selected %1").arg(selected.join(QLatin1Char(' '))).toStdString());
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        QTreeWidgetItem *item = *it;
        QString line = QStringLiteral("%1 flags %2 expanded %3")
                           .arg(path(item))
                           .arg(static_cast<int>(item->flags()))
                           .arg(item->isExpanded());
        for (int column = 0; column < tree.columnCount(); ++column)
            line +=
                QStringLiteral(" | %1 check %2")
                    .arg(item->text(column), item->data(column, Qt::CheckStateRole).toString()) +
                viewstate::fontText(item->font(column)) + viewstate::iconText(item->icon(column)) +
                viewstate::rolesText(roles, dataText,
                                     [item, column](int role) { return item->data(column, role); });
        lines.push_back(line.toStdString());
    }
    return lines;
}

inline std::vector<std::string> tableState(QTableWidget &table, const std::vector<int> &roles,
                                           const DataText &dataText = plainDataText)
{
    std::vector<std::string> lines{viewstate::viewLines(table, *table.horizontalHeader())};
    lines.push_back(QStringLiteral("sorting %1; current %2, %3")
                        .arg(table.isSortingEnabled())
                        .arg(table.currentRow())
                        .arg(table.currentColumn())
                        .toStdString());
    QStringList selected;
    for (const QTableWidgetItem *item : table.selectedItems())
        selected << QStringLiteral("%1,%2").arg(item->row()).arg(item->column());
    lines.push_back(
        QStringLiteral("selected %1").arg(selected.join(QLatin1Char(' '))).toStdString());
    for (int row = 0; row < table.rowCount(); ++row) {
        QString line = QStringLiteral("row %1 height %2").arg(row).arg(table.rowHeight(row));
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem *item = table.item(row, column);
            if (item == nullptr) {
                line += QStringLiteral(" | none");
                continue;
            }
            line += QStringLiteral(" | %1 flags %2")
                        .arg(item->text())
                        .arg(static_cast<int>(item->flags())) +
                    viewstate::fontText(item->font()) + viewstate::iconText(item->icon()) +
                    viewstate::rolesText(roles, dataText,
                                         [item](int role) { return item->data(role); });
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

inline std::vector<std::string> listState(QListWidget &list, const std::vector<int> &roles,
                                          const DataText &dataText = plainDataText)
{
    QStringList selected;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            selected << QString::number(row);
    std::vector<std::string> lines{
        paintState(list) +
        QStringLiteral("; count %1; current %2; scroll %3, %4; sorting %5; selected %6")
            .arg(list.count())
            .arg(list.currentRow())
            .arg(list.verticalScrollBar()->value())
            .arg(list.horizontalScrollBar()->value())
            .arg(list.isSortingEnabled())
            .arg(selected.join(QLatin1Char(' ')))
            .toStdString()};
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem *item = list.item(row);
        lines.push_back((QStringLiteral("%1 type %2 flags %3 | %4")
                             .arg(row)
                             .arg(item->type())
                             .arg(static_cast<int>(item->flags()))
                             .arg(item->text()) +
                         viewstate::fontText(item->font()) + viewstate::iconText(item->icon()) +
                         viewstate::rolesText(roles, dataText, [item](int role) {
                             return item->data(role);
                         })).toStdString());
    }
    return lines;
}

// Whether two states are the same, each of views left repainting (the one-by-one steps that a
// batch is compared with may share its fault); if not, the line of a view that does not repaint,
// or the number of lines of each and the first line that differs.
inline ::testing::AssertionResult sameState(const std::vector<std::string> &actual,
                                            const std::vector<std::string> &expected)
{
    for (const auto &[state, which] : {std::pair{&actual, "first"}, std::pair{&expected, "second"}})
        for (const std::string &line : *state)
            if (stopsRepainting(line))
                return ::testing::AssertionFailure()
                       << "a view of the " << which << " state does not repaint:\n  " << line;
    for (std::size_t line = 0; line < actual.size() || line < expected.size(); ++line) {
        const std::string none = "(no line)";
        const std::string &left = line < actual.size() ? actual[line] : none;
        const std::string &right = line < expected.size() ? expected[line] : none;
        if (left != right)
            return ::testing::AssertionFailure()
                   << actual.size() << " lines against " << expected.size() << "; line " << line
                   << " differs:\n  " << left << "\nagainst\n  " << right;
    }
    return ::testing::AssertionSuccess();
}

// Every item in pre-order, one at a time: a top-level row is expanded when the view is on; an item
// whose row code (under the role, in the column) is the code is expanded or collapsed with the
// view. Each change signals on its own.
inline void toggleOneNodeAtATime(QTreeWidget &tree, int column, int role, int code, bool view)
{
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) {
        QTreeWidgetItem *item = *it;
        if (item->parent() == nullptr) {
            if (view)
                item->setExpanded(true);
            continue;
        }
        if (item->data(column, role) == QVariant(code))
            item->setExpanded(view);
    }
}

} // namespace testsupport
