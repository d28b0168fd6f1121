// Fish icons in a shop: buying on the plus, the hint refresh, the sell dialog, a sale of the nearest fish, the queries and leaving over an icon.
#include "game/aquarium/FishIconDispatcherDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FishPlaces.h"
#include "app/SoundSystem.h"
#include "core/Int.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::RecordingReceiver;

Texts& IconJournal() {
  static Texts journal;
  return journal;
}

// The name must be the element's tankFishId followed by " dispatcher"; the last test shows that
// any other name ends the process.
const char* const ICON = "goldfish dispatcher";

// The numbers are chosen to be told apart in the journal: price 30 equals the starting money, a
// sale pays 12, and the utility of 40 becomes 20 for a second goldfish and 10 for a third.
std::string IconElement() {
  return std::string("<FishIconDispatcherDefinition><messageReceiver name=\"") + ICON +
         "\"/><SpecialMessage messagesFileName=\"special.xml\" textWidth=\"200\" x=\"100\" y=\"200\" "
         "visibleTime=\"3.0\"/><fish tankId=\"1\" tankFishId=\"goldfish\" playerBuyCost=\"30\" playerSellCost=\"12\" "
         "fishTemplateName=\"goldfish\" wishTextureId=\"goldfish_icon\"/><sellDialog okMessage=\"sell ok\" "
         "cancelMessage=\"sell cancel\"/><utility value=\"40\" receiver=\"1 Utility dispatcher\" "
         "buyHintServer=\"Hints\"/><tutorialPurchase receiver=\"Tutorial\" message=\"fish bought\"/>"
         "</FishIconDispatcherDefinition>";
}

class FishIconTest : public fishtest::FishTest {
 protected:
  // The icon and the stand-ins are gone by TearDown.
  ~FishIconTest() noexcept override {}

