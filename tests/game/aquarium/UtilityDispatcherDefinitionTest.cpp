// Levels and cups: the purchases, sales, hints and queries of a tank's utility dispatcher, and its checks.
#include "game/aquarium/UtilityDispatcherDefinition.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/Float.h"
#include "core/Int.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"
#include "support/SavedValue.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::RecordingReceiver;

// The element built by DispatcherElement registers the dispatcher under this name, and Send and
// Ask address it by the same constant.
const char* const UTILITY_DISPATCHER = "1 Utility dispatcher";

// Thresholds fish 10/20/30, beauty 5/10/15, comfort 1/2/3.
std::string KindElement(const std::string& kind, const std::string& capital, int bronze, int silver, int gold) {
  // The small-letter word names the tag, the bar, the effect and the flash, the capital one the
  // stored variables: "fish" and "Fish" give the receiver "fish bar" and the variable "1 Fish
  // percent". SetUp and StoreIndicatorVariables spell out the same names, so a change here has to
  // be made there too.
  return "<" + kind + " bronzeCupLevel=\"" + Int::ToString(bronze) + "\" silverCupLevel=\"" + Int::ToString(silver) +
         "\" goldCupLevel=\"" + Int::ToString(gold) + "\" utilityLevelVariable=\"1 " + capital +
         " level\" indicatorVariable=\"1 " + capital + " indicator value\" percentVariable=\"1 " + capital +
         " percent\" percentColorVariable=\"1 " + capital + " color\" indicatorName=\"" + kind +
         " bar\" effect100=\"" + kind + " effect\" flash=\"" + kind + " flash\"/>";
}

// Only the fish element can be exchanged, which is enough to try bad thresholds. Beauty and
// comfort keep theirs, and the numbers expected in the tests rest on them.
std::string DispatcherElement(const std::string& fish = KindElement("fish", "Fish", 10, 20, 30)) {
  return std::string("<UtilityDispatcherDefinition><messageReceiver name=\"") + UTILITY_DISPATCHER +
         "\"/><cup variableName=\"1 Cup\"/><wonCup receiver=\"Cups\" message=\"won\"/>"
         "<first100Percents receiver=\"Reports\" message=\"first 100 \"/>" +
         fish + KindElement("beauty", "Beauty", 5, 10, 15) + KindElement("comfort", "Comfort", 1, 2, 3) +
         "</UtilityDispatcherDefinition>";
}

using testsupport::Pattern;

// Builds a real dispatcher from XML and watches it from three sides: the messages it sends, the
// samples it plays and the variables it stores. The order is fixed: SetLevels first, because the
// constructor already reads the levels and the cup, then Build, then Send or Ask. The recording
// receivers share one journal, so the order of messages to different receivers can be compared as
// well.
class UtilityDispatcherTest : public economytest::EconomyTest {
 protected:
  ~UtilityDispatcherTest() noexcept override {}

  void SetUp() override {
    EconomyTest::SetUp();
    for (const char* sample : {"fish_buy", "beauty_buy", "pump"}) {
      Sound::soundSystem.LoadSample(sample, std::string(sample) + ".wav", 50);
      // The recorder names a sample by its handle: one play of each tells which is which.
      Sound::soundSystem.PlaySampleEx(sample, Sound::SoundSystemImpl::DEFAULT_PAN, false);
      // The play just made is the recorder's last call. Its text up to the first comma becomes the
      // key, and PlayedSamples cuts later calls the same way to find the name again.
      const std::string call = _bass.Calls().back();
      _sampleByCall[call.substr(0, call.find(','))] = sample;
    }
    // The trial plays above must not count as samples played by a test.
    _bass.ClearCalls();
    StoreIndicatorVariables();
    for (const char* name : {"fish bar", "beauty bar", "comfort bar", "fish effect", "beauty effect",
                             "comfort effect", "fish flash", "beauty flash", "comfort flash", "Cups", "Reports"}) {
      _receivers.emplace_back(new RecordingReceiver(name));
      // An entry reads as the receiver's name, the separator and the message, for instance "fish
      // flash: flash".
      _receivers.back()->JournalInto(_journal, ": ");
    }
  }

