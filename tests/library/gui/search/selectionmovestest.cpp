// The selection widgets' moves (Include, Add, Remove and their All forms) without a server, each
// against the steps it stands for taken one entry at a time, kept here as the reference: every
// chosen record put into the other list on its own (Add once per id, each entry added requesting
// selectedAddedMode), then the chosen entries deleted one by one, each deletion taken up by the
// list's selection slot, then the closing modes. The reference's entries are plain list items,
// each placed by Qt's sorted insert (before the entries of its name already listed), so the
// order among equal names is Qt's, not the widget's. Two widgets filled alike, one moved by the
// widget, the other by the reference, must end alike: the three lists (entries, their order,
// icons and records, selection, current entry, scroll), the buttons, the widget's mode and the
// dialog's Ok; and the moved lists must still repaint.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "folder3.pb.h"
#include "group3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

#include "library/gui/gonerecords.h"
#include "library/gui/itemtypes.h"
#include "library/gui/search/selectdocumentswidget.h"
#include "library/gui/search/selectionitem.h"
#include "library/gui/search/selectuserswidget.h"
#include "library/services/helpers.h"
#include "library/services/mode.h"
#include "schema/recordmetatypes.h"
#include "tests/support/checkedreads.h"
#include "tests/support/qtprinters.h"
#include "tests/support/viewstate.h"

