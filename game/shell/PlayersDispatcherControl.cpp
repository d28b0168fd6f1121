// PlayersDispatcherControl: the players dialog's messages, the player list and the menu music of the chosen player.
#include "game/shell/PlayersDispatcherControl.h"

#include <set>

#include "app/SoundSystem.h"
#include "controls/CommonMovingControl.h"
#include "core/AssertionFailed.h"
#include "core/String.h"
#include "game/aquarium/Tanks.h"
#include "game/shell/FinishReport.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

// Runs the players dialog as a chain of messages between a list panel, a name panel and modal
// boxes, all reached by receiver name. When a player is to be named, each panel reports its
// arrival outside back to this control, and that report brings in the other panel. The stored
// players are the source and the listbox is a copy of them; its highlighted row is the player that
// select, rename and delete act on. The finish receiver and message are set before the dialog is
// shown and emptied when it ends.
const std::string LISTBOX = "Players listbox";
const std::string LIST_MOVER = "Players list mover";
const std::string NAME_MOVER = "Player name mover";
const std::string NAME_EDIT = "Player name edit";
const std::string NAME_EDIT_HOLDER = "Player name edit holder";
const std::string MODAL_DIALOG = "Players modal dialog";
const std::string SCREEN = "Screen";
const float MUSIC_FADE_TIME = 1.0f;
// A hex escape runs on over any hex digits that follow it, so a character such as "a" put after
// \xA0 would become part of the escape.
const char* const BLANKS = " \t\xA0";

void Send(const std::string& receiver, const std::string& message) { MessageServer::SendMessage(receiver, message); }

std::string HighlightedPlayer() { return MessageServer::SendMessageReply(LISTBOX, "get active"); }

}  // namespace

PlayersDispatcherControl::PlayersDispatcherControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
  // The screen's script starts the menu music of the active player's tank once the screen is built: a
  // saved tank that has none is told here, at its place in the save.
  MenuTrack();
}

