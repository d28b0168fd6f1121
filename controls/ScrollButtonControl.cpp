// Scroll buttons: the name check, the press reports to the panel and blocking at the panel's ends.
#include "controls/ScrollButtonControl.h"

#include "controls/CommonScrollPanelControl.h"
#include "core/AssertionFailed.h"
#include "gui/MessageServer.h"

// Turns the button's state into press reports to a panel, and the panel's end reports back into
// that state. The derived classes supply only two words, from which the four messages are built
// once and later compared whole. Reports leave only from MouseMove, so a state changed by a
// message is told at the next move.
ScrollButtonControl::ScrollButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                                         const std::string& direction, const std::string& end)
    : ButtonControl(parent, xe),
      MessageReceiver(xe),
      _isBlocked(false),
      _pressedMessage(direction + " pressed"),
      _notPressedMessage(direction + " not pressed"),
      _blockMessage("position " + end),
      _unblockMessage("position not " + end) {
  _scrollName = ScrollPanelNameOf(xe, _receiverName, " " + direction + " button");
  _origin = MessageOrigin::Of(xe);
}

void ScrollButtonControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  ButtonControl::MouseMove(event);
  const std::string& message = _state == PRESSED_STATE ? _pressedMessage : _notPressedMessage;
  // The remembered message starts empty, so the first move sends a report even if the button was
  // never pressed.
  if (message != _lastPressMessage) {
    _lastPressMessage = message;
    MessageServer::SendMessage(_scrollName, message, _origin);
  }
}

void ScrollButtonControl::AcceptMessage(const std::string& message) {
  if (message == _blockMessage) {
    if (!_isBlocked) {
      if (_state != DISABLED_STATE) {
        Assert(_disabledTexture != NULL);
        _state = DISABLED_STATE;
        _textureChanger->ChangeTexture(_disabledTexture.GetPointer());
      }
      _isBlocked = true;
    }
  } else if (message == _unblockMessage) {
    // An unblock without an earlier block changes nothing, so it does not enable a button that was
    // disabled in another way.
    if (_isBlocked) {
      if (_state == DISABLED_STATE) {
        SetNormalState();
      }
      _isBlocked = false;
    }
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

MinScrollButtonControl::MinScrollButtonControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : ScrollButtonControl(parent, xe, "min", "maximal") {}

// The words give "max pressed", "max not pressed", "position minimal" and "position not minimal".
MaxScrollButtonControl::MaxScrollButtonControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : ScrollButtonControl(parent, xe, "max", "minimal") {}
