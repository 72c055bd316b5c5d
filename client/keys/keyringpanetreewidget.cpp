/*
 * Shows a keyring as a tree in which a key is a top-level row with an Active box, text columns and
 * groups of check boxes. The row stores the key as loaded and as edited, and counts as modified
 * while their descriptors differ. A toggled box arrives through itemChanged, is matched to a field
 * by its row code, and is written to the edited key, after which icon and font follow. A flag
 * keeps the pane's own writes out of that handler. Batches put off new rows, column sizing and
 * repainting until the outermost one ends.
 */
#include "client/keys/keyringpanetreewidget.h"

#include <optional>
#include <utility>
#include <vector>

#include <QFont>
#include <QIcon>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/records/recordbits.h"

namespace {

// Codes are stored by column: a key row carries 0 in its name column and 1 in its Active column.
constexpr int keyRowCode = 0;
constexpr int activeCode = 1;
constexpr int nameColumn = 0;
constexpr int activeColumn = 1;
// Text n of a key goes to column 2 + n, so the fourth text lands in column 5.
constexpr int firstTextColumn = 2;

// A row's icon: the key's, or the edited key's. Each is read from its file once; rows share it.
const QIcon &keyIcon(bool edited)
{
    static const QIcon plain(QStringLiteral(":icons/32x32/key.png"));
    static const QIcon changed(QStringLiteral(":icons/32x32/key_edit.png"));
    return edited ? changed : plain;
}

// Marks the pane as filling its own items for a scope.
class Filling final
{
public:
    // The earlier value is kept so that scopes can nest: an inner one ends with the flag still set
    // for the outer one.
    explicit Filling(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Filling() { m_flag = m_before; }
    // A copy would restore the flag a second time, at the wrong moment.
    Filling(const Filling &) = delete;
    Filling &operator=(const Filling &) = delete;

private:
    bool &m_flag;
    bool m_before;
};

// Whether an item is a key row by its row code (read without building a value to compare with:
// whole-list actions ask it of every row).
bool hasKeyRowCode(const QTreeWidgetItem &item)
{
    // An item without a code gives an invalid variant, whose toInt() is 0 and thus equal to
    // keyRowCode. The type test is what tells the two apart.
    const QVariant code = item.data(nameColumn, KeyringPaneTreeWidget::RowCodeRole);
    return code.typeId() == QMetaType::Int && code.toInt() == keyRowCode;
}

Qt::CheckState checkState(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

// The row index receives the roles that a row's user and modified state are read from, with one
// function for each answer. A row without the key row code has no user.
KeyringPaneTreeWidget::KeyringPaneTreeWidget(QWidget *parent, const Layout &layout,
                                             const KeyringKind &kind)
    : AbstractPaneTreeWidget(parent), m_layout(layout), m_kind(kind),
      m_rows(
          this, {EditedKeyRole, BaseKeyRole, RowCodeRole},
          [this](const QTreeWidgetItem &row) {
              // A key row's user is its edited key's.
              return hasKeyRowCode(row)
                         ? std::optional<int>(m_kind.userId(row.data(nameColumn, EditedKeyRole)))
                         : std::nullopt;
          },
          [this](const QTreeWidgetItem &row) { return isModifiedRow(row); })
{
    DORVANEL_TRACE();
    QStringList headers;
    for (const char *id : m_layout.headerIds)
        headers << Linguist::tr(id);
    setColumnCount(static_cast<int>(headers.size()));
    setHeaderLabels(headers);
    setAlternatingRowColors(true);
    sizeColumnsOnExpansion();
    // A box toggled by mouse or keyboard changes the item: both edit the key alike.
    connect(this, &QTreeWidget::itemChanged, this, &KeyringPaneTreeWidget::keyChanged);
}

// Rows still waiting in a batch have not entered the tree, so the tree would not delete them.
KeyringPaneTreeWidget::~KeyringPaneTreeWidget()
{
    DORVANEL_TRACE();
    // Rows of a batch that ended with the pane.
    qDeleteAll(m_addedInBatch);
}

// Climbs from a box or group to its top-level item. Null comes back for a null item and for a
// top-level item that is no key row.
QTreeWidgetItem *KeyringPaneTreeWidget::keyRow(QTreeWidgetItem *item)
{
    while (item != nullptr && item->parent() != nullptr)
        item = item->parent();
    if (item == nullptr || !hasKeyRowCode(*item))
        return nullptr;
    return item;
}

bool KeyringPaneTreeWidget::isModifiedRow(const QTreeWidgetItem &row) const
{
    // No separate flag is kept, so a box toggled and toggled back leaves the row unmodified once
    // the descriptors are equal again.
    return !m_kind.sameDescriptor(row.data(nameColumn, EditedKeyRole),
                                  row.data(nameColumn, BaseKeyRole));
}

std::vector<QTreeWidgetItem *> KeyringPaneTreeWidget::keyRows() const
{
    // The top-level items through their root: each is a key row when its code says so.
    const QTreeWidgetItem *root = invisibleRootItem();
    std::vector<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<std::size_t>(root->childCount()));
    for (int index = 0; index < root->childCount(); ++index)
        if (QTreeWidgetItem *row = root->child(index); hasKeyRowCode(*row))
            rows.push_back(row);
    return rows;
}

// Looks each word up once for a whole list, so 200 rows do not mean 200 lookups of the same word.
// boxes[g][b] belongs to row b of group g in the layout.
KeyringPaneTreeWidget::Labels KeyringPaneTreeWidget::translatedLabels() const
{
    Labels labels;
    for (const Group &group : m_layout.groups) {
        labels.groups.push_back(Linguist::tr(group.textId));
        std::vector<QString> boxes;
        for (const Row &box : group.rows)
            boxes.push_back(Linguist::tr(box.textId));
        labels.boxes.push_back(boxes);
    }
    return labels;
}

// The caller owns the returned row until it enters the tree.
QTreeWidgetItem *KeyringPaneTreeWidget::makeRow(const QVariant &key, const Labels &labels)
{
    // The row is built whole before it enters the tree: changes to an item in the tree are each
    // announced to its model. Its groups start collapsed.
    auto *row = new QTreeWidgetItem;
    row->setText(nameColumn, m_kind.userFullNameLastFirst(key));
    row->setData(nameColumn, RowCodeRole, keyRowCode);
    row->setData(activeColumn, RowCodeRole, activeCode);
    // Groups are added in layout order, so child n of a row is group n; fillRow relies on that.
    for (std::size_t index = 0; index < m_layout.groups.size(); ++index) {
        const Group &group = m_layout.groups[index];
        auto *groupItem = new QTreeWidgetItem(row);
        groupItem->setText(group.column, labels.groups[index]);
        groupItem->setData(group.column, RowCodeRole, group.code);
        for (std::size_t box = 0; box < group.rows.size(); ++box) {
            auto *item = new QTreeWidgetItem(groupItem);
            item->setText(group.column, labels.boxes[index][box]);
            item->setData(group.column, RowCodeRole, group.rows[box].code);
        }
    }
    // The row is not in a tree yet, so these changes raise no itemChanged and need no Filling
    // scope.
    fillRow(*row, key);
    return row;
}

void KeyringPaneTreeWidget::addKey(const QVariant &key)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = makeRow(key, translatedLabels());
    // During a batch the row is only collected; it enters the tree when the outermost batch ends.
    if (m_batches > 0) {
        holdBatch();
        m_addedInBatch.append(row);
        return;
    }
    addTopLevelItem(row);
    resizeColumnsToContents();
    scrollToItem(row);
}

void KeyringPaneTreeWidget::addKeys(const std::vector<QVariant> &keys)
{
    DORVANEL_TRACE();
    // Translated before the loop and shared by the rows, which then go to appendRows in one call,
    // in the order of keys.
    const Labels labels = translatedLabels();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<int>(keys.size()));
    for (const QVariant &key : keys)
        rows.append(makeRow(key, labels));
    appendRows(rows);
}

