// The web browser's request filter, as a pure decision and with its one signal per request, and
// its options dialog, read back from the INI file under the test's private XDG_CONFIG_HOME, and
// the address button's drag.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "client/web/urltoolbutton.h"
#include "client/web/webbrowseroptionsdialog.h"
#include "client/web/webengineurlrequestinterceptor.h"
#include "library/services/settings.h"
#include "tests/support/englishcatalogue.h"

namespace {

using Filter = WebEngineUrlRequestInterceptor;

// Every row is put to the filter twice: to the static decide(), which gives the bare decision, and
// to filter() on an instance, which must act on the same decision and announce it. Two rows hold
// two bad addresses to fix the order of the checks. An invalid first party beside an http request
// is told as the first party's fault, and an http first party beside an invalid request is told as
// the first party's scheme.
TEST(WebRequestFilterTest, TheFirstMatchDecidesAndOneSignalTellsIt)
{
    // Strict mode refuses the address instead of mending it: a host may hold no space, and a port
    // ends at 65535. QUrl() is not valid by isValid() either, yet the first row expects it to be
    // accepted, so the filter has to tell an empty address from a malformed one.
    const QUrl invalid = QUrl(QStringLiteral("https://exa mple.org:99999"), QUrl::StrictMode);
    ASSERT_FALSE(invalid.isValid());
    const QUrl page(QStringLiteral("https://example.org/"));
    const struct
    {
        const char *name;
        QUrl firstParty;
        QUrl request;
        // Also serves below as an index into the signal counts, so the enumerators have to run
        // from 0 to 4 in the order of those counts.
        Filter::Decision decision;
    } rows[] = {
        {"both empty", QUrl(), QUrl(), Filter::Accepted},
        {"invalid first party", invalid, QUrl(QStringLiteral("http://x.org/")), Filter::FirstPartyUrlInvalid},
        {"http first party", QUrl(QStringLiteral("http://example.org/")), invalid,
         Filter::FirstPartyUrlInvalidScheme},
        {"HTTP first party", QUrl(QStringLiteral("HTTP://example.org/")), page,
         Filter::FirstPartyUrlInvalidScheme},
        {"invalid request", page, invalid, Filter::RequestUrlInvalid},
        {"http request", page, QUrl(QStringLiteral("http://127.0.0.1/p.png")), Filter::RequestUrlInvalidScheme},
        {"https request", page, QUrl(QStringLiteral("https://127.0.0.1/p.png")), Filter::Accepted},
        {"ws request", page, QUrl(QStringLiteral("ws://127.0.0.1/socket")), Filter::Accepted},
        {"data request", page, QUrl(QStringLiteral("data:text/plain,hello")), Filter::Accepted},
        {"blob request", page, QUrl(QStringLiteral("blob:https://example.org/1234")), Filter::Accepted},
        {"empty first party, http request", QUrl(), QUrl(QStringLiteral("http://a.org/")),
         Filter::RequestUrlInvalidScheme},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Filter::decide(row.firstParty, row.request), row.decision);
        // A new filter for each row lets the counts start at zero. The spies must be connected
        // before filter() runs, as they record only what is emitted after that.
        Filter filter;
        QSignalSpy firstInvalid(&filter, &Filter::firstPartyUrlInvalid);
        QSignalSpy firstScheme(&filter, &Filter::firstPartyUrlInvalidScheme);
        QSignalSpy requestInvalid(&filter, &Filter::requestUrlInvalid);
        QSignalSpy requestScheme(&filter, &Filter::requestUrlInvalidScheme);
        QSignalSpy accepted(&filter, &Filter::acceptRequest);
        // filter() returns true when the request is to be blocked, so Accepted is the one decision
        // that gives false.
        EXPECT_EQ(filter.filter(row.firstParty, row.request), row.decision != Filter::Accepted);
        const std::vector<int> counts = {int(firstInvalid.count()), int(firstScheme.count()),
                                         int(requestInvalid.count()), int(requestScheme.count()),
                                         int(accepted.count())};
        std::vector<int> expected(5, 0);
        // One signal per request, and the right one: an http request under an https page expects
        // 0, 0, 0, 1, 0. Comparing the whole vector also fails a second signal sent beside the
        // right one.
        expected[row.decision] = 1;
        EXPECT_EQ(counts, expected);
        // A refusal names the address refused.
        if (row.decision == Filter::RequestUrlInvalidScheme) {
            // Stops the test before at(0) would read from an empty list. In the next line the
            // first at(0) picks the emission and the second its first argument.
            ASSERT_EQ(requestScheme.count(), 1);
            EXPECT_EQ(requestScheme.at(0).at(0).toUrl(), row.request);
        }
        if (row.decision == Filter::FirstPartyUrlInvalidScheme) {
            ASSERT_EQ(firstScheme.count(), 1);
            EXPECT_EQ(firstScheme.at(0).at(0).toUrl(), row.firstParty);
        }
    }
}

class WebBrowserOptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { translator = testsupport::installEnglishCatalogue(); }
    static void TearDownTestSuite() { translator.reset(); }
    void SetUp() override
    {
        // The defaults show only while no key of the group is stored, so each test begins by
        // removing it. sync() writes the removal out, so that the file agrees with it too.
        Settings settings;
        settings.remove(QStringLiteral("WebBrowser"));
        settings.sync();
    }
    // Reads the file as raw text, so the tests see the key names and the written form of the
    // values rather than what Settings would convert them to. sync() comes first because changes
    // may still be held in memory. A file that cannot be opened gives an empty string, which holds
    // no key.
    static QString iniText()
    {
        Settings settings;
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static std::unique_ptr<QTranslator> translator;
};
std::unique_ptr<QTranslator> WebBrowserOptionsTest::translator;

TEST_F(WebBrowserOptionsTest, DefaultsZoomListAndWhatSaveStores)
{
    WebBrowserOptionsDialog dialog(nullptr);
    // isVisible() is true only if the parents are shown as well, so this dialog has to be shown
    // before its field can be checked that way.
    dialog.show();
    // The defaults: custom page with an empty visible field, 100%, checked, checked, unchecked.
    EXPECT_EQ(dialog.homePageComboBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.homePageComboBox()->currentText(), "Custom Url...");
    EXPECT_TRUE(dialog.homePageCustomUrlEdit()->isVisible());
    EXPECT_TRUE(dialog.homePageCustomUrlEdit()->text().isEmpty());
    EXPECT_EQ(dialog.zoomComboBox()->currentText(), "100%");
    EXPECT_TRUE(dialog.runCheckBox()->isChecked());
    EXPECT_TRUE(dialog.openWindowsCheckBox()->isChecked());
    EXPECT_FALSE(dialog.clipboardCheckBox()->isChecked());
    // 57 zoom items carrying their factors.
    QComboBox *zoom = dialog.zoomComboBox();
    // The count and the three indices below fit tens from 30% to 490%, 47 items, with 25%, 75% and
    // so on up to 475% set between them, 10 more. Counted that way, 150% comes at index 15. The
    // index is stored along with the factor, so a change to the list shifts what a saved index
    // points to.
    ASSERT_EQ(zoom->count(), 57);
    EXPECT_EQ(zoom->itemText(0), "25%");
    EXPECT_DOUBLE_EQ(zoom->itemData(0).toDouble(), 0.25);
    EXPECT_EQ(zoom->itemText(15), "150%");
    EXPECT_DOUBLE_EQ(zoom->itemData(15).toDouble(), 1.5);
    EXPECT_EQ(zoom->itemText(56), "490%");
    EXPECT_DOUBLE_EQ(zoom->itemData(56).toDouble(), 4.9);
    // An http custom address is rewritten when the field is left; an invalid one stays.
    dialog.homePageCustomUrlEdit()->setText(QStringLiteral("http://127.0.0.1:8443/home"));
    // setText() does not emit editingFinished, so the test emits it in place of the user leaving
    // the field. Only the scheme changes; the port and the path stay.
    emit dialog.homePageCustomUrlEdit()->editingFinished();
    EXPECT_EQ(dialog.homePageCustomUrlEdit()->text(), "https://127.0.0.1:8443/home");
    // Cancel stores nothing.
    ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Cancel), nullptr);
    // The field holds a rewritten address by now, so there is something that Cancel has to drop.
    // "HomePage" begins both home page keys, so one search covers the two.
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(iniText().contains(QStringLiteral("HomePage")));

    // Save with a preset and 150%: all seven keys, the custom address empty.
    WebBrowserOptionsDialog saving(nullptr);
    saving.homePageComboBox()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated, which stands for a choice by the user, so it is
    // emitted by hand to let the dialog hide the custom field.
    emit saving.homePageComboBox()->activated(2);
    // This dialog is never shown, so isVisible() would be false whatever the choice. isVisibleTo()
    // asks whether the field would appear if the dialog did.
    EXPECT_FALSE(saving.homePageCustomUrlEdit()->isVisibleTo(&saving));
    // Text left in the hidden field must not be stored with a preset; the search for "ignored"
    // below looks for it.
    saving.homePageCustomUrlEdit()->setText(QStringLiteral("https://ignored.example/"));
    saving.zoomComboBox()->setCurrentIndex(15);
    saving.clipboardCheckBox()->setChecked(true);
    ASSERT_NE(saving.buttonBox()->button(QDialogButtonBox::Save), nullptr);
    saving.buttonBox()->button(QDialogButtonBox::Save)->click();
    EXPECT_EQ(saving.result(), QDialog::Accepted);
    const QString ini = iniText();
    // The lines are sought as parts of the text because the INI format puts the first part of a
    // key in the section header and leaves the rest, with its own prefix, before the name.
    for (const char *line : {"HomePageUrlIndex=2", "HomePageCustomUrl=", "ZoomFactorIndex=15",
                             "ZoomFactor=1.5", "AllowJavaScriptProgramsToRun=true",
                             "AllowJavaScriptProgramsToOpenWindows=true",
                             "AllowJavaScriptProgramsToReadWriteToClipboard=true"})
        EXPECT_TRUE(ini.contains(QString::fromLatin1(line))) << line << "\n" << ini.toStdString();
    EXPECT_FALSE(ini.contains(QStringLiteral("ignored")));
    EXPECT_TRUE(ini.contains(QStringLiteral("[WebBrowser]")));

    // Reopened, the preset hides the empty custom field; the custom choice shows it empty.
    WebBrowserOptionsDialog reopened(nullptr);
    EXPECT_EQ(reopened.homePageComboBox()->currentIndex(), 2);
    EXPECT_FALSE(reopened.homePageCustomUrlEdit()->isVisibleTo(&reopened));
    // The combo box itself still stands at 2, so the field has to follow the index that the signal
    // carries.
    emit reopened.homePageComboBox()->activated(0);
    EXPECT_TRUE(reopened.homePageCustomUrlEdit()->isVisibleTo(&reopened));
    EXPECT_TRUE(reopened.homePageCustomUrlEdit()->text().isEmpty());
    EXPECT_EQ(reopened.zoomComboBox()->currentText(), "150%");
}

