<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>FilterContentsLabel</source>
        <translation>Display messages that can be</translation>
    </message>
    <message>
        <source>FilterContentsCopiedToClipboard</source>
        <translation>Copied to the Clipboard</translation>
    </message>
    <message>
        <source>FilterContentsExportedToTextFile</source>
        <translation>Exported to a Text File</translation>
    </message>
    <message>
        <source>FilterContentsExportedToPdfFile</source>
        <translation>Exported to a PDF File</translation>
    </message>
    <message>
        <source>FilterContentsPrinted</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>ReplyAll</source>
        <translation>Reply to All</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>GeneralTab</source>
        <translation>General</translation>
    </message>
</context>
<context>
    <name>MessageBrowserSidePaneTreeWidget</name>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>RootMessageFolder</source>
        <translation>Root Message Folder</translation>
    </message>
</context>
<context>
    <name>MessageBrowserView</name>
    <message>
        <source>MessageBrowserWindowTitle</source>
        <translation>Message Browser</translation>
    </message>
    <message>
        <source>NewMessageFolder</source>
        <translation>Message Folder...</translation>
    </message>
    <message>
        <source>NewMessage</source>
        <translation>Message...</translation>
    </message>
    <message>
        <source>EditMessageFolder</source>
        <translation>Edit Message Folder...</translation>
    </message>
    <message>
        <source>EditMessage</source>
        <translation>Edit Message...</translation>
    </message>
    <message>
        <source>DeleteMessageFolder</source>
        <translation>Delete Message Folder...</translation>
    </message>
    <message>
        <source>DeleteMessage</source>
        <translation>Delete Message...</translation>
    </message>
    <message>
        <source>SearchMessages</source>
        <translation>Search Messages...</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ViewRefreshStatusTip</source>
        <translation>Refresh the contents of the message browser.</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the messages.</translation>
    </message>
    <message>
        <source>NewMessageFolderToolTip</source>
        <translation>New Message Folder&lt;p&gt;&lt;small&gt;Create a new message folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewMessageToolTip</source>
        <translation>New Message&lt;p&gt;&lt;small&gt;Create a new message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditMessageFolderToolTip</source>
        <translation>Edit Message Folder&lt;p&gt;&lt;small&gt;Rename the selected message folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditMessageToolTip</source>
        <translation>Edit Message&lt;p&gt;&lt;small&gt;Open the selected message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteMessageFolderToolTip</source>
        <translation>Delete Message Folder&lt;p&gt;&lt;small&gt;Delete the selected message folder.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteMessageToolTip</source>
        <translation>Delete Message&lt;p&gt;&lt;small&gt;Delete the selected message.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewMessageFolderInputDialog</source>
        <translation>New Message Folder</translation>
    </message>
    <message>
        <source>EditMessageFolderInputDialog</source>
        <translation>Edit Message Folder</translation>
    </message>
    <message>
        <source>MessageFolderName</source>
        <translation>Message folder name:</translation>
    </message>
    <message>
        <source>DeleteMessageFolderDialogTitle</source>
        <translation>Delete Message Folder</translation>
    </message>
    <message>
        <source>DeleteMessageFolderDialogText</source>
        <translation>Are you sure you want to delete this folder?</translation>
    </message>
    <message>
        <source>DeleteMessageDialogTitle</source>
        <translation>Delete Message</translation>
    </message>
    <message>
        <source>DeleteMessageDialogText</source>
        <translation>Are you sure you want to delete this message?</translation>
    </message>
    <message>
        <source>SaveModifiedPermissionsConfirmationWindowTitle</source>
        <translation>Save Permissions</translation>
    </message>
    <message>
        <source>SaveModifiedPermissionsConfirmation</source>
        <translation>Save permissions?</translation>
    </message>
    <message>
        <source>CannotDeleteNonEmptyMessageFolder</source>
        <translation>You cannot delete a non-empty message folder.</translation>
    </message>
    <message>
        <source>CannotDeleteReferencedMessage</source>
        <translation>You cannot delete a referenced message.</translation>
    </message>
    <message>
        <source>ToNamesReadFailed</source>
        <translation>The To names of some messages could not be read from the server.</translation>
    </message>
    <message>
        <source>MessageReadFailed</source>
        <translation>Part of the message could not be read from the server.</translation>
    </message>
    <message>
        <source>CreateMessageFolderAction</source>
        <translation>create the message folder</translation>
    </message>
    <message>
        <source>RenameMessageFolderAction</source>
        <translation>rename the message folder</translation>
    </message>
    <message>
        <source>DeleteMessageFolderAction</source>
        <translation>delete the message folder</translation>
    </message>
    <message>
        <source>CreateMessageAction</source>
        <translation>create the message</translation>
    </message>
    <message>
        <source>MoveMessageAction</source>
        <translation>move the message</translation>
    </message>
    <message>
        <source>DeleteMessageAction</source>
        <translation>delete the message</translation>
    </message>
    <message>
        <source>SavePermissionsAction</source>
        <translation>save the permissions of the messages</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialog</name>
    <message>
        <source>CreateMessageDialogWindowTitle</source>
        <translation>Create Message</translation>
    </message>
    <message>
        <source>GeneralTab</source>
        <translation>General</translation>
    </message>
    <message>
        <source>MessageContentPermissionsTab</source>
        <translation>Message Content Permissions</translation>
    </message>
    <message>
        <source>MessageUserPermissionsTab</source>
        <translation>Message User Permissions</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogGeneralTab</name>
    <message>
        <source>MessageSubject</source>
        <translation>Message subject:</translation>
    </message>
    <message>
        <source>MessageReadOnly</source>
        <translation>Message read-only</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogMessageContentPermissionsTab</name>
    <message>
        <source>PermissionViewMessageContents</source>
        <translation>Allow the contents of the message to be viewed</translation>
    </message>
    <message>
        <source>PermissionCopyMessageContentsToClipboard</source>
        <translation>Allow the contents of the message to be copied to the clipboard</translation>
    </message>
    <message>
        <source>PermissionExportMessageContentsToTextFile</source>
        <translation>Allow the contents of the document to be exported to a text file</translation>
    </message>
    <message>
        <source>PermissionExportMessageContentsToPdfFile</source>
        <translation>Allow the contents of the message to be exported to a PDF file</translation>
    </message>
    <message>
        <source>PermissionPrintMessageContents</source>
        <translation>Allow the contents of the message to be printed</translation>
    </message>
    <message>
        <source>PermissionSearchMessageContents</source>
        <translation>Allow the contents of the message to be searched</translation>
    </message>
