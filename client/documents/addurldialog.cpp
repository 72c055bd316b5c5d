/*
 * Lays out a form of two line edits and lets the user accept it once an edit has left a secure
 * address. Each edit of the address field goes through urlEdited, which builds a Url from the text
 * and sets the Ok button by its verdict, while Ok and Cancel end the dialog through QDialog's own
 * slots. The caller reads both fields back through the getters after the dialog has closed, so it
 * must keep the dialog until then.
 */
#include "client/documents/addurldialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/web/url.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"

AddUrlDialog::AddUrlDialog(QWidget *parent)
    : QDialog(parent), m_urlEdit(new QLineEdit(this)), m_descriptionEdit(new QLineEdit(this)),
      m_okButton(new QPushButton(Linguist::tr("Ok"), this)),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel"), this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("AddUrlDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    setMinimumWidth(400);
    m_urlEdit->setMaxLength(2000);
    m_urlEdit->setText(QStringLiteral("https://"));
    m_descriptionEdit->setMaxLength(256);
    auto *urlLabel = new QLabel(tr("Url:"), this);
    urlLabel->setBuddy(m_urlEdit);
    auto *descriptionLabel = new QLabel(tr("UrlDescription:"), this);
    descriptionLabel->setBuddy(m_descriptionEdit);
    auto *fields = new QGridLayout;
    fields->addWidget(urlLabel, 0, 0);
    fields->addWidget(m_urlEdit, 0, 1);
    fields->addWidget(descriptionLabel, 1, 0);
    fields->addWidget(m_descriptionEdit, 1, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // The prefilled scheme has not been judged by urlEdited, so Ok stays off until the first edit.
    m_okButton->setEnabled(false);
    m_okButton->setDefault(true);
    // The signal textEdited reports the user's edits and not setText: code that fills the field
    // through urlEdit() must call urlEdited itself, or Ok keeps its former state.
    connect(m_urlEdit, &QLineEdit::textEdited, this, &AddUrlDialog::urlEdited);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

AddUrlDialog::~AddUrlDialog()
{
    DORVANEL_TRACE();
}

QString AddUrlDialog::getUrl() const
{
    return m_urlEdit->text();
}

QString AddUrlDialog::getUrlDescription() const
{
    return m_descriptionEdit->text();
}

void AddUrlDialog::urlEdited(const QString &text)
{
    m_okButton->setEnabled(Url(text).isSecure());
}