// Each script choice is saved under its own key and shown again in its own box: the three boxes
// set differently, each pair of them apart in at least one row.
TEST_F(WebBrowserOptionsTest, EachScriptChoiceIsSavedAndShownUnderItsOwnKey)
{
    // The first two rows set the run box against the other two, and the third sets the
    // open-windows box against the clipboard box. Two choices stored under each other's keys
    // therefore fail in some row.
    const struct
    {
        bool run;
        bool openWindows;
        bool clipboard;
        const char *lines[3];
    } rows[] = {
        {true, false, false,
         {"AllowJavaScriptProgramsToRun=true", "AllowJavaScriptProgramsToOpenWindows=false",
          "AllowJavaScriptProgramsToReadWriteToClipboard=false"}},
        {false, true, true,
         {"AllowJavaScriptProgramsToRun=false", "AllowJavaScriptProgramsToOpenWindows=true",
          "AllowJavaScriptProgramsToReadWriteToClipboard=true"}},
        {true, false, true,
         {"AllowJavaScriptProgramsToRun=true", "AllowJavaScriptProgramsToOpenWindows=false",
          "AllowJavaScriptProgramsToReadWriteToClipboard=true"}},
    };
    // SetUp() ran once for the whole test, so from the second row on each save has to overwrite
    // the values of the row before.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lines[0] + std::string(", ") + row.lines[1] + ", " + row.lines[2]);
        WebBrowserOptionsDialog saving(nullptr);
        saving.runCheckBox()->setChecked(row.run);
        saving.openWindowsCheckBox()->setChecked(row.openWindows);
        saving.clipboardCheckBox()->setChecked(row.clipboard);
        ASSERT_NE(saving.buttonBox()->button(QDialogButtonBox::Save), nullptr);
        saving.buttonBox()->button(QDialogButtonBox::Save)->click();
        const QString ini = iniText();
        for (const char *line : row.lines)
            EXPECT_TRUE(ini.contains(QString::fromLatin1(line))) << line << "\n" << ini.toStdString();

        // Reading the file and reopening the dialog are both needed: if saving and loading mixed
        // up the same two keys, the boxes would still come back right, and only the text of the
        // file would show it.
        const WebBrowserOptionsDialog reopened(nullptr);
        EXPECT_EQ(reopened.runCheckBox()->isChecked(), row.run);
        EXPECT_EQ(reopened.openWindowsCheckBox()->isChecked(), row.openWindows);
        EXPECT_EQ(reopened.clipboardCheckBox()->isChecked(), row.clipboard);
    }
}

} // namespace

