#pragma once

// The bare-Qt yardsticks of the key benchmarks: the rows a plain Qt program builds to show the
// same keys as the key list and keyring panes (the same items, texts, check boxes, row codes,
// icon made once, records kept in the rows), and the steps it takes to show many rows or expand
// many nodes at once; and the folder keys a keyring benchmark opens, with the request and reply
// that open them.

#include <string>
#include <tuple>
#include <vector>

#include <QFont>
#include <QIcon>
#include <QList>
#include <QScrollBar>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"

#include "library/database/lib/dbtimestamp.h"
#include "library/records/documentkeyreader.h"
#include "library/records/folderkeyreader.h"
#include "library/services/linguist.h"
#include "schema/recordmetatypes.h"

namespace bench {

// n keys on a folder, of users whose names come in no order (some alike), with rules that differ
// from key to key.
inline std::vector<yvex::data::FolderKey> folderKeys(int count, int folderId)
{
    std::vector<yvex::data::FolderKey> keys;
    for (int index = 0; index < count; ++index) {
        yvex::data::FolderKey key;
        key.mutable_folder_key_folder()->set_folder_id(folderId);
        key.mutable_folder_key_folder()->set_folder_name("Reports");
        yvex::data::User &user = *key.mutable_folder_key_user();
        user.set_user_id(100 + index);
        user.set_user_first_name(index % 5 == 0 ? "Ann" : "Bartholomew");
        user.set_user_last_name("User " + std::to_string((index * 7919) % (count + 1)));
        yvex::data::SecurityDescriptor &rules = *key.mutable_folder_key_security_descriptor();
        rules.set_active(static_cast<int>((index * 2654435761U) & 0xFFFFF) | 1);
        rules.set_permissions(index % 3 == 0 ? 0x41 : 1);
        rules.set_session_duration(600 * (index % 4));
        rules.set_expiration_date("2030-12-31 00:00:00");
        keys.push_back(key);
    }
    return keys;
}

// What the document browser asks to open a folder's keyring (39, -37), and the reply of its keys.
inline std::string folderKeyringRequest(int folderId)
{
    yvex::data::SelectFolderKeyRequest request;
    request.set_folder_key_folder_id(folderId);
    request.set_folder_key_folder_name("Reports");
    return request.SerializeAsString();
}

inline std::string folderKeyringReply(const std::vector<yvex::data::FolderKey> &keys)
{
    yvex::data::SelectFolderKeyReply reply;
    for (const yvex::data::FolderKey &key : keys)
        *reply.add_folder_key() = key;
    return reply.SerializeAsString();
}

// A plain QTreeWidget that can defer laying out its rows to its next use and lay out its scroll
// bars at once, as any subclass can.
class BareTree final : public QTreeWidget
{
public:
    using QTreeWidget::scheduleDelayedItemsLayout;
    using QTreeWidget::updateGeometries;

    // The scroll bars laid out for the rows and widths the tree now has.
    void settleScrollBars()
    {
        const auto layout = [this] {
            return std::make_tuple(viewport()->size(), horizontalScrollBar()->maximum(),
                                   verticalScrollBar()->maximum());
        };
        for (int step = 0; step < 4; ++step) {
            const auto before = layout();
            updateGeometries();
            if (layout() == before)
                break;
        }
    }
};

inline QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

inline void setCheck(QTreeWidgetItem *item, int column, bool on)
{
    item->setCheckState(column, on ? Qt::Checked : Qt::Unchecked);
}

// Every column sized to its contents.
inline void sizeColumns(QTreeWidget &tree)
{
    for (int column = 0; column < tree.columnCount(); ++column)
        tree.resizeColumnToContents(column);
}

// Rows that came together, with repaints held: inserted at once, the columns sized once while
// the row before the last is in view (as when the last one joined), the scroll bars laid out,
// then the last row made visible.
inline void appendShowingLast(BareTree &tree, const QList<QTreeWidgetItem *> &rows)
{
    if (rows.isEmpty())
        return;
    tree.setUpdatesEnabled(false);
    tree.addTopLevelItems(rows);
    tree.settleScrollBars();
    if (rows.size() > 1)
        tree.scrollToItem(rows[rows.size() - 2]);
    sizeColumns(tree);
    tree.settleScrollBars();
    tree.scrollToItem(rows.last());
    tree.setUpdatesEnabled(true);
}

// The key list's row of a document key: owner, document, revision, the active box, hours,
// region, duration and expiration, the key under role 256, row codes under 257, and its
// Permissions (8 boxes), Days (7) and Months (12) nodes.
class BareKeyListRows
{
public:
    BareKeyListRows()
        : m_icon(QStringLiteral(":icons/32x32/key.png")), m_labels{Linguist::tr("Permissions"),
                                                                   Linguist::tr("Days"),
                                                                   Linguist::tr("Months"),
                                                                   Linguist::tr("View")}
    {}