  void TearDown() override {
    // The dispatcher goes before the receivers it sends to. The receivers go before the journal
    // they write into, which as a later member would otherwise be destroyed ahead of them.
    _dispatcher = ObjectSmartPointer<Definition>();
    _receivers.clear();
    EconomyTest::TearDown();
  }

  // The variables that the dispatcher writes but never creates.
  static void StoreIndicatorVariables() {
    for (const char* kind : {"Fish", "Beauty", "Comfort"}) {
      // 0.5 and 50 differ from the 0.0 and 0 that a level at the bottom of its band gives, so a
      // test that expects zeros fails if the dispatcher wrote nothing.
      PermanentStorage::SetLocalFloat(std::string("1 ") + kind + " indicator value", 0.5f);
      PermanentStorage::SetLocalInt(std::string("1 ") + kind + " percent", 50);
      PermanentStorage::SetLocalString(std::string("1 ") + kind + " color", "white");
    }
  }

  void Build(const std::string& element = DispatcherElement()) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _dispatcher = ControlFactory::CreateDefinition(xe);
    // This has to follow the creation, since it is the constructor's reading that marks the
    // attributes as visited.
    xe->CheckAllVisited();
  }

  // As the save holds them, a level below 0 or a cup of no word among them.
  void SetLevels(int fish, int beauty, int comfort, const std::string& cup) {
    // Call this before Build: a level or a cup that the dispatcher cannot use ends the
    // construction, not a later message.
    testsupport::HoldAsSaved("1 Fish level", fish);
    testsupport::HoldAsSaved("1 Beauty level", beauty);
    testsupport::HoldAsSaved("1 Comfort level", comfort);
    testsupport::HoldAsSaved("1 Cup", cup);
  }

  static void Send(const std::string& message) { MessageServer::SendMessage(UTILITY_DISPATCHER, message); }
  // The reply is text even for numbers and truth values, so the tests compare with "true", "false"
  // or Float::ToString.
  static std::string Ask(const std::string& query) {
    return MessageServer::SendMessageReply(UTILITY_DISPATCHER, query);
  }

  // The names of the samples played since the last clearing of the recorder.
  Texts PlayedSamples() const {
    Texts played;
    for (const std::string& call : _bass.Calls()) {
      // Recorder calls that are not plays of the three known samples are passed over. Repeated
      // plays stay in the list, in the order they were made.
      auto found = _sampleByCall.find(call.substr(0, call.find(',')));
      if (found != _sampleByCall.end()) {
        played.push_back(found->second);
      }
    }
    return played;
  }

  ObjectSmartPointer<Definition> _dispatcher;
  std::vector<std::unique_ptr<RecordingReceiver>> _receivers;
  Texts _journal;
  std::map<std::string, std::string> _sampleByCall;
};