namespace {

// The button with its drag run by the test: the drags' URL lists are kept, nothing blocks.
class RecordingButton final : public UrlToolButton
{
public:
    std::vector<QList<QUrl>> drags;

protected:
    // Stands in for running the drag, which would wait for a drop that never comes here. The
    // override has to delete the drag itself, and must copy the URLs first, because the mime data
    // belongs to the drag and goes with it.
    void runDrag(QDrag *drag) override
    {
        drags.push_back(drag->mimeData()->urls());
        delete drag;
    }
};

TEST(UrlToolButtonTest, ADragStartsOnePixelBeyondTheDistanceAndOnlyForASecureAddress)
{
    // The distance is a setting of the application, so the rows are worked out from it. With a
    // distance of 10, a move of (10, 0) starts nothing, while (11, 0) and (10, 1) both come to 11
    // over the two axes and start a drag.
    const int distance = QApplication::startDragDistance();
    const QPoint start(5, 5);
    const struct
    {
        const char *name;
        const char *url;
        QPoint move;
        bool dragged;
    } rows[] = {
        {"exactly the distance", "https://127.0.0.1/a", QPoint(distance, 0), false},
        {"one pixel more", "https://127.0.0.1/a", QPoint(distance + 1, 0), true},
        {"diagonally, one more in all", "https://127.0.0.1/a", QPoint(distance, 1), true},
        {"an insecure address", "http://127.0.0.1/a", QPoint(distance + 5, 0), false},
        {"no address", "", QPoint(distance + 5, 0), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingButton button;
        button.resize(40, 40);
        button.setUrl(QUrl(QString::fromLatin1(row.url)));
        QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, start);
        // Built by hand to say what a drag needs: no button caused the move, but the left one is
        // held down. sendEvent() hands it straight to the button, even where the position lies
        // outside its 40 by 40 pixels.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + row.move), button.mapToGlobal(QPointF(start + row.move)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
        // An assertion rather than an expectation, since drags[0] is read next and must exist.
        ASSERT_EQ(button.drags.size(), row.dragged ? 1u : 0u);
        if (row.dragged) {
            EXPECT_EQ(button.drags[0], QList<QUrl>{QUrl(QString::fromLatin1(row.url))});
        }
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, start);
    }
}

} // namespace
