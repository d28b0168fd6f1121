// A decoration icon's economy on its own: the worth of the next copy, the start of a purchase, the sell dialogs and sales, the same-purchase count and the special message.
#include "game/aquarium/ItemIconDispatcherControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "game/aquarium/ShopNotes.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::RecordingReceiver;

// SetUp registers a recorder under each of these names, so what the icon sends to the rest of the
// shop can be read back as text. The "1" in the aquarium bottom's name is the tank id used
// throughout.
const char* const RECEIVERS[] = {"Beauty sameness info", "utility", "hints", "tutorial", "Shop modal dialog",
                                 "not enough money", "Shop drag sensor", "Shop dragger", "pearl icon",
                                 "1 Aquarium bottom", "Money effect", "Screen", "Sell target", "Buy cancel target",
                                 "ShopTipsScreen2"};

// The pearl: costs 20, sells for 10 and is worth 7 beauty at full worth.
std::string PearlElement() {
  // The tankItemId "pearl" comes back in the names the tests check: the stored "pearl amount", the
  // "pearl icon" receiver and the pearlSellDialogTemplate. The receiver name "pearl dispatcher" is
  // the address for Send and for replies.
  return "<ItemIconDispatcherControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"pearl dispatcher\"/>"
         "<SpecialMessage messagesFileName=\"messages.xml\" textWidth=\"200\" x=\"300\" y=\"300\" visibleTime=\"6.0\"/>"
         "<item tankId=\"1\" tankItemId=\"pearl\" iconTextureId=\"pearl_icon\" playerBuyCost=\"20\" "
         "playerSellCost=\"10\" itemTemplateName=\"pearl_plant\"/><sellDialog cancelMessage=\"sell cancel\"/>"
         "<utility value=\"7\" receiver=\"utility\" buyHintServer=\"hints\"/><TutorialPurchase>"
         "<started receiver=\"tutorial\" message=\"started\"/><onSand receiver=\"tutorial\" message=\"on sand\"/>"
         "<cancelled receiver=\"tutorial\" message=\"cancelled\"/><complete receiver=\"tutorial\" message=\"complete\"/>"
         "</TutorialPurchase></ItemIconDispatcherControl>";
}

// Runs one icon against recorders in place of the shop. The recorders' answers stand for the
// sameness percent and the beauty forecast, and the stored money and amount show the result.
class ItemIconDispatcherControlTest : public economytest::EconomyTest {
 protected:
  ~ItemIconDispatcherControlTest() noexcept override {}
  void SetUp() override {
    EconomyTest::SetUp();
    for (const char* name : RECEIVERS) {
      _receivers[name] = std::make_unique<RecordingReceiver>(name);
    }
    // Each copy owned halves the worth of the next, down to a quarter.
    R("Beauty sameness info").answer = [](const std::string& n) {
      return std::string(n == "0" ? "100" : n == "1" ? "50" : "25");
    };
    // The lambda reads the flag when it is asked, so a test can change _willBeNegative after the
    // icon is built and the next sell dialog follows it.
    R("utility").answer = [this](const std::string&) { return std::string(_willBeNegative ? "true" : "false"); };
    // The screen list builds the message box, which is the receiver "SpecialMessage" while it shows.
    _receivers.erase("SpecialMessage");
    // Only "create top instance" brings the box into being. The other messages to the screen list,
    // such as the defineText ones, are just recorded.
    R("ShopTipsScreen2").onMessage = [this](const std::string& message) {
      if (message == "create top instance") {
        _receivers["SpecialMessage"] = std::make_unique<RecordingReceiver>("SpecialMessage");
      }
    };
    // The tutorial is off unless a test turns it on. The current tank "1" gives the prefix of "1
    // Aquarium bottom", "1 SameBuying" and "1 LastBuying".
    PermanentStorage::SetLocalBool("Want tutorial", false);
    PermanentStorage::SetLocalString("Current Tank", "1");
    for (const char* sample : {"beauty_cancel", "beauty_sell", "tip_show"}) {
      Sound::soundSystem.LoadSample(sample, std::string(sample) + ".wav", 1);
    }
  }
  void TearDown() override {
    // The control goes while the recorders still stand, because on its way out it sends
    // "unregister pearl dispatcher" to the hint server.
    _control = ObjectSmartPointer<Control>();
    _receivers.clear();
    EconomyTest::TearDown();
  }
  // The lookup uses at(), so a name that is not registered throws instead of adding an empty
  // pointer to the map.
  RecordingReceiver& R(const std::string& name) { return *_receivers.at(name); }
  ItemIconDispatcherControl& Pearl() { return Build<ItemIconDispatcherControl>(PearlElement()); }
  static void Send(const std::string& message) { MessageServer::SendMessage("pearl dispatcher", message); }
  // A mouse move seen by the control.
  void MoveTo(int x, int y) {
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(x, y, false));
    _control->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(move));
  }

  // Held by pointer so that one recorder can be dropped or added during a test. Erasing
  // "SpecialMessage" also takes it off the message server, which stands for the box having closed.
  std::map<std::string, std::unique_ptr<RecordingReceiver>> _receivers;
  bool _willBeNegative = false;
};