namespace {

using Modes = SelectionWidget::ModeNumber;

// How the records of a widget are told apart and shown: the role and type of their entries, the
// id of a record and a record of an id and a name.
struct RecordKind
{
    int role;
    int type;
    const char *icon;
    std::function<int(const QVariant &)> id;
    std::function<QVariant(int id, const std::string &name)> make;
    std::function<QString(const QVariant &)> text;
};

const RecordKind users{
    itemtype::UserRecordRole,
    itemtype::UserItemType,
    ":icons/32x32/user.png",
    [](const QVariant &record) { return record.value<yvex::data::User>().user_id(); },
    [](int id, const std::string &name) {
        yvex::data::User user;
        if (id != 0)
            user.set_user_id(id);
        user.set_user_first_name("Ann");
        user.set_user_last_name(name);
        return QVariant::fromValue(user);
    },
    [](const QVariant &record) {
        const auto user = record.value<yvex::data::User>();
        return userDisplayName(user.user_first_name(), user.user_middle_name(),
                               user.user_last_name());
    }};

const RecordKind documents{
    itemtype::DocumentRecordRole,
    itemtype::DocumentItemType,
    ":icons/32x32/document_empty.png",
    [](const QVariant &record) { return record.value<yvex::data::Document>().document_id(); },
    [](int id, const std::string &name) {
        yvex::data::Document document;
        if (id != 0)
            document.set_document_id(id);
        document.set_document_name(name);
        return QVariant::fromValue(document);
    },
    [](const QVariant &record) {
        return QString::fromStdString(record.value<yvex::data::Document>().document_name());
    }};

// How the entries of a list were made: as the widget makes them (whose order among equal names
// the widget keeps by their age), or as plain list items, which the reference's steps use, so
// that its order is Qt's own placing of each entry added.
enum class Made
{
    ByTheWidget,
    Plain
};

// An entry for a record, with the widget's icon and texts; the entries made here share one icon.
QListWidgetItem *entry(const RecordKind &kind, const QVariant &record, Made made = Made::Plain)
{
    static std::map<const RecordKind *, QIcon> icons;
    auto icon = icons.find(&kind);
    if (icon == icons.end())
        icon = icons.emplace(&kind, QIcon(QString::fromLatin1(kind.icon))).first;
    QListWidgetItem *item =
        made == Made::ByTheWidget
            ? new SelectionItem(icon->second, kind.text(record), kind.type)
            : new QListWidgetItem(icon->second, kind.text(record), nullptr, kind.type);
    item->setData(kind.role, record);
    return item;
}

void list(QListWidget &list, const RecordKind &kind, const QVariant &record,
          Made made = Made::Plain)
{
    list.addItem(entry(kind, record, made));
}

bool holdsId(const QListWidget &list, const RecordKind &kind, int id)
{
    for (int row = 0; row < list.count(); ++row)
        if (kind.id(list.item(row)->data(kind.role)) == id)
            return true;
    return false;
}

// The steps one entry at a time. Add: each chosen record not yet selected goes into the selected
// list on its own and requests selectedAddedMode; Remove: each goes back, no check. Then the
// chosen entries are deleted one by one, each deletion signalling the list's selection; then
// the closing modes.
void addOneByOne(SelectionWidget &widget, const RecordKind &kind)
{
    QListWidget &from = *widget.unselectedList();
    QListWidget &to = *widget.selectedList();
    const QList<QListWidgetItem *> chosen = from.selectedItems();
    if (chosen.isEmpty())
        return;
    const int before = to.count();
    for (const QListWidgetItem *item : chosen) {
        if (holdsId(to, kind, kind.id(item->data(kind.role))))
            continue;
        to.addItem(entry(kind, item->data(kind.role)));
        emit widget.setMode(widget.modeNumber(Modes::SelectedAddedMode));
    }
    qDeleteAll(from.selectedItems());
    emit widget.setMode(widget.modeNumber(from.count() > 0 ? Modes::NoUnselectedSelectionMode
                                                           : Modes::NoUnselectedMode));
    if (to.count() > before)
        emit widget.setMode(widget.modeNumber(Modes::SelectedAddedMode));
}

void removeOneByOne(SelectionWidget &widget, const RecordKind &kind)
{
    QListWidget &from = *widget.selectedList();
    QListWidget &to = *widget.unselectedList();
    const QList<QListWidgetItem *> chosen = from.selectedItems();
    if (chosen.isEmpty())
        return;
    const int before = to.count();
    for (const QListWidgetItem *item : chosen)
        to.addItem(entry(kind, item->data(kind.role)));
    qDeleteAll(from.selectedItems());
    emit widget.setMode(widget.modeNumber(from.count() > 0 ? Modes::NoSelectedSelectionMode
                                                           : Modes::NoSelectedMode));
    if (to.count() > before)
        emit widget.setMode(widget.modeNumber(Modes::UnselectedFilledMode));
}

// Everything a user sees of a widget and its dialog, and the mode it is in.
std::vector<std::string> widgetState(SelectionWidget &widget, const RecordKind &kind,
                                     QDialog *dialog)
{
    const auto recordText = testsupport::recordText<yvex::data::User, yvex::data::Document>;
    std::vector<std::string> lines;
    for (QListWidget *each : {widget.sourceList(), widget.unselectedList(), widget.selectedList()})
        for (const std::string &line : testsupport::listState(*each, {kind.role}, recordText))
            lines.push_back(line);
    QString controls;
    std::vector<QAbstractButton *> buttons{widget.includeButton(), widget.includeAllButton(),
                                           widget.addButton(),     widget.addAllButton(),
                                           widget.removeButton(),  widget.removeAllButton()};
    if (auto *chooser = qobject_cast<SelectUsersWidget *>(&widget)) {
        buttons.push_back(chooser->homeGroupsRadioButton());
        buttons.push_back(chooser->userGroupsRadioButton());
    }
    if (auto *box = dialog != nullptr ? dialog->findChild<QDialogButtonBox *>() : nullptr)
        buttons.push_back(testsupport::present(box->button(QDialogButtonBox::Ok), "the Ok button"));
    for (const QAbstractButton *button : buttons)
        controls += QStringLiteral("%1 %2 %3; ")
                        .arg(button->text())
                        .arg(button->isEnabled())
                        .arg(button->isChecked());
    lines.push_back(controls.toStdString());
    const Mode *mode = widget.findChild<Mode *>();
    EXPECT_NE(mode, nullptr) << "the widget's mode";
    lines.push_back(mode != nullptr ? "mode " + std::to_string(mode->getMode()) : "no mode");
    return lines;
}

// After a move the widget's lists can be seen: their updates are on and, where shown, a repaint
// reaches what they show.
void expectListsRepaint(SelectionWidget &widget)
{
    const std::pair<const char *, QListWidget *> lists[] = {{"source", widget.sourceList()},
                                                            {"unselected", widget.unselectedList()},
                                                            {"selected", widget.selectedList()}};
    for (const auto &[name, list] : lists)
        EXPECT_EQ(testsupport::paintState(*list),
                  list->isVisible() ? "updates on, repainted" : "updates on, not shown")
            << name;
}

enum class Action
{
    Add,
    AddAll,
    Remove,
    RemoveAll
};

// A move and the lists it starts from. The entries come in names of many kinds, some alike
// within a list and across the two (sorted among themselves by when they entered their list,
// newest first), some of one id, some of an id that is selected already; the chosen rows are
// clicked in the order given.
struct Move
{
    const char *name;
    Action action;
    int unselected;
    int selected;
    std::vector<int> chosen; // rows of the list moved from, in the order they are clicked
    int current;             // the current row of that list; -1: none
    bool shown;
};

// Fills a widget's lists for a move, as a user's includes and adds would have left them.
void fill(SelectionWidget &widget, const RecordKind &kind, const Move &move, Made made)
{
    for (int index = 0; index < move.selected; ++index)
        list(*widget.selectedList(), kind,
             kind.make(5000 + index,
                       index % 3 == 1 ? "Alike" : "Selected " + std::to_string(index % 4)),
             made);
    for (int index = 0; index < move.unselected; ++index) {
        // Every seventh of an id that is selected; every eleventh of the id before it; every
        // thirteenth without an id.
        int id = 1000 + index;
        if (index % 7 == 3 && move.selected > 0)
            id = 5000 + index % move.selected;
        else if (index % 11 == 5)
            id = 1000 + index - 1;
        else if (index % 13 == 6)
            id = 0;
        // Names that differ only in case or accent sort apart, by code unit.
        std::string name = "Name " + std::to_string(index * 37 % 23);
        if (index % 5 == 0)
            name = "Alike";
        else if (index % 17 == 8)
            name = "alike";
        else if (index % 19 == 9)
            name = "\xc3\x85like";
        list(*widget.unselectedList(), kind, kind.make(id, name), made);
    }
    QListWidget *from = move.action == Action::Add || move.action == Action::AddAll
                            ? widget.unselectedList()
                            : widget.selectedList();
    for (const int row : move.chosen) {
        ASSERT_NE(from->item(row), nullptr) << "row " << row;
        from->item(row)->setSelected(true);
    }
    if (move.current >= 0)
        from->setCurrentRow(move.current, QItemSelectionModel::NoUpdate);
}

void act(SelectionWidget &widget, Action action)
{
    switch (action) {
    case Action::Add:
        widget.add();
        break;
    case Action::AddAll:
        widget.addAll();
        break;
    case Action::Remove:
        widget.remove();
        break;
    case Action::RemoveAll:
        widget.removeAll();
        break;
    }
}

void actOneByOne(SelectionWidget &widget, const RecordKind &kind, Action action)
{
    switch (action) {
    case Action::AddAll:
        widget.unselectedList()->selectAll();
        [[fallthrough]];
    case Action::Add:
        addOneByOne(widget, kind);
        break;
    case Action::RemoveAll:
        widget.selectedList()->selectAll();
        [[fallthrough]];
    case Action::Remove:
        removeOneByOne(widget, kind);
        break;
    }
}

const std::vector<Move> &moves()
{
    static const std::vector<Move> table = {
        {"add all", Action::AddAll, 60, 0, {}, -1, true},
        {"add all, some selected already, the current one in the middle",
         Action::AddAll,
         60,
         9,
         {},
         30,
         true},
        {"add all, hidden", Action::AddAll, 60, 9, {}, 12, false},
        {"add one", Action::Add, 30, 4, {17}, 17, true},
        {"add some, clicked out of order, the current one among them",
         Action::Add,
         60,
         9,
         {40, 3, 22, 59, 0, 23, 10, 45},
         22,
         true},
        {"add some, the current one not chosen", Action::Add, 60, 9, {5, 6, 7, 50}, 49, true},
        {"add the last ones, the current one the last", Action::Add, 60, 9, {57, 58, 59}, 59, true},
        {"add alike names", Action::Add, 60, 9, {0, 5, 10, 15, 4, 6}, 10, true},
        {"add two alike names into a long list", Action::Add, 30, 150, {5, 0}, 5, true},
        {"remove all", Action::RemoveAll, 20, 40, {}, -1, true},
        {"remove all, the current one in the middle", Action::RemoveAll, 20, 40, {}, 20, true},
        {"remove one", Action::Remove, 20, 40, {39}, 39, true},
        {"remove some, clicked out of order",
         Action::Remove,
         20,
         40,
         {30, 2, 17, 16, 39},
         16,
         true},
        {"remove some, hidden", Action::Remove, 20, 40, {1, 2, 3}, 2, false},
        {"remove two alike names into a long list", Action::Remove, 150, 20, {4, 1}, 1, true},
    };
    return table;
}

// A widget in its dialog, as the program shows one: small enough that its lists scroll.
template <typename Dialog> std::unique_ptr<Dialog> dialogFor(const Move &move)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->resize(800, 600);
    if (move.shown) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    return dialog;
}

