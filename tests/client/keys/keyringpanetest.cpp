// The keyring panes and windows without a server: every check box row edits exactly its bit of
// the edited key (by click or by keyboard), the row's font and icon, updates, reverts and deletes
// by user, the row of a user as rows come and go, the view actions, Save All and Revert All
// against their steps one row at a time, the columns; and the windows' menus, tool bars and
// actions.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include "selectdocumentkeyreply3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatefolderkeyreply3.pb.h"

#include "client/keys/documentkeyringpanetreewidget.h"
#include "client/keys/documentkeyringview.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "library/records/documentkeyvalidator.h"
#include "library/records/keycondition.h"
#include "library/records/utcclock.h"
#include "schema/recordmetatypes.h"
#include "schema/securitydescriptorequality.h"
#include "tests/support/checkedreads.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/viewstate.h"

namespace {

using Role = KeyringPaneTreeWidget::Role;
constexpr int allActive = (1 << 20) - 1;

yvex::data::SecurityDescriptor descriptor(int active, int permissions)
{
    yvex::data::SecurityDescriptor result;
    result.set_active(active);
    result.set_permissions(permissions);
    result.set_expiration_date("2030-01-01 00:00:00");
    return result;
}

yvex::data::DocumentKey documentKey(int user, const char *last, int active, int permissions)
{
    yvex::data::DocumentKey key;
    key.mutable_document_key_document()->set_document_id(5);
    key.mutable_document_key_user()->set_user_id(user);
    key.mutable_document_key_user()->set_user_first_name("Ann");
    key.mutable_document_key_user()->set_user_last_name(last);
    *key.mutable_document_key_security_descriptor() = descriptor(active, permissions);
    return key;
}

yvex::data::FolderKey folderKey(int user, const char *last, int active, int permissions)
{
    yvex::data::FolderKey key;
    key.mutable_folder_key_folder()->set_folder_id(12);
    key.mutable_folder_key_user()->set_user_id(user);
    key.mutable_folder_key_user()->set_user_first_name("Ann");
    key.mutable_folder_key_user()->set_user_last_name(last);
    *key.mutable_folder_key_security_descriptor() = descriptor(active, permissions);
    return key;
}

yvex::data::SecurityDescriptor editedDescriptor(const QTreeWidgetItem &row)
{
    const QVariant key = row.data(0, Role::EditedKeyRole);
    if (key.canConvert<yvex::data::DocumentKey>() && key.typeId() == qMetaTypeId<yvex::data::DocumentKey>())
        return key.value<yvex::data::DocumentKey>().document_key_security_descriptor();
    return key.value<yvex::data::FolderKey>().folder_key_security_descriptor();
}

bool struckOut(const QTreeWidgetItem &row)
{
    return row.font(0).strikeOut() && row.font(0).weight() == QFont::Normal;
}

bool bold(const QTreeWidgetItem &row)
{
    return !row.font(0).strikeOut() && row.font(0).weight() == QFont::Bold;
}

// The icons of a key row: the key as it stands, and the key with unsaved edits.
constexpr char plainKeyIcon[] = ":icons/32x32/key.png";
constexpr char editedKeyIcon[] = ":icons/32x32/key_edit.png";

// Whether the row shows the icon of that file, compared as drawn.
bool showsIcon(const QTreeWidgetItem &row, const char *file)
{
    return row.icon(0).pixmap(32).toImage() == QIcon(QString::fromLatin1(file)).pixmap(32).toImage();
}

class KeyringPaneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { translator = testsupport::installEnglishCatalogue(); }
    static void TearDownTestSuite() { translator.reset(); }
    static std::unique_ptr<QTranslator> translator;
};

std::unique_ptr<QTranslator> KeyringPaneTest::translator;

// Every check box row of a pane, toggled by a click (the item's state changes) and by Space on the
// current item, changes exactly its bit; a second toggle restores the plain key.
template <typename Pane, typename Key>
void expectEveryRowTogglesItsBit(Pane &pane, const Key &key)
{
    const KeyringPaneTreeWidget::Layout &layout = Pane::layout();
    const yvex::data::SecurityDescriptor before = descriptor(allActive, 0x41);
    QTreeWidgetItem *row = pane.topLevelItem(0);
    ASSERT_NE(row, nullptr);
    // Each row, with the Active box first: item, column and the bit it stands for.
    struct Box
    {
        QTreeWidgetItem *item;
        int column;
        KeyringKind::Field field;
        int bit;
    };
    std::vector<Box> boxes{{row, 1, KeyringKind::Field::Active, 0}};
    for (std::size_t group = 0; group < layout.groups.size(); ++group)
        for (std::size_t index = 0; index < layout.groups[group].rows.size(); ++index) {
            QTreeWidgetItem *box =
                testsupport::treeItem(row, {static_cast<int>(group), static_cast<int>(index)});
            ASSERT_NE(box, nullptr) << "group " << group << ", row " << index;
            boxes.push_back({box, layout.groups[group].column,
                             layout.groups[group].rows[index].field,
                             layout.groups[group].rows[index].bit});
        }
    EXPECT_TRUE(showsIcon(*row, plainKeyIcon));
    for (const bool keyboard : {false, true}) {
        for (const Box &box : boxes) {
            SCOPED_TRACE(box.item->text(box.column).toStdString() + (keyboard ? " by Space" : " by click"));
            const auto toggle = [&] {
                if (keyboard) {
                    pane.setCurrentItem(box.item, box.column);
                    QTest::keyClick(&pane, Qt::Key_Space);
                } else {
                    box.item->setCheckState(box.column, box.item->checkState(box.column) == Qt::Checked
                                                            ? Qt::Unchecked
                                                            : Qt::Checked);
                }
            };
            row->setExpanded(true);
            box.item->parent() != nullptr ? box.item->parent()->setExpanded(true) : void();
            toggle();
            yvex::data::SecurityDescriptor expected = before;
            if (box.field == KeyringKind::Field::Permission)
                expected.set_permissions(before.permissions() ^ (1 << box.bit));
            else
                expected.set_active(before.active() ^ (1 << box.bit));
            EXPECT_TRUE(editedDescriptor(*row) == expected)
                << editedDescriptor(*row).active() << " " << editedDescriptor(*row).permissions();
            EXPECT_TRUE(pane.isModifiedRow(*row));
            EXPECT_TRUE(showsIcon(*row, editedKeyIcon));
            toggle();
            EXPECT_TRUE(editedDescriptor(*row) == before);
            EXPECT_FALSE(pane.isModifiedRow(*row));
            EXPECT_TRUE(showsIcon(*row, plainKeyIcon));
        }
    }
    (void)key;
    // Group rows and names change nothing.
    for (int group = 0; group < row->childCount(); ++group)
        row->child(group)->setText(0, row->child(group)->text(0) + QStringLiteral(" "));
    row->setText(0, QStringLiteral("renamed"));
    EXPECT_TRUE(editedDescriptor(*row) == before);
}

