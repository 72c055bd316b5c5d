// Not a test: draws an editor window with its three tool bars and an inserted icon, one over a
// body that could not be laid out in time under its notice, the replace,
// spell-check and insert-table dialogs over a sample text, the document editor options and the
// picture directories dialog, and saves them as PNG pictures for the README (run by
// scripts/screenshots.sh under Xvfb).

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>

#include "library/gui/textpanes/documenteditoroptionsdialog.h"
#include "library/services/helpers.h"
#include "library/gui/textpanes/picturedirectoriesdialog.h"
#include "library/gui/textpanes/texteditorview.h"
#include "library/gui/textpanes/inserttabledialog.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/services/spellchecker.h"
#include "library/gui/textpanes/spellcheckerdialog.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/hostilebodies.h"

namespace {

const char sampleText[] =
    "Quarterly report\n\nThe comittee met on Tuesday to review the budjet for the coming year. "
    "The report lists every project, its owner and its state, and the risks that the "
    "comittee should follow until the next meeting.";

bool save(QWidget &widget, const QDir &directory, const char *name)
{
    widget.show();
    widget.raise();
    QApplication::processEvents();
    const bool ok = widget.grab().save(directory.filePath(QString::fromLatin1(name)), "PNG");
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", name);
    return ok;
}

// An editor window arranged as the concrete windows arrange theirs.
class SampleEditorWindow final : public editortest::BuiltEditorView<DocumentEditor>
{
public:
    SampleEditorWindow() { setWindowTitle(QStringLiteral("Quarterly report")); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: editing_screenshots DOCS_DIR\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const auto translator = testsupport::installEnglishCatalogue();
    QTemporaryFile dic;
    QTemporaryFile aff;
    SpellChecker::instance()->setDictionaryPath(
        copyToTemporaryFile(QStringLiteral(":resources/resource.dic"), dic).toStdString());
    SpellChecker::instance()->setAffixPath(
        copyToTemporaryFile(QStringLiteral(":resources/resource.aff"), aff).toStdString());
    SpellChecker::instance()->reset();

    editortest::EditorWindow pane;
    pane.window->resize(900, 600);
    pane.setText(QString::fromLatin1(sampleText));
    pane.window->show();

    bool ok = true;
    {
        ReplaceDialog replace(pane.editor, pane.window);
        replace.findChild<QLineEdit *>(QStringLiteral("findText"))->setText(QStringLiteral("comittee"));
        replace.findChild<QLineEdit *>(QStringLiteral("replaceWith"))->setText(QStringLiteral("committee"));
        for (QPushButton *button : replace.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Find All"))
                button->click();
        ok = save(replace, directory, "replace-dialog.png") && ok;
    }
    {
        SpellCheckerDialog spelling(pane.editor, pane.window);
        ok = save(spelling, directory, "spell-checker-dialog.png") && ok;
    }
    {
        InsertTableDialog table(pane.window);
        table.rowsSpinBox()->setValue(3);
        table.columnsSpinBox()->setValue(3);
        ok = save(table, directory, "insert-table-dialog.png") && ok;
    }
    {
        SampleEditorWindow window;
        window.resize(1000, 620);
        window.editor()->setPlainText(QString::fromLatin1(sampleText));
        window.editor()->moveCursor(QTextCursor::End);
        window.editor()->insertPlainText(QStringLiteral("\nApproved "));
        window.iconSelectionToolButton()->click();
        ok = save(window, directory, "editor-window.png") && ok;
    }
    {
        // A body whose tables nest too deep to lay out in time (Qt takes half a minute), under
        // the pane's notice and its offer.
        const testsupport::TrialLimits limits(
            {std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)});
        SampleEditorWindow window;
        window.resize(1000, 420);
        window.show();
        window.editor()->showHtml(testsupport::nestedTables(20, QStringLiteral("Figures by quarter")));
        ok = testsupport::trialsDecided() && ok;
        ok = save(window, directory, "pane-notice.png") && ok;
    }
    {
        DocumentEditorOptionsDialog options;
        ok = save(options, directory, "document-editor-options.png") && ok;
    }
    {
        PictureDirectoriesDialog pictures;
        auto *home = new QListWidgetItem(QDir::homePath() + QStringLiteral("/Pictures"),
                                         pictures.getListWidget());
        home->setFlags(Qt::NoItemFlags);
        pictures.getListWidget()->addItem(QStringLiteral("/srv/shared/pictures"));
        pictures.getListWidget()->addItem(QStringLiteral("/home/ada/Documents/diagrams"));
        ok = save(pictures, directory, "picture-directories.png") && ok;
    }
    SpellChecker::instance()->finishLoading();
    return ok ? 0 : 1;
}
