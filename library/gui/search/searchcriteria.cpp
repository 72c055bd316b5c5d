/*
 * Copies the rows of a criteria model into a search request through protobuf reflection, so that
 * one loop serves the different request types; a row that does not resolve to a value and a field
 * is skipped, not reported.
 */
#include "library/gui/search/searchcriteria.h"

#include <string>

#include <QDate>
#include <QStandardItemModel>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "library/common/trace.h"
#include "library/gui/search/abstractsearchdelegate.h"
#include "library/common/utf8cut.h"
#include "library/gui/search/requesttext.h"

void addCriteria(const QStandardItemModel &criteria, const CriteriaFields &table,
                 google::protobuf::Message &request)
{
    DORVANEL_TRACE();
    const google::protobuf::Descriptor *descriptor = request.GetDescriptor();
    const google::protobuf::Reflection *reflection = request.GetReflection();
    for (int row = 0; row < criteria.rowCount(); ++row) {
        const QModelIndex index = criteria.index(row, 0);
        const int subject = index.data(AbstractSearchDelegate::SubjectRole).toInt();
        const int predicate = index.data(AbstractSearchDelegate::PredicateRole).toInt();
        if (subject < 0 || subject >= static_cast<int>(table.size()))
            continue;
        const CriterionFields &fields = table[static_cast<std::size_t>(subject)];
        // A content subject lists one field, so a predicate of 1 or more stops here.
        if (predicate < 0 || predicate >= static_cast<int>(fields.fields.size()))
            continue;
        std::string value;
        if (fields.isDate) {
            value = requesttext::localMidnightUtc(
                index.data(AbstractSearchDelegate::DateRole).toDate());
        } else {
            const QString text = index.data(AbstractSearchDelegate::TextRole).toString();
            if (!text.isEmpty())
                value = common::cutUtf8(text, fields.byteLimit);
        }
        // Covers both an empty text and an invalid date, for which localMidnightUtc returns an
        // empty string.
        if (value.empty())
            continue;
        // With the table that starts creation dates at 1130, predicate 3 gives field 1160.
        const google::protobuf::FieldDescriptor *field =
            descriptor->FindFieldByNumber(fields.fields[static_cast<std::size_t>(predicate)]);
        // AddString aborts the program on a field of another kind, and an unknown number gives
        // null.
        if (field != nullptr && field->is_repeated() &&
            field->type() == google::protobuf::FieldDescriptor::TYPE_STRING)
            reflection->AddString(&request, field, value);
    }
}
