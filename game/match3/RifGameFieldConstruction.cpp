// RifGameFieldControl: construction from the screen's element, "GameplayCost.xml" and "ini.xml", and the player's level on a player change.
#include <string>

#include "app/RenderDevice.h"
#include "app/ScriptMap.h"
#include "app/ScriptNumbers.h"
#include "core/AssertOrReturn.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/Float.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "core/ReadingContext.h"
#include "game/GameBounds.h"
#include "game/match3/FieldCell.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldFonts.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "graphics/AnimationService.h"
#include "graphics/FlarePosition.h"
#include "graphics/ResourceManager.h"
#include "graphics/Texture.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentStorage.h"
#include "storage/PlayerChangeListener.h"

namespace {

// The score table's attributes read as integers and kept as floats, then those read as floats.
const char* const INT_SCORES[] = {"doubleLock",       "lock",           "clearMatch3",       "clearMatch4",
                                  "clearMatch5",      "clearMatch6",    "clearMatch7",       "fireCrackerClear",
                                  "blackBombClear",   "multiplelExploids", "dynamitClear",   "nukeClear",
                                  "lightningClear"};
const char* const FLOAT_SCORES[] = {"silver", "golden"};
const char* const EXTRA_COSTS[] = {"pieceExploid", "lockExploid", "excellentTime", "terrificTime", "spectacularTime"};

// The tuning values of the field, and one of the tank's, which it reads itself
// (game/aquarium/ZOrderControl.cpp); and the parts of the score table.
const char* const TUNING_FILE = "ini.xml";
const char* const TANK_TUNING_KEY = "NEXT_WISH_TIME";
const DataWord<bool> SCORE_TABLE_PARTS[] = {{"paintScores", true}, {"CupBonus", true}};

const char* const TEXTURE_IDS[] = {"locks",       "cell_glow", "silver",   "golden",      "blue",
                                   "scope",       "left_arrow", "right_arrow", "down_arrow", "up_arrow",
                                   "lock_pieces", "golden_glow", "silver_glow"};
const char* const BONUS_ANIMATIONS[] = {"fire_cracker_ani", "black_bomb_ani", "dynamit_ani", "nuke_ani",
                                        "lightning_ani"};

// The times of the field's motions (a swap, a piece vanishing, a bomb's wave step), seconds: the motions
// divide by them, and play waits for them.
constexpr DataRule<float> MOTION_TIME = Between(bounds::MIN_STEP_SECONDS, 10.0f);
// A starting fall speed in pixels per second: at 5000 a piece crosses the window in a tenth of a second.
constexpr DataRule<float> FALL_SPEED = Between(0.0f, 5000.0f);

// Paint shine: a flare of 0.75 s every 40 to 50 s, the first after 15 s.
constexpr float PAINT_SHINE_LIFE = 0.75f;
constexpr float PAINT_SHINE_PAUSE_MIN = 40.0f;
constexpr float PAINT_SHINE_PAUSE_MAX = 50.0f;
constexpr float PAINT_SHINE_FIRST = 15.0f;

// Hands the player changes to the field that owns it.
class FieldPlayerChangeKeeper : public PlayerChangeListener {
 public:
  explicit FieldPlayerChangeKeeper(RifGameFieldControl* field) : _field(field) {}
  ~FieldPlayerChangeKeeper() noexcept(false) override = default;
  void BeforePlayerChange() override { _field->BeforePlayerChange(); }
  void AfterPlayerChange() override { _field->AfterPlayerChange(); }
  // The field on show is what was just stored: a settled level stays on show as it ended.
  CommitNotice NoticeOfCommit() const override { return CommitNotice::BEFORE_ONLY; }

 private:
  RifGameFieldControl* _field;  // the owner, which outlives the keeper
};

ObjectSmartPointer<AnimationService> NewLook(const std::string& animationId) {
  return ObjectSmartPointer<AnimationService>(
      new AnimationService(Core::resourceManager.GetAnimation(animationId).GetPointer()));
}

}  // namespace


