// EditControl: reading the field, typing and caret keys, the held mouse, the caret's fade and drawing.
#include "controls/EditControl.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "core/Rect.h"
#include "core/String.h"
#include "core/XmlElement.h"
#include "gui/TextBoundsCheck.h"
#include "platform/CodePage1251.h"
#include "platform/Win32Window.h"

namespace {

// Holds one line of text and a caret index, and changes the two together so that the index stays
// within the text. Key and character events come in through MouseMove, which tells them by their
// dynamic type and hands them to HandleKey or HandleChar. Drawing and mouse placement both measure
// from TextLeft, so the caret is drawn at the boundary a press chose. Update moves only the phase
// of the caret's fade.
const std::string SET_VALUE = "set value ";

// The characters of each switch of "disallowedSymbols", in reading order.
std::string ReadDisallowedSymbols(WeakObjectSmartPointer<XmlElement> xe) {
  std::string symbols;
  if (xe->GetBoolAttribute("template")) {
    symbols += "[]";  // the brackets of template parameters
  }
  if (xe->GetBoolAttribute("textFormat")) {
    symbols += "#{}";  // the mark-up of static text
  }
  if (xe->GetBoolAttribute("dos")) {
    symbols += "\\/:*?\"<>|";  // what a file name may not hold
  }
  // A character listed twice does no harm, since the result is only searched.
  symbols += xe->GetStringAttributeOrDef("extra", "");
  return symbols;
}

}  // namespace

EditControl::EditControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      MessageReceiver(xe),
      _width(ReadAttribute(xe->GetRequiredChild("width"), "value", bounds::PIXELS)),
      _fontName(xe->GetRequiredChild("font")->GetStringAttribute("name")),
      _cursorPos(0),
      _cursorTime(0.0f),
      _cursorPeriod(1.0f),
      _cursorWidth(0),
      _isCursorEnabled(true) {
  // All later measuring and drawing uses this font, so its name is checked before anything else is
  // read.
  RequireAttribute(xe->GetRequiredChild("font"), "name", Render::device.DoesFontExist(_fontName),
                   "the name of a font");
  WeakObjectSmartPointer<XmlElement> cursorXml = xe->GetRequiredChild("cursor");
  _cursorWidth = ReadAttribute(cursorXml, "width", bounds::PIXELS);
  _cursorColor = cursorXml->GetColorAttribute("color");
  _disallowedSymbols = ReadDisallowedSymbols(xe->GetRequiredChild("disallowedSymbols"));
  // Without <sounds> the name stays empty, which RefuseLetter takes as silence.
  WeakObjectSmartPointer<XmlElement> sounds = xe->GetFirstChildElement("sounds");
  if (sounds != NULL) {
    _refusedSound = sounds->GetStringAttribute("refusedId");
  }
}

// The left end moves with every edit, so it is computed anew on each call. The half width is
// rounded down: a text 101 pixels wide at x = 400 starts at 350.
int EditControl::TextLeft() { return GetAbsolutePosition().x - Render::device.GetStringWidth(_value, _fontName) / 2; }

bool EditControl::IsMouseInside() {
  Point p = GetLastMousePos() - GetAbsolutePosition();
  // Adding half the width turns the centred area into one that starts at 0: with _width 200, a
  // mouse 100 pixels left of the position gives x = 0.
  return Rect(0, 0, _width, Render::device.GetFontHeight(_fontName)).Contains(Point(p.x + _width / 2, p.y));
}

// Measures the text before each boundary, both ends included, so an empty text gives 0. With
// boundaries at 100, 110 and 124, a mouse at 118 is 18, 8 and 6 away and the caret goes to 2; at
// 117 the last two tie at 7 and the strict comparison keeps 1.
void EditControl::PlaceCursorAtMouse() {
  const int left = TextLeft();
  const int mouseX = GetLastMousePos().x;
  std::size_t bestPos = std::string::npos;
  int bestDistance = 0;
  for (std::size_t i = 0; i <= _value.length(); ++i) {
    int distance = Math::abs(left + Render::device.GetStringWidth(_value.substr(0, i), _fontName) - mouseX);
    if (bestPos == std::string::npos || distance < bestDistance) {
      bestPos = i;
      bestDistance = distance;
    }
  }
  Assert(bestPos != std::string::npos);
  _cursorPos = static_cast<int>(bestPos);
}

void EditControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // A press that arrives captured belongs to another control, so this field must not believe that
  // it holds the mouse.
  if (event->IsMouseCaptured()) {
    Assert(!_captureRule.IsMouseCapturedByThis());
  }
  _captureRule.MouseDown(event, [this] { return IsMouseInside(); });
}

void EditControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) { _captureRule.MouseUp(event); }

void EditControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored first, because IsMouseInside and PlaceCursorAtMouse read the remembered position and
  // not the event.
  RememberMousePos(event->GetMousePos());
  // Read before the rule gets the event, so that the test below sees the state in which the event
  // arrived.
  bool wasCaptured = event->IsMouseCaptured();
  switch (_captureRule.MouseMove(event, [this] { return IsMouseInside(); })) {
    case CaptureRule::MOVE_CONFIRMED:
      PlaceCursorAtMouse();
      event->SetPressedCursor();
      break;
    case CaptureRule::MOVE_HANDLED:
      if (!wasCaptured) {
        event->SetActiveCursor();
      }
      break;
    case CaptureRule::MOVE_PASSED:
      break;
  }
  // Runs after the capture rule, so if the press was confirmed above, the key acts at the caret's
  // new place.
  if (event.InstanceOf<KeyDownEvent>()) {
    HandleKey(*event.DynamicCast<KeyDownEvent>().operator->());
  } else if (event.InstanceOf<CharEvent>()) {
    HandleChar(*event.DynamicCast<CharEvent>().operator->());
  }
}

