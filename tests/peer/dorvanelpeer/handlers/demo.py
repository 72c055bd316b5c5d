"""Demo data, the one place that fills the test server for `scripts/run.sh --demo` and the
README's screenshots. The control command "seed_demo" ({"cmd": "seed_demo", "user_id": 7}) gives
that user a home folder and a message folder and seeds around them: colleagues, subfolders,
documents, messages, groups, and document and folder keys granted to the user. The keys name
their documents, which are stored in the colleagues' folders, so the document browser lists them
under their owners. The command "seed_demo_web" starts the loopback web servers
(dorvanelpeer/webpages.py) and puts the demo pages there; "seed_demo" runs it too, so that the
URL attachments of the demo's "Quarterly report" name those pages
(https://localhost:<https port>/markets/2024 and so on) and open in the embedded browser. It
registers no request handler."""

import datetime

from dorvanelpeer.control import command
from dorvanelpeer.credentials import make_verifier

HOME_FOLDER = 100
MESSAGE_FOLDER = 200
# The passcode of the folder key a colleague granted to the demo user (printed with the account).
FOLDER_KEY_PASSCODE = "2468"

COLLEAGUES = [("bo", "Bo", "Berg"), ("cy", "Cy", "Cruz"), ("di", "Di", "Dahl"), ("ed", "Ed", "Evans")]
# The demo's web pages on the loopback https server: path and description.
WEB_PAGES = [("/markets/2024", "Market overview 2024"),
             ("/statistics/quarterly", "Quarterly statistics"),
             ("/glossary", "Glossary of terms")]
# The name the URL attachments give the loopback https server (its certificate names it).
WEB_HOST = "localhost"


def _body(name):
    """A short demo text for a document."""
    return ("<h2>%s</h2><p>A demonstration text: its figures are invented.</p>"
            "<ul><li>First quarter: steady.</li>"
            "<li>Second quarter: growing.</li></ul>" % name)


MESSAGE_FOLDERS = [(201, "Projects"), (202, "Travel")]
# View, search, reply and reply to all.
MESSAGE_PERMISSIONS = 0x381
OWN_MESSAGES = [(MESSAGE_FOLDER, "Budget review", "<p>Could we go through the budget on Friday?</p>"),
                (202, "Travel plans", "<p>The trip to the fair is booked for May.</p>"),
                (MESSAGE_FOLDER, "Supplier visit", "<p>The supplier comes on Tuesday at ten.</p>")]
# Author (a colleague's index), the folder of the user's copy, the message it answers, subject
# and body.
RECEIVED_MESSAGES = [(0, MESSAGE_FOLDER, 2001, "RE: Budget review", "<p>Friday suits me.</p>"),
                     (1, MESSAGE_FOLDER, 0, "Team lunch", "<p>Lunch on Thursday, all welcome.</p>"),
                     (2, 201, 0, "Quarterly figures", "<p>The figures are in the shared folder.</p>")]
FOLDERS = [(101, "Reports", HOME_FOLDER), (102, "Contracts", HOME_FOLDER),
           (103, "Archive", HOME_FOLDER), (104, "2024", 101)]
DOCUMENTS = [
    (1001, HOME_FOLDER, "Quarterly report", "2024-03-05 14:07:09", "2024-04-01 09:30:00"),
    (1002, HOME_FOLDER, "Budget 2025", "2024-05-12 08:15:00", "2024-06-02 17:45:00"),
    (1003, HOME_FOLDER, "Meeting notes", "2024-06-20 10:00:00", "2024-06-20 11:20:00"),
    (1004, 101, "Sales figures", "2024-01-15 12:00:00", "2024-02-01 12:00:00"),
    (1005, 101, "Market study", "2024-02-10 16:40:00", "2024-03-18 08:05:00"),
    (1006, 102, "Supplier contract", "2023-11-03 09:00:00", "2024-01-09 15:30:00"),
]


