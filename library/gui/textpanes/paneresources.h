#pragma once

#include <optional>

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVariant>

class QUrl;

// What a rich-text pane may read for a picture, style sheet or other resource that its HTML
// names. A document or message body comes from another user, so the name is never taken as a
// path: a pane reads only
// - the program's own resources (":..." or "qrc:/..."), such as the editor's icons, and
// - a picture of the picture path named "pictures:<file name>", as the editors store the
//   pictures they insert (pictureName): any file name of one path segment, so none that could
//   leave the picture directories (no "/", not "." or "..");
// and only a regular file of at most maximumBytes. Every other source (an absolute or relative
// path, a "file:" or any other URL, a FIFO, a device, a directory, a larger file) is not read,
// not even opened: a picture shows as missing instead.
//
// Every pane reads through here: the panes' documents (TextDocument) and the panes themselves
// (AbstractTextReader, for a pane left with its own document) give a resource nothing else.
namespace paneresources {

// The most a pane reads of one source: 128 MiB, Qt's image reader's allocation limit, the
// largest picture it decodes and so the largest the editor can insert (a picture file is
// hardly ever larger than the image it decodes to); a source of the picture path or the
// program's resources is never read past it.
constexpr qint64 maximumBytes = qint64(128) * 1024 * 1024;

// The name under which a document holds the picture of the picture path with that file name:
// "pictures:" and the file name, "%", "#" and "?" percent-encoded ("%25", "%23", "%3F") so that
// the name, read as the URL it is given to a pane as, stands for that file name again. A name
// without these characters is held as it is, as documents have always held it.
QString pictureName(const QString &fileName);

// The file name that Qt's file classes read the source through (":/...", or "pictures:<name>"
// for the picture path), or the empty text for a source that a pane does not read. A picture
// name stands for its URL's path, query and fragment together, decoded: the editors' names read
// back as stored, and so do names stored before "#" and "?" were encoded.
QString fileName(const QUrl &source);

// The source's bytes when a pane may read it and it is a regular file of at most maximumBytes.
std::optional<QByteArray> read(const QUrl &source);

// The size of the picture the source holds, read from its header alone, when a pane may read it
// and it is a regular file of at most maximumBytes; an invalid size otherwise.
QSize pictureSize(const QUrl &source);

// What a document is given for the source: for a picture (QTextDocument::ImageResource) the
// picture, or the missing-picture mark when the source may not be read or holds no picture (a
// pixmap in the GUI thread, an image elsewhere, as Qt's own loader gives); for any other kind the
// bytes, or no bytes. Never an empty value: that would let Qt read the source itself.
QVariant load(int type, const QUrl &source);

} // namespace paneresources
