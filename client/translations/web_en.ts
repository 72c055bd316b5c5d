<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>WebBrowserOptionsDialog</name>
    <message>
        <source>WebBrowserOptionsDialogWindowTitle</source>
        <translation>Web Browser Options</translation>
    </message>
    <message>
        <source>HomePageGroupBoxTitle</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>ZoomFactorGroupBoxTitle</source>
        <translation>Zoom Factor</translation>
    </message>
    <message>
        <source>JavaScriptGroupBoxTitle</source>
        <translation>JavaScript</translation>
    </message>
    <message>
        <source>AllowJavaScriptProgramsToRun</source>
        <translation>Allow JavaScript Programs to Run</translation>
    </message>
    <message>
        <source>AllowJavaScriptProgramsToOpenWindows</source>
        <translation>Allow JavaScript Programs to Open Windows</translation>
    </message>
    <message>
        <source>AllowJavaScriptProgramsToReadWriteToClipboard</source>
        <translation>Allow JavaScript Programs to Read and Write to the Clipboard</translation>
    </message>
</context>
<context>
    <name>FindTextDialog</name>
    <message>
        <source>FindDialogWindowTitle</source>
        <translation>Find Text</translation>
    </message>
    <message>
        <source>SearchForward</source>
        <translation>Search forward</translation>
    </message>
    <message>
        <source>SearchBackward</source>
        <translation>Search backward</translation>
    </message>
    <message>
        <source>CaseSensitive</source>
        <translation>Case sensitive</translation>
    </message>
    <message>
        <source>CaseInsensitive</source>
        <translation>Case insensitive</translation>
    </message>
    <message>
        <source>FindTextDialog</source>
        <translation>Find Text Dialog</translation>
    </message>
    <message>
        <source>TextNotFound</source>
        <translation>Text not found.</translation>
    </message>
</context>
</TS>