void KeyringPaneTreeWidget::refreshKey(const QVariant &key)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = rowOfUser(m_kind.userId(key));
    if (row == nullptr)
        return;
    // Has to precede the fill, so that the first change of a batch is already made with updates
    // off. Outside a batch it does nothing.
    holdBatch();
    {
        // This row is in the tree, so filling it raises itemChanged; without the flag, keyChanged
        // would take these writes for the user's edits.
        const Filling filling(m_filling);
        fillRow(*row, key);
    }
    if (m_batches > 0)
        m_refreshedInBatch = true;
    else
        resizeColumnsToContents();
}

KeyringPaneTreeWidget::RowBatch::RowBatch(KeyringPaneTreeWidget &pane) : m_pane(&pane)
{
    // Only the outermost batch clears the mark, so an inner one cannot lose a refresh made before
    // it began.
    if (pane.m_batches++ == 0)
        pane.m_refreshedInBatch = false;
}

KeyringPaneTreeWidget::RowBatch::~RowBatch()
{
    // The pane may have gone with its window inside the action (a reply closed it).
    if (m_pane == nullptr)
        return;
    KeyringPaneTreeWidget &pane = *m_pane;
    // An inner batch just counts down, say from 2 to 1, and leaves the held state alone. The
    // outermost one clears it, and returns if no change was held.
    if (--pane.m_batches > 0 || !std::exchange(pane.m_batchHeld, false))
        return;
    // The list is emptied before its rows enter the tree, so the pane's destructor cannot delete
    // them as well.
    const QList<QTreeWidgetItem *> added = std::exchange(pane.m_addedInBatch, {});
    if (!added.isEmpty())
        pane.appendRows(added);
    else if (pane.m_refreshedInBatch)
        pane.resizeColumnsToContents();
    // Restores the earlier state instead of switching updates on, since the caller may have had
    // them off.
    pane.setUpdatesEnabled(pane.m_updatesBeforeBatch);
}

