// The message viewer against the loopback test server, logged on over real TLS: the permission
// filter, the chain in reply order with its rules, the header block (addressees, Bcc never shown,
// other users' text shown as text), a failed read, and the reader mixin's filter row.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "message3.pb.h"

#include "client/messages/messagereadermixin.h"
#include "client/messages/messageviewer.h"
#include "library/gui/textpanes/bodylayout.h"
#include "tests/support/pythonlocaltime.h"
#include "tests/support/signedinsuite.h"
#include "tests/support/testpeer.h"
#include "tests/support/trials.h"

using testsupport::PeerBehaviour;

namespace {

// Permission bits as the message descriptor holds them, combined with |: view | print is 1 + 64 =
// 65. A use that is asked for needs its own bit as well as the view bit.
constexpr int view = 1 << 0;
constexpr int copy = 1 << 3;
constexpr int exportText = 1 << 4;
constexpr int exportPdf = 1 << 5;
constexpr int print = 1 << 6;

// Builds the client's copy of a message. A parent of 0 or an empty subject leaves that field
// unset, while the security descriptor is created even for permissions of 0. A record without any
// descriptor therefore has to be built by hand.
yvex::data::Message message(int id, int parent, int permissions, const std::string &subject = {})
{
    yvex::data::Message record;
    record.set_message_id(id);
    if (parent != 0)
        record.set_message_parent_id(parent);
    record.mutable_message_security_descriptor()->set_permissions(permissions);
    if (!subject.empty())
        record.set_message_subject(subject);
    return record;
}

// A row of the server's messages table, where a parent of 0 is written out as 0. The row names no
// sender, and the creation date is the same for all, so the order of a chain can't come from the
// dates.
QJsonObject stored(int id, int parent, int permissions, const char *subject, const char *body)
{
    return QJsonObject{{"message_id", id},
                       {"message_parent_id", parent},
                       {"message_subject", subject},
                       {"message_body", body},
                       {"message_creation_date", "2024-03-05 14:07:09"},
                       {"message_security_descriptor", QJsonObject{{"permissions", permissions}}}};
}

// The bytes are UTF-8 whatever the meta element declares. A pane or composer that believed the
// declaration would garble the umlauts.
const char latinBody[] =
    "<html><head><meta charset=\"iso-8859-1\"></head><body><p>Grüße aus Köln</p></body></html>";
// The same trap with utf-16, declared through http-equiv, with Greek letters and a dash that
// Latin-1 cannot hold.
const char wideBody[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-16\">"
    "</head><body><p>Δελτίο – ready</p></body></html>";

// The major opcodes of the requests the peer received, counted.
std::map<int, int> requestCounts(testsupport::TestPeer &peer)
{
    // Keyed by major opcode alone, with incomplete requests left out. Callers compare the whole
    // map, so a request of an unexpected code fails the test just as a wrong count does.
    std::map<int, int> counts;
    for (const testsupport::PeerConnection &connection : peer.received())
        if (connection.complete)
            ++counts[connection.majorOpcode];
    return counts;
}

// The peer, its users and its seeded rows are shared by the whole suite and set up once. SetUp
// restores the peer's behaviour and its request log but not its tables, so a test here must not
// change what is stored.
class MessageViewerTest : public testsupport::SignedInSuite
{
protected:
    static void SetUpTestSuite()
    {
        // Bob's last name carries markup to show whether names are escaped, nameless has no name
        // to print, and Eve is there to be a Bcc addressee whose name must not turn up.
        signIn({{"ada", "secret", "",
                 QJsonObject{{"user_first_name", "Ada"}, {"user_last_name", "Lovelace"}}},
                {"bob", "secret", "",
                 QJsonObject{{"user_first_name", "Bob"}, {"user_last_name", "<i>Bold</i>"}}},
                {"nameless", "secret", "", QJsonObject{}},
                {"eve", "secret", "",
                 QJsonObject{{"user_first_name", "Eve"}, {"user_last_name", "Hidden"}}}});
        // The first account is the signed-in user; the others are numbered from 1 in the order
        // given to signIn.
        const std::int32_t ada = me;
        const std::int32_t bob = userId(1);
        const std::int32_t nameless = userId(2);
        const std::int32_t eve = userId(3);
        // 3 answers 2, which answers 1; 4 answers 3 and cannot be printed.
        peer->seed("messages",
                   QJsonArray{stored(1, 0, view | print, "First", "<p>one</p>"),
                              stored(2, 1, view, "Second", "<p>two</p>"),
                              stored(3, 2, view | print, "Third", "<p>three</p>"),
                              stored(5, 0, view, "Latin", latinBody),
                              stored(6, 5, view, "Wide", wideBody)});
        // The field picks the address line: 0 is To, 1 is Cc and 2 is Bcc.
        const auto to = [](int message, std::int32_t user, int field) {
            return QJsonObject{{"message_id", message}, {"user_id", user}, {"field", field}};
        };
        // Message 4 has addressees here but no row in messages: the tests pass it in as the
        // window's own message, with the permissions and subject they need. The order of its To
        // rows is the order the header test expects.
        peer->seed("message_users", QJsonArray{to(4, bob, 0), to(4, nameless, 0), to(4, ada, 0),
                                               to(4, eve, 2), to(1, ada, 0), to(1, bob, 1)});
    }
    void SetUp() override
    {
        // A failure set by one test would otherwise answer the next one's reads, and its requests
        // would be counted there.
        peer->resetBehaviour();
        peer->clearReceived();
    }
};

TEST(MessageViewerFilter, EachAskedUseNeedsItsBitAndViewAlwaysDoes)
{
    struct Case
    {
        int permissions;
        // These members share their names with the bit constants above; the rows below still use
        // the constants, as they stand outside the struct.
        bool copy, exportText, exportPdf, print;
        bool shown;
    };
    // Third row: 8 + 16 + 32 + 64 = 120 grants the four uses, yet the message stays hidden because
    // the view bit is clear. Last row: 1 + 8 + 16 + 32 = 57 lacks only print, and that one missing
    // bit hides it when all four are asked.
    const Case cases[] = {
        {view, false, false, false, false, true},
        {0, false, false, false, false, false},
        {copy | exportText | exportPdf | print, true, true, true, true, false},
        {view | copy, true, false, false, false, true},
        {view, true, false, false, false, false},
        {view | exportText, false, true, false, false, true},
        {view | exportText, false, false, true, false, false},
        {view | exportPdf | print, false, false, true, true, true},
        {view | copy | exportText | exportPdf, true, true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.permissions);
        EXPECT_EQ(MessageViewer::canDisplayMessage(message(1, 0, c.permissions), c.copy,
                                                   c.exportText, c.exportPdf, c.print),
                  c.shown);
    }
    // A record without a descriptor must count as granting nothing, not as unrestricted.
    yvex::data::Message noDescriptor;
    EXPECT_FALSE(MessageViewer::canDisplayMessage(noDescriptor, false, false, false, false));
}

TEST(MessageViewerReply, TheSubjectGetsTheReplyPrefix)
{
    // The prefix goes on unconditionally: an empty subject gives "RE: " with its trailing space,
    // and a subject that already has the prefix gets a second one.
    EXPECT_EQ(getReplySubject(message(1, 0, view, "Plans")), "RE: Plans");
    EXPECT_EQ(getReplySubject(yvex::data::Message()), "RE: ");
    EXPECT_EQ(getReplySubject(message(1, 0, view, "RE: Plans")), "RE: RE: Plans");
}

TEST_F(MessageViewerTest, TheChainFollowsTheOwnHeaderInReplyOrderBetweenRules)
{
    bool failed = false;
    const MessageViewer::Chain chain =
        MessageViewer::getMessageChain(message(4, 3, view, "Fourth"), false, false, false, false, &failed);
    const QString &whole = chain.whole;
    const QString &part = chain.part;
    EXPECT_FALSE(failed);
    // Four headers (4, 3, 2, 1) have three rules between them. The part leaves out message 4 and
    // the rule after it, which makes it the tail of the whole, with two rules.
    EXPECT_EQ(whole.count("<hr>"), 3);
    EXPECT_TRUE(whole.startsWith("<b>From</b>: "));
    EXPECT_TRUE(whole.endsWith(part));
    EXPECT_EQ(part.count("<hr>"), 2);
    // indexOf gives -1 for text that is missing, so an absent Third, Second or First also fails
    // the comparison with the subject before it.
    const qsizetype fourth = whole.indexOf("Fourth"), third = whole.indexOf("Third"),
                    second = whole.indexOf("Second"), first = whole.indexOf("First");
    EXPECT_LT(fourth, third);
    EXPECT_LT(third, second);
    EXPECT_LT(second, first);
    EXPECT_FALSE(part.contains("Fourth"));
}

TEST_F(MessageViewerTest, FilteredMessagesLeaveNoRuleBehind)
{
    // Not viewable itself: the pane starts with the first chain header.
    const auto hidden = MessageViewer::getMessageChain(message(4, 3, 0, "Fourth"), false, false,
                                                       false, false);
    EXPECT_TRUE(hidden.whole.startsWith("<b>From</b>: "));
    // With the own header filtered out there must be no leading rule, so the two texts are
    // identical.
    EXPECT_EQ(hidden.whole, hidden.part);
    EXPECT_FALSE(hidden.whole.contains("Fourth"));

    // Asking to print hides every message whose print bit is clear, the message itself included.
    const auto printable = MessageViewer::getMessageChain(message(4, 3, view, "Fourth"), false,
                                                          false, false, true);
    EXPECT_FALSE(printable.whole.contains("Fourth"));
    EXPECT_FALSE(printable.whole.contains("Second"));
    EXPECT_TRUE(printable.whole.contains("Third"));
    EXPECT_TRUE(printable.whole.contains("First"));
    // Messages 3 and 1 remain, and the rule that would have stood around the hidden 2 must not be
    // doubled: two headers, one rule.
    EXPECT_EQ(printable.whole.count("<hr>"), 1);

    // Nothing passes: both texts empty.
    const auto nothing = MessageViewer::getMessageChain(message(4, 3, view), true, false, false, false);
    // Copying is asked for, and neither the own message nor a stored one of its chain has the copy
    // bit.
    EXPECT_TRUE(nothing.whole.isEmpty());
    EXPECT_TRUE(nothing.part.isEmpty());
}

TEST_F(MessageViewerTest, TheHeaderNamesToAndCcButNeverBccAndShowsOthersTextAsText)
{
    yvex::data::Message own = message(4, 3, view, "<b>Urgent</b>");
    own.set_message_body("<p>body</p>");
    own.set_message_creation_date("2024-03-05 14:07:09");
    own.mutable_message_sender()->set_user_first_name("Bob");
    own.mutable_message_sender()->set_user_last_name("<i>Bold</i>");
    bool failed = false;
    const QString header = getMessageHeader(own, &failed);
    EXPECT_FALSE(failed);
    // The sender reads last name first, the addressees first name first. The user without a name
    // leaves an empty place between two semicolons, the unset modification date an empty value,
    // and there is no Cc line as message 4 has no such addressee. Names and subject are escaped;
    // the body goes in as the HTML it is.
    EXPECT_EQ(header.toStdString(),
              "<b>From</b>: &lt;i&gt;Bold&lt;/i&gt;, Bob<br><b>Created</b>: " +
                  pythonLocalTime("2024-03-05 14:07:09") +
                  "<br><b>Modified</b>: <br><b>Subject</b>: &lt;b&gt;Urgent&lt;/b&gt;<br><b>To</b>: "
              "Bob &lt;i&gt;Bold&lt;/i&gt;; ; Ada Lovelace<br><p>body</p>");
    EXPECT_FALSE(header.contains("Eve"));

    // Message 1 has Ada in To and Bob in Cc, so here the Cc line appears, after To.
    const QString withCc = getMessageHeader(message(1, 0, view, "First"));
    EXPECT_TRUE(withCc.contains("<b>To</b>: Ada Lovelace<br><b>Cc</b>: Bob &lt;i&gt;Bold&lt;/i&gt;<br>"));
}

TEST_F(MessageViewerTest, HeadersOfMessagesWithoutAddresseesFollowTheShortForm)
{
    struct Case
    {
        const char *name;
        const char *first, *middle, *last; // null: no sender
        const char *created, *modified;
        std::string from, createdText, modifiedText;
    };
    // The fraction of a second is carried over behind the converted time. An empty middle name
    // leaves no trailing space, and a date that is out of range or not a date shows as empty text
    // instead of failing.
    const Case cases[] = {
        {"sender with a middle name", "Ada", "King", "Lovelace", "2024-07-01 23:30:00",
         "2024-12-24 08:00:00.250000", "Lovelace, Ada King", pythonLocalTime("2024-07-01 23:30:00"),
         pythonLocalTime("2024-12-24 08:00:00") + ".250000"},
        {"sender without one", "Ada", "", "Lovelace", "", "", "Lovelace, Ada", "", ""},
        {"no sender, dates out of range", nullptr, nullptr, nullptr, "1900-01-01 00:00:00",
         "not a date", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Message 99 has no addressee rows on the server, hence the empty To line expected below.
        yvex::data::Message record = message(99, 0, view, "S");
        record.set_message_body("<p>B</p>");
        if (c.first != nullptr) {
            record.mutable_message_sender()->set_user_first_name(c.first);
            record.mutable_message_sender()->set_user_middle_name(c.middle);
            record.mutable_message_sender()->set_user_last_name(c.last);
        }
        // An empty string in the table means the date stays unset, which differs from a date set
        // to something unusable.
        if (*c.created != '\0')
            record.set_message_creation_date(c.created);
        if (*c.modified != '\0')
            record.set_message_modification_date(c.modified);
        EXPECT_EQ(getMessageHeader(record).toStdString(),
                  "<b>From</b>: " + c.from + "<br><b>Created</b>: " + c.createdText +
                      "<br><b>Modified</b>: " + c.modifiedText +
                      "<br><b>Subject</b>: S<br><b>To</b>: <br><p>B</p>");
    }
}

TEST_F(MessageViewerTest, AFailedReadShowsWhatCameAndSaysSo)
{
    // A reply that parsed under an error pair is still shown, and the failure still said.
    struct Failure
    {
        const char *name;
        PeerBehaviour behaviour;
        // True where nothing of the reply can be used. The error pair comes with a reply that
        // parses, so for it the checks on missing text don't apply.
        bool replyLost;
    };
    const Failure failures[] = {
        {"closed connection", PeerBehaviour().cutAfter(0), true},
        {"error pair", PeerBehaviour().status(5, 1), false},
        {"unparsable payload", PeerBehaviour().payload("\xff\xff\xff"), true},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        // The failure has to reach the addressee reads as well as the chain read: the lost-reply
        // rows expect both an empty part and an empty To line.
        peer->setBehaviour(failure.behaviour);
        bool failed = false;
        const auto chain = MessageViewer::getMessageChain(message(4, 3, view, "Fourth"), false,
                                                          false, false, false, &failed);
        EXPECT_TRUE(failed);
        EXPECT_TRUE(chain.whole.startsWith("<b>From</b>"));
        EXPECT_TRUE(chain.whole.contains("Fourth"));
        if (failure.replyLost) {
            EXPECT_TRUE(chain.part.isEmpty());
            EXPECT_TRUE(chain.whole.contains("<b>To</b>: <br>"));
            EXPECT_FALSE(chain.whole.contains("<hr>"));
            EXPECT_FALSE(chain.whole.contains("<b>Cc</b>"));
        }
        // Run before the behaviour is reset, so that this display meets the same failure and
        // returns false.
        MessageViewer viewer;
        EXPECT_FALSE(viewer.displayMessageChain(message(4, 3, view, "Fourth"), false, false, false, false));
        peer->resetBehaviour();
    }

    MessageViewer viewer;
    EXPECT_TRUE(viewer.displayMessageChain(message(4, 3, view, "Fourth"), false, false, false, false));
    // The pane's text is read after the trials are decided; before that it need not show the
    // message yet.
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(viewer.pane()->toPlainText().contains("Fourth"));
    EXPECT_TRUE(viewer.pane()->toPlainText().contains("First"));
}

TEST_F(MessageViewerTest, OneDisplayReadsTheChainOnceAndTheAddresseesOfEachShownHeader)
{
    MessageViewer viewer;
    // Shown: 4 (not printable? it is asked without flags), 3, 2 and 1.
    ASSERT_TRUE(viewer.displayMessageChain(message(4, 3, view), false, false, false, false));
    // One 46 fetches the whole chain, however long. The four shown headers then cost two 47s each,
    // matching their To and Cc lines: 4 × 2 = 8.
    EXPECT_EQ(requestCounts(*peer), (std::map<int, int>{{46, 1}, {47, 8}}));

    // Asking to print shows 3 and 1 only: 4 and 2 cost nothing further.
    peer->clearReceived();
    ASSERT_TRUE(viewer.displayMessageChain(message(4, 3, view), false, false, false, true));
    // Two shown headers, 2 × 2 = 4 addressee reads: the permission filter has to run before the
    // addressees are read.
    EXPECT_EQ(requestCounts(*peer), (std::map<int, int>{{46, 1}, {47, 4}}));
}

TEST_F(MessageViewerTest, OthersTextReadsLiterallyInThePaneAndTheBodyKeepsItsFormat)
{
    // The subject tries to pass for a header line of its own. With no parent there is no chain, so
    // one genuine From line is all the pane may show.
    yvex::data::Message own = message(4, 0, view, "x<br><b>From</b>: Forged");
    own.mutable_message_sender()->set_user_first_name("Bob");
    own.mutable_message_sender()->set_user_last_name("<h1>Loud</h1>");
    own.set_message_body("<p><b>bold</b> text</p>");
    MessageViewer viewer;
    ASSERT_TRUE(viewer.displayMessageChain(own, false, false, false, false));
    ASSERT_TRUE(testsupport::trialsDecided());
    const QString text = viewer.pane()->toPlainText();
    // Shown literally, the forged text reads "From</b>: Forged" and doesn't match "From:". Were it
    // rendered as markup, the count would be 2.
    EXPECT_EQ(text.count("From:"), 1) << text.toStdString();
    EXPECT_TRUE(text.startsWith("From: <h1>Loud</h1>, Bob\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Subject: x<br><b>From</b>: Forged\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("bold text"));
    EXPECT_FALSE(text.contains("<p>"));
}

TEST_F(MessageViewerTest, BodiesThatNameAnotherCharsetKeepTheirText)
{
    // Message 7 answers 6, which answers 5, so both mislabelled bodies are composed into one text
    // together with a non-Latin subject: three headers in all.
    const auto chain = MessageViewer::getMessageChain(message(7, 6, view, "Ωmega"), false, false,
                                                      false, false);
    for (const char *text : {"Ωmega", "Grüße aus Köln", "Δελτίο – ready", "Wide", "Latin"})
        EXPECT_TRUE(chain.whole.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(chain.whole.count("<b>From</b>"), 3);
}

TEST_F(MessageViewerTest, TheReaderMixinShowsItsFilterRowUncheckedOverAClosedPane)
{
    const MessageReaderMixin mixin;
    EXPECT_EQ(mixin.filterLabel()->text(), "Display messages that can be");
    EXPECT_EQ(mixin.copyCheckBox()->text(), "Copied to the Clipboard");
    EXPECT_EQ(mixin.exportTextCheckBox()->text(), "Exported to a Text File");
    EXPECT_EQ(mixin.exportPdfCheckBox()->text(), "Exported to a PDF File");
    EXPECT_EQ(mixin.printCheckBox()->text(), "Printed");
    for (const QCheckBox *box : {mixin.copyCheckBox(), mixin.exportTextCheckBox(),
                                 mixin.exportPdfCheckBox(), mixin.printCheckBox()})
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(mixin.pane()->isReadOnly());
    // With no use ticked, the pane doesn't even allow its text to be selected.
    EXPECT_EQ(mixin.pane()->textInteractionFlags(), Qt::NoTextInteraction);
}

} // namespace

namespace {

// A body as long as the panes keep, ending in words of its own.
QString bodyOfLength(qsizetype characters, const QString &end)
{
    // The result is exactly the asked length, which must be at least 3 plus the length of end. The
    // paragraph is left open so that end is the very last text of the body.
    QString body = QStringLiteral("<p>");
    const QString words = QStringLiteral("the figures are attached as promised ");
    // Adds the 37-character phrase while it still fits before end. For 100 characters and an end
    // of 7: 3, 40, 77, then 77 + 37 + 7 = 121 is too long.
    while (body.size() + words.size() + end.size() <= characters)
        body += words;
    // Fills the gap with x: in that example 100 - 77 - 7 = 16 of them, and 77 + 16 + 7 = 100.
    body += QString(characters - body.size() - end.size(), QLatin1Char('x'));
    return body + end;
}

} // namespace

// The cut applies to each body a view composes, never to the header and the chain it adds: a
// body as long as the panes keep is shown whole with them, a longer one is cut alone, and an older
// message of the chain is never lost to a long one.
TEST_F(MessageViewerTest, EachBodyIsCutAloneAndTheHeaderAndChainNever)
{
    const qsizetype whole = BodyLayout::maximumCharacters;
    yvex::data::Message own = message(4, 3, view, "Fourth");
    own.set_message_body(bodyOfLength(whole, QStringLiteral("THE END")).toStdString());
    const MessageViewer::Chain chain =
        MessageViewer::getMessageChain(own, false, false, false, false);
    // A body of exactly the limit counts as fitting, although the composed text with its headers
    // and chain is longer than that.
    EXPECT_FALSE(chain.wholeCut);
    EXPECT_TRUE(chain.whole.contains(QStringLiteral("THE END<hr>")));
    for (const char *subject : {"Fourth", "Third", "Second", "First"})
        EXPECT_TRUE(chain.whole.contains(QLatin1String(subject))) << subject;
    MessageViewer viewer;
    viewer.displayMessageChain(own, false, false, false, false);
    // Kept as a reference and read again after the second display, so it has to go on describing
    // the pane's document.
    const BodyLayout &shown = BodyLayout::of(*viewer.pane()->document());
    EXPECT_FALSE(shown.cut());
    EXPECT_EQ(shown.body(), chain.whole);

    // One character more: that body alone is cut, and said; the older messages stay.
    own.set_message_body(bodyOfLength(whole + 1, QStringLiteral("THE END")).toStdString());
    const MessageViewer::Chain longer =
        MessageViewer::getMessageChain(own, false, false, false, false);
    EXPECT_TRUE(longer.wholeCut);
    // The part holds the older messages alone, and none of them is over the limit.
    EXPECT_FALSE(longer.partCut);
    EXPECT_FALSE(longer.whole.contains(QStringLiteral("THE END")));
    // The limit plus one loses exactly one character, the final D, and the rule and chain follow
    // directly after the cut.
    EXPECT_TRUE(longer.whole.contains(QStringLiteral("THE EN<hr>")));
    EXPECT_TRUE(longer.whole.endsWith(longer.part));
    EXPECT_TRUE(longer.part.contains(QStringLiteral("First")));
    viewer.displayMessageChain(own, false, false, false, false);
    EXPECT_TRUE(shown.cut());
    EXPECT_TRUE(shown.composed());
    ASSERT_TRUE(testsupport::trialsDecided());
    EXPECT_TRUE(testsupport::saysComposedCut(viewer.pane()->notice()))
        << viewer.pane()->notice().toStdString();
    viewer.pane()->document()->clear();
}

