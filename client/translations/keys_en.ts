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
        <translation>The users who already hold a key could not be read from the server; they may be offered again.</translation>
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
        <translation>The users who already hold a key could not be read from the server; they may be offered again.</translation>
    </message>
</context>
</TS>