@command("seed_demo")
def seed_demo(peer, arguments):
    user_id = arguments["user_id"]
    web = seed_demo_web(peer, {})
    # The user as his messages and keys name him: his id and names as the account has them.
    me = {"user_id": user_id}
    with peer.store.lock:
        for row in peer.store.table("users"):
            if row["record"].get("user_id") == user_id:
                row["record"]["user_folder_id"] = HOME_FOLDER
                row["record"]["user_message_folder_id"] = MESSAGE_FOLDER
                for name in ("user_first_name", "user_last_name"):
                    if name in row["record"]:
                        me[name] = row["record"][name]
    colleagues = []
    for index, (name, first, last) in enumerate(COLLEAGUES):
        row = peer.add_user(name, "demo colleague", record={"user_first_name": first,
                                                              "user_last_name": last,
                                                              "user_folder_id": 600 + index})
        colleagues.append(row["record"])
    with peer.store.lock:
        folders = peer.store.table("folders")
        for folder_id, name, parent in FOLDERS:
            folders.append({"folder_id": folder_id, "folder_name": name,
                            "folder_parent_id": parent})
        documents = peer.store.table("documents")
        for document_id, folder_id, name, created, modified in DOCUMENTS:
            documents.append({"document_id": document_id, "document_folder_id": folder_id,
                              "document_user_id": user_id, "document_name": name,
                              "document_body": _body(name),
                              "document_security_descriptor": {"active": 0x0FFFFF,
                                                               "permissions": 0xFFF},
                              "document_creation_date": created,
                              "document_modification_date": modified})
        # A document deleted two hours ago, with two revisions, for the restore wizard.
        deleted_at = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=2)
        for start in ("2024-02-01 09:00:00", "2024-02-20 16:30:00"):
            peer.store.table("deleted_revisions").append(
                {"document_id": 1007, "document_folder_id": 101, "document_user_id": user_id,
                 "document_name": "Draft plan", "document_body": _body("Draft plan"),
                 "sys_period": {"from": start,
                                "to": deleted_at.strftime("%Y-%m-%d %H:%M:%S")}})
        # Web pages attached to the quarterly report: the demo pages of the loopback server.
        peer.store.table("document_webpages").extend(
            {"document_webpage_document_id": 1001,
             "document_webpage_url": "https://%s:%d%s" % (WEB_HOST, web["https_port"], path),
             "document_webpage_description": description}
            for path, description in WEB_PAGES)
        # Earlier revisions of the user's own documents, for the revision pages of the key wizards.
        revisions = peer.store.table("document_revisions")
        for document_id, folder_id, name, created, modified in DOCUMENTS[:3]:
            for start in (created, modified):
                revisions.append({"document_id": document_id, "document_folder_id": folder_id,
                                  "document_name": name, "sys_period": {"from": start}})
        # Messages: two folders, own and received messages in the root folder and in them, and a
        # chain (a colleague's answer to one of the user's messages).
        peer.store.table("message_folders").extend(
            {"message_folder_id": folder_id, "message_folder_user_id": user_id,
             "message_folder_parent_id": MESSAGE_FOLDER, "message_folder_name": name}
            for folder_id, name in MESSAGE_FOLDERS)
        messages = peer.store.table("messages")
        received = peer.store.table("received_messages")
        sender = me
        readable = {"active": 1, "permissions": MESSAGE_PERMISSIONS,
                    "expiration_date": "9999-12-31 00:00:00"}
        for index, (folder_id, subject, body) in enumerate(OWN_MESSAGES):
            messages.append({"message_id": 2001 + index, "message_folder_id": folder_id,
                             "message_user_id": user_id, "message_subject": subject,
                             "message_body": body, "message_sender": sender,
                             "message_security_descriptor": readable,
                             "message_creation_date": "2024-06-%02d 09:00:00" % (3 + index),
                             "message_modification_date": "2024-06-%02d 10:00:00" % (3 + index)})
            peer.store.table("message_users").append(
                {"message_id": 2001 + index, "user_id": colleagues[index]["user_id"], "field": 0})
        for index, (author, folder_id, parent, subject, body) in enumerate(RECEIVED_MESSAGES):
            colleague = colleagues[author]
            message = {"message_id": 2101 + index, "message_user_id": colleague["user_id"],
                       "message_folder_id": MESSAGE_FOLDER, "message_parent_id": parent,
                       "message_subject": subject, "message_body": body,
                       "message_sender": colleague, "message_security_descriptor": readable,
                       "message_creation_date": "2024-06-%02d 14:00:00" % (10 + index),
                       "message_modification_date": "2024-06-%02d 14:00:00" % (10 + index)}
            # The author's message, for chains, and the demo user's copy of it.
            messages.append(dict(message))
            received.append(dict(message, message_user_user_id=user_id,
                                 message_user_message_id=message["message_id"],
                                 message_user_message_folder_id=folder_id))
            peer.store.table("message_users").append(
                {"message_id": message["message_id"], "user_id": user_id, "field": 0})
        peer.store.table("group_keys").extend([
            {"user_id": user_id, "group_key": {"group_key_group": {"group_id": 301,
                                                                   "group_name": "Finance"}}},
            {"user_id": user_id, "group_key": {"group_key_group": {"group_id": 302,
                                                                   "group_name": "Legal"}}}])
        members = peer.store.table("group_members")
        for group_id, people in ((301, colleagues[:3]), (302, colleagues[2:])):
            for person in people:
                members.append({"group_id": group_id, "user_id": person["user_id"]})
        for group_id, name, description, people in (
                (401, "Project Falcon", "The launch team", colleagues[1:]),
                (402, "Book club", "Monthly readings", colleagues[:2])):
            peer.store.table("user_groups").append(
                {"user_id": user_id, "user_group": {"user_group_group_id": group_id,
                                                    "user_group_user_id": user_id,
                                                    "user_group_name": name,
                                                    "user_group_description": description}})
            for person in people:
                peer.store.table("user_group_members").append({"user_group_id": group_id,
                                                               "user_id": person["user_id"]})
        # Keys the colleagues granted to the user: every month and day, viewing and more.
        keys = peer.store.table("document_keys")
        granted = [(3001, "Supplier contract", colleagues[0], 0x0FFFFF, 0x0F03, "", "08:00:00", "17:00:00",
                    "America/New_York", "2030-12-31 00:00:00"),
                   (3002, "Sales figures", colleagues[1], 0x0FFFFF, 0x0001, "2024-02-01 12:00:00",
                    "", "", "", "2029-06-30 00:00:00"),
                   (3003, "Market study", colleagues[2], 0x000000, 0x0003, "", "", "", "",
                    "2031-01-31 00:00:00")]
        for document_id, name, owner, active, permissions, revision, start, end, region, expiry in granted:
            # The colleague's document, in his home folder, where the key leads.
            peer.store.table("documents").append(
                {"document_id": document_id, "document_folder_id": owner["user_folder_id"],
                 "document_user_id": owner["user_id"], "document_name": name,
                 "document_body": _body(name),
                 "document_security_descriptor": {"active": 0x0FFFFF, "permissions": 0xFFF},
                 "document_creation_date": "2024-05-02 10:00:00",
                 "document_modification_date": "2024-05-20 16:00:00"})
            descriptor = {"active": active, "permissions": permissions,
                          "expiration_date": expiry}
            if region:
                descriptor.update({"active_region": region, "active_from": start,
                                   "active_to": end})
            key = {"document_key_document": {"document_id": document_id, "document_name": name,
                                             "document_user_id": owner["user_id"],
                                             "document_body": _body(name)},
                   "document_key_user": {"user_id": user_id},
                   "document_key_owner": owner,
                   "document_key_security_descriptor": descriptor}
            if revision:
                key["document_key_document_revision"] = revision
            keys.append(key)
        # Keys the user granted on his own "Budget 2025": viewing and printing, an inactive one,
        # and one limited to office hours.
        owner = me
        for colleague, active, permissions, hours in ((colleagues[0], 0x0FFFFF, 0x0801, None),
                                                      (colleagues[1], 0x0FFFFE, 0x0001, None),
                                                      (colleagues[2], 0x0FFFFF, 0x0041,
                                                       ("09:00:00", "17:00:00", "Europe/Berlin"))):
            descriptor = {"active": active, "permissions": permissions, "session_duration": 3600,
                          "expiration_date": "2030-12-31 00:00:00"}
            if hours:
                descriptor.update({"active_from": hours[0], "active_to": hours[1],
                                   "active_region": hours[2]})
            keys.append({"document_key_document": {"document_id": 1002, "document_name": "Budget 2025"},
                         "document_key_user": colleague, "document_key_owner": owner,
                         "document_key_document_revision": "9999-12-31 00:00:00",
                         "document_key_security_descriptor": descriptor})
        # Ed's "Team share" in his home folder, open to the user with a passcode, and in it one
        # document key to use and one that is not active.
        passcode = make_verifier(peer.credentials.secret_digest(FOLDER_KEY_PASSCODE))
        peer.store.table("folder_keys").append(
            {"folder_key_folder": {"folder_id": 501, "folder_name": "Team share",
                                   "folder_parent_id": 603},
             "folder_key_user": {"user_id": user_id}, "folder_key_owner": colleagues[3],
             "folder_key_security_descriptor": {"active": 0x0FFFFF, "permissions": 0x41,
                                                "password": passcode, "session_duration": 3600,
                                                "expiration_date": "2030-12-31 00:00:00"}})
        for document_id, name, active in ((5010, "Shared plan", 0x0FFFFF), (5011, "Old draft", 0x0FFFFE)):
            peer.store.table("documents").append(
                {"document_id": document_id, "document_folder_id": 501,
                 "document_user_id": colleagues[3]["user_id"], "document_name": name,
                 "document_body": _body(name),
                 "document_security_descriptor": {"active": 0x0FFFFF, "permissions": 0xFFF},
                 "document_creation_date": "2024-06-01 09:00:00",
                 "document_modification_date": "2024-06-02 09:00:00"})
            keys.append({"document_key_document": {"document_id": document_id, "document_name": name,
                                                   "document_folder_id": 501,
                                                   "document_creation_date": "2024-06-01 09:00:00",
                                                   "document_modification_date": "2024-06-02 09:00:00"},
                         "document_key_user": {"user_id": user_id},
                         "document_key_owner": colleagues[3],
                         "document_key_security_descriptor": {"active": active, "permissions": 0x0003,
                                                              "expiration_date": "2030-12-31 00:00:00"}})
        # Attachments: the user's "Budget 2025" on his "Budget review", which Bo may open; and
        # Bo's "Sales figures" on Bo's answer, which the user opens through his key.
        peer.store.table("message_documents").extend([{"message_id": 2001, "document_id": 1002},
                                                        {"message_id": 2101, "document_id": 3002}])
    return {"home_folder_id": HOME_FOLDER, "message_folder_id": MESSAGE_FOLDER,
            "folder_key_passcode": FOLDER_KEY_PASSCODE}


