/*
 * Runs the pane's picture, table, column width, replace and spelling commands, each through a
 * modal dialog. A command first offers itself to waitsItsTurn and returns when that answers true,
 * then leaves a read-only pane alone. While a dialog runs, events are still handled, so the pane
 * may be destroyed or become read-only; the commands therefore hold dialogs by QPointer, and those
 * that edit here test again before touching the document. The last picture directory is one value
 * for all panes of the process.
 */
#include "library/gui/textpanes/texteditor.h"

#include <optional>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QInputDialog>
#include <QListWidget>
#include <QComboBox>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include "library/common/trace.h"
#include "library/gui/textpanes/inserttabledialog.h"
#include "library/gui/textpanes/paneresources.h"
#include "library/gui/textpanes/replacedialog.h"
#include "library/services/settings.h"
#include "library/gui/textpanes/spellcheckerdialog.h"

namespace {

constexpr char pictureSearchPrefix[] = "pictures";
constexpr int minimumColumnWidth = 20;
constexpr int maximumColumnWidth = 9999;

// The directory of the last picture inserted in this process.
QString &lastPictureDirectory()
{
    static QString directory;
    return directory;
}

// The user's home picture directory, looked up once per process, at its first use.
const QString &homePictureDirectory()
{
    static const QString directory = Settings::getHomePictureDirectory();
    return directory;
}

// The alignment of the table dialog's alignment box index, none for an index outside 0 to 3.
std::optional<Qt::Alignment> tableAlignment(int index)
{
    // The order must stay that of the dialog's alignment box: its index 2, for example, gives
    // AlignHCenter.
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                               Qt::AlignJustify};
    // QComboBox answers -1 when no entry is current, which ends here too.
    if (index < 0 || index >= static_cast<int>(std::size(alignments)))
        return std::nullopt;
    return alignments[index];
}

} // namespace

TextEditor::TextEditor(AbstractTextEditorView *window) : AbstractTextEditor(window)
{
    DORVANEL_TRACE();
    // The text wraps at the pane's width, once it was tried there (AbstractTextReader).
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette colours = palette();
    // Qt draws from the Inactive group once the window loses the focus, so setting one group alone
    // would let the selection change its look.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Highlight, QColor(Qt::lightGray));
        colours.setColor(group, QPalette::HighlightedText, QColor(Qt::black));
    }
    setPalette(colours);
}

TextEditor::~TextEditor()
{
    DORVANEL_TRACE();
}

QString TextEditor::pictureStartDirectory()
{
    QString &last = lastPictureDirectory();
    // Clearing goes through the reference, so a directory that has since been removed is forgotten
    // for all panes, not just for this call.
    if (!last.isEmpty() && !QFileInfo(last).isDir())
        last.clear();
    if (!last.isEmpty())
        return last;
    return homePictureDirectory().isEmpty() ? QStringLiteral(".") : homePictureDirectory();
}

QString TextEditor::getPictureFileName(const QString &startDirectory)
{
    DORVANEL_TRACE();
    // The dialog is the pane's child: if the pane is destroyed while exec() runs, the dialog goes
    // with it and the pointer turns null. Nothing of the pane may be used after that.
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, tr("SelectPicture"), startDirectory, tr("PictureFiles"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    // Read before the dialog is deleted, and judged together with the result below.
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

void TextEditor::insertPicture()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { insertPicture(); }))
        return;
    if (isReadOnly())
        return;
    const QPointer<TextEditor> self(this);
    const QString fileName = getPictureFileName(pictureStartDirectory());
    // The pane is tested first, because isReadOnly() on a destroyed pane would be undefined
    // behaviour.
    if (!self || fileName.isEmpty() || isReadOnly())
        return;
    const QFileInfo file(fileName);
    if (!file.isFile())
        return;
    QImageReader reader(file.absoluteFilePath());
    // The whole picture is decoded, which both proves that the file is one and gives the size
    // stored in the format.
    const QImage image = reader.read();
    if (image.isNull())
        return;

    // The document keeps the file's name alone, and the picture path finds the picture by it,
    // as the panes read it: a name that already stands for another file there would show that
    // file instead.
    const QString name = paneresources::pictureName(file.fileName());
    const QString read = paneresources::fileName(QUrl(name));
    if (read.isEmpty())
        return;
    const QFileInfo named(read);
    // Canonical paths are compared so that the same file reached through a symbolic link is no
    // conflict. Choosing /b/cat.png while the name already finds a different /a/cat.png ends in
    // the warning.
    if (named.exists() && named.canonicalFilePath() != file.canonicalFilePath()) {
        showWarning(tr("PictureNameTaken")
                        .arg(file.absoluteFilePath(), file.fileName(), named.canonicalFilePath()));
        return;
    }

    QTextImageFormat format;
    format.setWidth(image.width());
    format.setHeight(image.height());
    format.setName(name);
    textCursor().insertImage(format);

    const QString directory = file.absoluteDir().canonicalPath();
    // A name that already resolves leads to this very file, since any other was turned away above,
    // so the search path grows only for a name not found yet.
    if (!named.exists())
        QDir::addSearchPath(QLatin1String(pictureSearchPrefix), directory);
    // Listed directories, and the home picture directory, are not stored again.
    Settings::instance()->addPictureDirectory(directory);
    // Set only after an insertion, so a cancelled or refused choice leaves the next start
    // directory as it was.
    lastPictureDirectory() = directory;
}

