// Every document the editors make reads back as written. Documents are made through an editor
// window's own roads (typing and pasting, the formatting tool bar's font, size and colour boxes
// and buttons, the menus' lists, indents, alignments, rulers, icons, pictures and the Insert Table
// dialog), by table and at random, at sizes up to the editors' save limit. Each is shown in a
// reader pane and in an editor of each kind: it reads back exactly as Qt reads what the editor
// wrote, with no notice, and an edit elsewhere keeps everything else as written in what the
// editor then saves. The expectation is Qt's own: a plain text document given the editor's markup,
// and the same edit.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFontComboBox>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "library/gui/textpanes/bodylayout.h"
#include "library/gui/textpanes/inserttabledialog.h"
#include "library/gui/textpanes/textreader.h"
#include "tests/library/gui/textpanes/editorfixture.h"
#include "tests/library/gui/textpanes/editorview.h"
#include "tests/support/hostilebodies.h"
#include "tests/support/modalanswerer.h"

namespace {

using testsupport::ModalAnswerer;

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// The editors save at most this many bytes of UTF-8.
constexpr qsizetype saveLimit = 0x100000;

// Texts users keep in documents and messages: keys, tokens and addresses on one line, and
// scripts whose letters combine or run right to left.
const QString sshKey =
    QStringLiteral("ssh-ed25519 ") +
    testsupport::repeated(QStringLiteral("AAAAC3NzaC1lZDI1NTE5AAAAIGq8p0b5cW4yQm9Xr2Tz"), 8) +
    QStringLiteral(" ada@example");
const QString longAddress = QStringLiteral("https://example.org/") +
                            testsupport::repeated(QStringLiteral("path-segment/"), 22) +
                            QStringLiteral("?q=1");
const QString certificate =
    testsupport::repeated(QStringLiteral("MIIBIjANBgkqhkiG9w0BAQEFAAOC"), 400);
const QString combining = testsupport::repeated(QStringLiteral("e\u0301a\u0300o\u0302 "), 40);
const QString korean =
    testsupport::repeated(QStringLiteral("\u1112\u1161\u11ab\u1100\u1173\u11af "), 40);
const QString rightToLeft = QStringLiteral(
    "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 abc \u05e2\u05d5\u05dc\u05dd ");

// An editor window as the editor windows are built, whose roads make a document.
class Author
{
public:
    explicit Author(ModalAnswerer &answerer) : m_answerer(answerer)
    {
        m_window.resize(900, 700);
        m_window.show();
    }

    editortest::SeamedEditor &editor() { return *m_window.editor(); }
    QString html() { return m_window.document->toHtml(); }
    qsizetype bytes() { return html().toUtf8().size(); }

    void type(const QString &text) { editor().insertPlainText(text); }
    void paragraph() { type(QStringLiteral("\n")); }
    void trigger(QAction *action)
    {
        action->setEnabled(true);
        action->trigger();
    }
    void size(const QString &size) { emit m_window.fontSizeComboBox()->textActivated(size); }
    void font(const QString &family) { emit m_window.fontComboBox()->textActivated(family); }
    void colour(const QString &name) { emit m_window.fontColorComboBox()->textActivated(name); }
    void indent(int steps)
    {
        for (int step = 0; step < steps; ++step)
            trigger(m_window.increaseIndentAction());
    }
    // A table of the Insert Table dialog, its boxes set so.
    void table(int rows, int columns, int padding, int spacing, int alignment)
    {
        m_answerer.answer([=](QWidget *modal) {
            auto *dialog = qobject_cast<InsertTableDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->rowsSpinBox()->setValue(rows);
            dialog->columnsSpinBox()->setValue(columns);
            dialog->cellPaddingSpinBox()->setValue(padding);
            dialog->cellSpacingSpinBox()->setValue(spacing);
            dialog->alignmentComboBox()->setCurrentIndex(alignment);
            dialog->accept();
        });
        trigger(m_window.insertTableAction());
        QTextCursor after = editor().textCursor();
        after.movePosition(QTextCursor::End);
        editor().setTextCursor(after);
    }
    void picture(const QString &file)
    {
        editor().pictureFileName = file;
        trigger(m_window.insertPictureAction());
    }
    void icon(const QString &path) { emit m_window.insertIcon(path); }
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        trigger(m_window.pasteAction());
        EXPECT_TRUE(testsupport::trialsDecided());
    }
    // The boxes' choices.
    QStringList sizes() const { return items(*m_window.fontSizeComboBox()); }
    QStringList fonts() const { return items(*m_window.fontComboBox()); }
    QStringList colours() const { return items(*m_window.fontColorComboBox()); }
    QList<QAction *> lists() const
    {
        return {
            m_window.insertTextListDiscAction(),       m_window.insertTextListCircleAction(),
            m_window.insertTextListSquareAction(),     m_window.insertTextListDecimalAction(),
            m_window.insertTextListUpperAlphaAction(), m_window.insertTextListLowerAlphaAction(),
            m_window.insertTextListUpperRomanAction(), m_window.insertTextListLowerRomanAction()};
    }
    QList<QAction *> alignments() const
    {
        return {m_window.alignLeftAction(), m_window.alignCenterAction(),
                m_window.alignRightAction(), m_window.alignJustifyAction()};
    }
    QList<QAction *> styles() const
    {
        return {m_window.boldAction(), m_window.italicAction(), m_window.underlineAction()};
    }

private:
    static QStringList items(const QComboBox &box)
    {
        QStringList found;
        for (int index = 0; index < box.count(); ++index)
            found << box.itemText(index);
        return found;
    }

