#pragma once

#include <QDockWidget>

#include "client/web/url.h"

class QLabel;
class QListWidgetItem;
class QMimeData;
class QToolButton;
class UrlListWidget;

// The document editor's dock of attached web pages: the list above the highlighted page's
// description (as typed, never markup), and the Load, Add, Edit, Delete and Close buttons beside
// them. The dock sends nothing itself: its signals ask the window to open a page (loadUrl), store
// a new one (newUrl), change a description (editUrl) or delete one (removeUrl), and addUrl lists
// an address.
//
// Only secure addresses are taken, from the Add dialog or dropped on the dock; a drop that
// carries one insecure address is refused whole. Read-only (for anybody but the document's
// owner), only Load stays enabled and drops are refused.
class UrlDockWidget final : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UrlDockWidget)

public:
    explicit UrlDockWidget(QWidget *parent = nullptr);
    ~UrlDockWidget() override;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // The window says that the server refused the change the dock just asked for: a new address
    // is then not listed, and a new description is not shown.
    void refuseChange() { m_changeRefused = true; }

    UrlListWidget *listWidget() const { return m_list; }
    QLabel *descriptionLabel() const { return m_description; }
    QToolButton *loadButton() const { return m_loadButton; }
    QToolButton *addButton() const { return m_addButton; }
    QToolButton *editButton() const { return m_editButton; }
    QToolButton *deleteButton() const { return m_deleteButton; }
    QToolButton *closeButton() const { return m_closeButton; }

signals:
    void loadUrl(const Url &url);
    void addUrl(const Url &url);
    void editUrl(const Url &url);
    void newUrl(const Url &url);
    void removeUrl(QListWidgetItem *item);

public slots:
    // The buttons: each acts on every selected item (Add on a new address).
    void loadUrl();
    void addUrl();
    void editUrl();
    void removeUrl();
    // Shows the description of the one highlighted page, however it was chosen; a blank when
    // none or several are highlighted, or the page has none.
    void showDescription();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Whether the data carry addresses, all of them secure, and the dock takes drops.
    bool acceptsDrop(const QMimeData *data) const;
    // Asks for the address to be stored and lists it unless the server refused; false when the
    // dock went meanwhile.
    bool store(const Url &url);

    UrlListWidget *m_list;
    QLabel *m_description;
    QToolButton *m_loadButton;
    QToolButton *m_addButton;
    QToolButton *m_editButton;
    QToolButton *m_deleteButton;
    QToolButton *m_closeButton;
    bool m_readOnly = false;
    bool m_changeRefused = false;
};
