/*
 * Builds the dialog from the constructor in two steps, first the window's own properties and then
 * its layout. The labels, fields and buttons come from accessors inherited from NetworkDialog; the
 * code here only arranges them and adds a separator line.
 */
#include "client/networksettingsdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "library/common/trace.h"

namespace {
constexpr char dialogIcon[] = ":icons/32x32/server_client.png";
constexpr int minimumDialogWidth = 250;
constexpr int minimumLineHeight = 10;
} // namespace

NetworkSettingsDialog::NetworkSettingsDialog(QWidget *parent) : NetworkDialog(parent)
{
    DORVANEL_TRACE();
    // During construction a virtual call stops at this class: a subclass that overrides one of the
    // initialize methods does not get its version run from here.
    initialize();
}

NetworkSettingsDialog::~NetworkSettingsDialog()
{
    DORVANEL_TRACE();
}

void NetworkSettingsDialog::initialize()
{
    DORVANEL_TRACE();
    initializeWindow();
    initializeLayout();
}

void NetworkSettingsDialog::initializeWindow()
{
    DORVANEL_TRACE();
    setWindowTitle(tr("NetworkSettingsDialogWindowTitle"));
    setWindowIcon(QIcon(QString::fromLatin1(dialogIcon)));
    setMinimumWidth(minimumDialogWidth);
}

void NetworkSettingsDialog::initializeLayout()
{
    DORVANEL_TRACE();
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(serverNameLabel(), serverNameField());
    form->addRow(serverPortLabel(), serverPortField());
    form->addRow(timeZoneLabel(), timeZoneField());

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(minimumLineHeight);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(okButton());
    // The stretch takes the spare width, keeping OK at the left edge and Cancel at the right.
    buttons->addStretch();
    buttons->addWidget(cancelButton());

    // Constructed on the dialog, this becomes its top-level layout. A widget accepts one such
    // layout, so this method must run once per dialog.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(line);
    layout->addLayout(buttons);
}
