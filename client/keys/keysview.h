#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QVariant>

#include "library/gui/abstractviewwindow.h"
#include "library/gui/gonerecords.h"

class KeysPaneTreeWidget;
class QAction;

// The window base of "My Document Keyring" and "My Folder Keyring": the keys other users granted
// to the signed-in user, read directly from the server (no bus, no audit), one row per key with
// its rules underneath; Open asks the bus for the chosen key's document or folder. Its actions
// are open (File), refresh and the three view toggles (View), about (Help); the Edit and Tools
// menus are hidden. A failed read is said in the status bar until a read succeeds. A key, or its
// document or folder, that any window learned gone (gonerecords) leaves the list.
class KeysView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeysView)

public:
    // What the concrete window says in its own words.
    struct Texts
    {
        QString title;
        QString readFailed;
        // A file under ":icons/32x32/".
        const char *windowIcon = nullptr;
        // The context of the window's own texts (its class name): the tips of refresh and of
        // the view actions are ids of it.
        const char *context = nullptr;
        CatalogueText open, openStatusTip, openToolTip;
        // The context of the view actions' texts.
        const char *viewContext = nullptr;
    };

    ~KeysView() override;

    QAction *openAction() const { return m_openAction; }
    QAction *refreshAction() const { return m_refreshAction; }
    QAction *viewMonthsAction() const { return m_viewMonthsAction; }
    QAction *viewDaysAction() const { return m_viewDaysAction; }
    QAction *viewPermissionsAction() const { return m_viewPermissionsAction; }
    QAction *aboutAction() const { return m_aboutAction; }

signals:
    void viewPermissionsToggled(bool checked);
    void viewDaysToggled(bool checked);
    void viewMonthsToggled(bool checked);

public slots:
    // Reads the keys again: the view toggles unchecked, the list emptied and refilled.
    void refresh();

protected:
    KeysView(const Texts &texts, KeysPaneTreeWidget *pane, QWidget *parent);

    // Reads the keys and adds them to the pane; false when the read failed (the exchange, the
    // reply's parsing, or a status pair other than (0, 0) and (86, any)).
    virtual bool readKeys() = 0;
    // The open action's slot.
    virtual void openKey() = 0;

    // The window's size and position under its class name: the concrete window's constructor
    // loads them and its destructor stores them (the class name is its own only there).
    void loadWindowGeometry();
    void storeWindowGeometry();

    // The key row of the pane's current item (its top-level item), or null without one.
    class QTreeWidgetItem *currentKeyItem() const;

    // From now on, the rows of keys (records of Key) that any window learned gone leave the pane:
    // the signed-in user's key to a document or folder, or that document or folder itself
    // (Object), both known by the object's id, which objectOf gives of a key.
    template <class Key, class Object>
    void followGone(std::function<std::int32_t(const Key &)> objectOf)
    {
        const auto drop = [this, objectOf](std::int32_t objectId) {
            dropKeys([&objectOf, objectId](const QVariant &key) {
                return key.canConvert<Key>() && objectOf(key.value<Key>()) == objectId;
            });
        };
        gonerecords::follow<Key>(this, drop);
        gonerecords::follow<Object>(this, drop);
    }

private:
    void dropKeys(const std::function<bool(const QVariant &)> &gone);

    QAction *m_openAction = nullptr;
    QAction *m_refreshAction = nullptr;
    QAction *m_viewMonthsAction = nullptr;
    QAction *m_viewDaysAction = nullptr;
    QAction *m_viewPermissionsAction = nullptr;
    QAction *m_aboutAction = nullptr;
    KeysPaneTreeWidget *m_pane;
    QString m_readFailed;
};
