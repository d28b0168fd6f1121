// Comfort equipment: purchase and upgrade on a test device, the money check, ignored repeats, the queries and the developer reset.
#include "game/aquarium/BaseComfortControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "ElementChanges.h"
#include "app/InputEvents.h"
#include "core/Float.h"
#include "core/Int.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::RecordingReceiver;

Texts& DeviceJournal() {
  static Texts journal;
  return journal;
}

// A device with no looks of its own: it journals its hooks and the money each found.
class TestComfortControl : public BaseComfortControl {
 public:
  // The looks are read here and not left to the base constructor, because a virtual call made
  // while the base is being built would not reach this class. The class name in front of the call
  // fixes which version runs.
  TestComfortControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : BaseComfortControl(parent, xe) {
    TestComfortControl::AfterPlayerChange();
  }
  // The clean-up call stands in the most derived destructor, where the whole device still exists;
  // noexcept(false) lets a failure in it leave as an exception.
  ~TestComfortControl() noexcept(false) override { BeforeDestruction(); }
  void Draw() override {}
  void Update(float) override {}
  void OnBuy() override {
    BaseComfortControl::OnBuy();
    // The amount is read inside the hook, so the entry tells whether the price has been taken yet.
    // With 80 coins and a price of 30 the journal holds 80, which shows that the hook runs before
    // the payment.
    DeviceJournal().push_back("device: OnBuy at " + Int::ToString(PermanentStorage::GetLocalInt("Money")));
  }
  void OnUpgrade() override {
    BaseComfortControl::OnUpgrade();
    DeviceJournal().push_back("device: OnUpgrade at " + Int::ToString(PermanentStorage::GetLocalInt("Money")));
  }
  void AfterPlayerChange() override {
    BaseComfortControl::AfterPlayerChange();
    // The entry joins the state and the upgrade number without a space: a fresh device gives
    // "looks new0".
    DeviceJournal().push_back("device: looks " + std::string(IsBought() ? "bought" : "new") +
                              Int::ToString(GetUpgrade()));
  }
};

// The defaults give the prices 30 and 50 and the comfort values 30 and 50. An empty tank text
// leaves <zOrderControl> without a name, and a buyValue of 0 makes an element that the device
// refuses.
std::string DeviceElement(const std::string& tank = " name=\"Tank\"", int buyValue = 30) {
  return "<TestComfortControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"Pump\"/>"
         "<cost usual=\"30\" upgraded=\"50\"/><sounds buy=\"buyS\" upgrade=\"upS\"/>"
         "<utility buyValue=\"" +
         Int::ToString(buyValue) +
         "\" upgradeValue=\"50\" receiver=\"Utility\" buyHintServer=\"Hints\"/>"
         "<icon textureId=\"pump_icon\"/><zOrderControl" +
         tank + "/><hartsAround x=\"5\" y=\"6\"/></TestComfortControl>";
}

class BaseComfortControlTest : public economytest::EconomyTest {
 protected:
  ~BaseComfortControlTest() noexcept override {}

  void SetUp() override {
    EconomyTest::SetUp();
    // The tag of the test element becomes known to the factory here; TearDown takes it out again,
    // so the registration does not reach other tests.
    ControlFactory::RegisterControl("TestComfortControl", &ControlFactory::Construct<TestComfortControl>);
    for (const char* name :
         {"Utility", "Hints", "Tank", "not enough money", "Money effect", "Pump icon position", "Pump context help"}) {
      // Each journals its messages as "receiver: message" and its queries as "receiver? query".
      _standIns.push_back(std::make_unique<RecordingReceiver>(name));
      _standIns.back()->JournalInto(DeviceJournal(), ": ");
      // The lambda copies the pointer in name, not a reference to the loop variable. The pointer
      // leads to a string literal, so the answer still works after the loop has ended.
      _standIns.back()->answer = [name](const std::string& query) {
        DeviceJournal().push_back(name + ("? " + query));
        // The text "12,34" is the made-up screen position of the icon. It returns at the end of
        // the "Money effect" message, which shows that the device asked for the position and
        // passed it on.
        return query == "get screen pos" ? "12,34" : "answer to " + query;
      };
    }
    // The journal may still hold entries of an earlier test, such as the unregister message that a
    // device sends while it is torn down.
    DeviceJournal().clear();
  }

  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    _standIns.clear();
    ControlFactory::UnregisterControl("TestComfortControl");
    EconomyTest::TearDown();
  }

  TestComfortControl& Device(const std::string& element = DeviceElement()) {
    // The old device goes before the new one is built, so two devices never answer to the name
    // "Pump" at once. Its farewell message and the construction entries of the new device both
    // come before the clear below, and a test sees just what it causes itself.
    _control = ObjectSmartPointer<Control>();
    TestComfortControl& device = Build<TestComfortControl>(element);
    DeviceJournal().clear();
    return device;
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Pump", message); }
  static std::string Ask(const std::string& query) { return MessageServer::SendMessageReply("Pump", query); }

  // A key press travels through MouseMove like the other input events. The device must leave it
  // unhandled for every key tried here, the reset key included, so that other controls can still
  // get it.
  static void PressKey(TestComfortControl& device, int key) {
    ObjectSmartPointer<KeyDownEvent> event(new KeyDownEvent(0, 0, false, key));
    device.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
    EXPECT_FALSE(event->IsHandled());
  }

  std::vector<std::unique_ptr<RecordingReceiver>> _standIns;
};

