#pragma once

#include <cstddef>
#include <vector>

namespace google::protobuf {
class Message;
}
class QStandardItemModel;

// Where a search request takes each criterion: per subject, the request's field numbers by
// predicate (a predicate beyond the list adds nothing), whether the subject's value is a date,
// and for texts the most UTF-8 bytes the server takes.
struct CriterionFields
{
    bool isDate;
    std::size_t byteLimit;
    std::vector<int> fields;
};
using CriteriaFields = std::vector<CriterionFields>;

// Appends the criterion of every row of the criteria model, first to last, to the request's
// repeated string field that the table gives for its subject and predicate: a text only when it
// is not empty (cut to the byte limit on a whole character), a date only when it is valid, as the
// UTC text of its local midnight. Rows that hold no values read as subject 0 with an empty text.
void addCriteria(const QStandardItemModel &criteria, const CriteriaFields &table,
                 google::protobuf::Message &request);
