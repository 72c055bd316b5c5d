#include "library/gui/textpanes/abstracttextreader.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/common/utf8cut.h"
#include "library/gui/textpanes/finddialog.h"
#include "library/gui/textpanes/panemarkup.h"
#include "library/gui/textpanes/paneresources.h"
#include "library/gui/textpanes/selectionmimedata.h"
#include "library/gui/warningbox.h"
#include "library/gui/windowteardown.h"
#include "library/services/linguist.h"

namespace {

// The property of a document that keeps the notice of what a pane shows of it.
constexpr char noticeProperty[] = "paneNotice";

unsigned int lengthOf(const QString &text)
{
    return static_cast<unsigned int>(text.size());
}

// The directory of the last file exported in this process.
QString &lastExportDirectory()
{
    static QString directory;
    return directory;
}

// The most bytes a file name holds on the file systems the program writes to (NAME_MAX).
constexpr std::size_t maximumFileNameBytes = 255;

// The proposed name (a subject or a document name: another user's text) as a plain file name
// of the start directory, with the filter's suffix; empty when nothing is left. What Qt's file
// classes or the save dialog would read as more than a name goes:
// - control characters are dropped, and a path separator or a quote (the dialog's list of names)
//   is made "_";
// - leading dots and blanks are dropped (no hidden file), and a leading "~" is made "_";
// - a ":" that ends a resource (":x") or search-path prefix ("pictures:x") is made "_";
// - the name ends in ".suffix" (appended unless it is there), so that it never names a directory
//   the dialog would open instead, and it is cut on a whole character to the bytes a file name
//   can hold.
QString exportFileName(const QString &proposed, const QString &suffix)
{
    QString name;
    for (const QChar character : proposed) {
        if (character.category() == QChar::Other_Control)
            continue;
        const bool replaced = character == QLatin1Char('/') || character == QLatin1Char('\\') ||
                              character == QLatin1Char('"');
        name += replaced ? QChar(QLatin1Char('_')) : character;
    }
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    name.remove(0, start);
    if (name.isEmpty())
        return name;
    if (name.at(0) == QLatin1Char('~'))
        name[0] = QLatin1Char('_');
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon == 0 || (colon > 0 && !QDir::searchPaths(name.left(colon)).isEmpty()))
        name[colon] = QLatin1Char('_');

    QString ending = QLatin1Char('.') + suffix;
    if (name.endsWith(ending, Qt::CaseInsensitive)) {
        ending = name.right(ending.size());
        name.chop(ending.size());
    }
    const std::size_t endingBytes = static_cast<std::size_t>(ending.toUtf8().size());
    return QString::fromStdString(common::cutUtf8(name, maximumFileNameBytes - endingBytes)) +
           ending;
}

// Where an export's save dialog starts, as the header tells: the start directory followed by
// "/" and the offered name, or the directory alone when no name is offered. The name is joined
// as text: Qt's path joins read a name with ":" as a path of its own.
QString exportStartPath(const QString &proposedFileName, const QString &suffix)
{
    QString &last = lastExportDirectory();
    if (!last.isEmpty() && !QFileInfo(last).isDir())
        last.clear();
    const QString directory =
        QDir::cleanPath(QDir(last.isEmpty() ? QDir::homePath() : last).absolutePath());
    const QString name = exportFileName(proposedFileName, suffix);
    const QString path = directory + QLatin1Char('/') + name;
    // A directory of that name would be opened instead of offered.
    return name.isEmpty() || QFileInfo(path).isDir() ? directory : path;
}

// When the file was last changed, or an invalid time when there is no such file.
QDateTime lastModified(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

// The size the print preview opens at: most of the screen's height, and as wide as a page of the
// printer at that height plus room for the frame, within most of the screen's width, so that the
// preview (which fits a whole page in view) shows a page at a size that can be read.
QSize previewSize(const QWidget &dialog, const QPrinter &printer)
{
    const QRect screen = dialog.screen()->availableGeometry();
    const QSizeF page = printer.pageLayout().fullRect().size();
    const int height = screen.height() * 85 / 100;
    const int pageWidth =
        page.height() > 0 ? qRound(height * page.width() / page.height()) : height;
    return {qMin(screen.width() * 85 / 100, pageWidth + 100), height};
}

} // namespace