TEST_F(ItemIconDispatcherControlTest, EachCopyOwnedIsWorthTheValueScaledByItsSamenessPercent) {
  ItemIconDispatcherControl& pearl = Pearl();
  EXPECT_EQ(R("hints").messages, Texts({"register beauty pearl dispatcher"}));
  // The number is how many copies are owned already. With 1 owned the percent is 50, and 7 * 50 /
  // 100 = 3.5 is cut to 3. With 2 or more it is 25, and 1.75 is cut to 1.
  const std::vector<std::pair<int, std::string>> cases = {{0, "7"}, {1, "3"}, {2, "1"}, {9, "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(pearl.GetUtilityValue(c.first), c.second) << c.first;
  }
}

TEST_F(ItemIconDispatcherControlTest, MoneyEqualToThePriceStartsAPurchaseAndOneLessShowsNotEnoughMoney) {
  PermanentStorage::SetLocalBool("Want tutorial", true);
  ItemIconDispatcherControl& pearl = Pearl();
  Send("sensor show indicator hint");
  EXPECT_EQ(R("utility").messages, Texts({"beauty hint add 7/pearl"}));
  // One coin short of the price of 20. The tutorial hears "started" even for this refused attempt,
  // but neither "cancelled" nor "complete" follows it.
  PermanentStorage::SetLocalInt("Money", 19);
  Send("mouse down");
  EXPECT_FALSE(pearl.IsPlacing());
  EXPECT_EQ(R("not enough money").messages, Texts({"show"}));
  EXPECT_EQ(R("tutorial").messages, Texts({"started"}));
  PermanentStorage::SetLocalInt("Money", 20);
  Send("mouse down");
  EXPECT_TRUE(pearl.IsPlacing());
  EXPECT_EQ(R("pearl icon").messages, Texts({"hide"}));
  // While a purchase runs, the drag sensor reports to the icon, and the dragger is told to reply
  // to it. Both are set up by the mouse press.
  EXPECT_EQ(R("Shop drag sensor").messages, Texts({"on pearl dispatcher/drag over"}));
  EXPECT_EQ(R("Shop dragger").messages, Texts({"show pearl_icon", "reply to pearl dispatcher"}));
  // Off the icon the hint stays while the purchase lasts.
  Send("sensor hide indicator hint");
  // The hide request is not lost: the hint is taken back only when "mouse up" ends the purchase,
  // as the next check of the utility messages shows.
  EXPECT_EQ(R("utility").messages.size(), 1u);
  Send("mouse up");
  EXPECT_FALSE(pearl.IsPlacing());
  EXPECT_EQ(R("utility").messages, Texts({"beauty hint add 7/pearl", "no beauty hint pearl"}));
  EXPECT_EQ(R("Shop drag sensor").messages.back(), "off pearl dispatcher");
  EXPECT_EQ(R("tutorial").messages, Texts({"started", "started", "cancelled"}));
  // Letting go without "placed" cancels the purchase, so nothing is paid.
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 20);
}