template <typename Dialog> void expectMovesEndAsOneByOne(const RecordKind &kind)
{
    for (const Move &move : moves()) {
        SCOPED_TRACE(move.name);
        auto batch = dialogFor<Dialog>(move);
        auto oneByOne = dialogFor<Dialog>(move);
        for (Dialog *dialog : {batch.get(), oneByOne.get()}) {
            // The modes a user's steps request on the way: a list filled, entries selected.
            fill(*dialog->widget(), kind, move,
                 dialog == batch.get() ? Made::ByTheWidget : Made::Plain);
            emit dialog->widget()->setMode(dialog->widget()->modeNumber(Modes::SelectedAddedMode));
            emit dialog->widget()->setMode(
                dialog->widget()->modeNumber(Modes::UnselectedFilledMode));
        }
        ASSERT_TRUE(testsupport::sameState(widgetState(*batch->widget(), kind, batch.get()),
                                           widgetState(*oneByOne->widget(), kind, oneByOne.get())));
        act(*batch->widget(), move.action);
        actOneByOne(*oneByOne->widget(), kind, move.action);
        QCoreApplication::processEvents();
        expectListsRepaint(*batch->widget());
        EXPECT_TRUE(testsupport::sameState(widgetState(*batch->widget(), kind, batch.get()),
                                           widgetState(*oneByOne->widget(), kind, oneByOne.get())));
        // The entries the widget made share its one icon (read from its file once), beside the
        // one icon of the entries made here.
        std::set<qint64> icons;
        for (QListWidget *each :
             {batch->widget()->unselectedList(), batch->widget()->selectedList()})
            for (int row = 0; row < each->count(); ++row)
                icons.insert(each->item(row)->icon().cacheKey());
        EXPECT_LE(icons.size(), 2u);
        // And the lists go on as before: an entry clicked in each sets the buttons alike.
        for (Dialog *dialog : {batch.get(), oneByOne.get()})
            for (QListWidget *each :
                 {dialog->widget()->unselectedList(), dialog->widget()->selectedList()})
                if (each->count() > 0)
                    each->item(each->count() / 2)->setSelected(true);
        EXPECT_TRUE(testsupport::sameState(widgetState(*batch->widget(), kind, batch.get()),
                                           widgetState(*oneByOne->widget(), kind, oneByOne.get())));
    }
}