void EditControl::HandleKey(KeyDownEvent& event) {
  if (event.IsHandled()) {
    return;
  }
  switch (event.GetKey()) {
    case VK_BACK:
      Assert(0 <= _cursorPos && _cursorPos <= Length());
      // At the start nothing is erased, yet the key still counts as handled. In "abcd" with the
      // caret at 2, Backspace leaves "acd" and the caret at 1.
      if (_cursorPos > 0) {
        _value.erase(_cursorPos - 1, 1);
        --_cursorPos;
      }
      Assert(0 <= _cursorPos && _cursorPos <= Length());
      break;
    case VK_DELETE:
      Assert(0 <= _cursorPos && _cursorPos <= Length());
      // The caret stays, as the text after it closes up: "abcd" with the caret at 2 becomes "abd".
      if (_cursorPos < Length()) {
        _value.erase(_cursorPos, 1);
      }
      Assert(0 <= _cursorPos && _cursorPos <= Length());
      break;
    case VK_END:
      _cursorPos = Length();
      break;
    case VK_HOME:
      _cursorPos = 0;
      break;
    case VK_LEFT:
      if (_cursorPos > 0) {
        --_cursorPos;
      }
      break;
    case VK_RIGHT:
      if (_cursorPos < Length()) {
        ++_cursorPos;
      }
      break;
    default:
      return;  // for the controls after the field
  }
  event.SetHandled();
}

void EditControl::HandleChar(CharEvent& event) {
  if (event.IsHandled()) {
    return;
  }
  // Compared before the cast to char below, which could turn the marker into an ordinary
  // character.
  if (event.GetChar() == platform::NOT_IN_CODE_PAGE) {
    RefuseLetter(event);
    return;
  }
  const char c = static_cast<char>(event.GetChar());
  if (_disallowedSymbols.find(c) != std::string::npos) {
    return;
  }
  // The letter is tried on a copy, so a text that proves too wide leaves the value and the caret
  // as they were.
  std::string newValue = _value;
  Assert(0 <= _cursorPos && _cursorPos <= static_cast<int>(newValue.length()));
  newValue.insert(static_cast<std::size_t>(_cursorPos), 1, c);
  const int newWidth = Render::device.GetStringWidth(newValue, _fontName);
  // Control characters, which typing also sends, and letters the font lacks add no width.
  if (newWidth == Render::device.GetStringWidth(_value, _fontName)) {
    return;
  }
  // An exact fit is accepted: with _width 200 and a text of 195, a letter that adds 5 goes in and
  // one that adds 6 is dropped.
  if (newWidth <= _width) {
    _value = newValue;
    ++_cursorPos;
    Assert(0 <= _cursorPos && _cursorPos <= Length());
  }
  event.SetHandled();
}

void EditControl::RefuseLetter(CharEvent& event) {
  // Handled, so that no field after this one takes what the player meant for this one.
  event.SetHandled();
  if (!_refusedSound.empty()) {
    Sound::soundSystem.PlaySampleEx(_refusedSound, Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
}

void EditControl::Draw() {
  const TextHolderScope holder(*this);
  const Point position = GetAbsolutePosition();
  const int left = TextLeft();
  // PrintString is given no font, so the current one must be set first.
  Render::device.SetCurrentFont(_fontName);
  Render::device.PrintString(left, position.y, _value, 1.0f, 0, false);
  if (!_isCursorEnabled) {
    return;
  }
  Assert(0 <= _cursorPos && _cursorPos <= Length());
  // The caret's opacity rises from 0 to 1 in the first half of each cycle and falls back in the second.
  float alpha = 2.0f * _cursorTime;
  // Folds the second half back: phase 0.25 gives 0.5, and phase 0.75 gives 1.5, which becomes 0.5.
  if (alpha > 1.0f) {
    alpha = 2.0f - alpha;
  }
  const int caretX = left + Render::device.GetStringWidth(_value.substr(0, _cursorPos), _fontName);
  Render::device.PushAlpha(alpha);
  Render::device.PushColor(_cursorColor);
  // The caret is a plain coloured rectangle, so no texture may be bound. This goes straight to the
  // Direct3D device, hence the last texture is bound again after the drawing.
  Render::device._d3dDevice->SetTexture(0, nullptr);
  Render::device.DrawRect(caretX, position.y, _cursorWidth, Render::device.GetFontHeight(_fontName));
  Render::device._d3dDevice->SetTexture(0, Render::device.GetLastTexture());
  Render::device.PopColor();
  Render::device.PopAlpha();
}

void EditControl::Update(float dt) {
  Assert(dt > 0.0f);
  _cursorTime += dt / _cursorPeriod;
  Assert(_cursorTime > 0.0f);
  // Drops whole cycles, however long the step: 0.9 plus 1.3 gives 2.2, which becomes 0.2.
  _cursorTime -= std::floor(_cursorTime);
  Assert(0.0f <= _cursorTime && _cursorTime < 1.0f);
}

void EditControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, SET_VALUE)) {
    _value = message.substr(SET_VALUE.size());
    // The old index could lie beyond the end of a shorter text.
    _cursorPos = Length();
  } else if (message == "disable cursor") {
    Assert(_isCursorEnabled);
    _isCursorEnabled = false;
  } else if (message == "enable cursor") {
    Assert(!_isCursorEnabled);
    _isCursorEnabled = true;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string EditControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get value") {
    return _value;
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}