void KeyringPaneTreeWidget::holdBatch()
{
    // The first change in a batch sets the mark and goes on; later ones find it set and return, so
    // the saved state is not overwritten with false.
    if (m_batches == 0 || std::exchange(m_batchHeld, true))
        return;
    m_updatesBeforeBatch = updatesEnabled();
    setUpdatesEnabled(false);
    // Qt runs the scheduled layout once, when events are next processed, however many rows change
    // before that.
    scheduleDelayedItemsLayout();
}

void KeyringPaneTreeWidget::removeKey(int userId)
{
    DORVANEL_TRACE();
    QTreeWidgetItem *row = rowOfUser(userId);
    if (row == nullptr)
        return;
    holdBatch();
    // Deleting an item also takes it and its children out of the tree.
    delete row;
}

QTreeWidgetItem *KeyringPaneTreeWidget::rowOfUser(int userId) const
{
    return m_rows.row(userId);
}

bool KeyringPaneTreeWidget::hasModifiedRows() const
{
    return m_rows.anyModified();
}

// Serves new rows and refreshes. The name and the words of the groups are set by makeRow alone and
// stay as they are on a refresh.
void KeyringPaneTreeWidget::fillRow(QTreeWidgetItem &row, const QVariant &key)
{
    row.setIcon(nameColumn, keyIcon(false));
    // Both roles get the same key, so the row becomes unmodified and earlier edits in it are
    // dropped.
    row.setData(nameColumn, BaseKeyRole, key);
    row.setData(nameColumn, EditedKeyRole, key);
    row.setCheckState(activeColumn, checkState(m_kind.bit(key, KeyringKind::Field::Active,
                                                          records::ActiveSwitch)));
    const QStringList texts = m_kind.texts(key);
    for (int index = 0; index < texts.size(); ++index)
        row.setText(firstTextColumn + index, texts[index]);
    for (int index = 0; index < row.childCount() && index < static_cast<int>(m_layout.groups.size());
         ++index) {
        const Group &group = m_layout.groups[static_cast<std::size_t>(index)];
        QTreeWidgetItem *groupItem = row.child(index);
        // A child that does not carry the code expected at its place is left untouched.
        if (groupItem->data(group.column, RowCodeRole) != QVariant(group.code))
            continue;
        for (int box = 0; box < groupItem->childCount() && box < static_cast<int>(group.rows.size());
             ++box) {
            const Row &field = group.rows[static_cast<std::size_t>(box)];
            groupItem->child(box)->setCheckState(group.column,
                                                 checkState(m_kind.bit(key, field.field, field.bit)));
        }
    }
    setRowFont(row, key);
}