// Follows whole message sequences through the dispatcher. An add that lifts a kind from below 100
// percent to 100 restarts the effect in place of playing the sample; any other add here plays the
// sample. Both end in a flash, while a sale sends and plays nothing.
TEST_F(UtilityDispatcherTest, PurchasesSalesAndHintsMoveTheIndicatorsAndTheCup) {
  struct Case {
    const char* what;
    int fish, beauty, comfort;
    const char* cup;
    Texts messages;
    Texts journal;
    Texts samples;
    // The cup and the three fish values are read after the last message, so they show the band in
    // force at the end of the sequence.
    const char* cupAfter;
    float fishIndicator;
    int fishPercent;
    const char* fishColor;
  };
  // A kind's percent is measured in the band of the current cup: fish runs 0..10 with no cup,
  // 10..20 under bronze, 20..30 under silver and gold. The sale from 25 to 15 under silver thus
  // gives (15 - 20) * 100 / 10 = -50, with the indicator held at 0. A hint is reckoned from the
  // level and not from an earlier hint: at level 0, hints of 5 and 7 show 0.5 and 0.7.
  const Case cases[] = {
      {"fish to 100 percent", 0, 0, 0, "None", {"fish add 10"},
       {"fish effect: restart", "Reports: first 100 Fish", "fish flash: flash"}, {}, "None", 1.0f, 100, "green"},
      {"bronze after the comfort add; one report per player", 0, 0, 0, "None",
       {"fish add 10", "beauty add 5", "comfort add 1/sound pump"},
       {"fish effect: restart", "Reports: first 100 Fish", "fish flash: flash", "beauty effect: restart",
        "beauty flash: flash", "Cups: won", "comfort effect: restart", "comfort flash: flash"},
       {}, "Bronze", 0.0f, 0, "white"},
      {"none to gold in one refresh", 0, 15, 3, "None", {"fish add 30"},
       {"Cups: won", "fish effect: restart", "Reports: first 100 Fish", "fish flash: flash"}, {}, "Gold", 1.0f, 100,
       "green"},
      {"a sale under silver turns the indicator red and keeps the cup", 25, 10, 2, "Silver", {"fish sub 10"}, {}, {},
       "Silver", 0.0f, -50, "red"},
      {"an add of 0 is no crossing", 0, 0, 0, "None", {"fish add 0"}, {"fish flash: flash"}, {"fish_buy"}, "None",
       0.0f, 0, "white"},
      {"an add below the top plays the kind's sample", 3, 1, 0, "None",
       {"fish add 2", "beauty add 1", "comfort add 0/sound pump"},
       {"fish flash: flash", "beauty flash: flash", "comfort flash: flash"}, {"fish_buy", "beauty_buy", "pump"},
       "None", 0.5f, 50, "white"},
      {"an add that starts at the top is no crossing", 10, 0, 0, "None", {"fish add 1"}, {"fish flash: flash"},
       {"fish_buy"}, "None", 1.0f, 100, "green"},
      {"gold keeps the silver band", 35, 15, 3, "Gold", {"beauty sub 0"}, {}, {}, "Gold", 1.0f, 100, "green"},
      {"a second hint keeps the mark until both go, oldest first", 0, 0, 0, "None",
       {"fish hint add 5/A", "fish hint add 7/B", "no fish hint A", "no fish hint B"},
       {"fish bar: hint value " + Float::ToString(0.5f), "fish bar: hint value " + Float::ToString(0.7f),
        "fish bar: no hint"},
       {}, "None", 0.0f, 0, "white"},
      {"a hint under bronze runs in the bronze band", 12, 5, 1, "Bronze",
       {"comfort hint add 0/pump", "no comfort hint pump", "fish hint add 3/x", "no fish hint x"},
       {"comfort bar: hint value " + Float::ToString(0.0f), "comfort bar: no hint",
        "fish bar: hint value " + Float::ToString(0.5f), "fish bar: no hint"},
       {}, "Bronze", 0.2f, 20, "white"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The report of the first 100 percent is made once per player, and the cases share one player.
    // Without this reset only the first case that reaches 100 would see it.
    PermanentStorage::SetLocalBool("Has 100 percents reached", false);
    SetLevels(c.fish, c.beauty, c.comfort, c.cup);
    Build();
    // Clearing after Build leaves only what the case's own messages cause, not what the
    // construction sent or played.
    _journal.clear();
    _bass.ClearCalls();
    for (const std::string& message : c.messages) {
      Send(message);
    }
    EXPECT_EQ(_journal, c.journal);
    EXPECT_EQ(PlayedSamples(), c.samples);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), c.cupAfter);
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("1 Fish indicator value"), c.fishIndicator);
    EXPECT_EQ(PermanentStorage::GetLocalInt("1 Fish percent"), c.fishPercent);
    EXPECT_EQ(PermanentStorage::GetLocalString("1 Fish color"), c.fishColor);
    // Build creates the new dispatcher before its assignment lets go of the old one. Releasing it
    // here keeps two dispatchers from existing under one name.
    _dispatcher = ObjectSmartPointer<Definition>();
  }
}

