<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UserGroupBrowserView</name>
    <message>
        <source>UserGroupBrowserWindowTitle</source>
        <translation>My Groups</translation>
    </message>
    <message>
        <source>NewUserGroup</source>
        <translation>User Group...</translation>
    </message>
    <message>
        <source>NewUser</source>
        <translation>User...</translation>
    </message>
    <message>
        <source>EditUserGroup</source>
        <translation>User Group...</translation>
    </message>
    <message>
        <source>DeleteUserGroup</source>
        <translation>Delete User Group...</translation>
    </message>
    <message>
        <source>DeleteUser</source>
        <translation>Remove User...</translation>
    </message>
    <message>
        <source>NewUserGroupStatusTip</source>
        <translation>Create a new group.</translation>
    </message>
    <message>
        <source>NewUserStatusTip</source>
        <translation>Add users to the selected group.</translation>
    </message>
    <message>
        <source>EditUserGroupStatusTip</source>
        <translation>Edit the selected group.</translation>
    </message>
    <message>
        <source>DeleteUserGroupStatusTip</source>
        <translation>Delete the selected group.</translation>
    </message>
    <message>
        <source>DeleteUserStatusTip</source>
        <translation>Remove the selected user from the group.</translation>
    </message>
    <message>
        <source>NewUserGroupToolTip</source>
        <translation>New Group&lt;p&gt;&lt;small&gt;Create a new group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>NewUserToolTip</source>
        <translation>Add Users&lt;p&gt;&lt;small&gt;Add users to the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>EditUserGroupToolTip</source>
        <translation>Edit Group&lt;p&gt;&lt;small&gt;Edit the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteUserGroupToolTip</source>
        <translation>Delete Group&lt;p&gt;&lt;small&gt;Delete the selected group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>DeleteUserToolTip</source>
        <translation>Remove User&lt;p&gt;&lt;small&gt;Remove the selected user from the group.&lt;/small&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>UserGroupReadFailed</source>
        <translation>The groups or their members could not be read from the server.</translation>
    </message>
    <message>
        <source>InsertUserGroupRefused</source>
        <translation>The server refused to create the group.</translation>
    </message>
    <message>
        <source>InsertUserGroupUnanswered</source>
        <translation>The group could not be created: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>InsertUserGroupUnreadable</source>
        <translation>The group could not be created: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>InsertUserGroupUserRefused</source>
        <translation>The server refused to add the users to the group.</translation>
    </message>
    <message>
        <source>InsertUserGroupUserUnanswered</source>
        <translation>The users could not be added to the group: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>InsertUserGroupUserUnreadable</source>
        <translation>The users could not be added to the group: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>UpdateUserGroupRefused</source>
        <translation>The server refused to change the group.</translation>
    </message>
    <message>
        <source>UpdateUserGroupUnanswered</source>
        <translation>The group could not be changed: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>UpdateUserGroupUnreadable</source>
        <translation>The group could not be changed: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>UserGroupNotReadRefused</source>
        <translation>The group was not changed: the server refused to read it.</translation>
    </message>
    <message>
        <source>UserGroupNotReadUnanswered</source>
        <translation>The group was not changed: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>UserGroupNotReadUnreadable</source>
        <translation>The group was not changed: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>UserGroupGone</source>
        <translation>The group was not changed: it no longer exists on the server.</translation>
    </message>
    <message>
        <source>MembersNotReadRefused</source>
        <translation>No users were added to the group: the server refused to read its members.</translation>
    </message>
    <message>
        <source>MembersNotReadUnanswered</source>
        <translation>No users were added to the group, as its members could not be read: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>MembersNotReadUnreadable</source>
        <translation>No users were added to the group, as its members could not be read: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>DeleteUserGroupRefused</source>
        <translation>The server refused to delete the group.</translation>
    </message>
    <message>
        <source>DeleteUserGroupUnanswered</source>
        <translation>The group could not be deleted: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>DeleteUserGroupUnreadable</source>
        <translation>The group could not be deleted: the server's answer could not be read.</translation>
    </message>
    <message>
        <source>DeleteUserGroupUserRefused</source>
        <translation>The server refused to remove the user from the group.</translation>
    </message>
    <message>
        <source>DeleteUserGroupUserUnanswered</source>
        <translation>The user could not be removed from the group: the server was not reached or did not answer.</translation>
    </message>
    <message>
        <source>DeleteUserGroupUserUnreadable</source>
        <translation>The user could not be removed from the group: the server's answer could not be read.</translation>
    </message>
