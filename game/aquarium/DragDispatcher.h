// DragDispatcher: what the aquarium screen's container does while a floor item of its tank is dragged.
#pragma once

#include <string>

#include "core/Object.h"
#include "core/Point.h"
#include "gui/Control.h"

// A floor item finds it by walking up its parent chain. Every BeginDrag is followed by exactly one
// EndDrag with the same flag; buy is true for a purchase still being placed, false for an owned item.
class DragDispatcher : public virtual Interface {
 public:
  virtual void BeginDrag(bool buy) = 0;
  virtual void EndDrag(bool buy) = 0;
  // The receiver on which the dragged item is dropped: the buy-cancel target for a purchase, the
  // sell target otherwise.
  virtual std::string GetDropTargetName(bool buy) = 0;
  // Whether an item let go with the pointer at this screen point would stand behind a control of the
  // screen drawn over the tank (a button): no item stays there.
  virtual bool IsKeptClear(const Point& screen) = 0;
  // Draws the item in this frame once every control of the screen is drawn, above them all: the tank
  // hands over the item being carried, which the screen's buttons and panels would otherwise cover.
  virtual void DrawAbove(WeakObjectSmartPointer<Control> item) = 0;
};
