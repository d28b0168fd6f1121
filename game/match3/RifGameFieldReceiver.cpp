// RifGameFieldControl: the field's message receiver, its commands from buttons, scripts, dialogs, the editor and its own delayed hints.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Controllers.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/String.h"
#include "game/GameBounds.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/LevelFile.h"
#include "game/match3/RifGameFieldControl.h"
#include "gui/MessageServer.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentStorage.h"

namespace {

const char* const FIELD_DIALOG = "Game field modal dialog";
const char* const FILE_LISTBOX = "File listbox";
const float TIMER_RISE = 1.2f;       // seconds of the timer bar's rise after a level opens
const float THREE_HINT_RETRY = 1.0f;  // seconds
const float THREE_HINT_STILLNESS = 0.4f;
const int EDITOR_CHIPS = 9;
const DataWord<bool> SHINE_WORDS[] = {{"on", true}, {"off", false}};

bool IsGolden(const FieldCell& cell) { return cell._paint == 2; }
bool HasOneLock(const FieldCell& cell) { return cell._locks == 1; }
bool HasTwoLocks(const FieldCell& cell) { return cell._locks == 2; }

// The bubble stands left of the point it shows, or right of it where the left has no room.
int BubbleX(const Point& target) { return target.x - 350 < 0 ? target.x + 60 : target.x - 350; }

std::string EditorChipName(int digit) { return "editor_chip" + Int::ToString(digit); }

}  // namespace

void RifGameFieldControl::AcceptMessage(const std::string& message) {
  // Each group answers whether the message is one of its own; the first that takes it handles it.
  typedef bool (RifGameFieldControl::*MessageGroup)(const std::string&);
  const MessageGroup groups[] = {&RifGameFieldControl::AcceptPauseMessage,  &RifGameFieldControl::AcceptPlayMessage,
                                 &RifGameFieldControl::AcceptDialogMessage, &RifGameFieldControl::AcceptEditorMessage,
                                 &RifGameFieldControl::AcceptChipsMessage,  &RifGameFieldControl::AcceptHintMessage};
  for (MessageGroup group : groups) {
    if ((this->*group)(message)) {
      return;
    }
  }
}

bool RifGameFieldControl::AcceptPauseMessage(const std::string& message) {
  std::string rest = message;
  if (message == "Pause" || String::IsHeadCut(rest, "Pause ")) {
    _isGamePaused = true;
    if (rest == "hint") {
      _isBubbleOpen = true;
      _fallEffects.PauseAll();
    } else {
      _fieldEffects.PauseAll();
      _fallEffects.PauseAll();
    }
  } else if (message == "Continue" || String::IsHeadCut(rest, "Continue ")) {
    _isHintPaused = false;
    _isGamePaused = false;
    if (rest == "hint") {
      _isBubbleOpen = false;
      _fallEffects.ResumeAll();
    } else {
      _fieldEffects.ResumeAll();
      _fallEffects.ResumeAll();
    }
  } else {
    return false;
  }
  return true;
}

bool RifGameFieldControl::AcceptPlayMessage(const std::string& message) {
  std::string rest = message;
  if (String::IsHeadCut(rest, "Set timer shine ")) {
    // Switching off restarts the pulse dark, at three quarters of its period.
    _gameTimeCounter->SetShining(ChooseWord("timer shine", rest, SHINE_WORDS));
  } else if (String::IsHeadCut(rest, "Set timer ")) {
    _gameTimeCounter->SetProgress(CheckValue("the timer's progress", Float::Parse(rest), bounds::SHARE));
  } else if (message == "Restart") {
    RestartLevel();
  } else if (message == "ContinueTimer") {
    _isTimerStopped = false;
  } else if (String::IsHeadCut(rest, "Clear cell ")) {
    StrikeCell(rest);
  } else if (message == "Reshufle") {
    MessageServer::SendMessage("fieldReminder", "set delay 1.0");
    MessageServer::SendMessage("fieldReminder", "set message ContinueTimer");
    MessageServer::SendMessage("fieldReminder", std::string("report to ") + RECEIVER_NAME);
    ReshuffleWhenNoMoves(false, false);
    _isReshuffling = false;
  } else {
    return false;
  }
  return true;
}

bool RifGameFieldControl::AcceptDialogMessage(const std::string& message) {
  if (message == "File listbox double click") {
    OpenListedLevel();
  } else if (message == "StatButtonOk") {
    MessageServer::SendMessage("Statistics modal dialog", "hide");
    _toExit->Send();
  } else if (message == "Lose money ok") {
    MessageServer::SendMessage(FIELD_DIALOG, "hide");
    _toExit->Send();
  } else if (message == "Overwrite level yes pressed") {
    MessageServer::SendMessage("Overwrite confirmation modal dialog", "hide");
    DeleteLevel(_fieldEditor->GetLevelName());
    SaveLevel(true);
  } else if (message == "Overwrite level no pressed") {
    MessageServer::SendMessage("Overwrite confirmation modal dialog", "hide");
  } else if (message == "Enter level name ok pressed") {
    _fieldEditor->SetLevelName(MessageServer::SendMessageReply("Level name edit", "get value"));
    SaveLevel(true);
  } else if (message == "Enter level name cancel pressed" || message == "Delete level no pressed" ||
             message == "Set level time cancel pressed") {
    MessageServer::SendMessage(FIELD_DIALOG, "hide");
  } else {
    return false;
  }
  return true;
}