TEST_F(BaseComfortControlTest, ConstructionReadsTheStateThenRegistersAndDestructionUnregisters) {
  Build<TestComfortControl>(DeviceElement());
  // The device registers with the hint server first and reads its looks after that; one "looks"
  // entry means that the state is shown once during construction.
  EXPECT_EQ(DeviceJournal(), (Texts{"Hints: register comfort Pump", "device: looks new0"}));
  DeviceJournal().clear();
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(DeviceJournal(), (Texts{"Hints: unregister Pump"}));
}

TEST_F(BaseComfortControlTest, BuyingAndUpgradingTakeThePriceInTheFixedOrder) {
  // 80 coins are exactly the two prices together, 30 + 50, so the purchase and the upgrade both
  // pass the check and leave nothing.
  PermanentStorage::SetLocalInt("Money", 80);
  TestComfortControl& device = Device();
  EXPECT_EQ(Ask("get cost"), "30");
  // The device does not work out the comfort level itself: it asks the utility receiver with its
  // own value in the query and hands the answer back unchanged.
  EXPECT_EQ(Ask("get utility"), "answer to get new comfort level 30");
  EXPECT_EQ(Ask("amount 0?"), "true");
  // The questions to "Utility" were journaled too, so they are cleared before the purchase is
  // compared entry by entry.
  DeviceJournal().clear();

  Send("Buy");
  // The hook still finds 80 coins, and the comfort and the hints are sent after it. The icon
  // position is asked for just before the money effect, which needs it. The hearts go to the tank
  // with the purchase; the upgrade below sends none.
  EXPECT_EQ(DeviceJournal(), (Texts{"Tank: comfort 5,6", "Pump context help: hide help", "device: OnBuy at 80",
                                    "Utility: comfort add 30/sound buyS", "Hints: update",
                                    "Pump icon position? get screen pos", "Money effect: - $30 coins,12,34"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 50);
  EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), "Bought");
  EXPECT_EQ(Ask("get cost"), "50");
  EXPECT_EQ(Ask("get utility"), "answer to get new comfort level 50");
  EXPECT_EQ(Ask("amount 0?"), "false");
  DeviceJournal().clear();

  // The upgrade costs exactly what is left.
  Send("Upgrade");
  EXPECT_EQ(DeviceJournal(),
            (Texts{"Pump context help: hide help", "device: OnUpgrade at 50", "Utility: comfort add 50/sound upS",
                   "Hints: update", "Pump icon position? get screen pos", "Money effect: - $50 coins,12,34"}));
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 0);
  EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), "Upgraded");
  EXPECT_TRUE(device.IsBought());
  EXPECT_EQ(device.GetUpgrade(), 1);
  // With nothing left to buy the cost is the largest int, a price that no amount of money can
  // exceed, and the utility below is zero.
  EXPECT_EQ(Ask("get cost"), "2147483647");
  EXPECT_EQ(Ask("get utility"), Float::ToString(0.0f));
  EXPECT_EQ(Ask("get icon"), "pump_icon");
}

