#include "library/gui/textpanes/trialprotocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QSysInfo>
#include <QSizeF>
#include <QtEndian>

namespace trialprotocol {
namespace {

constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;
// The machine's own order, in which a text of megabytes is copied as it stands rather than turned
// character by character: the helper runs beside the program, on the same machine.
constexpr QDataStream::ByteOrder byteOrder =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? QDataStream::LittleEndian
                                                  : QDataStream::BigEndian;
// The first field of every payload, so that a helper of another build is not misread.
constexpr quint32 requestMark = 0x4c545251; // "LTRQ"
constexpr quint32 answerMark = 0x4c544141;  // "LTAA"

void write(QDataStream &stream, const QPageLayout &layout)
{
    const QPageSize size = layout.pageSize();
    stream << size.definitionSize() << static_cast<qint32>(size.definitionUnits())
           << static_cast<qint32>(layout.orientation()) << layout.margins()
           << static_cast<qint32>(layout.units());
}

QPageLayout readPageLayout(QDataStream &stream)
{
    QSizeF size;
    qint32 sizeUnits = 0;
    qint32 orientation = 0;
    QMarginsF margins;
    qint32 units = 0;
    stream >> size >> sizeUnits >> orientation >> margins >> units;
    if (!size.isValid() || size.isEmpty())
        return QPageLayout();
    return QPageLayout(QPageSize(size, static_cast<QPageSize::Unit>(sizeUnits)),
                       static_cast<QPageLayout::Orientation>(orientation), margins,
                       static_cast<QPageLayout::Unit>(units));
}

template <class Write> QByteArray written(Write write)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream.setByteOrder(byteOrder);
    write(stream);
    return payload;
}

} // namespace

QList<Step> steps(const Request &request)
{
    // The steps that build the document the views are painted of.
    QList<Step> built;
    switch (request.kind) {
    case Kind::Body:
        built = {Step::Fill};
        break;
    case Kind::TextOfBody:
    case Kind::Insert:
    case Kind::Width:
        built = {Step::Prepare, Step::Fill};
        break;
    case Kind::Print:
        return {Step::Fill, Step::Print};
    case Kind::Yield:
    case Kind::GoOn:
        return {};
    }
    // What is left to check of the text besides its views, as the request says.
    QList<Step> checks;
    if (!request.serialised)
        checks << Step::Serialise;
    if (request.edits && !request.edited)
        checks << Step::Edit;
    // A trial that goes on from another only to check what is left besides its views.
    if (request.resume && request.painted)
        return built + checks;
    // In an editor, a text is shown (or an insertion lands) only once it was written out and a key
    // typed in it was timed: from its first view on it is the user's to type in and to save, while
    // the views below are still painted. A pane shows a text at its first view and checks the rest
    // behind it.
    if (request.edits && !request.resume &&
        (request.kind == Kind::Body || request.kind == Kind::Insert))
        return built + checks + QList<Step>{Step::Paint};
    // A body in a pane shows its first view as soon as that alone was read, laid out and painted.
    if (request.kind == Kind::Body && !request.resume)
        built.prepend(Step::FirstView);
    return built + QList<Step>{Step::Paint} + checks;
}

QByteArray frame(const QByteArray &payload)
{
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(payload.size()), framed.data());
    return framed + payload;
}

QByteArray encode(const Request &request)
{
    return written([&request](QDataStream &stream) {
        const DocumentSettings &settings = request.settings;
        stream << requestMark << static_cast<quint8>(request.kind) << request.markup
               << request.plain << request.document << qint32(request.removedStart)
               << qint32(request.removedEnd) << qint32(request.position) << request.width
               << request.fromWidth << qint32(request.viewHeight) << request.paintFrom
               << request.resume << request.paintedFrom << request.paintedTo << request.serialised
               << request.edited << request.painted << request.edits << request.limitMs << request.editLimitMs
               << settings.font << qint32(settings.wrapMode)
               << settings.margin << settings.indentWidth << settings.designMetrics
               << request.pictureDirectories;
        write(stream, request.pageLayout);
        stream << qint32(request.resolution);
    });
}

QByteArray encode(const Answer &answer)
{
    return written([&answer](QDataStream &stream) {
        stream << answerMark << static_cast<quint8>(answer.type) << qint32(answer.step)
               << answer.text << answer.stepNanoseconds << answer.yielded << answer.paintedFrom
               << answer.paintedTo << answer.complete << answer.stopped;
    });
}

std::optional<Request> decodeRequest(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(streamVersion);
    stream.setByteOrder(byteOrder);
    quint32 mark = 0;
    quint8 kind = 0;
    qint32 removedStart = 0;
    qint32 removedEnd = 0;
    qint32 position = 0;
    qint32 viewHeight = 0;
    qint32 wrapMode = 0;
    qint32 resolution = 0;
    Request request;
    DocumentSettings &settings = request.settings;
    stream >> mark >> kind >> request.markup >> request.plain >> request.document >> removedStart >>
        removedEnd >> position >> request.width >> request.fromWidth >> viewHeight >>
        request.paintFrom >> request.resume >> request.paintedFrom >> request.paintedTo >>
        request.serialised >>
        request.edited >> request.painted >> request.edits >> request.limitMs >> request.editLimitMs >>
        settings.font >> wrapMode >>
        settings.margin >> settings.indentWidth >> settings.designMetrics >>
        request.pictureDirectories;
    request.pageLayout = readPageLayout(stream);
    stream >> resolution;
    if (stream.status() != QDataStream::Ok || mark != requestMark || kind < quint8(Kind::Body) ||
        kind > quint8(Kind::GoOn))
        return std::nullopt;
    request.kind = static_cast<Kind>(kind);
    request.removedStart = removedStart;
    request.removedEnd = removedEnd;
    request.position = position;
    request.viewHeight = viewHeight;
    settings.wrapMode = wrapMode;
    request.resolution = resolution;
    return request;
}

std::optional<Answer> decodeAnswer(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(streamVersion);
    stream.setByteOrder(byteOrder);
    quint32 mark = 0;
    quint8 type = 0;
    qint32 step = 0;
    Answer answer;
    stream >> mark >> type >> step >> answer.text >> answer.stepNanoseconds >> answer.yielded >>
        answer.paintedFrom >> answer.paintedTo >> answer.complete >> answer.stopped;
    if (stream.status() != QDataStream::Ok || mark != answerMark ||
        type < quint8(Answer::Type::Ready) || type > quint8(Answer::Type::FirstView) || step < 0)
        return std::nullopt;
    answer.type = static_cast<Answer::Type>(type);
    answer.step = step;
    return answer;
}

void FrameReader::append(const QByteArray &bytes)
{
    if (!m_failed)
        m_buffer += bytes;
}

std::optional<QByteArray> FrameReader::next()
{
    if (m_failed || m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (qsizetype(length) > maximumFrameBytes) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() - 4 < qsizetype(length))
        return std::nullopt;
    QByteArray payload = m_buffer.mid(4, length);
    m_buffer.remove(0, 4 + qsizetype(length));
    return payload;
}

} // namespace trialprotocol
