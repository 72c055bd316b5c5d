#pragma once

#include <QHash>
#include <QListWidget>

#include "client/web/url.h"

// The attached web pages of a document, sorted by their address text: each item shows the
// address's full text and carries the description as its status tip. Items are selectable,
// neither editable nor draggable; the list takes no drops (its dock does). An address is found by
// its text through an index that follows the items as they come and go, not by reading every row.
class UrlListWidget final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UrlListWidget)

public:
    explicit UrlListWidget(QWidget *parent = nullptr);
    ~UrlListWidget() override;

    // The item whose text is exactly the address's full text; null when none.
    QListWidgetItem *findUrl(const QString &text) const;

public slots:
    // Adds an item for the address unless one with exactly the same text is listed.
    void addUrl(const Url &url);

private:
    void forgetRows(int first, int last);

    // The items by their text.
    QHash<QString, QListWidgetItem *> m_items;
};