// The percent is (value - low) * 100 / (high - low), rounded down and cut at 100 but not at 0. For
// 19 in 20..27 that is -100 / 7, about -14.3, so -15, where plain int division would give -14.
// Below 0 the colour is red, at 100 green, between them white.
TEST_F(UtilityDispatcherTest, PercentagesRoundTowardsMinusInfinityAndNameTheirColour) {
  const struct {
    int value, low, high, percent;
    const char* color;
  } rows[] = {
      {19, 20, 27, -15, "red"}, {21, 20, 27, 14, "white"}, {20, 20, 27, 0, "white"},  {27, 20, 27, 100, "green"},
      {40, 20, 27, 100, "green"}, {26, 20, 27, 85, "white"}, {0, 10, 20, -100, "red"}, {5, 0, 10, 50, "white"},
      // A hundred times a level is reckoned past the ints.
      {0, 2000000000, 2100000000, -2000, "red"}, {2147483647, 0, 2147483647, 100, "green"},
      {1073741823, 0, 2147483647, 49, "white"},
  };
  for (const auto& row : rows) {
    const int percent = UtilityDispatcherDefinition::CalcPercent(row.value, row.low, row.high);
    EXPECT_EQ(percent, row.percent) << row.value << " in " << row.low << ".." << row.high;
    // The colour is taken from the computed percent, so a wrong percent can show up as a second
    // failure here.
    EXPECT_EQ(UtilityDispatcherDefinition::GetPercentColor(percent), row.color) << row.value;
  }
}

// "Become negative" refers to the percent, not to the level: under silver a fish level of 25 less
// 10 is 15, below the band's bottom of 20, so the answer is true, while 35 less 10 is 25 and gives
// false. "Get new level" answers with the indicator value after an add, at most 1: 0 plus 40 in
// the band 0..10 gives 1.
TEST_F(UtilityDispatcherTest, TheQueriesAnswerUnderTheCurrentCup) {
  const struct {
    int fish, beauty, comfort;
    const char* cup;
    const char* query;
    std::string answer;
  } rows[] = {
      {25, 10, 2, "Silver", "will fish level become negative 10", "true"},
      {35, 10, 2, "Silver", "will fish level become negative 10", "false"},
      {25, 0, 0, "None", "will fish level become negative 25", "false"},
      // A price that the data raised since the purchase takes more than the level holds.
      {2, 0, 0, "None", "will fish level become negative 2147483647", "true"},
      {12, 5, 1, "Bronze", "will beauty level become negative 1", "true"},
      {0, 0, 0, "None", "get new fish level 5", Float::ToString(0.5f)},
      {0, 0, 0, "None", "get new fish level 40", Float::ToString(1.0f)},
      {12, 5, 1, "Bronze", "get new comfort level 0", Float::ToString(0.0f)},
      {25, 10, 2, "Silver", "get new fish level 0", Float::ToString(0.5f)},
  };
  for (const auto& row : rows) {
    // The levels in the rows earn no higher cup than the one beside them, so the construction
    // leaves the cup, and with it the band, as given.
    SetLevels(row.fish, row.beauty, row.comfort, row.cup);
    Build();
    EXPECT_EQ(Ask(row.query), row.answer) << row.query << " at " << row.fish << " under " << row.cup;
    _dispatcher = ObjectSmartPointer<Definition>();
  }
}

