// The message server: routing by "null", "post:" and "lua:", registered receivers, replies, the
// posted queue at the end of container entries, delayed messages, replacing the tree mid-press, and
// the failure reports that name the message being delivered and where it was sent from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestControls.h"
#include "app/ScriptMap.h"
#include "core/DataFolder.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "gui/DelayedMessageQueue.h"
#include "gui/MessageServer.h"
#include "gui/ReceiverAndMessage.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

using guitest::Journal;
using guitest::JournalElement;
using guitest::ParsedText;
using Lines = std::vector<std::string>;

namespace {

// A receiver control element with the given id and receiver name.
std::string ReceiverElement(const std::string& id, const std::string& name, const std::string& children = "") {
  // The two names serve different ends: lines about presses and moves carry the id, as in "down
  // R", while messages are addressed to the receiver name, as in "rcv got 1". Without children the
  // <children> element is left out altogether.
  return "<JournalReceiverControl id=\"" + id + "\"><position x=\"0\" y=\"0\"/><messageReceiver name=\"" + name +
         "\"/>" + (children.empty() ? "" : "<children>" + children + "</children>") + "</JournalReceiverControl>";
}

class MessageServerTest : public testsupport::LogInTempFolder {
 protected:
  // The journal is shared by the tests of the process, so lines of an earlier test must not be
  // left in it.
  void SetUp() override {
    LogInTempFolder::SetUp();
    Journal().clear();
  }
  // Receivers leave the server when their tree is destroyed, so the container goes first;
  // CheckNoReceivers ends the process if a name is still registered.
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    MessageServer::CheckNoReceivers();
    LogInTempFolder::TearDown();
  }
  // Makes a container over the given root control element the current one.
  void Load(const std::string& rootControl) {
    ParsedText text("<ControlContainer>" + rootControl + "</ControlContainer>");
    Assert(text.Root()->GetName() == "ControlContainer");
    // The new container is built completely before the assignment releases the old one. For that
    // time the receivers of both trees are registered, so loading a tree that reuses a receiver
    // name of the current one fails.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(text.Root()));
    text.Root()->CheckAllVisited();
    // Removes what building the new tree and destroying the old one wrote, so a test starts from
    // an empty journal.
    Journal().clear();
  }
  // Empties the journal as it returns it, so each expectation covers just the lines written since
  // the previous call.
  Lines Take() {
    Lines lines = Journal();
    Journal().clear();
    return lines;
  }
  guitest::TestControlsScope _controls;
};

TEST_F(MessageServerTest, RegisteredReceiversGetMessagesAndAnswerQueriesByTheirWholeName) {
  // The inner receiver is registered under the literal name "post:q". SendMessage would take
  // "post:" as a request to queue, but IsReceiver and SendMessageReply compare the name as a whole
  // and find it.
  Load(ReceiverElement("R", "rcv", ReceiverElement("Q", "post:q")));
  EXPECT_TRUE(MessageServer::IsReceiver("rcv"));
  EXPECT_TRUE(MessageServer::IsReceiver("post:q"));
  EXPECT_FALSE(MessageServer::IsReceiver("null"));
  EXPECT_FALSE(MessageServer::IsReceiver("other"));
  MessageServer::SendMessage("rcv", "got 1");
  EXPECT_EQ(Take(), (Lines{"rcv got 1"}));
  EXPECT_EQ(MessageServer::SendMessageReply("rcv", "how"), "reply:how");
  EXPECT_EQ(MessageServer::SendMessageReply("post:q", "how"), "reply:how");
  EXPECT_EQ(MessageServer::GetReceiver("rcv")->GetReceiverName(), "rcv");
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
  EXPECT_FALSE(MessageServer::IsReceiver("rcv"));
}

TEST_F(MessageServerTest, NullDropsOnlyANullMessage) {
  MessageServer::SendMessage("null", "null");
  EXPECT_EQ(Take(), Lines{});
  // EXPECT_EXIT runs the statement in a child process and checks its exit code and error output,
  // so the test goes on after a call that ends the process.
  EXPECT_EXIT(MessageServer::SendMessage("null", "got"), ::testing::ExitedWithCode(1), 
              testsupport::Pattern("Error: The value \"message\" is \"got\": it must be \"null\" when the receiver "
                                   "is \"null\""));
}

