<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>DocumentReadFailed</source>
        <translation>The document could not be read from the server.</translation>
    </message>
    <message>
        <source>KeyringReadFailed</source>
        <translation>The keyring could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>MainPaneListWidget</name>
    <message>
        <source>OpenItemKeyring</source>
        <translation>Open Keyring...</translation>
    </message>
    <message>
        <source>KeyViewPermissionDenied</source>
        <translation>View Permission Denied</translation>
    </message>
    <message>
        <source>KeyInactive</source>
        <translation>Key Inactive</translation>
    </message>
</context>
<context>
    <name>DocumentBrowserView</name>
    <message>
        <source>NewFolder</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>NewDocument</source>
        <translation>Document...</translation>
    </message>
    <message>
        <source>OpenItem</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>CopyItem</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>PasteItem</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>DeleteItem</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>RenameItem</source>
        <translation>Rename...</translation>
    </message>
    <message>
        <source>OpenItemKeyring</source>
        <translation>Open Keyring...</translation>
    </message>
    <message>
        <source>FolderDocumentSearchItem</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>DocumentBrowserWindowTitle</source>
        <translation>Document Browser</translation>
    </message>
    <message>
        <source>NewFolderStatusTip</source>
        <translation>Create a new folder in the current folder.</translation>
    </message>
    <message>
        <source>NewDocumentStatusTip</source>
        <translation>Create a new document in the current folder.</translation>
    </message>
    <message>
        <source>OpenItemStatusTip</source>
        <translation>Open the selected item.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>CopyItemStatusTip</source>
        <translation>Copy the selected document to the clipboard.</translation>
    </message>
    <message>
        <source>PasteItemStatusTip</source>
        <translation>Paste the document on the clipboard into the current folder.</translation>
    </message>
    <message>
        <source>DeleteItemStatusTip</source>
        <translation>Delete the selected item.</translation>
    </message>
    <message>
        <source>RenameItemStatusTip</source>
        <translation>Rename the selected item.</translation>
    </message>
    <message>
        <source>OpenItemKeyringStatusTip</source>
        <translation>Open the keyring of the selected item.</translation>
    </message>
    <message>
        <source>FolderDocumentSearchStatusTip</source>
        <translation>Search the documents of the current folder.</translation>
    </message>
    <message>
        <source>NewFolderToolTip</source>
        <translation>New Folder&lt;p&gt;&lt;small&gt;Create a new folder in the current folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewDocumentToolTip</source>
        <translation>New Document&lt;p&gt;&lt;small&gt;Create a new document in the current folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CopyItemToolTip</source>
        <translation>Copy&lt;p&gt;&lt;small&gt;Copy the selected document to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PasteItemToolTip</source>
        <translation>Paste&lt;p&gt;&lt;small&gt;Paste the document on the clipboard into the current folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteItemToolTip</source>
        <translation>Delete&lt;p&gt;&lt;small&gt;Delete the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RenameItemToolTip</source>
        <translation>Rename&lt;p&gt;&lt;small&gt;Rename the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>OpenItemKeyringToolTip</source>
        <translation>Open Keyring&lt;p&gt;&lt;small&gt;Open the keyring of the selected item.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FolderDocumentSearchToolTip</source>
        <translation>Search&lt;p&gt;&lt;small&gt;Search the documents of the current folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FolderNameIsEmptyWarning</source>
        <translation>Please enter a folder name.</translation>
    </message>
    <message>
        <source>DocumentNameIsEmptyWarning</source>
        <translation>Please enter a document name.</translation>
    </message>
    <message>
        <source>RenameDocumentDialogWindowTitle</source>
        <translation>Rename Document</translation>
    </message>
    <message>
        <source>NewDocumentName:</source>
        <translation>New document name:</translation>
    </message>
    <message>
        <source>RenameFolderDialogWindowTitle</source>
        <translation>Rename Folder</translation>
    </message>
    <message>
        <source>NewFolderName:</source>
        <translation>New folder name:</translation>
    </message>
    <message>
        <source>RenameDocument</source>
        <translation>Rename Document</translation>
    </message>
    <message>
        <source>RenameFolder</source>
        <translation>Rename Folder</translation>
    </message>
    <message>
        <source>DeleteDocumentWindowTitle</source>
        <translation>Delete Document</translation>
    </message>
    <message>
        <source>DeleteDocumentConfirmation</source>
        <translation>Are you sure you want to delete this document?</translation>
    </message>
    <message>
        <source>DeleteFolderWindowTitle</source>
        <translation>Delete Folder</translation>
    </message>
    <message>
        <source>DeleteFolderConfirmation</source>
        <translation>Are you sure you want to delete this folder?</translation>
    </message>
    <message>
        <source>DocumentAlreadyExists</source>
        <translation>A document named '%1' already exists.</translation>
    </message>
    <message>
        <source>FolderAlreadyExists</source>
        <translation>A folder named '%1' already exists.</translation>
    </message>
    <message>
        <source>CannotDeleteNonEmptyFolder</source>
        <translation>You cannot delete a non-empty folder.</translation>
    </message>
    <message>
        <source>PasscodeDialog</source>
        <translation>Set Passcode</translation>
    </message>
    <message>
        <source>IncorrectPassword</source>
        <translation>The user name or password you have entered is invalid. Please try again.</translation>
    </message>
    <message>
        <source>NewFolderFailed</source>
        <translation>The server refused to create the folder.</translation>
    </message>
    <message>
        <source>NewDocumentFailed</source>
        <translation>The server refused to create the document.</translation>
    </message>
    <message>
        <source>PasteFailed</source>
        <translation>The server refused to paste the document.</translation>
    </message>
    <message>
        <source>RenameFailed</source>
        <translation>The server refused to rename the item.</translation>
    </message>
    <message>
        <source>MoveFailed</source>
        <translation>The server refused to move the item.</translation>
    </message>
    <message>
        <source>DeleteFailed</source>
        <translation>The server refused to delete the item.</translation>
    </message>
    <message>
        <source>NewFolderNotMade</source>
        <translation>The folder could not be created: the server did not answer.</translation>
    </message>
    <message>
        <source>NewFolderUnreadable</source>
        <translation>The folder could not be created: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>NewDocumentNotMade</source>
        <translation>The document could not be created: the server did not answer.</translation>
    </message>
    <message>
        <source>NewDocumentUnreadable</source>
        <translation>The document could not be created: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>PasteNotMade</source>
        <translation>The document could not be pasted: the server did not answer.</translation>
    </message>
    <message>
        <source>PasteUnreadable</source>
        <translation>The document could not be pasted: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>RenameNotMade</source>
        <translation>The item could not be renamed: the server did not answer.</translation>
    </message>
    <message>
        <source>RenameUnreadable</source>
        <translation>The item could not be renamed: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>MoveNotMade</source>
        <translation>The item could not be moved: the server did not answer.</translation>
    </message>
    <message>
        <source>MoveUnreadable</source>
        <translation>The item could not be moved: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>DeleteNotMade</source>
        <translation>The item could not be deleted: the server did not answer.</translation>
    </message>
    <message>
        <source>DeleteUnreadable</source>
        <translation>The item could not be deleted: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>FolderMovedBelowItself</source>
        <translation>A folder cannot be moved into one of its own subfolders.</translation>
    </message>
    <message>
        <source>FolderPlaceNotRead</source>
        <translation>The folder was not moved: the folders above the place it was dropped on could not be read from the server.</translation>
    </message>
    <message>
        <source>ChangeBeingChecked</source>
        <translation>Reading the item from the server before the change...</translation>
    </message>
    <message>
        <source>RenameReadRefused</source>
        <translation>The item could not be renamed: the server refused to read it.</translation>
    </message>
    <message>
        <source>RenameGone</source>
        <translation>The item could not be renamed: it is no longer on the server.</translation>
    </message>
    <message>
        <source>MoveReadRefused</source>
        <translation>The item could not be moved: the server refused to read it.</translation>
    </message>
    <message>
        <source>MoveGone</source>
        <translation>The item could not be moved: it is no longer on the server.</translation>
    </message>
    <message>
        <source>NewMarkReadRefused</source>
        <translation>The key's new mark could not be cleared: the server refused to read the key.</translation>
    </message>
    <message>
        <source>NewMarkNotMade</source>
        <translation>The key's new mark could not be cleared: the server did not answer.</translation>
    </message>
    <message>
        <source>NewMarkUnreadable</source>
        <translation>The key's new mark could not be cleared: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>NewMarkGone</source>
        <translation>The key's new mark could not be cleared: the key is no longer on the server.</translation>
    </message>
    <message>
        <source>NewFolderPlaceGone</source>
        <translation>The folder was not created: the folder it was to go into is no longer on the server.</translation>
    </message>
    <message>
        <source>NewFolderPlaceNotRead</source>
        <translation>The folder was not created: the folder it was to go into could not be read from the server.</translation>
    </message>
    <message>
        <source>NewDocumentPlaceGone</source>
        <translation>The document was not created: the folder it was to go into is no longer on the server.</translation>
    </message>
    <message>
        <source>NewDocumentPlaceNotRead</source>
        <translation>The document was not created: the folder it was to go into could not be read from the server.</translation>
    </message>
    <message>
        <source>PastePlaceGone</source>
        <translation>The document was not pasted: the folder it was to go into is no longer on the server.</translation>
    </message>
    <message>
        <source>PastePlaceNotRead</source>
        <translation>The document was not pasted: the folder it was to go into could not be read from the server.</translation>
    </message>
    <message>
        <source>MovePlaceGone</source>
        <translation>The item was not moved: the folder it was to go into is no longer on the server.</translation>
    </message>
    <message>
        <source>MovePlaceNotRead</source>
        <translation>The item was not moved: the folder it was to go into could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>CreateDocumentDialog</name>
    <message>
        <source>CreateDocumentDialogWindowTitle</source>
        <translation>Create Document</translation>
    </message>
    <message>
        <source>DocumentName:</source>
        <translation>Document name:</translation>
    </message>
    <message>
        <source>DocumentDescription:</source>
        <translation>Document description:</translation>
    </message>