TEST_F(UtilityDispatcherTest, TheFirstHundredPercentsAreReportedOncePerPlayer) {
  SetLevels(0, 0, 0, "None");
  Build();
  Send("fish add 10");
  Send("fish sub 10");
  // This second climb from 0 to 10 is a crossing again and restarts the effect, but the report
  // stays away because the player already had it.
  Send("fish add 10");
  PermanentStorage::CreatePlayer("Other");
  PermanentStorage::SetActivePlayer("Other");
  // The indicator variables belong to the player, so the new one needs a set before the dispatcher
  // writes to them. The dispatcher itself is not rebuilt: it works on the storage of whoever is
  // active when a message comes.
  StoreIndicatorVariables();
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 Fish level"), 0) << "the new player's defaults are stored";
  Send("beauty add 5");
  EXPECT_EQ(_journal, (Texts{"fish effect: restart", "Reports: first 100 Fish", "fish flash: flash",
                             "fish effect: restart", "fish flash: flash", "beauty effect: restart",
                             "Reports: first 100 Beauty", "beauty flash: flash"}));
  // Beauty reached its bronze threshold, but the new player's fish and comfort are still 0, and a
  // cup needs all three.
  EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "None");
}

TEST_F(UtilityDispatcherTest, ACupEarnedBeforeTheScreenIsAwardedAtConstruction) {
  SetLevels(10, 5, 1, "None");
  Build();
  // No message was sent, so the award comes from the constructor alone.
  EXPECT_EQ(_journal, (Texts{"Cups: won"}));
  EXPECT_EQ(PermanentStorage::GetLocalString("1 Cup"), "Bronze");
  // The colour shows that the indicators follow the new cup: comfort 1 would be 100 percent and
  // green in the band 0..1, but it is 0 percent and white in the bronze band 1..2.
  EXPECT_EQ(PermanentStorage::GetLocalString("1 Comfort color"), "white");
}

// A negative difference is refused for a purchase and a sale alike, and "comfort add" must name
// its sound. A kind holds at most two hints: a third, a repeat of the oldest name, or a removal of
// any but the oldest ends the process with code 1.
TEST_F(UtilityDispatcherTest, BrokenDataAndProtocolErrorsEndTheProcess) {
  const struct {
    Texts messages;
    const char* text;
  } rows[] = {
      {{"fish add -1"}, "Error: The value \"level difference\" is -1: it must be 0 or more"},
      {{"beauty sub -2147483648"},
       "Error: The value \"level difference\" is -2147483648: it must be 0 or more"},
      {{"comfort add 1"}, "soundPos != std::string::npos"},
      {{"fish hint add 5"}, "slashPos != std::string::npos"},
      {{"fish hint add 1/A", "fish hint add 1/B", "fish hint add 1/C"}, "_fishHintSet.size() < 2"},
      {{"beauty hint add 1/A", "beauty hint add 1/A"}, "_beautyHintSet.size() == 0 || _beautyHintSet[0] != name"},
      {{"fish hint add 1/A", "fish hint add 1/B", "no fish hint B"}, "_fishHintSet[0] == name"},
      {{"no comfort hint A"}, "_comfortHintSet.size() >= 1"},
      {{"get out"}, "get out"},
  };
  for (const auto& row : rows) {
    SetLevels(0, 0, 0, "None");
    Build();
    // The messages are delivered in the child process of the exit test. The dispatcher in this
    // process never gets the hints, so releasing it below does not meet the check for hints left
    // over.
    EXPECT_EXIT(
        {
          for (const std::string& message : row.messages) {
            Send(message);
          }
        },
        ::testing::ExitedWithCode(1), Pattern(row.text))
        << row.text;
    _dispatcher = ObjectSmartPointer<Definition>();
  }
}

