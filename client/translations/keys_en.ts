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
    <message>
        <source>P01BL</source>
        <translation>1</translation>
    </message>
    <message>
        <source>P02BL</source>
        <translation>2  ABC</translation>
    </message>
    <message>
        <source>P03BL</source>
        <translation>3  DEF</translation>
    </message>
    <message>
        <source>P04BL</source>
        <translation>4  GHI</translation>
    </message>
    <message>
        <source>P05BL</source>
        <translation>5  JKL</translation>
    </message>
    <message>
        <source>P06BL</source>
        <translation>6  MNO</translation>
    </message>
    <message>
        <source>P07BL</source>
        <translation>7 PQRS</translation>
    </message>
    <message>
        <source>P08BL</source>
        <translation>8  TUV</translation>
    </message>
    <message>
        <source>P09BL</source>
        <translation>9 WXYZ</translation>
    </message>
    <message>
        <source>P10BL</source>
        <translation>Enter </translation>
    </message>
    <message>
        <source>P11BL</source>
        <translation>0     </translation>
    </message>
    <message>
        <source>P12BL</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>RevertAll</source>
        <translation>Revert All</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>SaveAll</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>SetActiveHours</source>
        <translation>Set Active Hours...</translation>
    </message>
    <message>
        <source>SetSessionDuration</source>
        <translation>Set Session Duration...</translation>
    </message>
    <message>
        <source>SetExpirationDate</source>
        <translation>Set Expiration Date...</translation>
    </message>
    <message>
        <source>SetPasscode</source>
        <translation>Set Passcode...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>RevertStatusTip</source>
        <translation>Discard changes to the selected key.</translation>
    </message>
    <message>
        <source>RevertAllStatusTip</source>
        <translation>Discard changes.</translation>
    </message>
    <message>
        <source>SaveStatusTip</source>
        <translation>Save your changes.</translation>
    </message>
    <message>
        <source>SaveAllStatusTip</source>
        <translation>Save all changes.</translation>
    </message>
    <message>
        <source>CloseStatusTip</source>
        <translation>Close this window.</translation>
    </message>
    <message>
        <source>SetActiveHoursStatusTip</source>
        <translation>Set the hours of the days during which the key will be active.</translation>
    </message>
    <message>
        <source>SetSessionDurationStatusTip</source>
        <translation>Set a session duration for the key.</translation>
    </message>
    <message>
        <source>SetExpirationDateStatusTip</source>
        <translation>Set the expiration date for the key.</translation>
    </message>
    <message>
        <source>SetPasscodeStatusTip</source>
        <translation>Set a passcode for the key.</translation>
    </message>
    <message>
        <source>DeleteStatusTip</source>
        <translation>Delete the currently selection.</translation>
    </message>
    <message>
        <source>ViewMonthsStatusTip</source>
        <translation>View the months of the year during which the keys are active.</translation>
    </message>
    <message>
        <source>ViewDaysStatusTip</source>
        <translation>View the days of the week on which the keys are active.</translation>
    </message>
    <message>
        <source>ViewPermissionsStatusTip</source>
        <translation>View the permissions of the keys.</translation>
    </message>
    <message>
        <source>SaveToolTip</source>
        <translation>Save Changes&lt;p&gt;&lt;small&gt;Save your changes.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SaveAllToolTip</source>
        <translation>Save all changes.</translation>
    </message>
    <message>
        <source>SetActiveHoursToolTip</source>
        <translation>Set Active Hours&lt;p&gt;&lt;small&gt;Set the hours of the day during which the key will be active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetSessionDurationToolTip</source>
        <translation>Set Session Duration&lt;p&gt;&lt;small&gt;Set the session duration for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetExpirationDateToolTip</source>
        <translation>Set Expiration Date&lt;p&gt;&lt;small&gt;Set the expiration date for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetPasscodeToolTip</source>
        <translation>Set Passcode&lt;p&gt;&lt;small&gt;Set a passcode for the key.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteToolTip</source>
        <translation>Delete Key&lt;p&gt;&lt;small&gt;Delete the current selection.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewMonthsToolTip</source>
        <translation>View Months&lt;p&gt;&lt;small&gt;View the months of the year during which the keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewDaysToolTip</source>
        <translation>View Days&lt;p&gt;&lt;small&gt;View the days of the week during which the keys are active.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>ViewPermissionsToolTip</source>
        <translation>View Permissions&lt;p&gt;&lt;small&gt;View the permissions of the keys.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DoYouWantToSaveYourChanges</source>
        <translation>Do you want to save your changes</translation>
    </message>
    <message>
        <source>QuestionMark</source>
        <translation>?</translation>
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
<context>
    <name>SelectActiveStatusWizardPage</name>
    <message>
        <source>SelectActiveStatusWizardPageTitle</source>
        <translation>Select Active Status</translation>
    </message>
    <message>
        <source>SelectActiveStatusWizardPageSubTitle</source>
        <translation>Please enable or disable the active status of this key.</translation>
    </message>
    <message>
        <source>ActiveStatus</source>
        <translation>Enable active status</translation>
    </message>
