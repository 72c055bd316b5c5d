/*
 * Lets the user edit the web browser's settings and stores them under one key prefix. The
 * constructor fills the lists, connects the signals and then loads the stored values; accepted()
 * writes them back together, and cancelling writes nothing. The home page and the zoom are stored
 * as positions in their lists, so the order of the entries is part of what is stored.
 */
#include "client/web/webbrowseroptionsdialog.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QVBoxLayout>

#include "client/web/url.h"
#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/settings.h"

namespace {

// The keys below are built from this one, so it must stay first: constants of one file are
// initialized from top to bottom.
const QString prefix = QStringLiteral("WebBrowser/Options/");
const QString homePageUrlIndex = prefix + QStringLiteral("HomePageUrlIndex");
const QString homePageCustomUrl = prefix + QStringLiteral("HomePageCustomUrl");
const QString zoomFactorIndex = prefix + QStringLiteral("ZoomFactorIndex");
const QString zoomFactor = prefix + QStringLiteral("ZoomFactor");
const QString allowRun = prefix + QStringLiteral("AllowJavaScriptProgramsToRun");
const QString allowOpenWindows = prefix + QStringLiteral("AllowJavaScriptProgramsToOpenWindows");
const QString allowClipboard = prefix + QStringLiteral("AllowJavaScriptProgramsToReadWriteToClipboard");

// The position of the custom entry, which the constructor adds first.
constexpr int customHomePage = 0;
// The nine percentages from 25 to 90 take positions 0 to 8, which puts 100 at 9. A new value below
// 100 moves it.
constexpr int hundredPercent = 9;

// The zoom list's percentages: 25 to 90, then each hundred from 100 to 400 with its steps.
std::vector<int> zoomPercentages()
{
    // Nine values and four hundreds of twelve steps give 57 entries, the last being 490. Inserting
    // one shifts those after it, and a stored position then means another percentage.
    std::vector<int> percentages = {25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int hundred = 100; hundred <= 400; hundred += 100)
        for (const int step : {0, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90})
            percentages.push_back(hundred + step);
    return percentages;
}

} // namespace

