#include "library/gui/textpanes/replacedialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/gui/textpanes/textscan.h"
#include "library/gui/textpanes/trialrun.h"

namespace {

// Holds a document's layout while many separate edits are made: a document without a page size
// is not laid out, and on a change its layout only drops the lines of the paragraphs that changed.
// Laying the shown document out again after each edit would cost up to its length each time. The
// page size comes back when the hold ends, and with it one layout of the whole document, done at
// once (Qt's own, in steps over timer events, may take far longer).
class LayoutHold final
{
public:
    explicit LayoutHold(QTextDocument *document)
        : m_document(document), m_pageSize(document->pageSize())
    {
        m_document->setPageSize(QSizeF(0, 0));
    }
    ~LayoutHold()
    {
        m_document->setPageSize(m_pageSize);
        trialrun::finishLayout(*m_document);
    }
    LayoutHold(const LayoutHold &) = delete;
    LayoutHold &operator=(const LayoutHold &) = delete;

private:
    QTextDocument *const m_document;
    const QSizeF m_pageSize;
};

} // namespace

ReplaceDialog::ReplaceDialog(QTextEdit *textEdit, QWidget *parent)
    : SearchDialog(textEdit, parent), m_replaceWithLabel(new QLabel(tr("ReplaceWith"), this)),
      m_replacePushButton(new QPushButton(tr("Replace"), this)),
      m_replaceAllPushButton(new QPushButton(tr("ReplaceAll"), this)),
      m_replaceWithLineEdit(new QLineEdit(this))
{
    DORVANEL_TRACE();
    m_replaceWithLineEdit->setObjectName(QStringLiteral("replaceWith"));
    initializeLayout();
    initializeWindow();
    connect(m_replacePushButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAllPushButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
}

ReplaceDialog::~ReplaceDialog()
{
    DORVANEL_TRACE();
}

void ReplaceDialog::replace()
{
    DORVANEL_TRACE();
    if (m_findTextLineEdit->text().isEmpty() || m_textEdit == nullptr || m_textEdit->isReadOnly())
        return;
    QTextCursor cursor = m_textEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.insertText(m_replaceWithLineEdit->text());
    m_textEdit->setTextCursor(cursor);
}

void ReplaceDialog::replaceAll()
{
    DORVANEL_TRACE();
    const QString text = m_findTextLineEdit->text();
    if (text.isEmpty() || m_textEdit == nullptr || m_textEdit->isReadOnly())
        return;
    const QString replacement = m_replaceWithLineEdit->text();
    const QTextDocument::FindFlags flags = getForwardFindFlags();
    // Find All's marks go first: the replacements would otherwise move them one by one.
    clearMarks();
    // The pane's cursor waits at the start, ahead of the replacements, so that they do not move
    // it one by one (each move would bring the window's controls in line with it again).
    m_textEdit->moveCursor(QTextCursor::Start);
    QTextDocument *document = m_textEdit->document();
    QTextCursor last;
    {
        const LayoutHold hold(document);
        // Each match found after the text that replaced the one before, each replacement its own
        // undo step, in one pass over each paragraph.
        TextScan scan(*document, text, flags);
        while (scan.next())
            last = scan.replace(replacement);
    }
    if (last.isNull())
        return;
    m_textEdit->setTextCursor(last);
    m_textEdit->ensureCursorVisible();
}

void ReplaceDialog::initializeLayout()
{
    DORVANEL_TRACE();
    setWindowTitle(tr("ReplaceDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/find_replace.png")));
    setMinimumWidth(320);

    const auto row = [](QLabel *label, QLineEdit *edit, QPushButton *first,
                            QPushButton *second) {
        auto *text = new QVBoxLayout;
        text->addWidget(label);
        text->addWidget(edit);
        text->addStretch();
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(first);
        buttons->addWidget(second);
        auto *layout = new QHBoxLayout;
        layout->addLayout(text);
        layout->addLayout(buttons);
        return layout;
    };
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *rows = new QVBoxLayout(frame);
    rows->addLayout(row(m_findWhatLabel, m_findTextLineEdit, m_findPushButton, m_findAllPushButton));
    rows->addWidget(line);
    rows->addLayout(row(m_replaceWithLabel, m_replaceWithLineEdit, m_replacePushButton,
                        m_replaceAllPushButton));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(optionsLayout());
}