</context>
<context>
    <name>SelectActiveMonthsWizardPage</name>
    <message>
        <source>SelectActiveMonthsWizardPageTitle</source>
        <translation>Select Active Months</translation>
    </message>
    <message>
        <source>SelectActiveMonthsWizardPageSubTitle</source>
        <translation>Please select the months of the year during which this key will be active.</translation>
    </message>
    <message>
        <source>ActiveMonths</source>
        <translation>Active months</translation>
    </message>
</context>
<context>
    <name>SelectActiveDaysWizardPage</name>
    <message>
        <source>SelectActiveDaysWizardPageTitle</source>
        <translation>Select Active Days</translation>
    </message>
    <message>
        <source>SelectActiveDaysWizardPageSubTitle</source>
        <translation>Please select the days on which this key will be active.</translation>
    </message>
    <message>
        <source>ActiveDays</source>
        <translation>Active days</translation>
    </message>
</context>
<context>
    <name>SelectActiveHoursWizardPage</name>
    <message>
        <source>SelectActiveHoursWizardPageTitle</source>
        <translation>Select Active Hours</translation>
    </message>
    <message>
        <source>SelectActiveHoursWizardPageSubTitle</source>
        <translation>Please select the hours of the day during which this key will be active.</translation>
    </message>
    <message>
        <source>UnrestrictedHours</source>
        <translation>Unrestricted hours</translation>
    </message>
    <message>
        <source>RestrictedHours</source>
        <translation>Restricted hours</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>TableFilterGroupBoxTitle</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>FilterTableByContinent</source>
        <translation>By continent</translation>
    </message>
    <message>
        <source>FilterTableByTimezone</source>
        <translation>By time zone</translation>
    </message>
    <message>
        <source>STZ</source>
        <translation>STZ</translation>
    </message>
    <message>
        <source>DTZ</source>
        <translation>DTZ</translation>
    </message>
    <message>
        <source>ActiveHours</source>
        <translation>Active Hours</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>DSTNotObserved</source>
        <translation>Daylight Saving Time not observed</translation>
    </message>
</context>
<context>
    <name>SelectSessionDurationWizardPage</name>
    <message>
        <source>SelectSessionDurationWizardPageTitle</source>
        <translation>Select Session Duration</translation>
    </message>
    <message>
        <source>SelectSessionDurationWizardPageSubTitle</source>
        <translation>Please select the session duration that will be associated with this key.</translation>
    </message>
    <message>
        <source>UnrestrictedDuration</source>
        <translation>Unrestricted duration</translation>
    </message>
    <message>
        <source>RestrictedDuration</source>
        <translation>Restricted duration</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Units:</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Hours</translation>
    </message>