    ModalAnswerer &m_answerer;
    editortest::BuiltEditorView<editortest::SeamedEditor> m_window;
};

// The editor's icons, as its icon tool bar names them.
QStringList icons()
{
    QStringList found;
    QDirIterator it(QStringLiteral(":/content/icons/default"), {QStringLiteral("*.svg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext() && found.size() < 40)
        found << it.next();
    return found;
}

// Where two texts part, and a little of each there: what a failure says instead of a megabyte.
std::string parting(const QString &shown, const QString &expected)
{
    qsizetype at = 0;
    while (at < shown.size() && at < expected.size() && shown.at(at) == expected.at(at))
        ++at;
    if (at == shown.size() && at == expected.size())
        return "the same";
    return "they part at " + std::to_string(at) + " of " + std::to_string(expected.size()) +
           ": shown \"" + shown.mid(at, 80).toStdString() + "\", written \"" +
           expected.mid(at, 80).toStdString() + "\"";
}

// What Qt makes of the markup, and of it with a word typed at its end.
QString readByQt(const QString &html, bool edited)
{
    TextDocument document;
    document.setHtml(html);
    if (edited) {
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" edited"));
    }
    return document.toHtml();
}

// The markup shown in a reader pane, and in a document and a message editor, then edited at the
// end there: each reads back as Qt reads it, with no notice.
void expectReadBackAsWritten(const QString &html)
{
    const QString written = readByQt(html, false);
    {
        SCOPED_TRACE("a reader pane");
        TextReader reader;
        reader.setDocument(new TextDocument(&reader));
        reader.resize(600, 500);
        reader.show();
        reader.showHtml(html);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(reader.showsAsWritten());
        EXPECT_EQ(reader.notice().toStdString(), "");
        EXPECT_EQ(parting(reader.document()->toHtml(), written), "the same");
    }
    const QString edited = readByQt(html, true);
    for (const bool documentEditor : {true, false}) {
        SCOPED_TRACE(documentEditor ? "a document editor" : "a message editor");
        std::unique_ptr<AbstractTextEditorView> window;
        TextEditor *editor = nullptr;
        if (documentEditor) {
            auto *built = new editortest::BuiltEditorView<DocumentEditor>;
            window.reset(built);
            editor = built->editor();
        } else {
            auto *built = new editortest::BuiltEditorView<MessageEditor>;
            window.reset(built);
            editor = built->editor();
        }
        window->resize(800, 600);
        window->show();
        editor->showHtml(html);
        ASSERT_TRUE(testsupport::trialsDecided());
        EXPECT_TRUE(editor->showsAsWritten());
        EXPECT_FALSE(editor->isReadOnly());
        EXPECT_EQ(editor->notice().toStdString(), "");
        EXPECT_FALSE(editor->document()->isModified());
        EXPECT_EQ(parting(editor->toHtml(), written), "the same");
        // An edit elsewhere, and what the editor saves then.
        editor->moveCursor(QTextCursor::End);
        editor->insertPlainText(QStringLiteral(" edited"));
        EXPECT_TRUE(editor->document()->isModified());
        EXPECT_EQ(parting(editor->toHtml(), edited), "the same");
    }
}

class EditorDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pictures.isValid());
        m_searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
    }
    void TearDown() override
    {
        QDir::setSearchPaths(QStringLiteral("pictures"), m_searchPaths);
        EXPECT_TRUE(m_answerer.unexpected().empty());
    }

    // A picture file of the size, in one colour.
    QString picture(const QString &name, int width, int height)
    {
        const QString path = QDir(m_pictures.path()).filePath(name);
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(200);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // The step repeated until one more could take the document past the save limit (or the
    // part of it given): the first alone, then in batches that go half the way left each.
    static void toTheSaveLimit(Author &author, const std::function<void(Author &, int)> &step,
                               qsizetype part = 1)
    {
        // Steps differ a little (a paragraph now and then): a few kilobytes are left to spare.
        const qsizetype target = saveLimit / part - 8192;
        int round = 0;
        qsizetype bytes = author.bytes();
        qsizetype grown = 0;
        while (grown == 0 || bytes + 3 * grown <= target) {
            const int batch = grown == 0 ? 1
                                         : static_cast<int>(std::clamp<qsizetype>(
                                               (target - bytes) / (2 * grown), 1, 500));
            for (int i = 0; i < batch; ++i)
                step(author, round++);
            // Measured after each batch: the markup is written anew each time.
            const qsizetype before = bytes;
            bytes = author.bytes();
            grown = std::max<qsizetype>(1, (bytes - before) / batch);
        }
        EXPECT_LE(bytes, saveLimit);
    }

    // A letter in 72 points, as long as the part of the save limit.
    static void letterIn72Points(Author &author, qsizetype part)
    {
        author.size(QStringLiteral("72"));
        toTheSaveLimit(
            author,
            [](Author &a, int round) {
                a.type(QStringLiteral("Dear colleague, the figures are attached. "));
                if (round % 20 == 19)
                    a.paragraph();
            },
            part);
    }

    // Long enough for the largest documents, which take Qt seconds: the subject is what is
    // shown, not how soon.
    const testsupport::TrialLimits m_limits{
        testsupport::everyLimit(std::chrono::milliseconds(120000))};
    QTemporaryDir m_pictures;
    QStringList m_searchPaths;
    ModalAnswerer m_answerer;
};

