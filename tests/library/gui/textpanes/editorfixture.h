#pragma once

// A text editor in its window, as the editor windows hold one, for the text-pane tests: the
// window's Undo, Redo, Cut, Copy and Paste actions are real, the English catalogue is installed,
// and the pane's dialogs can be answered by a ModalAnswerer or skipped through its seams.

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include "library/gui/textpanes/abstracttexteditorview.h"
#include "library/gui/textpanes/textdocument.h"
#include "library/gui/textpanes/texteditor.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/trials.h"

namespace editortest {

// A text editor whose save dialog, picture dialog and print dialog can be answered without a
// person: a name set here is the answer, and the print dialog, when told to accept, sends the
// pages into a PDF file.
class SeamedEditor final : public TextEditor
{
public:
    using TextEditor::TextEditor;

    QString saveFileName;       // the answer of the save dialog, when set
    bool useSaveDialog = false; // run the real dialog instead
    QString pictureFileName;    // the answer of the picture dialog
    bool usePictureDialog = false;
    QString startDirectorySeen;  // where the picture dialog would have started
    bool acceptPrint = false;    // the print dialog's answer, when not the real one
    bool usePrintDialog = false; // run the real print dialog
    QString printFile;           // where accepted pages go
    bool printSelection = false; // the range chosen in the print dialog

    static QString startDirectory() { return pictureStartDirectory(); }

    // The clipboard roads that have no slot: what a drag or the X11 selection carries out, and
    // what a drop or a middle click brings in.
    QMimeData *mimeDataFromSelection() const { return createMimeDataFromSelection(); }
    bool canInsert(const QMimeData *source) const { return canInsertFromMimeData(source); }
    void insertMimeData(const QMimeData *source) { insertFromMimeData(source); }

protected:
    QString getSaveFileName(const QString &caption, const QString &proposed, const QString &filter,
                            const QString &suffix) override
    {
        if (useSaveDialog)
            return TextEditor::getSaveFileName(caption, proposed, filter, suffix);
        return saveFileName;
    }

    QString getPictureFileName(const QString &startDirectory) override
    {
        startDirectorySeen = startDirectory;
        if (usePictureDialog)
            return TextEditor::getPictureFileName(startDirectory);
        return pictureFileName;
    }

    bool execPrintDialog(QPrinter &printer) override
    {
        if (usePrintDialog)
            return TextEditor::execPrintDialog(printer);
        if (!acceptPrint)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setPrintRange(printSelection ? QPrinter::Selection : QPrinter::AllPages);
        return true;
    }
};

// The window and its pane; the document belongs to the window.
struct EditorWindow
{
    EditorWindow()
        : window(new AbstractTextEditorView), editor(new SeamedEditor(window)),
          document(new TextDocument(window))
    {
        window->initializeEditMenu();
        editor->setDocument(document);
        window->setCentralWidget(editor);
    }
    ~EditorWindow() { delete window.data(); }

    void setText(const QString &text) { editor->setPlainText(text); }
    // Selects from position to position in the pane.
    void select(int from, int to)
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    QPointer<AbstractTextEditorView> window;
    SeamedEditor *editor;
    TextDocument *document;
};

// Installs the English catalogue for a whole test program.
class CatalogueEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { m_translator = testsupport::installEnglishCatalogue(); }
    void TearDown() override { m_translator.reset(); }

private:
    std::unique_ptr<QTranslator> m_translator;
};

// Runs a program and returns what it wrote to standard output; empty when it did not run.
inline QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return QByteArray();
    return process.readAllStandardOutput();
}

// The python3 that the build uses (DORVANEL_PYTHON), else the one on the path.
inline QString python()
{
    const QByteArray configured = qgetenv("DORVANEL_PYTHON");
    return configured.isEmpty() ? QStringLiteral("python3") : QString::fromLocal8Bit(configured);
}

} // namespace editortest
