#pragma once

#include <vector>

#include <QPointer>

class QListWidget;
class SelectionItem;

// Entries added to a list sorted in ascending order in one batch, the list sorted at most once.
// While the batch lives the list's sorting is held, so each entry added goes to its end; when the
// batch ends the list sorts again as before. The list ends as adding the entries one by one, each
// at its place, would have left it (its entries, their order, its selection and current entry),
// given that the entries are SelectionItems, whose order among equal texts is that of their
// making.
//
// The list is sorted when the batch ends only where the entries added left it out of order:
// entries added through add() in their order (say, into an empty list) cost no sort at all.
// Sorting the whole list costs about as much as placing a few entries one by one in a list that
// long; a batch that added only a few entries out of order places them one by one instead. Only
// additions are batched: nothing else may change the list while the batch lives. A batch inside
// another on the same list leaves the sort to the outer one.
class SortedBatch final
{
public:
    explicit SortedBatch(QListWidget *list);
    ~SortedBatch();
    SortedBatch(const SortedBatch &) = delete;
    SortedBatch &operator=(const SortedBatch &) = delete;

    // Adds the entries, made in this order, in the order the list gives them (by text, the newest
    // first among equal texts). Entries that come in the order of their texts, as entries read
    // from a sorted list do, are put in order in one pass.
    void add(std::vector<SelectionItem *> entries);

private:
    // Whether the list is in order from the last entry it held before the batch on.
    bool inOrder() const;

    QPointer<QListWidget> m_list;
    // Whether this batch holds the list's sorting (the outermost batch on the list does).
    bool m_holding = false;
    int m_countBefore = 0;
};
