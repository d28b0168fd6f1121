// AquariumDispatcherControl: the aquarium screen's container that clears the way for a dragged floor item and brings back its panels.
#pragma once

#include <string>
#include <vector>

#include "core/Rect.h"
#include "game/aquarium/DragDispatcher.h"
#include "gui/FixedChildrenListControl.h"

// Reads "controls" with the receiver names "shopMoverName", "buyCancelMoverName",
// "buyCancelTargetName", "sellMoverName", "sellTargetName", "buyMouseHelpName" and
// "moveMouseHelpName". The screen is the shop when the shop panel's mover is registered: a drag there
// slides the shop panel out and the matching drop target in; on the main screen only an owned item
// can be dragged, and the two main-screen panels make way. Every mover is cleared of its arrival
// report before it moves, and ends where it started once the drag has ended. The optional child
// "keepClear" lists as "area" children ("x", "y", "width", "height", relative to the container) the
// places of the screen's controls that stand over the tank's floor, where no item is let go. The item
// being carried is drawn after all the children, so that no control of the screen covers it.
class AquariumDispatcherControl : public FixedChildrenListControl, public DragDispatcher {
 public:
  AquariumDispatcherControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void BeginDrag(bool buy) override;
  void EndDrag(bool buy) override;
  std::string GetDropTargetName(bool buy) override;
  bool IsKeptClear(const Point& screen) override;
  void DrawAbove(WeakObjectSmartPointer<Control> item) override;
  // The children, then the items handed over while they were drawn.
  void Draw() override;

  bool IsShopScreen() const;

 private:
  void Drag(bool buy, const std::string& position, const std::string& help);

  std::string _shopMoverName;
  std::string _buyCancelMoverName;
  std::string _buyCancelTargetName;
  std::string _sellMoverName;
  std::string _sellTargetName;
  std::string _buyMouseHelpName;
  std::string _moveMouseHelpName;
  std::vector<Rect> _keptClear;
  std::vector<WeakObjectSmartPointer<Control>> _drawnAbove;  // handed over in this draw; empty between draws
};