TEST_F(ItemIconDispatcherControlTest, APlacedPurchasePaysFloatsThePriceAboveTheMouseAndAddsTheBeauty) {
  ItemIconDispatcherControl& pearl = Pearl();
  // One copy is owned already, so the new one is worth 7 * 50 / 100, cut to 3. The amount must be
  // stored before the purchase, since the worth depends on it.
  PermanentStorage::SetLocalInt("pearl amount", 1);
  MoveTo(300, 120);
  Send("sensor show indicator hint");
  Send("mouse down");
  Send("placed");
  EXPECT_FALSE(pearl.IsPlacing());
  // The text starts 50 pixels below the mouse's y of 120, at 170, and keeps its x.
  EXPECT_EQ(R("Money effect").messages, Texts({"- $20 coins,300,170"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 80);
  EXPECT_EQ(PermanentStorage::GetLocalInt("pearl amount"), 2);
  // The beauty added is the worth before the amount went up. Taken after it, with 2 copies owned,
  // it would be 1.
  EXPECT_EQ(R("utility").messages.back(), "beauty add 3");
  EXPECT_EQ(R("hints").messages.back(), "update");
}

TEST_F(ItemIconDispatcherControlTest, TheSellDialogIsTheMinusOneWhenTheSaleWouldMakeTheBeautyNegative) {
  Pearl();
  PermanentStorage::SetLocalInt("pearl amount", 2);
  // Two choices are checked together: the forecast picks the template, and the way the sale was
  // asked for picks the message the OK button will send. That message later decides whether the
  // sale is animated.
  for (bool negative : {false, true}) {
    _willBeNegative = negative;
    R("Shop modal dialog").messages.clear();
    Send(negative ? "show sell dialog on right click" : "show sell dialog on basket");
    EXPECT_EQ(R("Shop modal dialog").messages,
              Texts({negative ? "template pearlSellDialogMinusTemplate" : "template pearlSellDialogTemplate",
                     negative ? "defineText [okMessage] right click sell ok" : "defineText [okMessage] basket sell ok",
                     "create instance"}));
  }
  Send("sell cancel");
  EXPECT_EQ(R("Shop modal dialog").messages.back(), "hide");
  // The bottom has had no message before this one, so opening a dialog leaves the chosen
  // decoration alone, and cancelling restores it.
  EXPECT_EQ(R("1 Aquarium bottom").messages, Texts({"restore the chosen one"}));
}

TEST_F(ItemIconDispatcherControlTest, ABasketSaleFloatsThePlusTextAndARightClickSaleGoesAtOnce) {
  Pearl();
  PermanentStorage::SetLocalInt("pearl amount", 2);
  Send("basket sell ok");
  EXPECT_EQ(R("Money effect").messages, Texts({"+ $10 coins,750,110"}));
  // The glass is put on top of the screen for the length of the sell animation and is erased again
  // when the sale ends.
  EXPECT_EQ(R("Screen").messages, Texts({"template ZGlassTemplate", "create top instance"}));
  // The target is told which message to send back when its animation ends. The test sends that
  // message itself below, since the recorder plays nothing.
  EXPECT_EQ(R("Sell target").messages, Texts({"play animation then pearl dispatcher/sell animation played"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 100) << "paid at the removal";
  Send("sell animation played");
  // Messages posted while the reply was handled are delivered here, before the checks.
  MessageServer::ProcessPostedMessages();
  EXPECT_EQ(R("Screen").messages.back(), "erase top child");
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 110);
  EXPECT_EQ(PermanentStorage::GetLocalInt("pearl amount"), 1);
  // The sold copy takes away what it added when bought: with 2 owned, the worth counts the 1 that
  // is left, so 3 and not 1.
  EXPECT_EQ(R("utility").messages.back(), "beauty sub 3");
  Send("right click sell ok");
  // The counts stay as the basket sale left them: a right-click sale floats no text, puts up no
  // glass and waits for no animation, so money and amount change within the one Send.
  EXPECT_EQ(R("Money effect").messages.size(), 1u);
  EXPECT_EQ(R("Screen").messages.size(), 3u);
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 120);
  EXPECT_EQ(PermanentStorage::GetLocalInt("pearl amount"), 0);
  // Both ways of selling end in the same removal, one message for each copy.
  EXPECT_EQ(R("1 Aquarium bottom").messages, Texts({"remove the chosen one", "remove the chosen one"}));
  // Selling the last copy leaves no amount stored once the icon goes.
  _control = ObjectSmartPointer<Control>();
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("pearl amount"));
  // The hint server must hear of the icon's going, or it would keep a name that no longer answers.
  EXPECT_EQ(R("hints").messages.back(), "unregister pearl dispatcher");
}

// Stored money, copies owned or purchases in a row that the icon cannot use are told in words naming the
// variable.
TEST_F(ItemIconDispatcherControlTest, StoredValuesItCannotUseAreToldInWords) {
  const SpecialMessageSettings settings(testsupport::ParseElement(
      "<s messagesFileName=\"messages.xml\" textWidth=\"200\" x=\"300\" y=\"300\" visibleTime=\"6.0\"/>"));
  const std::string soldWords = "it must be 1 or more, as the tank holds a copy to sell";
  // An amount of 0 is a fault only for the two sale cases, where a copy must exist. For "get
  // utility" the limit is 0, so the bad value there is -1.
  const struct {
    const char* name;
    int value;
    std::function<void()> act;
    std::string told;
  } cases[] = {
      {"Money", -5, [] { Send("mouse down"); }, "The value \"Money\" is \"-5\": it must be 0 or more"},
      {"pearl amount", -1, [] { MessageServer::SendMessageReply("pearl dispatcher", "get utility"); },
       "The value \"pearl amount\" is \"-1\": it must be 0 or more"},
      {"pearl amount", 0, [] { Send("show sell dialog on basket"); }, "The value \"pearl amount\" is \"0\": " + soldWords},
      {"pearl amount", 0, [] { Send("remove"); }, "The value \"pearl amount\" is \"0\": " + soldWords},
      {"1 SameBuying", -3, [&settings] { CountSamePurchase(settings, "pearl"); },
       "The value \"1 SameBuying\" is \"-3\": it must be 0 or more"},
  };
  // The last kind bought must be "pearl" for the last case. With another kind the count would
  // start again at 1, and the stored -3 would not matter.
  PermanentStorage::SetLocalString("1 LastBuying", "pearl");
  for (const auto& c : cases) {
    _control = ObjectSmartPointer<Control>();
    // The icon is built while the stored values are still good, so the failure comes from the
    // action and not from the building.
    Pearl();
    testsupport::HoldAsSaved(c.name, c.value);
    EXPECT_EQ(testsupport::CaptureFailure(c.act).Head(), "Error: " + c.told) << c.name;
    // Both values are made valid again, so that the next case fails only for the value it spoils.
    PermanentStorage::SetLocalInt("Money", 100);
    PermanentStorage::SetLocalInt("pearl amount", 0);
  }
}

// Money a sale would take beyond the largest int stays at it, and the copies owned go down by one.
TEST_F(ItemIconDispatcherControlTest, ASaleLeavesTheLargestMoneyAsItIs) {
  Pearl();
  // The sale price of 10 would overflow an int here, so the sum has to be limited before it is
  // stored.
  PermanentStorage::SetLocalInt("Money", 2147483647);
  PermanentStorage::SetLocalInt("pearl amount", 2);
  Send("remove");
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 2147483647);
  EXPECT_EQ(PermanentStorage::GetLocalInt("pearl amount"), 1);
}