RifGameFieldControl::RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : RifGameFieldControl(parent, xe, BareField()) {
  _timeMultiplier = ObjectSmartPointer<TimeMultiplier>(new TimeMultiplier());
  _isLevelJustLoaded = true;

  _gameTimeCounter = ObjectSmartPointer<GameTimeCounter>(
      new GameTimeCounter(WeakObjectSmartPointer<Control>(), xe->GetRequiredChild("GameTimeCounter")));
  _fieldEditor = ObjectSmartPointer<FieldEditor>(new FieldEditor(xe->GetRequiredChild("FieldEditor")));

  _levelName = "";
  _center = _position;

  _toExit = ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(xe->GetRequiredChild("toExit")));
  _levelPrefix = Core::resourceManager.GetString(xe->GetRequiredChild("levelPrefix")->GetStringAttribute("resourceName"));
  _lockPieces.clear();
  ReadChildren(xe->GetRequiredChild("lockPieces"), ChildCount::ANY, "point",
               [this](WeakObjectSmartPointer<XmlElement> pointXml) { _lockPieces.push_back(pointXml->GetPoint()); });

  ReadGameplayCost();

  _scorePosition = xe->GetRequiredChild("scorePosition")->GetPoint();
  WeakObjectSmartPointer<XmlElement> startTime = xe->GetRequiredChild("startTime");
  _fieldStart = ReadAttribute(startTime, "fieldStart", bounds::DURATION);
  _fieldStartClock = _fieldStart;
  _readyGoEffectStart = ReadAttribute(startTime, "readyGoEffectStart", bounds::DURATION);
  _readyGoEffectStartClock = _readyGoEffectStart;

  ChooseIdleInterval();

  WeakObjectSmartPointer<XmlElement> receivers = xe->GetRequiredChild("receivers");
  _hidePanelId = receivers->GetStringAttribute("hidePanelId");
  _hidePanelOrigin = MessageOrigin::Of(receivers);
  _origin = MessageOrigin::Of(xe);
  _scoreId = receivers->GetStringAttribute("scoreId");
  _moneyId = receivers->GetStringAttribute("moneyId");
  _levelId = receivers->GetStringAttribute("levelId");

  for (const char* id : TEXTURE_IDS) {
    _textures.push_back(Core::resourceManager.GetTexture(id));
  }
  for (const char* id : BONUS_ANIMATIONS) {
    _bonusPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(NewLook(id), 0, 0)));
  }
  // The floating texts are drawn long after the field is read: a font that no list loads is told here.
  for (const char* font : {fieldfonts::BOOM, fieldfonts::SCORES}) {
    if (!Render::device.DoesFontExist(font)) {
      ReportNotFound("Font", font);
    }
  }
  _silverPieceFlare = NewLook("silver_piece_flare");
  _goldenPieceFlare = NewLook("golden_piece_flare");
  for (int color = 0; color <= LAST_PLAYABLE_CHIP_COLOR; ++color) {
    _chipPrototypes.push_back(
        ObjectSmartPointer<RifPiece>(new RifPiece(NewLook("chip_anim" + std::to_string(color)), 0, 0)));
  }

  ReadTuning();

  _selection.clear();
  _appearWave._clock = ObjectSmartPointer<FlarePosition>(new FlarePosition(0.0f, true, 0.0f, 0.0f, 0.0f));
  _paintShineClock = ObjectSmartPointer<FlarePosition>(new FlarePosition(
      PAINT_SHINE_LIFE, false, PAINT_SHINE_PAUSE_MIN, PAINT_SHINE_PAUSE_MAX, PAINT_SHINE_FIRST));
  _levelNumber = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(new PermanentVariableOrDef<Local, int>("LevelNumber", 1));

  _playerChangeKeeper = ObjectSmartPointer<PlayerChangeListener>(new FieldPlayerChangeKeeper(this));
  AfterPlayerChange();
}

RifGameFieldControl::~RifGameFieldControl() noexcept(false) {
  if (_playerChangeKeeper != NULL) {
    _playerChangeKeeper->BeforeDestruction();
    _playerChangeKeeper = ObjectSmartPointer<PlayerChangeListener>();
  }
}

