// RifGameFieldControl: the saved field's cells, the checks a saved field passes before it is restored, its restore, and the settlement a save must not skip.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScriptMap.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/LevelFile.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "storage/PermanentStorage.h"

namespace {

// The start sequence of a restored level runs in steps of this length, at most this many of them.
constexpr float START_STEP = 0.1f;
constexpr int MOST_START_STEPS = 600;

// The checks below read attributes as text, so that a bad value is found without a failed assertion.
bool ReadInt(WeakObjectSmartPointer<XmlElement> xe, const char* name, int& value) {
  if (!xe->HasAttribute(name)) {
    return false;
  }
  const std::string text = xe->GetStringAttribute(name);
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || parsed < Int::MIN_VALUE || parsed > Int::MAX_VALUE) {
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}

bool HasIntWithin(WeakObjectSmartPointer<XmlElement> xe, const char* name, int lowest, int highest) {
  int value = 0;
  return ReadInt(xe, name, value) && lowest <= value && value <= highest;
}

// Only the exact text the writer makes: "%e" text, "/0x" and the bit pattern, agreeing.
bool ReadExactFloat(WeakObjectSmartPointer<XmlElement> xe, const char* name, float& value) {
  if (!xe->HasAttribute(name)) {
    return false;
  }
  const std::string text = xe->GetStringAttribute(name);
  const size_t mark = text.find("/0x");
  if (mark == std::string::npos || text.size() != mark + 11) {
    return false;
  }
  char* end = nullptr;
  const unsigned long bits = std::strtoul(text.c_str() + mark + 3, &end, 16);
  if (*end != '\0') {
    return false;
  }
  value = Float::FromBits(static_cast<uint32_t>(bits));
  return std::isfinite(value) && Float::ToString(value) == text;
}

bool HasBool(WeakObjectSmartPointer<XmlElement> xe, const char* name) {
  if (!xe->HasAttribute(name)) {
    return false;
  }
  const std::string text = xe->GetStringAttribute(name);
  return text == "true" || text == "false";
}

// Why a saved "Cell" does not describe a cell, or "".
std::string FindCellFault(WeakObjectSmartPointer<XmlElement> cell) {
  int color = 0;
  if (!ReadInt(cell, "color", color) ||
      !(color == NO_CELL || color == EMPTY_CELL || (0 <= color && color <= LAST_PLAYABLE_CHIP_COLOR) ||
        (BONUS_COLOR_BASE + FIRE_CRACKER <= color && color <= BONUS_COLOR_BASE + LIGHTNING))) {
    return "a cell's colour";
  }
  if (!HasBool(cell, "born")) {
    return "a cell's born flag";
  }
  if (color != NO_CELL && !HasIntWithin(cell, "painted", 0, 2)) {
    return "a cell's paint";
  }
  if (color >= 0) {
    int bonus = 0;
    if (!HasIntWithin(cell, "locked", 0, 2)) {
      return "a cell's locks";
    }
    if (!ReadInt(cell, "bonus", bonus) || bonus < 0 || bonus > LIGHTNING ||
        (bonus > 0) != (color > BONUS_COLOR_BASE) || (bonus > 0 && color != BONUS_COLOR_BASE + bonus)) {
      return "a cell's bonus";
    }
  }
  return std::string();
}

}  // namespace

Point RifGameFieldControl::CellBeforeSwap(int x, int y) const {
  // The two cells of a swap stay selected from its start until its pieces have landed and the
  // update has settled it.
  if (_selection.size() == 2) {
    if (_selection[0] == Point(x, y)) {
      return _selection[1];
    }
    if (_selection[1] == Point(x, y)) {
      return _selection[0];
    }
  }
  return Point(x, y);
}

ObjectSmartPointer<XmlElement> RifGameFieldControl::WriteCell(int x, int y) {
  // Nothing of a swap on its way is settled yet: saved swapped, the run it makes would stand unpaid
  // in the restored field, whose pieces all start at rest. The place keeps its own born flag, paint
  // and locks; the piece brings its colour and bonus.
  const FieldCell& cell = _index[x][y];
  const Point before = CellBeforeSwap(x, y);
  const FieldCell& piece = _index[before.x][before.y];
  ObjectSmartPointer<XmlElement> xe(new XmlElement("Cell"));
  xe->SetIntAttribute("color", piece._color);
  xe->SetBoolAttribute("born", cell._born);
  if (cell._color != NO_CELL) {
    xe->SetIntAttribute("painted", cell._paint);
    if (piece._color != EMPTY_CELL) {
      xe->SetIntAttribute("locked", cell._locks);
      xe->SetIntAttribute("bonus", piece._bonus);
    }
  }
  return xe;
}