</context>
<context>
    <name>CreateMessageDialogMessageUserPermissionsTab</name>
    <message>
        <source>PermissionReply</source>
        <translation>Allow reply</translation>
    </message>
    <message>
        <source>PermissionReplyAll</source>
        <translation>Allow reply to all</translation>
    </message>
    <message>
        <source>PermissionForward</source>
        <translation>Allow forward to others</translation>
    </message>
</context>
<context>
    <name>MessageBrowserOptionsDialog</name>
    <message>
        <source>MessageBrowserOptionsDialogWindowTitle</source>
        <translation>Message Browser Options</translation>
    </message>
</context>
<context>
    <name>MessageBrowserOptionsDialogGeneralTab</name>
    <message>
        <source>ActivationModeLabel</source>
        <translation>When Messages are selected in the side pane, do the following:</translation>
    </message>
    <message>
        <source>MessagesActivationMode</source>
        <translation>Messages selection mode</translation>
    </message>
    <message>
        <source>MessagesActivationModeShowAllMessages</source>
        <translation>Display all messages</translation>
    </message>
    <message>
        <source>MessagesActivationModeShowMessagesNotAssignedToFolders</source>
        <translation>Display all messages that have not been assigned to a folder</translation>
    </message>
</context>
<context>
    <name>MessageEditorView</name>
    <message>
        <source>Attach</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>AttachDocument</source>
        <translation>Document...</translation>
    </message>
    <message>
        <source>VerifyDocumentKeys</source>
        <translation>Verify Document Keys...</translation>
    </message>
    <message>
        <source>AddresseeToolbar</source>
        <translation>Addresse Toolbar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To...</translation>
    </message>
    <message>
        <source>Cc</source>
        <translation>Cc...</translation>
    </message>
    <message>
        <source>Bcc</source>
        <translation>Bcc...</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject...</translation>
    </message>
    <message>
        <source>AddDocument</source>
        <translation>Add Document</translation>
    </message>
    <message>
        <source>RemoveDocument</source>
        <translation>Remove Document</translation>
    </message>
    <message>
        <source>VerifyDocuments</source>
        <translation>Verify Document Keys</translation>
    </message>
    <message>
        <source>MessageReadFailed</source>
        <translation>Part of the message could not be read from the server.</translation>
    </message>
    <message>
        <source>CreateDocumentKeysForMessageUsersConfirmationWindowTitle</source>
        <translation>Create Document Keys</translation>
    </message>
    <message>
        <source>CreateDocumentKeysForMessageUsersConfirmation</source>
        <translation>One or more users to whom this message is addressed lack document keys for the attached document specified below.&lt;br&gt;&lt;br&gt;Do you want to create document keys for these users that will allow them to access the following attached document:</translation>
    </message>
    <message>
        <source>VerifyDocumentKeysReadFailed</source>
        <translation>The document keys could not be verified: the attachments, the addressees or the document keys could not be read from the server.</translation>
    </message>
    <message>
        <source>AllDocumentKeysVerifiedWindowTitle</source>
        <translation>Verify Document Keys</translation>
    </message>
    <message>
        <source>AllDocumentKeysVerified</source>
        <translation>All document keys have been verified.</translation>
    </message>
    <message>
        <source>CreateDocumentKeyAction</source>
        <translation>create a document key for %1</translation>
    </message>
    <message>
        <source>DocumentKeyNotWritten</source>
        <translation>A document key for %1 was not made: it could not be written into its request.</translation>
    </message>
    <message>
        <source>MessageContainsExcessCharacters</source>
        <translation>Message contains excess characters.</translation>
    </message>
    <message>
        <source>DeleteMessageDialogTitle</source>
        <translation>Delete Message</translation>
    </message>
    <message>
        <source>DeleteMessageDialogText</source>
        <translation>Are you sure you want to delete this message?</translation>
    </message>
    <message>
        <source>EditMessageInputDialog</source>
        <translation>Edit Message Input Dialog</translation>
    </message>
    <message>
        <source>MessageSubject:</source>
        <translation>Message Subject:</translation>
    </message>
    <message>
        <source>DoYouWantToSaveChangesYouMadeTo</source>
        <translation>Do you want to save changes you made to</translation>
    </message>
    <message>
        <source>DeleteMessageWarning</source>
        <translation>This message is part of a message chain and cannot be deleted at this time.</translation>
    </message>
    <message>
        <source>SaveMessageAction</source>
        <translation>save the message</translation>
    </message>
    <message>
        <source>EditSubjectAction</source>
        <translation>change the subject of the message</translation>
    </message>
    <message>
        <source>ChangeAddresseesAction</source>
        <translation>change the addressees of the message</translation>
    </message>
    <message>
        <source>AddresseesInAnotherField</source>
        <translation>These users were not added, as another field of the message already holds them: %1</translation>
    </message>
    <message>
        <source>AttachDocumentAction</source>
        <translation>attach the document</translation>
    </message>
    <message>
        <source>DetachDocumentAction</source>
        <translation>detach the document</translation>
    </message>
    <message>
        <source>DeleteMessageAction</source>
        <translation>delete the message</translation>
    </message>