void KeyringPaneTreeWidget::setRowFont(QTreeWidgetItem &row, const QVariant &key)
{
    const bool usable = m_kind.usable(key);
    // Starting from the row's own font keeps its other attributes. Weight and strike-out are both
    // set every time, so a key that becomes usable again loses its line.
    QFont font = row.font(nameColumn);
    font.setWeight(usable ? QFont::Bold : QFont::Normal);
    font.setStrikeOut(!usable);
    row.setFont(nameColumn, font);
}

void KeyringPaneTreeWidget::keyChanged(QTreeWidgetItem *item, int column)
{
    DORVANEL_TRACE();
    // itemChanged also reports the pane's own writes and changes to the text columns; neither is
    // an edit of a box.
    if (m_filling || item == nullptr || (column != nameColumn && column != activeColumn))
        return;
    const QVariant code = item->data(column, RowCodeRole);
    if (code.typeId() != QMetaType::Int)
        return;
    // The field the code stands for.
    std::optional<Row> field;
    if (code.toInt() == activeCode && column == activeColumn)
        field = Row{activeCode, "", KeyringKind::Field::Active, records::ActiveSwitch};
    // A group is searched only if it uses the changed column, so codes may repeat between columns.
    // Within one column they must differ, as a later match replaces an earlier one.
    for (const Group &group : m_layout.groups)
        if (group.column == column)
            for (const Row &row : group.rows)
                if (row.code == code.toInt())
                    field = row;
    QTreeWidgetItem *row = keyRow(item);
    if (!field || row == nullptr)
        return;
    // Everything written below raises itemChanged again; the flag makes those nested calls return
    // at once.
    const Filling filling(m_filling);
    QVariant edited = row->data(nameColumn, EditedKeyRole);
    const bool checked = item->checkState(column) == Qt::Checked;
    if (!m_kind.setBit(edited, field->field, field->bit, checked)) {
        // The key cannot hold that: the box shows what the key holds.
        item->setCheckState(column, checkState(m_kind.bit(edited, field->field, field->bit)));
        return;
    }
    // Must be stored first: isModifiedRow reads the edited key from the row.
    row->setData(nameColumn, EditedKeyRole, edited);
    row->setIcon(nameColumn, keyIcon(isModifiedRow(*row)));
    setRowFont(*row, edited);
    resizeColumnsToContents();
}

void KeyringPaneTreeWidget::toggleGroups(int groupIndex, bool view)
{
    // The index is not checked, so the layout must have a group at that place.
    const Group &group = m_layout.groups[static_cast<std::size_t>(groupIndex)];
    const QVariant code(group.code);
    // Each key row, then its groups: the order of the items in the tree.
    std::vector<Expansion> expansions;
    for (QTreeWidgetItem *row : keyRows()) {
        // Showing opens the key row too, as its groups would otherwise stay hidden. Hiding
        // collapses the groups but leaves the row as it is.
        if (view)
            expansions.push_back({row, true});
        for (int index = 0; index < row->childCount(); ++index) {
            QTreeWidgetItem *child = row->child(index);
            if (child->data(group.column, RowCodeRole) == code)
                expansions.push_back({child, view});
        }
    }
    setExpansions(expansions);
}

// This slot and the next two address groups by position, so a layout must list permissions, days
// and months in that order.
void KeyringPaneTreeWidget::viewPermissionsToggled(bool view)
{
    DORVANEL_TRACE();
    toggleGroups(0, view);
}

void KeyringPaneTreeWidget::viewDaysToggled(bool view)
{
    DORVANEL_TRACE();
    toggleGroups(1, view);
}

void KeyringPaneTreeWidget::viewMonthsToggled(bool view)
{
    DORVANEL_TRACE();
    toggleGroups(2, view);
}