TEST_F(KeyringPaneTest, DocumentRowsToggleTheirBits)
{
    DocumentKeyringPaneTreeWidget pane(nullptr);
    pane.show();
    const auto key = documentKey(7, "Brown", allActive, 0x41);
    pane.addDocumentKey(key);
    expectEveryRowTogglesItsBit(pane, key);
}

TEST_F(KeyringPaneTest, FolderRowsToggleTheirBits)
{
    FolderKeyringPaneTreeWidget pane(nullptr);
    pane.show();
    const auto key = folderKey(7, "Brown", allActive, 0x41);
    pane.addFolderKey(key);
    expectEveryRowTogglesItsBit(pane, key);
}

TEST_F(KeyringPaneTest, ABitTheKeyCannotHoldPutsTheBoxBack)
{
    DocumentKeyringPaneTreeWidget pane(nullptr);
    pane.addDocumentKey(documentKey(7, "Brown", allActive, -1));
    QTreeWidgetItem *view = testsupport::treeItem(pane, {0, 0, 0});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->checkState(0), Qt::Checked);
    view->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(view->checkState(0), Qt::Checked);
    EXPECT_EQ(editedDescriptor(*pane.topLevelItem(0)).permissions(), -1);
    EXPECT_FALSE(pane.isModifiedRow(*pane.topLevelItem(0)));
}

TEST_F(KeyringPaneTest, UnusableKeysAreStruckOut)
{
    const struct
    {
        const char *name;
        int active;
        int permissions;
        bool usable;
    } rows[] = {
        {"usable", allActive, 1, true},
        {"inactive", allActive & ~1, 1, false},
        {"no day", allActive & ~(0x7F << 13), 1, false},
        {"no month", allActive & ~(0xFFF << 1), 1, false},
        {"no permission", allActive, 0, false},
        {"update without view", allActive, 2, true},
    };
    for (const auto &row : rows) {
        DocumentKeyringPaneTreeWidget documents(nullptr);
        documents.addDocumentKey(documentKey(7, "Brown", row.active, row.permissions));
        ASSERT_NE(documents.topLevelItem(0), nullptr) << row.name;
        EXPECT_EQ(bold(*documents.topLevelItem(0)), row.usable) << row.name;
        EXPECT_EQ(struckOut(*documents.topLevelItem(0)), !row.usable) << row.name;
        FolderKeyringPaneTreeWidget folders(nullptr);
        folders.addFolderKey(folderKey(7, "Brown", row.active, row.permissions == 2 ? 0x40 : row.permissions));
        ASSERT_NE(folders.topLevelItem(0), nullptr) << row.name;
        EXPECT_EQ(bold(*folders.topLevelItem(0)), row.usable) << row.name;
    }
    // Granting the missing month by a click makes the row bold at once.
    DocumentKeyringPaneTreeWidget pane(nullptr);
    pane.addDocumentKey(documentKey(7, "Brown", allActive & ~(0xFFF << 1), 1));
    QTreeWidgetItem *april = testsupport::treeItem(pane, {0, 2, 4});
    ASSERT_NE(april, nullptr);
    april->setCheckState(1, Qt::Checked);
    EXPECT_TRUE(bold(*pane.topLevelItem(0)));
}