TEST_F(MessageServerTest, UnknownAndDoubleNamesAndUnservedMessagesEndTheProcess) {
  struct Case {
    const char* name;
    void (*call)();
    const char* failure;
  };
  // The failure texts are regular expressions, which is why the parentheses of
  // "_receivers.empty()" are escaped. A query cannot be posted, since its answer is needed at
  // once, so "post:rcv" is looked up literally and not found although "rcv" exists.
  const Case cases[] = {
      {"unknown", [] { MessageServer::SendMessage("nobody", "got"); }, "Error: Message receiver 'nobody' not found"},
      {"reply unknown", [] { MessageServer::SendMessageReply("nobody", "x"); },
       "Error: Message receiver 'nobody' not found"},
      {"reply with post:", [] { MessageServer::SendMessageReply("post:rcv", "x"); },
       "Error: Message receiver 'post:rcv' not found"},
      {"lua: alone", [] { MessageServer::SendMessage("lua:", "x"); },
       "Error: The value \"receiver\" is \"lua:\": it must be \"lua:\" and the name of a function of the scripts"},
      {"unserved", [] { MessageServer::SendMessage("rcv", "dance"); },
       "Error: Сообщение dance не обработано получателем rcv"},
      {"no receivers", [] { MessageServer::CheckNoReceivers(); }, "_receivers.empty\\(\\)"},
  };
  // The tree must stand before the cases run: "unserved" needs a receiver that refuses the
  // message, and CheckNoReceivers fails only while one is registered.
  Load(ReceiverElement("R", "rcv"));
  for (const Case& c : cases) {
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), c.failure) << c.name;
  }
  // The tree loaded above is still current while this second one is built, so its "rcv" meets the
  // first.
  EXPECT_EXIT(Load(ReceiverElement("R", "rcv")), ::testing::ExitedWithCode(1),
              "Error: Message receiver 'rcv' already registered");
}

TEST_F(MessageServerTest, ReceiverNamesMustBeGivenAndNotEmpty) {
  struct Case {
    std::string element;
    const char* failure;
  };
  // An empty name and an absent element are told apart: the first report names the attribute and
  // its rule, the second the element that is missing.
  const Case cases[] = {
      {"<JournalReceiverControl id=\"R\"><position x=\"0\" y=\"0\"/><messageReceiver name=\"\"/>"
       "</JournalReceiverControl>",
       "Error: The attribute \"name\" of <messageReceiver> is \"\": it must be a name that is not empty"},
      {"<JournalReceiverControl id=\"R\"><position x=\"0\" y=\"0\"/></JournalReceiverControl>",
       "Error: <JournalReceiverControl> holds no <messageReceiver>"},
  };
  for (const Case& c : cases) {
    // Load fails in the child process, so the test's own process never gets a tree and each case
    // starts from the same state.
    EXPECT_EXIT(Load(c.element), ::testing::ExitedWithCode(1), c.failure) << c.element;
  }
}

TEST_F(MessageServerTest, AReceiverNamedNullIsNotRegisteredAndReachedOnlyDirectly) {
  Load(ReceiverElement("R", "null"));
  EXPECT_FALSE(MessageServer::IsReceiver("null"));
  // Passes while the tree with the receiver still exists, which shows that the name "null" was not
  // entered at all, and not merely hidden by IsReceiver.
  MessageServer::CheckNoReceivers();
}

// An entry of the current container whose own work reaches no control: only its pass of posted messages.
void EnterDeliveringNothing() { Core::rootContainer->AcceptMessage(Message("Other", "")); }

// Serves as the action on a press: it queues the message instead of delivering it, so nothing is
// journalled at the moment of the press.
void PostToReceiver() {
  MessageServer::SendMessage("post:rcv", "got posted");
}

TEST_F(MessageServerTest, APostedMessageRunsAfterThePressReachedTheWholeTreeWithinTheEntry) {
  Load(ReceiverElement("R", "rcv"));
  guitest::JournalReceiverControl::OnPress() = &PostToReceiver;
  Core::rootContainer->MouseDown(1, 1);
  // The message was posted during "down R", yet it comes after the second move: posted messages
  // wait until the entry has done its own work on the tree, and are still delivered before
  // MouseDown returns.
  EXPECT_EQ(Take(), (Lines{"move 1,1 R", "down R", "move 1,1 R", "rcv got posted"}));
}

