#pragma once

#include <Qt>

// Whether the document browser's panes take a dragged folder or document, decided from what a
// drag event says, so that the decision is the same however the event came (a synthesized drop
// has no source).
namespace browserdrop {

// Where the drag started.
enum class Source
{
    None,      // another program, or a synthesized event
    ThisPane,  // the pane the event is for
    OtherList  // another list of this program
};

// What lies under the point.
enum class Target
{
    Nothing,    // no item
    HomeFolder, // the side pane's Home Folder entry
    Folder,     // a folder item or folder shortcut
    Other       // any other item
};

// What the pane does with the drop.
enum class Decision
{
    Ignore,
    MoveDocument,       // into the folder of the side pane's selected shortcut
    MoveFolder,         // likewise
    MoveDocumentInto,   // into the folder under the point
    MoveFolderInto      // likewise
};

// The main pane: a move action from a list of this program (from itself only onto an item);
// onto no item a move into the current location's folder, onto a folder item a move into it.
// The Document format wins over the Folder format.
Decision mainPaneDrop(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                      Target target);

// Whether the main pane takes a drag entering it or moving over the target (no target: entering).
bool mainPaneAccepts(bool hasDocument, bool hasFolder, Qt::DropAction action);
bool mainPaneAcceptsOver(bool hasDocument, bool hasFolder, Qt::DropAction action, Target target);

// The side pane: a move action from another list of this program onto the Home Folder entry or a
// folder shortcut moves into that folder.
Decision sidePaneDrop(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                      Target target);
bool sidePaneAccepts(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action);
bool sidePaneAcceptsOver(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                         Target target);

} // namespace browserdrop
