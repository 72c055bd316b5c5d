#include "client/documents/urllistwidget.h"

#include <QAbstractItemModel>

#include "library/common/trace.h"

UrlListWidget::UrlListWidget(QWidget *parent) : QListWidget(parent)
{
    DORVANEL_TRACE();
    setSortingEnabled(true);
    sortItems(Qt::AscendingOrder);
    setAcceptDrops(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows the list removes, by whatever call, leave the index with them.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { forgetRows(first, last); });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_items.clear(); });
}

UrlListWidget::~UrlListWidget()
{
    DORVANEL_TRACE();
    // The model goes after this class's part, clearing itself as it goes: its reset must not
    // reach the index, which is gone by then.
    disconnect(model(), nullptr, this, nullptr);
}

QListWidgetItem *UrlListWidget::findUrl(const QString &text) const
{
    return m_items.value(text, nullptr);
}

void UrlListWidget::forgetRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        if (const QListWidgetItem *gone = item(row))
            m_items.remove(gone->text());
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
    m_items.insert(text, entry);
}
