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
</TS>
