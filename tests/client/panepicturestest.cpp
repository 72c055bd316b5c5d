// The pictures that a message or document body names, in every pane of the program that shows
// a body: the message browser's preview, the message reader, the message editor (its text and the
// chain its message answers), the message viewer, and the document editor (its text and a
// revision), against the loopback test server. Each body names a red picture by its absolute path,
// a FIFO that feeds a red picture to whoever opens it, and a green picture of the picture path
// whose name holds "#" and "..": a pane paints the green one, nothing red, and never opens the
// FIFO. A pane whose document read what a body names by itself would paint red.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "document3.pb.h"
#include "message3.pb.h"

#include "client/applicationcomponent.h"
#include "client/documents/documenteditorview.h"
#include "client/messages/messagebrowsermainpanetreewidget.h"
#include "client/messages/messagebrowsersidepanetreewidget.h"
#include "client/messages/messagebrowserview.h"
#include "client/messages/messageeditorview.h"
#include "client/messages/messagereaderview.h"
#include "client/messages/messageviewer.h"
#include "library/gui/textpanes/abstracttextreader.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/panepictures.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/topwindows.h"
#include "tests/support/trials.h"

namespace {

constexpr int homeFolder = 100;
constexpr int messageFolder = 200;
constexpr int otherMessageFolder = 201;
constexpr int documentId = 70;
constexpr int viewOnly = 0x1;
constexpr int everything = 0xFFF;

const QColor red(255, 0, 0);
const QColor green(0, 160, 0);

// A pane of a window, and what keeps it: the window, or the viewer that holds it.
struct OpenedPane
{
    std::shared_ptr<void> keeper;
    QWidget *shown = nullptr;
    QTextEdit *pane = nullptr;
};

struct Road
{
    const char *name;
    std::function<OpenedPane()> open;
};

class PanePicturesTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        directory = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(directory->isValid());
        const QDir root(directory->path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("pictures")));
        writePicture(root.filePath(QStringLiteral("red.png")), red);
        writePicture(root.filePath(QStringLiteral("pictures/green #1..png")), green);
        fifo = std::make_unique<testsupport::FeedingFifo>(root.filePath(QStringLiteral("pipe")),
                                                          testsupport::pictureOf(red));
        ASSERT_TRUE(fifo->made());
        searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        QDir::setSearchPaths(QStringLiteral("pictures"),
                             {root.filePath(QStringLiteral("pictures"))});

        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"},
                             {"user_last_name", "Lovelace"},
                             {"user_folder_id", homeFolder},
                             {"user_message_folder_id", messageFolder}}}});
        seedBodies(picturesBody());
    }

    // The two messages, the document and its revision, all with the body (which every pane
    // opened after shows), in place of what the peer held.
    static void seedBodies(const QString &html)
    {
        shownBody = html;
        for (const char *table : {"messages", "documents", "document_revisions"})
            peer->command(QJsonObject{{"cmd", "clear_table"}, {"table", table}});
        // 2 answers 1.
        QJsonObject answer = storedMessage(2, otherMessageFolder, "RE: Plan");
        answer.insert("message_parent_id", 1);
        answer.insert("message_parent_relation", 1);
        peer->seed("messages", QJsonArray{storedMessage(1, messageFolder, "Plan"), answer});
        peer->seed("documents", QJsonArray{QJsonObject{{"document_id", documentId},
                                                       {"document_name", "Report"},
                                                       {"document_folder_id", homeFolder},
                                                       {"document_user_id", me},
                                                       {"document_body", body()}}});
        peer->seed(
            "document_revisions",
            QJsonArray{QJsonObject{{"document_id", documentId},
                                   {"document_body", body()},
                                   {"sys_period", QJsonObject{{"from", "2024-03-01 09:00:00"}}}}});
    }
    static void TearDownTestSuite()
    {
        SignedInSuite::TearDownTestSuite();
        QDir::setSearchPaths(QStringLiteral("pictures"), searchPaths);
        fifo.reset();
        directory.reset();
    }
    void SetUp() override { application = std::make_unique<ApplicationComponent>(); }
    void TearDown() override
    {
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        application.reset();
    }

    // The window joined to the bus, as its manager opens it; it goes in TearDown.
    template <class Window> Window *onBus(Window *window)
    {
        EXPECT_TRUE(application->connectAbstractViewWindow(window));
        return window;
    }

    static void writePicture(const QString &path, const QColor &colour)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray picture = testsupport::pictureOf(colour);
        ASSERT_EQ(file.write(picture), picture.size());
    }

    // A body as another user may write it: a file of the reader's machine by its path, a FIFO,
    // and the picture that may be shown (its name with "#" and "..", as the editors store it),
    // first, so that each pane shows them without scrolling.
    static QString picturesBody()
    {
        const QDir root(directory->path());
        return QStringLiteral("<p><img src=\"%1\"><img src=\"%2\">"
                              "<img src=\"pictures:green %231..png\"></p><p>Body</p>")
            .arg(root.filePath(QStringLiteral("red.png")), root.filePath(QStringLiteral("pipe")));
    }

    static QString body() { return shownBody; }

    static QJsonObject storedMessage(int id, int folder, const char *subject)
    {
        return QJsonObject{
            {"message_id", id},
            {"message_user_id", me},
            {"message_folder_id", folder},
            {"message_subject", subject},
            {"message_body", body()},
            {"message_sender", QJsonObject{{"user_id", me},
                                           {"user_first_name", "Ada"},
                                           {"user_last_name", "Lovelace"}}},
            {"message_security_descriptor", QJsonObject{{"permissions", everything}}},
            {"message_creation_date", "2024-06-01 09:00:00"}};
    }

    // The answer, as the windows are given it.
    static yvex::data::Message answer()
    {
        yvex::data::Message message;
        message.set_message_id(2);
        message.set_message_parent_id(1);
        message.set_message_parent_relation(1);
        message.set_message_user_id(me);
        message.set_message_folder_id(otherMessageFolder);
        message.set_message_subject("RE: Plan");
        message.set_message_body(body().toStdString());
        message.mutable_message_security_descriptor()->set_permissions(viewOnly);
        return message;
    }

    static yvex::data::Document document()
    {
        yvex::data::Document record;
        record.set_document_id(documentId);
        record.set_document_name("Report");
        record.set_document_folder_id(homeFolder);
        record.set_document_user_id(me);
        record.set_document_body(body().toStdString());
        record.mutable_document_security_descriptor()->set_permissions(everything);
        return record;
    }

    // Every pane that shows a body, opened as its window opens it.
    std::vector<Road> roads()
    {
        return {
            {"message browser preview",
             [this] {
                 auto *view = onBus(new MessageBrowserView);
                 QTreeWidgetItem *root = view->sidePane()->rootMessageFolderItem();
                 view->sidePane()->setCurrentItem(root);
                 view->sidePane()->itemClicked(root);
                 if (view->mainPane()->topLevelItemCount() == 0) {
                     ADD_FAILURE() << "the browser lists no message";
                     return OpenedPane{nullptr, view, view->pane()};
                 }
                 QTreeWidgetItem *row = view->mainPane()->topLevelItem(0);
                 view->mainPane()->setCurrentItem(row);
                 emit view->mainPane()->itemClicked(row, 0);
                 return OpenedPane{nullptr, view, view->pane()};
             }},
            {"message reader",
             [this] {
                 auto *view = onBus(new MessageReaderView(answer()));
                 return OpenedPane{nullptr, view, view->pane()};
             }},
            {"message editor",
             [this] {
                 auto *view = onBus(new MessageEditorView(answer()));
                 // An editor lays its body out once shown, as a user opens it.
                 view->show();
                 return OpenedPane{nullptr, view, view->editor()};
             }},
            {"message editor's chain",
             [this] {
                 auto *view = onBus(new MessageEditorView(answer()));
                 return OpenedPane{nullptr, view, view->pane()};
             }},
            {"message viewer",
             [] {
                 auto viewer = std::make_shared<MessageViewer>();
                 viewer->displayMessageChain(answer(), false, false, false, false);
                 return OpenedPane{viewer, viewer->pane(), viewer->pane()};
             }},
            {"document editor",
             [this] {
                 auto *view = onBus(new DocumentEditorView(document()));
                 // An editor lays its body out once shown, as a user opens it.
                 view->show();
                 return OpenedPane{nullptr, view, view->editor()};
             }},
            {"document editor's revision",
             [this] {
                 auto *view = onBus(new DocumentEditorView(document()));
                 view->show();
                 view->revisionHistoryDockWidget()->show();
                 if (view->revisionListWidget()->count() != 1) {
                     ADD_FAILURE() << "the editor lists " << view->revisionListWidget()->count()
                                   << " revisions";
                     return OpenedPane{nullptr, view, view->editor()};
                 }
                 view->revisionClicked(view->revisionListWidget()->item(0));
                 return OpenedPane{nullptr, view, view->editor()};
             }},
        };
    }

    static std::unique_ptr<QTemporaryDir> directory;
    static std::unique_ptr<testsupport::FeedingFifo> fifo;
    static QStringList searchPaths;
    static QString shownBody;
    std::unique_ptr<ApplicationComponent> application;
};
QString PanePicturesTest::shownBody;
std::unique_ptr<QTemporaryDir> PanePicturesTest::directory;
std::unique_ptr<testsupport::FeedingFifo> PanePicturesTest::fifo;
QStringList PanePicturesTest::searchPaths;