TEST_F(KeyringPaneTest, UpdateRevertAndDeleteActOnTheFirstRowOfTheUser)
{
    DocumentKeyringPaneTreeWidget pane(nullptr);
    pane.addDocumentKey(documentKey(7, "Brown", allActive, 1));
    pane.addDocumentKey(documentKey(8, "Clark", allActive, 1));
    pane.addDocumentKey(documentKey(7, "Second", allActive, 1));
    ASSERT_EQ(pane.topLevelItemCount(), 3);
    QTreeWidgetItem *first = pane.topLevelItem(0);
    // The boxes read below: view and update, print, Monday, March.
    const auto box = [first](int group, int row) {
        return testsupport::present(testsupport::treeItem(first, {group, row}),
                                    "box " + std::to_string(group) + "." + std::to_string(row));
    };

    // An edit, then an update that changes several bits: the row takes the key, unmodified.
    box(0, 1)->setCheckState(0, Qt::Checked);
    auto updated = documentKey(7, "Renamed", allActive & ~(1 << 14) & ~(1 << 3), 0x41 | (1 << 11));
    updated.mutable_document_key_security_descriptor()->set_session_duration(5400);
    pane.updateDocumentKey(updated);
    EXPECT_TRUE(editedDescriptor(*first) == updated.document_key_security_descriptor());
    EXPECT_TRUE(first->data(0, Role::BaseKeyRole).value<yvex::data::DocumentKey>()
                    .document_key_security_descriptor() == updated.document_key_security_descriptor());
    EXPECT_FALSE(pane.isModifiedRow(*first));
    EXPECT_EQ(first->text(0), QStringLiteral("Brown, Ann"));
    EXPECT_EQ(first->text(5), QStringLiteral("90 minutes"));
    EXPECT_EQ(box(0, 6)->checkState(0), Qt::Checked);  // print
    EXPECT_EQ(box(1, 0)->checkState(1), Qt::Unchecked); // Monday
    EXPECT_EQ(box(2, 2)->checkState(1), Qt::Unchecked); // March
    EXPECT_EQ(pane.topLevelItem(2)->text(5), QString());

    // Revert goes back to the given key.
    box(0, 0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(pane.isModifiedRow(*first));
    EXPECT_TRUE(showsIcon(*first, editedKeyIcon));
    pane.revertDocumentKey(updated);
    EXPECT_FALSE(pane.isModifiedRow(*first));
    EXPECT_TRUE(showsIcon(*first, plainKeyIcon));
    EXPECT_EQ(box(0, 0)->checkState(0), Qt::Checked);

    // Unknown users change nothing; a delete removes the first row of the user.
    pane.updateDocumentKey(documentKey(99, "Nobody", 0, 0));
    pane.deleteDocumentKey(99);
    EXPECT_EQ(pane.topLevelItemCount(), 3);
    pane.deleteDocumentKey(7);
    ASSERT_EQ(pane.topLevelItemCount(), 2);
    EXPECT_EQ(pane.topLevelItem(1)->text(0), QStringLiteral("Second, Ann"));
}

TEST_F(KeyringPaneTest, ViewsExpandKeysAndCollapseOnlyTheirGroups)
{
    FolderKeyringPaneTreeWidget pane(nullptr);
    pane.addFolderKey(folderKey(7, "Brown", allActive, 1));
    pane.addFolderKey(folderKey(8, "Clark", allActive, 1));
    pane.viewDaysToggled(true);
    ASSERT_EQ(pane.topLevelItemCount(), 2);
    // Permissions, days and months.
    for (int index = 0; index < 2; ++index)
        ASSERT_EQ(pane.topLevelItem(index)->childCount(), 3);
    for (int index = 0; index < 2; ++index) {
        QTreeWidgetItem *row = pane.topLevelItem(index);
        EXPECT_TRUE(row->isExpanded());
        EXPECT_TRUE(row->child(1)->isExpanded());
        EXPECT_FALSE(row->child(0)->isExpanded());
        EXPECT_FALSE(row->child(2)->isExpanded());
    }
    pane.viewMonthsToggled(true);
    pane.viewDaysToggled(false);
    for (int index = 0; index < 2; ++index) {
        QTreeWidgetItem *row = pane.topLevelItem(index);
        EXPECT_TRUE(row->isExpanded());
        EXPECT_FALSE(row->child(1)->isExpanded());
        EXPECT_TRUE(row->child(2)->isExpanded());
    }
}

// The keys of a listing: names of many lengths (the longest on the first key, far from the last
// rows), rules that differ from key to key, some keys unusable, a few of a user twice.
template <typename Key>
std::vector<Key> listedKeys(int count, Key (*make)(int, const char *, int, int))
{
    std::vector<Key> keys;
    for (int index = 0; index < count; ++index) {
        const QByteArray last = "User " + QByteArray(index == 0 ? 60 : index * 7 % 13, 'w');
        const int active =
            static_cast<int>((index * 2654435761U) & 0xFFFFF) | (index % 5 == 0 ? 0 : 1);
        keys.push_back(make(100 + index % (count - count / 10 + 1), last.constData(), active,
                            index % 4 == 0 ? 0 : 0x41 + index % 2));
    }
    return keys;
}

std::vector<std::string> paneState(QTreeWidget &pane)
{
    return testsupport::treeState(
        pane, {Role::BaseKeyRole, Role::EditedKeyRole, Role::RowCodeRole},
        testsupport::recordText<yvex::data::DocumentKey, yvex::data::FolderKey>);
}

// How the two panes of a comparison are laid out: shown while they are filled (a keyring open
// while a key is inserted) or shown after it (a keyring opening), and how many rows about those
// in view the sizing measures (0: the header's own number).
struct PaneLayout
{
    bool shownWhileFilled = false;
    int precision = 0;
};

// How the first pane of a pair is filled: with the reply in one batch, with keys added one at a
// time inside a row batch (the insert replies of New for many users), or as the second, one key
// at a time.
enum class Fill
{
    Batch,
    RowBatch,
    OneByOne
};

// Two panes of a kind alike, filled with the same keys.
template <typename Pane> class PanePair
{
public:
    PanePair(const PaneLayout &layout, const std::function<void(Pane &)> &fillInBatch,
             const std::function<void(Pane &)> &fillOneByOne)
    {
        for (Pane *pane : {&batch, &oneByOne}) {
            // Neither takes the focus, which makes a row current in the one shown first.
            pane->setFocusPolicy(Qt::NoFocus);
            pane->resize(800, 600);
            if (layout.precision > 0)
                pane->header()->setResizeContentsPrecision(layout.precision);
        }
        if (layout.shownWhileFilled)
            showAlike();
        fillInBatch(batch);
        fillOneByOne(oneByOne);
        showAlike();
    }

    Pane batch{nullptr};
    Pane oneByOne{nullptr};

private:
    void showAlike()
    {
        for (Pane *pane : {&batch, &oneByOne}) {
            pane->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
        }
    }
};

PanePair<DocumentKeyringPaneTreeWidget> documentPanes(const PaneLayout &layout, int count,
                                                      Fill first = Fill::Batch)
{
    const auto keys = listedKeys(count, &documentKey);
    const google::protobuf::RepeatedPtrField<yvex::data::DocumentKey> reply(keys.begin(),
                                                                            keys.end());
    const auto oneByOne = [&](DocumentKeyringPaneTreeWidget &pane) {
        for (const auto &key : keys)
            pane.addDocumentKey(key);
    };
    if (first == Fill::OneByOne)
        return {layout, oneByOne, oneByOne};
    if (first == Fill::RowBatch)
        return {layout,
                [&](DocumentKeyringPaneTreeWidget &pane) {
                    const KeyringPaneTreeWidget::RowBatch batch(pane);
                    oneByOne(pane);
                },
                oneByOne};
    return {layout, [&](DocumentKeyringPaneTreeWidget &pane) { pane.addDocumentKeys(reply); },
            oneByOne};
}

PanePair<FolderKeyringPaneTreeWidget> folderPanes(const PaneLayout &layout, int count,
                                                  Fill first = Fill::Batch)
{
    const auto keys = listedKeys(count, &folderKey);
    const auto oneByOne = [&](FolderKeyringPaneTreeWidget &pane) {
        for (const auto &key : keys)
            pane.addFolderKey(key);
    };
    if (first == Fill::OneByOne)
        return {layout, oneByOne, oneByOne};
    if (first == Fill::RowBatch)
        return {layout,
                [&](FolderKeyringPaneTreeWidget &pane) {
                    const KeyringPaneTreeWidget::RowBatch batch(pane);
                    oneByOne(pane);
                },
                oneByOne};
    return {layout, [&](FolderKeyringPaneTreeWidget &pane) { pane.addFolderKeys(keys); }, oneByOne};
}

// A reply's keys fill a pane in one batch, and keys added inside a row batch join it together,
// and both end as the keys added one at a time do (each sizing the columns and making its row
// visible): the same rows, texts, codes, boxes, fonts, icons, keys, order, expanded nodes,
// current row, column widths and scroll.
TEST_F(KeyringPaneTest, AReplyEndsAsItsKeysAddedOneAtATimeDo)
{
    const struct
    {
        const char *name;
        int keys;
        PaneLayout layout;
    } listings[] = {
        {"no key", 0, {}},
        {"one key", 1, {}},
        {"a few keys", 6, {}},
        {"more keys than the pane shows", 120, {}},
        {"more keys than the pane shows, filled in view", 120, {true, 0}},
        {"more keys than the sizing measures", 90, {false, 30}},
        {"more keys than the sizing measures, filled in view", 90, {true, 30}},
    };
    for (const auto &listing : listings) {
        SCOPED_TRACE(listing.name);
        for (const Fill fill : {Fill::Batch, Fill::RowBatch}) {
            SCOPED_TRACE(fill == Fill::Batch ? "a reply" : "a row batch");
            {
                SCOPED_TRACE("document keys");
                auto panes = documentPanes(listing.layout, listing.keys, fill);
                ASSERT_EQ(panes.batch.topLevelItemCount(), listing.keys);
                EXPECT_TRUE(
                    testsupport::sameState(paneState(panes.batch), paneState(panes.oneByOne)));
            }
            {
                SCOPED_TRACE("folder keys");
                auto panes = folderPanes(listing.layout, listing.keys, fill);
                ASSERT_EQ(panes.batch.topLevelItemCount(), listing.keys);
                EXPECT_TRUE(
                    testsupport::sameState(paneState(panes.batch), paneState(panes.oneByOne)));
            }
        }
    }
}

// The views open and close their groups in one batch and end as the groups opened and closed one
// at a time do, each change sizing the columns as when the user opens or closes a node.
template <typename Pane> void expectViewsEndAsNodesOneAtATime(Pane &batch, Pane &oneByOne)
{
    const KeyringPaneTreeWidget::Layout &layout = Pane::layout();
    using View = void (KeyringPaneTreeWidget::*)(bool);
    const struct
    {
        const char *name;
        View view;
        std::size_t group;
        bool on;
    } steps[] = {
        {"permissions on", &KeyringPaneTreeWidget::viewPermissionsToggled, 0, true},
        {"days on", &KeyringPaneTreeWidget::viewDaysToggled, 1, true},
        {"permissions off", &KeyringPaneTreeWidget::viewPermissionsToggled, 0, false},
        {"permissions off again", &KeyringPaneTreeWidget::viewPermissionsToggled, 0, false},
        {"months on", &KeyringPaneTreeWidget::viewMonthsToggled, 2, true},
        {"days off", &KeyringPaneTreeWidget::viewDaysToggled, 1, false},
        {"months off", &KeyringPaneTreeWidget::viewMonthsToggled, 2, false},
        {"permissions on again", &KeyringPaneTreeWidget::viewPermissionsToggled, 0, true},
    };
    batch.scrollToItem(batch.topLevelItem(batch.topLevelItemCount() / 2));
    oneByOne.scrollToItem(oneByOne.topLevelItem(oneByOne.topLevelItemCount() / 2));
    ASSERT_TRUE(testsupport::sameState(paneState(batch), paneState(oneByOne)));
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        (batch.*step.view)(step.on);
        const KeyringPaneTreeWidget::Group &group = layout.groups[step.group];
        testsupport::toggleOneNodeAtATime(oneByOne, group.column, Role::RowCodeRole, group.code,
                                          step.on);
        EXPECT_TRUE(testsupport::sameState(paneState(batch), paneState(oneByOne)));
    }
}

