// EditControl: a one-line text entry in a bitmap font with a fading caret, set and read by messages.
#pragma once

#include <string>

#include "controls/CaptureRule.h"
#include "core/Color.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"

// The text is centred on the position and rises from it. There is no focus: every field that an
// unhandled key or character reaches takes it, so the first field in the tree's event order gets the
// typing. Backspace, Delete, Home, End, Left and Right are always marked handled; a typed character
// goes in at the caret unless it is disallowed or has no glyph (then it passes on unhandled), and one
// that would make the text wider than _width is swallowed. A typed letter the code page cannot hold
// (platform::NOT_IN_CODE_PAGE) is refused aloud: not inserted, marked handled, and the optional
// refusal sound plays. While a press on the field is held, the caret follows the mouse.
// Messages: "set value <text>" (taken unchanged, the caret at its end), "disable cursor" and
// "enable cursor" (in turn); the query "get value".
class EditControl : public Control, public MessageReceiver, public MousePosRememberer {
 public:
  EditControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  void AcceptMessage(const std::string& message) override;
  std::string AcceptMessageWithReply(const std::string& message) override;

  // The area _width wide, centred on the position, from it up one font height.
  bool IsMouseInside();
  // The character boundary nearest to the mouse; the left one on a tie.
  void PlaceCursorAtMouse();

  const std::string& GetValue() const { return _value; }
  int GetCursorPos() const { return _cursorPos; }
  float GetCursorTime() const { return _cursorTime; }

 private:
  void HandleKey(KeyDownEvent& event);
  void HandleChar(CharEvent& event);
  // A letter outside the code page: taken by no field, and heard.
  void RefuseLetter(CharEvent& event);
  // The left end of the text: the text's width centred on the position.
  int TextLeft();
  int Length() const { return static_cast<int>(_value.length()); }

  int _width;             // pixels the text may take; also the mouse area's width
  std::string _fontName;  // a font registered with the render device
  std::string _value;     // 8-bit characters
  int _cursorPos;         // characters before the caret, 0 .. _value.length()
  float _cursorTime;      // phase of the caret's fading, in [0, 1)
  float _cursorPeriod;    // seconds per fade cycle
  int _cursorWidth;       // pixels
  Color _cursorColor;
  bool _isCursorEnabled;           // whether the caret is drawn
  CaptureRule _captureRule;        // holds whether this field holds the press
  std::string _disallowedSymbols;  // characters typing may not insert
  std::string _refusedSound;       // sample played for a letter outside the code page; empty: none
};
