/*
 * Sorts list entries by text and then by age, using two values kept beside the item data: a copy
 * of the text, which setData keeps in step, and a number drawn from a process-wide counter.
 */
#include "library/gui/search/selectionitem.h"

#include <atomic>

#include <QVariant>

namespace {

std::uint64_t nextMade()
{
    static std::atomic<std::uint64_t> made{0};
    // The first entry gets 1; the atomic keeps numbers distinct across threads.
    return ++made;
}

std::optional<QString> textOf(const QVariant &display)
{
    if (display.typeId() != QMetaType::QString)
        return std::nullopt;
    return display.toString();
}

} // namespace

SelectionItem::SelectionItem(const QIcon &icon, const QString &text, int type)
    : QListWidgetItem(icon, text, nullptr, type), m_text(text), m_made(nextMade())
{
}

SelectionItem::~SelectionItem() = default;

void SelectionItem::setData(int role, const QVariant &value)
{
    QListWidgetItem::setData(role, value);
    // Qt stores both roles as one value, so either may change the text.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        m_text = textOf(data(Qt::DisplayRole));
}

bool SelectionItem::textBefore(const SelectionItem &other) const
{
    if (m_text && other.m_text)
        return QString::compare(*m_text, *other.m_text, Qt::CaseSensitive) < 0;
    return QListWidgetItem::operator<(other);
}

bool SelectionItem::operator<(const QListWidgetItem &other) const
{
    const auto *entry = dynamic_cast<const SelectionItem *>(&other);
    if (entry != nullptr && m_text && entry->m_text) {
        // Of two entries "a" made third and fifth, the fifth sorts first. Compared with itself an
        // entry is not less, as sorting requires.
        const int order = QString::compare(*m_text, *entry->m_text, Qt::CaseSensitive);
        if (order != 0)
            return order < 0;
    } else if (QListWidgetItem::operator<(other)) {
        return true;
    } else if (other.QListWidgetItem::operator<(*this)) {
        return false;
    }
    // One text: the newer entry first, an entry before a plain item.
    return entry == nullptr || m_made > entry->m_made;
}