TEST_F(BaseComfortControlTest, OneCoinTooFewOnlyShowsNotEnoughMoney) {
  const struct {
    int money;
    const char* stored;
    // Each amount is one below the price that applies: 29 against 30 for the purchase and 49
    // against 50 for the upgrade.
    const char* message;
  } rows[] = {{29, "None", "Buy"}, {49, "Bought", "Upgrade"}};
  for (const auto& row : rows) {
    PermanentStorage::SetLocalInt("Money", row.money);
    PermanentStorage::SetLocalString("Pump", row.stored);
    // The device reads its state while it is built, so the stored value has to be set before this
    // call.
    Device();
    Send(row.message);
    // The single entry also shows that no hook ran and that neither comfort nor a hint was sent.
    EXPECT_EQ(DeviceJournal(), (Texts{"not enough money: show"})) << row.message;
    EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), row.money);
    EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), row.stored);
  }
}

TEST_F(BaseComfortControlTest, ARepeatedOrMisplacedPurchaseIsLoggedAndIgnoredBeforeTheMoneyCheck) {
  const struct {
    const char* stored;
    const char* message;
  } rows[] = {{"Bought", "Buy"}, {"Upgraded", "Buy"}, {"None", "Upgrade"}, {"Upgraded", "Upgrade"}};
  for (const auto& row : rows) {
    // With no money at all, a money check made first would show "not enough money". The empty
    // journal therefore proves that the state is checked before the money.
    PermanentStorage::SetLocalInt("Money", 0);
    PermanentStorage::SetLocalString("Pump", row.stored);
    Device();
    // Emptying the log ties the line found below to this row; otherwise a line from an earlier row
    // could satisfy the search.
    _folder.Write("log.htm", "");
    Send(row.message);
    EXPECT_EQ(DeviceJournal(), Texts{}) << row.stored << " " << row.message;
    EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), row.stored);
    EXPECT_NE(LogText().find("'Pump' ignores '" + std::string(row.message) + "' in the state '" + row.stored + "'"),
              std::string::npos);
  }
  // A double click buys once.
  PermanentStorage::SetLocalInt("Money", 100);
  PermanentStorage::SetLocalString("Pump", "None");
  Device();
  Send("Buy");
  Send("Buy");
  // One purchase leaves 100 - 30 = 70; a second one would have left 40.
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 70);
}

TEST_F(BaseComfortControlTest, HintsGoToTheUtilityReceiverAndADeviceWithoutTankSendsNoHearts) {
  Device(DeviceElement(""));
  for (const char* message : {"first hint visible", "first hint invisible", "bought hint visible", "bought hint invisible"}) {
    Send(message);
  }
  Send("Buy");
  // The first hint offers the purchase value 30 and the bought hint the upgrade value 50. Both
  // "invisible" messages lead to the same withdrawal, which names the device and no value.
  EXPECT_EQ(DeviceJournal()[0], "Utility: comfort hint add 30/Pump");
  EXPECT_EQ(DeviceJournal()[1], "Utility: no comfort hint Pump");
  EXPECT_EQ(DeviceJournal()[2], "Utility: comfort hint add 50/Pump");
  EXPECT_EQ(DeviceJournal()[3], "Utility: no comfort hint Pump");
  // The first entry of the purchase is already the help being hidden. A device with a named tank
  // would have sent "Tank: comfort 5,6" before it.
  EXPECT_EQ(DeviceJournal()[4], "Pump context help: hide help");
}

TEST_F(BaseComfortControlTest, APlayerChangeReReadsTheState) {
  Device();
  Send("Buy");
  PermanentStorage::CreatePlayer("Anna");
  // Creating the player is enough for the device to show the state of Anna, who has bought
  // nothing. Going back to Tester brings back the bought state and with it the upgrade price 50.
  EXPECT_EQ(Ask("amount 0?"), "true");
  EXPECT_EQ(Ask("get cost"), "30");
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_EQ(Ask("get cost"), "50");
}

TEST_F(BaseComfortControlTest, F5ResetsTheStoredStateOnlyInDeveloperMode) {
  const struct {
    bool defined;
    bool dev;
    const char* after;
  } rows[] = {{false, false, "None"}, {true, false, "Bought"}, {true, true, "None"}};
  for (const auto& row : rows) {
    PermanentStorage::SetLocalString("Pump", "Bought");
    if (row.defined) {
      PermanentStorage::SetGlobalBool("dev", row.dev);
    }
    TestComfortControl& device = Device();
    // The key code just below the reset key must change nothing, in developer mode as well.
    PressKey(device, BaseComfortControl::RESET_KEY - 1);
    EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), "Bought");
    PressKey(device, BaseComfortControl::RESET_KEY);
    EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), row.after) << row.defined << row.dev;
    // The device keeps its look until the next player change; a "Buy" then is ignored, not fatal.
    EXPECT_TRUE(device.IsBought());
    Send("Buy");
    EXPECT_EQ(PermanentStorage::GetLocalString("Pump"), row.after);
    // Setting the same player again is enough to make the device read its state anew.
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(device.IsBought(), std::string(row.after) == "Bought");
  }
}