void RifGameFieldControl::ReadGameplayCost() {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(SCORE_TABLE_FILE));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  AssertOrReturn(root != NULL, );
  CheckRootName(root, "GameplayCost", Quoted(SCORE_TABLE_FILE));
  ReadChildren(root, ChildCount::ANY, SCORE_TABLE_PARTS, [](WeakObjectSmartPointer<XmlElement>, bool) {});
  WeakObjectSmartPointer<XmlElement> paintScores = GetChildOnce(root, "paintScores");
  if (paintScores == NULL) {
    ReportHoldsNone(root, "<paintScores>");
    return;
  }
  // Points and coins of one deed: their totals over a level are summed within an int.
  for (const char* name : INT_SCORES) {
    _scores[name] = static_cast<float>(ReadAttribute(paintScores, name, gamebounds::AMOUNT));
  }
  // The paint values are floats that the data may write as whole numbers.
  ReadingContext context(paintScores);
  for (const char* name : FLOAT_SCORES) {
    const std::string text = paintScores->GetStringAttribute(name);
    const float value = text.find_first_of(".eE") == std::string::npos ? static_cast<float>(Int::Parse(text))
                                                                       : Float::Parse(text);
    _scores[name] = CheckAttribute(paintScores, name, value, gamebounds::FLOAT_AMOUNT);
  }
  _scores["krugMoneyAddon"] = static_cast<float>(ReadAttribute(paintScores, "krugMoneyAddon", gamebounds::AMOUNT));
  for (const char* name : EXTRA_COSTS) {
    _extraCosts[name] = ReadAttribute(paintScores, name, gamebounds::AMOUNT);
  }
  // The cup bonus is read at a level's end, from the file as it is then; its entries are told now.
  WeakObjectSmartPointer<XmlElement> cupBonus = GetChildOnce(root, "CupBonus");
  if (cupBonus != NULL) {
    ReadCupBonus(cupBonus);
  }
  root->CheckAllVisited();
}

void RifGameFieldControl::ReadTuning() {
  ObjectSmartPointer<XmlDocument> ini(new XmlDocumentRead(TUNING_FILE));
  WeakObjectSmartPointer<XmlElement> root = ini->GetRoot();
  AssertOrReturn(root != NULL, );
  CheckRootName(root, "ini", Quoted(TUNING_FILE));
  // A hint that comes while the pause runs is asked for again after the pause: a pause within one
  // frame's step would ask it again in the same frame, and again, without end.
  HINT_PAUSE = ReadAttributeOrDef(root, "HINT_PAUSE", HINT_PAUSE, Between(0.5f, 60.0f));
  // The falls must come down, and soon: the field's 13 rows take at most 3.4 s at the least gravity.
  SetGravity(ReadAttributeOrDef(root, "GRAVITY", GetGravity(), Between(100.0f, 100000.0f)));
  HIDE_TIME = ReadAttributeOrDef(root, "HIDE_TIME", HIDE_TIME, MOTION_TIME);
  // The speeds a fall starts with; a landing bounces up with SOFT of its speed.
  SetPieceSpeed(ReadAttributeOrDef(root, "PIECE_SPEED", GetPieceSpeed(), FALL_SPEED));
  DELTA_SPEED = ReadAttributeOrDef(root, "DELTA_SPEED", DELTA_SPEED, FALL_SPEED);
  SOFT = ReadAttributeOrDef(root, "SOFT", SOFT, bounds::SHARE);
  EXCHANGE_TIME = ReadAttributeOrDef(root, "EXCHANGE_TIME", EXCHANGE_TIME, MOTION_TIME);
  // A drag of no length would choose a neighbour on the press itself; none is longer than the window.
  CHANGE_CELL_D = ReadAttributeOrDef(root, "CHANGE_CELL_D", CHANGE_CELL_D, Between(1.0f, 800.0f));
  TIME_BEFORE_HELP = ReadAttributeOrDef(root, "TIME_BEFORE_HELP", TIME_BEFORE_HELP, bounds::DURATION);
  TIME_FOR_NEXT = ReadAttributeOrDef(root, "TIME_FOR_NEXT", TIME_FOR_NEXT, bounds::DURATION);
  ONE_EXPLOID_TIME = ReadAttributeOrDef(root, "ONE_EXPLOID_TIME", ONE_EXPLOID_TIME, MOTION_TIME);
  // A count of bombs, a 1-based place in the level file and a count of painted cells.
  TO_LIGHNING_ENOUGH = ReadAttributeOrDef(root, "TO_LIGHNING_ENOUGH", TO_LIGHNING_ENOUGH, AtLeast(1));
  CYCLE_LEVEL = ReadAttributeOrDef(root, "CYCLE_LEVEL", CYCLE_LEVEL, AtLeast(1));
  TOO_LITTLE_PIECES = ReadAttributeOrDef(root, "TOO_LITTLE_PIECES", TOO_LITTLE_PIECES, AtLeast(0));
  // The tank's own value, which the tank reads with its rule: the file holds it, and nothing else.
  root->GetAttribute(TANK_TUNING_KEY);
  root->CheckAllVisited();
}

