// PlayersDispatcherControl: the invisible logic of the players dialog: list, select, create, rename and delete players.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Opened by "report finish to <receiver>", "set finish message <message>" and "Show dialog"; a
// select or a cancel sends the finish message and closes it. The dialog's parts are reached by
// fixed receiver names: "Players listbox", "Players list mover", "Player name mover", "Player name
// edit", "Player name edit holder", "Players modal dialog" and "Screen". A new player hands the
// game over to the script ("Start intro" to "post:lua:GameFunc") and leaves the dialog closed.
class PlayersDispatcherControl : public MouseTransparentControl, public MessageReceiver {
 public:
  PlayersDispatcherControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  void Update(float) override {}
  void AcceptMessage(const std::string& message) override;

  const std::string& GetReportFinishTo() const { return _reportFinishTo; }
  const std::string& GetFinishMessage() const { return _finishMessage; }

  // A typed name as the dialog stores and compares it: without the blanks (spaces, tabs and the
  // code page's no-break space, 0xA0) at either end; a name of blanks alone becomes empty.
  static std::string TrimBlanks(const std::string& name);

 private:
  void FillList();
  void Select();
  // Sends the finish message to whoever opened the dialog and forgets both.
  void Finish();
  void CloseNameBox();
  // An empty name (once trimmed) is ignored; names are compared trimmed, so that a name stored
  // before names were trimmed still counts as taken.
  void EnterName();
  // Some player's name, trimmed, is this one.
  static bool IsNameTaken(const std::string& name);
  // Moves the players list out; its arrival opens the name box for nameToEdit ("" for a new player).
  void StartNameBox(const std::string& nameToEdit);
  // The menu music of the active player's tank ("Current Tank", default "1").
  static std::string MenuTrack();

  std::string _reportFinishTo;  // empty while no dialog is open
  std::string _finishMessage;
  std::string _nameToEdit;  // the player being renamed; empty while a new player is named
};
