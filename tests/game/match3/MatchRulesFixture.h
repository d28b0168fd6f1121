// Match-three rules tests: a hand-set field whose effects, messages and samples are journalled, with a score table and a player.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FieldFixture.h"
#include "MatchThreeFixture.h"
#include "app/SoundSystem.h"
#include "game/match3/ClippedEffect.h"
#include "graphics/ParticleEffect.h"
#include "storage/PermanentStorage.h"

namespace matchtest {

// One effect the rules started through the field's hooks.
struct StartedEffect {
  std::string kind;  // "hide", "clear", "breaking", "boom", "create", "remover"
  float x;
  float y;
  float value;  // the hide time or the remover's delay
  bool flag;    // golden paint, or a double lock
};

// The field with its effects journalled instead of made, and its received messages kept.
class RulesField : public fieldtest::GridField {
 public:
  RulesField(WeakObjectSmartPointer<XmlElement> xe, ObjectSmartPointer<AnimationService> look)
      : GridField(xe, look) {}

  void AcceptMessage(const std::string& message) override { received.push_back(message); }

  void AddEffect(int layer, ObjectSmartPointer<EffectBase> effect) override {
    added.push_back(std::make_pair(layer, effect));
  }
  void StartHidePieceEffect(const FPoint& centre, ObjectSmartPointer<AnimationService>, float duration) override {
    started.push_back({"hide", centre.GetX(), centre.GetY(), duration, false});
  }
  void StartClearPieceEffect(const FPoint& centre, bool golden) override {
    started.push_back({"clear", centre.GetX(), centre.GetY(), 0.4f, golden});
  }
  void StartBreakingUpEffect(const FPoint& centre, bool isDouble) override {
    started.push_back({"breaking", centre.GetX(), centre.GetY(), 0.0f, isDouble});
  }
  void StartBoomTextEffect(const FPoint& position) override {
    started.push_back({"boom", position.GetX(), position.GetY(), 0.0f, false});
  }
  void StartCreateBombEffect(const FPoint& centre) override {
    started.push_back({"create", centre.GetX(), centre.GetY(), 0.0f, false});
  }
  // The strike visits the targets backwards, reaching the k-th of them after k tenths of a second.
  void StartSplashEffect(std::vector<FPoint>& targets, std::vector<float>& arrivalTimes) override {
    splashTargets = targets;
    std::vector<FPoint> reversed(targets.rbegin(), targets.rend());
    targets = reversed;
    arrivalTimes.clear();
    for (size_t k = 0; k < targets.size(); ++k) {
      arrivalTimes.push_back(0.1f * static_cast<float>(k));
    }
    arrivalTimes.push_back(0.1f * static_cast<float>(targets.size()));
  }
  void StartSplashRemoverEffect(const FPoint& position, ObjectSmartPointer<AnimationService>, float delay) override {
    started.push_back({"remover", position.GetX(), position.GetY(), delay, false});
  }

  // How many effects of a kind were started.
  int Started(const std::string& kind) const {
    int count = 0;
    for (const StartedEffect& effect : started) {
      count += effect.kind == kind ? 1 : 0;
    }
    return count;
  }
  // The texts of the floating text effects added, in order, clipped or not.
  std::vector<std::string> FloatingTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : added) {
      const ObjectSmartPointer<EffectBase> effect = Unclipped(entry.second);
      if (effect.InstanceOf<FloatingTextEffect>()) {
        texts.push_back(effect.DynamicCast<FloatingTextEffect>()->text);
      }
    }
    return texts;
  }
  // The effect that a clipped one draws; any other as it is.
  static ObjectSmartPointer<EffectBase> Unclipped(const ObjectSmartPointer<EffectBase>& effect) {
    return effect.InstanceOf<ClippedEffect>() ? effect.DynamicCast<ClippedEffect>()->GetEffect() : effect;
  }

  using RifGameFieldControl::_activeBombs;
  using RifGameFieldControl::_allPaints;
  using RifGameFieldControl::_bombsSinceLightning;
  using RifGameFieldControl::_bonusPrototypes;
  using RifGameFieldControl::_explosionWaves;
  using RifGameFieldControl::_fallEffects;
  using RifGameFieldControl::_fieldEffects;
  using RifGameFieldControl::_gameTimeCounter;
  using RifGameFieldControl::_goldenCount;
  using RifGameFieldControl::_hintPoint;
  using RifGameFieldControl::_hintQueue;
  using RifGameFieldControl::_levelMoney;
  using RifGameFieldControl::_levelScore;
  using RifGameFieldControl::_levelTime;
  using RifGameFieldControl::_lightningDue;
  using RifGameFieldControl::_lockScoreSum;
  using RifGameFieldControl::_moneyPrefix;
  using RifGameFieldControl::_moneySuffix;
  using RifGameFieldControl::_pieceScoreSum;
  using RifGameFieldControl::_scores;
  using RifGameFieldControl::_selection;
  using RifGameFieldControl::_silverCount;
  using RifGameFieldControl::_slowMotion;
  using RifGameFieldControl::_swapMatched;
  using RifGameFieldControl::TO_LIGHNING_ENOUGH;
  using RifGameFieldControl::ScoreOf;

  std::vector<std::string> received;
  std::vector<std::pair<int, ObjectSmartPointer<EffectBase>>> added;
  std::vector<StartedEffect> started;
  std::vector<FPoint> splashTargets;  // as the field gave them, before the strike ordered them
};