TEST_F(KeyringPaneTest, ViewsEndAsTheirGroupsOpenedOneAtATimeDo)
{
    // Both panes filled alike: the views alone differ.
    for (const PaneLayout &layout : {PaneLayout{true, 0}, PaneLayout{true, 40}}) {
        SCOPED_TRACE(layout.precision);
        auto documents = documentPanes(layout, 70, Fill::OneByOne);
        expectViewsEndAsNodesOneAtATime(documents.batch, documents.oneByOne);
        auto folders = folderPanes(layout, 70, Fill::OneByOne);
        expectViewsEndAsNodesOneAtATime(folders.batch, folders.oneByOne);
    }
}

// The row of a user is the one a walk over the key rows finds (the first of the user), and the
// pane holds a modified row exactly when a walk finds a row whose edited rules differ from its
// saved ones, however the rows came, changed and went.
TEST_F(KeyringPaneTest, TheRowOfAUserIsTheFirstOfTheUserHoweverRowsCameAndWent)
{
    DocumentKeyringPaneTreeWidget pane(nullptr);
    const auto key = [](const QTreeWidgetItem *row, int role) {
        return row->data(0, role).value<yvex::data::DocumentKey>();
    };
    const auto walk = [&pane, &key](int userId) -> QTreeWidgetItem * {
        for (QTreeWidgetItem *row : pane.keyRows())
            if (key(row, Role::EditedKeyRole).document_key_user().user_id() == userId)
                return row;
        return nullptr;
    };
    const auto walkModified = [&pane, &key] {
        for (QTreeWidgetItem *row : pane.keyRows())
            if (key(row, Role::EditedKeyRole).document_key_security_descriptor().SerializeAsString() !=
                key(row, Role::BaseKeyRole).document_key_security_descriptor().SerializeAsString())
                return true;
        return false;
    };
    // The permissions box of a row that the owner toggles.
    const auto toggle = [&pane](int row) {
        QTreeWidgetItem *box = testsupport::treeItem(pane, {row, 0, 0});
        ASSERT_NE(box, nullptr) << "row " << row;
        box->setCheckState(0, box->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    const auto reply = [](std::vector<int> users) {
        google::protobuf::RepeatedPtrField<yvex::data::DocumentKey> keys;
        for (const int user : users)
            *keys.Add() = documentKey(user, "Key", allActive, 1);
        return keys;
    };
    std::vector<std::unique_ptr<QTreeWidgetItem>> taken;
    // Each step, and whether a row is modified after it.
    const struct
    {
        const char *name;
        std::function<void()> step;
        bool modified;
    } steps[] = {
        {"a reply's keys, some users twice",
         [&] { pane.addDocumentKeys(reply({1, 2, 3, 2, 4, 4, 5})); },
         false},
        {"one key more, of a user listed",
         [&] { pane.addDocumentKey(documentKey(3, "Late", allActive, 1)); },
         false},
        {"the first row of a user deleted", [&] { pane.deleteDocumentKey(2); }, false},
        // Users 1 3 2 4 4 5 3.
        {"a box toggled", [&] { toggle(2); }, true},
        {"the modified row taken out", [&] { taken.emplace_back(pane.takeTopLevelItem(2)); },
         false},
        {"the row taken put first", [&] { pane.insertTopLevelItem(0, taken.back().release()); },
         true},
        // Users 2 1 3 4 4 5 3.
        {"its box toggled back", [&] { toggle(0); }, false},
        {"a row given other saved rules",
         [&] {
             ASSERT_NE(pane.topLevelItem(3), nullptr);
             pane.topLevelItem(3)->setData(
                 0, Role::BaseKeyRole, QVariant::fromValue(documentKey(4, "Key", allActive, 3)));
         },
         true},
        {"the row given its edited key as saved",
         [&] {
             ASSERT_NE(pane.topLevelItem(3), nullptr);
             pane.topLevelItem(3)->setData(0, Role::BaseKeyRole,
                                           pane.topLevelItem(3)->data(0, Role::EditedKeyRole));
         },
         false},
        {"a box toggled, then its key saved",
         [&] {
             toggle(1);
             ASSERT_NE(pane.topLevelItem(1), nullptr);
             pane.updateDocumentKey(key(pane.topLevelItem(1), Role::EditedKeyRole));
         },
         false},
        {"a box toggled, then its key reverted",
         [&] {
             toggle(1);
             ASSERT_NE(pane.topLevelItem(1), nullptr);
             pane.revertDocumentKey(key(pane.topLevelItem(1), Role::BaseKeyRole));
         },
         false},
        {"a box toggled, then its row deleted",
         [&] {
             toggle(5);
             pane.deleteDocumentKey(5);
         },
         false},
        {"a box toggled, then its row taken out",
         [&] {
             toggle(1);
             taken.emplace_back(pane.takeTopLevelItem(1));
         },
         false},
        // Users 2 3 4 4 3.
        {"a row given the key of another user",
         [&] {
             ASSERT_NE(pane.topLevelItem(1), nullptr);
             pane.topLevelItem(1)->setData(
                 0, Role::EditedKeyRole,
                 QVariant::fromValue(documentKey(9, "Moved", allActive, 1)));
         },
         false},
        {"a row that is no key row",
         [&] {
             auto *other = new QTreeWidgetItem;
             other->setData(0, Role::RowCodeRole, 7);
             other->setData(0, Role::EditedKeyRole,
                            QVariant::fromValue(documentKey(5, "No", allActive, 1)));
             pane.insertTopLevelItem(0, other);
         },
         false},
        {"a key row made no key row",
         [&] {
             ASSERT_NE(pane.topLevelItem(2), nullptr);
             pane.topLevelItem(2)->setData(0, Role::RowCodeRole, 8);
         },
         false},
        {"a box toggled", [&] { toggle(1); }, true},
        {"cleared", [&] { pane.clear(); }, false},
        {"filled again", [&] { pane.addDocumentKeys(reply({4, 4, 6})); }, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.step();
        for (int user = 0; user <= 10; ++user)
            EXPECT_EQ(pane.rowOfUser(user), walk(user)) << "user " << user;
        EXPECT_EQ(walkModified(), step.modified);
        EXPECT_EQ(pane.hasModifiedRows(), step.modified);
    }
}

// What differs between the two keyrings for Save All and Revert All.
template <typename View> struct KeyringTraits;

template <> struct KeyringTraits<DocumentKeyringView>
{
    static constexpr bool savesUnchangedKeys = true;
    static constexpr int objectId = 5; // the document of the keys documentKey makes
    static void fill(DocumentKeyringView &window, int count)
    {
        const auto keys = listedKeys(count, &documentKey);
        window.pane()->addDocumentKeys({keys.begin(), keys.end()});
    }
    static void revert(DocumentKeyringView &window, const QVariant &base)
    {
        window.pane()->revertDocumentKey(base.value<yvex::data::DocumentKey>());
    }
    static std::string madeReply()
    {
        yvex::data::UpdateDocumentKeyReply reply;
        reply.set_return_code(1);
        return reply.SerializeAsString();
    }
    // The answer of a read of the keys.
    static std::string selectReply(const std::vector<QVariant> &keys)
    {
        yvex::data::SelectDocumentKeyReply reply;
        for (const QVariant &key : keys)
            *reply.add_document_key() = key.value<yvex::data::DocumentKey>();
        return reply.SerializeAsString();
    }
};

template <> struct KeyringTraits<FolderKeyringView>
{
    static constexpr bool savesUnchangedKeys = false;
    static constexpr int objectId = 12; // the folder of the keys folderKey makes
    static void fill(FolderKeyringView &window, int count)
    {
        window.pane()->addFolderKeys(listedKeys(count, &folderKey));
    }
    static void revert(FolderKeyringView &window, const QVariant &base)
    {
        window.pane()->revertFolderKey(base.value<yvex::data::FolderKey>());
    }
    static std::string madeReply()
    {
        yvex::data::UpdateFolderKeyReply reply;
        reply.set_return_code(1);
        return reply.SerializeAsString();
    }
    static std::string selectReply(const std::vector<QVariant> &keys)
    {
        yvex::data::SelectFolderKeyReply reply;
        for (const QVariant &key : keys)
            *reply.add_folder_key() = key.value<yvex::data::FolderKey>();
        return reply.SerializeAsString();
    }
};

// The requests a keyring sent, each answered at once as the server would: made, or refused with
// an error pair for the users named. The server holds each key as the window last loaded or
// saved it: no other client changed one.
template <typename View> struct AnsweredKeyring
{
    AnsweredKeyring(int count, const std::set<int> &refusedUsers, const PaneLayout &layout)
    {
        window.setHeldKeysRead([this] {
            std::vector<QVariant> held;
            for (const QTreeWidgetItem *row : window.pane()->keyRows())
                held.push_back(row->data(0, Role::BaseKeyRole));
            return KeyringTraits<View>::selectReply(held);
        });
        window.resize(800, 600);
        if (layout.precision > 0)
            window.pane()->header()->setResizeContentsPrecision(layout.precision);
        window.pane()->setFocusPolicy(Qt::NoFocus);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        KeyringTraits<View>::fill(window, count);
        QObject::connect(&window, &AbstractViewWindow::deliverRequest, &window,
                         [this, refusedUsers](common::Opcode major, common::Opcode minor,
                                              const std::string &request) {
                             sent.push_back(std::to_string(major) + " " + request);
                             const KeyringKind &kind = window.pane()->kind();
                             const std::string made = KeyringTraits<View>::madeReply();
                             const auto key = kind.updatedKey(request, made);
                             const bool refused = key && refusedUsers.count(kind.userId(*key)) != 0;
                             window.receiveReply(major, minor, request, refused ? 5 : 0,
                                                 refused ? 1 : 0, refused ? std::string() : made);
                         });
    }

    View window{KeyringTraits<View>::objectId, QStringLiteral("Reports")};
    std::vector<std::string> sent;
};

// Save All and Revert All as they were taken one row at a time: each row of the action found by
// a walk over the rows, each redrawn row sizing the columns.
template <typename View> void saveAllOneByOne(View &window)
{
    KeyringPaneTreeWidget &pane = *window.pane();
    const KeyringKind &kind = pane.kind();
    const auto userOf = [&kind](const QTreeWidgetItem *row) {
        return kind.userId(row->data(0, Role::EditedKeyRole));
    };
    std::vector<int> users;
    for (QTreeWidgetItem *row : pane.keyRows())
        users.push_back(userOf(row));
    for (const int user : users) {
        QTreeWidgetItem *found = nullptr;
        for (QTreeWidgetItem *row : pane.keyRows())
            if (found == nullptr && userOf(row) == user)
                found = row;
        if (found == nullptr ||
            (!KeyringTraits<View>::savesUnchangedKeys && !pane.isModifiedRow(*found)))
            continue;
        emit window.deliverRequest(kind.updateCode(), 1,
                                   kind.updateRequest(found->data(0, Role::EditedKeyRole)));
    }
}

template <typename View> void revertAllOneByOne(View &window)
{
    for (QTreeWidgetItem *row : window.pane()->keyRows())
        if (window.pane()->isModifiedRow(*row))
            KeyringTraits<View>::revert(window, row->data(0, Role::BaseKeyRole));
}

// Save All and Revert All change their rows in one batch, each row found through the index and
// the columns sized once, and end as their steps one row at a time did: the same rows, keys,
// boxes, fonts, icons, column widths, scroll, and the same requests sent, in order.
template <typename View> void expectWholeListActionsEndAsOneRowAtATime()
{
    enum class Action
    {
        SaveAll,
        RevertAll
    };
    const struct
    {
        const char *name;
        Action action;
        int keys;
        int editEvery; // every n-th row edited; 0: none
        std::set<int> refusedUsers;
        PaneLayout layout;
        std::size_t firstEdited = 0; // the rows before it not edited
    } rows[] = {
        {"save all, nothing edited", Action::SaveAll, 90, 0, {}, {}},
        {"save all, every row edited", Action::SaveAll, 90, 1, {}, {}},
        {"save all, every third row edited", Action::SaveAll, 90, 3, {}, {}},
        {"save all, every third row edited, more rows than the sizing measures",
         Action::SaveAll,
         90,
         3,
         {},
         {true, 30}},
        {"save all, some refused", Action::SaveAll, 90, 2, {100, 104, 133}, {}},
        {"save all, every save refused",
         Action::SaveAll,
         12,
         1,
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111},
         {}},
        {"save all, only the rows from the 61st on edited", Action::SaveAll, 90, 1, {}, {}, 60},
        {"save all, only the 46th row edited", Action::SaveAll, 90, 90, {}, {}, 45},
        {"revert all, nothing edited", Action::RevertAll, 90, 0, {}, {}},
        {"revert all, only the rows from the 61st on edited", Action::RevertAll, 90, 1, {}, {}, 60},
        {"revert all, every row edited", Action::RevertAll, 90, 1, {}, {}},
        {"revert all, every fourth row edited, more rows than the sizing measures",
         Action::RevertAll,
         90,
         4,
         {},
         {true, 30}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        AnsweredKeyring<View> batch(row.keys, row.refusedUsers, row.layout);
        AnsweredKeyring<View> oneByOne(row.keys, row.refusedUsers, row.layout);
        for (View *window : {&batch.window, &oneByOne.window}) {
            KeyringPaneTreeWidget &pane = *window->pane();
            const std::vector<QTreeWidgetItem *> keyRows = pane.keyRows();
            ASSERT_FALSE(keyRows.empty());
            for (std::size_t index = row.firstEdited; row.editEvery > 0 && index < keyRows.size();
                 ++index)
                if ((index - row.firstEdited) % static_cast<std::size_t>(row.editEvery) == 0) {
                    QTreeWidgetItem *permissions = keyRows[index]->child(0);
                    ASSERT_NE(permissions, nullptr) << "row " << index;
                    QTreeWidgetItem *search = permissions->child(permissions->childCount() - 1);
                    ASSERT_NE(search, nullptr) << "row " << index;
                    search->setCheckState(0, search->checkState(0) == Qt::Checked ? Qt::Unchecked
                                                                                  : Qt::Checked);
                }
            pane.setCurrentItem(keyRows[keyRows.size() / 3]);
            pane.scrollToItem(keyRows[keyRows.size() / 2]);
        }
        ASSERT_TRUE(testsupport::sameState(paneState(*batch.window.pane()),
                                           paneState(*oneByOne.window.pane())));
        testsupport::ModalAnswerer answerer;
        if (row.action == Action::SaveAll) {
            if (!row.refusedUsers.empty())
                answerer.answerMessageBox();
            batch.window.saveAllAction()->trigger();
            saveAllOneByOne(oneByOne.window);
        } else {
            batch.window.revertAllAction()->trigger();
            revertAllOneByOne(oneByOne.window);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(testsupport::sameState(paneState(*batch.window.pane()),
                                           paneState(*oneByOne.window.pane())));
        EXPECT_EQ(batch.sent, oneByOne.sent);
        EXPECT_EQ(batch.window.isModified(), oneByOne.window.isModified());
        EXPECT_TRUE(answerer.unexpected().empty());
    }
}

TEST_F(KeyringPaneTest, WholeListActionsEndAsTheirRowsOneAtATimeDo)
{
    {
        SCOPED_TRACE("document keys");
        expectWholeListActionsEndAsOneRowAtATime<DocumentKeyringView>();
    }
    {
        SCOPED_TRACE("folder keys");
        expectWholeListActionsEndAsOneRowAtATime<FolderKeyringView>();
    }
}

TEST_F(KeyringPaneTest, RevisionAndExpirationColumns)
{
    DocumentKeyringPaneTreeWidget pane(nullptr);
    auto current = documentKey(7, "Brown", allActive, 1);
    current.set_document_key_document_revision("9999-12-31 00:00:00");
    auto past = documentKey(8, "Clark", allActive, 1);
    past.set_document_key_document_revision("2024-02-01 12:00:00");
    auto old = documentKey(9, "Dunn", allActive, 1);
    old.mutable_document_key_security_descriptor()->set_expiration_date("1400-01-01 00:00:00");
    auto never = documentKey(10, "Eady", allActive, 1);
    never.mutable_document_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00");
    pane.addDocumentKey(current);
    pane.addDocumentKey(past);
    pane.addDocumentKey(old);
    pane.addDocumentKey(never);
    ASSERT_EQ(pane.topLevelItemCount(), 4);
    EXPECT_EQ(pane.topLevelItem(0)->text(2), QString());
    EXPECT_EQ(pane.topLevelItem(1)->text(2).toStdString(), pythonLocalTime("2024-02-01 12:00:00"));
    EXPECT_EQ(pane.topLevelItem(0)->text(6).toStdString(), pythonLocalTime("2030-01-01 00:00:00"));
    // The open bounds: expired, and never expires.
    EXPECT_EQ(pane.topLevelItem(2)->text(6), QString());
    EXPECT_EQ(pane.topLevelItem(3)->text(6).toStdString(), "");
    EXPECT_EQ(pane.headerItem()->text(2), QStringLiteral("Revision"));
}

// The Hours column and the validator read a key's hours one way: a form the time parser reads is
// shown and applied, hours that cannot be read are shown as such and never let the key open, and
// equal ends restrict nothing. The clock stands at 10:00 UTC and the hours are read in UTC (a
// region the empty zone map does not hold).
TEST_F(KeyringPaneTest, HoursAreShownAsTheValidatorAppliesThem)
{
    const struct
    {
        const char *from;
        const char *to;
        const char *shown;
        bool refused;
    } rows[] = {
        {"09:00:00", "17:00:00", "09:00 AM - 05:00 PM", false},
        {"09:00", "17:00", "09:00 AM - 05:00 PM", false},
        {"9", "17", "09:00 AM - 05:00 PM", false},
        {"9", "9:30", "09:00 AM - 09:30 AM", true},
        {"13:05", "17:00:00.5", "01:05 PM - 05:00 PM", true},
        {"nine", "17:00:00", "Not readable", true},
        {"9 am", "17", "Not readable", true},
        {"", "17:00:00", "Not readable", true},
        {"09:00:00", "", "Not readable", true},
        {"24:00:00", "17:00:00", "Not readable", true},
        {"-9", "17", "Not readable", true},
        {"09:00:00", "09:00:00", "", false},
        {"", "", "", false},
    };
    const boost::posix_time::ptime now = boost::posix_time::time_from_string("2024-01-31 10:00:00");
    UtcClock::setSource([now] { return now; });
    const TimeZoneDatabase::ZoneMap noZones;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("\"") + row.from + "\" to \"" + row.to + "\"");
        auto key = documentKey(7, "Brown", allActive, 1);
        auto *rules = key.mutable_document_key_security_descriptor();
        rules->set_active_region("UTC");
        rules->set_active_from(row.from);
        rules->set_active_to(row.to);
        DocumentKeyringPaneTreeWidget pane(nullptr);
        pane.addDocumentKey(key);
        ASSERT_EQ(pane.headerItem()->text(3), QStringLiteral("Hours"));
        ASSERT_NE(pane.topLevelItem(0), nullptr);
        EXPECT_EQ(pane.topLevelItem(0)->text(3).toStdString(), row.shown);
        const DocumentKeyValidator validator(key, noZones);
        EXPECT_EQ((validator.getConditions() & KeyCondition::NotActiveNow) != 0, row.refused);
    }
    UtcClock::setSource({});
}

// The object names of a menu's or bar's actions, separators as "|".
QStringList names(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return result;
}

TEST_F(KeyringPaneTest, WindowsOfferTheirActionsInOrder)
{
    DocumentKeyringView documents(5, QStringLiteral("Budget"));
    FolderKeyringView folders(12, QStringLiteral("Reports"));
    // File, Edit, View and Tools are read by their place.
    for (const QMainWindow *window : {static_cast<QMainWindow *>(&documents), static_cast<QMainWindow *>(&folders)})
        ASSERT_GE(window->menuBar()->actions().size(), 4);
    const auto menu = [](QMainWindow &window, int index) {
        return testsupport::present(window.menuBar()->actions().at(index)->menu(),
                                    "menu " + std::to_string(index));
    };
    const auto bar = [](QMainWindow &window) {
        return testsupport::present(window.findChild<QToolBar *>(QStringLiteral("StandardToolBar")),
                                    "the Standard tool bar");
    };
    const QStringList documentFile = {"New", "|", "Revert", "RevertAll", "|", "Save", "SaveAll", "|", "Close"};
    EXPECT_EQ(names(menu(documents, 0)->actions()).join(' '), documentFile.join(' '));
    EXPECT_EQ(names(menu(folders, 0)->actions()).join(' '), documentFile.join(' '));
    EXPECT_EQ(names(menu(documents, 1)->actions()).join(' '),
              QStringLiteral("SetRevision SetActiveHours SetSessionDuration SetExpirationDate "
                             "SetPasscode | Delete"));
    EXPECT_EQ(names(menu(folders, 1)->actions()).join(' '),
              QStringLiteral("SetActiveHours SetSessionDuration SetExpirationDate SetPasscode | Delete"));
    EXPECT_EQ(names(menu(documents, 2)->actions()).join(' '),
              QStringLiteral("ViewMonths ViewDays | ViewPermissions"));
    EXPECT_EQ(names(bar(documents)->actions()).join(' '),
              QStringLiteral("New | Save SaveAll | SetRevision SetActiveHours SetSessionDuration "
                             "SetExpirationDate SetPasscode | Delete | ViewMonths ViewDays "
                             "ViewPermissions"));
    EXPECT_EQ(names(bar(folders)->actions()).join(' '),
              QStringLiteral("New | Save SaveAll | SetActiveHours SetSessionDuration "
                             "SetExpirationDate SetPasscode | Delete | ViewMonths ViewDays "
                             "ViewPermissions"));
    for (KeyringView *window : {static_cast<KeyringView *>(&documents), static_cast<KeyringView *>(&folders)}) {
        EXPECT_FALSE(window->menuBar()->actions().at(3)->isVisible()); // Tools
        for (QAction *view : {window->viewMonthsAction(), window->viewDaysAction(), window->viewPermissionsAction()}) {
            EXPECT_TRUE(view->isCheckable());
            EXPECT_FALSE(view->isChecked());
        }
        for (QAction *action : window->findChildren<QAction *>())
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
    }
    EXPECT_EQ(documents.windowTitle(), QStringLiteral("Budget Document Keyring"));
    EXPECT_EQ(folders.windowTitle(), QStringLiteral("Reports Folder Keyring"));
    EXPECT_EQ(documents.saveAllAction()->text(), QStringLiteral("Save All"));
    EXPECT_EQ(documents.deleteAction()->statusTip(), QStringLiteral("Delete the currently selection."));
}

} // namespace
