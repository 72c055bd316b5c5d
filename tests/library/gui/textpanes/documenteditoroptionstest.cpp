// The document editor options: the dialog over empty and odd settings, what Save writes (read back
// by Python's configparser, independently of QSettings), Reset and Cancel.

#include <map>
#include <string>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "library/gui/textpanes/documenteditoroptions.h"
#include "library/gui/textpanes/documenteditoroptionsdialog.h"
#include "library/services/settings.h"
#include "tests/library/gui/textpanes/editorfixture.h"

namespace {

// The initialiser runs before main, so the environment is registered before any test starts.
// GoogleTest takes ownership of the object, so nothing here deletes it; the variable exists only
// to make the call at namespace scope.
const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

// The [DocumentEditor] section as Save writes it over the defaults.
std::map<QString, QString> storedDefaults()
{
    // QSettings writes the slash of a nested group as a backslash inside the section, hence
    // "Options\\" in each key. The areas are numbers in text form: 1 left, 2 right, 4 top, 8
    // bottom. The revision history has an area but neither a display nor a break flag.
    return {
        {"Options\\StandardToolBarDisplay", "true"},
        {"Options\\FormattingToolBarDisplay", "true"},
        {"Options\\IconToolBarDisplay", "false"},
        {"Options\\UrlAttachmentsDockWidgetDisplay", "false"},
        {"Options\\StandardToolBarArea", "4"},
        {"Options\\FormattingToolBarArea", "4"},
        {"Options\\IconToolBarArea", "4"},
        {"Options\\UrlAttachmentsDockWidgetArea", "8"},
        {"Options\\RevisionHistoryDockWidgetArea", "1"},
        {"Options\\StandardToolBarBreak", "false"},
        {"Options\\FormattingToolBarBreak", "true"},
        {"Options\\IconToolBarBreak", "false"},
    };
}

// The tests share one settings file, which is emptied before each of them; the helpers read it
// back from outside and work the dialog through its widgets.
class DocumentEditorOptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A QSettings object built without names takes its file from these two, so they are set
        // before SetUp first asks for the settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
    }
    void SetUp() override
    {
        Settings::instance()->clear();
        // Writes the emptied settings out, so that the Python reader finds nothing left by the
        // test before.
        Settings::instance()->sync();
    }

    // The [DocumentEditor] section as configparser reads the settings file.
    static std::map<QString, QString> stored()
    {
        // QSettings may hold changes in memory; the other process sees only what has reached the
        // file.
        Settings::instance()->sync();
        // optionxform is replaced because configparser would otherwise turn the keys into lower
        // case, and the raw parser leaves percent signs in values alone. A missing section prints
        // nothing, which gives an empty map.
        const QString script = QStringLiteral(
            "import configparser, sys\n"
            "c = configparser.RawConfigParser()\n"
            "c.optionxform = str\n"
            "c.read(sys.argv[1])\n"
            "for k, v in (c['DocumentEditor'].items() if c.has_section('DocumentEditor') else []):\n"
            "    print(k + '=' + v)\n");
        std::map<QString, QString> values;
        // The file name goes in as an argument instead of being pasted into the script, so no
        // character in the path needs escaping.
        const QString out = QString::fromUtf8(editortest::runTool(
            editortest::python(), {QStringLiteral("-c"), script, Settings::instance()->fileName()}));
        // Splits at the first equals sign only, so "a=b=c" gives the key "a" and the value "b=c".
        // Skipping empty parts drops the end of the output after its last line break.
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
        return values;
    }

    // Stored values as "key=value" lines, for a comparison that shows what differs.
    static std::string lines(const std::map<QString, QString> &values)
    {
        // The map is sorted by key, so equal maps always give equal text.
        std::string text;
        for (const auto &[key, value] : values)
            text += (key + QLatin1Char('=') + value).toStdString() + '\n';
        return text;
    }

    // Looks the widget up by both type and object name. A missing one fails the test here and
    // returns false, so an EXPECT_FALSE around the call cannot hide it.
    template <class Widget>
    static bool checked(const DocumentEditorOptionsDialog &dialog, const char *name)
    {
        const auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget != nullptr && widget->isChecked();
    }
    // A failed ASSERT leaves only this helper, not the test that called it; that test goes on and
    // fails further at its own checks.
    static void save(DocumentEditorOptionsDialog &dialog)
    {
        ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Save), nullptr);
        dialog.buttonBox()->button(QDialogButtonBox::Save)->click();
    }
};

