// The document editor options: the dialog over empty and odd settings, what Save writes (read back
// by Python's configparser, independently of QSettings), Reset and Cancel.

#include <map>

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

const ::testing::Environment *const catalogue =
    ::testing::AddGlobalTestEnvironment(new editortest::CatalogueEnvironment);

class DocumentEditorOptionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
    }
    void SetUp() override
    {
        Settings::instance()->clear();
        Settings::instance()->sync();
    }

    // The [DocumentEditor] section as configparser reads the settings file.
    static std::map<QString, QString> stored()
    {
        Settings::instance()->sync();
        const QString script = QStringLiteral(
            "import configparser, sys\n"
            "c = configparser.RawConfigParser()\n"
            "c.optionxform = str\n"
            "c.read(sys.argv[1])\n"
            "for k, v in (c['DocumentEditor'].items() if c.has_section('DocumentEditor') else []):\n"
            "    print(k + '=' + v)\n");
        std::map<QString, QString> values;
        const QString out = QString::fromUtf8(editortest::runTool(
            editortest::python(), {QStringLiteral("-c"), script, Settings::instance()->fileName()}));
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            values[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
        return values;
    }

    template <class Widget>
    static bool checked(const DocumentEditorOptionsDialog &dialog, const char *name)
    {
        const auto *widget = dialog.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget != nullptr && widget->isChecked();
    }
    static void save(DocumentEditorOptionsDialog &dialog)
    {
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
    EXPECT_EQ(dialog.findChild<QCheckBox *>(QStringLiteral("RevisionHistoryDockWidgetDisplay")),
              nullptr);
    EXPECT_TRUE(stored().empty());

    save(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::map<QString, QString> expected = {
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
    EXPECT_EQ(stored(), expected);
}

// An area that is none of left, right, top and bottom shows the fallback and is saved valid.
TEST_F(DocumentEditorOptionsTest, AnOddAreaShowsTheFallbackAndIsSavedValid)
{
    struct Case
    {
        DocumentEditorOptions::Option option;
        int storedValue;
        const char *shown;
        const char *savedValue;
    };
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
        Settings::instance()->clear();
        DocumentEditorOptions::setArea(row.option, row.storedValue);
        DocumentEditorOptionsDialog dialog;
        EXPECT_TRUE(checked<QRadioButton>(dialog, row.shown));
        save(dialog);
        const QString key = DocumentEditorOptions::key(row.option).mid(15).replace('/', '\\');
        EXPECT_EQ(stored()[key], QString::fromLatin1(row.savedValue));
        for (const auto &[name, value] : stored()) {
            if (name.endsWith(QStringLiteral("Area"))) {
                EXPECT_TRUE(value == "1" || value == "2" || value == "4" || value == "8");
            }
        }
    }
}

TEST_F(DocumentEditorOptionsTest, ResetThenCancelLeavesTheFileAsItWas)
{
    DocumentEditorOptions::setArea(DocumentEditorOptions::StandardToolBarArea, 8);
    DocumentEditorOptions::setFlag(DocumentEditorOptions::IconToolBarDisplay, true);
    Settings::instance()->sync();
    QFile file(Settings::instance()->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    DocumentEditorOptionsDialog dialog;
    EXPECT_TRUE(checked<QRadioButton>(dialog, "StandardToolBarBottom"));
    dialog.buttonBox()->button(QDialogButtonBox::Reset)->click();
    EXPECT_TRUE(checked<QRadioButton>(dialog, "StandardToolBarTop"));
    EXPECT_FALSE(checked<QCheckBox>(dialog, "IconToolBarDisplay"));
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Settings::instance()->sync();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