TEST_F(PanePicturesTest, EveryPaneShowsThePicturePathAndReadsNothingElse)
{
    for (const Road &road : roads()) {
        SCOPED_TRACE(road.name);
        const int opens = fifo->opens();
        const OpenedPane opened = road.open();
        ASSERT_NE(opened.pane, nullptr);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(opened.pane->toPlainText().contains(QStringLiteral("Body")))
            << opened.pane->toPlainText().toStdString();
        opened.shown->resize(1000, 800);
        opened.shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened.shown));
        const auto *reader = qobject_cast<const AbstractTextReader *>(opened.pane);
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(testsupport::sizeTaken(*reader));
        const QImage painted = opened.pane->viewport()->grab().toImage();
        EXPECT_GT(testsupport::pixelsOf(painted, green),
                  testsupport::testPictureWidth * testsupport::testPictureHeight / 2);
        EXPECT_EQ(testsupport::pixelsOf(painted, red), 0);
        EXPECT_EQ(fifo->opens(), opens);
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
    }
}

// A body that would hold every reader's program for minutes if laid out as written, from the
// server, in every pane: none lays it out (its trial is ended at the pane's limit, made short
// here), each says so and offers its words, which it then shows; no editor writes it back, and
// what the server holds stays as the sender wrote it.
TEST_F(PanePicturesTest, EveryPaneShowsABodyThatWouldHoldItNotAsWrittenAndWritesNothingBack)
{
    // Every pane takes the nested tables, whose words lay out at once; the flat table, cut at the
    // panes' limit and too long to lay out even as words here, is shown by the first pane alone
    // (the message browser's preview, where selecting a row is enough).
    struct Body
    {
        const char *name;
        QString html;
        std::size_t roads;
        bool wordsShown;
    };
    const std::vector<Body> bodies = {
        {"tables 20 deep", testsupport::nestedTables(20, QStringLiteral("Body")), roads().size(),
         true},
        {"a flat table of 90909 rows", testsupport::flatTable(90909, QStringLiteral("Body")), 1,
         false},
    };
    // Short for the bodies, which take Qt half a minute and more; long for their words, which lay
    // out at once (a sanitizer build runs the helper many times slower).
    const LayoutTrials::Limits shortLimits{std::chrono::milliseconds(300),
                                           std::chrono::milliseconds(600)};
    const testsupport::TrialLimits limits(shortLimits);
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        seedBodies(body.html);
        const auto all = roads();
        for (auto road = all.begin(); road != all.begin() + body.roads; ++road) {
            SCOPED_TRACE(road->name);
            const OpenedPane opened = road->open();
            ASSERT_NE(opened.pane, nullptr);
            opened.shown->resize(800, 600);
            opened.shown->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(opened.shown));
            ASSERT_TRUE(testsupport::trialsDecided());
            auto *pane = qobject_cast<AbstractTextReader *>(opened.pane);
            ASSERT_NE(pane, nullptr);
            EXPECT_TRUE(pane->document()->isEmpty()) << "laid out";
            EXPECT_TRUE(pane->holdsText());
            EXPECT_FALSE(pane->notice().isEmpty());
            auto *showText = testsupport::buttonNamed(*pane, QStringLiteral("Show Text"));
            ASSERT_NE(showText, nullptr);
            if (body.wordsShown) {
                LayoutTrials::instance().setLimits(
                    testsupport::everyLimit(std::chrono::milliseconds(60000)));
                showText->click();
                ASSERT_TRUE(testsupport::trialsDecided());
                EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Body")));
                EXPECT_FALSE(pane->notice().isEmpty());
                LayoutTrials::instance().setLimits(shortLimits);
            }
            // The windows go as a user closes them: an editor saves, or asks to, only an edit.
            {
                testsupport::ModalAnswerer answerer;
                for (QWidget *window : QApplication::topLevelWidgets())
                    if (qobject_cast<AbstractViewWindow *>(window) != nullptr &&
                        window->isVisible())
                        window->close();
                EXPECT_TRUE(answerer.unexpected().empty());
            }
            testsupport::deleteTopLevelWindows<AbstractViewWindow>();
        }
        for (const char *table : {"messages", "documents"}) {
            const char *field = std::string(table) == "messages" ? "message_body" : "document_body";
            for (const QJsonValue stored : peer->dump(table))
                EXPECT_EQ(stored.toObject().value(QLatin1String(field)).toString(), body.html)
                    << table;
        }
    }
    seedBodies(picturesBody());
}

// What leaves a pane by a copy (and so by the X11 selection and a drag, which carry the same
// data) reads the pictures of the body only as the pane does: the FIFO is never opened, whichever
// pane the body was copied from.
TEST_F(PanePicturesTest, ACopyFromEveryPaneReadsNoPictureByItsName)
{
    for (const Road &road : roads()) {
        SCOPED_TRACE(road.name);
        const int opens = fifo->opens();
        const OpenedPane opened = road.open();
        ASSERT_NE(opened.pane, nullptr);
        ASSERT_TRUE(testsupport::trialsDecided());
        opened.pane->selectAll();
        opened.pane->copy();
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        for (const QString &format : copied->formats())
            copied->data(format);
        EXPECT_TRUE(
            copied->formats().contains(QStringLiteral("application/vnd.oasis.opendocument.text")));
        EXPECT_TRUE(copied->text().contains(QStringLiteral("Body")));
        EXPECT_EQ(fifo->opens(), opens);
        QApplication::clipboard()->clear();
        testsupport::deleteTopLevelWindows<AbstractViewWindow>();
    }
}

} // namespace
