#pragma once

#include <cstdint>
#include <optional>

#include <QListWidgetItem>
#include <QString>

// An entry of a selection list (a folder, group, user or document). Sorted lists order entries by
// their text; among entries of one text a sorted QListWidget puts each entry added on its own
// before those it already holds, so the newest comes first. A list sorted in one go
// (QListWidget::sortItems) has no such rule: its sort is not stable. So an entry also carries
// when it was made, and among entries of one text the one made last sorts first: a list filled or
// moved in one batch and sorted once ends in the order that adding its entries one by one, in
// the order they were made, gives.
//
// Texts compare as QListWidgetItem compares them (case-sensitive, by UTF-16 code unit); an entry
// keeps its text at hand, so that comparing two entries reads no item data. An entry is added to
// its list after it is made, never made with the list as its parent (the list would place it
// while it is not yet an entry). A plain QListWidgetItem of the same text counts as older than
// every entry.
class SelectionItem final : public QListWidgetItem
{
public:
    SelectionItem(const QIcon &icon, const QString &text, int type);
    ~SelectionItem() override;
    SelectionItem(const SelectionItem &) = delete;
    SelectionItem &operator=(const SelectionItem &) = delete;

    void setData(int role, const QVariant &value) override;
    bool operator<(const QListWidgetItem &other) const override;
    // Whether this entry's text sorts before the other's, whatever their ages.
    bool textBefore(const SelectionItem &other) const;

private:
    // The text while the item's display data is a text.
    std::optional<QString> m_text;
    // How many entries the process had made when this one was made, itself included.
    const std::uint64_t m_made;
};
