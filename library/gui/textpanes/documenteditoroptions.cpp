/*
 * Reads and writes the editor window's layout options in the shared settings. One table, indexed
 * by the option, supplies both the settings key and the fallback, so reading and writing an option
 * meet at the same key. Nothing is cached here: each read asks the settings again.
 */
#include "library/gui/textpanes/documenteditoroptions.h"

#include "library/common/trace.h"
#include "library/services/settings.h"

namespace {

struct OptionRow
{
    // Last part of the settings key; after a change to it, values stored under the old key are no
    // longer found.
    const char *name;
    bool isArea;
    int defaultValue;
};

// By option, in the order of the enumeration.
const OptionRow optionRows[DocumentEditorOptions::OptionCount] = {
    {"StandardToolBarDisplay", false, 1},
    {"FormattingToolBarDisplay", false, 1},
    {"IconToolBarDisplay", false, 0},
    {"UrlAttachmentsDockWidgetDisplay", false, 0},
    {"StandardToolBarArea", true, 4},
    {"FormattingToolBarArea", true, 4},
    {"IconToolBarArea", true, 4},
    {"UrlAttachmentsDockWidgetArea", true, 8},
    {"RevisionHistoryDockWidgetArea", true, 1},
    {"StandardToolBarBreak", false, 0},
    {"FormattingToolBarBreak", false, 1},
    {"IconToolBarBreak", false, 0},
};

} // namespace

// The option indexes the table unchecked, so it must be below OptionCount. StandardToolBarArea,
// the fifth row, gives "DocumentEditor/Options/StandardToolBarArea".
QString DocumentEditorOptions::key(Option option)
{
    return QStringLiteral("DocumentEditor/Options/") + QLatin1String(optionRows[option].name);
}

int DocumentEditorOptions::defaultValue(Option option)
{
    return optionRows[option].defaultValue;
}

bool DocumentEditorOptions::flag(Option option)
{
    DORVANEL_TRACE();
    // The table holds flags as numbers, so the fallback is turned into a bool first: 1 gives true,
    // 0 false.
    return Settings::instance()->value(key(option), defaultValue(option) != 0).toBool();
}

int DocumentEditorOptions::area(Option option)
{
    DORVANEL_TRACE();
    return Settings::instance()->value(key(option), defaultValue(option)).toInt();
}

void DocumentEditorOptions::setFlag(Option option, bool value)
{
    DORVANEL_TRACE();
    Settings::instance()->setValue(key(option), value);
}

void DocumentEditorOptions::setArea(Option option, int value)
{
    DORVANEL_TRACE();
    Settings::instance()->setValue(key(option), value);
}
