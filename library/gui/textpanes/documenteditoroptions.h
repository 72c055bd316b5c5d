#pragma once

#include <QString>

// The document editor window's default layout, as the user's settings keep it under
// "DocumentEditor/Options/": for each tool bar (standard, formatting, icon) whether it is shown,
// its area and whether a tool bar break follows it; for the URL attachments dock whether it is
// shown and its area; for the revision history dock its area. Areas are Qt's: 1 left, 2 right,
// 4 top, 8 bottom. One table holds the twelve keys and their defaults; the options dialog and the
// document editor window both read them through here, so the defaults are the same everywhere.
class DocumentEditorOptions final
{
public:
    enum Option
    {
        StandardToolBarDisplay,
        FormattingToolBarDisplay,
        IconToolBarDisplay,
        UrlAttachmentsDockWidgetDisplay,
        StandardToolBarArea,
        FormattingToolBarArea,
        IconToolBarArea,
        UrlAttachmentsDockWidgetArea,
        RevisionHistoryDockWidgetArea,
        StandardToolBarBreak,
        FormattingToolBarBreak,
        IconToolBarBreak,
        OptionCount
    };

    DocumentEditorOptions() = delete;

    // The settings key, "DocumentEditor/Options/<name>".
    static QString key(Option option);
    // The value stored under a flag's key, or its default when absent.
    static bool flag(Option option);
    // The value stored under an area's key, or its default when absent (as stored: it may be
    // none of 1, 2, 4, 8).
    static int area(Option option);
    // The value when nothing is stored (a flag as 0 or 1).
    static int defaultValue(Option option);
    static void setFlag(Option option, bool value);
    static void setArea(Option option, int value);
};