bool RifGameFieldControl::AcceptEditorMessage(const std::string& message) {
  if (message == "Editor new level") {
    _fieldEditor->SetLevelName("noname");
    _sizeX = 0;
    _sizeY = 0;
    _position = _center;
  } else if (message == "Editor open level") {
    std::vector<std::string> ids;
    GetLevelIds(ids);
    FillLevelList(ids.empty() ? std::string() : ids[0]);
  } else if (message == "Editor save level") {
    MessageServer::SendMessage(FIELD_DIALOG, "instantiate LevelNameEditTemplate");
    MessageServer::SendMessage("Level name edit", "set value " + _fieldEditor->GetLevelName());
  } else if (message == "Editor delete level") {
    if (!Bool::Parse(MessageServer::SendMessageReply(FILE_LISTBOX, "is empty"))) {
      MessageServer::SendMessage(FIELD_DIALOG, "template DeleteLevelDialogTemplate");
      MessageServer::SendMessage(
          FIELD_DIALOG, "defineText [filename] " + MessageServer::SendMessageReply(FILE_LISTBOX, "get active"));
      MessageServer::SendMessage(FIELD_DIALOG, "create instance");
    }
  } else if (message == "Delete level yes pressed") {
    MessageServer::SendMessage(FIELD_DIALOG, "hide");
    DeleteLevel(MessageServer::SendMessageReply(FILE_LISTBOX, "get active"));
    MessageServer::SendMessage(FILE_LISTBOX, "remove active");
  } else if (message == "Editor set time") {
    MessageServer::SendMessage(FIELD_DIALOG, "instantiate SetLevelTimeTemplate");
    MessageServer::SendMessage("Level time edit", "set value " + Int::ToString(_fieldEditor->GetLevelTime()));
  } else if (message == "Set level time ok pressed") {
    // The level file takes the time as the field reads it back.
    const int time = Int::Parse(MessageServer::SendMessageReply("Level time edit", "get value"));
    _fieldEditor->SetLevelTime(CheckValue("the level's time", time, LEVEL_SECONDS));
    MessageServer::SendMessage(FIELD_DIALOG, "hide");
  } else if (message == "Editor reset born point") {
    ResetBornCells();
  } else {
    return false;
  }
  return true;
}

bool RifGameFieldControl::AcceptChipsMessage(const std::string& message) {
  if (message == "Editor select level chips") {
    MessageServer::SendMessage(FIELD_DIALOG, "instantiate ChipsDialogSelectTemplate");
    for (int digit = 0; digit < EDITOR_CHIPS; ++digit) {
      PermanentStorage::SetLocalBool(EditorChipName(digit), false);
    }
    for (char c : _fieldEditor->GetLevelChips()) {
      PermanentStorage::SetLocalBool(std::string("editor_chip") + c, true);
    }
  } else if (message == "Select level chips ok") {
    std::string chips;
    for (int digit = 0; digit < EDITOR_CHIPS; ++digit) {
      if (PermanentStorage::GetLocalBoolOrDef(EditorChipName(digit), false)) {
        chips += Int::ToString(digit);
      }
    }
    _fieldEditor->SetLevelChips(chips);
    MessageServer::SendMessage(FIELD_DIALOG, "hide");
  } else {
    return false;
  }
  return true;
}

bool RifGameFieldControl::AcceptHintMessage(const std::string& message) {
  if (message == "timer_hint" || message == "eye_hint" || message == "double_hint" || message == "lock_hint" ||
      message == "double_lock_hint" || String::StartsWith(message, "bomb_hint ")) {
    if (_allPaints > 0) {
      FirstTimeHint(message);
    }
  } else if (message == "three_hint") {
    if (_allPaints > 0 && !PermanentStorage::GetLocalBoolOrDef("three_hint", false) &&
        (_hintPause > 0.0f || _stillTime <= THREE_HINT_STILLNESS)) {
      _hintQueue.Add(RECEIVER_NAME, "three_hint", THREE_HINT_RETRY);
    }
  } else {
    return false;
  }
  return true;
}

void RifGameFieldControl::RestartLevel() {
  _fieldStartClock = _fieldStart;
  _readyGoEffectStartClock = _readyGoEffectStart;
  _effects.Clear();
  for (ParticleEffectList* list : {&_fieldEffects, &_fallEffects}) {
    list->ResumeAll();
    list->KillAll();
  }
  // The killed effects go now, not in the next frame.
  Core::controllerManager.Update(0.0f);
  std::string id = _levelName;
  LoadLevel(id);
}

