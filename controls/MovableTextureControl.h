// MovableTextureControl: a texture under its children that the mouse picks up by an opaque pixel and drags.
#pragma once

#include "controls/SingleTextureControl.h"

// Idle, held but not moved, held and moved. A press on an opaque pixel picks the control up and
// keeps the capture; while held, every move puts the control's absolute position at the mouse
// minus the grab offset, so the grab point stays under the mouse inside any parent. A release
// after the mouse has left the press point drops it there; a release at the press point keeps it
// on the mouse (click to pick up) until the first release after a move. No bounds apply, and the
// dragged position is not stored. Hovering an opaque pixel shows the active cursor, dragging the
// pressed one.
class MovableTextureControl : public SingleTextureControl {
 public:
  MovableTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The texture, then the children over it.
  void Draw() override;

  bool IsInDragging() const { return _isInDragging; }

 private:
  bool _isInDragging;
  Point _mouseOffset;        // mouse minus absolute position at the press that started the drag
  Point _dragStartMousePos;  // mouse position at that press
  bool _hasMoved;            // the mouse has left _dragStartMousePos since that press
};
