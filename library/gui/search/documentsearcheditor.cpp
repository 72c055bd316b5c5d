/*
 * Gives TableSearchEditor the subjects and predicates of a document criterion, from which build()
 * makes the modes.
 */
#include "library/gui/search/documentsearcheditor.h"

#include "library/common/trace.h"

const std::vector<SearchSubject> &DocumentSearchEditor::subjects()
{
    // Positions are the stored numbers: subject 1 with predicate 0 is content Contains, which
    // documentCriteria sends to field 1250 or 1240. A new entry needs its place there too.
    static const std::vector<SearchSubject> table = {
        {QT_TRANSLATE_NOOP("DocumentSearchEditor", "DocumentName"), false, SearchSubject::textPredicates},
        {QT_TRANSLATE_NOOP("DocumentSearchEditor", "DocumentContent"), false, {"Contains"}},
        {QT_TRANSLATE_NOOP("DocumentSearchEditor", "DocumentCreationDate"), true, SearchSubject::datePredicates},
        {QT_TRANSLATE_NOOP("DocumentSearchEditor", "DocumentModificationDate"), true,
         SearchSubject::datePredicates},
    };
    return table;
}

DocumentSearchEditor::DocumentSearchEditor(QWidget *parent)
    : TableSearchEditor(subjects(), "DocumentSearchEditor", parent)
{
    DORVANEL_TRACE();
    build(subjectTexts<DocumentSearchEditor>());
}

DocumentSearchEditor::~DocumentSearchEditor()
{
    DORVANEL_TRACE();
}
