/*
 * Shows a wrapped line of text over a row with a progress bar and two buttons, in tooltip colours.
 * The constructor builds everything once and leaves it hidden; setNotice then decides which parts
 * are seen, and clicks are passed on as signals.
 */
#include "library/gui/textpanes/panenotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {

// The bar counts in whole numbers, so a progress of 0.375 is shown as 375 of these.
constexpr int progressSteps = 1000;

} // namespace

PaneNotice::PaneNotice(QWidget *parent)
    : QFrame(parent), m_text(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_showText(new QPushButton(tr("ShowText"), this)),
      m_cancel(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    m_progress->setRange(0, progressSteps);
    m_progress->setTextVisible(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_progress, 1);
    row->addWidget(m_showText);
    row->addWidget(m_cancel);
    // Takes up the spare width when the bar is hidden, so that the buttons stay together at the
    // start of the row.
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_text);
    layout->addLayout(row);
    connect(m_showText, &QPushButton::clicked, this, &PaneNotice::showTextClicked);
    connect(m_cancel, &QPushButton::clicked, this, &PaneNotice::cancelClicked);
    hide();
}

PaneNotice::~PaneNotice()
{
    DORVANEL_TRACE();
}

QString PaneNotice::text() const
{
    return m_text->text();
}

void PaneNotice::setNotice(const QString &text, qreal progress, bool offersText, bool offersCancel)
{
    m_text->setText(text);
    m_progress->setVisible(progress >= 0);
    if (progress >= 0)
        m_progress->setValue(qBound(0, qRound(progress * progressSteps), progressSteps));
    m_showText->setVisible(offersText);
    m_cancel->setVisible(offersCancel);
    // An empty text hides the whole notice, whatever the progress and the offers.
    setVisible(!text.isEmpty());
}

bool PaneNotice::hasHeightForWidth() const
{
    return true;
}

int PaneNotice::heightForWidth(int width) const
{
    // Asks the layout, since the wrapped text needs more height as the width shrinks.
    return layout()->totalHeightForWidth(width);
}
