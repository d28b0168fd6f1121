// Buy hints: the candidates, the near-best pick with a seeded generator, the threshold, the tutorial plant, the checks.
#include "game/aquarium/BuyHintServerDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "core/Float.h"
#include "core/Int.h"
#include "core/Random.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/DeviceTestSupport.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"

namespace {

using testsupport::RecordingReceiver;

// A shop offer as the server sees it: it answers the four queries, and its queries show how often its
// ownership ("amount 0?") was asked.
std::unique_ptr<RecordingReceiver> NewOffer(const std::string& name, int cost, float utility) {
  auto offer = std::make_unique<RecordingReceiver>(name);
  // The numbers go out as text, the form in which replies travel. Every offer starts as not owned.
  offer->answers = {{"get cost", Int::ToString(cost)},
                    {"get utility", Float::ToString(utility)},
                    {"amount 0?", "true"},
                    {"get icon", name + " icon"}};
  return offer;
}

// The query asks whether there are none, so the answer is the opposite of owned.
void SetOwned(RecordingReceiver& offer, bool owned) { offer.answers["amount 0?"] = owned ? "false" : "true"; }

std::ptrdiff_t OwnershipQueries(const RecordingReceiver& offer) {
  return std::count(offer.queries.begin(), offer.queries.end(), "amount 0?");
}

const char* const SERVER = "Buy hint server";

// Holds one server and the offers registered with it. Offers must exist before they are registered
// and must be unregistered before the server is destroyed, because the server ends the process if
// it still has purchases then.
class BuyHintServerTest : public testsupport::StorageFolderTest {
 protected:
  ~BuyHintServerTest() noexcept override {}

  void SetUp() override {
    StorageFolderTest::SetUp();
    // Enough for the offers at 10 and 900 but not for those at 5000.
    PermanentStorage::SetLocalInt("Money", 1000);
    PermanentStorage::SetLocalBool("Want tutorial", false);
    math::SeedRandom(7);
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        std::string("<BuyHintServerDefinition><messageReceiver name=\"") + SERVER +
        "\"/><variables fish=\"1 Fish indicator value\" beauty=\"1 Beauty indicator value\" "
        "comfort=\"1 Comfort indicator value\"/><threshold value=\"0.3\"/></BuyHintServerDefinition>");
    _server = ControlFactory::CreateDefinition(xe);
    // Comes after the creation, since it checks that the definition has read everything in the
    // element.
    xe->CheckAllVisited();
  }

  void TearDown() override {
    for (const auto& offer : _offers) {
      // Unregistering a name the server does not know ends the process, so only names it still
      // lists are sent.
      if (Server().GetPurchases().count(offer.first) != 0) {
        MessageServer::SendMessage(SERVER, "unregister " + offer.first);
      }
    }
    // The server goes while the offers are still alive, and its list is empty by now.
    _server = ObjectSmartPointer<Definition>();
    _offers.clear();
    StorageFolderTest::TearDown();
  }

  RecordingReceiver& Offer(const std::string& kind, const std::string& name, int cost, float utility) {
    // The receiver has to be in place before the message, because the server queries it while
    // registering. The map holds pointers, so the returned reference stays good when more offers
    // are added.
    _offers[name] = NewOffer(name, cost, utility);
    MessageServer::SendMessage(SERVER, "register " + kind + " " + name);
    return *_offers[name];
  }

  BuyHintServerDefinition& Server() { return *_server.DynamicCast<BuyHintServerDefinition>().operator->(); }
  static std::string Hint() { return MessageServer::SendMessageReply(SERVER, "get hint icon"); }

  // How often each answer comes in n questions.
  static std::map<std::string, int> Answers(int n) {
    std::map<std::string, int> answers;
    for (int i = 0; i < n; ++i) {
      // A new answer starts at 0, so the map has entries only for answers that came and its size
      // is the number of different ones.
      ++answers[Hint()];
    }
    return answers;
  }

  ObjectSmartPointer<Definition> _server;
  std::map<std::string, std::unique_ptr<RecordingReceiver>> _offers;
};

// The mark is 0.5 × 0.8 = 0.4: 0.45 passes and 0.3 does not. A and B are then equally likely,
// although A is more useful.
TEST_F(BuyHintServerTest, OnlyCandidatesAboveFourFifthsOfTheBestArePicked) {
  Offer("fish", "A", 10, 0.5f);
  Offer("beauty", "B", 10, 0.45f);
  Offer("comfort", "C", 10, 0.3f);
  std::map<std::string, int> answers = Answers(1000);
  EXPECT_EQ(answers.size(), 2u);
  // For 1000 even picks the standard deviation is about 16, so 60 is a wide margin.
  EXPECT_NEAR(answers["fish A icon"], 500, 60);
  EXPECT_NEAR(answers["beauty B icon"], 500, 60);

  // 0.4 lies exactly on the mark 0.5 × 0.8 and is dropped.
  _offers["B"]->answers["get utility"] = Float::ToString(0.4f);
  // The server works with the values it read earlier; without this message it would still use 0.45
  // for B.
  MessageServer::SendMessage(SERVER, "update");
  answers = Answers(200);
  EXPECT_EQ(answers, (std::map<std::string, int>{{"fish A icon", 200}}));
}

