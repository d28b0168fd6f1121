// RifGameFieldControl: loading a level of "VmLevels.xml", drawing its colours from the player's bag of chip sets, and new chips.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ScriptMap.h"
#include "app/ScriptNumbers.h"
#include "core/AssertOrReturn.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/LevelFile.h"
#include "game/match3/LevelGrid.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentStorage.h"

namespace {

// Takes a level from the file to a running field: find it, clear what the last one left, draw its
// chip colours, fill the cells, start the opening. LoadLevel fixes that order, because
// ResetForLevel empties the counts and colours that later steps fill and StartLoadedLevel reads.
// The chip sets lie in a bag in the player's storage; each level takes one out, and an empty bag
// is filled from the file again, so the sets are used up before they repeat.
const char* const CHIP_SETS_FILE = "ChipSets.xml";
const char* const BAG = "ChipSets";
// First-time hints of a level's locks and golden cells, then of the timer and the eye.
constexpr float PAINT_AND_LOCK_HINT_DELAY = 4.0f;
constexpr float LEVEL_HINT_DELAY = 4.5f;
constexpr float FIRST_LEVEL_HELP_CLOCK = 8.5f;

// The level of this id among the file's, or the first one (whose id then goes into id), and its
// 1-based position; -1 for an id the file does not hold.
int FindLevelToLoad(const std::vector<FileLevel>& levels, std::string& id, int& order) {
  if (levels.empty()) {
    return -1;
  }
  if (id.empty()) {
    id = levels.front().id;
  }
  for (size_t at = 0; at < levels.size(); ++at) {
    if (levels[at].id == id) {
      // With ids a, b and c, looking for b gives order 2 and returns index 1. Of equal ids the
      // first wins.
      order = static_cast<int>(at) + 1;
      return static_cast<int>(at);
    }
  }
  return -1;
}

}  // namespace

// Rebuilds _chipSetBag from storage on each call, and from the file if storage has none left.
// Failure shows as an empty bag, which DrawLevelChips tests for.
void RifGameFieldControl::LoadChipSets() {
  WeakObjectSmartPointer<XmlElement> bag =
      PermanentStorage::GetLocalXmlOrDef(BAG, ObjectSmartPointer<XmlElement>(new XmlElement("Sets")));
  _chipSetBag.clear();
  for (WeakObjectSmartPointer<XmlElement> set = bag->GetFirstChildElement("set"); set != NULL;
       set = set->GetNextElement("set")) {
    _chipSetBag.push_back(ReadPlayableChips(set));
  }
  // The stored sets are the file's as they were copied: anything else in them was written by hand.
  bag->CheckAllVisited();
  if (!_chipSetBag.empty()) {
    return;
  }
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(CHIP_SETS_FILE));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  AssertOrReturn(root != NULL, );
  if (!CheckRootName(root, "ChipSets", Quoted(CHIP_SETS_FILE))) {
    return;
  }
  ReadEachChild(root, "set", [this, &bag](WeakObjectSmartPointer<XmlElement> set) {
    _chipSetBag.push_back(ReadPlayableChips(set));
    // The copy marks all it copies: what the set holds beyond its chips is told before.
    set->CheckAllVisited();
    // Each set goes into the stored bag as well as the list, because DrawLevelChips takes the
    // drawn one out of both.
    bag->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement(set)));
  });
  root->CheckAllVisited();
}

// Writes the first level's id into an empty id. A level that is not found returns false before the
// field changes; an empty bag does so after ResetForLevel has cleared the old level.
bool RifGameFieldControl::LoadLevel(std::string& id) {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(LEVEL_FILE));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  AssertOrReturn(root != NULL, false);
  // The editor shows its levels in the making as they stand; play takes only levels that can be played.
  const std::vector<FileLevel> levels = ReadLevels(root, !_fieldEditor->IsEditorMode());
  int order = 1;
  const int found = FindLevelToLoad(levels, id, order);
  WeakObjectSmartPointer<XmlElement> levelXml =
      found < 0 ? WeakObjectSmartPointer<XmlElement>() : levels[static_cast<size_t>(found)].element;
  AssertOrReturn(levelXml != NULL, false);

  const int levelNumber = _levelNumber->GetValue();
  ResetForLevel(levelXml, order, levelNumber);
  std::string chips;
  if (!DrawLevelChips(id, chips)) {
    return false;
  }

  // ReadLevelCells counts painted cells up from here, so the total must be zero first.
  _allPaints = 0;
  _fieldEditor->SetLevelName(id);
  _fieldEditor->SetLevelTime(_levelTime);
  _fieldEditor->SetLevelChips(chips);
  for (char c : chips) {
    _chips.push_back(DecodeChip(c));
  }

  ReadLevelCells(levels[static_cast<size_t>(found)].lines);
  StartLoadedLevel(levelNumber);
  return true;
}

