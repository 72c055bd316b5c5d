// The console's picture-directories command: the dialog filled from the settings with the home
// picture directory first (greyed out, never stored), adding, renaming and removing entries
// through the real dialogs, what OK stores (read back by Python's configparser) and what Cancel
// leaves, and the "pictures" search path set again every time.

#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "client/consoleview.h"
#include "library/gui/textpanes/picturedirectoriesdialog.h"
#include "library/services/settings.h"
#include "tests/support/checkedreads.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/modalanswerer.h"

using testsupport::ModalAnswerer;

namespace {

class PictureDirectoriesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Pellidor Works Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("DorvanelClient"));
        translator = testsupport::installEnglishCatalogue();
    }
    static void TearDownTestSuite() { translator.reset(); }

    void SetUp() override
    {
        Settings().clear();
        QDir(home()).removeRecursively();
        console = new ConsoleView;
        console->setMode(console->loggedOnMode());
    }
    void TearDown() override { delete console.data(); }

    static QString home() { return QDir::homePath() + QStringLiteral("/Pictures"); }

    // The stored "PictureDirectory" values as Python's configparser reads the settings file;
    // empty text when the array was never written.
    static QString storedArray()
    {
        Settings().sync();
        const QString script = QStringLiteral(
            "import configparser, sys\n"
            "c = configparser.RawConfigParser()\n"
            "c.optionxform = str\n"
            "c.read(sys.argv[1])\n"
            "if c.has_section('MachineSettings'):\n"
            "    s = c['MachineSettings']\n"
            "    n = int(s.get('PictureDirectories\\\\size', '-1'))\n"
            "    print('size=%d' % n)\n"
            "    for i in range(max(n, 0)):\n"
            "        print(s['PictureDirectories\\\\%d\\\\PictureDirectory' % (i + 1)])\n");
        QProcess python;
        python.start(QString::fromLocal8Bit(qgetenv("DORVANEL_PYTHON")),
                     {QStringLiteral("-c"), script, Settings().fileName()});
        python.waitForFinished();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    static QStringList rows(const PictureDirectoriesDialog &dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.getListWidget()->count(); ++row)
            texts << dialog.getListWidget()->item(row)->text();
        return texts;
    }

    static QPushButton *button(const QWidget &dialog, const QString &text)
    {
        for (QPushButton *candidate : dialog.findChildren<QPushButton *>())
            if (candidate->text() == text)
                return candidate;
        return testsupport::present<QPushButton>(nullptr, "the " + text.toStdString() + " button");
    }

    static void select(PictureDirectoriesDialog &dialog, const QString &text)
    {
        const auto found = dialog.getListWidget()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        dialog.getListWidget()->clearSelection();
        found.first()->setSelected(true);
    }

    // Runs the console's command; the step drives the dialog and must close it.
    void run(const std::function<void(PictureDirectoriesDialog &)> &step)
    {
        answerer.answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<PictureDirectoriesDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
        });
        console->pictureDirectoriesAction()->trigger();
        EXPECT_TRUE(answerer.unexpected().empty());
        EXPECT_EQ(answerer.pending(), 0u);
    }

    // Presses Add and chooses the path in the directory dialog. The dialogs opened from inside
    // the picture directories dialog get an answerer of their own, alive only while they run: a
    // timer does not fire again while its own slot runs.
    void add(PictureDirectoriesDialog &dialog, const QString &path)
    {
        ModalAnswerer inner;
        inner.answer([path](QWidget *modal) {
            auto *chooser = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Select Picture Directory"));
            testsupport::present(chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")),
                                 "the chooser's file name")
                ->setText(path);
            EXPECT_EQ(chooser->selectedFiles(), QStringList{path});
            static_cast<QDialog *>(chooser)->done(QDialog::Accepted);
        });
        button(dialog, QStringLiteral("Add..."))->click();
        EXPECT_TRUE(inner.unexpected().empty());
        EXPECT_EQ(inner.pending(), 0u);
    }

    // Presses Edit and types the name; a warning that follows is answered and recorded.
    void rename(PictureDirectoriesDialog &dialog, const QString &name, bool warned = false)
    {
        ModalAnswerer inner;
        inner.answer([name](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->windowTitle(), QStringLiteral("Edit Directory Name"));
            EXPECT_EQ(input->labelText(), QStringLiteral("Edit the name of the picture directory:"));
            input->setTextValue(name);
            input->accept();
        });
        if (warned)
            inner.answerMessageBox(QMessageBox::Ok);
        button(dialog, QStringLiteral("Edit..."))->click();
        EXPECT_TRUE(inner.unexpected().empty());
        EXPECT_EQ(inner.pending(), 0u);
        warnings.insert(warnings.end(), inner.messageBoxes().begin(), inner.messageBoxes().end());
    }

    static void ok(PictureDirectoriesDialog &dialog) { button(dialog, QStringLiteral("OK"))->click(); }

    static std::unique_ptr<QTranslator> translator;
    QPointer<ConsoleView> console;
    ModalAnswerer answerer;
    std::vector<testsupport::SeenMessageBox> warnings;
};
std::unique_ptr<QTranslator> PictureDirectoriesTest::translator;

