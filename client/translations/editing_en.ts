<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>PrintPreview</source>
        <translation>Print Preview...</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>FindAll</source>
        <translation>Find All</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>IgnoreAll</source>
        <translation>Ignore All</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>ChangeAll</source>
        <translation>Change All</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>AbstractTextReader</name>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File</translation>
    </message>
    <message>
        <source>PrintDialog</source>
        <translation>Print Dialog</translation>
    </message>
    <message>
        <source>PrintPreviewDialog</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>PrintPreviewPrint</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>FileNotWritten</source>
        <translation>The file "%1" could not be written.</translation>
    </message>
    <message>
        <source>BodyCut</source>
        <translation>This text is too long to show whole: only its first %1 characters of markup are shown.</translation>
    </message>
    <message>
        <source>BodyTrying</source>
        <translation>Laying out this text...</translation>
    </message>
    <message>
        <source>TextTrying</source>
        <translation>Laying out its words...</translation>
    </message>
    <message>
        <source>InsertTrying</source>
        <translation>Laying out what is being inserted...</translation>
    </message>
    <message>
        <source>BodyPastLimit</source>
        <translation>This text could not be laid out in the time allowed (%1 s), so it is not shown.</translation>
    </message>
    <message>
        <source>BodyCancelled</source>
        <translation>Laying out this text was cancelled, so it is not shown.</translation>
    </message>
    <message>
        <source>BodyFailed</source>
        <translation>This text could not be laid out, so it is not shown.</translation>
    </message>
    <message>
        <source>BodyOffers</source>
        <translation>Show Text shows its words without their layout; Export to Text File saves it as written.</translation>
    </message>
    <message>
        <source>TextRefused</source>
        <translation>Its words could not be laid out in time either.</translation>
    </message>
    <message>
        <source>BodySavable</source>
        <translation>Export to Text File saves it as written.</translation>
    </message>
    <message>
        <source>BodyShownAsText</source>
        <translation>This text could not be laid out as written in time: its words are shown without their layout.</translation>
    </message>
    <message>
        <source>EditorHeld</source>
        <translation>It is open read-only, so that what is stored stays as it was written.</translation>
    </message>
    <message>
        <source>InsertRefused</source>
        <translation>What was inserted could not be laid out in time in this text, so it was not inserted.</translation>
    </message>
    <message>
        <source>BodyNotPrinted</source>
        <translation>This text is not shown, so it cannot be printed or exported to PDF. Export to Text File saves it as written.</translation>
    </message>
    <message>
        <source>PrintPastLimit</source>
        <translation>This text could not be laid out on the printer's pages in time, so nothing was printed.</translation>
    </message>
    <message>
        <source>PdfPastLimit</source>
        <translation>This text could not be laid out on the pages in time, so no PDF file was written.</translation>
    </message>
    <message>
        <source>HelperNotStarted</source>
        <translation>The program that lays text out (%1) could not be started.</translation>
    </message>
    <message>
        <source>HelperStopped</source>
        <translation>The program that lays text out stopped while laying it out.</translation>
    </message>
    <message>
        <source>BodyTooLong</source>
        <translation>This text is too long to lay out (more than %1 characters of markup), so it is not shown.</translation>
    </message>
    <message>
        <source>TextNotLaidOut</source>
        <translation>Its words could not be laid out either.</translation>
    </message>
    <message>
        <source>InsertNotLaidOut</source>
        <translation>What was inserted could not be laid out in this text, so it was not inserted.</translation>
    </message>
    <message>
        <source>InsertHoldsEdits</source>
        <translation>What was inserted would make one edit of this text take longer than %1 s, so it was not inserted.</translation>
    </message>
    <message>
        <source>EditsHeld</source>
        <translation>One edit of this text would take longer than %1 s, so it is open read-only.</translation>
    </message>
    <message>
        <source>WidthRefused</source>
        <translation>This text could not be laid out anew at the pane's width in time, so it keeps the width it had.</translation>
    </message>
    <message>
        <source>DocumentNotLaidOut</source>
        <translation>This text, changed since it was laid out, could not be laid out at the pane's width in the time allowed (%1 s), so it is not shown. Nothing of it is lost.</translation>
    </message>
    <message>
        <source>ComposedCut</source>
        <translation>A message here is too long to show whole: only the first %1 characters of its markup are shown.</translation>
    </message>
    <message>
        <source>PagesNotLaidOut</source>
        <translation>This text could not be laid out on the pages, so nothing was printed or written.</translation>
    </message>
    <message>
        <source>CheckTrying</source>
        <translation>Laying out the rest of this text...</translation>
    </message>
    <message>
        <source>PaintStopped</source>
        <translation>Part of this text could not be drawn in the time allowed (%1 s): it is not shown past that point.</translation>
    </message>
    <message>
        <source>SerialiseRefused</source>
        <translation>This text could not be written out in the time allowed (%1 s), so it cannot be copied, and prints and exports take it as written.</translation>
    </message>
    <message>
        <source>StillLayingOut</source>
        <translation>This text is still being laid out: try again in a moment.</translation>
    </message>
    <message>
        <source>NotWrittenOut</source>
        <translation>This text could not be written out in the time allowed, so it cannot be copied, printed or exported as it is shown.</translation>
    </message>
    <message>
        <source>InsertHoldsWritingOut</source>
        <translation>What was inserted would make this text take longer than %1 s to write out, so it was not inserted.</translation>
    </message>
    <message>
        <source>InsertCancelled</source>
        <translation>The insertion was cancelled, so nothing was inserted.</translation>
    </message>
    <message>
        <source>PaintCancelled</source>
        <translation>Drawing this text was cancelled: it is not shown past the part drawn so far.</translation>
    </message>
    <message>
        <source>PaintNotDone</source>
        <translation>Part of this text could not be drawn: it is not shown past that point.</translation>
    </message>
    <message>
        <source>SerialiseCancelled</source>
        <translation>Writing this text out was cancelled, so it cannot be copied, and prints and exports take it as written.</translation>
    </message>
    <message>
        <source>SerialiseNotDone</source>
        <translation>This text could not be written out, so it cannot be copied, and prints and exports take it as written.</translation>
    </message>
    <message>
        <source>EditsCancelled</source>
        <translation>Timing a key typed in this text was cancelled, so it is open read-only.</translation>
    </message>
    <message>
        <source>EditsNotTimed</source>
        <translation>A key typed in this text could not be timed, so it is open read-only.</translation>
    </message>
    <message>
        <source>TextCancelled</source>
        <translation>Laying out its words was cancelled too.</translation>
    </message>
    <message>
        <source>NotWritableForTrial</source>
        <translation>It cannot be written out in the time allowed for that to be tried.</translation>
    </message>
    <message>
        <source>TooLongForTrial</source>
        <translation>It is too long for that to be tried.</translation>
    </message>