void PlayersDispatcherControl::AcceptMessage(const std::string& message) {
  std::string parameter = message;
  if (String::IsHeadCut(parameter, REPORT_FINISH_TO.c_str())) {
    Assert(_reportFinishTo == "");
    Assert(parameter != "");
    _reportFinishTo = parameter;
  } else if (String::IsHeadCut(parameter, SET_FINISH_MESSAGE.c_str())) {
    Assert(_finishMessage == "");
    Assert(parameter != "");
    _finishMessage = parameter;
  } else if (message == "Show dialog") {
    Assert(_reportFinishTo != "");
    Assert(_finishMessage != "");
    FillList();
    CommonMovingControl::SendMoveTo(LIST_MOVER, "in");
  } else if (message == "Players dialog select pressed" || message == "Players listbox double click") {
    Select();
  } else if (message == "Players dialog cancel pressed") {
    CommonMovingControl::SendMoveTo(LIST_MOVER, "out");
    Finish();
  } else if (message == "Players dialog delete pressed") {
    // Only the box is chosen here. The deletion waits for "Delete player ok", which the active
    // player should never reach and which asserts as much.
    bool isActive = HighlightedPlayer() == PermanentStorage::GetActivePlayerName();
    Send(MODAL_DIALOG, isActive ? "instantiate CannotDeleteActivePlayerTemplate" : "instantiate DeletePlayerDialogTemplate");
  } else if (message == "Cannot delete active player ok" || message == "Delete player cancel") {
    Send(MODAL_DIALOG, "hide");
  } else if (message == "Delete player ok") {
    // The name is fetched before "remove active" takes away the row that it comes from.
    std::string activeValue = HighlightedPlayer();
    Assert(activeValue != PermanentStorage::GetActivePlayerName());
    PermanentStorage::DeletePlayer(activeValue);
    Send(LISTBOX, "remove active");
    Send(MODAL_DIALOG, "hide");
  } else if (message == "Delete all players") {
    if (PermanentStorage::GetGlobalBoolOrDef("dev", false)) {
      PermanentStorage::DeleteInactivePlayers();
      FillList();
    }
  } else if (message == "Players dialog new pressed") {
    StartNameBox("");
  } else if (message == "Players dialog rename pressed") {
    std::string highlighted = HighlightedPlayer();
    // An empty name would mean a new player to StartNameBox and EnterName, so a rename needs a
    // highlighted row.
    Assert(highlighted != "");
    StartNameBox(highlighted);
  } else if (message == "Players list out") {
    // The edit field exists only while the name box is in use: it has to be created before it can
    // take the value, and it gets the value before the panel moves in.
    Send(NAME_EDIT_HOLDER, "template PlayerNameEditTemplate");
    Send(NAME_EDIT_HOLDER, "create top instance");
    Send(NAME_EDIT, "set value " + _nameToEdit);
    CommonMovingControl::SendMoveTo(NAME_MOVER, "in");
  } else if (message == "Enter your name cancel pressed") {
    CloseNameBox();
  } else if (message == "Player name out") {
    // Undoes what opening and closing the name box set up: the holder drops the edit field, and
    // the screen drops the glass. "erase top child" names no child, so the glass must still be the
    // topmost one when it is handled.
    Send("post:" + NAME_EDIT_HOLDER, "clear children list");
    CommonMovingControl::SendMoveTo(LIST_MOVER, "in");
    Send("post:" + SCREEN, "erase top child");
  } else if (message == "Enter your name ok pressed") {
    EnterName();
  } else if (message == "Player already exists ok pressed") {
    Send(MODAL_DIALOG, "hide");
    Send(NAME_EDIT, "enable cursor");
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void PlayersDispatcherControl::FillList() {
  std::set<std::string> allPlayerNames = PermanentStorage::GetAllPlayerNames();
  Assert(allPlayerNames.size() > 0);
  Send(LISTBOX, "clear");
  for (const std::string& name : allPlayerNames) {
    Send(LISTBOX, "add normal " + name);
  }
  // Sent after the rows, because the active player's row must be in the list before it can be
  // highlighted.
  Send(LISTBOX, "set active " + PermanentStorage::GetActivePlayerName());
}

void PlayersDispatcherControl::Select() {
  // MenuTrack depends on the active player, so it is asked once before the change, for the track
  // to fade out, and once after it, for the track to fade in.
  Sound::soundSystem.FadeOutTrack(MenuTrack(), MUSIC_FADE_TIME);
  PermanentStorage::SetActivePlayer(HighlightedPlayer());
  Sound::soundSystem.FadeInTrack(MenuTrack(), MUSIC_FADE_TIME, true);
  CommonMovingControl::SendMoveTo(LIST_MOVER, "out");
  Finish();
}

void PlayersDispatcherControl::Finish() {
  Assert(_reportFinishTo != "");
  Assert(_finishMessage != "");
  // The fields are emptied before the send, so that a receiver may open the dialog again at once
  // without failing the asserts on empty fields.
  const std::string receiver = _reportFinishTo;
  const std::string message = _finishMessage;
  _reportFinishTo.clear();
  _finishMessage.clear();
  Send(receiver, message);
}

// The glass keeps input from the dialog until "Player name out" erases it again.
void PlayersDispatcherControl::CloseNameBox() {
  CommonMovingControl::SendMoveTo(NAME_MOVER, "out", GetReceiverName(), "Player name out");
  Send(SCREEN, "template ZGlassTemplate");
  Send(SCREEN, "create top instance");
}

void PlayersDispatcherControl::StartNameBox(const std::string& nameToEdit) {
  // The handler of "Players list out" reads _nameToEdit, so it must not run before the name is
  // stored below.
  CommonMovingControl::SendMoveTo(LIST_MOVER, "out", GetReceiverName(), "Players list out");
  _nameToEdit = nameToEdit;
}

std::string PlayersDispatcherControl::TrimBlanks(const std::string& name) {
  // For " Ann" followed by a tab, first is 1 and the last letter is at 3, so 3 + 1 - 1 = 3
  // characters are kept. Blanks alone must be caught first, since substr throws on npos as a
  // start.
  const size_t first = name.find_first_not_of(BLANKS);
  if (first == std::string::npos) {
    return std::string();
  }
  return name.substr(first, name.find_last_not_of(BLANKS) + 1 - first);
}

bool PlayersDispatcherControl::IsNameTaken(const std::string& name) {
  for (const std::string& stored : PermanentStorage::GetAllPlayerNames()) {
    // Only the comparison is trimmed, the stored name stays as it is: a stored " Ann" makes "Ann"
    // taken. Case counts, so "ann" is still free.
    if (TrimBlanks(stored) == name) {
      return true;
    }
  }
  return false;
}

void PlayersDispatcherControl::EnterName() {
  const std::string name = TrimBlanks(MessageServer::SendMessageReply(NAME_EDIT, "get value"));
  if (name == "") {
    return;
  }
  // An unchanged name closes the box without touching the storage. This test must come before
  // IsNameTaken, which would find the renamed player's own name and report it as taken. For a new
  // player _nameToEdit is empty and name is not, so the test fails and the other cases decide.
  if (name == TrimBlanks(_nameToEdit)) {
    CloseNameBox();
  } else if (IsNameTaken(name)) {
    Send(MODAL_DIALOG, "instantiate PlayerAlreadyExistsTemplate");
    Send(NAME_EDIT, "disable cursor");
  } else if (_nameToEdit == "") {
    Sound::soundSystem.FadeOutTrack(MenuTrack(), MUSIC_FADE_TIME);
    PermanentStorage::CreatePlayer(name);
    Sound::soundSystem.FadeInTrack(MenuTrack(), MUSIC_FADE_TIME, true);
    Send("post:lua:GameFunc", "Start intro");
    // The intro takes the game over without closing the dialog; the dialog counts as closed from
    // here, so that it can be opened again (its checks want both fields empty).
    _reportFinishTo.clear();
    _finishMessage.clear();
  } else {
    PermanentStorage::RenamePlayer(_nameToEdit, name);
    // The list is built anew to show the new name; its highlight goes to the active player, even
    // when another one was renamed.
    FillList();
    CloseNameBox();
  }
}

// Tank "1" gives the track "Menu1", so a tank's name must have a track to match.
std::string PlayersDispatcherControl::MenuTrack() { return "Menu" + tanks::CurrentTank(); }
