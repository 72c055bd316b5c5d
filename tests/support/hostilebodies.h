#pragma once

// Bodies that another user may write to hold a reader's program (tables nested deep, a huge flat
// table), and how deep a document's tables nest once a pane shows one, for the tests of what the
// panes lay out.

#include <QString>
#include <QTextFrame>

namespace testsupport {

// The part so many times over.
inline QString repeated(const QString &part, int times)
{
    QString text;
    text.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Tables nested so deep around the word: 20 deep, 683 bytes around "inner".
inline QString nestedTables(int depth, const QString &word = QStringLiteral("inner"))
{
    return repeated(QStringLiteral("<table border=\"1\"><tr><td>"), depth) + word +
           repeated(QStringLiteral("</td></tr></table>"), depth);
}

// One flat table of so many rows of about 110 bytes each (90909 rows: 10 MB), the first cell
// holding the word.
inline QString flatTable(int rows, const QString &word = QStringLiteral("first"))
{
    QString html = QStringLiteral("<table border=\"1\">");
    html.reserve(rows * 112);
    for (int row = 0; row < rows; ++row)
        html += QStringLiteral("<tr><td>%1</td><td>a cell of the table</td><td>another cell of "
                               "the table</td><td>%2</td></tr>")
                    .arg(row == 0 ? word : QString::number(row))
                    .arg(row, 8, 10, QLatin1Char('0'));
    return html + QStringLiteral("</table>");
}

// How deep the frame's tables (and other frames) nest.
inline int frameDepth(const QTextFrame &frame)
{
    int depth = 0;
    for (const QTextFrame *child : frame.childFrames())
        depth = qMax(depth, 1 + frameDepth(*child));
    return depth;
}

} // namespace testsupport