TEST_F(PictureDirectoriesTest, NothingStoredAndNoHomeGivesAnEmptyListAndOkStoresAnEmptyArray)
{
    run([&](PictureDirectoriesDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Picture Directories"));
        EXPECT_TRUE(rows(dialog).isEmpty());
        ok(dialog);
    });
    EXPECT_EQ(storedArray(), QStringLiteral("size=0"));
    EXPECT_TRUE(QDir::searchPaths(QStringLiteral("pictures")).isEmpty());
}

TEST_F(PictureDirectoriesTest, TheHomeDirectoryComesFirstAndIsNeverStored)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    QTemporaryDir stored;
    Settings().setPictureDirectories({stored.path()});
    run([&](PictureDirectoriesDialog &dialog) {
        EXPECT_EQ(rows(dialog), (QStringList{home(), stored.path()}));
        const QListWidgetItem *homeRow = dialog.getListWidget()->item(0);
        EXPECT_EQ(homeRow->flags(), Qt::NoItemFlags);
        // Adding a listed directory, the home one too, adds nothing.
        add(dialog, home());
        add(dialog, stored.path());
        EXPECT_EQ(rows(dialog), (QStringList{home(), stored.path()}));
        ok(dialog);
    });
    EXPECT_EQ(storedArray(), QStringLiteral("size=1\n") + stored.path());
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")), (QStringList{home(), stored.path()}));
}

// A home picture directory that an earlier version stored (once as written, once through a link
// to it) is listed once, greyed out, is on the search path once, and OK drops it.
TEST_F(PictureDirectoriesTest, AHomeDirectoryStoredEarlierIsListedOnceAndDroppedOnOk)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    QTemporaryDir stored;
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("pictures-link"));
    ASSERT_TRUE(QFile::link(home(), link));
    {
        Settings raw;
        raw.beginWriteArray(QStringLiteral("MachineSettings/PictureDirectories"));
        const QStringList written{home(), stored.path(), link};
        for (int index = 0; index < written.size(); ++index) {
            raw.setArrayIndex(index);
            raw.setValue(QStringLiteral("PictureDirectory"), written.at(index));
        }
        raw.endArray();
    }
    const auto lines = [](const QStringList &list) {
        return list.join(QLatin1Char('\n')).toStdString();
    };
    run([&](PictureDirectoriesDialog &dialog) {
        EXPECT_EQ(lines(rows(dialog)), lines({home(), stored.path()}));
        EXPECT_EQ(testsupport::present(dialog.getListWidget()->item(0), "the first row")->flags(),
                  Qt::NoItemFlags);
        ok(dialog);
    });
    EXPECT_EQ(storedArray().toStdString(), lines({QStringLiteral("size=1"), stored.path()}));
    EXPECT_EQ(lines(QDir::searchPaths(QStringLiteral("pictures"))), lines({home(), stored.path()}));
}

TEST_F(PictureDirectoriesTest, AddRenameAndRemove)
{
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir third;
    QTemporaryDir added;
    Settings().setPictureDirectories({first.path(), second.path()});
    QString warning;
    run([&](PictureDirectoriesDialog &dialog) {
        add(dialog, added.path());
        EXPECT_EQ(rows(dialog), (QStringList{first.path(), second.path(), added.path()}));

        select(dialog, first.path());
        rename(dialog, first.path()); // its own text
        rename(dialog, QString());    // an empty text
        rename(dialog, second.path()); // another entry's text: refused, both stay
        EXPECT_EQ(rows(dialog), (QStringList{first.path(), second.path(), added.path()}));

        // A missing directory: the warning, and the old text kept.
        const QString missing = first.path() + QStringLiteral("/missing");
        rename(dialog, missing, true);
        EXPECT_EQ(rows(dialog), (QStringList{first.path(), second.path(), added.path()}));

        rename(dialog, third.path()); // an existing directory: taken, in its place
        EXPECT_EQ(rows(dialog), (QStringList{third.path(), second.path(), added.path()}));

        select(dialog, second.path());
        button(dialog, QStringLiteral("Remove"))->click();
        EXPECT_EQ(rows(dialog), (QStringList{third.path(), added.path()}));
        ok(dialog);
    });
    ASSERT_EQ(warnings.size(), 1u);
    const testsupport::SeenMessageBox &box = warnings[0];
    EXPECT_EQ(box.title, QStringLiteral("Warning"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.text, QStringLiteral("You have entered the name of a directory that does not "
                                       "currently exist.\n") +
                            first.path() + QStringLiteral("/missing"));
    EXPECT_EQ(storedArray(), QStringLiteral("size=2\n") + third.path() + "\n" + added.path());
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")),
              (QStringList{third.path(), added.path()}));
}

TEST_F(PictureDirectoriesTest, CancelAfterEditsLeavesTheFileAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    QTemporaryDir stored;
    QTemporaryDir added;
    Settings().setPictureDirectories({stored.path()});
    Settings().sync();
    QFile file(Settings().fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QDir::setSearchPaths(QStringLiteral("pictures"), {});

    run([&](PictureDirectoriesDialog &dialog) {
        add(dialog, added.path());
        select(dialog, stored.path());
        button(dialog, QStringLiteral("Remove"))->click();
        EXPECT_EQ(rows(dialog), (QStringList{home(), added.path()}));
        button(dialog, QStringLiteral("Cancel"))->click();
    });
    Settings().sync();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The search path is set again from the stored settings all the same.
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("pictures")), (QStringList{home(), stored.path()}));
}

} // namespace
