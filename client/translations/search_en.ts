<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>SearchFor</source>
        <translation>Search for</translation>
    </message>
    <message>
        <source>AllOfTheFollowing</source>
        <translation>All of the following</translation>
    </message>
    <message>
        <source>AnyOfTheFollowing</source>
        <translation>Any of the following</translation>
    </message>
    <message>
        <source>HomeFolder</source>
        <translation>Home Folder</translation>
    </message>
    <message>
        <source>CreationDate</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>ModificationDate</source>
        <translation>Modification Date</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>NotEqual</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>NotLike</source>
        <translation>Not like</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>LessThan</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>GreaterThan</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>LessThanOrEqual</source>
        <translation>Less than or equal</translation>
    </message>
    <message>
        <source>GreaterThanOrEqual</source>
        <translation>Greater than or equal</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>Include</translation>
    </message>
    <message>
        <source>IncludeAll</source>
        <translation>Include All</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>AddAll</source>
        <translation>Add All</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>RemoveAll</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>HomeGroups</source>
        <translation>Home Groups</translation>
    </message>
    <message>
        <source>UserGroups</source>
        <translation>My Groups</translation>
    </message>
    <message>
        <source>ServerReadFailed</source>
        <translation>The list could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>SearchTableView</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>AddSearchCriteria</source>
        <translation>Add search criteria</translation>
    </message>
    <message>
        <source>DeleteSearchCriteria</source>
        <translation>Delete search criteria</translation>
    </message>
</context>
<context>
    <name>DocumentSearchEditor</name>
    <message>
        <source>DocumentName</source>
        <translation>Document name</translation>
    </message>
    <message>
        <source>DocumentContent</source>
        <translation>Document content</translation>
    </message>
    <message>
        <source>DocumentCreationDate</source>
        <translation>Document creation date</translation>
    </message>
    <message>
        <source>DocumentModificationDate</source>
        <translation>Document modification date</translation>
    </message>
</context>
<context>
    <name>MessageSearchEditor</name>
    <message>
        <source>MessageFrom</source>
        <translation>Message from</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message subject</translation>
    </message>
    <message>
        <source>MessageContent</source>
        <translation>Message content</translation>
    </message>
    <message>
        <source>MessageCreationDate</source>
        <translation>Message creation date</translation>
    </message>
    <message>
        <source>MessageModificationDate</source>
        <translation>Message modification date</translation>
    </message>
</context>
<context>
    <name>DocumentSearchDialog</name>
    <message>
        <source>DocumentName</source>
        <translation>Document Name</translation>
    </message>
</context>
<context>
    <name>FolderDocumentSearchDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in '%1'</translation>
    </message>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
</context>
<context>
    <name>FolderKeyDocumentSearchDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Documents in '%1'</translation>
    </message>
    <message>
        <source>SearchSubfolders</source>
        <translation>Search subfolders</translation>
    </message>
</context>
<context>
    <name>MessageSearchDialog</name>
    <message>
        <source>WindowTitle</source>
        <translation>Search for Messages</translation>
    </message>
    <message>
        <source>MessageFrom</source>
        <translation>Message From</translation>
    </message>
    <message>
        <source>MessageSubject</source>
        <translation>Message Subject</translation>
    </message>
</context>
<context>
    <name>SelectDocumentsWidget</name>
    <message>
        <source>UnselectedDocuments</source>
        <translation>Unselected documents:</translation>
    </message>
    <message>
        <source>SelectedDocuments</source>
        <translation>Selected documents:</translation>
    </message>
</context>
<context>
    <name>SelectDocumentsDialog</name>
    <message>
        <source>SelectDocumentsDialogWindowTitle</source>
        <translation>Select Documents</translation>
    </message>
</context>
<context>
    <name>SelectUsersWidget</name>
    <message>
        <source>SelectedUsers</source>
        <translation>Selected users:</translation>
    </message>
    <message>
        <source>UnselectedUsers</source>
        <translation>Unselected users:</translation>
    </message>
</context>
<context>
    <name>SelectUsersDialog</name>
    <message>
        <source>SelectUsersDialogWindowTitle</source>
        <translation>Select Users</translation>
    </message>
</context>
</TS>
