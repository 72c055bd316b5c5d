#include "library/gui/search/sortedbatch.h"

#include <algorithm>

#include <QListWidget>

#include "library/gui/search/selectionitem.h"

namespace {

// A batch of up to one entry in this many of the list's is placed entry by entry.
constexpr int fewEntriesPer = 64;

bool textBefore(const SelectionItem *left, const SelectionItem *right)
{
    return left->textBefore(*right);
}

} // namespace

SortedBatch::SortedBatch(QListWidget *list)
    : m_list(list), m_holding(list->isSortingEnabled()), m_countBefore(list->count())
{
    if (m_holding)
        list->setSortingEnabled(false);
}

SortedBatch::~SortedBatch()
{
    if (!m_holding || m_list == nullptr)
        return;
    QListWidget &list = *m_list;
    const int added = list.count() - m_countBefore;
    if (added <= 0 || inOrder()) {
        list.setSortingEnabled(true);
        return;
    }
    if (added * fewEntriesPer <= list.count()) {
        // Taken from the end and added again with the sorting on, each at its place (their ages
        // place entries of one text, whatever the order they are added in).
        std::vector<QListWidgetItem *> entries;
        entries.reserve(static_cast<std::size_t>(added));
        for (int row = list.count() - 1; row >= m_countBefore; --row)
            entries.push_back(list.takeItem(row));
        list.setSortingEnabled(true);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            list.addItem(*entry);
        return;
    }
    list.sortItems(Qt::AscendingOrder);
    list.setSortingEnabled(true);
}

void SortedBatch::add(std::vector<SelectionItem *> entries)
{
    if (std::is_sorted(entries.begin(), entries.end(), textBefore)) {
        // Each run of one text turns round: the newest first.
        for (auto run = entries.begin(); run != entries.end();) {
            const auto next = std::find_if(run + 1, entries.end(),
                                           [&run](const SelectionItem *entry) {
                                               return textBefore(*run, entry);
                                           });
            std::reverse(run, next);
            run = next;
        }
    } else {
        std::sort(entries.begin(), entries.end(),
                  [](const SelectionItem *left, const SelectionItem *right) {
                      return *left < *right;
                  });
    }
    for (SelectionItem *entry : entries)
        m_list->addItem(entry);
}

bool SortedBatch::inOrder() const
{
    for (int row = std::max(m_countBefore, 1); row < m_list->count(); ++row)
        if (*m_list->item(row) < *m_list->item(row - 1))
            return false;
    return true;
}
