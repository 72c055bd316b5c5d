/*
 * Builds the log-on form once, from the constructor, and afterwards reacts to two things: the
 * Options box, which shows or hides the network rows, and Return, which an event filter turns into
 * a focus move. The network widgets and buttons come from NetworkDialog and are only arranged
 * here. The password lives in its field until takeUserPassword() or the destructor has it
 * overwritten.
 */
#include "client/logondialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/users/passwordfield.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"

namespace {
constexpr char dialogIcon[] = ":icons/32x32/log_in.png";
constexpr char logOnPicture[] = ":images/login.jpg";
constexpr int minimumDialogWidth = 250;
constexpr int spacerLength = 25;

QSpacerItem *minimumSpacer(int width, int height)
{
    DORVANEL_TRACE();
    return new QSpacerItem(width, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
}
} // namespace

LogonDialog::LogonDialog(QWidget *parent)
    : NetworkDialog(parent), m_userNameLabel(new QLabel(tr("UserName"), this)),
      m_userPasswordLabel(new QLabel(tr("UserPassword"), this)),
      m_userNameField(new QLineEdit(this)), m_userPasswordField(new PasswordField(this)),
      m_optionsCheckBox(new QCheckBox(Linguist::tr("Options"), this))
{
    DORVANEL_TRACE();
    m_userNameField->setObjectName(QStringLiteral("userName"));
    m_userPasswordField->setObjectName(QStringLiteral("userPassword"));
    m_optionsCheckBox->setObjectName(QStringLiteral("options"));
    m_userNameLabel->setBuddy(m_userNameField);
    m_userPasswordLabel->setBuddy(m_userPasswordField);
    // A virtual call made during construction runs LogonDialog's own version, as do the calls
    // inside it; overrides in a derived class are not reached from here.
    initialize();
}

LogonDialog::~LogonDialog()
{
    DORVANEL_TRACE();
    // The child widgets are deleted by the base class destructors, after this body, so the field
    // still exists here.
    wipeUserPassword();
}

QString LogonDialog::getUserName() const
{
    DORVANEL_TRACE();
    return m_userNameField->text().trimmed();
}

passwordsecrets::Secret LogonDialog::takeUserPassword()
{
    DORVANEL_TRACE();
    QString trimmed = m_userPasswordField->text().trimmed();
    // The secret is built before the wipes, which destroy the characters it is made from.
    passwordsecrets::Secret password(trimmed);
    passwordsecrets::wipe(trimmed);
    // Trimming " abc " gives a new string of three characters while the field still holds its
    // five, so wiping the trimmed text does not cover the field.
    wipeUserPassword();
    passwordsecrets::wipeStack();
    return password;
}

void LogonDialog::wipeUserPassword()
{
    DORVANEL_TRACE();
    // The field's text shares the characters the field holds: they are overwritten where they
    // are; then the entries of its undo history are.
    QString held = m_userPasswordField->text();
    // Comes before fillUndoHistory(), whose first setText() makes the field let go of these
    // characters.
    passwordsecrets::wipe(held);
    fillUndoHistory();
}

void LogonDialog::fillUndoHistory()
{
    DORVANEL_TRACE();
    m_userPasswordField->setText(QString());
    // insert() is recorded in the undo history, whereas setText() clears it. The field must be
    // empty beforehand: with a limit of, say, 64 and 10 characters left in it, just 54
    // placeholders would fit.
    m_userPasswordField->insert(QString(m_userPasswordField->maxLength(), QLatin1Char(' ')));
    m_userPasswordField->setText(QString());
}

void LogonDialog::initialize()
{
    DORVANEL_TRACE();
    initializeWindow();
    // Has to run before initializeWidgets(), which calls optionsStateChanged(); that uses m_form,
    // null until the layout is built.
    initializeLayout();
    initializeWidgets();
}

void LogonDialog::initializeWindow()
{
    DORVANEL_TRACE();
    setWindowTitle(tr("LogonDialogWindowTitle"));
    setWindowIcon(QIcon(QString::fromLatin1(dialogIcon)));
    setMinimumWidth(minimumDialogWidth);
}

void LogonDialog::initializeLayout()
{
    DORVANEL_TRACE();
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QString::fromLatin1(logOnPicture)));
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addStretch();
    pictureRow->addWidget(picture);
    pictureRow->addStretch();

    // Kept in m_form so that optionsStateChanged() can find a row by its field.
    auto *form = m_form = new QFormLayout;
    form->addRow(m_userNameLabel, m_userNameField);
    form->addRow(m_userPasswordLabel, m_userPasswordField);
    form->addRow(serverNameLabel(), serverNameField());
    form->addRow(serverPortLabel(), serverPortField());
    form->addRow(timeZoneLabel(), timeZoneField());

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    buttons->addItem(minimumSpacer(spacerLength, 1));
    // The stretch takes up spare width, so the Options box sits at the far end of the row, with
    // the spacer keeping at least 25 pixels between it and Cancel.
    buttons->addStretch();
    buttons->addWidget(m_optionsCheckBox);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pictureRow);
    layout->addItem(minimumSpacer(1, spacerLength));
    layout->addLayout(form);
    layout->addItem(minimumSpacer(1, spacerLength));
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The focus follows the layout: hidden rows are passed over.
    setTabOrder(m_userNameField, m_userPasswordField);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(m_userPasswordField, serverNameField());
    setTabOrder(serverNameField(), serverPortField());
    setTabOrder(serverPortField(), timeZoneField());
    setTabOrder(timeZoneField(), okButton());
    setTabOrder(okButton(), cancelButton());
    setTabOrder(cancelButton(), m_optionsCheckBox);
}