void RifGameFieldControl::ReadSavedCell(WeakObjectSmartPointer<XmlElement> xe, int x, int y) {
  _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
  FieldCell& cell = _index[x][y];
  cell._color = xe->GetIntAttribute("color");
  cell._born = xe->GetBoolAttribute("born");
  if (cell._color == NO_CELL) {
    cell._paint = 0;
    cell._locks = 0;
    cell._bonus = 0;
  } else {
    cell._paint = xe->GetIntAttribute("painted");
    _allPaints += cell._paint > 0 ? 1 : 0;
    if (cell._color == EMPTY_CELL) {
      cell._locks = 0;
      cell._bonus = 0;
    } else {
      cell._locks = xe->GetIntAttribute("locked");
      cell._bonus = xe->GetIntAttribute("bonus");
    }
  }
  if (cell._color >= 0) {
    if (cell._bonus == 0) {
      _pieces[x][y]->CopyLook(_chipPrototypes[static_cast<size_t>(cell._color)]);
    } else {
      _pieces[x][y]->CopyLook(_bonusPrototypes[static_cast<size_t>(cell._bonus - 1)]);
      if (cell._bonus == LIGHTNING) {
        _pieces[x][y]->StartAnimation(0, RifPiece::LIGHTNING_LAST_FRAME, RifPiece::LOOP_PLAY_MODE, 0.0f, RifPiece::FPS);
      }
    }
  }
  cell._hideTime = HIDE_TIME;
  cell._idleTimer = 0.0f;
  cell._fallSpeed = GetPieceSpeed();
}

std::string RifGameFieldControl::FindSavedFieldFault(WeakObjectSmartPointer<XmlElement> field) {
  if (field->GetName() != "Field") {
    return "not a field";
  }
  WeakObjectSmartPointer<XmlElement> level = field->GetFirstChildElement("level");
  if (level != NULL) {
    return level->HasAttribute("name") ? std::string() : "the next level's name";
  }
  int matchCounter = 0, sizeX = 0, sizeY = 0, levelTime = 0;
  float levelTimeCounter = 0.0f;
  if (!ReadInt(field, "matchCounter", matchCounter) || !field->HasAttribute("levelName") || !field->HasAttribute("chips")) {
    return "a missing attribute";
  }
  if (!ReadInt(field, "sizeX", sizeX) || !ReadInt(field, "sizeY", sizeY) || sizeX < 1 ||
      sizeX > MAX_FIELD_COLUMNS || sizeY < 1 || sizeY > MAX_FIELD_ROWS) {
    return "the size";
  }
  if (!ReadInt(field, "levelTime", levelTime) || levelTime <= 0) {
    return "the level time";
  }
  if (!ReadExactFloat(field, "levelTimeCounter", levelTimeCounter) || levelTimeCounter < 0.0f ||
      levelTimeCounter > static_cast<float>(levelTime)) {
    return "the time left";
  }
  const std::string chips = field->GetStringAttribute("chips");
  if (chips.empty()) {
    return "the colours";
  }
  for (char c : chips) {
    const int colour = DecodeChip(c);
    if (colour < 0 || colour > LAST_PLAYABLE_CHIP_COLOR) {
      return "the colours";
    }
  }
  WeakObjectSmartPointer<XmlElement> hints = field->GetFirstChildElement("hints");
  float angle = 0.0f;
  int point = 0;
  if (hints != NULL && (!hints->HasAttribute("message") || !ReadInt(hints, "x", point) || !ReadInt(hints, "y", point) ||
                        !ReadExactFloat(hints, "angle", angle))) {
    return "the hint bubble";
  }
  WeakObjectSmartPointer<XmlElement> line = field->GetFirstChildElement("Line");
  for (int y = 0; y < sizeY; ++y, line = line->GetNextElement("Line")) {
    if (line == NULL) {
      return "a missing row";
    }
    WeakObjectSmartPointer<XmlElement> cell = line->GetFirstChildElement("Cell");
    for (int x = 0; x < sizeX; ++x, cell = cell->GetNextElement("Cell")) {
      if (cell == NULL) {
        return "a missing cell";
      }
      const std::string fault = FindCellFault(cell);
      if (!fault.empty()) {
        return fault;
      }
    }
  }
  return std::string();
}

bool RifGameFieldControl::HasLevel(const std::string& id) {
  if (id.empty()) {
    return false;
  }
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead("VmLevels.xml"));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  if (root == NULL) {
    return false;
  }
  root->MarkAllVisited();
  for (WeakObjectSmartPointer<XmlElement> level = root->GetFirstChildElement(); level != NULL;
       level = level->GetNextElement()) {
    if (level->GetStringAttributeOrDef("id", "") == id) {
      return true;
    }
  }
  return false;
}