TEST(SelectionMovesTest, UserMovesEndAsTheirEntriesMovedOneByOne)
{
    expectMovesEndAsOneByOne<SelectUsersDialog>(users);
}

TEST(SelectionMovesTest, DocumentMovesEndAsTheirEntriesMovedOneByOne)
{
    expectMovesEndAsOneByOne<SelectDocumentsDialog>(documents);
}

// The sources listed: each entry names one record, and including an entry lists it unselected.
class ListedSources final : public SelectionWidget
{
public:
    ListedSources() : SelectionWidget(itemtype::UserRecordRole, nullptr)
    {
        using M = SelectionWidget;
        initializeModeValues({
            {M::InitialMode, m_includeButton, "enabled", false},
            {M::InitialMode, m_includeAllButton, "enabled", true},
            {M::NoSourceSelectionMode, m_includeButton, "enabled", false},
            {M::SourceSelectionMode, m_includeButton, "enabled", true},
            {M::SourceLeftMode, m_includeButton, "enabled", false},
            {M::SourceEmptiedMode, m_includeAllButton, "enabled", false},
            {M::UnselectedFilledMode, m_addAllButton, "enabled", true},
        });
        layOutColumns(new QHBoxLayout, new QHBoxLayout, new QHBoxLayout);
    }

    void init() override {}