DEMO_WEB_PAGE = """<!DOCTYPE html>
<html><head><title>Market overview</title>
<style>
 body { font-family: sans-serif; margin: 2em 3em; color: #222; }
 h1 { color: #1b4f72; border-bottom: 2px solid #1b4f72; padding-bottom: .2em; }
 table { border-collapse: collapse; margin-top: 1em; }
 th, td { border: 1px solid #aaa; padding: .35em .9em; text-align: right; }
 th { background: #d6eaf8; }
 td:first-child, th:first-child { text-align: left; }
</style></head>
<body>
<h1>Market overview</h1>
<p>A demonstration page served over https from the loopback test server. Its figures are invented.</p>
<table>
<tr><th>Quarter</th><th>Orders</th><th>Revenue</th><th>Change</th></tr>
<tr><td>First</td><td>1,204</td><td>48,300</td><td>+2.1%</td></tr>
<tr><td>Second</td><td>1,377</td><td>55,120</td><td>+14.1%</td></tr>
<tr><td>Third</td><td>1,290</td><td>51,860</td><td>-5.9%</td></tr>
<tr><td>Fourth</td><td>1,512</td><td>60,480</td><td>+16.6%</td></tr>
</table>
<p>Find the notes on the method in the glossary of terms.</p>
</body></html>
"""