</context>
<context>
    <name>SelectExpirationDateWizardPage</name>
    <message>
        <source>SelectExpirationDateWizardPageTitle</source>
        <translation>Select Expiration Date</translation>
    </message>
    <message>
        <source>SelectExpirationDateWizardPageSubTitle</source>
        <translation>Please select the expiration date of this key.</translation>
    </message>
    <message>
        <source>OneWeekExpirationDate</source>
        <translation>1 Week</translation>
    </message>
    <message>
        <source>TwoWeeksExpirationDate</source>
        <translation>2 Weeks</translation>
    </message>
    <message>
        <source>OneMonthExpirationDate</source>
        <translation>1 Month</translation>
    </message>
    <message>
        <source>ThreeMonthsExpirationDate</source>
        <translation>3 Months</translation>
    </message>
    <message>
        <source>SixMonthsExpirationDate</source>
        <translation>6 Months</translation>
    </message>
    <message>
        <source>NineMonthsExpirationDate</source>
        <translation>9 Months</translation>
    </message>
    <message>
        <source>OneYearExpirationDate</source>
        <translation>1 Year</translation>
    </message>
    <message>
        <source>TwoYearsExpirationDate</source>
        <translation>2 Years</translation>
    </message>
    <message>
        <source>ThreeYearsExpirationDate</source>
        <translation>3 Years</translation>
    </message>
    <message>
        <source>FourYearsExpirationDate</source>
        <translation>4 Years</translation>
    </message>
    <message>
        <source>FiveYearsExpirationDate</source>
        <translation>5 Years</translation>
    </message>
    <message>
        <source>TenYearsExpirationDate</source>
        <translation>10 Years</translation>
    </message>
    <message>
        <source>SelectExpirationDate</source>
        <translation>Select</translation>
    </message>
</context>
<context>
    <name>SelectPasscodeWizardPage</name>
    <message>
        <source>SelectPasscodeWizardPageTitle</source>
        <translation>Select Passcode</translation>
    </message>
    <message>
        <source>SelectPasscodeWizardPageSubTitle</source>
        <translation>Select the passcode that will be associated with this key.</translation>
    </message>
    <message>
        <source>NoPasscode</source>
        <translation>I do not want to associate a passcode with this key</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>I want to associate a passcode with this key</translation>
    </message>
    <message>
        <source>EnterPasscode</source>
        <translation>Please enter a passcode.</translation>
    </message>
    <message>
        <source>ValidatingPasscode</source>
        <translation>Validating the entered passcode...</translation>
    </message>
    <message>
        <source>ReenterPasscode</source>
        <translation>Please re-enter the passcode.</translation>
    </message>
    <message>
        <source>ValidatingReenteredPasscode</source>
        <translation>Validating the re-entered passcode...</translation>
    </message>
    <message>
        <source>PasscodeHasBeenEntered</source>
        <translation>A passcode has been successfully validated and associated with the key.</translation>
    </message>
    <message>
        <source>PasscodeCannotBeEmptyWarning</source>
        <translation>A passcode cannot be empty.</translation>
    </message>
    <message>
        <source>PasscodesDoNotMatchWarning</source>
        <translation>The passcodes you entered do not match.</translation>
    </message>
</context>
<context>
    <name>SelectDocumentKeyPermissionsWizardPage</name>
    <message>
        <source>SelectDocumentKeyPermissionsWizardPageTitle</source>
        <translation>Select Permissions</translation>
    </message>
    <message>
        <source>SelectDocumentKeyPermissionsWizardPageSubTitle</source>
        <translation>Please select the permissions that will be granted by this key.</translation>
    </message>