float RifGameFieldControl::GetTimeBonusK() {
  return ScriptMap::EvalFloatFunction("TimeBonusK", static_cast<float>(_levelTime), scriptnumbers::TIME_BONUS);
}

void RifGameFieldControl::BeforePlayerChange() {
  SettleBeforeSaving();
  ObjectSmartPointer<XmlElement> field(new XmlElement("Field"));
  const bool betaLog = PermanentStorage::GetGlobalBoolOrDef("betaLog", false);
  // A level whose timer bar has not risen yet is still to be played, not lost.
  const bool isTimeLeft = _gameTimeCounter->GetProgress() > 0.0f || (_levelTime > 0 && _levelTimeCounter > 0.0f);
  if (_allPaints > 0 && isTimeLeft && _sizeX > 0 && _sizeY > 0) {
    // A bubble still to be shown again after a restore stands as much as one on show.
    if (_isBubbleOpen || _isHintToRestore) {
      ObjectSmartPointer<XmlElement> hints(new XmlElement("hints"));
      hints->SetStringAttribute("message", _hintKey);
      hints->SetIntAttribute("x", _arrowX);
      hints->SetIntAttribute("y", _arrowY);
      hints->SetFloatAttribute("angle", _arrowAngle);
      field->AddChildNode(hints);
    }
    WriteWaitingHints(field);
    PermanentStorage::SetLocalInt("levelScore", _levelScore.GetRealScore());
    PermanentStorage::SetLocalInt("levelMoney", _levelMoney.GetRealScore());
    field->SetIntAttribute("matchCounter", _matchCounter);
    field->SetIntAttribute("sizeX", _sizeX);
    field->SetIntAttribute("sizeY", _sizeY);
    field->SetStringAttribute("levelName", _levelName);
    field->SetIntAttribute("levelTime", _levelTime);
    field->SetFloatAttribute("levelTimeCounter", _levelTimeCounter);
    std::string chips;
    for (int colour : _chips) {
      chips += Int::ToString(colour);
    }
    field->SetStringAttribute("chips", chips);
    for (int y = 0; y < _sizeY; ++y) {
      ObjectSmartPointer<XmlElement> line(new XmlElement("Line"));
      for (int x = 0; x < _sizeX; ++x) {
        line->AddChildNode(WriteCell(x, y));
      }
      field->AddChildNode(line);
    }
    if (betaLog) {
      Core::log.Write("Leaved game field level " + _levelName + " interrupt");
    }
    PermanentStorage::SetLocalBool("Need restart/continue level dialog", true);
  } else {
    PermanentStorage::SetLocalBool("Need restart/continue level dialog", false);
    ObjectSmartPointer<XmlElement> level(new XmlElement("level"));
    field->AddChildNode(level);
    // Every save of the field books the ended level's outcome once, however often the storage
    // commits before the next level starts.
    if (!_isLevelEndSaved) {
      _isLevelEndSaved = true;
      if (_allPaints > 0) {
        if (betaLog) {
          Core::log.Write("Leaved game field level " + _levelName + " lose");
        }
        _timeMultiplier->Adapt(*_gameTimeCounter.operator->());
      } else {
        for (const char* name : {"haveCrakerLastLevelFallIn", "haveBlackBombLastLevelDone"}) {
          if (PermanentStorage::GetLocalIntOrDef(name, -1) == 0) {
            PermanentStorage::SetLocalInt(name, 1);
          }
        }
        if (betaLog) {
          Core::log.Write("Leaved game field level " + _levelName + " success");
        }
        _levelName = GetNextLevelId(_levelName);
      }
    }
    level->SetStringAttribute("name", _levelName);
  }
  PermanentStorage::SetLocalXml("Game field", field);
}