void PostAChain() {
  // The action posts twice removed: each post waits for the pass after the one that delivers it.
  MessageServer::SendMessage("post:post:rcv", "got chained");
  // Posted second but delivered first, because the message above has one more "post:" to lose.
  MessageServer::SendMessage("post:rcv", "got first");
}

TEST_F(MessageServerTest, AMessagePostedWhilePostedMessagesAreDeliveredWaitsForTheNextEntry) {
  Load(ReceiverElement("R", "rcv"));
  guitest::JournalReceiverControl::Action() = &PostAChain;
  MessageServer::SendMessage("post:rcv", "act");
  // Outside an entry nothing runs until the next one ends, even one that delivers nothing.
  EXPECT_EQ(Take(), Lines{});
  // The first entry delivers "act", which journals nothing and queues two messages. The second
  // delivers "got first" and takes one "post:" off the other, which puts it back in the queue. The
  // third delivers "got chained", and the fourth finds nothing.
  const std::vector<Lines> entries = {{}, {"rcv got first"}, {"rcv got chained"}, {}};
  for (const Lines& delivered : entries) {
    EnterDeliveringNothing();
    EXPECT_EQ(Take(), delivered);
  }
}

// The first message is sent directly and journalled within this delivery; the second goes to the
// queue and brings the next delivery of the same action.
void PostItselfAgain() {
  MessageServer::SendMessage("rcv", "got one more");
  MessageServer::SendMessage("post:rcv", "act");
}

void StopPosting() { MessageServer::SendMessage("rcv", "got the last"); }

// A handler that posts its own message again gets one delivery an entry: every entry returns, and the
// frames go on.
TEST_F(MessageServerTest, AReceiverThatPostsToItselfOnEveryDeliveryGetsOneDeliveryAnEntry) {
  Load(ReceiverElement("R", "rcv"));
  guitest::JournalReceiverControl::Action() = &PostItselfAgain;
  MessageServer::SendMessage("post:rcv", "act");
  // Each entry takes the one "act" that the entry before left behind. If a pass also took messages
  // posted while it runs, the first entry would not return.
  for (int entry = 0; entry < 3; ++entry) {
    EnterDeliveringNothing();
    EXPECT_EQ(Take(), (Lines{"rcv got one more"})) << entry;
  }
  // One "act" from the last round is still queued, so it is delivered to the new action. That
  // action posts nothing, and the queue is then empty.
  guitest::JournalReceiverControl::Action() = &StopPosting;
  EnterDeliveringNothing();
  EXPECT_EQ(Take(), (Lines{"rcv got the last"}));
  EnterDeliveringNothing();
  EXPECT_EQ(Take(), Lines{});
}

void PostThenEnterAgain() {
  MessageServer::SendMessage("post:rcv", "got posted within");
  // Runs a complete entry from inside a delivery, so a second pass over the queue starts while the
  // outer one is still under way.
  EnterDeliveringNothing();
}