AbstractTextReader::AbstractTextReader(QWidget *parent)
    : QTextEdit(parent), m_notice(new QLabel(this))
{
    DORVANEL_TRACE();
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QTextEdit::copyAvailable, this, &AbstractTextReader::updateCopyAvailable);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setMargin(4);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    m_notice->hide();
    // A document emptied (cleared, say) shows no notice over nothing.
    connect(this, &QTextEdit::textChanged, this, &AbstractTextReader::showNotice);
}

AbstractTextReader::~AbstractTextReader()
{
    DORVANEL_TRACE();
    // The pane goes with its window (closed under one of the pane's dialogs, say): a search
    // dialog still open over it puts nothing back into it, since what a changed cursor would
    // reach (the editor's part of the pane, the window's controls) is already gone. The dialogs
    // then go first, while the pane's own slots that they reach still exist.
    for (SearchDialog *dialog : findChildren<SearchDialog *>(Qt::FindDirectChildrenOnly))
        dialog->releasePane();
    qDeleteAll(findChildren<QDialog *>(Qt::FindDirectChildrenOnly));
}

bool AbstractTextReader::isCopyAvailable() const
{
    return m_copyAvailable;
}

void AbstractTextReader::showHtml(const QString &html)
{
    DORVANEL_TRACE();
    const panemarkup::Layout layout = panemarkup::setHtml(*document(), html);
    // As QTextEdit's own setHtml leaves the pane: the cursor at the start, nothing modified.
    setTextCursor(QTextCursor(document()));
    document()->setModified(false);
    ensureCursorVisible();
    QStringList notice = layoutNotice(layout);
    if (!notice.isEmpty())
        notice << tr("BodyStoredAsWritten");
    document()->setProperty(noticeProperty, notice.join(QLatin1Char(' ')));
    showNotice();
}

QStringList AbstractTextReader::layoutNotice(const panemarkup::Layout &layout) const
{
    QStringList notice;
    if (layout.cut)
        notice << tr("BodyCut").arg(panemarkup::maximumCharacters);
    if (layout.shortened)
        notice << tr("BodyShortened");
    if (layout.flattened)
        notice << tr("BodyFlattened");
    if (layout.simplified)
        notice << tr("BodySimplified");
    return notice;
}

QString AbstractTextReader::notice() const
{
    return m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

void AbstractTextReader::setDocument(QTextDocument *document)
{
    DORVANEL_TRACE();
    QTextEdit::setDocument(document);
    showNotice();
}

void AbstractTextReader::showNotice()
{
    const QString text = document()->property(noticeProperty).toString();
    const bool shown = !text.isEmpty() && !document()->isEmpty();
    if (shown == m_notice->isVisibleTo(this) && text == m_notice->text())
        return;
    m_notice->setText(text);
    m_notice->setVisible(shown);
    placeNotice();
}

void AbstractTextReader::placeNotice()
{
    // Over the text alone, not over a scroll bar beside it.
    const int width = viewport()->width();
    const int height = m_notice->isVisibleTo(this) ? m_notice->heightForWidth(width) : 0;
    setViewportMargins(0, height, 0, 0);
    const QRect text = viewport()->geometry();
    m_notice->setGeometry(text.x(), text.y() - height, width, height);
}

void AbstractTextReader::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    keepLayoutWidth();
    placeNotice();
}

