#pragma once

// Helpers for the search and selection tests: criteria typed into a dialog's rows as a person
// would, and requests decoded by protoc's raw decoder.

#include <map>
#include <string>
#include <vector>

#include <QDate>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryFile>

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "library/gui/search/abstractsearcheditor.h"
#include "library/gui/search/searchtableview.h"

namespace searchtest {

// One criterion as a person enters it.
struct Criterion
{
    int subject;
    int predicate;
    QString text;
    QDate date;
};

// The editor of a criteria row.
inline AbstractSearchEditor *editorOf(SearchTableView &view, int row)
{
    return qobject_cast<AbstractSearchEditor *>(view.indexWidget(view.criteria()->index(row, 0)));
}

// Replaces the rows of a criteria table by the criteria, each entered through its editor.
inline void enter(SearchTableView &view, const std::vector<Criterion> &criteria)
{
    view.criteria()->removeRows(0, view.criteria()->rowCount());
    for (std::size_t row = 0; row < criteria.size(); ++row) {
        view.addRow(0);
        AbstractSearchEditor *editor = editorOf(view, static_cast<int>(row));
        ASSERT_NE(editor, nullptr) << "row " << row;
        const Criterion &criterion = criteria[row];
        editor->setSubject(criterion.subject);
        editor->setPredicate(criterion.predicate);
        editor->setText(criterion.text);
        editor->textEditingFinished();
        if (criterion.date.isValid())
            editor->setDate(criterion.date);
    }
}

// protoc's raw decoding of a message: field number to its values (text fields as protoc writes
// them, with quotes), in order.
inline std::map<int, std::vector<std::string>> decodeRaw(const google::protobuf::Message &message)
{
    QProcess protoc;
    protoc.start(QStringLiteral("protoc"), {QStringLiteral("--decode_raw")});
    protoc.waitForStarted();
    const std::string bytes = message.SerializeAsString();
    protoc.write(bytes.data(), static_cast<qint64>(bytes.size()));
    protoc.closeWriteChannel();
    protoc.waitForFinished();
    std::map<int, std::vector<std::string>> fields;
    for (const QByteArray &line : protoc.readAllStandardOutput().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        fields[line.left(colon).trimmed().toInt()].push_back(line.mid(colon + 1).trimmed().toStdString());
    }
    return fields;
}

// The quoted form protoc writes for a text value.
inline std::string quoted(const std::string &text)
{
    return "\"" + text + "\"";
}

} // namespace searchtest