// A delivery may run an entry of its own, whose pass takes the rest of the queue in order; the outer pass
// then stops where it would have, and nothing is delivered twice.
TEST_F(MessageServerTest, APassWithinAPassDeliversTheRestInOrderAndOnce) {
  Load(ReceiverElement("R", "rcv"));
  guitest::JournalReceiverControl::Action() = &PostThenEnterAgain;
  MessageServer::SendMessage("post:rcv", "act");
  MessageServer::SendMessage("post:rcv", "got second");
  EnterDeliveringNothing();
  // The queue holds "act" and "got second". Delivering "act" appends "got posted within", and the
  // inner entry then delivers both remaining messages. The outer pass had one more message to
  // deliver, but finds the queue empty and stops.
  EXPECT_EQ(Take(), (Lines{"rcv got second", "rcv got posted within"}));
  EnterDeliveringNothing();
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(MessageServerTest, LuaReceiversCallTheScriptFunctionWithTheMessage) {
  // The Lua state belongs to the process, not to the fixture, so it is opened only if no earlier
  // test has done so.
  if (ScriptMap::luaState == nullptr) {
    ScriptMap::Open();
  }
  ScriptMap::RunString("function Remember(text) remembered = text end");
  MessageServer::SendMessage("lua:Remember", "hello there");
  // The function stored its argument in a Lua global, and the comparison is made in Lua as well: a
  // failed assert there becomes a captured failure whose message can be shown.
  testsupport::ReportedFailure check =
      testsupport::CaptureFailure([] { ScriptMap::RunString("assert(remembered == 'hello there')"); });
  EXPECT_FALSE(check.failed) << check.message;
  // Posted first, the script runs at the end of the next entry.
  Load(JournalElement("X", 0, 0));
  // "post:" is taken off first and the rest, "lua:Remember", is routed when the message is
  // delivered. The global still holds the earlier text until then, so the check for 'later' passes
  // only if the function ran a second time.
  MessageServer::SendMessage("post:lua:Remember", "later");
  Core::rootContainer->Update(0.1f);
  check = testsupport::CaptureFailure([] { ScriptMap::RunString("assert(remembered == 'later')"); });
  EXPECT_FALSE(check.failed) << check.message;
}

TEST_F(MessageServerTest, AReceiverAndMessagePairSendsWhatItRead) {
  Load(ReceiverElement("R", "rcv"));
  ParsedText text("<toExit receiver=\"rcv\" message=\"got pair\"/>");
  ObjectSmartPointer<ReceiverAndMessage> pair(new ReceiverAndMessage(text.Root()));
  text.Root()->GetName();
  text.Root()->CheckAllVisited();
  pair->Send();
  EXPECT_EQ(Take(), (Lines{"rcv got pair"}));
  ParsedText missing("<toExit receiver=\"rcv\"/>");
  // Construction and sending stand in one captured call, so the test requires a failure for the
  // missing message without fixing which of the two steps reports it.
  EXPECT_TRUE(testsupport::CaptureFailure([&] { ReceiverAndMessage(missing.Root()).Send(); }).failed);
  missing.Root()->MarkAllVisited();
}

TEST_F(MessageServerTest, DelayedMessagesAreSentWhenDueInTheOrderAdded) {
  Load(ReceiverElement("R", "rcv"));
  DelayedMessageQueue queue;
  queue.Add("rcv", "got 1.0", 1.0f);
  queue.Add("rcv", "got 0.5", 0.5f);
  queue.Add("rcv", "got 2.0", 2.0f);
  // A message is due when its time has fully passed, so exactly 1.0 is enough for the first one.
  // The second was due earlier, at 0.5, but within one update the order of adding decides and not
  // the due time.
  queue.Update(1.0f);
  EXPECT_EQ(Take(), (Lines{"rcv got 1.0", "rcv got 0.5"}));
  // Even with no delay the message is not sent by Add; it waits for the next Update, however
  // short.
  queue.Add("rcv", "got 0", 0.0f);
  queue.Update(0.001f);
  EXPECT_EQ(Take(), (Lines{"rcv got 0"}));
  // Together the three updates make 2.001 seconds, just past the 2.0 of the last message, which
  // stayed queued through the first two.
  queue.Update(1.0f);
  EXPECT_EQ(Take(), (Lines{"rcv got 2.0"}));
  EXPECT_TRUE(queue.IsEmpty());
}

// Pairs of a file, one a line from line 2 on: refused by "rcv", the same posted, to a receiver nobody
// registered, and one that "rcv" acts on.
const char* const PAIRS =
    "<pairs>\n"
    "  <pair receiver=\"rcv\" message=\"dance\"/>\n"
    "  <pair receiver=\"post:rcv\" message=\"dance\"/>\n"
    "  <pair receiver=\"nobody\" message=\"dance\"/>\n"
    "  <pair receiver=\"rcv\" message=\"act\"/>\n"
    "</pairs>\n";

void SendToNobody() { MessageServer::SendMessage("nobody", "got"); }

TEST_F(MessageServerTest, AFailedDeliveryNamesTheMessageTheReceiverAndWhereItWasSentFrom) {
  if (ScriptMap::luaState == nullptr) {
    ScriptMap::Open();
  }
  Load(ReceiverElement("R", "rcv"));
  // The receiver does this when it gets "act", so a message sent from a pair of the file causes a
  // second, failing delivery inside its own.
  guitest::JournalReceiverControl::Action() = &SendToNobody;
  _folder.Write("pairs.xml", PAIRS);
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("pairs.xml")));
  std::vector<AddressedMessage> pairs;
  for (WeakObjectSmartPointer<XmlElement> pair = document->GetRoot()->GetFirstChildElement(); pair != NULL;
       pair = pair->GetNextElement()) {
    pairs.push_back(ReadReceiverAndMessage(pair));
  }
  document->GetRoot()->CheckAllVisited();
  const std::string file = "\"" + _folder.File("pairs.xml") + "\", line ";
  const std::string refused = "Error: Сообщение dance не обработано получателем rcv";
  const std::string notFound = "Error: Message receiver 'nobody' not found";
  DelayedMessageQueue queue;
  struct Case {
    const char* name;
    // A std::function, because most of these calls capture the pairs or the queue, which a plain
    // function pointer cannot do.
    std::function<void()> send;
    std::string head;
    std::string delivery;  // the report's last lines
  };
  // The report lists deliveries from the innermost outwards. In "within a delivery" the failing
  // "got" to "nobody" comes first and has no origin, since plain code sent it, and the "act" that
  // led to it follows with its line in the file.
  const Case cases[] = {
      {"data", [&] { pairs[0].Send(); }, refused, "While delivering \"dance\" to \"rcv\", sent from " + file + "2"},
      {"posted", [&] {
         // Send only queues the message; the failure comes later, in Update, and the report still
         // knows the file and line it was posted from.
         pairs[1].Send();
         Core::rootContainer->Update(0.1f);
       }, refused,
       "While delivering \"dance\" to \"rcv\", posted from " + file + "3"},
      {"delayed", [&] {
         queue.Add(pairs[0], 0.5f);
         queue.Update(0.5f);
       }, refused,
       "While delivering \"dance\" to \"rcv\", sent from " + file + "2"},
      {"to nobody", [&] { pairs[2].Send(); }, notFound,
       "While delivering \"dance\" to \"nobody\", sent from " + file + "4"},
      {"within a delivery", [&] { pairs[3].Send(); }, notFound,
       "While delivering \"got\" to \"nobody\"\nWhile delivering \"act\" to \"rcv\", sent from " + file + "5"},
      {"script", [] { MessageServer::SendMessage("rcv", "dance", MessageOrigin::OfScriptCaller(ScriptMap::luaState)); },
       refused, "While delivering \"dance\" to \"rcv\", sent from a script"},
      {"engine", [] { MessageServer::SendMessage("rcv", "dance"); }, refused, "While delivering \"dance\" to \"rcv\""},
      {"reply", [] { MessageServer::SendMessageReply("nobody", "how"); }, notFound,
       "While delivering \"how\" to \"nobody\""},
      {"null", [] { MessageServer::SendMessage("null", "null-"); },
       "Error: The value \"message\" is \"null-\": it must be \"null\" when the receiver is \"null\"",
       "While delivering \"null-\" to \"null\""},
  };
  // The failures are captured in this process one after another, so each case also shows that the
  // previous failure left no delivery behind: a leftover line would follow the expected ending and
  // break the match.
  for (const Case& c : cases) {
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(c.send);
    EXPECT_EQ(failure.Head(), c.head) << c.name;
    const std::string tail = "\n" + c.delivery;
    // Taking the smaller length keeps the unsigned subtraction from wrapping round when the
    // message is shorter than the expected ending; the whole message is then compared, and the
    // check fails normally.
    EXPECT_EQ(failure.message.substr(failure.message.size() - std::min(tail.size(), failure.message.size())), tail)
        << c.name << ":\n" << failure.message;
  }
}

