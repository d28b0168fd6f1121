// UtilityDispatcherDefinition: the level messages and queries, the cup rule, the indicators and the hints.
#include "game/aquarium/UtilityDispatcherDefinition.h"

#include <algorithm>
#include <climits>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/String.h"
#include "game/aquarium/MoneyRules.h"
#include "gui/MessageServer.h"
#include "storage/PermanentVariable.h"

// An assertion whose text names the kind it failed for.
#define AssertKind(condition, text)                              \
  do {                                                           \
    if (__builtin_expect(!(condition), 0)) {                     \
      ::CheckFailed("Assertion failed", (text), __FILE__, __LINE__); \
    }                                                            \
  } while (false)

namespace {

// Keeps three levels, fish, beauty and comfort, and derives from them the cup, the indicators and
// the percents with their colours. Messages change a level through Add or Sub, and both call
// RefreshIndicators, which may raise the cup and then rewrites the figures of each kind against
// the band of that cup. Queries and hints compute the same indicator value for a level that is not
// stored. The levels and the cup live in the player's storage, so a player change needs only a
// fresh read and a refresh. The bands rest on thresholds that rise strictly, which is checked as
// they are read.
const char* const KIND_NAMES[] = {"fish", "beauty", "comfort"};
// In the order of KIND_NAMES, as both are indexed by Kind. This form is appended to the message
// about the first 100 percents.
const char* const REPORT_NAMES[] = {"Fish", "Beauty", "Comfort"};
const char* const FIRST_100_PERCENTS_VARIABLE = "Has 100 percents reached";

// The amount of a message: a strict decimal integer, at least 0, told in words under the message's
// delivery, which names its sender.
int ParseDifference(const std::string& text) { return CheckValue("level difference", Int::Parse(text), AtLeast(0)); }

// Hands the player changes to the definition that owns it.
class PlayerKeeper : public PlayerChangeListener {
 public:
  explicit PlayerKeeper(UtilityDispatcherDefinition* owner) : _owner(owner) {}
  void BeforePlayerChange() override {}
  void AfterPlayerChange() override { _owner->AfterPlayerChange(); }
  // Nothing to write, and the levels and the cup are as the indicators show them.
  CommitNotice NoticeOfCommit() const override { return CommitNotice::NONE; }

 private:
  UtilityDispatcherDefinition* _owner;  // outlives the listener
};

}  // namespace

UtilityDispatcherDefinition::UtilityDispatcherDefinition(WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe), MessageReceiver(xe) {
  _cupName = xe->GetRequiredChild("cup")->GetStringAttribute("variableName");
  _cup = ObjectSmartPointer<Variable<std::string>>(new PermanentVariableOrDef<Local, std::string>(_cupName, "None"));
  _wonCup = ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(xe->GetRequiredChild("wonCup")));
  _first100Percents = ReadReceiverAndMessage(xe->GetRequiredChild("first100Percents"));
  for (int kind = FISH; kind < KIND_COUNT; ++kind) {
    ReadLevel(static_cast<Kind>(kind), xe->GetRequiredChild(KIND_NAMES[kind]));
  }
  _has100PercentsReached =
      ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Local, bool>(FIRST_100_PERCENTS_VARIABLE, false));
  // Made once the cup and the levels can be read, because the keeper's callback uses them. The
  // call below then does for the present player what the keeper does for later ones.
  _playerKeeper = ObjectSmartPointer<PlayerChangeListener>(new PlayerKeeper(this));
  AfterPlayerChange();
}

// Each hint must have been removed by now, or the assertion names the kind that still holds one.
// The keeper goes first because it points back to this object.
UtilityDispatcherDefinition::~UtilityDispatcherDefinition() noexcept(false) {
  for (int kind = FISH; kind < KIND_COUNT; ++kind) {
    AssertKind(_levels[kind].hintSet.size() == 0, std::string("_") + KIND_NAMES[kind] + "HintSet.size() == 0");
  }
  _playerKeeper->BeforeDestruction();
  _playerKeeper = ObjectSmartPointer<PlayerChangeListener>();
}

