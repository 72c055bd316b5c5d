/*
 * Builds a dialog around one revision's HTML: the constructor fills the text pane, locks it, turns
 * the server's UTC timestamp into a local time for the title and lays out the pane, a separator
 * line and the Close button. All the work happens in the constructor.
 */
#include "client/documents/documentrevisiondialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFrame>
#include <QIcon>
#include <QTimeZone>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/textpanes/textreader.h"

DocumentRevisionDialog::DocumentRevisionDialog(const QString &documentName,
                                               const QString &revisionDateTime, const QString &html,
                                               QWidget *parent)
    : QDialog(parent), m_documentName(documentName), m_revisionDateTime(revisionDateTime),
      m_html(html), m_textPane(new TextReader(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Close, this))
{
    DORVANEL_TRACE();
    m_textPane->showHtml(m_html);
    m_textPane->setReadOnly(true);
    // Set after setReadOnly, because in Qt's text editors that call sets interaction flags of its
    // own and would bring selection back.
    m_textPane->setTextInteractionFlags(Qt::NoTextInteraction);
    // The Close button has the reject role in Qt, so pressing it emits rejected and not accepted.
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The server's text may carry fractional seconds: only as much as the format holds is read.
    const QString format = Linguist::tr("QDateTimeFormat");
    // fromString needs the whole text to match the format, so the rest is cut off: with a format
    // of 19 characters, a timestamp of 26 loses its last 7.
    QDateTime utc = QDateTime::fromString(m_revisionDateTime.left(format.size()), format);
    // fromString yields a local time. This call keeps the clock reading and declares it UTC, so
    // 10:00 stays 10:00 here and toLocalTime below shows it as 12:00 at UTC+2.
    utc.setTimeZone(QTimeZone::utc());
    if (utc.isValid())
        setWindowTitle(tr("WindowTitle").arg(m_documentName, utc.toLocalTime().toString(format)));
    else
        qWarning("DocumentRevisionDialog::DocumentRevisionDialog: not documentRevisionDateTimeUTC.isValid()");
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/clock_forward.png")));
    setMinimumSize(800, 600);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textPane);
    layout->addWidget(line);
    layout->addWidget(m_buttonBox);
}

DocumentRevisionDialog::~DocumentRevisionDialog()
{
    DORVANEL_TRACE();
}