// A receiver that arms a message to go out later learns where the delivery that armed it came from, and
// names it so: a data file's element, sent or posted, and nothing for the engine's own message.
TEST_F(MessageServerTest, AReceiverLearnsTheOriginOfItsDeliveryAndAMessageItArmsIsNamedArmedFromThere) {
  _folder.Write("arm.xml", "<pairs>\n  <pair receiver=\"armer\" message=\"arm\"/>\n</pairs>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("arm.xml")));
  WeakObjectSmartPointer<XmlElement> pair = document->GetRoot()->GetFirstChildElement();
  const MessageOrigin origin = MessageOrigin::Of(pair);
  std::vector<std::string> armedFrom;
  // Declared after the vector that its handler fills, and local to the test, so it is gone before
  // TearDown asks that no receiver be left.
  testsupport::RecordingReceiver armer("armer");
  armer.onMessage = [&](const std::string&) {
    // The origin is asked for inside the handler because it belongs to the delivery under way;
    // outside of one it is empty, as the next check shows.
    armedFrom.push_back(MessageServer::DeliveryOrigin().Armed().Describe());
  };
  EXPECT_EQ(MessageServer::DeliveryOrigin().Describe(), "") << "no delivery is under way";
  MessageServer::SendMessage("armer", "arm", origin);
  MessageServer::SendMessage("post:armer", "arm", origin);
  // No control tree is loaded here, so there is no entry to deliver the posted message and the
  // pass is started by hand.
  MessageServer::ProcessPostedMessages();
  MessageServer::SendMessage("armer", "arm");
  const std::string place = "\"" + _folder.File("arm.xml") + "\", line 2";
  // The sent and the posted delivery give the same text: arming replaces the wording for how the
  // message itself had travelled. The third message had no origin, and arming it does not invent
  // one.
  EXPECT_EQ(armedFrom, (Lines{", armed from " + place, ", armed from " + place, ""}));
  EXPECT_EQ(origin.Armed().Posted().Describe(), ", armed from " + place) << "an armed message stays armed when posted";
  document->GetRoot()->MarkAllVisited();
}

// A pair read from a file, held only here, so that its receiver can destroy it while it is delivered.
ObjectSmartPointer<ReceiverAndMessage>& DoomedPair() {
  // A function-local static, so that the plain function below, which cannot capture anything,
  // reaches the same pointer as the test.
  static ObjectSmartPointer<ReceiverAndMessage> pair;
  return pair;
}

void DestroyThePairThenSendToNobody() {
  // Releases the last owner while the Send of that very pair is still running further up the
  // stack; from here on the pair and its strings no longer exist.
  DoomedPair() = ObjectSmartPointer<ReceiverAndMessage>();
  SendToNobody();
}

TEST_F(MessageServerTest, ADeliveryThatDestroysWhatItsTextsBelongToStillNamesThemWhenItFails) {
  // A receiver's name longer than a string holds inline: the pair's object and its name's own block
  // are both freed while the delivery runs.
  const std::string receiver = "a receiver whose name is long";
  Load(ReceiverElement("R", receiver));
  guitest::JournalReceiverControl::Action() = &DestroyThePairThenSendToNobody;
  _folder.Write("doomed.xml", "<pairs>\n  <pair receiver=\"" + receiver + "\" message=\"act\"/>\n</pairs>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("doomed.xml")));
  DoomedPair() =
      ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(document->GetRoot()->GetFirstChildElement()));
  document->GetRoot()->CheckAllVisited();
  // Send reaches the receiver's action, which destroys the pair and then fails, so the report is
  // put together when the pair is already gone.
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { DoomedPair()->Send(); });
  // Shows that the action did run and that the pair was not kept alive by the test, without which
  // the check of the texts would prove nothing.
  EXPECT_TRUE(DoomedPair() == NULL);
  EXPECT_EQ(failure.Head(), "Error: Message receiver 'nobody' not found");
  const std::string tail = "\nWhile delivering \"got\" to \"nobody\"\nWhile delivering \"act\" to \"" + receiver +
                           "\", sent from \"" + _folder.File("doomed.xml") + "\", line 2";
  // Stops the test if the message is too short, since the subtraction on the next line would wrap
  // round and substr would throw.
  ASSERT_GE(failure.message.size(), tail.size()) << failure.message;
  EXPECT_EQ(failure.message.substr(failure.message.size() - tail.size()), tail) << failure.message;
}