void RifGameFieldControl::ResetForLevel(WeakObjectSmartPointer<XmlElement> levelXml, int order, int levelNumber) {
  _silverCount = 0;
  _goldenCount = 0;
  PermanentStorage::SetLocalString(_levelId, _levelPrefix + Int::ToString(levelNumber));
  _scoreText->SetValue("0");
  _moneyText->SetValue(_moneyPrefix + "0" + _moneySuffix);
  _isLevelJustLoaded = true;
  _isLevelEndSaved = false;

  const int fileTime = ReadAttribute(levelXml, "time", LEVEL_SECONDS);
  _levelTime = fileTime;
  _isFieldReady = false;
  PermanentStorage::SetLocalInt("LevelFileOrder", order);
  PermanentStorage::SetLocalInt("LevelFileTime", fileTime);
  // In play a script function turns the file's time into the level's. The editor keeps the time as
  // written, so that SaveLevel can store it unchanged, and its field is ready without an opening.
  if (!_fieldEditor->IsEditorMode()) {
    _levelTime = static_cast<int>(
        ScriptMap::EvalFloatFunction("LevelTime", static_cast<float>(fileTime), scriptnumbers::LEVEL_TIME));
  } else {
    _isFieldReady = true;
  }
  _levelTimeCounter = static_cast<float>(_levelTime);
  _gameTimeCounter->SetShining(false);

  _levelScore = ScoreCounter();
  _levelMoney = ScoreCounter();
  _matchCounter = 0;
  _hintQueue = DelayedMessageQueue();
  _hintsBehindBubble.clear();
  _isGamePaused = false;
  _selection.clear();
  _helpcoord.Resize(0, Point());
  _chips.clear();
}

bool RifGameFieldControl::DrawLevelChips(const std::string& id, std::string& chips) {
  LoadChipSets();
  const int bagSize = static_cast<int>(_chipSetBag.size());
  if (bagSize == 0) {
    ReportHasNo(Quoted(CHIP_SETS_FILE), "chip set", "level " + Quoted(id) + " draws its chip colours from one");
    return false;
  }
  // With 4 sets the largest draw gives 3.999, cut to index 3; without the 0.001 it would be 4,
  // past the end.
  const int drawn = static_cast<int>(math::RandomNumber() * (1.0f / math::RANDOM_MAX) * (bagSize - 0.001f));
  chips = _chipSetBag[static_cast<size_t>(drawn)];
  WeakObjectSmartPointer<XmlElement> bag = PermanentStorage::GetLocalXml(BAG);
  for (WeakObjectSmartPointer<XmlElement> set = bag->GetFirstChildElement("set"); set != NULL;
       set = set->GetNextElement("set")) {
    // Sets with equal text are interchangeable, so removing the first match is enough. The loop
    // must stop there, as it cannot step on from a removed element.
    if (set->GetStringAttribute("chips") == chips) {
      set->Remove();
      break;
    }
  }
  _chipSetBag.erase(_chipSetBag.begin() + drawn);
  return true;
}