void TextEditor::insertTable()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { insertTable(); }))
        return;
    if (isReadOnly())
        return;
    const QPointer<InsertTableDialog> dialog = new InsertTableDialog(this);
    const int result = dialog->exec();
    if (!dialog)
        return;
    // The dialog would otherwise live on as the pane's child until the pane goes, so each way out
    // deletes it.
    if (result != QDialog::Accepted || isReadOnly()) {
        delete dialog.data();
        return;
    }
    QTextTableFormat format;
    QList<QTextLength> widths;
    const QListWidget *widthList = dialog->columnWidthsListWidget();
    for (int row = 0; row < widthList->count(); ++row)
        widths.append(QTextLength(QTextLength::FixedLength, widthList->item(row)->text().toInt()));
    // Each list row gives one fixed column width, in order: rows "100" and "200" make the first
    // column 100 wide and the second 200.
    format.setColumnWidthConstraints(widths);
    // An index without an alignment only logs a warning; the table is still inserted, with the
    // format's default alignment.
    if (const auto alignment = tableAlignment(dialog->alignmentComboBox()->currentIndex()))
        format.setAlignment(*alignment);
    else
        qWarning("AbstractTextEditor::insertTable(): currentIndex invalid!");
    format.setCellPadding(dialog->cellPaddingSpinBox()->value());
    format.setCellSpacing(dialog->cellSpacingSpinBox()->value());
    // Copied out because the dialog is deleted before the table is inserted.
    const int rows = dialog->rowsSpinBox()->value();
    const int columns = dialog->columnsSpinBox()->value();
    delete dialog.data();
    textCursor().insertTable(rows, columns, format);
}

void TextEditor::setColumnWidth()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { setColumnWidth(); }))
        return;
    {
        // The inner scope keeps this table pointer from being used after the dialog, when the
        // table may no longer exist.
        const QTextCursor cursor = textCursor();
        const QTextTable *table = cursor.currentTable();
        if (isReadOnly() || table == nullptr || !table->cellAt(cursor).isValid())
            return;
    }
    const QPointer<QInputDialog> dialog = new QInputDialog(this);
    // The title is looked up in AbstractTextEditor's translation context, not in this class's.
    dialog->setWindowTitle(AbstractTextEditor::tr("SetColumnWidthDialogTitle"));
    dialog->setInputMode(QInputDialog::IntInput);
    dialog->setIntRange(minimumColumnWidth, maximumColumnWidth);
    dialog->setIntValue(minimumColumnWidth);
    const int result = dialog->exec();
    if (!dialog)
        return;
    const int width = dialog->intValue();
    delete dialog.data();
    if (result != QDialog::Accepted || isReadOnly())
        return;

    // The table is looked up again: the document may have changed while the dialog ran.
    const QTextCursor cursor = textCursor();
    QTextTable *table = cursor.currentTable();
    if (table == nullptr || !table->cellAt(cursor).isValid())
        return;
    const int column = table->cellAt(cursor).column();
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    // A table that came without widths (pasted, or from stored text) gets variable widths for
    // the columns it lacks, so the entry set is always one of the list's.
    while (widths.size() < table->columns())
        widths.append(QTextLength(QTextLength::VariableLength, 0));
    // In a table of three columns without widths, entering 120 with the cursor in the second gives
    // variable, fixed 120, variable.
    widths[column] = QTextLength(QTextLength::FixedLength, width);
    format.setColumnWidthConstraints(widths);
    // The format is a copy, so the new widths take effect only here.
    table->setFormat(format);
}

void TextEditor::replaceText()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { replaceText(); }))
        return;
    if (isReadOnly())
        return;
    const QPointer<ReplaceDialog> dialog = new ReplaceDialog(this, this);
    dialog->exec();
    // Deleting the null pointer left by a dialog that went with the pane does nothing.
    delete dialog.data();
}

void TextEditor::checkSpelling()
{
    DORVANEL_TRACE();
    if (waitsItsTurn([this] { checkSpelling(); }))
        return;
    if (isReadOnly())
        return;
    const QPointer<TextEditor> self(this);
    // The document moves this cursor along with its text: replacing a four-letter word before it
    // by a six-letter one takes it from position 50 to 52, so it returns to the same place in the
    // text.
    const QTextCursor before = textCursor();
    const QPointer<SpellCheckerDialog> dialog = new SpellCheckerDialog(this, this);
    dialog->exec();
    delete dialog.data();
    if (!self)
        return;
    setTextCursor(before);
    ensureCursorVisible();
}

void TextEditor::hidePane()
{
    DORVANEL_TRACE();
    hide();
}

void TextEditor::showPane()
{
    DORVANEL_TRACE();
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    show();
}

void TextEditor::resetPane()
{
    DORVANEL_TRACE();
    // Works on the document directly, so a read-only pane is emptied too, and the undo history
    // goes with the text.
    document()->clear();
}
