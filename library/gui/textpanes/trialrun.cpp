#include "library/gui/textpanes/trialrun.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextOption>

#include "library/gui/textpanes/textdocument.h"

namespace trialrun {
namespace {

// The widest and tallest view a trial paints: as much as a screen shows.
constexpr int largestView = 4096;

// A device that takes every byte and keeps none: what a print writes goes nowhere.
class DiscardingDevice final : public QIODevice
{
public:
    DiscardingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }
};

void apply(const trialprotocol::DocumentSettings &settings, QTextDocument &document)
{
    QFont font;
    if (!settings.font.isEmpty() && font.fromString(settings.font))
        document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(static_cast<QTextOption::WrapMode>(settings.wrapMode));
    document.setDefaultTextOption(option);
    document.setDocumentMargin(settings.margin);
    document.setIndentWidth(settings.indentWidth);
    document.setUseDesignMetrics(settings.designMetrics);
}

int bounded(int position, const QTextDocument &document)
{
    return std::clamp(position, 0, std::max(0, document.characterCount() - 1));
}

// The request's text inserted into the document where the request says, as a pane inserts it.
void insert(const trialprotocol::Request &request, QTextDocument &document)
{
    QTextCursor cursor(&document);
    const int start = bounded(request.removedStart, document);
    const int end = bounded(request.removedEnd, document);
    int position = bounded(request.position, document);
    if (end > start) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (position >= end)
            position -= end - start;
        else if (position > start)
            position = start;
    }
    cursor.setPosition(bounded(position, document));
    if (request.plain) {
        cursor.insertFragment(QTextDocumentFragment::fromPlainText(request.markup));
        return;
    }
    TextDocument inserted;
    apply(request.settings, inserted);
    inserted.setHtml(request.markup);
    cursor.insertFragment(QTextDocumentFragment(&inserted));
}

void print(const trialprotocol::Request &request, QTextDocument &document)
{
    DiscardingDevice nowhere;
    QPdfWriter writer(&nowhere);
    if (request.pageLayout.isValid())
        writer.setPageLayout(request.pageLayout);
    if (request.resolution > 0)
        writer.setResolution(request.resolution);
    document.print(&writer);
}

} // namespace

void layOut(QTextDocument &document, const QList<qreal> &widths, int viewHeight)
{
    const int height = std::clamp(viewHeight, 1, largestView);
    for (const qreal width : widths) {
        document.setTextWidth(width);
        // The whole document, as a pane lays it out (in steps) and measures it.
        document.documentLayout()->documentSize();
        QImage view(std::clamp(qRound(width), 1, largestView), height,
                    QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&view);
        document.drawContents(&painter, QRectF(0, 0, view.width(), view.height()));
    }
}

trialprotocol::Answer run(const trialprotocol::Request &request)
{
    QDir::setSearchPaths(QStringLiteral("pictures"), request.pictureDirectories);
    TextDocument document;
    apply(request.settings, document);
    trialprotocol::Answer answer;
    switch (request.kind) {
    case trialprotocol::Kind::Body:
        document.setHtml(request.markup);
        layOut(document, request.widths, request.viewHeight);
        break;
    case trialprotocol::Kind::TextOfBody: {
        document.setHtml(request.markup);
        answer.text = document.toPlainText();
        TextDocument text;
        apply(request.settings, text);
        text.setPlainText(answer.text);
        layOut(text, request.widths, request.viewHeight);
        break;
    }
    case trialprotocol::Kind::Insert:
        document.setHtml(request.document);
        insert(request, document);
        layOut(document, request.widths, request.viewHeight);
        break;
    case trialprotocol::Kind::Print:
        document.setHtml(request.markup);
        print(request, document);
        break;
    }
    answer.laidOut = true;
    return answer;
}

} // namespace trialrun