</context>
<context>
    <name>PaneNotice</name>
    <message>
        <source>ShowText</source>
        <translation>Show Text</translation>
    </message>
</context>
<context>
    <name>AbstractTextEditor</name>
    <message>
        <source>SetColumnWidthDialogTitle</source>
        <translation>Set Column Width</translation>
    </message>
</context>
<context>
    <name>TextEditor</name>
    <message>
        <source>SelectPicture</source>
        <translation>Select Picture</translation>
    </message>
    <message>
        <source>PictureFiles</source>
        <translation>Picture Files (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.tiff *.xbm *.xpm *.svg *.BMP *.GIF *.JPG *.JPEG *.PNG *.PBM *.PGM *.PPM *.TIFF *.XBM *.XPM *.SVG)</translation>
    </message>
    <message>
        <source>PictureNameTaken</source>
        <translation>The picture "%1" was not inserted. A document keeps only the file name of a picture, and the name "%2" already stands for the picture "%3". Rename the file and insert it again.</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>FindWhat</source>
        <translation>Find what:</translation>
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
        <source>MatchOnlyCompleteWords</source>
        <translation>Match only complete words</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>FindDialogWindowTitle</source>
        <translation>Find Text</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>ReplaceDialogWindowTitle</source>
        <translation>Find and Replace Text</translation>
    </message>
    <message>
        <source>ReplaceWith</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>ReplaceAll</source>
        <translation>Replace All</translation>
    </message>