void RifGameFieldControl::AfterPlayerChange() {
  _moneyPrefix = Core::resourceManager.GetString("MoneyPrefix");
  _moneySuffix = Core::resourceManager.GetString("MoneySuffix");
  _scoreText = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
      new PermanentVariableOrDef<Local, std::string>(_scoreId, "0"));
  _moneyText = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
      new PermanentVariableOrDef<Local, std::string>(_moneyId, "0"));
  _haveCrakerLastLevelFallIn = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
      new PermanentVariableOrDef<Local, int>("haveCrakerLastLevelFallIn", -1));
  _haveBlackBombLastLevelDone = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
      new PermanentVariableOrDef<Local, int>("haveBlackBombLastLevelDone", -1));
  _firstLigthning = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
      new PermanentVariableOrDef<Local, int>("firstLigthning", 0));
  _isGamePaused = false;
  _isLevelEndSaved = false;
  // The counters show their totals at once: nothing rolls up at a restore.
  _levelScore = ScoreCounter();
  _levelScore.Add(PermanentStorage::GetOrDef<Local>("levelScore", 0, gamebounds::AMOUNT));
  _levelScore.Update(1.0f);
  _levelMoney = ScoreCounter();
  _levelMoney.Add(PermanentStorage::GetOrDef<Local>("levelMoney", 0, gamebounds::AMOUNT));
  _levelMoney.Update(1.0f);

  if (!PermanentStorage::IsLocalNameDefined("Game field")) {
    // A player's first level has the ornaments it shows when it is resumed.
    _levelName = "";
    LoadLevel(_levelName);
    BuildFieldFrameDecor();
    return;
  }
  // A copy of its own to read: every commit of the storage copies the stored element, which marks all
  // of it read, and the copy's unread parts are told with their places in the save.
  ObjectSmartPointer<XmlElement> field(new XmlElement(PermanentStorage::GetLocalXml("Game field")));
  if (!CheckRootName(field, "Field", "the saved game field")) {
    return;
  }
  WeakObjectSmartPointer<XmlElement> level = field->GetFirstChildElement("level");
  if (level != NULL) {
    const std::string name = level->GetStringAttribute("name");
    // The form of a level to play next holds only its name.
    field->CheckAllVisited();
    _hintQueue = DelayedMessageQueue();
    // A level the file no longer holds gives way to the first one.
    _levelName = HasLevel(name) ? name : "";
    LoadLevel(_levelName);
  } else {
    RestoreSavedLevel(field);
  }

  BuildFieldFrameDecor();
  _hasPossibleMove = false;
  _hasPossibleMove = FindPossibleMove();
  _scores["timeBonus"] = GetTimeBonusK();
  _scores["levelScoreBonusMul"] = ScriptMap::EvalFloatFunction("ScoreBonusK", 0.0f, scriptnumbers::SCORE_BONUS);
  if (PermanentStorage::GetGlobalBoolOrDef("betaLog", false)) {
    Core::log.Write("Entered game field");
  }
  // A level without time (the editor's, or an ended one) is never short of it.
  _isHurryUpShown = _levelTime > 0 && _levelTimeCounter / static_cast<float>(_levelTime) < 0.25f;
}