</context>
<context>
    <name>MessageReaderView</name>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File...</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File...</translation>
    </message>
    <message>
        <source>AddresseeToolbar</source>
        <translation>Addresse Toolbar</translation>
    </message>
    <message>
        <source>ReplyTo</source>
        <translation>Reply...</translation>
    </message>
    <message>
        <source>ReplyToAll</source>
        <translation>Reply to All...</translation>
    </message>
    <message>
        <source>ForwardTo</source>
        <translation>Forward...</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Subject:</translation>
    </message>
    <message>
        <source>MessageReadFailed</source>
        <translation>Part of the message could not be read from the server.</translation>
    </message>
    <message>
        <source>HandleSelectDocumentKeyFailureText</source>
        <translation>Access denied: %1</translation>
    </message>
    <message>
        <source>HandleSelectDocumentKeyFailureInformativeText</source>
        <translation>You do not have a document key for this document ('%1'). In order for you to have access to this document, the owner of '%1' must create a document key for you.</translation>
    </message>
    <message>
        <source>AnswerWithoutSender</source>
        <translation>Could not %1: it does not name its sender.</translation>
    </message>
    <message>
        <source>AnswerNoLongerAllowed</source>
        <translation>The message no longer allows this answer: its permissions were changed.</translation>
    </message>
    <message>
        <source>ReplyAction</source>
        <translation>reply to the message</translation>
    </message>
    <message>
        <source>ForwardAction</source>
        <translation>forward the message</translation>
    </message>
    <message>
        <source>OpenDocumentAction</source>
        <translation>open the document</translation>
    </message>
    <message>
        <source>ClearNewMarkAction</source>
        <translation>mark the document key as opened</translation>
    </message>
</context>
<context>
    <name>MessageChange</name>
    <message>
        <source>ChangeRefused</source>
        <translation>The server refused to %1.</translation>
    </message>
    <message>
        <source>ChangeNotMade</source>
        <translation>Could not %1: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>ChangeUnreadable</source>
        <translation>Could not %1: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>ReadRefused</source>
        <translation>Could not %1: the server refused a read it depends on.</translation>
    </message>
    <message>
        <source>MessageGone</source>
        <translation>Could not %1: the message is no longer on the server.</translation>
    </message>
    <message>
        <source>MessageFolderGone</source>
        <translation>Could not %1: the message folder is no longer on the server.</translation>
    </message>
    <message>
        <source>DocumentKeyGone</source>
        <translation>Could not %1: the document key is no longer on the server.</translation>
    </message>
</context>
</TS>
