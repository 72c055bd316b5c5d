/*
 * Offers a copied text selection as plain text, HTML and OpenDocument text. The formats are named
 * without converting anything; the first request for data converts the private document into all
 * three, and the base class stores the results and answers from them.
 */
#include "library/gui/textpanes/selectionmimedata.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>

#include "library/common/trace.h"
#include "library/gui/textpanes/textdocument.h"

namespace {

constexpr char htmlType[] = "text/html";
constexpr char openDocumentType[] = "application/vnd.oasis.opendocument.text";
constexpr char plainTextType[] = "text/plain";

} // namespace

SelectionMimeData::SelectionMimeData(const QTextDocumentFragment &selection)
    : m_selection(new TextDocument(this))
{
    DORVANEL_TRACE();
    // Turned off before the insertion, so that the copy keeps no undo steps.
    m_selection->setUndoRedoEnabled(false);
    QTextCursor(m_selection).insertFragment(selection);
}

SelectionMimeData::~SelectionMimeData()
{
    DORVANEL_TRACE();
}

QStringList SelectionMimeData::formats() const
{
    // An empty selection promises none of the three formats, in line with build, which stores
    // nothing for it.
    if (m_selection->isEmpty())
        return QMimeData::formats();
    return {QString::fromLatin1(plainTextType), QString::fromLatin1(htmlType),
            QString::fromLatin1(openDocumentType)};
}

QVariant SelectionMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // Qt asks through a const object; what is built is this object's own data from then on.
    const_cast<SelectionMimeData *>(this)->build();
    return QMimeData::retrieveData(mimeType, type);
}

void SelectionMimeData::build()
{
    if (m_built)
        return;
    DORVANEL_TRACE();
    // Set before the work, so that a request arriving during it starts no second build.
    m_built = true;
    if (m_selection->isEmpty())
        return;
    setHtml(m_selection->toHtml());
    QBuffer openDocument;
    openDocument.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&openDocument, "ODF");
    // A failed write stores nothing under this type, and the plain text is still set.
    if (writer.write(m_selection))
        setData(QString::fromLatin1(openDocumentType), openDocument.data());
    setText(m_selection->toPlainText());
}