TEST_F(MessageServerTest, APairTheReceiverNullWouldRefuseIsRefusedWhereItIsRead) {
  _folder.Write("null.xml",
                "<pairs>\n"
                "  <message value=\"null-\" receiver=\"null\"/>\n"
                "  <pair receiver=\"null\" message=\"x\"/>\n"
                "  <pair receiver=\"null\" message=\"null\"/>\n"
                "</pairs>\n");
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("null.xml")));
  WeakObjectSmartPointer<XmlElement> valueFirst = document->GetRoot()->GetFirstChildElement();
  WeakObjectSmartPointer<XmlElement> refused = valueFirst->GetNextElement();
  // Reading alone must fail, with no Send involved, so that the report can point at the element.
  // This element keeps its text in "value", while the pairs read below keep it in "message", and
  // each report names the attribute actually used.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { ReadMessageAndReceiver(valueFirst); });
  EXPECT_EQ(failure.Head(),
            "Error: The attribute \"value\" of <message> is \"null-\": it must be \"null\" when the receiver is "
            "\"null\"");
  EXPECT_EQ(failure.Place(), "While reading <message> in \"" + _folder.File("null.xml") + "\", line 2");
  failure = testsupport::CaptureFailure([&] { ReadReceiverAndMessage(refused); });
  EXPECT_EQ(failure.Head(),
            "Error: The attribute \"message\" of <pair> is \"x\": it must be \"null\" when the receiver is \"null\"");
  EXPECT_EQ(failure.Place(), "While reading <pair> in \"" + _folder.File("null.xml") + "\", line 3");
  // The one allowed combination, "null" to "null", passes both the check at reading and the one at
  // sending.
  failure = testsupport::CaptureFailure([&] { ReadReceiverAndMessage(refused->GetNextElement()).Send(); });
  EXPECT_FALSE(failure.failed) << failure.message;
  // Holds for the two refused elements as well: both of their attributes had been read before the
  // pair was turned down.
  document->GetRoot()->CheckAllVisited();
}

