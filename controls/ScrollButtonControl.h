// MinScrollButtonControl and MaxScrollButtonControl: the buttons that drive a scroll panel and are disabled at its ends.
#pragma once

#include <string>

#include "controls/ButtonControl.h"
#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"

// A button registered as P + " min button" or P + " max button" that tells panel P, after every
// mouse move, whether it is held ("min pressed" / "min not pressed"), each only when that changed.
// The panel reports when it stands at the end the button drives toward; the button is then blocked:
// disabled at once, even while held, so that its next move reports "not pressed". Every scroll
// button that can reach an end needs a "disabledId" look.
class ScrollButtonControl : public ButtonControl, public MessageReceiver {
 public:
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void AcceptMessage(const std::string& message) override;

  const std::string& GetScrollName() const { return _scrollName; }
  bool IsBlocked() const { return _isBlocked; }

 protected:
  // direction is "min" or "max"; end is the end it drives toward: "maximal" or "minimal".
  ScrollButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                      const std::string& direction, const std::string& end);

 private:
  std::string _scrollName;
  MessageOrigin _origin;  // its element: its messages to the panel name it when the panel is missing
  bool _isBlocked;
  std::string _lastPressMessage;
  std::string _pressedMessage;     // direction + " pressed"
  std::string _notPressedMessage;  // direction + " not pressed"
  std::string _blockMessage;       // "position " + end
  std::string _unblockMessage;     // "position not " + end
};

// Moves its panel toward the last checkpoint; blocked at "position maximal".
class MinScrollButtonControl : public ScrollButtonControl {
 public:
  MinScrollButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};

// Moves its panel toward the first checkpoint; blocked at "position minimal".
class MaxScrollButtonControl : public ScrollButtonControl {
 public:
  MaxScrollButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};