void RifGameFieldControl::RestoreSavedLevel(WeakObjectSmartPointer<XmlElement> field) {
  field->MarkAllVisited();
  _levelName = field->GetStringAttribute("levelName");
  PermanentStorage::SetLocalString(_levelId, _levelPrefix + Int::ToString(_levelNumber->GetValue()));
  _fieldEditor->SetLevelName(_levelName);

  _levelTime = field->GetIntAttribute("levelTime");
  _levelTimeCounter = field->GetFloatAttribute("levelTimeCounter");
  _matchCounter = field->GetIntAttribute("matchCounter");
  _goldenCount = 0;
  _silverCount = 0;
  _sizeX = field->GetIntAttribute("sizeX");
  _sizeY = field->GetIntAttribute("sizeY");
  _chips.clear();
  for (char c : field->GetStringAttribute("chips")) {
    _chips.push_back(DecodeChip(c));
  }
  _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());

  _allPaints = 0;
  WeakObjectSmartPointer<XmlElement> line = field->GetFirstChildElement("Line");
  for (int y = 0; y < _sizeY; ++y, line = line->GetNextElement("Line")) {
    WeakObjectSmartPointer<XmlElement> cell = line->GetFirstChildElement("Cell");
    for (int x = 0; x < _sizeX; ++x, cell = cell->GetNextElement("Cell")) {
      ReadSavedCell(cell, x, y);
      if (_index[x][y]._paint > 0) {
        ++_silverCount;
        _goldenCount += _index[x][y]._paint == 2 ? 1 : 0;
      }
    }
  }

  _position = Point(_center.x - _sizeX * _cellSize / 2, _center.y - _sizeY * _cellSize / 2);
  if (HasRefillableEmptyCell()) {
    ApplyGravity();
  }
  PermanentStorage::SetLocalString("goldenCount", "x" + Int::ToString(_goldenCount));
  PermanentStorage::SetLocalString("silverCount", "x" + Int::ToString(_silverCount));
  _scoreText->SetValue(Int::ToString(_levelScore.GetScore()));
  _moneyText->SetValue(_moneyPrefix + Int::ToString(_levelMoney.GetScore()) + _moneySuffix);
  StartFieldAppear();

  WeakObjectSmartPointer<XmlElement> hints = field->GetFirstChildElement("hints");
  _isHintToRestore = hints != NULL;
  if (hints != NULL) {
    _hintKey = hints->GetStringAttribute("message");
    _arrowX = hints->GetIntAttribute("x");
    _arrowY = hints->GetIntAttribute("y");
    _arrowAngle = hints->GetFloatAttribute("angle");
  }

  if (PermanentStorage::GetLocalBoolOrDef("Restart level", false)) {
    AcceptMessage("Restart");
    PermanentStorage::SetLocalBool("Restart level", false);
  } else {
    // The level's start sequence runs through at once; a bounded number of steps, after which the
    // field counts as ready, keeps an update that never gets there from holding the game.
    _isRestoring = true;
    for (int step = 0; step < MOST_START_STEPS && !_isFieldReady; ++step) {
      Update(START_STEP);
    }
    _isRestoring = false;
    _isFieldReady = true;
    _fieldEffects.KillAll();
    _fallEffects.KillAll();
  }
  _hintQueue = DelayedMessageQueue();
  const int goldenCells = PermanentStorage::GetLocalIntOrDef("goldenCountInt", _goldenCount);
  _hintQueue.Add(_hidePanelId, goldenCells > 0 ? "Both" : "Silver only", 0.0f);
  // A field saved while pieces were still falling holds the run their landing would have cleared,
  // unpaid: it goes now, as that landing clears it, and is paid then.
  if (FindMatches()) {
    ApplyGravity();
  }
}

void RifGameFieldControl::SettleBeforeSaving() {
  // Won: the update has seen the last paint go (-1), or it went in a level that had started.
  const bool isWon = _allPaints < 0 || (_allPaints == 0 && _isFieldReady);
  if (!isWon || _levelTime <= 0 || _sizeX <= 0 || _sizeY <= 0 || _fieldEditor->IsEditorMode()) {
    return;
  }
  // The last paint went while the update had not yet booked the lap money.
  if (_allPaints == 0) {
    _levelMoney.Add(Math::round(static_cast<float>(PermanentStorage::GetLocalInt("Lap Number")) *
                                ScoreOf("krugMoneyAddon")));
    _allPaints = -1;
  }
  SettleWonLevel();
  _levelTime = 0;
  _timeMultiplier->Adapt(*_gameTimeCounter.operator->());
  PermanentStorage::SetLocalInt("LevelNumber", PermanentStorage::GetLocalIntOrDef("LevelNumber", 1) + 1);
}