TEST_F(ItemIconDispatcherControlTest, EveryFifthPurchaseInARowOfOneKindWarnsAndAnotherKindStartsTheCountAgain) {
  // The key "needDifferent" is the name of the element under Special, and ShowSpecialMessage takes
  // the same name to find its text.
  _folder.Write("messages.xml", "<Messages><Special><needDifferent>Buy something else</needDifferent></Special></Messages>");
  TemplateLib::AddTemplate("SpecialMessageTemplate", testsupport::ParseElement(
      "<ShownControl id=\"[x] [y] [textX] [textY]\"><children><StaticTextControl><div fontName=\"boom\"><_text_/></div>"
      "</StaticTextControl></children></ShownControl>"));
  const SpecialMessageSettings settings(testsupport::ParseElement(
      "<s messagesFileName=\"messages.xml\" textWidth=\"200\" x=\"300\" y=\"300\" visibleTime=\"6.0\"/>"));
  // Each pair is the kind bought and the count stored afterwards. Goldfish breaks the first run at
  // 2, so the pearls start again at 1. The fifth pearl of the second run stores 0 and warns, and
  // the next one counts as 1.
  const std::vector<std::pair<std::string, int>> purchases = {
      {"pearl", 1}, {"pearl", 2}, {"goldfish", 1}, {"pearl", 1}, {"pearl", 2}, {"pearl", 3},
      {"pearl", 4}, {"pearl", 0}, {"pearl", 1}};
  int warnings = 0;
  for (const auto& purchase : purchases) {
    // The message box is gone before the next purchase.
    _receivers.erase("SpecialMessage");
    CountSamePurchase(settings, purchase.first);
    EXPECT_EQ(PermanentStorage::GetLocalInt("1 SameBuying"), purchase.second);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 LastBuying"), purchase.first);
    warnings += purchase.second == 0 ? 1 : 0;
    // The box's receiver exists only after "create top instance" was sent, so this ties the
    // warning to the very purchase that set the count to 0.
    EXPECT_EQ(MessageServer::IsReceiver("SpecialMessage"), purchase.second == 0);
  }
  const Texts& shown = R("ShopTipsScreen2").messages;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "create top instance"), warnings);
  // The counted warning shows at the y of its settings, 300, with no shift.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "defineText [y] 300"), shown.end());
  // No template may stay registered under this name once the message has been shown.
  EXPECT_EQ(TemplateLib::_allTemplates.count("kav-template"), 0u);
}