</context>
<context>
    <name>SelectFolderKeyPermissionsWizardPage</name>
    <message>
        <source>SelectFolderKeyPermissionsWizardPageTitle</source>
        <translation>Select Permissions</translation>
    </message>
    <message>
        <source>SelectFolderKeyPermissionsWizardPageSubTitle</source>
        <translation>Please select the permissions that will be granted by this key.</translation>
    </message>
    <message>
        <source>PermissionViewFolderContents</source>
        <translation>Allow the contents of the folder to be viewed</translation>
    </message>
    <message>
        <source>PermissionSearchFolderContents</source>
        <translation>Allow the contents of the folder to be searched</translation>
    </message>
</context>
<context>
    <name>SelectRevisionWizardPage</name>
    <message>
        <source>SelectRevisionWizardPageTitle</source>
        <translation>Select Revision</translation>
    </message>
    <message>
        <source>SelectRevisionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the selection of the revision to be associated with the document key.</translation>
    </message>
    <message>
        <source>CurrentRevision</source>
        <translation>Current Revision</translation>
    </message>
    <message>
        <source>PreviousRevision</source>
        <translation>Previous Revision</translation>
    </message>
    <message>
        <source>RevisionHistoryReadFailed</source>
        <translation>The revision history could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>SelectDocumentKeyUserWizardPage</name>
    <message>
        <source>SelectDocumentKeyUserWizardPageTitle</source>
        <translation>Select User</translation>
    </message>
    <message>
        <source>SelectDocumentKeyUserWizardPageSubTitle</source>
        <translation>Please select the users for whom a copy of the document key is to be created.</translation>
    </message>
    <message>
        <source>KeyHoldersReadFailed</source>
        <translation>No key can be made now: the users who already hold a key could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>SelectFolderKeyUserWizardPage</name>
    <message>
        <source>SelectFolderKeyUserWizardPageTitle</source>
        <translation>Select User</translation>
    </message>
    <message>
        <source>SelectFolderKeyUserWizardPageSubTitle</source>
        <translation>Please select the users for whom a copy of the folder key is to be created.</translation>
    </message>
    <message>
        <source>KeyHoldersReadFailed</source>
        <translation>No key can be made now: the users who already hold a key could not be read from the server.</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyWizard</name>
    <message>
        <source>CreateDocumentKeyWizardTitle</source>
        <translation>Create Document Key Wizard</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyIntroductionWizardPage</name>
    <message>
        <source>CreateDocumentKeyIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>CreateDocumentKeyIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the creation of a document key.</translation>
    </message>
</context>
<context>
    <name>CreateDocumentKeyConfirmationWizardPage</name>
    <message>
        <source>CreateDocumentKeyConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>CreateDocumentKeyConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>TranslationA</source>
        <translation>&lt;FONT COLOR="RED"&gt;The document key does not have any permissions associated with it.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationB</source>
        <translation>The document key will have the following permissions associated with it: &lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationD</source>
        <translation>&lt;FONT COLOR="RED"&gt;The document key will not have an active status.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationE</source>
        <translation>The document key will have an active status.&lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationF</source>
        <translation>&lt;FONT COLOR="RED"&gt;The document key will not be active during any months.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationG</source>
        <translation>The document key will be active during the following months:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationH</source>
        <translation>&lt;FONT COLOR="RED"&gt;The document key will not be active on any days.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationI</source>
        <translation>The document key will be active on the following days:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationJ</source>
        <translation>The document key will not be restricted to a time interval during the day.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationK</source>
        <translation>The document key will be active during the time interval from %1 to %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The document key will not have a session duration associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationO</source>
        <translation>The document key will have a session duration of %1 %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationP</source>
        <translation>The document key will not have an expiration date associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationQ</source>
        <translation>&lt;FONT COLOR="RED"&gt;The document key's expiration date will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationR</source>
        <translation>The document key's expiration date will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationS</source>
        <translation>The document key's expiration date will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationT</source>
        <translation>The document key will not have a passcode.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationU</source>
        <translation>The document key has a passcode that has been entered and validated.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationV</source>
        <translation>&lt;FONT COLOR="RED"&gt;No users have been selected.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationW</source>
        <translation>A document key with these selections will be created for each of the following users:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationX</source>
        <translation>The document key will access revision &lt;u&gt;%1&lt;/u&gt; of the document.&lt;br /&gt;&lt;br/&gt;</translation>
    </message>
    <message>
        <source>TranslationY</source>
        <translation>The document key will access the current revision of the document.&lt;br /&gt;&lt;br/&gt;</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyWizard</name>
    <message>
        <source>CreateFolderKeyWizardTitle</source>
        <translation>Create Folder Key Wizard</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyIntroductionWizardPage</name>
    <message>
        <source>CreateFolderKeyIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>CreateFolderKeyIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through the creation of a folder key.</translation>
    </message>