void RifGameFieldControl::StartLoadedLevel(int levelNumber) {
  PermanentStorage::SetLocalInt("silverCountInt", _silverCount);
  PermanentStorage::SetLocalInt("goldenCountInt", _goldenCount);
  PermanentStorage::SetLocalString("goldenCount", "x" + Int::ToString(_goldenCount));
  PermanentStorage::SetLocalString("silverCount", "x" + Int::ToString(_silverCount));
  _scores["timeBonus"] = GetTimeBonusK();
  _scores["levelScoreBonusMul"] = ScriptMap::EvalFloatFunction("ScoreBonusK", 0.0f, scriptnumbers::SCORE_BONUS);

  QueueLevelHints(levelNumber);
  _isHintShown = false;
  _hasPossibleMove = false;
  _isWithoutMoves = false;
  // The search needs the cells in place; if it finds nothing, the field is reshuffled below.
  _hasPossibleMove = FindPossibleMove();
  _helpClock = levelNumber == 1 ? FIRST_LEVEL_HELP_CLOCK : 0.0f;
  // Centres the field on _center: 8 by 6 cells of 40 pixels around (400, 300) give (240, 180).
  _position = Point(_center.x - _sizeX * _cellSize / 2, _center.y - _sizeY * _cellSize / 2);
  ResetLevelFlow();
  StartFieldAppear();
  // Keeps the starting total while _allPaints is still what the file gave.
  _initialPaints = _allPaints;
  if (!_hasPossibleMove) {
    ReshuffleWhenNoMoves(false, true);
  }
  _hintQueue.Add(AddressedMessage{_hidePanelId, _goldenCount > 0 ? "Both" : "Silver only", _hidePanelOrigin}, 0.0f);
}

void RifGameFieldControl::ReadLevelCells(const std::vector<std::string>& lines) {
  // Lines refused while another failure unwinds leave the grid as it was.
  if (lines.empty()) {
    return;
  }
  const FieldGrid cells = DecodeLevelLines(lines);
  // The first line sets the width for all rows, and line y becomes row y.
  _sizeX = static_cast<int>(lines.front().size());
  _sizeY = static_cast<int>(lines.size());
  _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
  _largestLocks = 0;
  for (int y = 0; y < _sizeY; ++y) {
    for (int x = 0; x < _sizeX; ++x) {
      ReadLevelCell(x, y, cells[x][y]);
    }
  }
}

void RifGameFieldControl::ReadLevelCell(int x, int y, const FieldCell& decoded) {
  FieldCell& cell = _index[x][y];
  cell._born = decoded._born;
  cell._color = decoded._color;
  cell._locks = decoded._locks;
  _largestLocks = std::max(_largestLocks, decoded._locks);
  // Counts painted cells, not layers: paints 0, 1, 2 and 2 add 3 to _allPaints and _silverCount
  // and 2 to _goldenCount.
  if (decoded._paint > 0) {
    ++_allPaints;
    ++_silverCount;
    _goldenCount += decoded._paint == 2 ? 1 : 0;
  }
  // A cell starts with a real piece if it is locked or can be reached from a born cell. The
  // others, holes included, get a blank piece below, so _pieces holds an object at each position.
  if (decoded._color != NO_CELL && (decoded._locks > 0 || IsReachableFromBorn(x, y))) {
    CreatePiece(x, y, decoded._locks, decoded._paint, true, 0);
    return;
  }
  cell._paint = decoded._paint;
  cell._hideTime = HIDE_TIME;
  cell._idleTimer = 0.0f;
  cell._fallSpeed = GetPieceSpeed();
  cell._bonus = 0;
  _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
}

// Queues hints whose flag in storage is not yet true; the flags are not set here. Lock hints go by
// the largest lock count, so a level with both single and double locks queues just the double one.
void RifGameFieldControl::QueueLevelHints(int levelNumber) {
  const char* const field = "GameField";
  if (_goldenCount > 0 && !PermanentStorage::GetLocalBoolOrDef("double_hint", false)) {
    _hintQueue.Add(field, "double_hint", PAINT_AND_LOCK_HINT_DELAY);
  }
  if (_largestLocks == 1 && !PermanentStorage::GetLocalBoolOrDef("lock_hint", false)) {
    _hintQueue.Add(field, "lock_hint", PAINT_AND_LOCK_HINT_DELAY);
  }
  if (_largestLocks == 2 && !PermanentStorage::GetLocalBoolOrDef("double_lock_hint", false)) {
    _hintQueue.Add(field, "double_lock_hint", PAINT_AND_LOCK_HINT_DELAY);
  }
  if (levelNumber == 2 && !PermanentStorage::GetLocalBoolOrDef("timer_hint", false)) {
    _hintQueue.Add(field, "timer_hint", LEVEL_HINT_DELAY);
  } else if (levelNumber == 3 && !PermanentStorage::GetLocalBoolOrDef("eye_hint", false)) {
    _hintQueue.Add(field, "eye_hint", LEVEL_HINT_DELAY);
  }
}

