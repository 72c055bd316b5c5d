<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Expiration</source>
        <translation>Expiration</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>CopyFromClipboard</source>
        <translation>Copy from clipboard</translation>
    </message>
    <message>
        <source>CopyToClipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to text file</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF file</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>ViewMonths</source>
        <translation>View Months</translation>
    </message>
    <message>
        <source>ViewDays</source>
        <translation>View Days</translation>
    </message>
    <message>
        <source>ViewPermissions</source>
        <translation>View Permissions</translation>
    </message>
</context>
<context>
    <name>DocumentKeysView</name>
    <message>
        <source>DocumentKeysViewTitle</source>
        <translation>My Document Keyring</translation>
    </message>
    <message>
        <source>OpenDocument</source>
        <translation>Open Document...</translation>
    </message>
    <message>
        <source>OpenDocumentStatusTip</source>
        <translation>Open the document associated with the document key.</translation>
    </message>
    <message>
        <source>OpenDocumentToolTip</source>
        <translation>Open Document&lt;p&gt;&lt;small&gt;Open the document associated with the document key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RefreshStatusTip</source>
        <translation>Refresh the document keys.</translation>
    </message>
    <message>
        <source>RefreshToolTip</source>
        <translation>Refresh&lt;p&gt;&lt;small&gt;Refresh the document keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the document keys are active.</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the document keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the document keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week on which the document keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the document keys.</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the document keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>KeysReadFailed</source>
        <translation>The keys could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>FolderKeysView</name>
    <message>
        <source>FolderKeysViewTitle</source>
        <translation>My Folder Keyring</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open Folder...</translation>
    </message>
    <message>
        <source>OpenFolderStatusTip</source>
        <translation>Open the folder associated with the folder key.</translation>
    </message>
    <message>
        <source>OpenFolderToolTip</source>
        <translation>Open Folder&lt;p&gt;&lt;small&gt;Open the folder associated with the folder key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonths</source>
        <translation>View Months</translation>
    </message>
    <message>
        <source>ViewDays</source>
        <translation>View Days</translation>
    </message>
    <message>
        <source>ViewPermissions</source>
        <translation>View Permissions</translation>
    </message>
    <message>
        <source>RefreshStatusTip</source>
        <translation>Refresh the folder keys.</translation>
    </message>
    <message>
        <source>RefreshToolTip</source>
        <translation>Refresh&lt;p&gt;&lt;small&gt;Refresh the folder keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the folder keys are active.</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the folder keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the folder keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week on which the folder keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the folder keys.</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the folder keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>KeysReadFailed</source>
        <translation>The keys could not be read from the server.</translation>
    </message>
</context>
</TS>