</context>
<context>
    <name>CreateFolderKeyConfirmationWizardPage</name>
    <message>
        <source>CreateFolderKeyConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>CreateFolderKeyConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>TranslationA</source>
        <translation>&lt;FONT COLOR="RED"&gt;The folder key does not have any permissions associated with it.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationB</source>
        <translation>The folder key will have the following permissions associated with it:&lt;ul&gt;%1&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>TranslationC</source>
        <translation>&lt;li&gt;Allow the contents of the folder to be viewed&lt;/li&gt;</translation>
    </message>
    <message>
        <source>TranslationX</source>
        <translation>&lt;li&gt;Allow the contents of the folder to be searched&lt;/li&gt;</translation>
    </message>
    <message>
        <source>TranslationD</source>
        <translation>&lt;FONT COLOR="RED"&gt;The folder key will not have an active status.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationE</source>
        <translation>The folder key will have an active status.&lt;br /&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationF</source>
        <translation>&lt;FONT COLOR="RED"&gt;The folder key will not be active during any months.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationG</source>
        <translation>The folder key will be active during the following months:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationH</source>
        <translation>&lt;FONT COLOR="RED"&gt;The folder key will not be active on any days.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationI</source>
        <translation>The folder key will be active on the following days:&lt;ul&gt;</translation>
    </message>
    <message>
        <source>TranslationJ</source>
        <translation>The folder key will not be restricted to a time interval during the day.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationK</source>
        <translation>The folder key will be active during the time interval from %1 to %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The folder key will not have a session duration associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationO</source>
        <translation>The folder key will have a session duration of %1 %2.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationP</source>
        <translation>The folder key will not have an expiration date associated with it.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationQ</source>
        <translation>&lt;FONT COLOR="RED"&gt;The folder key's expiration date will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationR</source>
        <translation>The folder key's expiration date will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationS</source>
        <translation>The folder key's expiration date will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationT</source>
        <translation>The folder key will not have a passcode.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationU</source>
        <translation>The folder key has a passcode that has been entered and validated.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationV</source>
        <translation>&lt;FONT COLOR="RED"&gt;No users have been selected.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationW</source>
        <translation>A folder key with these selections will be created for each of the following users:&lt;ul&gt;</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursWizard</name>
    <message>
        <source>SetActiveHoursWizardTitle</source>
        <translation>Set Active Hours Wizard</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateWizard</name>
    <message>
        <source>SetExpirationDateWizardTitle</source>
        <translation>Set Expiration Date Wizard</translation>
    </message>
</context>
<context>
    <name>SetPasscodeWizard</name>
    <message>
        <source>SetPasscodeWizardTitle</source>
        <translation>Set Passcode Wizard</translation>
    </message>
</context>
<context>
    <name>SetRevisionWizard</name>
    <message>
        <source>SetRevisionWizardTitle</source>
        <translation>Set Revision Wizard</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationWizard</name>
    <message>
        <source>SetSessionDurationWizardTitle</source>
        <translation>Set Session Duration Wizard</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursIntroductionWizardPage</name>
    <message>
        <source>SetActiveHoursIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetActiveHoursIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the active hours of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to select the hours of the day during which %1 will have access to '%2' and its contents.</translation>
    </message>