// Each threshold must lie above the one before, starting above 0. This gives GetBand a low end
// below its high end for every cup, so the divisions by the width of a band cannot meet zero.
void UtilityDispatcherDefinition::ReadLevel(Kind kind, WeakObjectSmartPointer<XmlElement> xe) {
  Level& level = _levels[kind];
  level.bronzeCupLevel = ReadAttribute(xe, "bronzeCupLevel", Above(0));
  level.silverCupLevel = ReadAttribute(xe, "silverCupLevel", Above(level.bronzeCupLevel, "bronzeCupLevel"));
  level.goldCupLevel = ReadAttribute(xe, "goldCupLevel", Above(level.silverCupLevel, "silverCupLevel"));
  level.levelName = xe->GetStringAttribute("utilityLevelVariable");
  level.level = ObjectSmartPointer<Variable<int>>(new RuledPermanentVariableOrDef<Local, int>(level.levelName, 0, LEVEL));
  level.indicator = ObjectSmartPointer<Variable<float>>(
      new PermanentVariable<Local, float>(xe->GetStringAttribute("indicatorVariable")));
  level.indicatorName = xe->GetStringAttribute("indicatorName");
  level.percent =
      ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>(xe->GetStringAttribute("percentVariable")));
  level.percentColor = ObjectSmartPointer<Variable<std::string>>(
      new PermanentVariable<Local, std::string>(xe->GetStringAttribute("percentColorVariable")));
  level.effectName = xe->GetStringAttribute("effect100");
  level.flashName = xe->GetStringAttribute("flash");
}

void UtilityDispatcherDefinition::AcceptMessage(const std::string& message) {
  std::string parameter = message;
  for (int i = FISH; i < KIND_COUNT; ++i) {
    const Kind kind = static_cast<Kind>(i);
    const std::string name = KIND_NAMES[kind];
    // A matching head is cut off, leaving the argument in parameter: "fish add 30" becomes
    // Add(FISH, "30", "fish_buy"). Without a match parameter must stay whole for the tests that
    // follow.
    if (String::IsHeadCut(parameter, (name + " add ").c_str())) {
      if (kind == COMFORT) {
        const size_t soundPos = parameter.find("/sound ");
        Assert(soundPos != std::string::npos);
        // The 7 is the length of "/sound ". From "20/sound bell" the amount is "20" and the sample
        // "bell".
        Add(kind, parameter.substr(0, soundPos), parameter.substr(soundPos + 7));
      } else {
        Add(kind, parameter, name + "_buy");
      }
      return;
    }
    // Comfort has no sale, so "comfort sub" falls through to the base class.
    if (kind != COMFORT && String::IsHeadCut(parameter, (name + " sub ").c_str())) {
      Sub(kind, parameter);
      return;
    }
    if (String::IsHeadCut(parameter, (name + " hint add ").c_str())) {
      AddHint(kind, parameter);
      return;
    }
    if (String::IsHeadCut(parameter, ("no " + name + " hint ").c_str())) {
      RemoveHint(kind, parameter);
      return;
    }
  }
  MessageReceiver::AcceptMessage(message);
}

