/*
 * Gathers the choices of the wizard's pages into folder keys. The constructor sets the pages under
 * their ids, and the registered fields plus the user page's selection then hold the state.
 * folderKey reads the fields into a key without folder or user; folderKeys copies that key for
 * each selected user and adds both; summary describes a separately built key. These methods change
 * nothing in the wizard, so they can be called repeatedly, each time following the pages as they
 * stand.
 */
#include "client/keys/createfolderkeywizard.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>

#include "client/keys/keyrules.h"
#include "client/keys/keywizardconfirmationpage.h"
#include "client/keys/keywizardintroductionpage.h"
#include "client/keys/selectfolderkeypermissionswizardpage.h"
#include "client/keys/selectfolderkeyuserwizardpage.h"
#include "library/common/trace.h"
#include "library/records/folderkeyreader.h"
#include "library/records/folderkeywriter.h"
#include "library/records/permissions.h"

namespace {

constexpr const char *confirmationContext = "CreateFolderKeyConfirmationWizardPage";
constexpr const char *introductionContext = "CreateFolderKeyIntroductionWizardPage";

constexpr records::FolderPermission::Bit viewBit = records::FolderPermission::View;
constexpr records::FolderPermission::Bit searchBit = records::FolderPermission::Search;

QString text(const char *context, const char *id)
{
    return QCoreApplication::translate(context, id);
}

} // namespace

// The rule pages stand in a row of ids, from ActiveStatusPage to PasscodePage.
static_assert(CreateFolderKeyWizard::PasscodePage + 1 ==
              CreateFolderKeyWizard::ActiveStatusPage + keyrules::pageCount);

CreateFolderKeyWizard::CreateFolderKeyWizard(std::int32_t folderId, const QString &folderName,
                                             QWidget *parent)
    : QWizard(parent), m_folderId(folderId), m_folderName(folderName)
{
    DORVANEL_TRACE();
    auto *introduction = new KeyWizardIntroductionPage(
        this, {text(introductionContext, "CreateFolderKeyIntroductionWizardPageTitle"),
               text(introductionContext, "CreateFolderKeyIntroductionWizardPageSubTitle"),
               QStringLiteral(":icons/32x32/key_add.png"),
               QStringLiteral(":icons/256x256/magic_wand_folder_key.png"), QString()});
    introduction->setObjectName(QString::fromLatin1(introductionContext));
    setPage(IntroductionPage, introduction);
    setPage(PermissionsPage, new SelectFolderKeyPermissionsWizardPage(this));
    // Takes the ids 2 to 8, from ActiveStatusPage to PasscodePage: 8 + 1 = 2 + 7, the sum checked
    // by the static_assert above. The user page therefore keeps id 9 and the confirmation page 10.
    keyrules::addPages(*this, ActiveStatusPage);
    // Needs m_folderId, which the initializer list has set: the page reads it through the folderId
    // property while it is built.
    m_userPage = new SelectFolderKeyUserWizardPage(this);
    setPage(UserPage, m_userPage);
    auto *confirmation = new KeyWizardConfirmationPage(
        this, text(confirmationContext, "CreateFolderKeyConfirmationWizardPageTitle"),
        text(confirmationContext, "CreateFolderKeyConfirmationWizardPageSubTitle"),
        [this](const QWizard &) { return summary(); });
    confirmation->setObjectName(QString::fromLatin1(confirmationContext));
    setPage(ConfirmationPage, confirmation);

    setWindowTitle(tr("CreateFolderKeyWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/folder_key.png")));
    setMinimumSize(800, 600);
    setWizardStyle(QWizard::ModernStyle);
}

CreateFolderKeyWizard::~CreateFolderKeyWizard()
{
    DORVANEL_TRACE();
}

void CreateFolderKeyWizard::accept()
{
    DORVANEL_TRACE();
    QWizard::accept();
}

yvex::data::FolderKey CreateFolderKeyWizard::folderKey() const
{
    DORVANEL_TRACE();
    yvex::data::FolderKey key;
    FolderKeyWriter writer(&key);
    // Set on the template, so folderKeys need not repeat them for each copy.
    writer.setDescription(std::string());
    writer.setProperties(0);
    keyrules::write(keyrules::read(*this), key, writer);
    writer.setPermission(viewBit, field(QStringLiteral("permissionViewFolderContents")).toBool());
    writer.setPermission(searchBit, field(QStringLiteral("permissionSearchFolderContents")).toBool());
    return key;
}

std::vector<yvex::data::FolderKey> CreateFolderKeyWizard::folderKeys() const
{
    DORVANEL_TRACE();
    // Built once before the loop: calling folderKey per user would give each key its own creation
    // date and passcode verifier.
    const yvex::data::FolderKey keyTemplate = folderKey();
    std::vector<yvex::data::FolderKey> keys;
    for (const QListWidgetItem *item : m_userPage->selectedItems()) {
        yvex::data::FolderKey key;
        FolderKeyWriter writer(&key);
        // Fills the new key from the template before the folder and user are set, so the copy
        // cannot overwrite them.
        writer.copyFrom(FolderKeyReader(&keyTemplate));
        writer.setFolderId(m_folderId);
        writer.setFolderName(m_folderName.toStdString());
        keyrules::writeUser(*item, writer);
        keys.push_back(key);
    }
    return keys;
}

QString CreateFolderKeyWizard::summary() const
{
    DORVANEL_TRACE();
    const keyrules::KeyRules rules = keyrules::read(*this);
    const yvex::data::FolderKey key = folderKey();
    const FolderKeyReader reader(&key);
    QString html;
    // One granted permission is enough for the list: with view off and search on, entries holds
    // the search text alone. With both off, TranslationA is used instead.
    if (reader.hasPermission(viewBit) || reader.hasPermission(searchBit)) {
        QString entries;
        if (reader.hasPermission(viewBit))
            entries += text(confirmationContext, "TranslationC");
        if (reader.hasPermission(searchBit))
            entries += text(confirmationContext, "TranslationX");
        // The entries replace the place marker in the translated text; a translation without one
        // would lose them.
        html += text(confirmationContext, "TranslationB").arg(entries);
    } else {
        html += text(confirmationContext, "TranslationA");
    }
    return html + keyrules::summary(confirmationContext, rules, reader, m_userPage->selectedItems());
}
