"""Log-on (3) and terminate session (4).

Users live in the store's "users" table; each row has "name_digest", "verifier" and "record"
(the User fields as a dict, in protobuf JSON field names). The log-on travels under the all-zero
key; a successful one opens a session with a fresh key and id, which the reply hands out."""

from google.protobuf.message import DecodeError

from dorvanelpeer.frame import NULL_SESSION
from dorvanelpeer.credentials import check_verifier
from dorvanelpeer.handlers import Reply, handler

# Status codes the log-on answers with.
DATABASE_INVALID_ARGUMENT = 5
SERVICE_BAD_PASSWORD = 61
SERVICE_BAD_SESSION_ID = 64
SERVICE_NO_USER_FOUND = 88


@handler(3)
def authenticate_user(request, peer):
    pb = peer.pb
    logon = pb.AuthenticateUserRequest()
    try:
        logon.ParseFromString(request.payload)
    except DecodeError:
        return Reply(status=(DATABASE_INVALID_ARGUMENT, 1))
    reply = pb.AuthenticateUserReply()
    user = peer.store.find("users", name_digest=logon.user_name)
    if user is None:
        return Reply(status=(SERVICE_NO_USER_FOUND, 1), payload=reply.SerializeToString())
    reply.user_name_found = True
    if not check_verifier(logon.user_password, user["verifier"]):
        return Reply(status=(SERVICE_BAD_PASSWORD, 1), payload=reply.SerializeToString())
    reply.user_password_decoded = True
    session = peer.sessions.open(user)
    reply.user_session_inserted = True
    # Two characters that the program skips, then the key's 32 hexadecimal digits.
    reply.session_crypto_ekey = b"0x" + session.key.hex().upper().encode("ascii")
    reply.session_creation_date = session.created
    reply.session_id = session.id
    reply.user.CopyFrom(peer.user_record(user))
    return Reply(payload=reply.SerializeToString(), session_id=session.id)


@handler(4)
def terminate_user_session(request, peer):
    if request.session is None:
        return Reply(status=(SERVICE_BAD_SESSION_ID, 1))
    # The reply still travels under the ended session's key; it carries no session id.
    peer.sessions.close(request.session.id)
    return Reply(session_id=NULL_SESSION, key=request.session.key)
