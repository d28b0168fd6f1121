// McMovableTextureControl: the drag image that follows the mouse while another control holds the press.
#pragma once

#include <string>

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"

// Idle until a control that captured a press sends "show <texture id>" (and then "reply to
// <receiver>"). While carrying, the texture is drawn centred on the mouse and every move confirms
// the capture; a release after the mouse went more than MOVE_THRESHOLD pixels from where the
// texture was shown releases the mouse and drops, a right-button press drops with the capture
// kept. A drop sends "mouse up" to the reply receiver and makes the control idle; "hide" makes it
// idle silently. The control's own position is never used.
class McMovableTextureControl : public Control, public MessageReceiver, public MousePosRememberer {
 public:
  // Pixels, exclusive: a release exactly this far from the start point does not drop.
  static constexpr float MOVE_THRESHOLD = 3.0f;

  McMovableTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float) override {}

  void AcceptMessage(const std::string& message) override;

  bool IsCarrying() const { return _texture != NULL; }

 private:
  void Drop();

  UsingPointer<Texture> _texture;  // empty while idle
  Point _startPos;                 // the mouse position when the texture was shown
  bool _hasMoved;                  // the mouse went more than MOVE_THRESHOLD from _startPos
  std::string _replyTo;            // the receiver of "mouse up"; empty when none is set
};