</context>
<context>
    <name>UserGroupSidePaneTreeWidget</name>
    <message>
        <source>NoUserGroupWarning</source>
        <translation>There are no user groups!</translation>
    </message>
    <message>
        <source>CreateUserGroupRequest</source>
        <translation>Please create a user group.</translation>
    </message>
    <message>
        <source>DeleteUserGroupWindowTitle</source>
        <translation>Delete User Group</translation>
    </message>
    <message>
        <source>DeleteUserGroupConfirmation</source>
        <translation>Are you sure you want to delete this user group?</translation>
    </message>
</context>
<context>
    <name>UserGroupMainPaneListWidget</name>
    <message>
        <source>DeleteGroupUserWindowTitle</source>
        <translation>Delete Group User</translation>
    </message>
    <message>
        <source>DeleteGroupUserConfirmation</source>
        <translation>Delete group user %1?</translation>
    </message>
</context>
<context>
    <name>CreateGroupDialog</name>
    <message>
        <source>GroupName</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>GroupDescription</source>
        <translation>Group description:</translation>
    </message>
    <message>
        <source>CreateGroupDialogWindowTitle</source>
        <translation>Create Group</translation>
    </message>
</context>
<context>
    <name>EditGroupDialog</name>
    <message>
        <source>EditGroupDialogWindowTitle</source>
        <translation>Edit Group</translation>
    </message>
</context>
<context>
    <name>ResetPasswordWizard</name>
    <message>
        <source>ResetPasswordWizardTitle</source>
        <translation>Reset Password Wizard</translation>
    </message>