void LoadSecondTree() {
  LoadControlTree(Core::dataFolder + "second.xml");
}

// Writes a first tree (the receiver "first") and a second one, and loads the first; returns its root container.
ControlContainer* LoadFirstOfTwoTrees(testsupport::TempFolder& folder) {
  // The files are written through the folder but loaded by way of Core::dataFolder, so both have
  // to name the same place.
  folder.Write("first.xml", "<ControlContainer>" + ReceiverElement("F", "first") + "</ControlContainer>");
  folder.Write("second.xml", "<ControlContainer>" + JournalElement("S", 0, 0) + "</ControlContainer>");
  LoadControlTree(Core::dataFolder + "first.xml");
  // A plain pointer that owns nothing. It lets a test enter the first tree by its address, and it
  // must not be followed once that tree has been replaced and the entry has returned.
  return Core::rootContainer.operator->();
}

TEST_F(MessageServerTest, ATreeReplacedDuringAPressLivesUntilThePressEntryReturns) {
  ControlContainer* first = LoadFirstOfTwoTrees(_folder);
  Take();
  guitest::JournalReceiverControl::OnPress() = &LoadSecondTree;
  first->MouseDown(2, 3);
  // Loading happens in the middle of the press, right after "down F". The first tree still gets
  // its second move after "build S" and is destroyed only when its entry ends, although the
  // current container is already the second one.
  EXPECT_EQ(Take(), (Lines{"move 2,3 F", "down F", "build S", "move 2,3 F", "destroy F"}));
  EXPECT_FALSE(MessageServer::IsReceiver("first"));
  Core::rootContainer->Draw();
  // The press at 2,3 went to the first tree, so the new one starts with the mouse at 0,0 and
  // passes that position on before it draws.
  EXPECT_EQ(Take(), (Lines{"move 0,0 S", "draw S"}));
}

void PostSwap() {
  MessageServer::SendMessage("post:first", "act");
}

TEST_F(MessageServerTest, ATreeReplacedByAMessagePostedFromItsEntryLivesUntilThatEntryReturns) {
  ControlContainer* first = LoadFirstOfTwoTrees(_folder);
  Take();
  // The press posts "act"; the posted message reaches the receiver after the press's work, still
  // inside the first tree's entry, and replaces the tree from there.
  guitest::JournalReceiverControl::OnPress() = &PostSwap;
  guitest::JournalReceiverControl::Action() = &LoadSecondTree;
  first->MouseDown(2, 3);
  // Unlike a replacement made by the press itself, "build S" comes after the second move, because
  // the message is delivered once the press has finished with the tree. The destruction still
  // waits for the end of the entry.
  EXPECT_EQ(Take(), (Lines{"move 2,3 F", "down F", "move 2,3 F", "build S", "destroy F"}));
  // Compares addresses only, as the first tree no longer exists. The second was built while the
  // first was alive, so the two cannot share an address.
  EXPECT_FALSE(first == Core::rootContainer.operator->());
  Core::rootContainer->Update(0.1f);
  // The new tree shows just its own update: nothing posted by the old one is left to be delivered.
  EXPECT_EQ(Take(), (Lines{"update S 0.1"}));
}

TEST_F(MessageServerTest, ATreeFileMustHaveAControlContainerRoot) {
  _folder.Write("wrong.xml", "<Screen>" + JournalElement("S", 0, 0) + "</Screen>");
  // The file is well formed and its inner control is valid, so the name of the root element alone
  // is the reason for the refusal.
  EXPECT_EXIT(LoadControlTree(Core::dataFolder + "wrong.xml"), ::testing::ExitedWithCode(1),
              "Error: The root of a control tree is <Screen>: it must be <ControlContainer>");
}

}  // namespace
