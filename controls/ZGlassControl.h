// ZGlassControl: an invisible control that keeps mouse and keyboard input from the controls after it.
#pragma once

#include "gui/Control.h"

// Takes every press that reaches it uncaptured, wherever it is, holds it to its release, and marks
// every move, key and character that reaches it unhandled as handled. Wheel steps pass. It draws
// nothing and its position is not looked at.
class ZGlassControl : public Control {
 public:
  ZGlassControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override {}
  void Update(float) override {}

  // Claims a move that nothing before the glass claimed; a glass with holes narrows it.
  virtual void SwallowMouseMove(WeakObjectSmartPointer<MouseMoveEvent> event);

  bool IsMouseCapturedByThis() const { return _isMouseCapturedByThis; }

 private:
  bool _isMouseCapturedByThis;  // from the press this glass captured until its release
};