void RifGameFieldControl::StrikeCell(const std::string& coordinates) {
  const size_t comma = coordinates.find(',');
  const int x = Int::Parse(coordinates.substr(0, comma));
  const int y = Int::Parse(comma == std::string::npos ? std::string() : coordinates.substr(comma + 1));
  if (x < 0 || x >= _sizeX || y < 0 || y >= _sizeY) {
    ReportBadValue("message", Quoted("Clear cell " + coordinates),
                   "\"Clear cell x,y\" of a cell among the field's " + Int::ToString(_sizeX) + " columns and " +
                       Int::ToString(_sizeY) + " rows");
    return;
  }
  _index[x][y]._hideTime = HIDE_TIME;
  ClearCell(x, y, "lightningClear", true);
  Sound::soundSystem.PlaySampleEx("item_lighting", Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

void RifGameFieldControl::OpenListedLevel() {
  const std::string id = MessageServer::SendMessageReply(FILE_LISTBOX, "get active");
  const int oldOrder = PermanentStorage::Get<Local>("LevelFileOrder", LEVEL_FILE_ORDERS);
  std::string loaded = id;
  if (!LoadLevel(loaded)) {
    Assert(false);
    return;
  }
  // The level number moves as far as the level's place in the file, and stays a level number.
  const long long number =
      static_cast<long long>(ReadLevelNumber()) - oldOrder + PermanentStorage::GetLocalInt("LevelFileOrder");
  const long long highest = gamebounds::MAX_PROGRESS_COUNT;
  PermanentStorage::SetLocalInt("LevelNumber", static_cast<int>(std::clamp(number, 1LL, highest)));
  BuildFieldFrameDecor();
  MessageServer::SendMessage(FILE_LISTBOX, "clear");
  _levelName = id;
  _fieldEditor->SetLevelName(id);
  _gameTimeCounter->SetProgress(0.0f);
  _timerRiseLeft = TIMER_RISE;
}

void RifGameFieldControl::FillLevelList(const std::string& active) {
  std::vector<std::string> ids;
  GetLevelIds(ids);
  MessageServer::SendMessage(FILE_LISTBOX, "clear");
  for (const std::string& id : ids) {
    MessageServer::SendMessage(FILE_LISTBOX, "add normal " + id);
  }
  if (!ids.empty()) {
    MessageServer::SendMessage(FILE_LISTBOX, "set active " + active);
  }
}

void RifGameFieldControl::ShowOrPostponeHint(const std::string& message, int bubbleX, int bubbleY,
                                             const std::string& key, const Point& target, float angle) {
  if (_hintPause > 0.0f) {
    _hintQueue.Add(RECEIVER_NAME, message, HINT_PAUSE);
    return;
  }
  _isHintPaused = ShowHint(bubbleX, bubbleY, key, target.x, target.y, angle);
  _hintPause = HINT_PAUSE;
}

void RifGameFieldControl::CellHint(const std::string& message, const std::string& key,
                                   bool (*qualifies)(const FieldCell&)) {
  std::vector<Point> cells;
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (IsCell(x, y) && qualifies(_index[x][y])) {
        cells.push_back(Point(x, y));
      }
    }
  }
  if (cells.empty()) {
    return;
  }
  const Point cell = cells[static_cast<size_t>(math::RandomNumber() % static_cast<int>(cells.size()))];
  const FPoint centre = GetCellCentre(cell.x, cell.y);
  _hintPoint = Point(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY()));
  ShowOrPostponeHint(message, BubbleX(_hintPoint), 300, key, _hintPoint, 0.0f);
}

void RifGameFieldControl::FirstTimeHint(const std::string& message) {
  std::string name = message;
  if (message == "timer_hint") {
    ShowOrPostponeHint(message, 400, 300, "timer", Point(770, 260), 0.0f);
  } else if (message == "eye_hint") {
    ShowOrPostponeHint(message, 200, 300, "eye", Point(30, 570), 135.0f);
  } else if (message == "double_hint") {
    CellHint(message, "double", IsGolden);
  } else if (message == "lock_hint") {
    CellHint(message, "lock", HasOneLock);
  } else if (message == "double_lock_hint") {
    CellHint(message, "double_lock", HasTwoLocks);
  } else if (String::IsHeadCut(name, "bomb_hint ")) {
    Point point;
    if (_hintPause <= 0.0f && FindBonusPiece(name, point)) {
      _hintPoint = point;
      ShowOrPostponeHint(message, BubbleX(_hintPoint), 300, name, _hintPoint, 0.0f);
    } else {
      _hintQueue.Add(RECEIVER_NAME, message, HINT_PAUSE);
    }
  }
}