TEST_F(BaseComfortControlTest, BrokenDataEndsTheProcess) {
  // The element is built in a separate process, so its exit does not end the test run. The
  // expected text is a pattern that is searched for in the error output.
  EXPECT_EXIT(Build<TestComfortControl>(DeviceElement(" name=\"Tank\"", 0)), ::testing::ExitedWithCode(1),
              "Error: The attribute \"buyValue\" of <utility> is \"0\": it must be above 0");
  PermanentStorage::SetLocalString("Pump", "Sold");
  EXPECT_EXIT(Build<TestComfortControl>(DeviceElement()), ::testing::ExitedWithCode(1),
              "Error: The value \"Pump\" is \"Sold\": it must be \"None\", \"Bought\" or \"Upgraded\"");
}

// Prices the buy-hint server or the shop would refuse later, a stored state or money the device cannot
// use: each told in words, the data's at its attribute, the save's naming the variable.
TEST_F(BaseComfortControlTest, BrokenPricesAndStoredValuesAreToldInWords) {
  struct Case {
    // This part of the standard element is replaced by the text in by. Where both are the same,
    // the element stays valid and the stored state or the money is what fails.
    std::string what;  // in the device's element
    std::string by;
    const char* state;  // stored before the device is built
    int money;
    const char* message;  // sent to the device, "" for none
    std::string told;
  };
  const std::string costs = "<cost usual=\"30\" upgraded=\"50\"/>";
  const Case cases[] = {
      {costs, "<cost usual=\"0\" upgraded=\"50\"/>", "None", 100, "",
       "The attribute \"usual\" of <cost> is \"0\": it must be 1 or more"},
      {costs, "<cost usual=\"-30\" upgraded=\"50\"/>", "None", 100, "",
       "The attribute \"usual\" of <cost> is \"-30\": it must be 1 or more"},
      {costs, "<cost usual=\"30\" upgraded=\"30\"/>", "None", 100, "",
       "The attribute \"upgraded\" of <cost> is \"30\": it must be above \"usual\""},
      {costs, "<cost usual=\"30\" upgraded=\"-2147483648\"/>", "None", 100, "",
       "The attribute \"upgraded\" of <cost> is \"-2147483648\": it must be above \"usual\""},
      {costs, costs, "Bought2", 100, "",
       "The value \"Pump\" is \"Bought2\": it must be \"None\", \"Bought\" or \"Upgraded\""},
      {costs, costs, "None", -5, "Buy", "The value \"Money\" is \"-5\": it must be 0 or more"},
      {"<hartsAround x=\"5\"", "<hartsAround x=\"2147483647\"", "None", 100, "",
       "The attribute \"x\" of <hartsAround> is \"2147483647\": it must be between -16777216 and 16777216"},
  };
  for (const Case& c : cases) {
    const std::string element = changetest::Changed(DeviceElement(), c.what, c.by);
    PermanentStorage::SetLocalString("Pump", c.state);
    testsupport::HoldAsSaved("Money", c.money);
    // The device of the row before is released outside the capture, so that a failure caught below
    // belongs to this row.
    _control = ObjectSmartPointer<Control>();
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      Build<TestComfortControl>(element);
      // Without a message the construction itself has to fail. In the row with -5 coins the device
      // is built without complaint, and the amount is refused when "Buy" makes it read the money.
      if (*c.message != '\0') {
        Send(c.message);
      }
    });
    EXPECT_EQ(failure.Head(), "Error: " + c.told) << c.by;
  }
}

}  // namespace

namespace {

// A player's F5 must never undo a purchase of the shipped game.
TEST(SampleStorageTest, TheShippedStorageTurnsTheDeveloperResetOff) {
  const std::string storage = testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/Storage.xml");
  // The variable has to be present and not merely absent, because the reset also works where "dev"
  // is undefined. The search takes the line literally, so another order of the attributes or other
  // spacing fails the test as well.
  EXPECT_NE(storage.find("<Variable name=\"dev\" type=\"bool\" value=\"false\"/>"), std::string::npos);
}

}  // namespace