TEST_F(BuyHintServerTest, OwnedOrUnaffordableOffersAreNoCandidates) {
  RecordingReceiver& owned = Offer("fish", "A", 10, 0.5f);
  SetOwned(owned, true);
  RecordingReceiver& dear = Offer("beauty", "B", 5000, 0.9f);
  EXPECT_EQ(Hint(), "");
  // The price is compared first, so an offer beyond the money is not asked about ownership at all.
  // The affordable one is asked once for the one hint.
  EXPECT_EQ(OwnershipQueries(dear), 0);
  EXPECT_EQ(OwnershipQueries(owned), 1);

  // An update after a purchase makes the answer follow without a new registration.
  dear.answers["get cost"] = Int::ToString(900);
  MessageServer::SendMessage(SERVER, "update");
  // 900 is now within the 1000, and A is still owned, which leaves B as the only candidate.
  EXPECT_EQ(Hint(), "beauty B icon");
  EXPECT_EQ(Server().GetPurchases().at("B").cost, 900);
}

// The utility 0.2 lies below the threshold 0.3, so the stored wish alone decides whether there is
// a hint.
TEST_F(BuyHintServerTest, BelowTheThresholdOnlyTheFirstFishWishGetsAHintAndThePickUsesANumberEitherWay) {
  Offer("fish", "A", 10, 0.2f);
  for (bool firstWish : {false, true}) {
    PermanentStorage::SetLocalBool("FirstFishWish", firstWish);
    math::SeedRandom(11);
    // Skips the number the pick will use. If the hint takes exactly one, the next number after it
    // equals the second one noted here; otherwise later random results would depend on whether a
    // hint was given.
    math::RandomNumber();
    const int second = math::RandomNumber();
    math::SeedRandom(11);
    EXPECT_EQ(Hint(), firstWish ? "fish A icon" : "") << firstWish;
    EXPECT_EQ(math::RandomNumber(), second) << firstWish;
  }
}

TEST_F(BuyHintServerTest, TheFirstFishWishIsStoredFalseWhenFirstRead) {
  // A utility below the threshold is what makes the server read the wish.
  Offer("fish", "A", 10, 0.2f);
  ASSERT_FALSE(PermanentStorage::IsLocalNameDefined("FirstFishWish"));
  EXPECT_EQ(Hint(), "");
  EXPECT_FALSE(PermanentStorage::GetLocalBool("FirstFishWish"));
}

TEST_F(BuyHintServerTest, TheTutorialPlantWinsWhileTheTutorialRunsAndItIsNotOwned) {
  Offer("fish", "A", 10, 0.9f);
  // The plant is never registered, costs more than the money and has utility 0, yet it wins over
  // the fish at 0.9: the server asks it by name. The two conditions are then taken away one at a
  // time.
  const std::unique_ptr<RecordingReceiver> plant = NewOffer("1 Waterplant11 dispatcher", 5000, 0.0f);
  PermanentStorage::SetLocalBool("Want tutorial", true);
  EXPECT_EQ(Hint(), "beauty 1 Waterplant11 dispatcher icon");
  SetOwned(*plant, true);
  EXPECT_EQ(Hint(), "fish A icon");
  SetOwned(*plant, false);
  PermanentStorage::SetLocalBool("Want tutorial", false);
  EXPECT_EQ(Hint(), "fish A icon");
}

// A threshold that is no share of an indicator and money below 0 are told in words.
TEST_F(BuyHintServerTest, AThresholdBeyondAShareOrMoneyBelowZeroIsToldInWords) {
  const std::string other = "<BuyHintServerDefinition><messageReceiver name=\"Other hints\"/><variables fish=\"f\" "
                            "beauty=\"b\" comfort=\"c\"/><threshold value=\"1.5\"/></BuyHintServerDefinition>";
  // The definition has a receiver name of its own because the fixture's server is already using
  // the other one.
  EXPECT_EQ(testsupport::CaptureFailure([&] { ControlFactory::CreateDefinition(testsupport::ParseElement(other)); })
                .Head(),
            "Error: The attribute \"value\" of <threshold> is \"1.5\": it must be between 0 and 1");
  Offer("fish", "A", 10, 0.5f);
  // Set after registering, so the failure comes from the question for a hint, where the money is
  // read.
  testsupport::HoldAsSaved("Money", -5);
  EXPECT_EQ(testsupport::CaptureFailure([] { Hint(); }).Head(),
            "Error: The value \"Money\" is \"-5\": it must be 0 or more");
}

// Each statement runs in a child process, so the server here keeps just A for every row and for
// the clean-up. Names are unique across kinds, which is why A cannot be registered again as
// beauty.
TEST_F(BuyHintServerTest, ProtocolErrorsEndTheProcess) {
  Offer("fish", "A", 10, 0.5f);
  // Both receivers must exist, or their rows would end with "not found" before the cost or the
  // utility is checked.
  const std::unique_ptr<RecordingReceiver> free = NewOffer("Free", 0, 0.5f);
  const std::unique_ptr<RecordingReceiver> useless = NewOffer("Useless", 10, -0.5f);
  const std::pair<const char*, const char*> rows[] = {
      {"register beauty A", "i == _purchases.end\\(\\)"},
      {"unregister B", "_purchases.erase\\(name\\) == 1"},
      {"register fish Free", "cost > 0"},
      {"register fish Useless", "utility >= 0.0f"},
      {"register fish Nobody", "Message receiver 'Nobody' not found"},
  };
  for (const auto& row : rows) {
    EXPECT_EXIT(MessageServer::SendMessage(SERVER, row.first), ::testing::ExitedWithCode(1), row.second) << row.first;
  }
  // A is still registered, so destroying the server fails; this happens in the child alone and the
  // fixture's server lives on.
  EXPECT_EXIT(_server = ObjectSmartPointer<Definition>(), ::testing::ExitedWithCode(1), "_purchases.size\\(\\) == 0");
}

}  // namespace
