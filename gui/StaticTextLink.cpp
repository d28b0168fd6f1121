// StaticTextLink: the link's attributes, its shown span, capture, sounds and message.
#include "gui/StaticTextLink.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "gui/MessageServer.h"

namespace {

// Takes the attribute out of the map; every attribute of a link is required.
std::string TakeAttribute(std::map<std::string, std::string>& map, const std::string& name) {
  std::map<std::string, std::string>::iterator i = map.find(name);
  if (i == map.end()) {
    ReportBadValue(name, "not given", "given, as every attribute of a link is");
    return std::string();
  }
  std::string value = i->second;
  // Erased so that, once the constructor has taken all six attributes, whatever is left in the map
  // is an unknown name.
  map.erase(i);
  return value;
}

}  // namespace

StaticTextLink::StaticTextLink(const std::string& text, const std::string& attributes,
                               ObjectSmartPointer<TextFormat> format, const MessageOrigin& origin)
    : StaticTextSpanOrLink(text), _isMouseCapturedByThis(false) {
  std::map<std::string, std::string> map = ParseAttributes(attributes);
  // Both spans parse the same text and have their own field parts; they differ in the font name
  // alone, so their widths may differ.
  _normalSpan = ObjectSmartPointer<StaticTextSpan>(
      new StaticTextSpan(text, "", format->WithFontName(TakeAttribute(map, "normalFontName"))));
  _activeSpan = ObjectSmartPointer<StaticTextSpan>(
      new StaticTextSpan(text, "", format->WithFontName(TakeAttribute(map, "activeFontName"))));
  _currentSpan = _normalSpan;
  _message.receiver = TakeAttribute(map, "receiver");
  _message.message = TakeAttribute(map, "message");
  _message.origin = origin;
  if (MessageServer::NullRefuses(_message.receiver, _message.message)) {
    ReportBadValue("message", Quoted(_message.message), "\"null\" when the receiver is \"null\"");
  }
  _activeSound = TakeAttribute(map, "activeSound");
  _pressedSound = TakeAttribute(map, "pressedSound");
  if (!map.empty()) {
    // Names one unknown attribute, the first in the map's sorted order, even when there are
    // several.
    ReportBrokenRule("The name of an attribute of a link", Quoted(map.begin()->first),
                     ChoiceWords({"normalFontName", "activeFontName", "receiver", "message", "activeSound",
                                  "pressedSound"}));
  }
}

void StaticTextLink::PlaySound(const std::string& name) {
  Sound::soundSystem.PlaySampleEx(name, Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

void StaticTextLink::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  Assert(!_isMouseCapturedByThis);
  // The press has no hit test of its own: the link counts as pressed when the last MouseMove left
  // it active. Runs reached later in the same pass find the mouse captured and do nothing.
  if (!event->IsMouseCaptured() && _currentSpan._object == _activeSpan._object) {
    event->CaptureMouse();
    _isMouseCapturedByThis = true;
    PlaySound(_pressedSound);
  }
}

void StaticTextLink::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    return;
  }
  if (_isMouseCapturedByThis) {
    // The capture is given up wherever the release happens, and before the message goes out, so
    // the receiver's code finds this link already free.
    event->ReleaseMouse();
    _isMouseCapturedByThis = false;
    if (_currentSpan._object == _activeSpan._object) {
      _message.Send();
    }
  }
}

void StaticTextLink::MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event, bool& isOver) {
  ObjectSmartPointer<StaticTextSpan> previous = _currentSpan;
  // Must come before _currentSpan changes: it uses up the readiness that Prepare gave to this
  // span. Switched earlier, the new span would fail its assertion and the old one would stay
  // ready. The hit box therefore has the width of the font shown before the move.
  _currentSpan->MouseMove(pen, event, isOver);
  if (event->IsMouseCaptured()) {
    if (_isMouseCapturedByThis) {
      event->ConfirmCapture();
      if (isOver) {
        event->SetPressedCursor();
        _currentSpan = _activeSpan;
      } else {
        _currentSpan = _normalSpan;
      }
    } else {
      // Another control holds the capture: the link hides the move from what lies behind it.
      if (!event->IsMouseHandled() && isOver) {
        event->SetMouseHandled();
      }
      _currentSpan = _normalSpan;
    }
  } else {
    Assert(!_isMouseCapturedByThis);
    if (!event->IsMouseHandled() && isOver) {
      event->SetMouseHandled();
      event->SetActiveCursor();
      _currentSpan = _activeSpan;
    } else {
      _currentSpan = _normalSpan;
    }
  }
  // Sounds on the change from normal to active alone. After a press the link is active already, so
  // the next move over it does not repeat the pressed sound; dragging off and back does.
  if (previous._object == _normalSpan._object && _currentSpan._object == _activeSpan._object) {
    PlaySound(_isMouseCapturedByThis ? _pressedSound : _activeSound);
  }
}

// Only the shown span is prepared. The other one asks its own parts for changes when it is shown
// again.
void StaticTextLink::Prepare(int& width) { _currentSpan->Prepare(width); }

void StaticTextLink::Draw(Point& pen) { _currentSpan->Draw(pen); }

void StaticTextLink::CollectPoints(std::vector<FPoint>& points, Point& pen) { _currentSpan->CollectPoints(points, pen); }