</context>
<context>
    <name>SpellCheckerDialog</name>
    <message>
        <source>SpellCheckerDialogWindowTitle</source>
        <translation>Spell Checker</translation>
    </message>
    <message>
        <source>AddToDictionary</source>
        <translation>Add to Dictionary</translation>
    </message>
    <message>
        <source>SpellCheckComplete</source>
        <translation>The spell check is complete.</translation>
    </message>
</context>
<context>
    <name>InsertTableDialog</name>
    <message>
        <source>InsertTableDialogTitle</source>
        <translation>Insert Table</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>CellPadding</source>
        <translation>Cell padding:</translation>
    </message>
    <message>
        <source>CellSpacing</source>
        <translation>Cell spacing:</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>ColumnWidths</source>
        <translation>Column widths</translation>
    </message>
</context>
<context>
    <name>AbstractTextEditorView</name>
    <message>
        <source>Replace</source>
        <translation>Replace...</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Align Center</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>AlignJustify</source>
        <translation>Align Justify</translation>
    </message>
    <message>
        <source>IncreaseIndent</source>
        <translation>Increase Indent</translation>
    </message>
    <message>
        <source>DecreaseIndent</source>
        <translation>Decrease Indent</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>NoTextList</source>
        <translation>No Text List</translation>
    </message>
    <message>
        <source>TextListCircle</source>
        <translation>Bullet List Circles</translation>
    </message>
    <message>
        <source>TextListDisc</source>
        <translation>Bullet List Filled Circles</translation>
    </message>
    <message>
        <source>TextListSquare</source>
        <translation>Bullet List Filled Squares</translation>
    </message>
    <message>
        <source>TextListDecimal</source>
        <translation>Ordered List Decimal Values</translation>
    </message>
    <message>
        <source>TextListUpperAlpha</source>
        <translation>Ordered List Uppercase Latin Characters</translation>
    </message>
    <message>
        <source>TextListLowerAlpha</source>
        <translation>Ordered List Lowercase Latin Characters</translation>
    </message>
    <message>
        <source>TextListUpperRoman</source>
        <translation>Numbered List Uppercase Roman Numerals</translation>
    </message>
    <message>
        <source>TextListLowerRoman</source>
        <translation>Numbered List Lowercase Roman Numerals</translation>
    </message>
    <message>
        <source>InsertHorizontalRuler</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>InsertTable</source>
        <translation>Table...</translation>
    </message>
    <message>
        <source>InsertPicture</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <source>InsertRows</source>
        <translation>Insert Row</translation>
    </message>
    <message>
        <source>InsertColumns</source>
        <translation>Insert Column</translation>
    </message>
    <message>
        <source>SetColumnWidth</source>
        <translation>Set Column Width...</translation>
    </message>
    <message>
        <source>DeleteRows</source>
        <translation>Delete Row</translation>
    </message>
    <message>
        <source>DeleteColumns</source>
        <translation>Delete Column</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ExportToTextFile</source>
        <translation>Export to Text File...</translation>
    </message>
    <message>
        <source>ExportToPdfFile</source>
        <translation>Export to PDF File...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>PrintPreview</source>
        <translation>Print Preview...</translation>
    </message>
    <message>
        <source>CheckSpelling</source>
        <translation>Check Spelling...</translation>
    </message>
    <message>
        <source>UndoStatusTip</source>
        <translation>Undo the last change made to the content of the editor.</translation>
    </message>
    <message>
        <source>RedoStatusTip</source>
        <translation>Redo the last change made to the content of the editor.</translation>
    </message>
    <message>
        <source>CutStatusTip</source>
        <translation>Delete the current selection and copy it to the clipboard.</translation>
    </message>
    <message>
        <source>CopyStatusTip</source>
        <translation>Copy the current selection to the clipboard.</translation>
    </message>
    <message>
        <source>PasteStatusTip</source>
        <translation>Insert the content of the clipboard at the location of the text cursor.</translation>
    </message>
    <message>
        <source>SelectAllStatusTip</source>
        <translation>Select all content in the editor.</translation>
    </message>
    <message>
        <source>FindStatusTip</source>
        <translation>Find text in the editor.</translation>
    </message>
    <message>
        <source>ReplaceStatusTip</source>
        <translation>Find and replace text in the editor.</translation>
    </message>
    <message>
        <source>SaveStatusTip</source>
        <translation>Save your changes.</translation>
    </message>
    <message>
        <source>ExportToTextFileStatusTip</source>
        <translation>Export the text in the editor to a file.</translation>
    </message>
    <message>
        <source>ExportToPdfFileStatusTip</source>
        <translation>Export the content of the editor to a PDF file.</translation>
    </message>
    <message>
        <source>PrintStatusTip</source>
        <translation>Print the content of the editor.</translation>
    </message>
    <message>
        <source>PrintPreviewStatusTip</source>
        <translation>Preview the content of the editor before printing it.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>CheckSpellingStatusTip</source>
        <translation>Check the spelling of your text in the editor.</translation>
    </message>
    <message>
        <source>SaveToolTip</source>
        <translation>Save Changes&lt;p&gt;&lt;small&gt;Save your changes.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PrintToolTip</source>
        <translation>Print Content&lt;p&gt;&lt;small&gt;Print the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>UndoToolTip</source>
        <translation>Undo&lt;p&gt;&lt;small&gt;Undo the last change made to the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>RedoToolTip</source>
        <translation>Redo&lt;p&gt;&lt;small&gt;Redo the last change made to the content of the editor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CutToolTip</source>
        <translation>Cut&lt;p&gt;&lt;small&gt;Delete the current selection and copy it to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>CopyToolTip</source>
        <translation>Copy&lt;p&gt;&lt;small&gt;Copy the current selection to the clipboard.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>PasteToolTip</source>
        <translation>Paste&lt;p&gt;&lt;small&gt;Insert the content of the clipboard at the location of the text cursor.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatBoldToolTip</source>
        <translation>Format Bold&lt;p&gt;&lt;small&gt;Make the selected text bold.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatBoldStatusTip</source>
        <translation>Make the selected text bold.</translation>
    </message>
    <message>
        <source>FormatItalicToolTip</source>
        <translation>Format Italic&lt;p&gt;&lt;small&gt;Make the selected text talic.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatItalicStatusTip</source>
        <translation>Make the selected text italic.</translation>
    </message>
    <message>
        <source>FormatUnderlineToolTip</source>
        <translation>Underline&lt;p&gt;&lt;small&gt;Underline the selected text.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatUnderlineStatusTip</source>
        <translation>Underline the selected text.</translation>
    </message>
    <message>
        <source>FormatAlignLeftToolTip</source>
        <translation>Align Left&lt;p&gt;&lt;small&gt;Align the selected text with the left margin.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignLeftStatusTip</source>
        <translation>Align the selected text with the left margin.</translation>
    </message>
    <message>
        <source>FormatAlignCenterToolTip</source>
        <translation>Align Center&lt;p&gt;&lt;small&gt;Center the selected text.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignCenterStatusTip</source>
        <translation>Center the selected text.</translation>
    </message>
    <message>
        <source>FormatAlignRightToolTip</source>
        <translation>Align Right&lt;p&gt;&lt;small&gt;Align the selected text with the right margin.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignRightStatusTip</source>
        <translation>Align the selected text with the right margin.</translation>
    </message>
    <message>
        <source>FormatAlignJustifyToolTip</source>
        <translation>Align Justify&lt;p&gt;&lt;small&gt;Distribute the selected text evenly between the margins.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FormatAlignJustifyStatusTip</source>
        <translation>Distribute the selected text evenly between the margins.</translation>
    </message>
    <message>
        <source>FontNameToolTip</source>
        <translation>Font Name&lt;p&gt;&lt;small&gt;Select text font.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FontSizeToolTip</source>
        <translation>Font Size&lt;p&gt;&lt;small&gt;Select text size.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>FontColorToolTip</source>
        <translation>Font Color&lt;p&gt;&lt;small&gt;Select text color.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>FormattingToolbar</source>
        <translation>Formatting Toolbar</translation>
    </message>
    <message>
        <source>IconToolbar</source>
        <translation>Icon Toolbar</translation>
    </message>
    <message>
        <source>IconGroup</source>
        <translation>Icon Group</translation>
    </message>
    <message>
        <source>IconSize</source>
        <translation>Icon Size</translation>
    </message>
    <message>
        <source>IconSelection</source>
        <translation>Icon Selection</translation>
    </message>
    <message>
        <source>18px</source>
        <translation>18px</translation>
    </message>
    <message>
        <source>24px</source>
        <translation>24px</translation>
    </message>
    <message>
        <source>36px</source>
        <translation>36px</translation>
    </message>
    <message>
        <source>48px</source>
        <translation>48px</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>Audiovisual</source>
        <translation>Audiovisual</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Toggle</translation>
    </message>
