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
</context>
</TS>
