/*
 * Offers a document search by name, content, creation date or modification date, each with the
 * predicates it accepts. The constructor hands the subject table to the shared table editor and
 * then builds it with one label for each subject, in table order.
 */
#include "library/gui/documentsearcheditor.h"

#include <QStringList>

#include "library/common/trace.h"

const std::vector<SearchSubject> &DocumentSearchEditor::subjects()
{
    // A function static, so the table is ready when the base class constructor asks for it.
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
    // Translated once, when the first editor of the class is built.
    static const QStringList texts = [] {
        QStringList translated;
        for (const SearchSubject &subject : subjects())
            translated << tr(subject.textId);
        return translated;
    }();
    // Later editors reuse these texts, even if another translation was installed since.
    build(texts);
}

DocumentSearchEditor::~DocumentSearchEditor()
{
    DORVANEL_TRACE();
}
