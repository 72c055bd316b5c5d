#pragma once

#include <string>

#include <QString>
#include <QVariant>

#include "library/gui/abstractmainwindow.h"
#include "library/gui/actionbuilder.h"

class QAction;
class QEvent;
class QLabel;
class QMenu;
class QObject;
class QStatusBar;
class QToolBar;
class Mode;

// The base of every top-level window of the program: a bus window with the common menus (File,
// Edit, View, Tools, Help, in that order on the menu bar), the standard tool bar, the status bar,
// a mode machine, the About box and the caption format. The menus and the tool bar are children
// of the window and go with it.
//
// A subclass creates its actions, fills the menus, calls initializeStandardToolBar once after
// adding its tool-bar actions, registers its modes and property values, and finally sets its
// first mode; until then getMode() is -1. The window is at least 800 by 600 pixels and is
// deleted when closed.
//
// A window may ask before it closes (its closeEvent runs a modal question). While it handles a
// close request, every further one is refused: the window manager's close button clicked again,
// the session countdown's next tick, a log-off. So the window stays on screen under its question,
// and the question's answer alone decides whether it closes; after Cancel the window is shown with
// its edits, and the next close asks again.
//
// A window closed while one of its dialogs, popup menus or drags runs (a clock tick or a reply
// closes it from inside that loop) is not deleted in that loop: its dialogs are rejected and it is
// deleted once every loop and menu activation over it has returned (windowteardown.h). Until then it is
// hidden, and a further close request is granted without asking. Once its close was accepted a
// window sends no request on the bus, and windowteardown::closed tells later code that it is gone
// for every purpose but its deletion.
class AbstractViewWindow : public AbstractMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractViewWindow)

public:
    explicit AbstractViewWindow(QWidget *parent = nullptr);
    ~AbstractViewWindow() override;

    // The current mode of the window's mode machine; -1 before the first setMode.
    int getMode() const;

    // Registers a new mode (number from the machine's counter) and returns its number.
    int registerMode(const std::string &name, int parent);
    int registerMode(int parent, const std::string &name);

    // A property value applied when the mode is entered (when = 0) or left (when = 1).
    void registerProp(int mode, int when, QObject *object, const std::string &name,
                      const QVariant &value);

    // Switches the mode machine.
    void setMode(int mode);

    // The title alone, "title [serverName]" when only the server name is given (and the title is
    // not empty), or "title [userName @ serverName]" when both names are given.
    void setWindowCaption(const QString &title, const QString &serverName, const QString &userName);

    // The caption format, as setWindowCaption sets it.
    static QString windowCaption(const QString &title, const QString &serverName,
                                 const QString &userName);

    // What the status bar's read-failure notice shows; empty when it shows nothing.
    QString readFailureNotice() const;

public slots:
    // Connected to the mode machine's signals; nothing by default.
    virtual void enterMode(int mode);
    virtual void leaveMode(int mode);

    // Shows the About box: the copyright notice over the licence text.
    void helpAbout();

protected:
    // Runs a close request through closeEvent while refusing every other close request.
    bool event(QEvent *event) override;

    // The places of a window's action rows: the five menus, then the window's own places in the
    // order it gives them to actionBuilder.
    enum StandardPlace : int { FileMenu, EditMenu, ViewMenu, ToolsMenu, HelpMenu, OwnPlace };

    // A builder of the window's actions with the parent given (null: the place of each action),
    // and the places of StandardPlace: the five menus, then ownPlaces from OwnPlace on.
    ActionBuilder actionBuilder(QObject *parent, std::initializer_list<QObject *> ownPlaces = {}) const;

    // Names the standard tool bar "StandardToolBar" and adds it to the top tool-bar area.
    void initializeStandardToolBar();

    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *toolsMenu() const { return m_toolsMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QToolBar *standardToolBar() const { return m_standardToolBar; }
    QStatusBar *windowStatusBar() const { return m_statusBar; }
    Mode *mode() const { return m_mode; }

    // Says a failed read in the status bar until the window's next successful read sets the empty
    // text. The notice is a permanent label of the bar, not its temporary message: the status tip
    // of a tool button or menu entry under the pointer replaces that message, and would otherwise
    // erase the word before the user read it.
    void setReadFailureNotice(const QString &text);

private:
    QMenu *m_fileMenu;
    QMenu *m_editMenu;
    QMenu *m_viewMenu;
    QMenu *m_toolsMenu;
    QMenu *m_helpMenu;
    QToolBar *m_standardToolBar;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_readFailureNotice = nullptr;
    // What the menu bar returned for each menu, in menu order.
    QAction *m_fileMenuAction = nullptr;
    QAction *m_editMenuAction = nullptr;
    QAction *m_viewMenuAction = nullptr;
    QAction *m_toolsMenuAction = nullptr;
    QAction *m_helpMenuAction = nullptr;
    Mode *m_mode = nullptr;
    // Closed, and waiting for what runs over the window to return before it is deleted.
    bool m_closed = false;
};