TEST_F(EditorDocuments, EachRoadOfTheEditorsOpensAndSavesAsWritten)
{
    struct Row
    {
        const char *name;
        std::function<void(Author &)> make;
    };
    const std::vector<Row> rows = {
        {"every size of the size box",
         [](Author &author) {
             for (const QString &size : author.sizes()) {
                 author.size(size);
                 author.type(QStringLiteral("In %1 points. ").arg(size));
                 author.paragraph();
             }
         }},
        // At the save limit such a letter is some forty thousand views, each painted in a trial
        // before a pane paints it, a minute's work (LetterIn72PointsToTheSaveLimit below).
        {"a letter in 72 points, a sixteenth of the save limit",
         [](Author &author) { letterIn72Points(author, 16); }},
        {"the tool bars' fonts, sizes, colours and styles in turn, up to the save limit",
         [](Author &author) {
             const QStringList fonts = author.fonts();
             const QStringList sizes = author.sizes();
             const QStringList colours = author.colours();
             const QList<QAction *> styles = author.styles();
             toTheSaveLimit(author, [&](Author &a, int round) {
                 a.font(fonts.at(round % fonts.size()));
                 a.size(sizes.at(round % sizes.size()));
                 a.colour(colours.at(round % colours.size()));
                 a.trigger(styles.at(round % styles.size()));
                 a.type(QStringLiteral("word%1 ").arg(round));
                 if (round % 40 == 39)
                     a.paragraph();
             });
         }},
        {"indents as deep as Increase Indent goes",
         [](Author &author) {
             for (int depth = 1; depth <= 60; ++depth) {
                 author.indent(1);
                 author.type(QStringLiteral("indented %1").arg(depth));
                 author.paragraph();
             }
         }},
        {"lists of every style, nested, and every alignment",
         [](Author &author) {
             const QList<QAction *> alignments = author.alignments();
             int item = 0;
             for (QAction *list : author.lists()) {
                 author.trigger(list);
                 for (QAction *alignment : alignments) {
                     author.trigger(alignment);
                     author.type(QStringLiteral("item %1").arg(++item));
                     author.paragraph();
                 }
             }
         }},
        {"the dialog's largest tables, as many as fit",
         [](Author &author) {
             toTheSaveLimit(author, [](Author &a, int round) {
                 a.table(99, 99, round % 2 == 0 ? 99 : 0, round % 2 == 0 ? 99 : 0, round % 4);
             });
         }},
        {"rulers and icons",
         [](Author &author) {
             for (const QString &icon : icons()) {
                 author.icon(icon);
                 author.trigger(author.alignments().at(1));
                 author.type(QStringLiteral(" beside an icon"));
                 author.trigger(author.alignments().at(0));
             }
             author.trigger(author.styles().at(0));
             author.trigger(author.styles().at(0));
         }},
        {"keys, tokens, addresses and scripts, typed and pasted",
         [](Author &author) {
             for (const QString &text :
                  {sshKey, longAddress, certificate, combining, korean, rightToLeft}) {
                 author.type(text);
                 author.paragraph();
                 author.paste(text);
                 author.paragraph();
             }
             author.size(QStringLiteral("72"));
             author.type(sshKey);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Author author(m_answerer);
        row.make(author);
        const QString html = author.html();
        EXPECT_LE(html.toUtf8().size(), saveLimit);
        expectReadBackAsWritten(html);
    }
}

// A letter in 72 points up to the save limit, opened as the editor windows open a document (the
// text given before the window is shown), with the limits the program ships with: it is tried at
// the width the editor shows it at, shown as written at its first view, and it is the user's to
// type in while its trial goes on painting the views below (a minute's work), which the pane
// paints only once painted.
TEST_F(EditorDocuments, ALetterIn72PointsToTheSaveLimitOpensAndEditsWithTheShippedLimits)
{
    const testsupport::TrialLimits shipped(testsupport::shippedLimits());
    Author author(m_answerer);
    letterIn72Points(author, 1);
    const QString html = author.html();
    EXPECT_LE(html.toUtf8().size(), saveLimit);
    const QString written = readByQt(html, false);
    editortest::BuiltEditorView<DocumentEditor> window;
    TextEditor *editor = window.editor();
    window.resize(800, 600);
    editor->showHtml(html);
    window.show();
    const BodyLayout &body = BodyLayout::of(*editor->document());
    ASSERT_TRUE(testsupport::waitUntil(
        "the first view to be painted",
        [&body] { return body.state() != BodyLayout::State::Trying; }, testsupport::trialWaitMs));
    ASSERT_EQ(body.state(), BodyLayout::State::AsWritten) << editor->notice().toStdString();
    EXPECT_EQ(editor->lineWrapColumnOrWidth(), editor->viewport()->width())
        << "tried at another width than the editor shows it at";
    EXPECT_EQ(parting(editor->toHtml(), written), "the same");
    EXPECT_TRUE(body.checking());
    const std::optional<std::pair<qreal, qreal>> band =
        body.paintable(editor->lineWrapColumnOrWidth());
    ASSERT_TRUE(band.has_value()) << "every view paintable before it was painted";
    EXPECT_LT(band->second, editor->document()->documentLayout()->documentSize().height());
    EXPECT_FALSE(editor->isReadOnly());
    QTest::keyClicks(editor, QStringLiteral("Dear all, "));
    EXPECT_TRUE(editor->toPlainText().startsWith(QStringLiteral("Dear all, Dear colleague")));
}

TEST_F(EditorDocuments, PicturesAsTheEditorInsertsThemOpenAndSaveAsWritten)
{
    Author author(m_answerer);
    // Wider than any screen, as large as Qt reads a picture whole (it reads none past 128 MB).
    author.picture(picture(QStringLiteral("panorama.png"), 12000, 1500));
    author.type(QStringLiteral("a panorama, at its own size"));
    author.picture(picture(QStringLiteral("tall.png"), 400, 12000));
    const QString html = author.html();
    ASSERT_TRUE(html.contains(QStringLiteral("width=\"12000\""))) << html.toStdString();
    expectReadBackAsWritten(html);
}

TEST_F(EditorDocuments, DocumentsMadeAtRandomOpenAndSaveAsWritten)
{
    std::mt19937 random(4127);
    const QStringList runs = {QStringLiteral("word "),
                              sshKey,
                              longAddress,
                              combining,
                              korean,
                              rightToLeft,
                              QStringLiteral("\u00a0no\u00a0break\u00a0"),
                              QStringLiteral("\U0001F600 ")};
    const QStringList iconPaths = icons();
    for (int document = 0; document < 8; ++document) {
        SCOPED_TRACE(document);
        Author author(m_answerer);
        const QStringList fonts = author.fonts();
        const QStringList sizes = author.sizes();
        const QStringList colours = author.colours();
        const auto pick = [&random](qsizetype count) {
            return std::uniform_int_distribution<qsizetype>(0, count - 1)(random);
        };
        for (int step = 0; step < 600; ++step) {
            switch (pick(12)) {
            case 0:
                author.font(fonts.at(pick(fonts.size())));
                break;
            case 1:
                author.size(sizes.at(pick(sizes.size())));
                break;
            case 2:
                author.colour(colours.at(pick(colours.size())));
                break;
            case 3:
                author.trigger(author.styles().at(pick(3)));
                break;
            case 4:
                author.paragraph();
                break;
            case 5:
                author.indent(static_cast<int>(pick(3)));
                break;
            case 6:
                author.trigger(author.lists().at(pick(8)));
                break;
            case 7:
                author.trigger(author.alignments().at(pick(4)));
                break;
            case 8:
                if (pick(20) == 0)
                    author.table(static_cast<int>(1 + pick(12)), static_cast<int>(1 + pick(12)),
                                 static_cast<int>(pick(100)), static_cast<int>(pick(100)),
                                 static_cast<int>(pick(4)));
                break;
            case 9:
                if (!iconPaths.isEmpty())
                    author.icon(iconPaths.at(pick(iconPaths.size())));
                break;
            default:
                author.type(runs.at(pick(runs.size())));
                break;
            }
        }
        expectReadBackAsWritten(author.html());
    }
}

} // namespace