</context>
<context>
    <name>SetActiveHoursConfirmationWizardPage</name>
    <message>
        <source>SetActiveHoursConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetActiveHoursConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>RestrictedHours</source>
        <translation>The key that grants %2 access to '%1' will be active from %3 to %4.</translation>
    </message>
    <message>
        <source>NoRestrictedHours</source>
        <translation>The key that grants %2 access to '%1' will not have restricted hours.</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateIntroductionWizardPage</name>
    <message>
        <source>SetExpirationDateIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetExpirationDateIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the expiration date of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set or modify the expiration date of the key that grants %1 access to '%2' and its contents.</translation>
    </message>
</context>
<context>
    <name>SetExpirationDateConfirmationWizardPage</name>
    <message>
        <source>SetExpirationDateConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetExpirationDateConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>Translation0</source>
        <translation>&lt;FONT COLOR="RED"&gt;The expiration date of the key will be %1, today.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Translation1</source>
        <translation>The expiration date of the key will be %1, tommorrow.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>TranslationN</source>
        <translation>The expiration date of the key will be %1, in %2 days.&lt;br /&gt;</translation>
    </message>
</context>
<context>
    <name>SetPasscodeIntroductionWizardPage</name>
    <message>
        <source>SetPasscodeIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetPasscodeIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the passcode of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set or modify the passcode of the key that grants %1 access to '%2' and its contents.</translation>
    </message>
</context>
<context>
    <name>SetPasscodeConfirmationWizardPage</name>
    <message>
        <source>SetPasscodeConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetPasscodeConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>NoPasscode</source>
        <translation>No passcode will be set for the key that grants %2 access to '%1' and its contents.</translation>
    </message>
    <message>
        <source>ValidPasscode</source>
        <translation>A valid passcode has been selected and will be set for the key that grants %2 access to '%1' and its contents.</translation>
    </message>
    <message>
        <source>InvalidPasscode</source>
        <translation>&lt;FONT COLOR="RED"&gt;An invalid passcode has been selected for the key that grants %2 access to '%1' and its contents.&lt;/FONT&gt;&lt;br /&gt;</translation>
    </message>
</context>
<context>
    <name>SetRevisionIntroductionWizardPage</name>
    <message>
        <source>SetRevisionIntroductionWizardPageTitle</source>
        <translation>Set Document Revision</translation>
    </message>
    <message>
        <source>SetRevisionIntroductionWizardPageSubTitle</source>
        <translation>This wizard will allow you to select the document revision to be associated with the document key.</translation>
    </message>
    <message>
        <source>SetRevisionIntroductionWizardPageText</source>
        <translation>This wizard will allow you to select which revision of the document (%1) you want to associate with the document key created for the user (%2). &lt;em&gt;This determines which revision of the document the user is allowed to view.&lt;/em&gt; You can select either the &lt;em&gt;current&lt;/em&gt; revision of the document or a &lt;em&gt;previous&lt;/em&gt; revision of the document.</translation>
    </message>
</context>
<context>
    <name>SetRevisionConfirmationWizardPage</name>
    <message>
        <source>SetRevisionConfirmationWizardPageTitle</source>
        <translation>Set Revision</translation>
    </message>
    <message>
        <source>SetRevisionConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>CurrentRevision</source>
        <translation>You have selected the current (i.e. latest) revision of the document.</translation>
    </message>
    <message>
        <source>PreviousRevision</source>
        <translation>You have selected a previous (%1) revision of the document.</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationIntroductionWizardPage</name>
    <message>
        <source>SetSessionDurationIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>SetSessionDurationIntroductionWizardPageSubTitle</source>
        <translation>This wizard will guide you through setting the session duration of a key.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>This wizard allows you to set the session duration of the key that grants %1 access to '%2' and its contents.</translation>
    </message>
