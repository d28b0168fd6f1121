// UtilityDispatcherDefinition: a tank's fish, beauty and comfort levels, their indicators and the cups they earn.
#pragma once

#include <string>
#include <vector>

#include "core/DataChecks.h"
#include "gui/Definition.h"
#include "gui/MessageReceiver.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PlayerChangeListener.h"
#include "storage/Variable.h"

// Reads "messageReceiver", "cup" ("variableName"), "wonCup" and "first100Percents" ("receiver",
// "message") and one element per kind, "fish", "beauty" and "comfort" (thresholds "bronzeCupLevel" <
// "silverCupLevel" < "goldCupLevel", all above 0; the per-player variables "utilityLevelVariable",
// "indicatorVariable", "percentVariable", "percentColorVariable"; the receivers "indicatorName",
// "effect100" and "flash"). Purchases raise a level ("fish add " + N, "beauty add " + N, "comfort add
// " + N + "/sound " + S), sales lower it ("fish sub " + N, "beauty sub " + N); the cup only ever rises,
// and only when all three levels have reached its thresholds. A level stops at the largest int; a stored
// level below 0 or below what a sale takes, and a stored cup other than the four, are told as faults of
// the save. Every hint shown on an indicator must be removed, oldest first, before the definition goes.
class UtilityDispatcherDefinition : public Definition, public MessageReceiver {
 public:
  enum Kind { FISH = 0, BEAUTY = 1, COMFORT = 2, KIND_COUNT = 3 };
  // A stored level is never below 0; one below is told as a fault of the save.
  static constexpr DataRule<int> LEVEL = AtLeast(0);
  // The words of a tank's stored cup.
  static constexpr DataWord<const char*> CUP_WORDS[] = {
      {"None", "None"}, {"Bronze", "Bronze"}, {"Silver", "Silver"}, {"Gold", "Gold"}};

  explicit UtilityDispatcherDefinition(WeakObjectSmartPointer<XmlElement> xe);
  ~UtilityDispatcherDefinition() noexcept(false) override;

  void AcceptMessage(const std::string& message) override;
  // "get new <kind> level " + N and "will <fish|beauty> level become negative " + N.
  std::string AcceptMessageWithReply(const std::string& message) override;

  // Stores the defaults of the new player's levels and cup, then refreshes.
  void AfterPlayerChange();
  // Awards the cups the levels have earned and writes every indicator, percentage and colour.
  void RefreshIndicators();

  // floor((min(value, high) - low) * 100 / (high - low)): at most 100, negative below the band.
  static int CalcPercent(int value, int lowValue, int highValue);
  // "green" at 100, "red" below 0, "white" between.
  static std::string GetPercentColor(int percent);

 private:
  struct Level {
    int bronzeCupLevel;
    int silverCupLevel;
    int goldCupLevel;
    std::string levelName;                          // of the per-player level
    ObjectSmartPointer<Variable<int>> level;        // default 0, never below 0
    ObjectSmartPointer<Variable<float>> indicator;  // 0..1, must exist
    std::vector<std::string> hintSet;               // the hints shown now, oldest first; at most 2
    std::string indicatorName;                      // the progress bar that shows the hints
    ObjectSmartPointer<Variable<int>> percent;      // must exist
    ObjectSmartPointer<Variable<std::string>> percentColor;  // must exist
    std::string effectName;                         // gets "restart" when an add fills the bar
    std::string flashName;                          // gets "flash" after every add
  };

  void ReadLevel(Kind kind, WeakObjectSmartPointer<XmlElement> xe);
  // The levels between which the indicator of the kind runs under the cup.
  void GetBand(Kind kind, const std::string& cup, int& low, int& high);
  // The share of the band that the level reaches, within [0, 1].
  static float IndicatorValue(int level, int low, int high);
  // The stored level, checked not to be negative.
  int ReadLevelValue(Kind kind);
  // level - difference, which a sale leaves, and 0 at the least: the level is the sum of what was bought
  // at the prices of then, and a price that the data raised since may take more than it holds.
  static int LevelAfterSale(int level, int difference);
  // The stored cup, checked to be one of the four words.
  std::string ReadCup();
  void Add(Kind kind, const std::string& amount, const std::string& sample);
  void Sub(Kind kind, const std::string& amount);
  void AddHint(Kind kind, const std::string& parameter);
  void RemoveHint(Kind kind, const std::string& name);
  void ReportFirst100Percents(const std::string& kindName);

  Level _levels[KIND_COUNT];
  std::string _cupName;
  ObjectSmartPointer<Variable<std::string>> _cup;  // "None", "Bronze", "Silver" or "Gold"
  ObjectSmartPointer<Variable<bool>> _has100PercentsReached;
  ObjectSmartPointer<ReceiverAndMessage> _wonCup;
  AddressedMessage _first100Percents;  // its message is followed by the kind's name
  ObjectSmartPointer<PlayerChangeListener> _playerKeeper;  // tells this definition of player changes
};
