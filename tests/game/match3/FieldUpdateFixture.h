// Match-three update tests: the rules' journalled field with its real per-frame update, a timer bar, and the screens the level's flow talks to.
#pragma once

#include <string>
#include <vector>

#include "MatchRulesFixture.h"
#include "gui/ControlFactory.h"
#include "support/RecordingReceiver.h"

namespace updatetest {

using testsupport::RecordingReceiver;

// The journalled field running its own update.
class UpdateField : public matchtest::RulesField {
 public:
  UpdateField(WeakObjectSmartPointer<XmlElement> xe, ObjectSmartPointer<AnimationService> look)
      : RulesField(xe, look) {}
  void Update(float dt) override { RifGameFieldControl::Update(dt); }

  using RifGameFieldControl::_appearWave;
  using RifGameFieldControl::_arrowBounceClock;
  using RifGameFieldControl::_delayIdleRestart;
  using RifGameFieldControl::_fieldStartClock;
  using RifGameFieldControl::_hasPossibleMove;
  using RifGameFieldControl::_helpClock;
  using RifGameFieldControl::_hintPause;
  using RifGameFieldControl::_idleInterval;
  using RifGameFieldControl::_idleTime;
  using RifGameFieldControl::_isBubbleOpen;
  using RifGameFieldControl::_isFieldReady;
  using RifGameFieldControl::_isGamePaused;
  using RifGameFieldControl::_isHintPaused;
  using RifGameFieldControl::_isHintShown;
  using RifGameFieldControl::_isHurryUpShown;
  using RifGameFieldControl::_isLevelJustLoaded;
  using RifGameFieldControl::_isReshuffling;
  using RifGameFieldControl::_isTimerStopped;
  using RifGameFieldControl::_levelNumber;
  using RifGameFieldControl::_levelTimeCounter;
  using RifGameFieldControl::_lightningCount;
  using RifGameFieldControl::_moneyText;
  using RifGameFieldControl::_readyGoEffectStartClock;
  using RifGameFieldControl::_isRestoring;
  using RifGameFieldControl::_scoreText;
  using RifGameFieldControl::_slowMotionCurve;
  using RifGameFieldControl::_stillTime;
  using RifGameFieldControl::_timerRiseLeft;
  using RifGameFieldControl::_darkeningFlare;
  using RifGameFieldControl::IsReshuffleDue;
  using RifGameFieldControl::MoveResolution;
  using RifGameFieldControl::ResolveMoves;
  using RifGameFieldControl::StartFieldAppear;
};

// The samples the update plays, after the rules' own.
const char* const FLOW_SAMPLES[] = {"level_start", "timer_rising", "field_appear", "item_fall",   "item_success",
                                    "field_hide",  "time_is_out",  "time_out",     "no_more_moves", "hint_show",
                                    "item_wrong"};
// The screens the field's flow (and its reshuffle) send to.
const char* const SCREENS[] = {"FieldHurryUpScreen", "Statistics modal dialog", "Game field modal dialog",
                               "RifFieldStatistic", "fieldReminder"};

// The rules' field at (100, 50) with a 60 s level of 20 painted cells whose timer runs, on a player
// at level 2 in the second lap; the screens beside it note their messages in _screens.
class FieldUpdateTest : public matchtest::MatchRulesTest {
 protected:
  ~FieldUpdateTest() noexcept override {}

  void SetUp() override {
    MatchRulesTest::SetUp();
    int handle = _sampleNames.rbegin()->first + 1;
    for (const char* name : FLOW_SAMPLES) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 8);
      _sampleNames[handle++] = name;
    }
    for (const char* effect : {"QuenborStartLevel", "CreateBonusEffect", "NoMovesReshuffle"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    for (const char* name : SCREENS) {
      _receivers.push_back(ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver(name)));
      _receivers.back()->JournalInto(_screens, ": ");
    }
    _folder.Write("GameplayCost.xml", "<GameplayCost><CupBonus><a n=\"11\" s=\"5\"/></CupBonus></GameplayCost>");
    for (const char* cup : {"1 Cup", "2 Cup", "3 Cup"}) {
      PermanentStorage::SetLocalString(cup, "None");
    }
    PermanentStorage::SetLocalInt("LevelNumber", 2);
    PermanentStorage::SetLocalInt("Lap Number", 2);
    PermanentStorage::SetLocalInt("silverCountInt", 20);
    PermanentStorage::SetLocalInt("goldenCountInt", 0);
    PermanentStorage::SetLocalInt("Money", 1000);
    PermanentStorage::SetLocalInt("Levels lost", 3);
    NewUpdateField();
  }
  void TearDown() override {
    _field = ObjectSmartPointer<matchtest::RulesField>();
    _timer = ObjectSmartPointer<Control>();
    _receivers.clear();
    MatchRulesTest::TearDown();
  }

  // The rules' field made again as one that runs its update, with its timer and variables.
  void NewUpdateField() {
    const std::map<std::string, float> scores = Field()._scores;
    _field = ObjectSmartPointer<matchtest::RulesField>();
    _field = ObjectSmartPointer<matchtest::RulesField>(new UpdateField(WeakObjectSmartPointer<XmlElement>(_element), _look));
    ObjectSmartPointer<AnimationService> bonusLook(
        new AnimationService(WeakObjectSmartPointer<Animation>(_bonusAnimation)));
    for (int kind = 1; kind <= 5; ++kind) {
      Field()._bonusPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(bonusLook, 0, 0)));
    }
    Field()._scores = scores;
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<GameTimeCounter hideProcess=\"0.25\" minScale=\"0.5\"><position x=\"0\" y=\"0\"/></GameTimeCounter>");
    _timer = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    UpdateField& field = Flow();
    field._gameTimeCounter = _timer.DynamicCast<GameTimeCounter>();
    field._levelNumber = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
        new PermanentVariableOrDef<Local, int>("LevelNumber", 1));
    field._scoreText = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>("Level score text", "0"));
    field._moneyText = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
        new PermanentVariableOrDef<Local, std::string>("Level money text", "0"));
    field._allPaints = 20;
    field._moneyPrefix = "$";
    field._moneySuffix = "!";
    field._levelTime = 60;
    field._levelTimeCounter = 60.0f;
    field._isLevelJustLoaded = false;
    field._gameTimeCounter->SetProgress(1.0f);
    _bass.ClearCalls();
  }

  UpdateField& Flow() { return *_field.DynamicCast<UpdateField>().operator->(); }

  // Starts a short linear move of the cell's piece in place; it ends within one step of 0.1 s and is
  // dropped in the step after.
  void Move(int x, int y) {
    UpdateField& field = Flow();
    field.Piece(x, y).StartMove(field.GetCellX(x), field.GetCellY(y), field.GetCellX(x), field.GetCellY(y), 1.0f,
                                1.0f, 0.05f, 0, 0.0f, 0.0f, 0.0f);
  }
  // Runs the update in steps of dt.
  void Run(int steps, float dt = 0.1f) {
    for (int i = 0; i < steps; ++i) {
      Flow().Update(dt);
    }
  }
  // The screens' messages since the last call.
  std::vector<std::string> TakeScreens() {
    std::vector<std::string> taken;
    taken.swap(_screens);
    return taken;
  }

  ObjectSmartPointer<Control> _timer;
  std::vector<std::string> _screens;
  std::vector<ObjectSmartPointer<RecordingReceiver>> _receivers;
};

}  // namespace updatetest