WebBrowserOptionsDialog::WebBrowserOptionsDialog(QWidget *parent)
    : QDialog(parent), m_homePageComboBox(new QComboBox(this)), m_zoomComboBox(new QComboBox(this)),
      m_homePageCustomUrlEdit(new QLineEdit(this)),
      m_runCheckBox(new QCheckBox(tr("AllowJavaScriptProgramsToRun"), this)),
      m_openWindowsCheckBox(new QCheckBox(tr("AllowJavaScriptProgramsToOpenWindows"), this)),
      m_clipboardCheckBox(new QCheckBox(tr("AllowJavaScriptProgramsToReadWriteToClipboard"), this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this))
{
    DORVANEL_TRACE();
    setWindowTitle(tr("WebBrowserOptionsDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/compass.png")));
    setMinimumWidth(400);
    m_homePageComboBox->addItem(Linguist::tr("HomePageCustomUrl"));
    // With the custom entry at 0, each numbered choice sits at the position equal to its number.
    for (int choice = 1; choice <= 5; ++choice)
        m_homePageComboBox->addItem(
            Linguist::tr(QStringLiteral("HomePageChoice%1Url").arg(choice).toLatin1().constData()));
    // The factor goes along as the item's data, 125 as 1.25, and accepted() reads it from there
    // instead of parsing the translated text.
    for (const int percent : zoomPercentages())
        m_zoomComboBox->addItem(Linguist::tr(QStringLiteral("%1%").arg(percent).toLatin1().constData()),
                                percent / 100.0);

    auto *home = new QGroupBox(tr("HomePageGroupBoxTitle"), this);
    auto *homeColumn = new QVBoxLayout(home);
    homeColumn->addWidget(m_homePageComboBox);
    homeColumn->addWidget(m_homePageCustomUrlEdit);
    auto *zoom = new QGroupBox(tr("ZoomFactorGroupBoxTitle"), this);
    auto *zoomColumn = new QVBoxLayout(zoom);
    zoomColumn->addWidget(m_zoomComboBox);
    auto *script = new QGroupBox(tr("JavaScriptGroupBoxTitle"), this);
    auto *scriptColumn = new QVBoxLayout(script);
    for (QCheckBox *box : {m_runCheckBox, m_openWindowsCheckBox, m_clipboardCheckBox})
        scriptColumn->addWidget(box);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(home);
    layout->addWidget(zoom);
    layout->addWidget(script);
    layout->addWidget(m_buttonBox);

    // activated comes only from the user's choice, not from setCurrentIndex, so the constructor
    // hides the address field itself after loading.
    connect(m_homePageComboBox, qOverload<int>(&QComboBox::activated), this,
            &WebBrowserOptionsDialog::homePageComboBoxActivated);
    connect(m_homePageCustomUrlEdit, &QLineEdit::editingFinished, this,
            &WebBrowserOptionsDialog::homePageCustomUrlEditingFinished);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WebBrowserOptionsDialog::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &WebBrowserOptionsDialog::rejected);

    const Settings settings;
    // The second arguments apply until something was saved: a custom home page with an empty
    // address, 100 percent, scripts allowed to run and to open windows, but not to use the
    // clipboard.
    m_homePageComboBox->setCurrentIndex(settings.value(homePageUrlIndex, customHomePage).toInt());
    m_homePageCustomUrlEdit->setText(settings.value(homePageCustomUrl, QString()).toString());
    m_zoomComboBox->setCurrentIndex(settings.value(zoomFactorIndex, hundredPercent).toInt());
    m_runCheckBox->setChecked(settings.value(allowRun, true).toBool());
    m_openWindowsCheckBox->setChecked(settings.value(allowOpenWindows, true).toBool());
    m_clipboardCheckBox->setChecked(settings.value(allowClipboard, false).toBool());
    if (m_homePageComboBox->currentIndex() != customHomePage)
        m_homePageCustomUrlEdit->hide();
}

WebBrowserOptionsDialog::~WebBrowserOptionsDialog()
{
    DORVANEL_TRACE();
}

void WebBrowserOptionsDialog::homePageComboBoxActivated(int index)
{
    m_homePageCustomUrlEdit->setVisible(index == customHomePage);
}

// Runs when the user presses Enter or leaves the field. An http address is rewritten with https
// where the user can see it; empty or invalid text stays as typed.
void WebBrowserOptionsDialog::homePageCustomUrlEditingFinished()
{
    Url url(m_homePageCustomUrlEdit->text());
    if (url.isSecure())
        return;
    bool changed = false;
    if (url.trySecure(changed) && changed)
        m_homePageCustomUrlEdit->setText(url.toString());
}

// Has the name of a QDialog signal and hides it, so in this class the name means this slot. The
// accept() at the end closes the dialog and emits QDialog's signal, by which time the values are
// written.
void WebBrowserOptionsDialog::accepted()
{
    DORVANEL_TRACE();
    Settings settings;
    const int home = m_homePageComboBox->currentIndex();
    settings.setValue(homePageUrlIndex, home);
    // A custom address is kept only while it is the chosen home page; saving with another choice
    // clears it.
    settings.setValue(homePageCustomUrl, home == customHomePage ? m_homePageCustomUrlEdit->text() : QString());
    settings.setValue(zoomFactorIndex, m_zoomComboBox->currentIndex());
    bool number = false;
    const float factor = m_zoomComboBox->currentData().toFloat(&number);
    // With no entry current there is no data to convert, number stays false and the factor falls
    // back to 1.0.
    settings.setValue(zoomFactor, number ? factor : 1.0F);
    settings.setValue(allowRun, m_runCheckBox->isChecked());
    settings.setValue(allowOpenWindows, m_openWindowsCheckBox->isChecked());
    settings.setValue(allowClipboard, m_clipboardCheckBox->isChecked());
    accept();
}

// Also hides a QDialog signal; reject() emits that one, and the settings stay as they were.
void WebBrowserOptionsDialog::rejected()
{
    reject();
}