</context>
<context>
    <name>ResetPasswordIntroductionWizardPage</name>
    <message>
        <source>ResetPasswordIntroductionWizardPageTitle</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>ResetPasswordIntroductionWizardPageSubTitle</source>
        <translation>This wizard will allow you to reset your password.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordAuthenticateWizardPage</name>
    <message>
        <source>ResetPasswordAuthenticateWizardPageTitle</source>
        <translation>Reset Password Authentication</translation>
    </message>
    <message>
        <source>ResetPasswordAuthenticateWizardPageSubTitle</source>
        <translation>Please enter your user name and current password in order to be authenticated.</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>CurrentPassword</source>
        <translation>Current password:</translation>
    </message>
    <message>
        <source>UserNameEmptyWarning</source>
        <translation>Your user name must be entered.</translation>
    </message>
    <message>
        <source>CurrentPasswordEmptyWarning</source>
        <translation>Your current password must be entered.</translation>
    </message>
    <message>
        <source>InvalidUserNameWarning</source>
        <translation>An invalid user name has been entered.</translation>
    </message>
    <message>
        <source>InvalidPasswordWarning</source>
        <translation>An invalid password has been entered.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordReinitializeWizardPage</name>
    <message>
        <source>ResetPasswordReinitializeWizardPageTitle</source>
        <translation>Reset Password Settings</translation>
    </message>
    <message>
        <source>ResetPasswordReinitializeWizardPageSubTitle</source>
        <translation>Please enter and confirm your new password.</translation>
    </message>
    <message>
        <source>PasswordRequirements</source>
        <translation>Password requirements</translation>
    </message>
    <message>
        <source>PasswordLengthRequirement</source>
        <translation>The new password must have a length of at least 6 characters</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirement</source>
        <translation>Password must contain at least 1 lowercase character</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirement</source>
        <translation>Password must contain at least 1 uppercase character</translation>
    </message>
    <message>
        <source>PasswordNumberRequirement</source>
        <translation>Password must contain at least 1 digit</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirement</source>
        <translation>Password must contain at least 1 of these symbols: !#$%&amp;()*+,-./:;&lt;=&gt;?@[\]^_`{|}~</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirementOptional</source>
        <translation>Password must contain at least 1 lowercase character (optional)</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirementOptional</source>
        <translation>Password must contain at least 1 uppercase character (optional)</translation>
    </message>
    <message>
        <source>PasswordNumberRequirementOptional</source>
        <translation>Password must contain at least 1 digit (optional)</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirementOptional</source>
        <translation>Password must contain at least 1 of these symbols: !#$%&amp;()*+,-./:;&lt;=&gt;?@[\]^_`{|}~ (optional)</translation>
    </message>
    <message>
        <source>EnterNewPassword</source>
        <translation>Enter the new password:</translation>
    </message>
    <message>
        <source>ConfirmNewPassword</source>
        <translation>Confirm the new password:</translation>
    </message>
    <message>
        <source>EnterNewPasswordEmptyWarning</source>
        <translation>A new password has not been specified.</translation>
    </message>
    <message>
        <source>NewPasswordFailsLengthRequirementWarning</source>
        <translation>A new password must have a length of at least 6 characters.</translation>
    </message>
    <message>
        <source>NewPasswordFailsOptionalRequirementsWarning</source>
        <translation>A new password must satisfy at least 3 of the optional requirements.</translation>
    </message>
    <message>
        <source>NewPasswordCannotEqualCurrentPasswordWarning</source>
        <translation>Your new password must be different from your current password.</translation>
    </message>
    <message>
        <source>ConfirmNewPasswordEmptyWarning</source>
        <translation>You must confirm your new password.</translation>
    </message>
    <message>
        <source>NewPasswordNotConfirmedWarning</source>
        <translation>The text entered in the confirmation field is not equal to the new password.</translation>
    </message>
    <message>
        <source>PasswordNotChangedWarning</source>
        <translation>Your password has not been changed: the server did not take the new password.</translation>
    </message>
    <message>
        <source>PasswordChangeUnansweredWarning</source>
        <translation>Your password may or may not have been changed: the server was not reached or did not answer. You can try again; otherwise log on with your current password or with the new one, whichever the server accepts.</translation>
    </message>
    <message>
        <source>PasswordChangeUnreadableWarning</source>
        <translation>Your password may or may not have been changed: the server's answer could not be read. You can try again; otherwise log on with your current password or with the new one, whichever the server accepts.</translation>
    </message>
</context>
<context>
    <name>ResetPasswordConfirmationWizardPage</name>
    <message>
        <source>ResetPasswordConfirmationWizardPageTitle</source>
        <translation>Reset Password Confirmation</translation>
    </message>
    <message>
        <source>ResetPasswordConfirmationWizardPageSubTitle</source>
        <translation>You have successfully reset your password.</translation>
    </message>
    <message>
        <source>PasswordHasThisLength</source>
        <translation>The length of your new password is %1 characters.</translation>
    </message>
    <message>
        <source>PasswordSatisfiesTheseRequirements</source>
        <translation>In addition, your new password satisfies these requirements:</translation>
    </message>
    <message>
        <source>PasswordLowercaseRequirement</source>
        <translation>Password must contain at least 1 lowercase character</translation>
    </message>
    <message>
        <source>PasswordUppercaseRequirement</source>
        <translation>Password must contain at least 1 uppercase character</translation>
    </message>
    <message>
        <source>PasswordNumberRequirement</source>
        <translation>Password must contain at least 1 digit</translation>
    </message>
    <message>
        <source>PasswordSymbolRequirement</source>
        <translation>Password must contain at least 1 symbol</translation>
    </message>
</context>
</TS>