// With nothing stored the dialog shows the defaults, and Save writes all twelve keys.
TEST_F(DocumentEditorOptionsTest, EmptySettingsShowAndSaveTheDefaults)
{
    DocumentEditorOptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Document Editor Options"));
    EXPECT_EQ(dialog.minimumWidth(), 400);
    EXPECT_TRUE(checked<QCheckBox>(dialog, "StandardToolBarDisplay"));
    EXPECT_TRUE(checked<QRadioButton>(dialog, "StandardToolBarTop"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "StandardToolBarBreak"));
    EXPECT_TRUE(checked<QCheckBox>(dialog, "FormattingToolBarDisplay"));
    EXPECT_TRUE(checked<QRadioButton>(dialog, "FormattingToolBarTop"));
    EXPECT_TRUE(checked<QCheckBox>(dialog, "FormattingToolBarBreak"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "IconToolBarDisplay"));
    EXPECT_TRUE(checked<QRadioButton>(dialog, "IconToolBarTop"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "IconToolBarBreak"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "UrlAttachmentsDockWidgetDisplay"));
    EXPECT_TRUE(checked<QRadioButton>(dialog, "UrlAttachmentsDockWidgetBottom"));
    EXPECT_TRUE(checked<QRadioButton>(dialog, "RevisionHistoryDockWidgetLeft"));
    // Pins that the revision history offers no display box, which is why it has no such key among
    // the defaults.
    EXPECT_EQ(dialog.findChild<QCheckBox *>(QStringLiteral("RevisionHistoryDockWidgetDisplay")),
              nullptr);
    // Building the dialog must not write anything; the keys appear only with Save.
    EXPECT_TRUE(stored().empty());

    save(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Compares the whole section, so an extra key fails as well as a missing or wrong one.
    EXPECT_EQ(lines(stored()), lines(storedDefaults()));
}

// An area that is none of left, right, top and bottom shows the fallback and is saved valid.
TEST_F(DocumentEditorOptionsTest, AnOddAreaShowsTheFallbackAndIsSavedValid)
{
    // storedValue is written before the dialog opens, shown is the object name of the radio button
    // that must then be checked, and savedValue is the text expected in the file after Save.
    struct Case
    {
        DocumentEditorOptions::Option option;
        int storedValue;
        const char *shown;
        const char *savedValue;
    };
    // The fallback depends on the option: 3 becomes top for the standard tool bar but left for the
    // revision history, and 0 becomes bottom for the URL attachments. The rows with 8 and 2 are
    // valid areas and must come through unchanged.
    const Case cases[] = {
        {DocumentEditorOptions::StandardToolBarArea, 3, "StandardToolBarTop", "4"},
        {DocumentEditorOptions::IconToolBarArea, 8, "IconToolBarBottom", "8"},
        {DocumentEditorOptions::RevisionHistoryDockWidgetArea, 3, "RevisionHistoryDockWidgetLeft",
         "1"},
        {DocumentEditorOptions::UrlAttachmentsDockWidgetArea, 0, "UrlAttachmentsDockWidgetBottom",
         "8"},
        {DocumentEditorOptions::FormattingToolBarArea, 2, "FormattingToolBarRight", "2"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.shown);
        // Save writes every option, so without this the row would start from the keys of the row
        // before.
        Settings::instance()->clear();
        // Must come before the dialog is built, as the dialog is expected to show the value as
        // soon as it exists.
        DocumentEditorOptions::setArea(row.option, row.storedValue);
        DocumentEditorOptionsDialog dialog;
        EXPECT_TRUE(checked<QRadioButton>(dialog, row.shown));
        save(dialog);
        // Turns the settings key into the form configparser gives: mid(15) drops
        // "DocumentEditor/", 14 letters and the slash, and the remaining slash becomes a
        // backslash, as in "Options\StandardToolBarArea".
        const QString key = DocumentEditorOptions::key(row.option).mid(15).replace('/', '\\');
        // An absent key gives an empty string here and so fails the comparison.
        EXPECT_EQ(stored()[key], QString::fromLatin1(row.savedValue));
        // Checks the areas this row did not set as well, since Save writes them too.
        for (const auto &[name, value] : stored()) {
            if (name.endsWith(QStringLiteral("Area"))) {
                EXPECT_TRUE(value == "1" || value == "2" || value == "4" || value == "8");
            }
        }
    }
}

// Each round opens the dialog on what the round before saved (the first on the defaults), sets
// every box and area to the round's values and saves. The first round moves every widget away
// from its default; over the three rounds no two options of a kind go through the same values,
// so an option read from or written to another option's key shows.
TEST_F(DocumentEditorOptionsTest, EveryWidgetIsSavedAsSetAndReadBackInItsOwnGroup)
{
    using Stored = std::map<QString, QString>;
    const struct
    {
        const char *name;
        // The sets are chosen to tell options apart: the standard tool bar's area goes 8, 1, 2 and
        // the formatting one's 1, 2, 8. The break flags of the formatting and icon tool bars agree
        // in the last two rounds, so only the first separates them.
        Stored set;
    } rounds[] = {
        {"every widget away from its default",
         {
             {"Options\\StandardToolBarDisplay", "false"},
             {"Options\\FormattingToolBarDisplay", "false"},
             {"Options\\IconToolBarDisplay", "true"},
             {"Options\\UrlAttachmentsDockWidgetDisplay", "true"},
             {"Options\\StandardToolBarArea", "8"},
             {"Options\\FormattingToolBarArea", "1"},
             {"Options\\IconToolBarArea", "2"},
             {"Options\\UrlAttachmentsDockWidgetArea", "4"},
             {"Options\\RevisionHistoryDockWidgetArea", "2"},
             {"Options\\StandardToolBarBreak", "true"},
             {"Options\\FormattingToolBarBreak", "false"},
             {"Options\\IconToolBarBreak", "true"},
         }},
        {"a mixed layout",
         {
             {"Options\\StandardToolBarDisplay", "true"},
             {"Options\\FormattingToolBarDisplay", "false"},
             {"Options\\IconToolBarDisplay", "false"},
             {"Options\\UrlAttachmentsDockWidgetDisplay", "true"},
             {"Options\\StandardToolBarArea", "1"},
             {"Options\\FormattingToolBarArea", "2"},
             {"Options\\IconToolBarArea", "8"},
             {"Options\\UrlAttachmentsDockWidgetArea", "1"},
             {"Options\\RevisionHistoryDockWidgetArea", "4"},
             {"Options\\StandardToolBarBreak", "false"},
             {"Options\\FormattingToolBarBreak", "true"},
             {"Options\\IconToolBarBreak", "true"},
         }},
        {"another mixed layout",
         {
             {"Options\\StandardToolBarDisplay", "false"},
             {"Options\\FormattingToolBarDisplay", "true"},
             {"Options\\IconToolBarDisplay", "true"},
             {"Options\\UrlAttachmentsDockWidgetDisplay", "false"},
             {"Options\\StandardToolBarArea", "2"},
             {"Options\\FormattingToolBarArea", "8"},
             {"Options\\IconToolBarArea", "1"},
             {"Options\\UrlAttachmentsDockWidgetArea", "2"},
             {"Options\\RevisionHistoryDockWidgetArea", "8"},
             {"Options\\StandardToolBarBreak", "false"},
             {"Options\\FormattingToolBarBreak", "true"},
             {"Options\\IconToolBarBreak", "true"},
         }},
    };
    // The widget that shows a stored value: "Options\<Group>Display" and "...Break" name their
    // check box, "Options\<Group>Area" one radio button of the group per area.
    const auto widgetFor = [](const QString &key, const QString &value) {
        // For example, "Options\IconToolBarDisplay" gives "IconToolBarDisplay" whatever its value,
        // while "Options\IconToolBarArea" with "8" gives "IconToolBarBottom".
        const QString name = key.mid(QStringLiteral("Options\\").size());
        if (!name.endsWith(QStringLiteral("Area")))
            return name;
        const std::map<QString, QString> areas = {
            {"1", "Left"}, {"2", "Right"}, {"4", "Top"}, {"8", "Bottom"}};
        // chopped(4) takes off "Area". at() throws for a value outside the four, so the tables
        // above may hold only 1, 2, 4 and 8.
        return name.chopped(4) + areas.at(value);
    };

    // SetUp emptied the settings, so the first dialog must open on the defaults.
    Stored before = storedDefaults();
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.name);
        DocumentEditorOptionsDialog dialog;
        for (const auto &[key, value] : before) {
            const QString name = widgetFor(key, value);
            auto *button = dialog.findChild<QAbstractButton *>(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            // One comparison serves both kinds of key: a flag is checked unless it is "false", and
            // an area's number is never "false", so the button it names must be checked.
            EXPECT_EQ(button->isChecked(), value != QStringLiteral("false"))
                << "shown on opening: " << name.toStdString();
        }
        for (const auto &[key, value] : round.set) {
            const QString name = widgetFor(key, value);
            auto *button = dialog.findChild<QAbstractButton *>(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            // For an area this checks the wanted radio button only; the one checked before goes
            // off because the buttons of a group exclude each other.
            button->setChecked(value != QStringLiteral("false"));
        }
        save(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(lines(stored()), lines(round.set));
        // The next dialog must open on exactly what this one saved, which proves the reading side
        // as well as the writing side.
        before = round.set;
    }
}

// Reset may change only what the dialog shows; the file must stay the same, byte for byte, once
// the dialog is cancelled.
TEST_F(DocumentEditorOptionsTest, ResetThenCancelLeavesTheFileAsItWas)
{
    // Two values away from their defaults, so that Reset has something visible to change: bottom
    // goes back to top, and the icon tool bar's box is cleared.
    DocumentEditorOptions::setArea(DocumentEditorOptions::StandardToolBarArea, 8);
    DocumentEditorOptions::setFlag(DocumentEditorOptions::IconToolBarDisplay, true);
    Settings::instance()->sync();
    QFile file(Settings::instance()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the same object can be opened again below and read from the start.
    file.close();

    DocumentEditorOptionsDialog dialog;
    EXPECT_TRUE(checked<QRadioButton>(dialog, "StandardToolBarBottom"));
    ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Reset), nullptr);
    dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();
    EXPECT_TRUE(checked<QRadioButton>(dialog, "StandardToolBarTop"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "IconToolBarDisplay"));
    ASSERT_NE(dialog.buttonBox()->button(QDialogButtonBox::Cancel), nullptr);
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Pushes out any change still held in memory, so that a write made by Reset would show in the
    // bytes read next.
    Settings::instance()->sync();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
