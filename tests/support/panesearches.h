#pragma once

#include <QAction>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "library/gui/textpanes/abstracttexteditorview.h"
#include "tests/support/itemclicks.h"

// The roads on which an editor window's search dialog moves its pane's cursor, for the tests that
// close a window under such a dialog: the window's command that opens the dialog, and the
// dialog's button that searches.
namespace testsupport {

struct PaneSearch
{
    const char *name;
    QAction *(AbstractTextEditorView::*command)() const;
    const char *button;

    // Searches the dialog's pane for the text as a user does: types it, presses the button.
    void run(QWidget &dialog, const QString &text) const
    {
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("findText"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
        EXPECT_TRUE(clickButton(dialog, QString::fromLatin1(button))) << button;
    }
};

inline const PaneSearch paneSearches[] = {
    {"Find, a word found", &AbstractTextEditorView::findAction, "Find"},
    {"Find, every match marked", &AbstractTextEditorView::findAction, "Find All"},
    {"Replace, a word found", &AbstractTextEditorView::replaceAction, "Find"},
    {"Replace, every match marked", &AbstractTextEditorView::replaceAction, "Find All"},
};

} // namespace testsupport
