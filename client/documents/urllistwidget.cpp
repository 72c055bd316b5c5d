#include "client/documents/urllistwidget.h"

#include "library/common/trace.h"

UrlListWidget::UrlListWidget(QWidget *parent) : QListWidget(parent)
{
    DORVANEL_TRACE();
    setSortingEnabled(true);
    sortItems(Qt::AscendingOrder);
    setAcceptDrops(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

UrlListWidget::~UrlListWidget()
{
    DORVANEL_TRACE();
}

QListWidgetItem *UrlListWidget::findUrl(const QString &text) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->text() == text)
            return item(row);
    return nullptr;
}

void UrlListWidget::addUrl(const Url &url)
{
    DORVANEL_TRACE();
    const QString text = url.toString();
    if (findUrl(text) != nullptr)
        return;
    auto *entry = new QListWidgetItem(text);
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    entry->setData(Qt::StatusTipRole, url.description());
    addItem(entry);
}
