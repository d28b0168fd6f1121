// OneTabControl: one page of a tab set, with a front, a rear and an active look under its children.
#pragma once

#include "controls/CaptureRule.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"

// The set drives the state: the page in front is FRONT_STATE only while the set handles an event
// or draws; a page behind is REAR_STATE, or ACTIVE_STATE while the mouse is over its rear look.
// A press on a page in ACTIVE_STATE is captured, which tells the set to bring it to the front.
class OneTabControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  enum State { FRONT_STATE = 0, REAR_STATE = 1, ACTIVE_STATE = 2 };

  OneTabControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The look of the state, then the children over it.
  void Draw() override;

  // Opacity of each look at the remembered mouse position.
  bool IsMouseInFrontTexture();
  bool IsMouseInRearTexture();
  bool IsMouseInActiveTexture();

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }

  int _state;

 private:
  bool IsMouseInTexture(const UsingPointer<Texture>& texture);
  // The hit area of the state for the capture rule: the state's look, none while REAR_STATE.
  bool IsMouseOverPressArea();
  bool IsMouseOverHoverArea();

  UsingPointer<Texture> _frontTexture;
  UsingPointer<Texture> _rearTexture;
  UsingPointer<Texture> _activeTexture;
  CaptureRule _captureRule;
};