// The samples the rules play, in the order they are loaded.
const char* const SAMPLES[] = {"match",     "create_bonus", "lock_destroy", "clear_gold", "last_gold1",
                               "last_gold2", "bomb1",       "bomb2",        "bomb3",      "bomb4",
                               "lightning", "item_exploid"};

// A sample played: its name and pan.
struct Played {
  std::string name;
  int pan;
  bool operator==(const Played& other) const { return name == other.name && pan == other.pan; }
};

inline std::ostream& operator<<(std::ostream& out, const Played& played) {
  return out << played.name << " " << played.pan;
}

// The field at (100, 50) on the recording device and mixer, with every score key at a distinct value.
class MatchRulesTest : public match3test::MatchThreeTest {
 protected:
  ~MatchRulesTest() noexcept override {}

  void SetUp() override {
    MatchThreeTest::SetUp();
    // The base loaded "time_shine" as the first handle; each sample here takes the next one.
    int handle = 2;
    for (const char* name : SAMPLES) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 64);
      _sampleNames[handle++] = name;
    }
    for (const char* effect : {"FireCrackerEffect", "BlackBombEffect", "DynamitEffect", "NukeEffect",
                               "TerrificFallEffect", "SpectacularFallEffect", "ChipRemoverBomb"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    _bass.ClearCalls();
    NewField();
  }
  void TearDown() override {
    _field = ObjectSmartPointer<RulesField>();
    _look = ObjectSmartPointer<AnimationService>();
    _animation = ObjectSmartPointer<Animation>();
    _bonusAnimation = ObjectSmartPointer<Animation>();
    _element = ObjectSmartPointer<XmlElement>();
    MatchThreeTest::TearDown();
  }

  // A field as the set-up made it, with the player's bonus variables forgotten: one row of a table.
  void NewField() {
    for (const char* name : {"haveCrakerLastLevelFallIn", "haveBlackBombLastLevelDone", "firstLigthning",
                             "fire_cracker_hint", "black_bomb_hint", "dynamit_hint", "nuke_hint", "three_hint"}) {
      if (PermanentStorage::IsLocalNameDefined(name)) {
        PermanentStorage::UndefLocalName(name);
      }
    }
    _field = ObjectSmartPointer<RulesField>();
    _look = ObjectSmartPointer<AnimationService>();
    _drawn.clear();
    _bonusDrawn.clear();
    _animation = ObjectSmartPointer<Animation>(new fieldtest::ChipAnimation(_drawn));
    _look = ObjectSmartPointer<AnimationService>(new AnimationService(WeakObjectSmartPointer<Animation>(_animation)));
    _bonusAnimation = ObjectSmartPointer<Animation>(new fieldtest::ChipAnimation(_bonusDrawn));
    _element = testsupport::ParseElement(
        "<RifGameFieldControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"GameField\"/>"
        "</RifGameFieldControl>");
    _field = ObjectSmartPointer<RulesField>(new RulesField(WeakObjectSmartPointer<XmlElement>(_element), _look));
    ObjectSmartPointer<AnimationService> bonusLook(
        new AnimationService(WeakObjectSmartPointer<Animation>(_bonusAnimation)));
    for (int kind = 1; kind <= 5; ++kind) {
      Field()._bonusPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(bonusLook, 0, 0)));
    }
    const std::pair<const char*, float> scores[] = {
        {"lock", 40}, {"doubleLock", 70}, {"clearMatch3", 30}, {"clearMatch4", 50}, {"clearMatch5", 80},
        {"clearMatch6", 120}, {"clearMatch7", 200}, {"fireCrackerClear", 11}, {"blackBombClear", 12},
        {"dynamitClear", 13}, {"nukeClear", 14}, {"lightningClear", 15}, {"multiplelExploids", 25},
        {"silver", 2.5f}, {"golden", 6.4f}, {"krugMoneyAddon", 9}, {"timeBonus", 0.5f},
        {"levelScoreBonusMul", 0.1f}};
    for (const auto& score : scores) {
      Field()._scores[score.first] = score.second;
    }
    Field()._allPaints = 20;
    Field()._moneyPrefix = "$";
    Field()._moneySuffix = "!";
    _bass.ClearCalls();
  }

  RulesField& Field() { return *_field.operator->(); }

  // The samples played since the last call, by name and pan.
  std::vector<Played> TakePlayed() {
    std::vector<Played> played;
    for (const std::string& call : _bass.Calls()) {
      unsigned handle = 0;
      int start = 0, freq = 0, volume = 0, pan = 0, loop = 0;
      if (std::sscanf(call.c_str(), "BASS_SamplePlayEx(%u, %d, %d, %d, %d, %d)", &handle, &start, &freq, &volume, &pan,
                      &loop) == 6) {
        played.push_back({_sampleNames[static_cast<int>(handle)], pan});
      }
    }
    _bass.ClearCalls();
    return played;
  }
  // The names alone.
  std::vector<std::string> TakePlayedNames() {
    std::vector<std::string> names;
    for (const Played& played : TakePlayed()) {
      names.push_back(played.name);
    }
    return names;
  }

  std::vector<fieldtest::DrawnFrame> _drawn;
  std::vector<fieldtest::DrawnFrame> _bonusDrawn;
  ObjectSmartPointer<Animation> _animation;
  ObjectSmartPointer<Animation> _bonusAnimation;
  ObjectSmartPointer<AnimationService> _look;
  ObjectSmartPointer<XmlElement> _element;
  ObjectSmartPointer<RulesField> _field;
  std::map<int, std::string> _sampleNames;
};

}  // namespace matchtest