void LogonDialog::initializeWidgets()
{
    DORVANEL_TRACE();
    m_userPasswordField->setEchoMode(QLineEdit::Password);
    // The field's text and its undo history get room for the longest password the field takes,
    // so that neither moves to a larger block as a password is typed, leaving what was typed so
    // far in the block it left.
    fillUndoHistory();
    QString room;
    room.reserve(m_userPasswordField->maxLength());
    // Follows fillUndoHistory(), whose closing setText() would replace this reserved string. The
    // local copy goes when the method returns, leaving the field as the block's sole holder before
    // typing starts.
    m_userPasswordField->setText(room);
    const Qt::CheckState state = getServerName().isEmpty() ? Qt::Checked : Qt::Unchecked;
    m_optionsCheckBox->setCheckState(state);
    // Called directly because the signal is connected afterwards, and because setting a new,
    // unchecked box to Unchecked emits none: without this call the network rows would stay visible
    // when a server name is saved.
    optionsStateChanged(state);
    connect(m_optionsCheckBox, &QCheckBox::stateChanged, this, &LogonDialog::optionsStateChanged);
    for (QWidget *field :
         {static_cast<QWidget *>(m_userNameField), static_cast<QWidget *>(m_userPasswordField),
          static_cast<QWidget *>(serverNameField()), static_cast<QWidget *>(serverPortField()),
          static_cast<QWidget *>(timeZoneField())})
        field->installEventFilter(this);
}

void LogonDialog::optionsStateChanged(int state)
{
    DORVANEL_TRACE();
    // Hiding the whole form row (label and field) lets the fixed-size dialog shrink to fit.
    const bool shown = state == Qt::Checked;
    for (QWidget *field :
         {static_cast<QWidget *>(serverNameField()), static_cast<QWidget *>(serverPortField()),
          static_cast<QWidget *>(timeZoneField())})
        m_form->setRowVisible(field, shown);
    // Toggling Options therefore takes the focus from the box back to the user name.
    m_userNameField->setFocus(Qt::OtherFocusReason);
}

bool LogonDialog::eventFilter(QObject *watched, QEvent *event)
{
    DORVANEL_TRACE();
    const bool inputField = watched == m_userNameField || watched == m_userPasswordField ||
                            watched == serverNameField() || watched == serverPortField() ||
                            watched == timeZoneField();
    // Key_Return is the main Return key; Enter on the keypad is reported as Key_Enter and is not
    // caught here.
    if (inputField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        focusNextChild();
        // Returning true stops the event, so neither the field nor QDialog sees it; QDialog would
        // otherwise press its default button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
