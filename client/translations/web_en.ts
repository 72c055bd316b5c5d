<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>WebBrowserManager</name>
    <message>
        <source>WebBrowserModuleNotLoaded</source>
        <translation>The web browser could not be started: its module %1 could not be loaded. %2</translation>
    </message>
</context>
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
<context>
    <name>WebBrowserView</name>
    <message>
        <source>WebBrowserWindowTitle</source>
        <translation>Web Browser</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>ZoomTo</source>
        <translation>Zoom To...</translation>
    </message>
    <message>
        <source>zoom025_090</source>
        <translation>25%</translation>
    </message>
    <message>
        <source>zoom100_190</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>zoom200_290</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>zoom300_390</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>zoom400_490</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>GoBackOnePageToolTip</source>
        <translation>Go back one page</translation>
    </message>
    <message>
        <source>GoForwardOnePageToolTip</source>
        <translation>Go forward one page</translation>
    </message>
    <message>
        <source>ReloadCurrentPageToolTip</source>
        <translation>Reload current page</translation>
    </message>
    <message>
        <source>HomePageToolTip</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>CopyCurrentUrlToClipboardToolTip</source>
        <translation>Copy current URL to clipboard</translation>
    </message>
    <message>
        <source>CurrentUrlToolTip</source>
        <translation>Current URL</translation>
    </message>
    <message>
        <source>GoToCurrentUrlToolTip</source>
        <translation>Go to current URL</translation>
    </message>
    <message>
        <source>UrlNotValidMessage</source>
        <translation>Web page blocked: the web page %1 is invalid.</translation>
    </message>
    <message>
        <source>UrlNotSecureMessage</source>
        <translation>Web page blocked: the web page %1 is not secure!</translation>
    </message>
</context>
<context>
    <name>Linguist</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
</TS>