</context>
<context>
    <name>CreateFolderDialog</name>
    <message>
        <source>CreateFolderDialogWindowTitle</source>
        <translation>Create Folder</translation>
    </message>
    <message>
        <source>FolderName:</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>FolderDescription:</source>
        <translation>Folder description:</translation>
    </message>
</context>
<context>
    <name>DocumentEditorView</name>
    <message>
        <source>ViewStandardToolBarStatusTip</source>
        <translation>View standard tool bar.</translation>
    </message>
    <message>
        <source>ViewFormattingToolBarStatusTip</source>
        <translation>View formatting tool bar.</translation>
    </message>
    <message>
        <source>ViewIconToolBarStatusTip</source>
        <translation>View icon tool bar.</translation>
    </message>
    <message>
        <source>ViewUrlAttachmentsDockWidgetStatusTip</source>
        <translation>View URL attachments to the document.</translation>
    </message>
    <message>
        <source>ViewRevisionHistoryDockWidgetStatusTip</source>
        <translation>View previous revisions of the document.</translation>
    </message>
    <message>
        <source>UrlAttachments</source>
        <translation>URL Attachments</translation>
    </message>
    <message>
        <source>for</source>
        <translation>for</translation>
    </message>
    <message>
        <source>RevisionHistory</source>
        <translation>Revision History</translation>
    </message>
    <message>
        <source>revised</source>
        <translation>revised</translation>
    </message>
    <message>
        <source>ApplyUpdatedOptions?</source>
        <translation>You have successfully updated the options. Do you want to apply the updated options immediately?</translation>
    </message>
    <message>
        <source>DocumentContainsExcessCharacters</source>
        <translation>The document contains %1 excess characters.&lt;br /&gt;Please delete at least %1 characters.</translation>
    </message>
    <message>
        <source>DoYouWantToSaveChangesYouMadeTo</source>
        <translation>Do you want to save changes you made to</translation>
    </message>
    <message>
        <source>DeleteWebpageConfirmationWindowTitle</source>
        <translation>Delete Webpage Confirmation</translation>
    </message>
    <message>
        <source>DeleteWebpageConfirmation</source>
        <translation>Delete webpage (%1)?</translation>
    </message>
    <message>
        <source>SaveDocumentRefused</source>
        <translation>The server refused to save the document.</translation>
    </message>
    <message>
        <source>SaveDocumentUnanswered</source>
        <translation>The document could not be saved: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>SaveDocumentUnreadable</source>
        <translation>The document could not be saved: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>SaveDocumentReadRefused</source>
        <translation>The document could not be saved: the server refused to read it.</translation>
    </message>
    <message>
        <source>SaveDocumentGone</source>
        <translation>The document could not be saved: it is no longer on the server.</translation>
    </message>
    <message>
        <source>InsertUrlRefused</source>
        <translation>The server refused to attach the web page.</translation>
    </message>
    <message>
        <source>InsertUrlUnanswered</source>
        <translation>The web page could not be attached: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>InsertUrlUnreadable</source>
        <translation>The web page could not be attached: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>UpdateUrlRefused</source>
        <translation>The server refused to change the description of the web page.</translation>
    </message>
    <message>
        <source>UpdateUrlUnanswered</source>
        <translation>The description of the web page could not be changed: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>UpdateUrlUnreadable</source>
        <translation>The description of the web page could not be changed: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>DeleteUrlRefused</source>
        <translation>The server refused to delete the web page.</translation>
    </message>
    <message>
        <source>DeleteUrlUnanswered</source>
        <translation>The web page could not be deleted: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>DeleteUrlUnreadable</source>
        <translation>The web page could not be deleted: the server's answer could not be read.</translation>
    </message>
