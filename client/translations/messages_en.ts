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
</TS>