std::string UtilityDispatcherDefinition::AcceptMessageWithReply(const std::string& message) {
  std::string parameter = message;
  for (int i = FISH; i < KIND_COUNT; ++i) {
    const Kind kind = static_cast<Kind>(i);
    const std::string name = KIND_NAMES[kind];
    int low = 0;
    int high = 0;
    if (String::IsHeadCut(parameter, ("get new " + name + " level ").c_str())) {
      // Nothing is stored: the reply is where the indicator would stand after the purchase, still
      // in the band of the present cup. With no cup, a bronze threshold of 100 and a level of 40,
      // an amount of 30 gives 0.7.
      const int level = money::CappedSum(ReadLevelValue(kind), ParseDifference(parameter));
      GetBand(kind, ReadCup(), low, high);
      return Float::ToString(IndicatorValue(level, low, high));
    }
    if (kind != COMFORT && String::IsHeadCut(parameter, ("will " + name + " level become negative ").c_str())) {
      const int difference = ParseDifference(parameter);
      const int current = ReadLevelValue(kind);
      GetBand(kind, ReadCup(), low, high);
      // In 64 bits, below 0 as well: the answer is whether the sale leaves the band's low end.
      const long long level = static_cast<long long>(current) - difference;
      // True only for the sale that crosses the low end. In a band starting at 100, selling 30
      // from 120 gives true, while a level already at 90 gives false.
      return Bool::ToString(level < low && current >= low);
    }
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

// The refresh may itself raise the cup and send the wonCup message, if the stored levels already
// reach the next thresholds.
void UtilityDispatcherDefinition::AfterPlayerChange() {
  for (Level& level : _levels) {
    level.level->GetValue();
  }
  ReadCup();
  RefreshIndicators();
}

std::string UtilityDispatcherDefinition::ReadCup() {
  // The view stores the default for a player who has none yet; the stored word is then checked.
  _cup->GetValue();
  return PermanentStorage::ChooseWord<Local>(_cupName, CUP_WORDS);
}

void UtilityDispatcherDefinition::RefreshIndicators() {
  int values[KIND_COUNT];
  for (int kind = FISH; kind < KIND_COUNT; ++kind) {
    values[kind] = _levels[kind].level->GetValue();
  }
  const std::string cup = ReadCup();

  // Each step sees the one before, so one refresh may go from "None" to "Gold".
  std::string newCup = cup;
  // Takes the threshold as a pointer to member, so one loop serves all three cups. A single kind
  // below its threshold is enough to refuse the cup.
  auto allReach = [&](int Level::*threshold) {
    for (int kind = FISH; kind < KIND_COUNT; ++kind) {
      if (values[kind] < _levels[kind].*threshold) {
        return false;
      }
    }
    return true;
  };
  // The steps only lead upwards, so a sale does not take a cup away. With thresholds 100, 200 and
  // 300 for each kind, levels of 250, 210 and 200 lead from "None" through "Bronze" to "Silver"
  // and stop there.
  if (allReach(&Level::bronzeCupLevel) && newCup == "None") {
    newCup = "Bronze";
  }
  if (allReach(&Level::silverCupLevel) && newCup == "Bronze") {
    newCup = "Silver";
  }
  if (allReach(&Level::goldCupLevel) && newCup == "Silver") {
    newCup = "Gold";
  }

  for (int i = FISH; i < KIND_COUNT; ++i) {
    const Kind kind = static_cast<Kind>(i);
    Level& level = _levels[kind];
    int low = 0;
    int high = 0;
    // The band is that of the new cup, so winning one sets the figures back: a level of 120 that
    // has just earned bronze at 100, with silver at 200, shows 20 percent.
    GetBand(kind, newCup, low, high);
    level.indicator->SetValue(IndicatorValue(values[kind], low, high));
    const int percent = CalcPercent(values[kind], low, high);
    level.percent->SetValue(percent);
    level.percentColor->SetValue(GetPercentColor(percent));
  }
  _cup->SetValue(newCup);
  // Sent once even when two cups were passed in one refresh, and only after the figures and the
  // cup are stored, so a receiver that reads them finds the new state.
  if (newCup != cup) {
    _wonCup->Send();
  }
}

// The share of the band that is filled, rounded down. It is 100 only once the high end is reached,
// and negative for any level below the low end, which GetPercentColor turns into green and red.
int UtilityDispatcherDefinition::CalcPercent(int value, int lowValue, int highValue) {
  Assert(value >= 0 && lowValue >= 0 && highValue >= 0);
  Assert(lowValue < highValue);
  if (value > highValue) {
    value = highValue;
  }
  // In 64 bits: a hundred times a level far below the band passes the ints.
  const long long num = (static_cast<long long>(value) - lowValue) * 100;
  const long long den = static_cast<long long>(highValue) - lowValue;
  Assert(den > 0);
  long long answer = num / den;
  // Integer division rounds towards zero, so negative quotients need a step down. For 199 in a
  // band of 200 to 500, -100 / 300 gives 0, which becomes -1; left at 0, the level would look as
  // if it were inside the band.
  if (answer * den > num) {
    --answer;
  }
  Assert(answer * den <= num);
  Assert(answer <= 100);
  // Only the lower side needs a bound, as the answer is at most 100. A level of 0 under a band
  // from 100000000 to 100000001 would give -10000000000.
  return static_cast<int>(std::max<long long>(answer, INT_MIN));
}

std::string UtilityDispatcherDefinition::GetPercentColor(int percent) {
  if (percent == 100) {
    return "green";
  }
  if (percent < 0) {
    return "red";
  }
  Assert(0 <= percent && percent < 100);
  return "white";
}

// The band runs from the threshold of the cup held to that of the next one, starting at 0 without
// a cup. Any other word fails the assertion, so callers pass a cup from ReadCup or one set in
// RefreshIndicators.
void UtilityDispatcherDefinition::GetBand(Kind kind, const std::string& cup, int& low, int& high) {
  const Level& level = _levels[kind];
  if (cup == "None") {
    low = 0;
    high = level.bronzeCupLevel;
  } else if (cup == "Bronze") {
    low = level.bronzeCupLevel;
    high = level.silverCupLevel;
  } else if (cup == "Silver" || cup == "Gold") {
    // A gold tank keeps the silver band, so its indicators stay full above the gold thresholds.
    low = level.silverCupLevel;
    high = level.goldCupLevel;
  } else {
    Assert(false);
  }
  const std::string name = KIND_NAMES[kind];
  AssertKind(low < high, name + "LowLevel < " + name + "HighLevel");
}

// Clamped to 0 .. 1, so unlike the percent it does not tell a level below the band from one at its
// low end.
float UtilityDispatcherDefinition::IndicatorValue(int level, int low, int high) {
  const float value = static_cast<float>(level - low) / static_cast<float>(high - low);
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

int UtilityDispatcherDefinition::ReadLevelValue(Kind kind) { return _levels[kind].level->GetValue(); }

// A sale larger than the level leaves 0, which keeps the stored level from going negative: 50 from
// 20 gives 0.
int UtilityDispatcherDefinition::LevelAfterSale(int level, int difference) {
  return level < difference ? 0 : level - difference;
}

void UtilityDispatcherDefinition::Add(Kind kind, const std::string& amount, const std::string& sample) {
  // Read before the level changes, because RefreshIndicators may raise the cup. With bronze at
  // 100, going from 90 to 110 must be judged by the old band ending at 100; in the new band, which
  // ends at silver, the crossing would go unnoticed.
  const std::string oldCup = ReadCup();
  const int difference = ParseDifference(amount);
  const int before = ReadLevelValue(kind);
  const int value = money::CappedSum(before, difference);
  _levels[kind].level->SetValue(value);
  RefreshIndicators();

  int low = 0;
  int high = 0;
  GetBand(kind, oldCup, low, high);
  // Only the purchase that crosses the high end restarts the effect, and it does so in place of
  // the sample. Falling below that end by a sale makes a later crossing count again.
  if (before < high && value >= high) {
    MessageServer::SendMessage(_levels[kind].effectName, "restart");
    ReportFirst100Percents(REPORT_NAMES[kind]);
  } else {
    Sound::soundSystem.PlaySampleEx(sample, Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
  MessageServer::SendMessage(_levels[kind].flashName, "flash");
}

void UtilityDispatcherDefinition::Sub(Kind kind, const std::string& amount) {
  const int difference = ParseDifference(amount);
  _levels[kind].level->SetValue(LevelAfterSale(ReadLevelValue(kind), difference));
  RefreshIndicators();
}

// The parameter is an amount, a slash and a name, as in "30/shark". Two hints with different names
// may overlap, so a new one can arrive before the old one is withdrawn.
void UtilityDispatcherDefinition::AddHint(Kind kind, const std::string& parameter) {
  const size_t slashPos = parameter.find('/');
  Assert(slashPos != std::string::npos);
  const std::string name = parameter.substr(slashPos + 1);
  std::vector<std::string>& hintSet = _levels[kind].hintSet;
  const std::string field = std::string("_") + KIND_NAMES[kind] + "HintSet";
  AssertKind(hintSet.size() < 2, field + ".size() < 2");
  AssertKind(hintSet.size() == 0 || hintSet[0] != name, field + ".size() == 0 || " + field + "[0] != name");
  hintSet.push_back(name);

  const int level = money::CappedSum(ReadLevelValue(kind), ParseDifference(parameter.substr(0, slashPos)));
  int low = 0;
  int high = 0;
  GetBand(kind, ReadCup(), low, high);
  MessageServer::SendMessage(_levels[kind].indicatorName,
                             "hint value " + Float::ToString(IndicatorValue(level, low, high)));
}

// Hints leave in the order they came, so the name must be that of the oldest. While a second one
// remains, "no hint" is held back and the indicator keeps the value sent last.
void UtilityDispatcherDefinition::RemoveHint(Kind kind, const std::string& name) {
  std::vector<std::string>& hintSet = _levels[kind].hintSet;
  const std::string field = std::string("_") + KIND_NAMES[kind] + "HintSet";
  AssertKind(hintSet.size() >= 1, field + ".size() >= 1");
  AssertKind(hintSet[0] == name, field + "[0] == name");
  hintSet.erase(hintSet.begin());
  if (hintSet.empty()) {
    MessageServer::SendMessage(_levels[kind].indicatorName, "no hint");
  }
}

// One flag serves all three kinds, so only the first kind to fill its band is reported for a
// player. It is set before sending, so a message that led back here would not be reported twice.
void UtilityDispatcherDefinition::ReportFirst100Percents(const std::string& kindName) {
  if (_has100PercentsReached->GetValue()) {
    return;
  }
  _has100PercentsReached->SetValue(true);
  MessageServer::SendMessage(_first100Percents.receiver, _first100Percents.message + kindName,
                             _first100Percents.origin);
}
