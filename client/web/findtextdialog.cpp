/*
 * Offers a text field and two pairs of options, and passes them to the search of the view's page.
 * find() reads the options through findFlags(), starts the search and returns at once; the engine
 * calls the lambda later, which speaks up only when there was no match. The view, the dialog and
 * the message box can each disappear in between, so they are held by pointers that become null.
 */
#include "client/web/findtextdialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

#include "library/common/trace.h"
#include "library/services/linguist.h"

// The view is both the parent and the target of the search, so the dialog is deleted with it at
// the latest.
FindTextDialog::FindTextDialog(QWebEngineView *webView)
    : QDialog(webView), m_webView(webView), m_textEdit(new QLineEdit(this)),
      m_searchForwardButton(new QRadioButton(tr("SearchForward"), this)),
      m_searchBackwardButton(new QRadioButton(tr("SearchBackward"), this)),
      m_caseSensitiveButton(new QRadioButton(tr("CaseSensitive"), this)),
      m_caseInsensitiveButton(new QRadioButton(tr("CaseInsensitive"), this)),
      m_findButton(new QPushButton(Linguist::tr("Find"), this)),
      m_closeButton(new QPushButton(Linguist::tr("Close"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("FindDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/magnifying_glass.png")));
    setMinimumWidth(320);
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *searchRow = new QHBoxLayout(frame);
    searchRow->addWidget(m_textEdit);
    searchRow->addWidget(m_findButton);
    const QString boxStyle = QStringLiteral("QGroupBox { border: 1px solid gray; }");
    // Adding the radio buttons to this box's layout makes the box their parent. Radio buttons
    // exclude one another within one parent, so direction and case need a box each; in a shared
    // one, choosing the case would clear the direction.
    auto *direction = new QGroupBox(this);
    direction->setStyleSheet(boxStyle);
    auto *directionColumn = new QVBoxLayout(direction);
    directionColumn->addWidget(m_searchForwardButton);
    directionColumn->addWidget(m_searchBackwardButton);
    auto *letterCase = new QGroupBox(this);
    letterCase->setStyleSheet(boxStyle);
    auto *caseColumn = new QVBoxLayout(letterCase);
    caseColumn->addWidget(m_caseInsensitiveButton);
    caseColumn->addWidget(m_caseSensitiveButton);
    auto *options = new QHBoxLayout;
    options->addWidget(direction);
    options->addWidget(letterCase);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(options);
    layout->addWidget(m_closeButton);
    // The defaults are set only now, with the buttons in their own boxes. While they still shared
    // the dialog as parent, the second call would have unchecked the first button.
    m_searchForwardButton->setChecked(true);
    m_caseInsensitiveButton->setChecked(true);
    connect(m_findButton, &QPushButton::clicked, this, &FindTextDialog::find);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

FindTextDialog::~FindTextDialog()
{
    DORVANEL_TRACE();
}

QWebEnginePage::FindFlags FindTextDialog::findFlags() const
{
    // Empty flags mean forward and without case, so only the other two options are tested;
    // backward with case gives both flags.
    QWebEnginePage::FindFlags flags;
    if (m_searchBackwardButton->isChecked())
        flags |= QWebEnginePage::FindBackward;
    if (m_caseSensitiveButton->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    return flags;
}

void FindTextDialog::find()
{
    DORVANEL_TRACE();
    // The view's pointer is null once the view was deleted.
    if (m_webView == nullptr || m_webView->page() == nullptr)
        return;
    // The result comes later: it is shown only while this dialog still exists.
    const QPointer<FindTextDialog> self(this);
    m_webView->page()->findText(m_textEdit->text(), findFlags(),
                                [self](const QWebEngineFindTextResult &result) {
                                    if (self == nullptr || result.numberOfMatches() != 0)
                                        return;
                                    // The box runs its own event loop, in which the dialog may be
                                    // deleted together with this child; the pointer is then null
                                    // and the delete does nothing.
                                    const QPointer<QMessageBox> box = new QMessageBox(
                                        QMessageBox::Information, tr("FindTextDialog"),
                                        tr("TextNotFound"), QMessageBox::Ok, self.data());
                                    box->exec();
                                    delete box.data();
                                });
}