</context>
<context>
    <name>SetSessionDurationConfirmationWizardPage</name>
    <message>
        <source>SetSessionDurationConfirmationWizardPageTitle</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>SetSessionDurationConfirmationWizardPageSubTitle</source>
        <translation>Please confirm your selections.</translation>
    </message>
    <message>
        <source>RestrictedDuration</source>
        <translation>The session duration of the key that grants %2 access to '%1' and its contents will be set to %3 %4.</translation>
    </message>
    <message>
        <source>NoRestrictedDuration</source>
        <translation>The session duration of the key that grants %2 access to '%1' and its contents will not be set.</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
</context>
<context>
    <name>KeyringView</name>
    <message>
        <source>InsertKeyFailed</source>
        <translation>The server refused to create the key.</translation>
    </message>
    <message>
        <source>InsertKeyUnanswered</source>
        <translation>The key could not be created: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>InsertKeyUnreadable</source>
        <translation>The key could not be created: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>SaveKeyFailed</source>
        <translation>The server refused to save the key.</translation>
    </message>
    <message>
        <source>SaveKeyUnanswered</source>
        <translation>The key could not be saved: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>SaveKeyUnreadable</source>
        <translation>The key could not be saved: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>SaveKeyReadRefused</source>
        <translation>The key was not saved, as the server refused to give the keys as it holds them now.</translation>
    </message>
    <message>
        <source>SaveKeyReadUnanswered</source>
        <translation>The key was not saved, as the keys could not be read again from the server: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>SaveKeyReadUnreadable</source>
        <translation>The key was not saved, as the keys could not be read again from the server: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>SaveKeyGone</source>
        <translation>These keys were not saved, as the server no longer holds them: %1.</translation>
    </message>
    <message>
        <source>DeleteKeyFailed</source>
        <translation>The server refused to delete the key.</translation>
    </message>
    <message>
        <source>DeleteKeyUnanswered</source>
        <translation>The key could not be deleted: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>DeleteKeyUnreadable</source>
        <translation>The key could not be deleted: the server's answer could not be read.</translation>
    </message>
</context>
<context>
    <name>DocumentKeyringView</name>
    <message>
        <source>New</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>SetRevision</source>
        <translation>Set Revision...</translation>
    </message>
    <message>
        <source>%1 Document Keyring</source>
        <translation>%1 Document Keyring</translation>
    </message>
    <message>
        <source>NewToolTip</source>
        <translation>New Key&lt;p&gt;&lt;small&gt;Create a new key for a user.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewStatusTip</source>
        <translation>Create a new key for a user.</translation>
    </message>
    <message>
        <source>SetRevisionToolTip</source>
        <translation>Set Revision&lt;p&gt;&lt;small&gt;Set the document revision associated with the document key (leave blank to associate the document key with the current revision of the document).&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>SetRevisionStatusTip</source>
        <translation>Set Revision.</translation>
    </message>
    <message>
        <source>DeleteDocumentKeyConfirmationWindowTitle</source>
        <translation>Delete Document Key Confirmation</translation>
    </message>
    <message>
        <source>DeleteDocumentKeyConfirmation</source>
        <translation>Delete document key for %1?</translation>
    </message>
</context>
<context>
    <name>FolderKeyringView</name>
    <message>
        <source>New</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>%1 Folder Keyring</source>
        <translation>%1 Folder Keyring</translation>
    </message>
    <message>
        <source>NewToolTip</source>
        <translation>New Key&lt;p&gt;&lt;small&gt;Create a new key for a user.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewStatusTip</source>
        <translation>Create a new key for a user.</translation>
    </message>
    <message>
        <source>DeleteFolderKeyConfirmationWindowTitle</source>
        <translation>Delete Folder Key Confirmation</translation>
    </message>
    <message>
        <source>DeleteFolderKeyConfirmation</source>
        <translation>Delete folder key for %1?</translation>
    </message>
</context>
</TS>