</context>
<context>
    <name>UrlDockWidget</name>
    <message>
        <source>EditUrlDescription</source>
        <translation>Edit URL Description</translation>
    </message>
    <message>
        <source>UrlDescription</source>
        <translation>URL Description:</translation>
    </message>
</context>
<context>
    <name>AddUrlDialog</name>
    <message>
        <source>AddUrlDialogWindowTitle</source>
        <translation>Add URL</translation>
    </message>
    <message>
        <source>Url:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>UrlDescription:</source>
        <translation>URL description:</translation>
    </message>
</context>
<context>
    <name>DocumentRevisionDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Document '%1' (revision %2)</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentWizard</name>
    <message>
        <source>RestoreDocumentWizardTitle</source>
        <translation>Restore Document Wizard</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentIntroductionWizardPage</name>
    <message>
        <source>RestoreDocumentIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>RestoreDocumentIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through restoring a document you have deleted.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentSelectDocumentWizardPage</name>
    <message>
        <source>RestoreDocumentSelectDocumentWizardPageTitle</source>
        <translation>Restore Document</translation>
    </message>
    <message>
        <source>RestoreDocumentSelectDocumentWizardPageSubTitle</source>
        <translation>Select the document to be restored.</translation>
    </message>
    <message>
        <source>SearchGroupBox</source>
        <translation>Document search criteria</translation>
    </message>
    <message>
        <source>DocumentGroupBox</source>
        <translation>Document and revision to restore</translation>
    </message>
    <message>
        <source>DocumentFolderGroupBox</source>
        <translation>Folder to restore the selected document in</translation>
    </message>
    <message>
        <source>SearchGroupLabel</source>
        <translation>Document was deleted between</translation>
    </message>
    <message>
        <source>SearchGroupConjunctionLabel</source>
        <translation>and</translation>
    </message>
    <message>
        <source>TableWidgetHeader1</source>
        <translation>Document Name</translation>
    </message>
    <message>
        <source>TableWidgetHeader2</source>
        <translation>Date Deleted</translation>
    </message>
    <message>
        <source>OriginalFolder</source>
        <translation>Automatically restore the document in the folder that contained it</translation>
    </message>
    <message>
        <source>SelectedFolder</source>
        <translation>Manually select the folder in which the document is to be restored</translation>
    </message>
    <message>
        <source>RestoreDocumentSelectFolderWizardPageTitle</source>
        <translation>Restore Document</translation>
    </message>
    <message>
        <source>FolderDoesNotExist</source>
        <translation>Folder does not exist.</translation>
    </message>
    <message>
        <source>FolderIsParentOfDocumentWithNameOfDocumentToBeRestored</source>
        <translation>The selected folder already contains a document with the same name as the name of the document to be restored.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentSelectFolderWizardPage</name>
    <message>
        <source>RestoreDocumentSelectFolderWizardPageTitle</source>
        <translation>Restore Document</translation>
    </message>
    <message>
        <source>RestoreDocumentSelectFolderWizardPageSubTitle</source>
        <translation>Select the folder that will contain the restored document.</translation>
    </message>
    <message>
        <source>FolderDoesNotExist</source>
        <translation>Folder does not exist.</translation>
    </message>
    <message>
        <source>FolderIsParentOfDocumentWithNameOfDocumentToBeRestored</source>
        <translation>The selected folder already contains a document with the same name as the name of the document to be restored.</translation>
    </message>
</context>
<context>
    <name>RestoreDocumentConfirmationWizardPage</name>
    <message>
        <source>RestoreDocumentConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>RestoreDocumentConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>ConfirmationText</source>
        <translation>Click Finish to restore '%1' (revision %2) in the '%3' folder.</translation>
    </message>
    <message>
        <source>RestorePlaceGone</source>
        <translation>The document was not restored: the folder it was to go into is no longer on the server.</translation>
    </message>
    <message>
        <source>RestorePlaceNotRead</source>
        <translation>The document was not restored: the folder it was to go into could not be read from the server.</translation>
    </message>
    <message>
        <source>RestorePlaceGoneChooseAnother</source>
        <translation>The folder chosen to restore the document into is no longer on the server. Click Back to choose another folder.</translation>
    </message>
</context>
</TS>
