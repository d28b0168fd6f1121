// ModalDialogControl: the host of one modal dialog at a time, built from a template, faded in over a backdrop and out again.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Written after the controls it must cover in its parent's XML, so that it sees input first and is
// drawn on top. While the dialog is up or fading out, no press, release, move, key or character
// reaches the controls it covers.
// Messages: "instantiate <template>" builds from the registered template itself; "template <name>",
// any number of "defineText [key] <value>" and "create instance" build from a private copy; "hide"
// fades out, and the dialog's controls are released at the end of the fade. The query "get state"
// answers "invisible", "starting", "showing" or "hiding".
class ModalDialogControl : public Control, public MessageReceiver {
 public:
  // Who holds the press in progress.
  enum MouseState {
    MOUSE_NOT_CAPTURED,         // no press held through the dialog
    MOUSE_CAPTURED_BY_THIS,     // the dialog took the press so that nothing beneath sees it
    MOUSE_CAPTURED_BY_A_CHILD   // a control of the dialog took it
  };
  enum ShowingState { STATE_INVISIBLE, STATE_STARTING, STATE_SHOWING, STATE_HIDING };

  // Reads "times" ("starting", "hiding", seconds, at least 0) and "maxBlackAlpha" (0..255, default 100).
  ModalDialogControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // A template copy must not be left prepared.
  ~ModalDialogControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> mouseEvent) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> mouseEvent) override;
  // Also keys, characters, wheel steps and right-button events.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> mouseEvent) override;
  // The backdrop over the whole screen from the dialog's position, then the dialog, both faded.
  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;
  std::string AcceptMessageWithReply(const std::string& message) override;

  MouseState GetMouseState() const { return _mouseState; }
  ShowingState GetShowingState() const { return _showingState; }
  float GetTime() const { return _time; }
  WeakObjectSmartPointer<Control> GetRootControl() const { return WeakObjectSmartPointer<Control>(_rootControl); }

 private:
  // Builds the dialog from xml, which must hold no parameter and is read completely.
  void BuildDialog(WeakObjectSmartPointer<XmlElement> xml);
  void DefineText(const std::string& keyAndValue);
  void Hide();
  // How far the dialog is shown, 0..1.
  float GetRate() const;
  // Marks whatever the dialog's controls left unhandled, so that nothing beneath reacts.
  static void MarkHandled(WeakObjectSmartPointer<MouseMoveEvent> mouseEvent);

  MouseState _mouseState;
  ShowingState _showingState;
  float _time;           // seconds in the current fading phase
  float _startingTime;   // seconds of the fade-in
  float _hidingTime;     // seconds of the fade-out
  int _maxBlackAlpha;    // the backdrop's alpha when fully shown, 0..255
  ObjectSmartPointer<Control> _rootControl;         // null exactly while invisible
  ObjectSmartPointer<XmlElement> _currentTemplate;  // the copy being prepared; null otherwise
};
