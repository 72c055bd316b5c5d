/*
 * Turns each document key into a row of the key pane. A constant table fixes the column titles and
 * row layout, while addDocumentKey supplies the document name and revision and leaves the rest to
 * the base class.
 */
#include "client/keys/documentkeyspanetreewidget.h"

#include "library/common/trace.h"
#include "library/database/lib/dbtimestamp.h"
#include "library/records/documentkeyreader.h"
#include "schema/recordmetatypes.h"

namespace {

const KeysPaneTreeWidget::Layout documentLayout = {
    {"Owner", "Document", "Revision", "Active", "Hours", "Region", "Duration", "Expiration"},
    3,
    true,
    2,
    {keybits::documentPermissions.begin(), keybits::documentPermissions.end()},
    15,
    23,
};

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

DocumentKeysPaneTreeWidget::DocumentKeysPaneTreeWidget(QWidget *parent)
    : KeysPaneTreeWidget(documentLayout, parent)
{
    DORVANEL_TRACE();
}

DocumentKeysPaneTreeWidget::~DocumentKeysPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void DocumentKeysPaneTreeWidget::addDocumentKey(const yvex::data::DocumentKey &key)
{
    DORVANEL_TRACE();
    const DocumentKeyReader reader(&key);
    KeyRow row;
    row.name = text(reader.getDocumentName());
    const std::string revision = reader.getDocumentRevision();
    // An empty revision is not parsed and leaves the cell text unset.
    if (!revision.empty())
        row.revision = text(formatLocalTimestampOrBlank(parseTimestamp(revision)));
    // The variant holds its own copy of the key, while the reader depends on the caller's object.
    addKeyRow(row, QVariant::fromValue(key), reader);
}
