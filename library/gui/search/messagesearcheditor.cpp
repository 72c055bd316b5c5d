/*
 * Gives TableSearchEditor the subjects and predicates of a message criterion, from which build()
 * makes the modes.
 */
#include "library/gui/search/messagesearcheditor.h"

#include "library/common/trace.h"

const std::vector<SearchSubject> &MessageSearchEditor::subjects()
{
    // Positions are the stored numbers: subject 4 with predicate 5 is the modification date's
    // GreaterThanOrEqual, which messageCriteria sends to field 1270 or 1290. The shared predicate
    // lists are copied on the first call, so that call must come after static initialization.
    static const std::vector<SearchSubject> table = {
        {QT_TRANSLATE_NOOP("MessageSearchEditor", "MessageFrom"), false, SearchSubject::textPredicates},
        {QT_TRANSLATE_NOOP("MessageSearchEditor", "MessageSubject"), false, SearchSubject::textPredicates},
        {QT_TRANSLATE_NOOP("MessageSearchEditor", "MessageContent"), false, {"Contains"}},
        {QT_TRANSLATE_NOOP("MessageSearchEditor", "MessageCreationDate"), true, SearchSubject::datePredicates},
        {QT_TRANSLATE_NOOP("MessageSearchEditor", "MessageModificationDate"), true, SearchSubject::datePredicates},
    };
    return table;
}

MessageSearchEditor::MessageSearchEditor(QWidget *parent)
    : TableSearchEditor(subjects(), "MessageSearchEditor", parent)
{
    DORVANEL_TRACE();
    build(subjectTexts<MessageSearchEditor>());
}

MessageSearchEditor::~MessageSearchEditor()
{
    DORVANEL_TRACE();
}
