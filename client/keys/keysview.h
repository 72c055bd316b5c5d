#pragma once

#include <QString>

#include "library/gui/abstractviewwindow.h"

class KeysPaneTreeWidget;
class QAction;

// The window base of "My Document Keyring" and "My Folder Keyring": the keys other users granted
// to the signed-in user, read directly from the server (no bus, no audit), one row per key with
// its rules underneath; Open asks the bus for the chosen key's document or folder. Its actions
// are open (File), refresh and the three view toggles (View), about (Help); the Edit and Tools
// menus are hidden. A failed read is said in the status bar until a read succeeds.
class KeysView : public AbstractViewWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeysView)

public:
    // The window's texts, translated in the concrete window's context.
    struct Texts
    {
        QString title;
        QString open, openStatusTip, openToolTip;
        QString refresh, refreshStatusTip, refreshToolTip;
        QString viewMonths, viewMonthsStatusTip, viewMonthsToolTip;
        QString viewDays, viewDaysStatusTip, viewDaysToolTip;
        QString viewPermissions, viewPermissionsStatusTip, viewPermissionsToolTip;
        QString readFailed;
        const char *windowIcon;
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

private:
    QAction *m_openAction;
    QAction *m_refreshAction;
    QAction *m_viewMonthsAction;
    QAction *m_viewDaysAction;
    QAction *m_viewPermissionsAction;
    QAction *m_aboutAction;
    KeysPaneTreeWidget *m_pane;
    QString m_readFailed;
};