    // The include one source at a time, each record listed in a plain entry.
    void includeOneByOne()
    {
        const QList<QListWidgetItem *> chosen = m_sourceList->selectedItems();
        if (chosen.isEmpty())
            return;
        const int before = m_unselectedList->count();
        for (const QListWidgetItem *item : chosen)
            list(*m_unselectedList, users, item->data(users.role));
        qDeleteAll(m_sourceList->selectedItems());
        requestMode(m_sourceList->count() > 0 ? SourceLeftMode : SourceEmptiedMode);
        afterInclude(before);
    }

protected:
    int recordId(const QVariant &record) const override { return users.id(record); }
    SelectionItem *recordItem(const QVariant &record) const override
    {
        return static_cast<SelectionItem *>(entry(users, record, Made::ByTheWidget));
    }
    void includeSourceItem(const QListWidgetItem &item) override
    {
        includeRecord(item.data(users.role));
    }
};

TEST(SelectionMovesTest, IncludesEndAsTheirSourcesDeletedOneByOne)
{
    const struct
    {
        const char *name;
        bool all;
        std::vector<int> chosen;
        int current;
    } rows[] = {
        {"include all", true, {}, -1},
        {"include all, the current one in the middle", true, {}, 20},
        {"include some, clicked out of order", false, {30, 4, 12, 13, 39}, 12},
        {"include one", false, {7}, 7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ListedSources batch;
        ListedSources oneByOne;
        std::vector<std::unique_ptr<QWidget>> frames;
        for (ListedSources *widget : {&batch, &oneByOne}) {
            frames.push_back(std::make_unique<QWidget>());
            frames.back()->setLayout(widget->getLayout());
            frames.back()->resize(700, 300);
            frames.back()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(frames.back().get()));
            for (int index = 0; index < 40; ++index)
                list(*widget->sourceList(), users,
                     users.make(100 + index,
                                index % 4 == 0 ? "Alike" : "Group " + std::to_string(index)));
            for (const int chosen : row.chosen) {
                ASSERT_NE(widget->sourceList()->item(chosen), nullptr) << "row " << chosen;
                widget->sourceList()->item(chosen)->setSelected(true);
            }
            if (row.current >= 0)
                widget->sourceList()->setCurrentRow(row.current, QItemSelectionModel::NoUpdate);
        }
        if (row.all) {
            batch.includeAll();
            oneByOne.sourceList()->selectAll();
        } else {
            batch.include();
        }
        oneByOne.includeOneByOne();
        QCoreApplication::processEvents();
        expectListsRepaint(batch);
        EXPECT_TRUE(testsupport::sameState(widgetState(batch, users, nullptr),
                                           widgetState(oneByOne, users, nullptr)));
        for (ListedSources *widget : {&batch, &oneByOne})
            if (widget->sourceList()->count() > 0)
                widget->sourceList()->item(0)->setSelected(true);
        EXPECT_TRUE(testsupport::sameState(widgetState(batch, users, nullptr),
                                           widgetState(oneByOne, users, nullptr)));
    }
}