// The thresholds must rise strictly from above 0. Each row breaks one step of that chain, and
// equal neighbours such as 20 and 20 already count as broken.
TEST_F(UtilityDispatcherTest, ThresholdsOutOfOrderAnUnknownCupAndALeftHintEndTheProcess) {
  const std::pair<std::string, const char*> elements[] = {
      {DispatcherElement(KindElement("fish", "Fish", 0, 20, 30)),
       "Error: The attribute \"bronzeCupLevel\" of <fish> is \"0\": it must be above 0"},
      {DispatcherElement(KindElement("fish", "Fish", 20, 20, 30)),
       "Error: The attribute \"silverCupLevel\" of <fish> is \"20\": it must be above \"bronzeCupLevel\""},
      {DispatcherElement(KindElement("fish", "Fish", 10, 30, 30)),
       "Error: The attribute \"goldCupLevel\" of <fish> is \"30\": it must be above \"silverCupLevel\""},
  };
  SetLevels(0, 0, 0, "None");
  for (const auto& element : elements) {
    EXPECT_EXIT(Build(element.first), ::testing::ExitedWithCode(1), Pattern(element.second)) << element.second;
  }
  testsupport::HoldAsSaved("1 Cup", "Platinum");
  EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1),
              Pattern("Error: The value \"1 Cup\" is \"Platinum\": it must be \"None\", \"Bronze\", \"Silver\" or "
                      "\"Gold\""));
  // "Platinum" has to be replaced first, because the next Build runs in this process and would end
  // the test itself.
  SetLevels(0, 0, 0, "None");
  Build();
  Send("fish hint add 1/A");
  EXPECT_EXIT(_dispatcher = ObjectSmartPointer<Definition>(), ::testing::ExitedWithCode(1),
              Pattern("_fishHintSet.size() == 0"));
  // Only the child process ended above; here the dispatcher still holds hint A. Taking it back
  // lets TearDown release the dispatcher.
  Send("no fish hint A");
}

// A stored level or cup the dispatcher cannot use is told in words naming the variable.
TEST_F(UtilityDispatcherTest, StoredLevelsAndCupsItCannotUseAreToldInWords) {
  const struct {
    int fish;
    const char* cup;
    const char* message;  // sent after the build, "" for none
    const char* query;    // asked after the build, "" for none
    std::string told;
  } rows[] = {
      {-2147483648, "None", "", "", "The value \"1 Fish level\" is \"-2147483648\": it must be 0 or more"},
      {-1, "None", "", "", "The value \"1 Fish level\" is \"-1\": it must be 0 or more"},
      {0, "Platinum", "", "",
       "The value \"1 Cup\" is \"Platinum\": it must be \"None\", \"Bronze\", \"Silver\" or \"Gold\""},
  };
  for (const auto& row : rows) {
    SetLevels(row.fish, 0, 0, row.cup);
    // The failure is caught inside this process, so its whole first line can be compared and not
    // just matched by a pattern.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      Build();
      if (*row.message != '\0') {
        Send(row.message);
      }
      if (*row.query != '\0') {
        Ask(row.query);
      }
    });
    EXPECT_EQ(failure.Head(), "Error: " + row.told) << row.told;
    _dispatcher = ObjectSmartPointer<Definition>();
  }
}

// A sale at a price that the data raised since the purchase leaves the level at 0, not below.
TEST_F(UtilityDispatcherTest, ASaleBeyondTheLevelLeavesItAtZero) {
  SetLevels(3, 0, 0, "None");
  Build();
  // 3 less 2147483647 is far below 0, and the stored level is cut to 0.
  Send("fish sub 2147483647");
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 Fish level"), 0);
}

// A level the largest int holds stays there when a purchase would take it beyond.
TEST_F(UtilityDispatcherTest, ALevelStopsAtTheLargestInt) {
  // The gold cup is set by hand although beauty and comfort are 0; a cup once held is kept, and
  // fish is measured in 20..30.
  SetLevels(2147483647, 0, 0, "Gold");
  Build();
  Send("fish add 10");
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 Fish level"), 2147483647);
  // The query adds to the level too, so its sum has to stop at the largest int as well. A wrapped
  // sum would be negative and answer 0.
  EXPECT_EQ(Ask("get new fish level 2147483647"), Float::ToString(1.0f));
  EXPECT_EQ(PermanentStorage::GetLocalInt("1 Fish percent"), 100);
}

}  // namespace