// Reading messages.xml turns the entities into plain characters, and the text then goes into a
// template that is parsed as XML. It has to be escaped again, or the "<3" would break that
// template.
TEST_F(ItemIconDispatcherControlTest, AMessageWithMarkupCharactersShowsWithThemAsTextAndOnlyOneAtATime) {
  _folder.Write("messages.xml",
                "<Messages><Special><needDifferent>Fish &amp; plants &lt;3</needDifferent></Special></Messages>");
  TemplateLib::AddTemplate("SpecialMessageTemplate", testsupport::ParseElement(
      "<ShownControl id=\"[textX] [textY]\"><children><StaticTextControl><div fontName=\"boom\"><_text_/></div>"
      "</StaticTextControl></children></ShownControl>"));
  const SpecialMessageSettings settings(testsupport::ParseElement(
      "<s messagesFileName=\"messages.xml\" textWidth=\"400\" x=\"300\" y=\"300\" visibleTime=\"6.0\"/>"));
  // The third argument shifts the box from the settings' y: 300 - 100 = 200.
  ShowSpecialMessage(settings, "needDifferent", -100);
  // This refers to the recorder's own list, so the count below also covers what the second call
  // sends.
  const Texts& shown = R("ShopTipsScreen2").messages;
  EXPECT_NE(std::find(shown.begin(), shown.end(), "defineText [y] 200"), shown.end());
  EXPECT_EQ(R("SpecialMessage").messages, Texts({"show"}));
  // While one is on screen, no second one comes.
  ShowSpecialMessage(settings, "needDifferent", -100);
  // The second call finds the receiver "SpecialMessage" still registered, as this test does not
  // erase it, and builds nothing.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "create top instance"), 1);
  // The ampersand that escaping adds must not be escaped in turn: "<" has to give "&lt;" and not
  // "&amp;lt;".
  EXPECT_EQ(EscapeSpecialMessageText("Fish & plants <3 >"), "Fish &amp; plants &lt;3 &gt;");
  EXPECT_EQ(EscapeSpecialMessageText("plain text"), "plain text");
}

}  // namespace