// A record that any window learned gone (gonerecords) leaves the selection lists, and a folder
// or a group of the user's the sources, wherever they are listed; a list it empties turns off the
// buttons that would act on it, and the documents dialog's Ok with the selected list. A record of
// another kind with the same id stays.
TEST(SelectionMovesTest, ARecordLearnedGoneLeavesTheListsAndTheButtonsFollow)
{
    const auto source = [](QListWidget &list, int type, int role, const QVariant &record,
                           const char *name) {
        auto *item = new QListWidgetItem(QString::fromLatin1(name), nullptr, type);
        item->setData(role, record);
        list.addItem(item);
    };
    const auto enabled = [](const QAbstractButton *button) { return button->isEnabled(); };

    SelectDocumentsDialog dialog;
    SelectDocumentsWidget &documentsWidget = *dialog.widget();
    yvex::data::Folder reports;
    reports.set_folder_id(7);
    reports.set_folder_name("Reports");
    source(*documentsWidget.sourceList(), itemtype::FolderItemType, itemtype::FolderRecordRole,
           QVariant::fromValue(reports), "Reports");
    list(*documentsWidget.unselectedList(), documents, documents.make(1, "Alpha"),
         Made::ByTheWidget);
    list(*documentsWidget.unselectedList(), documents, documents.make(7, "Gamma"),
         Made::ByTheWidget);
    list(*documentsWidget.selectedList(), documents, documents.make(2, "Beta"), Made::ByTheWidget);
    for (const Modes mode :
         {Modes::SourceListedMode, Modes::UnselectedFilledMode, Modes::SelectedAddedMode})
        emit documentsWidget.setMode(documentsWidget.modeNumber(mode));
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(enabled(ok));
    ASSERT_TRUE(enabled(documentsWidget.includeAllButton()));

    gonerecords::tell<yvex::data::Document>(2);
    EXPECT_EQ(documentsWidget.selectedList()->count(), 0);
    EXPECT_FALSE(enabled(ok));
    EXPECT_FALSE(enabled(documentsWidget.removeAllButton()));
    EXPECT_EQ(documentsWidget.unselectedList()->count(), 2);
    EXPECT_TRUE(enabled(documentsWidget.addAllButton()));

    gonerecords::tell<yvex::data::Document>(1);
    ASSERT_EQ(documentsWidget.unselectedList()->count(), 1);
    EXPECT_EQ(documentsWidget.unselectedList()->item(0)->text(), QStringLiteral("Gamma"));
    EXPECT_TRUE(enabled(documentsWidget.addAllButton()));
    // The folder 7 goes, not the document 7.
    gonerecords::tell<yvex::data::Folder>(7);
    EXPECT_EQ(documentsWidget.sourceList()->count(), 0);
    EXPECT_FALSE(enabled(documentsWidget.includeAllButton()));
    EXPECT_EQ(documentsWidget.unselectedList()->count(), 1);
    gonerecords::tell<yvex::data::Document>(7);
    EXPECT_EQ(documentsWidget.unselectedList()->count(), 0);
    EXPECT_FALSE(enabled(documentsWidget.addAllButton()));

    // The user's own groups leave the users' sources; a home group of the same id stays.
    SelectUsersDialog usersDialog;
    SelectUsersWidget &usersWidget = *usersDialog.widget();
    yvex::data::UserGroup falcon;
    falcon.set_user_group_group_id(40);
    falcon.set_user_group_name("Falcon");
    yvex::data::UserGroup club;
    club.set_user_group_group_id(41);
    club.set_user_group_name("Club");
    yvex::data::Group staff;
    staff.set_group_id(40);
    staff.set_group_name("Staff");
    source(*usersWidget.sourceList(), itemtype::UserGroupItemType, itemtype::UserGroupRecordRole,
           QVariant::fromValue(falcon), "Falcon");
    source(*usersWidget.sourceList(), itemtype::UserGroupItemType, itemtype::UserGroupRecordRole,
           QVariant::fromValue(club), "Club");
    source(*usersWidget.sourceList(), itemtype::GroupItemType, itemtype::GroupRecordRole,
           QVariant::fromValue(staff), "Staff");
    emit usersWidget.setMode(usersWidget.modeNumber(Modes::SourceListedMode));
    const QList<QListWidgetItem *> falcons =
        usersWidget.sourceList()->findItems(QStringLiteral("Falcon"), Qt::MatchExactly);
    ASSERT_EQ(falcons.size(), 1);
    falcons.front()->setSelected(true);
    ASSERT_TRUE(enabled(usersWidget.includeButton()));
    gonerecords::tell<yvex::data::UserGroup>(40);
    QStringList sources;
    for (QListWidgetItem *item : SelectionWidget::allItems(usersWidget.sourceList()))
        sources << item->text();
    EXPECT_EQ(sources, (QStringList{"Club", "Staff"}));
    // The selected group went: Include has nothing to include.
    EXPECT_FALSE(enabled(usersWidget.includeButton()));
    EXPECT_TRUE(enabled(usersWidget.includeAllButton()));
}

} // namespace
