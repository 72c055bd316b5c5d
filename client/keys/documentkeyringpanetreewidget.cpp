/*
 * Puts a typed face for document keys on the generic keyring pane. Each slot wraps its key in a
 * QVariant, or passes on a plain user id or item, and leaves the work on the rows to the base
 * class. The layout and the kind given to the base constructor fit that class to documents.
 */
#include "client/keys/documentkeyringpanetreewidget.h"

#include <vector>

#include "library/common/trace.h"
#include "schema/recordmetatypes.h"

const KeyringPaneTreeWidget::Layout &DocumentKeyringPaneTreeWidget::layout()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Layout table = {
        {"User", "Active", "Revision", "Hours", "Region", "Duration", "Expiration"},
        groups(2, keybits::documentPermissions, 15, 23)};
    return table;
}

// layout is static, so it can be called here before the base part exists.
DocumentKeyringPaneTreeWidget::DocumentKeyringPaneTreeWidget(QWidget *parent)
    : KeyringPaneTreeWidget(parent, layout(), documentKeyringKind())
{
    DORVANEL_TRACE();
}

DocumentKeyringPaneTreeWidget::~DocumentKeyringPaneTreeWidget()
{
    DORVANEL_TRACE();
}

void DocumentKeyringPaneTreeWidget::addDocumentKey(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    addKey(QVariant::fromValue(documentKey));
}

void DocumentKeyringPaneTreeWidget::addDocumentKeys(
    const google::protobuf::RepeatedPtrField<yvex::data::DocumentKey> &documentKeys)
{
    DORVANEL_TRACE();
    std::vector<QVariant> keys;
    keys.reserve(static_cast<std::size_t>(documentKeys.size()));
    for (const yvex::data::DocumentKey &documentKey : documentKeys)
        keys.push_back(QVariant::fromValue(documentKey));
    addKeys(keys);
}

void DocumentKeyringPaneTreeWidget::updateDocumentKey(const yvex::data::DocumentKey &documentKey)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(documentKey));
}

// Takes the same path as updateDocumentKey; the caller supplies the record to go back to.
void DocumentKeyringPaneTreeWidget::revertDocumentKey(const yvex::data::DocumentKey &documentKeyBase)
{
    DORVANEL_TRACE();
    refreshKey(QVariant::fromValue(documentKeyBase));
}

void DocumentKeyringPaneTreeWidget::deleteDocumentKey(int userId)
{
    DORVANEL_TRACE();
    removeKey(userId);
}

void DocumentKeyringPaneTreeWidget::documentKeyChanged(QTreeWidgetItem *item, int column)
{
    DORVANEL_TRACE();
    keyChanged(item, column);
}