void AbstractTextReader::keepLayoutWidth()
{
    // Narrower than that, the text is laid out that wide and scrolls sideways.
    const bool narrow = viewport()->width() < layoutbudget::minimumWidth;
    const LineWrapMode mode = lineWrapMode();
    if (narrow && mode == QTextEdit::WidgetWidth) {
        setLineWrapColumnOrWidth(layoutbudget::minimumWidth);
        setLineWrapMode(QTextEdit::FixedPixelWidth);
    } else if (!narrow && mode == QTextEdit::FixedPixelWidth &&
               lineWrapColumnOrWidth() == layoutbudget::minimumWidth) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

QMimeData *AbstractTextReader::createMimeDataFromSelection() const
{
    DORVANEL_TRACE();
    return new SelectionMimeData(textCursor().selection());
}

void AbstractTextReader::insertFromMimeData(const QMimeData *source)
{
    DORVANEL_TRACE();
    if (source == nullptr || isReadOnly())
        return;
    const bool rich = acceptRichText() && source->hasHtml();
    if (!rich && !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    // Held to the room the document leaves where it lands, as deep as the cursor stands.
    const layoutbudget::Room room = panemarkup::roomAt(cursor);
    panemarkup::Layout layout;
    const QTextDocumentFragment fragment =
        rich ? panemarkup::fragment(source->html(), room, &layout)
             : panemarkup::plainFragment(source->text(), room, &layout);
    cursor.insertFragment(fragment);
    setTextCursor(cursor);
    ensureCursorVisible();
    if (!layout.asWritten()) {
        QStringList notice = layoutNotice(layout);
        notice.prepend(tr("PasteNotAsWritten"));
        document()->setProperty(noticeProperty, notice.join(QLatin1Char(' ')));
        showNotice();
    }
}

QVariant AbstractTextReader::loadResource(int type, const QUrl &name)
{
    DORVANEL_TRACE();
    return paneresources::load(type, name);
}

void AbstractTextReader::findText()
{
    DORVANEL_TRACE();
    const QPointer<FindDialog> dialog = new FindDialog(this, this);
    dialog->exec();
    delete dialog.data();
}

void AbstractTextReader::exportToTextFile(const QString &proposedFileName)
{
    DORVANEL_TRACE();
    const QPointer<AbstractTextReader> self(this);
    const QString suffix = QStringLiteral("txt");
    const QString fileName =
        getSaveFileName(tr("ExportToTextFile"), exportStartPath(proposedFileName, suffix),
                        QStringLiteral("Text Files (*.txt)"), suffix);
    if (!self || fileName.isEmpty())
        return;
    QTextDocumentWriter writer(fileName, QByteArray());
    if (!writer.write(document())) {
        warnFileNotWritten(fileName);
        return;
    }
    lastExportDirectory() = QFileInfo(fileName).absolutePath();
    emit exportBytesToTextFile(documentLength());
}

void AbstractTextReader::exportToPdfFile(const QString &proposedFileName)
{
    DORVANEL_TRACE();
    const QPointer<AbstractTextReader> self(this);
    const QString suffix = QStringLiteral("pdf");
    const QString fileName =
        getSaveFileName(tr("ExportToPdfFile"), exportStartPath(proposedFileName, suffix),
                        QStringLiteral("PDF Files (*.pdf)"), suffix);
    if (!self || fileName.isEmpty())
        return;
    const QDateTime before = lastModified(fileName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(fileName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    document()->print(&printer);
    // The printer reports no failure: a PDF was written only when the file is there, not empty,
    // and new.
    const QFileInfo written(fileName);
    if (!written.exists() || written.size() == 0 || written.lastModified() == before) {
        warnFileNotWritten(fileName);
        return;
    }
    lastExportDirectory() = written.absolutePath();
    emit exportBytesToPdfFile(documentLength());
}

void AbstractTextReader::print(const QString &documentName)
{
    DORVANEL_TRACE();
    Q_UNUSED(documentName)
    const QPointer<AbstractTextReader> self(this);
    QPrinter printer(QPrinter::HighResolution);
    if (!execPrintDialog(printer) || !self)
        return;
    printPane(&printer);
    emit printBytes(documentLength());
}

void AbstractTextReader::printPreview(const QString &documentName)
{
    DORVANEL_TRACE();
    Q_UNUSED(documentName)
    const QPointer<AbstractTextReader> self(this);
    QPrinter printer(QPrinter::HighResolution);
    if (!execPrintPreview(printer) || !self)
        return;
    emit printBytes(documentLength());
}

void AbstractTextReader::copyToClipboard()
{
    DORVANEL_TRACE();
    if (!m_copyAvailable)
        return;
    const QString selected = textCursor().selectedText();
    copy();
    emit copyBytesToClipboard(lengthOf(selected));
}

void AbstractTextReader::updateCopyAvailable(bool available)
{
    DORVANEL_TRACE();
    m_copyAvailable = available;
}

void AbstractTextReader::mouseMoveEvent(QMouseEvent *event)
{
    const windowteardown::NestedLoopGuard dragRuns(*this);
    QTextEdit::mouseMoveEvent(event);
}

void AbstractTextReader::focusInEvent(QFocusEvent *event)
{
    DORVANEL_TRACE();
    emit focusIn(event);
    QTextEdit::focusInEvent(event);
}

QString AbstractTextReader::getSaveFileName(const QString &caption, const QString &startPath,
                                            const QString &filter, const QString &suffix)
{
    DORVANEL_TRACE();
    // The dialog is given the directory alone and then the file by its whole path: given the
    // file's path, or its name alone, it would read a name with ":" as a path of its own.
    const QFileInfo start(startPath);
    const bool named = !start.isDir();
    const QPointer<QFileDialog> dialog =
        new QFileDialog(this, caption, named ? start.path() : startPath, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (named)
        dialog->selectFile(startPath);
    // A bare name gets the filter's suffix here, so the overwrite question names the real file.
    dialog->setDefaultSuffix(suffix);
    const int result = dialog->exec();
    if (!dialog)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

bool AbstractTextReader::execPrintDialog(QPrinter &printer)
{
    DORVANEL_TRACE();
    const QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, this);
    // Printing goes to a printer only: a PDF is written by the export command alone.
    dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, textCursor().hasSelection());
    dialog->setWindowTitle(tr("PrintDialog"));
    const int result = dialog->exec();
    if (!dialog)
        return false;
    delete dialog.data();
    return result == QDialog::Accepted;
}

bool AbstractTextReader::execPrintPreview(QPrinter &printer)
{
    DORVANEL_TRACE();
    const QPointer<QDialog> dialog = new QDialog(this);
    dialog->setWindowTitle(tr("PrintPreviewDialog"));
    auto *preview = new QPrintPreviewWidget(&printer, dialog);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &AbstractTextReader::printPane,
            Qt::DirectConnection);
    auto *printButton = new QPushButton(tr("PrintPreviewPrint"), dialog);
    auto *closeButton = new QPushButton(Linguist::tr("Close"), dialog);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(preview);
    layout->addLayout(buttons);
    // Print runs the same print dialog as the pane's own print command, then prints the pages.
    connect(printButton, &QPushButton::clicked, dialog, [this, dialog, preview, &printer] {
        if (!execPrintDialog(printer) || !dialog)
            return;
        preview->print();
        dialog->accept();
    });
    connect(closeButton, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->resize(previewSize(*dialog, printer));
    const int result = dialog->exec();
    if (!dialog)
        return false;
    delete dialog.data();
    return result == QDialog::Accepted;
}

void AbstractTextReader::printPane(QPrinter *printer)
{
    DORVANEL_TRACE();
    QTextEdit::print(printer);
}

void AbstractTextReader::warnFileNotWritten(const QString &fileName)
{
    DORVANEL_TRACE();
    showWarning(tr("FileNotWritten").arg(QFileInfo(fileName).absoluteFilePath()));
}

void AbstractTextReader::showWarning(const QString &text)
{
    DORVANEL_TRACE();
    showWarningBox(this, text);
}

unsigned int AbstractTextReader::documentLength() const
{
    return lengthOf(document()->toPlainText());
}
