// RifGameFieldControl: the saved field's cells, its reading from the save with the rule of every value, its restore with the hints that wait behind its bubble, and the settlement a save must not skip.
#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptMap.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/ReadingContext.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/LevelFile.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentStorage.h"

namespace {

// The start sequence of a restored level runs in steps of this length, at most this many of them.
constexpr float START_STEP = 0.1f;
constexpr int MOST_START_STEPS = 600;

// The bubble of a restored hint stands left of its arrow point, or right of it near the left edge.
const int RESTORED_HINT_LEFT = 350;
const int RESTORED_HINT_RIGHT = 60;
const int RESTORED_HINT_Y = 300;
// The turn of a hint bubble's arrow, degrees.
constexpr DataRule<float> ARROW_ANGLE = bounds::ANGLE;

// The field's own hint messages: those that wait in its queue are kept with a level in progress.
const DataWord<bool> WAITING_HINTS[] = {
    {"timer_hint", true},         {"eye_hint", true},
    {"double_hint", true},        {"lock_hint", true},
    {"double_lock_hint", true},   {"three_hint", true},
    {"bomb_hint fire_cracker", true}, {"bomb_hint black_bomb", true},
    {"bomb_hint dynamit", true},  {"bomb_hint nuke", true},
    {"bomb_hint lighting", true}};
const char* const WAITING_HINT = "waitingHint";
// What a saved level in progress holds: the bubble on show, the hints waiting behind it, its rows.
const DataWord<bool> SAVED_FIELD_PARTS[] = {{"hints", true}, {WAITING_HINT, true}, {"Line", true}};

// A saved cell's colour: no cell, empty, a chip's or a bonus piece's; one the grid cannot hold is
// reported, and an empty cell stands for it.
int ReadSavedColour(WeakObjectSmartPointer<XmlElement> cell) {
  const int color = cell->GetIntAttribute("color");
  const bool known = color == NO_CELL || color == EMPTY_CELL || (0 <= color && color <= LAST_PLAYABLE_CHIP_COLOR) ||
                     (BONUS_COLOR_BASE + FIRE_CRACKER <= color && color <= BONUS_COLOR_BASE + LIGHTNING);
  RequireAttribute(cell, "color", known, "-2 (no cell), -1 (empty), a chip's 0 to 8 or a bonus piece's 16 to 20");
  return known ? color : EMPTY_CELL;
}

// A saved piece's bonus: the kind its colour gives, 0 for a chip.
int ReadSavedBonus(WeakObjectSmartPointer<XmlElement> cell, int color) {
  const int kind = color > BONUS_COLOR_BASE ? color - BONUS_COLOR_BASE : 0;
  RequireAttribute(cell, "bonus", cell->GetIntAttribute("bonus") == kind,
                   "the kind its colour gives: 0 for a chip, 1 to 5 for the colours 16 to 20");
  return kind;
}

// The child elements of holder named name; marks nothing.
int CountChildren(WeakObjectSmartPointer<XmlElement> holder, const char* name) {
  int count = 0;
  for (WeakObjectSmartPointer<XmlNode> node = holder->FirstChildUnmarked(); node != NULL; node = node->NextNodeUnmarked()) {
    const XmlElement* element = dynamic_cast<const XmlElement*>(node._object);
    count += element != nullptr && element->NameUnmarked() == name ? 1 : 0;
  }
  return count;
}

// How a count of rows or cells stands to the size that the saved field gives: `fewer than ` or `more
// than ` + the size in words and its value.
std::string SizeComparison(int count, int size, const std::string& sizeInWords) {
  return std::string(count < size ? "fewer" : "more") + " than " + sizeInWords + " " + Int::ToString(size);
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
  cell._color = ReadSavedColour(xe);
  cell._born = xe->GetBoolAttribute("born");
  if (cell._color == NO_CELL) {
    cell._paint = 0;
    cell._locks = 0;
    cell._bonus = 0;
  } else {
    cell._paint = ReadAttribute(xe, "painted", Between(0, 2));
    _allPaints += cell._paint > 0 ? 1 : 0;
    if (cell._color == EMPTY_CELL) {
      cell._locks = 0;
      cell._bonus = 0;
    } else {
      cell._locks = ReadAttribute(xe, "locked", Between(0, 2));
      cell._bonus = ReadSavedBonus(xe, cell._color);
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

void RifGameFieldControl::ReadSavedClocks(WeakObjectSmartPointer<XmlElement> field) {
  _levelTime = ReadAttribute(field, "levelTime", LEVEL_SECONDS);
  // The timer bar shows the time left as its share of the level's time.
  _levelTimeCounter =
      ReadAttribute(field, "levelTimeCounter", Between(0.0f, static_cast<float>(_levelTime), "levelTime"));
  _matchCounter = ReadAttribute(field, "matchCounter", AtLeast(0));
  _sizeX = ReadAttribute(field, "sizeX", Between(1, MAX_FIELD_COLUMNS));
  _sizeY = ReadAttribute(field, "sizeY", Between(1, MAX_FIELD_ROWS));
  _chips.clear();
  for (char c : ReadPlayableChips(field)) {
    _chips.push_back(DecodeChip(c));
  }
}

void RifGameFieldControl::ReadSavedCells(WeakObjectSmartPointer<XmlElement> field) {
  _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
  _allPaints = 0;
  _goldenCount = 0;
  _silverCount = 0;
  const int lines = CountChildren(field, "Line");
  if (lines != _sizeY) {
    ReportChildCount(field, "Line", lines, SizeComparison(lines, _sizeY, "its \"sizeY\""));
    return;
  }
  WeakObjectSmartPointer<XmlElement> line = field->GetFirstChildElement("Line");
  for (int y = 0; y < _sizeY; ++y, line = line->GetNextElement("Line")) {
    const int cells = CountChildren(line, "Cell");
    if (cells != _sizeX) {
      ReportChildCount(line, "Cell", cells, SizeComparison(cells, _sizeX, "the \"sizeX\"") + " of <Field>");
      return;
    }
    ReadChildren(line, ChildCount::ANY, "Cell", [](WeakObjectSmartPointer<XmlElement>) {});
    WeakObjectSmartPointer<XmlElement> cell = line->GetFirstChildElement("Cell");
    for (int x = 0; x < _sizeX; ++x, cell = cell->GetNextElement("Cell")) {
      ReadSavedCell(cell, x, y);
      if (_index[x][y]._paint > 0) {
        ++_silverCount;
        _goldenCount += _index[x][y]._paint == 2 ? 1 : 0;
      }
    }
  }
}

void RifGameFieldControl::ReadSavedHints(WeakObjectSmartPointer<XmlElement> field) {
  WeakObjectSmartPointer<XmlElement> hints = GetChildOnce(field, "hints");
  _isHintToRestore = hints != NULL;
  if (hints != NULL) {
    _hintKey = hints->GetStringAttribute("message");
    _arrowX = ReadAttribute(hints, "x", bounds::COORDINATE);
    _arrowY = ReadAttribute(hints, "y", bounds::COORDINATE);
    _arrowAngle = ReadAttribute(hints, "angle", ARROW_ANGLE);
    _savedHintPlace = ReadingContext::KeepPlace(*hints.operator->());
  }
  _hintsBehindBubble.clear();
  for (WeakObjectSmartPointer<XmlElement> waiting = field->GetFirstChildElement(WAITING_HINT); waiting != NULL;
       waiting = waiting->GetNextElement(WAITING_HINT)) {
    ReadChoice(waiting, "message", WAITING_HINTS);
    const float delay = ReadAttribute(waiting, "delay", bounds::DURATION);
    _hintsBehindBubble.push_back(WaitingHint{waiting->GetStringAttribute("message"), delay});
  }
}

void RifGameFieldControl::WriteWaitingHints(WeakObjectSmartPointer<XmlElement> field) {
  std::vector<WaitingHint> waiting = _hintsBehindBubble;
  for (const DelayedMessageQueue::DelayedMessage& record : _hintQueue.GetMessages()) {
    if (record.sent.receiver == RECEIVER_NAME && FindWord(WAITING_HINTS, record.sent.message) != nullptr) {
      waiting.push_back(WaitingHint{record.sent.message, record.delay});
    }
  }
  for (const WaitingHint& hint : waiting) {
    ObjectSmartPointer<XmlElement> element(new XmlElement(WAITING_HINT));
    element->SetStringAttribute("message", hint.message);
    element->SetFloatAttribute("delay", std::max(hint.delay, 0.0f));
    field->AddChildNode(element);
  }
}

void RifGameFieldControl::QueueHintsBehindBubble() {
  for (const WaitingHint& hint : _hintsBehindBubble) {
    _hintQueue.Add(RECEIVER_NAME, hint.message, hint.delay);
  }
  _hintsBehindBubble.clear();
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
  ReadChildren(field, ChildCount::ANY, SAVED_FIELD_PARTS, [](WeakObjectSmartPointer<XmlElement>, bool) {});
  _levelName = field->GetStringAttribute("levelName");
  PermanentStorage::SetLocalString(_levelId, _levelPrefix + Int::ToString(_levelNumber->GetValue()));
  _fieldEditor->SetLevelName(_levelName);
  ReadSavedClocks(field);
  ReadSavedCells(field);

  _position = Point(_center.x - _sizeX * _cellSize / 2, _center.y - _sizeY * _cellSize / 2);
  if (HasRefillableEmptyCell()) {
    ApplyGravity();
  }
  PermanentStorage::SetLocalString("goldenCount", "x" + Int::ToString(_goldenCount));
  PermanentStorage::SetLocalString("silverCount", "x" + Int::ToString(_silverCount));
  _scoreText->SetValue(Int::ToString(_levelScore.GetScore()));
  _moneyText->SetValue(_moneyPrefix + Int::ToString(_levelMoney.GetScore()) + _moneySuffix);
  StartFieldAppear();
  ReadSavedHints(field);
  field->CheckAllVisited();

  const bool restart = PermanentStorage::GetLocalBoolOrDef("Restart level", false);
  if (restart) {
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
  _hintQueue.Add(AddressedMessage{_hidePanelId, goldenCells > 0 ? "Both" : "Silver only", _hidePanelOrigin}, 0.0f);
  // The hints that waited behind the saved bubble wait for it again; without one they wait at once.
  // A restarted level has its own.
  if (restart) {
    _hintsBehindBubble.clear();
  } else if (!_isHintToRestore) {
    QueueHintsBehindBubble();
  }
  // A field saved while pieces were still falling holds the run their landing would have cleared,
  // unpaid: it goes now, as that landing clears it, and is paid then.
  if (FindMatches()) {
    ApplyGravity();
  }
}

void RifGameFieldControl::ShowRestoredHint() {
  // The key came with the save: one the hint file lacks is the save's fault, told at its place there
  // when the bubble would show.
  if (MayShowHint() && !HasHintText(_hintKey)) {
    ReportBadAttribute(_savedHintPlace, "hints", "message", _hintKey, "a hint of " + Quoted(HintFileName()));
  }
  int bubbleX = _arrowX - RESTORED_HINT_LEFT;
  if (bubbleX < 0) {
    bubbleX = _arrowX + RESTORED_HINT_RIGHT;
  }
  _isHintPaused = ShowHint(bubbleX, RESTORED_HINT_Y, _hintKey, _arrowX, _arrowY, _arrowAngle);
  _isHintToRestore = false;
  _hintPause = HINT_PAUSE;
  QueueHintsBehindBubble();
}

void RifGameFieldControl::SettleBeforeSaving() {
  // Won: the update has seen the last paint go (-1), or it went in a level that had started.
  const bool isWon = _allPaints < 0 || (_allPaints == 0 && _isFieldReady);
  if (!isWon || _levelTime <= 0 || _sizeX <= 0 || _sizeY <= 0 || _fieldEditor->IsEditorMode()) {
    return;
  }
  // The last paint went while the update had not yet booked the lap money.
  if (_allPaints == 0) {
    _levelMoney.Add(LapMoney());
    _allPaints = -1;
  }
  SettleWonLevel();
  _levelTime = 0;
  _timeMultiplier->Adapt(*_gameTimeCounter.operator->());
  AdvanceLevelNumber();
}