def _plain_page(title, paragraphs):
    """A short demo page: a title and a few paragraphs."""
    body = "".join("<p>%s</p>" % text for text in paragraphs)
    return ("<!DOCTYPE html>\n<html><head><title>%s</title>\n"
            "<style> body { font-family: sans-serif; margin: 2em 3em; color: #222; }"
            " h1 { color: #1b4f72; } </style></head>\n"
            "<body><h1>%s</h1>%s</body></html>\n" % (title, title, body))


DEMO_PAGES = {
    "/markets/2024": DEMO_WEB_PAGE,
    "/statistics/quarterly": _plain_page("Quarterly statistics", [
        "Orders rose in three quarters of four; the third quarter fell back.",
        "A demonstration page served over https from the loopback test server."]),
    "/glossary": _plain_page("Glossary of terms", [
        "<b>Orders</b>: the number of orders placed in a quarter.",
        "<b>Revenue</b>: the sum invoiced in a quarter, in thousands.",
        "<b>Change</b>: the revenue against the quarter before."]),
}


@command("seed_demo_web")
def seed_demo_web(peer, arguments):
    from dorvanelpeer.webpages import web_start
    ports = web_start(peer, {})
    for path, page in DEMO_PAGES.items():
        peer.web_pages.put(path, page.encode("utf-8"), "text/html; charset=utf-8")
    return ports
