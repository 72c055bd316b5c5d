/*
 * Turns the facts of a drag event into yes-or-no answers and a move decision, without state and
 * without touching a widget. Each pane has three tests of growing strictness: may the drag enter,
 * may it hover over this target, and what does the drop do. The side pane's drop rests on its
 * hover test, whereas the main pane's drop also looks at the source, which its enter and hover
 * tests are not given.
 */
#include "client/documents/browserdrop.h"

namespace browserdrop {
namespace {

bool carriesRecord(bool hasDocument, bool hasFolder)
{
    return hasDocument || hasFolder;
}

// Callers have made sure that at least one format is present; with neither, this would report a
// folder move.
Decision move(bool hasDocument, bool into)
{
    if (hasDocument)
        return into ? Decision::MoveDocumentInto : Decision::MoveDocument;
    return into ? Decision::MoveFolderInto : Decision::MoveFolder;
}

bool onFolder(Target target)
{
    return target == Target::HomeFolder || target == Target::Folder;
}

} // namespace

bool mainPaneAccepts(bool hasDocument, bool hasFolder, Qt::DropAction action)
{
    return carriesRecord(hasDocument, hasFolder) && action == Qt::MoveAction;
}

bool mainPaneAcceptsOver(bool hasDocument, bool hasFolder, Qt::DropAction action, Target target)
{
    return mainPaneAccepts(hasDocument, hasFolder, action) &&
           (target == Target::Nothing || target == Target::Folder);
}

Decision mainPaneDrop(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                      Target target)
{
    // A drag from this pane onto its empty area would move the record to where it already is, so
    // it is ignored, although mainPaneAcceptsOver lets it hover there.
    if (source == Source::None || (source == Source::ThisPane && target == Target::Nothing) ||
        action != Qt::MoveAction || !carriesRecord(hasDocument, hasFolder))
        return Decision::Ignore;
    if (target == Target::Nothing)
        return move(hasDocument, false);
    if (target == Target::Folder)
        return move(hasDocument, true);
    return Decision::Ignore;
}

bool sidePaneAccepts(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action)
{
    return source == Source::OtherList && action == Qt::MoveAction &&
           carriesRecord(hasDocument, hasFolder);
}

bool sidePaneAcceptsOver(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                         Target target)
{
    return sidePaneAccepts(source, hasDocument, hasFolder, action) && onFolder(target);
}

Decision sidePaneDrop(Source source, bool hasDocument, bool hasFolder, Qt::DropAction action,
                      Target target)
{
    if (!sidePaneAcceptsOver(source, hasDocument, hasFolder, action, target))
        return Decision::Ignore;
    return move(hasDocument, true);
}

} // namespace browserdrop
