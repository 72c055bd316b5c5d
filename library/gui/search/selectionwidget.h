#pragma once

#include <array>
#include <functional>
#include <string>

#include <QHBoxLayout>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ListedIds;
class Mode;
class SelectionItem;
class ServerReads;

// What the document and user selection widgets share: a source list (folders or groups) whose
// entries are included into a list of unselected records, and a list of selected records; the
// buttons Include, Include All, Add, Add All, Remove and Remove All that move entries; and a Mode
// of fifteen modes, numbered as below, whose property values switch the buttons. The widget
// requests a mode by emitting setMode.
//
// Records are identified by their id (an absent id counts as 0): a record already selected is
// never listed again as unselected, and Add puts a record into the selected list only once.
// Include, Add and Remove (and their All forms) move every chosen entry in one batch: the lists'
// selection slots held and their repaints too, the entries put into the other list with its
// sorting held and the list sorted at most once (SortedBatch; entries are SelectionItems, which
// keep the order of equal names), a list whose every entry goes emptied at once, each list's
// selection taken up once at the end; the lists, their order, selection and current entry, and the buttons end as
// moving the entries one by one, each deletion taken up on its own, left them.
// The widget never installs its main layout on itself: the embedding dialog or page does
// (getLayout), which makes the controls its children.
class SelectionWidget : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionWidget)

public:
    // The modes, by number.
    enum ModeNumber
    {
        InitialMode,
        SourceListedEmptyMode,    // no subfolders / home groups
        SourceListedMode,         // subfolders / user groups
        NoSourceSelectionMode,
        SourceSelectionMode,
        SourceLeftMode,
        SourceEmptiedMode,
        NoUnselectedMode,
        UnselectedFilledMode,
        NoUnselectedSelectionMode,
        UnselectedSelectionMode,
        NoSelectedMode,
        SelectedAddedMode,
        NoSelectedSelectionMode,
        SelectedSelectionMode,
        ModeCount
    };

    // One property value the Mode sets when a mode is entered.
    struct ModeValue
    {
        int mode;
        QObject *control;
        const char *property;
        bool value;
    };

    QHBoxLayout *getLayout() const { return m_mainLayout.data(); }
    // The mode numbers the widget registered, by ModeNumber.
    int modeNumber(ModeNumber mode) const { return m_modes[mode]; }

    QListWidget *sourceList() const { return m_sourceList; }
    QListWidget *unselectedList() const { return m_unselectedList; }
    QListWidget *selectedList() const { return m_selectedList; }
    QPushButton *includeButton() const { return m_includeButton; }
    QPushButton *includeAllButton() const { return m_includeAllButton; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *addAllButton() const { return m_addAllButton; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *removeAllButton() const { return m_removeAllButton; }

    // Every item of a list, in row order, whatever its text.
    static QList<QListWidgetItem *> allItems(const QListWidget *list);
    // The icon of that name under ":icons/32x32/".
    static QIcon icon(const char *name);

signals:
    void setMode(int mode);

public slots:
    // Lists the widget's sources and its first unselected records anew.
    virtual void init() = 0;
    void include();
    void includeAll();
    void add();
    void addAll();
    void remove();
    void removeAll();

protected:
    SelectionWidget(int recordRole, QWidget *parent);
    ~SelectionWidget() override;

    // The Mode's values, one table per widget; connects setMode and requests the initial mode.
    void initializeModeValues(const std::vector<ModeValue> &values);
    void requestMode(ModeNumber mode);
    // Lays out the three columns in the main layout, left to right: the sources, the unselected
    // and the selected records, each list under its top row and over its two buttons.
    void layOutColumns(QLayout *sourceTop, QLayout *unselectedTop, QLayout *selectedTop);

    // The id of a record held by an item (0 when absent).
    virtual int recordId(const QVariant &record) const = 0;
    // A new entry of the unselected or selected list for a record.
    virtual SelectionItem *recordItem(const QVariant &record) const = 0;
    // Includes the records behind one selected source item (folder or group) into the
    // unselected list; an item of an unknown kind is the widget's to report.
    virtual void includeSourceItem(const QListWidgetItem &item) = 0;
    // Called once after include when the unselected list grew (or, for documents, always).
    virtual void afterInclude(int unselectedBefore);

    // Adds an entry of the name for a source record (folder or group) to the source list: its
    // item type, the role that holds the record, and the icon of its kind (a compiled-in path).
    void listSource(const QVariant &record, const std::string &name, int type, int role,
                    const char *iconPath);
    // Whether the unselected or the selected list holds a record with the record's id.
    bool isUnselected(const QVariant &record) const;
    bool isSelected(const QVariant &record) const;
    // Adds an item for the record to the unselected list (no duplicate check).
    void includeRecord(const QVariant &record);
    // A record that any window learned gone (gonerecords): its entries leave the unselected and
    // the selected lists, and the buttons follow what each list holds then, as after Remove.
    void dropRecord(int id);
    // A source that any window learned gone: its entries of the item type, whose record under the
    // role sourceId gives the id of, leave the source list, and the buttons follow.
    void dropSource(int type, int role, const std::function<int(const QVariant &)> &sourceId,
                    int id);
    // Puts the record into the selected list unless it is there, requesting selectedAddedMode.
    void addRecord(const QVariant &record);

    int m_recordRole;
    Mode *m_mode;
    std::array<int, ModeCount> m_modes{};
    QListWidget *m_sourceList;
    QListWidget *m_unselectedList;
    QListWidget *m_selectedList;
    QPushButton *m_includeButton;
    QPushButton *m_includeAllButton;
    QPushButton *m_addButton;
    QPushButton *m_addAllButton;
    QPushButton *m_removeButton;
    QPushButton *m_removeAllButton;
    // The ids of the unselected and the selected records, kept as the lists change.
    ListedIds *m_unselectedIds;
    ListedIds *m_selectedIds;
    // Installed and then owned by the embedding widget, which may delete it first.
    QPointer<QHBoxLayout> m_mainLayout;
    // The reads of the include in progress (includeSourceItem reads through it), else null.
    ServerReads *m_reads = nullptr;

private slots:
    void sourceSelectionChanged();
    void unselectedSelectionChanged();
    void selectedSelectionChanged();

private:
    // Requests the mode of a list's selection: the modes with and without selected entries.
    void takeUpSelection(const QListWidget *list);
    // Deletes the chosen entries of a list (its selected ones, in the order of its selection) in
    // one batch; a list whose entries are all chosen is cleared.
    void deleteChosen(QListWidget *list, const QList<QListWidgetItem *> &chosen);
    // Puts the records of the chosen entries into a list, in order, in one batch (the list sorted
    // once, as if each was added on its own); once: a record whose id is in the list already, or
    // was put there earlier in the batch, is not put there again.
    void putRecords(const QList<QListWidgetItem *> &chosen, QListWidget *list, bool once);

    // While a batch changes the lists, their selection slots do nothing.
    bool m_holdingSelection = false;
};