  void SetUp() override {
    FishTest::SetUp();
    Core::resourceManager._strings["MoneyPrefix"] = "$";
    Core::resourceManager._strings["MoneySuffix"] = " coins";
    // The recorder goes in before Init so that the sound system starts on it; the earlier backend
    // is kept for TearDown.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("fish_sell", "fish_sell.wav", 2);
    // The element's fishTemplateName refers to this entry, from which a bought fish is made.
    TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(fishtest::FishElement()));
    for (const char* name : {"1 Utility dispatcher", "Fish sameness info", "Hints", "not enough money", "Money effect",
                             "goldfish icon position", "goldfish context help", "Shop modal dialog", "Tutorial"}) {
      _standIns.push_back(std::make_unique<RecordingReceiver>(name));
      _standIns.back()->JournalInto(IconJournal(), ": ");
      _standIns.back()->answer = [this, name](const std::string& query) { return Answer(name, query); };
    }
    PermanentStorage::SetLocalInt("Money", 30);
    // Two goldfish: the one at the front is the one sold.
    StoreLayout(fishtest::SavedFish(1, {400.0f, 300.0f, 40}, {100.0f, 300.0f, 40}, {450.0f, 300.0f, 40}) +
                fishtest::SavedFish(1, {400.0f, 300.0f, 190}, {100.0f, 300.0f, 190}, {450.0f, 300.0f, 190}));
    // The stored amount is separate from the tank's layout and has to be set to match the two fish
    // above.
    PermanentStorage::SetLocalInt("goldfish amount", 2);
    LoadTank();
    // Drops whatever the tank's loading sent, so a test begins with an empty journal.
    IconJournal().clear();
  }

  void TearDown() override {
    // The icon goes first: its release sends "unregister" to Hints, which must still be there to
    // receive it.
    _icon = ObjectSmartPointer<Definition>();
    DropTank();
    _standIns.clear();
    TemplateLib::_allTemplates.clear();
    Sound::soundSystem.Free();
    // The sound system is a global object, so it is destroyed and built again in the same storage
    // to give the next test a fresh one. Nothing may use it between these two lines.
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    Core::resourceManager._strings.clear();
    FishTest::TearDown();
  }

  FishIconDispatcherDefinition& Icon() {
    // The old icon is released before the new one is created. With a single assignment both would
    // exist for a moment under the same receiver name, and the old one's unregistering would come
    // after the new one's registering.
    _icon = ObjectSmartPointer<Definition>();
    _icon = ControlFactory::CreateDefinition(testsupport::ParseElement(IconElement()));
    // Hides the registration, and the release of an earlier icon, from the test. The returned
    // reference lasts until the icon is released or Icon is called again.
    IconJournal().clear();
    return *_icon.DynamicCast<FishIconDispatcherDefinition>().operator->();
  }
  // Static, so that the lambdas in the stored values test can call it without a capture and still
  // convert to plain function pointers.
  static void Send(const std::string& message) { MessageServer::SendMessage(ICON, message); }
  static std::string Ask(const std::string& query) { return MessageServer::SendMessageReply(ICON, query); }

  // What the stand-ins answer the icon: the screen position and the sameness worth unjournalled, every
  // other query journalled as "receiver? query".
  std::string Answer(const std::string& receiver, const std::string& query) const {
    // The position appears in the money effect messages, as in "- $30 coins,12,34".
    if (query == "get screen pos") {
      return "12,34";
    }
    if (receiver == "Fish sameness info") {
      // The first fish of a kind is worth all, each further one half as much as the one before, down to 25 %.
      const int n = Int::Parse(query);
      return Int::ToString(n == 0 ? 100 : n == 1 ? 50 : 25);
    }
    IconJournal().push_back(receiver + "? " + query);
    // 32 is the length of the prefix with its closing space; the level change that follows may be
    // any number.
    if (query.compare(0, 32, "will fish level become negative ") == 0) {
      return _fishLevelBecomesNegative ? "true" : "false";
    }
    // Echoing the query lets a test see that the icon hands a reply through unchanged.
    return "answer to " + query;
  }

  // The tank's goldfish by depth level, nearest first, with whether each is sold.
  static std::vector<std::pair<int, bool>> Fish() {
    std::vector<std::pair<int, bool>> fish;
    for (const ObjectSmartPointer<ZOrderClientControl>& item : Tank().GetChildren()) {
      // The cast result is used unchecked, so the tank may hold nothing but fish when this is
      // called.
      FishControl* f = item.DynamicCast<FishControl>().operator->();
      fish.push_back({f->GetCurrentDest().z, f->HasState(FishStates::SOLD)});
    }
    // A higher level is nearer the front, hence the descending sort.
    std::sort(fish.begin(), fish.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return fish;
  }

  ObjectSmartPointer<Definition> _icon;
  std::vector<std::unique_ptr<RecordingReceiver>> _standIns;
  bool _fishLevelBecomesNegative = false;  // what "1 Utility dispatcher" answers to the sale's question
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(FishIconTest, RegistersAndAnswersTheBuyHintQueries) {
  // Created directly rather than through Icon, which would clear the registration message this
  // test wants to see.
  _icon = ControlFactory::CreateDefinition(testsupport::ParseElement(IconElement()));
  EXPECT_EQ(IconJournal(), (Texts{"Hints: register fish goldfish dispatcher"}));
  IconJournal().clear();
  EXPECT_EQ(Ask("get cost"), "30");
  EXPECT_EQ(Ask("get icon"), "goldfish_icon");
  EXPECT_EQ(Ask("amount 0?"), "false");
  // Two are owned: the third is worth a quarter of 40.
  EXPECT_EQ(Ask("get utility"), "answer to get new fish level 10");
  _icon = ObjectSmartPointer<Definition>();
  // The first entry comes from the utility question asked above; releasing the icon adds the
  // second.
  EXPECT_EQ(IconJournal(),
            (Texts{"1 Utility dispatcher? get new fish level 10", "Hints: unregister goldfish dispatcher"}));
}

TEST_F(FishIconTest, MoneyEqualToThePriceBuysAFishThatDivesInAndTheShownHintFollowsTheNextFish) {
  // With one fish counted as owned, the next is worth 50 % of 40, the 20 in the first hint. The
  // tank still holds the two fish from SetUp, so the purchase makes three.
  PermanentStorage::SetLocalInt("goldfish amount", 1);
  PermanentStorage::SetLocalBool("Want tutorial", true);
  Icon();
  Send("sensor1 show indicator hint");
  Send("sensor2 show indicator hint");
  // Both sensors are active, yet the hint is sent once: the second sensor joins a hint already
  // shown.
  EXPECT_EQ(IconJournal(), (Texts{"1 Utility dispatcher: fish hint add 20/goldfish"}));
  IconJournal().clear();
  Send("goldfish plus pressed");
  // The purchase raises the amount to 2, so the hint for 20 is withdrawn and replaced by one for
  // 10, the worth of a third goldfish. The order of the entries is part of what is checked.
  EXPECT_EQ(IconJournal(),
            (Texts{"Tutorial: fish bought", "Money effect: - $30 coins,12,34", "1 Utility dispatcher: fish add 20",
                   "1 Utility dispatcher: no fish hint goldfish", "1 Utility dispatcher: fish hint add 10/goldfish",
                   "Hints: update", "goldfish context help: hide help"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 0);
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 2);
  ASSERT_EQ(Tank().GetChildren().size(), 3u);
  // The new fish is at the end of the tank's list and has begun its dive.
  EXPECT_TRUE(Tank().GetChildren().back().DynamicCast<FishControl>()->HasState(FishStates::ENTERING));

  // One sensor leaving keeps the hint; the second hides it.
  IconJournal().clear();
  Send("sensor1 hide indicator hint");
  EXPECT_EQ(IconJournal(), Texts{});
  Send("sensor2 hide indicator hint");
  EXPECT_EQ(IconJournal(), (Texts{"1 Utility dispatcher: no fish hint goldfish"}));

  // Now one coin short: only the tutorial's notification and "not enough money".
  IconJournal().clear();
  Send("goldfish plus pressed");
  // The tutorial is told before the money is checked, so it hears of this refused press too. No
  // hint changes, because nothing was bought.
  EXPECT_EQ(IconJournal(), (Texts{"Tutorial: fish bought", "not enough money: show"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 2);
}

TEST_F(FishIconTest, TheMinusAsksFirstWithTheDialogThatFitsTheLevel) {
  Icon();
  for (bool negative : {false, true}) {
    _fishLevelBecomesNegative = negative;
    IconJournal().clear();
    Send("goldfish minus pressed");
    // The 20 is what losing the second goldfish costs. The icon asks first, and the answer alone
    // decides which of the two dialog templates is opened.
    EXPECT_EQ(IconJournal(), (Texts{"1 Utility dispatcher? will fish level become negative 20",
                                    std::string("Shop modal dialog: instantiate goldfish") +
                                        (negative ? "SellDialogMinusTemplate" : "SellDialogTemplate")}));
  }
  IconJournal().clear();
  Send("sell cancel");
  // Cancelling closes the dialog and leaves the amount as it was.
  EXPECT_EQ(IconJournal(), (Texts{"Shop modal dialog: hide"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 2);
}

TEST_F(FishIconTest, OkSellsTheFishNearestTheFrontAndPaysItsPrice) {
  Icon();
  // The dialog's confirmation is sent directly; the icon sells on it without a minus press before.
  Send("sell ok");
  EXPECT_EQ(IconJournal(), (Texts{"Money effect: + $12 coins,12,34", "Shop modal dialog: hide",
                                  "1 Utility dispatcher: fish sub 20", "Hints: update"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 42);
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 1);
  // The sold fish stays in the tank's list, marked as sold while it leaves, although the stored
  // amount has already dropped to 1. Level 190 is sold because it is nearer than 40.
  EXPECT_EQ(Fish(), (std::vector<std::pair<int, bool>>{{190, true}, {40, false}}));
  int plays = 0;
  for (const std::string& call : _bass.Calls()) {
    // 18 is the length of the name with its opening bracket, so the call's arguments do not
    // matter. One sale plays one sound.
    plays += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
  }
  EXPECT_EQ(plays, 1);
}

TEST_F(FishIconTest, AMinusWithNoFishOwnedIsLoggedAndIgnored) {
  PermanentStorage::SetLocalInt("goldfish amount", 0);
  Icon();
  // Empties the log so that the text found below comes from this press.
  _folder.Write("log.htm", "");
  Send("goldfish minus pressed");
  EXPECT_EQ(IconJournal(), Texts{});
  EXPECT_NE(LogText().find("'goldfish dispatcher' ignores 'goldfish minus pressed' with no fish owned"), std::string::npos);
}

TEST_F(FishIconTest, APlusOnATankThatHoldsTheMostFishIsLoggedAndIgnoredAndTakesNoMoney) {
  // The layout is read when a tank loads, so the tank from SetUp is dropped before the full one is
  // stored.
  DropTank();
  std::string layout;
  for (int i = 0; i < ZOrderControl::MAX_FISH; ++i) {
    // Each fish gets a depth level of its own, from 0 up to one below the maximum.
    layout += fishtest::SavedFish(1, {400.0f, 300.0f, i}, {100.0f, 300.0f, i}, {450.0f, 300.0f, i});
  }
  StoreLayout(layout);
  LoadTank();
  Icon();
  _folder.Write("log.htm", "");
  Send("goldfish plus pressed");
  // The refusal comes before anything is sent or paid. The stored amount is still 2, so it is the
  // tank's own count that stops the purchase.
  EXPECT_EQ(IconJournal(), Texts{});
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 30);
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 2);
  EXPECT_EQ(Tank().CountFish(), ZOrderControl::MAX_FISH);
  EXPECT_NE(LogText().find("'goldfish dispatcher' ignores 'goldfish plus pressed': the tank '1 Aquarium bottom' "
                           "holds 200 fish, the most a tank takes"),
            std::string::npos)
      << LogText();
}

TEST_F(FishIconTest, LeavingTheShopWithThePointerOnTheIconHidesTheHint) {
  Icon();
  // This sensor is left active on purpose: releasing the icon then has to withdraw the hint
  // itself, before it unregisters.
  Send("sensor2 show indicator hint");
  IconJournal().clear();
  _icon = ObjectSmartPointer<Definition>();
  EXPECT_EQ(IconJournal(),
            (Texts{"1 Utility dispatcher: no fish hint goldfish", "Hints: unregister goldfish dispatcher"}));
  // The amount stays stored even at 0.
  PermanentStorage::SetLocalInt("goldfish amount", 0);
  Icon();
  _icon = ObjectSmartPointer<Definition>();
  // An icon released with no fish owned must leave the variable defined, not remove it.
  EXPECT_TRUE(PermanentStorage::IsLocalNameDefined("goldfish amount"));
}

// Stored money or fish owned that the icon cannot use are told in words naming the variable; a sale's money
// stops at the largest int.
TEST_F(FishIconTest, StoredValuesItCannotUseAreToldInWordsAndASaleStopsAtTheLargestMoney) {
  const struct {
    const char* name;
    int value;
    void (*act)();
    std::string told;
  } cases[] = {
      {"Money", -5, [] { Send("goldfish plus pressed"); }, "The value \"Money\" is \"-5\": it must be 0 or more"},
      {"goldfish amount", -2147483648, [] { Ask("amount 0?"); },
       "The value \"goldfish amount\" is \"-2147483648\": it must be 0 or more"},
  };
  PermanentStorage::SetLocalBool("Want tutorial", false);
  for (const auto& c : cases) {
    Icon();
    // The bad value is put in after the icon is built, so the failure comes from the action under
    // test. The good values are restored before the next round creates its icon.
    testsupport::HoldAsSaved(c.name, c.value);
    EXPECT_EQ(testsupport::CaptureFailure(c.act).Head(), "Error: " + c.told) << c.name;
    PermanentStorage::SetLocalInt("Money", 30);
    PermanentStorage::SetLocalInt("goldfish amount", 2);
  }
  Icon();
  // Adding the price of 12 to the largest int would overflow. The money stays where it is, and the
  // fish is still sold.
  PermanentStorage::SetLocalInt("Money", 2147483647);
  Send("sell ok");
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 2147483647);
  EXPECT_EQ(PermanentStorage::GetLocalInt("goldfish amount"), 1);
}

TEST_F(FishIconTest, BrokenDataAndProtocolErrorsEndTheProcess) {
  Icon();
  Send("sensor1 show indicator hint");
  // Each EXPECT_EXIT statement runs in a child process, so its effects do not reach this one: here
  // sensor 1 stays active and sensor 2 inactive for the next check.
  EXPECT_EXIT(Send("sensor1 show indicator hint"), ::testing::ExitedWithCode(1), "!_isIndicatorHintSensor1Active");
  EXPECT_EXIT(Send("sensor2 hide indicator hint"), ::testing::ExitedWithCode(1), "_isIndicatorHintSensor2Active");
  _icon = ObjectSmartPointer<Definition>();
  std::string element = IconElement();
  // Replaces the first occurrence, the receiver's name, while tankFishId stays "goldfish", so the
  // two no longer agree.
  element.replace(element.find(ICON), std::string(ICON).size(), "salmon dispatcher");
  // The expected text is a regular expression matched against the error output, which is why its
  // brackets are escaped.
  EXPECT_EXIT(ControlFactory::CreateDefinition(testsupport::ParseElement(element)), ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <messageReceiver> is \"salmon dispatcher\": it must be the fish's "
              "\"tankFishId\" followed by \" dispatcher\" \\(\"goldfish dispatcher\"\\)");
}

}  // namespace
