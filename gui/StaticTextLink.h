// StaticTextLink: a run of static text that changes its font under the mouse, plays sounds and sends a message when clicked.
#pragma once

#include <string>
#include <vector>

#include "gui/ReceiverAndMessage.h"
#include "gui/StaticTextSpan.h"

// Shows its normal span, or its active span while a free mouse is over it (and no control in front
// of it took the move) or while it holds the capture and the mouse is over it. A press on the active
// link captures the mouse until the next release; that release sends the message when it happens
// over the link.
class StaticTextLink : public StaticTextSpanOrLink {
 public:
  // origin: the place of the mark-up, which the message is sent from.
  StaticTextLink(const std::string& text, const std::string& attributes, ObjectSmartPointer<TextFormat> format,
                 const MessageOrigin& origin);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(Point& pen, WeakObjectSmartPointer<MouseMoveEvent> event, bool& isOver) override;
  void Prepare(int& width) override;
  void Draw(Point& pen) override;
  void CollectPoints(std::vector<FPoint>& points, Point& pen) override;

  bool IsActive() const { return _currentSpan._object == _activeSpan._object; }
  bool IsMouseCapturedByThis() const { return _isMouseCapturedByThis; }

 private:
  void PlaySound(const std::string& name);

  AddressedMessage _message;
  ObjectSmartPointer<StaticTextSpan> _normalSpan;
  ObjectSmartPointer<StaticTextSpan> _activeSpan;  // the same text and fields in the active font
  ObjectSmartPointer<StaticTextSpan> _currentSpan;
  bool _isMouseCapturedByThis;  // from the press this link captured until the next release
  std::string _activeSound;     // on becoming active under a free mouse
  std::string _pressedSound;    // on a press, and on becoming active again while holding the capture
};
