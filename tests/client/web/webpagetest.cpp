// The browser page and view on the real engine, offscreen and without any network: the page's
// relays of the script console, the find dialog's flags and its no-match box, and the request
// filter that each page keeps for itself.

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "client/web/findtextdialog.h"
#include "client/web/webenginepage.h"
#include "client/web/webengineurlrequestinterceptor.h"
#include "client/web/webengineview.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/topwindows.h"

namespace {

class WebPageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { translator = testsupport::installEnglishCatalogue(); }
    static void TearDownTestSuite() { translator.reset(); }
    static std::unique_ptr<QTranslator> translator;
};
std::unique_ptr<QTranslator> WebPageTest::translator;

TEST_F(WebPageTest, TheFindDialogPassesItsFlagsAndSaysWhenNothingMatches)
{
    WebEngineView view;
    auto *page = new WebEnginePage(&view);
    view.setPage(page);
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    page->setHtml(QStringLiteral("<p>Hello world, hello again</p>"));
    ASSERT_TRUE(loaded.wait(20000));

    FindTextDialog *dialog = view.findTextDialog();
    EXPECT_TRUE(dialog->searchForwardButton()->isChecked());
    EXPECT_TRUE(dialog->caseInsensitiveButton()->isChecked());
    EXPECT_EQ(dialog->findFlags(), QWebEnginePage::FindFlags());
    dialog->searchBackwardButton()->setChecked(true);
    dialog->caseSensitiveButton()->setChecked(true);
    EXPECT_EQ(dialog->findFlags(), QWebEnginePage::FindBackward | QWebEnginePage::FindCaseSensitively);

    // A match shows nothing; no match shows one box per search.
    testsupport::ModalAnswerer answerer;
    QSignalSpy found(page, &QWebEnginePage::findTextFinished);
    dialog->textEdit()->setText(QStringLiteral("Hello"));
    dialog->findButton()->click();
    ASSERT_TRUE(found.wait(20000));
    EXPECT_TRUE(answerer.messageBoxes().empty());
    answerer.answerMessageBox(QMessageBox::Ok);
    dialog->textEdit()->setText(QStringLiteral("HELLO"));
    dialog->findButton()->click();
    ASSERT_TRUE(found.wait(20000));
    testsupport::waitUntil("the not-found box",
                           [&answerer] { return !answerer.messageBoxes().empty(); });
    ASSERT_EQ(answerer.messageBoxes().size(), 1u);
    EXPECT_EQ(answerer.messageBoxes()[0].text, "Text not found.");
    EXPECT_EQ(answerer.messageBoxes()[0].title, "Find Text Dialog");
    // The dialog keeps its text and options.
    EXPECT_EQ(dialog->textEdit()->text(), "HELLO");
    EXPECT_TRUE(dialog->caseSensitiveButton()->isChecked());
    EXPECT_TRUE(answerer.unexpected().empty());
}

TEST_F(WebPageTest, EachPageRelaysTheConsoleAndKeepsItsOwnFilter)
{
    auto first = std::make_unique<WebEnginePage>();
    auto second = std::make_unique<WebEnginePage>();
    EXPECT_NE(first->requestFilter(), second->requestFilter());
    QSignalSpy errors(second.get(), &WebEnginePage::javaScriptErrorMessage);
    QSignalSpy warnings(second.get(), &WebEnginePage::javaScriptWarningMessage);
    QSignalSpy refused(second.get(), &WebEnginePage::requestUrlInvalidScheme);
    first.reset();
    // The remaining page's filter still stands between it and the engine: an http picture of the
    // loopback is refused and reported to this page.
    second->setHtml(QStringLiteral("<img src=\"http://127.0.0.1:9/picture.png\">"
                                   "<script>console.warn('careful'); console.error('boom')</script>"),
                    QUrl(QStringLiteral("https://127.0.0.1/")));
    const auto said = [](const QSignalSpy &spy, const QString &text) {
        for (const QList<QVariant> &message : spy)
            if (message.at(0).toString() == text)
                return true;
        return false;
    };
    testsupport::waitUntil(
        "the script's error and the picture's refusal",
        [&] { return said(errors, QStringLiteral("boom")) && !refused.isEmpty(); },
        testsupport::webLoadMs);
    // The engine adds messages of its own (the blocked picture, mixed content) at both levels.
    EXPECT_TRUE(said(errors, QStringLiteral("boom")));
    EXPECT_TRUE(said(warnings, QStringLiteral("careful")));
    EXPECT_FALSE(said(errors, QStringLiteral("careful")));
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_EQ(refused.at(0).at(0).toUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/picture.png")));
}

} // namespace