</context>
<context>
    <name>DocumentEditorOptionsDialog</name>
    <message>
        <source>StandardToolBarGroupBoxTitle</source>
        <translation>Standard Tool Bar Options</translation>
    </message>
    <message>
        <source>FormattingToolBarGroupBoxTitle</source>
        <translation>Formatting Tool Bar Options</translation>
    </message>
    <message>
        <source>IconToolBarGroupBoxTitle</source>
        <translation>Icon Tool Bar Options</translation>
    </message>
    <message>
        <source>UrlAttachmentsDockWidgetGroupBoxTitle</source>
        <translation>URL Attachments Dock Widget Options</translation>
    </message>
    <message>
        <source>RevisionHistoryDockWidgetGroupBoxTitle</source>
        <translation>Revision History Dock Widget Options</translation>
    </message>
    <message>
        <source>DisplayCheckBox</source>
        <translation>Display by Default</translation>
    </message>
    <message>
        <source>LeftAreaRadioButton</source>
        <translation>Display in Left Area by Default</translation>
    </message>
    <message>
        <source>RightAreaRadioButton</source>
        <translation>Display in Right Area by Default</translation>
    </message>
    <message>
        <source>TopAreaRadioButton</source>
        <translation>Display in Top Area by Default</translation>
    </message>
    <message>
        <source>BottomAreaRadioButton</source>
        <translation>Display in Bottom Area by Default</translation>
    </message>
    <message>
        <source>BreakCheckBox</source>
        <translation>Add Tool Bar break</translation>
    </message>
    <message>
        <source>DocumentEditorOptionsDialogWindowTitle</source>
        <translation>Document Editor Options</translation>
    </message>
</context>
<context>
    <name>PictureDirectoriesDialog</name>
    <message>
        <source>PictureDirectoriesDialogTitle</source>
        <translation>Picture Directories</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>SelectPictureDirectory</source>
        <translation>Select Picture Directory</translation>
    </message>
    <message>
        <source>EditDirectoryDialogTitle</source>
        <translation>Edit Directory Name</translation>
    </message>
    <message>
        <source>EditDirectoryDialogLabel</source>
        <translation>Edit the name of the picture directory:</translation>
    </message>
    <message>
        <source>DirectoryDoesNotExistDialogTitle</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>DirectoryDoesNotExist</source>
        <translation>You have entered the name of a directory that does not currently exist.</translation>
    </message>
</context>
</TS>
