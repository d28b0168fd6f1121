// AquariumDispatcherControl: which panels slide out, which drop target slides in and which mouse help shows during a drag.
#include "game/aquarium/AquariumDispatcherControl.h"

#include "controls/CommonMovingControl.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/ZOrderClientControl.h"
#include "gui/MessageServer.h"

namespace {

// These two receiver names are fixed here, while those of the shop's panels and targets come from
// the XML.
const std::string MAIN_BLUE_PANEL = "Main screen blue panel mover";
const std::string MAIN_BOTTOM_PANEL = "Main screen bottom panel mover";

WeakObjectSmartPointer<XmlElement> Names(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> controls = xe->GetRequiredChild("controls");
  return controls;
}

// Without a "keepClear" child the list is empty, and IsKeptClear then answers false for every
// point.
std::vector<Rect> KeptClear(WeakObjectSmartPointer<XmlElement> xe) {
  std::vector<Rect> areas;
  WeakObjectSmartPointer<XmlElement> keepClear = xe->GetFirstChildElement("keepClear");
  if (keepClear == NULL) {
    return areas;
  }
  for (WeakObjectSmartPointer<XmlElement> area = keepClear->GetFirstChildElement("area"); area != NULL;
       area = area->GetNextElement("area")) {
    // Places over the tank's floor; a side is no longer than the tank's reach is wide either way.
    const int x = ReadAttribute(area, "x", TANK_COORDINATE);
    const int y = ReadAttribute(area, "y", TANK_COORDINATE);
    const int width = ReadAttribute(area, "width", Between(0, 2 * TANK_REACH));
    areas.push_back(Rect(x, y, width, ReadAttribute(area, "height", Between(0, 2 * TANK_REACH))));
  }
  return areas;
}

}  // namespace

AquariumDispatcherControl::AquariumDispatcherControl(WeakObjectSmartPointer<Control> parent,
                                                     WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      _shopMoverName(Names(xe)->GetStringAttribute("shopMoverName")),
      _buyCancelMoverName(Names(xe)->GetStringAttribute("buyCancelMoverName")),
      _buyCancelTargetName(Names(xe)->GetStringAttribute("buyCancelTargetName")),
      _sellMoverName(Names(xe)->GetStringAttribute("sellMoverName")),
      _sellTargetName(Names(xe)->GetStringAttribute("sellTargetName")),
      _buyMouseHelpName(Names(xe)->GetStringAttribute("buyMouseHelpName")),
      _moveMouseHelpName(Names(xe)->GetStringAttribute("moveMouseHelpName")),
      _keptClear(KeptClear(xe)) {}

// Asked anew at each drag step and not stored, so the shop's mover must still be registered when
// the drag ends for its panel to be sent back in.
bool AquariumDispatcherControl::IsShopScreen() const { return MessageServer::IsReceiver(_shopMoverName); }

// position is where the shop panel goes; the drop target goes the other way.
void AquariumDispatcherControl::Drag(bool buy, const std::string& position, const std::string& help) {
  // A purchase in the shop, traced: BeginDrag(true) sends the shop panel "out" and the buy-cancel
  // mover "in", and shows the help; EndDrag(true) sends the same two movers the opposite way and
  // hides it.
  if (IsShopScreen()) {
    CommonMovingControl::SendMoveTo(_shopMoverName, position);
    const std::string other = position == "out" ? "in" : "out";
    CommonMovingControl::SendMoveTo(buy ? _buyCancelMoverName : _sellMoverName, other);
    // The drop target and the mouse help get the same text, so both receivers have to understand
    // "show help" and "hide help".
    MessageServer::SendMessage(buy ? _buyCancelTargetName : _sellTargetName, help);
    MessageServer::SendMessage(buy ? _buyMouseHelpName : _moveMouseHelpName, help);
    return;
  }
  Assert(!buy);
  // No drop target slides in on this screen: both panels go the same way, out at the start of the
  // drag and in at its end.
  MessageServer::SendMessage(_moveMouseHelpName, help);
  CommonMovingControl::SendMoveTo(MAIN_BLUE_PANEL, position);
  CommonMovingControl::SendMoveTo(MAIN_BOTTOM_PANEL, position);
}

void AquariumDispatcherControl::BeginDrag(bool buy) { Drag(buy, "out", "show help"); }

// Needs the same buy flag as the BeginDrag before it; with the other one, the wrong target would
// move out and the first would stay in.
void AquariumDispatcherControl::EndDrag(bool buy) { Drag(buy, "in", "hide help"); }

// Chooses by the same flag as Drag, so in the shop the name belongs to the target that has just
// slid in.
std::string AquariumDispatcherControl::GetDropTargetName(bool buy) { return buy ? _buyCancelTargetName : _sellTargetName; }

// The areas are relative to the container, so the screen point is converted first: with the
// container at (100, 50), the point (130, 70) is tested as (30, 20).
bool AquariumDispatcherControl::IsKeptClear(const Point& screen) {
  const Point absolute = GetAbsolutePosition();
  const Point local(screen.x - absolute.x, screen.y - absolute.y);
  for (const Rect& area : _keptClear) {
    if (area.Contains(local)) {
      return true;
    }
  }
  return false;
}

// Meant to be called from a child's Draw. An item handed over at another time waits for the
// container's next Draw.
void AquariumDispatcherControl::DrawAbove(WeakObjectSmartPointer<Control> item) { _drawnAbove.push_back(item); }

void AquariumDispatcherControl::Draw() {
  // The children have to draw first, since it is their drawing that fills _drawnAbove.
  FixedChildrenListControl::Draw();
  // Taken out first, so that the list is empty again whatever an item's draw does.
  std::vector<WeakObjectSmartPointer<Control>> items;
  items.swap(_drawnAbove);
  // Items appear in the order they were handed over, the last on top. One that calls DrawAbove
  // again from here goes into the emptied member, not into the vector being walked, and is drawn
  // in the next pass.
  for (WeakObjectSmartPointer<Control>& item : items) {
    item->Draw();
  }
}