    QTreeWidgetItem *row(const yvex::data::DocumentKey &key) const
    {
        const DocumentKeyReader reader(&key);
        auto *row = new QTreeWidgetItem;
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        row->setIcon(0, m_icon);
        row->setText(0, text(reader.getOwnerFullNameLastFirst()));
        row->setData(0, 257, 0);
        row->setData(0, 256, QVariant::fromValue(key));
        row->setText(1, text(reader.getDocumentName()));
        row->setText(
            2, text(formatLocalTimestampOrBlank(parseTimestamp(reader.getDocumentRevision()))));
        setCheck(row, 3, reader.isActiveBitSet(0));
        row->setData(3, 257, 1);
        row->setText(4, text(reader.getActiveHoursText()));
        row->setText(5, text(reader.getActiveRegion()));
        row->setText(6, text(reader.getSessionDurationText()));
        row->setText(7, text(reader.getExpirationDateText()));
        int code = 2;
        for (const int children : {8, 7, 12}) {
            const int column = code == 2 ? 0 : 3;
            auto *node = new QTreeWidgetItem(row);
            node->setFlags(Qt::ItemIsEnabled);
            node->setText(column, m_labels[code == 2 ? 0 : (children == 7 ? 1 : 2)]);
            node->setData(column, 257, code);
            for (int child = 0; child < children; ++child) {
                auto *leaf = new QTreeWidgetItem(node);
                leaf->setFlags(Qt::ItemIsEnabled);
                leaf->setText(column, m_labels[3]);
                leaf->setData(column, 257, code + 1 + child);
                setCheck(leaf, column, reader.isActiveBitSet(child + 1));
            }
            code += children + 1;
        }
        return row;
    }

private:
    const QIcon m_icon;
    const QString m_labels[4];
};

// The keyring's row of a folder key: the user's name with the key icon and the row's font (bold
// when usable, else struck out), the key twice (roles 256 and 257), row codes under 258, the
// active box, hours, region, duration and expiration, and the Permissions (2 boxes), Days (7) and
// Months (12) groups.
class BareKeyringRows
{
public:
    BareKeyringRows() : m_icon(QStringLiteral(":icons/32x32/key.png"))
    {
        m_permissions = Linguist::tr("Permissions");
        m_days = Linguist::tr("Days");
        m_months = Linguist::tr("Months");
        m_boxes = {Linguist::tr("View"), Linguist::tr("Search")};
        for (const char *day :
             {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            m_weekdays << Linguist::tr(day);
        for (const char *month : {"January", "February", "March", "April", "May", "June", "July",
                                  "August", "September", "October", "November", "December"})
            m_monthNames << Linguist::tr(month);
    }

    QTreeWidgetItem *row(const yvex::data::FolderKey &key) const
    {
        auto *row = new QTreeWidgetItem;
        row->setText(0, text(FolderKeyReader(&key).getUserFullNameLastFirst()));
        row->setData(0, 258, 0);
        row->setData(1, 258, 1);
        const auto group = [row](int column, const QString &label, int code) {
            auto *item = new QTreeWidgetItem(row);
            item->setText(column, label);
            item->setData(column, 258, code);
            return item;
        };
        const auto box = [](QTreeWidgetItem *parent, int column, const QString &label, int code) {
            auto *item = new QTreeWidgetItem(parent);
            item->setText(column, label);
            item->setData(column, 258, code);
        };
        QTreeWidgetItem *permissions = group(0, m_permissions, 2);
        box(permissions, 0, m_boxes[0], 3);
        box(permissions, 0, m_boxes[1], 4);
        QTreeWidgetItem *days = group(1, m_days, 5);
        for (int day = 0; day < 7; ++day)
            box(days, 1, m_weekdays[day], 6 + day);
        QTreeWidgetItem *months = group(1, m_months, 13);
        for (int month = 0; month < 12; ++month)
            box(months, 1, m_monthNames[month], 14 + month);
        fill(*row, key);
        return row;
    }

    // What a row shows of its key, written anew: the key icon, the key as base and edited key,
    // the active box, hours, region, duration and expiration, every box of its groups, the font.
    void fill(QTreeWidgetItem &row, const yvex::data::FolderKey &key) const
    {
        const FolderKeyReader reader(&key);
        row.setIcon(0, m_icon);
        const QVariant record = QVariant::fromValue(key);
        row.setData(0, 256, record);
        row.setData(0, 257, record);
        setCheck(&row, 1, reader.isActiveBitSet(0));
        row.setText(2, text(reader.getActiveHoursText()));
        row.setText(3, text(reader.getActiveRegion()));
        row.setText(4, text(reader.getSessionDurationText()));
        row.setText(5, text(reader.getExpirationDateText()));
        QTreeWidgetItem *permissions = row.child(0);
        setCheck(permissions->child(0), 0, reader.hasPermission(0));
        setCheck(permissions->child(1), 0, reader.hasPermission(6));
        for (int day = 0; day < 7; ++day)
            setCheck(row.child(1)->child(day), 1, reader.isActiveBitSet(day == 6 ? 13 : 14 + day));
        for (int month = 0; month < 12; ++month)
            setCheck(row.child(2)->child(month), 1, reader.isActiveBitSet(1 + month));
        const bool usable = reader.isActiveBitSet(0) && reader.hasActiveDays() &&
                            reader.hasActiveMonths() && !reader.hasNoPermissions();
        QFont font = row.font(0);
        font.setWeight(usable ? QFont::Bold : QFont::Normal);
        font.setStrikeOut(!usable);
        row.setFont(0, font);
    }

private:
    const QIcon m_icon;
    QString m_permissions;
    QString m_days;
    QString m_months;
    QStringList m_boxes;
    QStringList m_weekdays;
    QStringList m_monthNames;
};

} // namespace bench
