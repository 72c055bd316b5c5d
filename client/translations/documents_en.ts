<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Linguist</name>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>MainPaneListWidget</name>
    <message>
        <source>OpenItemKeyring</source>
        <translation>Open Keyring...</translation>
    </message>
    <message>
        <source>KeyViewPermissionDenied</source>
        <translation>View Permission Denied</translation>
    </message>
    <message>
        <source>KeyInactive</source>
        <translation>Key Inactive</translation>
    </message>
</context>
</TS>
