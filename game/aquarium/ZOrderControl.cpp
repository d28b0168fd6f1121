// ZOrderControl: the tank's construction, depth-sorted drawing, mouse order, messages, wishes and swim bounds.
#include "game/aquarium/ZOrderControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/LoadXmlFile.h"
#include "core/String.h"
#include "game/aquarium/DecorRules.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/TankLayoutKeeper.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

namespace {

// Runs a tank: builds its items, draws them by depth, hands them mouse events and picks which fish
// is sold, comforted or asked to wish. Text messages enter through AcceptMessage and branch to the
// methods that do the work. The items live in _children, which Draw sorts nearest first; _fishMap
// holds second references to added items, grouped by template name, and Update starts schools from
// it. A request for sale or removal raised while an item's handler runs is only noted, and the
// tank acts on it after the handler returns, so that no item is destroyed in the middle of its own
// call.
const std::string ADD = "add ";
const std::string SUB = "sub ";
const std::string COMFORT = "comfort ";
const std::string HEARTS = "show harts";
// "comfort" tells at least this many items, going round the list again when too few were near.
const int COMFORT_MIN_TOLD = 4;
const float COMFORT_RADIUS = 250.0f;
// Fish drawn this high or higher never wish.
const float WISH_MAX_Y = 450.0f;
// The element a tank is built from: a template's copy added to a tank stands in it.
const char* const TANK_ELEMENT = "ZOrderControl";

}  // namespace

ZOrderControl::ZOrderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      MessageReceiver(xe),
      _useStorage(xe->GetBoolAttributeOrDef("useStorage", true)),
      _buyHintServer(xe->GetStringAttributeOrDef("buyHintServer", "")),
      _minZ(ReadAttribute(xe, "minZ", bounds::SHARE)),
      _minY(0.0f),
      _maxY(0.0f),
      _minX(0.0f),
      _maxX(0.0f),
      _hasSafe(false),
      _safeMinX(0.0f),
      _safeMaxX(0.0f),
      _showShadow(xe->GetBoolAttributeOrDef("showShadow", true)),
      _gameMode(false),
      _nextWishTime(5.0f),
      _addedCount(0),
      _doDeleteAfterMouseUp(false),
      _doDeleteAfterMouseMove(false),
      _doMakeThisSelling(false),
      _fishToRemove(nullptr),
      _isInShop(false),
      _storageName(_receiverName) {
  // A tank without storage must carry its layout in its own element; one with storage does not
  // look for "defaultLayout" here.
  if (!_useStorage) {
    WeakObjectSmartPointer<XmlElement> layout = xe->GetRequiredChild("defaultLayout");
    // The copy is read strictly by every rebuild; the screen's own element counts as read.
    _defaultLayout = layout->Clone().DynamicCast<XmlElement>();
    layout->MarkAllVisited();
  }
  ReadSwimBox(xe);
  _gameMode = xe->GetBoolAttributeOrDef("gameMode", false);
  ObjectSmartPointer<XmlDocument> settings = LoadXmlFile("ini.xml");
  // The wish timer's flare life: it divides the timer's progress and paces every wish.
  _nextWishTime = ReadAttributeOrDef(settings->GetRoot(), "NEXT_WISH_TIME", 5.0f, decor::STEP_TIME);
  _wishTimer = ObjectSmartPointer<FlarePosition>(new FlarePosition(_nextWishTime, false, 1.0f, 1.0f, 0.0f));
  // The keeper receives this tank, so it is made last, when the swim bounds and the wish timer are
  // already set.
  _layoutKeeper = ObjectSmartPointer<TankLayoutKeeper>(new TankLayoutKeeper(this));
  _layoutKeeper->AfterPlayerChange();
}

// Each minimum is read first because it becomes the lower limit for reading its maximum.
void ZOrderControl::ReadSwimBox(WeakObjectSmartPointer<XmlElement> xe) {
  // Each minimum is below its maximum: the fish's heights are shares of the band between them.
  const int minY = ReadAttribute(xe, "minY", TANK_COORDINATE);
  _minY = static_cast<float>(minY);
  _maxY = static_cast<float>(ReadAttribute(xe, "maxY", Inside(minY, "minY", TANK_REACH)));
  const int minX = ReadAttribute(xe, "minX", TANK_COORDINATE);
  _minX = static_cast<float>(minX);
  _maxX = static_cast<float>(ReadAttribute(xe, "maxX", Inside(minX, "minX", TANK_REACH)));
  WeakObjectSmartPointer<XmlElement> safe = xe->GetFirstChildElement("safe");
  // The narrower "safe" range is optional; without it GetMinX and GetMaxX give the full width from
  // the start.
  if (safe != NULL) {
    _hasSafe = true;
    const int safeMinX = ReadAttribute(safe, "minX", TANK_COORDINATE);
    _safeMinX = static_cast<float>(safeMinX);
    _safeMaxX = static_cast<float>(ReadAttribute(safe, "maxX", Inside(safeMinX, "minX", TANK_REACH)));
  }
  const int invisibleMinX = ReadAttribute(xe, "invisibleMinX", TANK_COORDINATE);
  _invisibleRange.push_back(invisibleMinX);
  _invisibleRange.push_back(
      ReadAttribute(xe, "invisibleMaxX", Between(invisibleMinX, "invisibleMinX", TANK_REACH - 1)));
}

// The keeper goes first, while the items still exist. The selling reference and the map point at
// the same items as _children, so they are dropped before the children are released one by one.
ZOrderControl::~ZOrderControl() noexcept(false) {
  _layoutKeeper->BeforeDestruction();
  _layoutKeeper = ObjectSmartPointer<TankLayoutKeeper>();
  _sellingControl = ObjectSmartPointer<ZOrderClientControl>();
  _fishMap.clear();
  while (!_children.empty()) {
    _children.pop_back();
  }
}

// The safe range holds while at most five items have been added through Add. The sixth raises the
// count to 6 and opens the full width; Sub does not lower the count, so a sale does not narrow the
// range again.
float ZOrderControl::GetMaxX() { return _hasSafe && _addedCount <= 5 ? _safeMaxX : _maxX; }

float ZOrderControl::GetMinX() { return _hasSafe && _addedCount <= 5 ? _safeMinX : _minX; }

float ZOrderControl::GetMinZ() { return _minZ; }

// In the shop everything but floor callers gets the middle of the band as its minimum: with _minY
// 100 and _maxY 500 the answer is 300. Since y grows downwards, this leaves the lower half.
float ZOrderControl::GetMinY(bool floor) const {
  if (floor || !_isInShop) {
    return _minY;
  }
  return (_minY + _maxY) / 2;
}

const std::vector<ObjectSmartPointer<ZOrderClientControl>>& ZOrderControl::GetFishOfKind(const std::string& kind) const {
  // The result is a reference, so the empty answer must outlive the call. Looking up with find
  // also keeps an unknown kind from gaining an entry in the map.
  static const ItemList NONE;
  std::map<std::string, ItemList>::const_iterator found = _fishMap.find(kind);
  return found == _fishMap.end() ? NONE : found->second;
}

bool ZOrderControl::IsInvisibleX(float x) const {
  if (_invisibleRange.size() < 2) {
    return false;
  }
  // Both limits count as invisible: with a range of -100 to 900, x = 900 is invisible and x =
  // 899.5 is not.
  return x <= static_cast<float>(_invisibleRange[0]) || x >= static_cast<float>(_invisibleRange[1]);
}

void ZOrderControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, ADD)) {
    Add(message.substr(ADD.size()));
  } else if (String::StartsWith(message, SUB)) {
    Sub(message.substr(SUB.size()));
  } else if (message == "remove the chosen one") {
    DecideChosenOne(true);
  } else if (message == "restore the chosen one") {
    DecideChosenOne(false);
  } else if (message == "entered shop") {
    _isInShop = true;
  } else if (message == "leaved shop") {
    _isInShop = false;
  } else if (String::StartsWith(message, COMFORT) && message.find(',') != std::string::npos) {
    // "comfort <x>,<y>"; one without its comma is refused as any other text.
    Comfort(message.substr(COMFORT.size()));
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void ZOrderControl::Add(const std::string& templateName) {
  ObjectSmartPointer<XmlElement> xml = TemplateLib::CopyTemplate(templateName);
  TemplateLib::CheckNoParameters(xml);
  // The marks are cleared before the item is built and checked afterwards, so that the check sees
  // just what the item's own construction has read.
  xml->ClearAllVisited();
  ObjectSmartPointer<ZOrderClientControl> item = BuildItem(xml, TANK_ELEMENT);
  // The new item is not yet in _children, so CountFish gives the fish held without it. A refused
  // item leaves the list, the map, the timer and the count untouched.
  if (item == NULL || !HasRoomFor(item, CountFish())) {
    return;
  }
  _children.push_back(item);
  xml->CheckAllVisited();
  _fishMap[templateName].push_back(item);
  // Replaces any earlier timer; when its flare progress reaches 1, Update calls WishStep.
  _addTimer = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
  ++_addedCount;
}

ObjectSmartPointer<ZOrderClientControl> ZOrderControl::BuildItem(WeakObjectSmartPointer<XmlElement> xml,
                                                                 const std::string& holder) {
  ObjectSmartPointer<Control> control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), xml);
  // A layout or a template may name any control the factory knows; only a tank's items stand in a tank.
  if (!control.InstanceOf<ZOrderClientControl>()) {
    ReportMisplacedChild(holder, xml, "fish and floor items");
    return ObjectSmartPointer<ZOrderClientControl>();
  }
  return control.DynamicCast<ZOrderClientControl>();
}

// Plants take no place in the limit. With MAX_FISH already held, one more fish is refused and
// reported as MAX_FISH + 1.
bool ZOrderControl::HasRoomFor(const ObjectSmartPointer<ZOrderClientControl>& item, int fishHeld) {
  if (item->GetKindName() == PLANT_KIND || fishHeld < MAX_FISH) {
    return true;
  }
  ReportBrokenRule("The number of fish in the tank " + Quoted(_storageName), Int::ToString(fishHeld + 1),
                   AtMost(MAX_FISH).Words());
  return false;
}

int ZOrderControl::CountFish() const {
  return static_cast<int>(std::count_if(_children.begin(), _children.end(),
                                        [](const ObjectSmartPointer<ZOrderClientControl>& item) {
                                          return item->GetKindName() != PLANT_KIND;
                                        }));
}

// Distance from a point at the middle of the current swim width, at height _minY and depth 1.
// Depth is stretched to 300 pixels: an item 30 to the side and 40 below is 50 away at depth 1, but
// about 304 at depth 0.
float ZOrderControl::FrontDistance(const ObjectSmartPointer<ZOrderClientControl>& item) {
  const float cx = (GetMinX() + GetMaxX()) / 2;
  const float dx = item->GetX() - cx;
  const float dy = item->GetY() - _minY;
  const float dz = item->GetDepth() * 300 - 300;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Only a distance strictly below the limit wins, so of two equally near items the earlier in
// _children is kept. The result is null when no candidate qualifies.
template <class IsCandidate>
ObjectSmartPointer<ZOrderClientControl> ZOrderControl::NearestToFront(float limit, IsCandidate isCandidate) {
  float best = limit;
  ObjectSmartPointer<ZOrderClientControl> chosen;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    if (!isCandidate(item)) {
      continue;
    }
    const float d = FrontDistance(item);
    if (d < best) {
      best = d;
      chosen = item;
    }
  }
  return chosen;
}

void ZOrderControl::Sub(const std::string& message) {
  // Every fish of the kind is a candidate, however far from the front: the shop has already paid
  // for the sale when it sends this.
  const auto ofKind = [&message](const ObjectSmartPointer<ZOrderClientControl>& item) {
    return item->GetKindName() == message;
  };
  const ObjectSmartPointer<ZOrderClientControl> chosen = NearestToFront(std::numeric_limits<float>::infinity(), ofKind);
  if (chosen == NULL) {
    return;
  }
  // The fish is only marked here and stays in _children, so it goes on being updated and drawn; it
  // leaves the map below at once and so no longer starts schools from there.
  chosen->MarkSold();
  // A kind without an entry gains an empty list here, which Update skips.
  ItemList& kind = _fishMap[message];
  const ItemList::iterator r = std::find_if(
      kind.begin(), kind.end(), [&chosen](const ObjectSmartPointer<ZOrderClientControl>& item) { return item.operator->() == chosen.operator->(); });
  // The map files a plant under no kind, and a bought fish under its template's name: a "sub" that a
  // screen or a script names so leaves the map as it is.
  if (r != kind.end()) {
    kind.erase(r);
  }
}

// Settles the sale begun by MakeThisSelling. The loop runs to the end even after a match, to
// assert that the item stands in the list exactly once.
void ZOrderControl::DecideChosenOne(bool remove) {
  Assert(_sellingControl != NULL);
  bool found = false;
  for (ItemList::iterator item = _children.begin(); item != _children.end();) {
    if (item->operator->() != _sellingControl.operator->()) {
      ++item;
      continue;
    }
    Assert(!found);
    found = true;
    if (remove) {
      (*item)->OnSold();
      // _sellingControl still holds the item, so it outlives its removal from the list until that
      // reference is cleared below.
      item = _children.erase(item);
    } else {
      (*item)->OnSellCancelled();
      ++item;
    }
  }
  Assert(found);
  _sellingControl = ObjectSmartPointer<ZOrderClientControl>();
}

void ZOrderControl::Comfort(const std::string& place) {
  // AcceptMessage lets through only texts with a comma, so the split always finds one.
  const size_t comma = place.find(',');
  const float x = static_cast<float>(Int::Parse(place.substr(0, comma)));
  const float y = static_cast<float>(Int::Parse(place.substr(comma + 1)));
  // Every fish arriving tells the fish near its entry: fish that arrive many in a frame would otherwise
  // start a burst on each other, as many bursts as the square of their number.
  int bursts = CountHeartBursts();
  // Each telling counts as one burst against the budget, added to those already running, without
  // checking whether the fish really started one.
  const auto tell = [&bursts](const ObjectSmartPointer<ZOrderClientControl>& item) {
    if (bursts < HEART_BURST_BUDGET) {
      item->AcceptTankMessage(HEARTS);
      ++bursts;
    }
  };
  int told = 0;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    if (item->GetKindName() == PLANT_KIND) {
      continue;
    }
    const float dx = item->GetX() - x;
    const float dy = item->GetY() - y;
    if (std::sqrt(dx * dx + dy * dy) < COMFORT_RADIUS) {
      tell(item);
      // Counted even when the budget has kept the fish from being told, so the second pass aims at
      // the same total either way.
      ++told;
    }
  }
  // Tops the count up in list order, near fish included. With one near fish among five, the first
  // three of the list follow; with two fish, both near, each is counted twice.
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    if (told >= COMFORT_MIN_TOLD) {
      break;
    }
    if (item->GetKindName() != PLANT_KIND) {
      tell(item);
      ++told;
    }
  }
}

int ZOrderControl::CountHeartBursts() const {
  size_t bursts = 0;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    // Heart effects belong to FishControl, so the class is tested here rather than the kind name;
    // other items add nothing.
    if (item.InstanceOf<FishControl>()) {
      bursts += item.DynamicCast<FishControl>()->GetHeartEffects().GetEffects().size();
    }
  }
  return static_cast<int>(bursts);
}

void ZOrderControl::Draw() {
  // Sorted nearest first and drawn from the back: depths 0.2 and 0.9 become 0.9, 0.2, and 0.2 is
  // drawn first. The stable sort keeps items of equal depth from swapping places between frames.
  // The mouse methods walk the same list forwards, so the nearest item gets an event first.
  std::stable_sort(_children.begin(), _children.end(),
                   [](const ObjectSmartPointer<ZOrderClientControl>& a, const ObjectSmartPointer<ZOrderClientControl>& b) {
                     return a->GetDepth() > b->GetDepth();
                   });
  for (ItemList::reverse_iterator item = _children.rbegin(); item != _children.rend(); ++item) {
    const WeakObjectSmartPointer<DragDispatcher> carrier = (*item)->GetCarrier();
    if (carrier != NULL) {
      carrier->DrawAbove(WeakObjectSmartPointer<Control>(*item));
    } else {
      (*item)->Draw();
    }
  }
}

void ZOrderControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // A copy is walked, so a handler that changes _children neither upsets the loop nor destroys an
  // item still to be visited.
  const ItemList items = _children;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : items) {
    item->MouseDown(event);
  }
  // Checked only after every item has had the event. One plant under the mouse ends the love state
  // of all items, not just of those near it.
  bool isPlantPressed = false;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    if (item->IsUnderMouse() && item->GetKindName() == PLANT_KIND) {
      isPlantPressed = true;
    }
  }
  if (isPlantPressed) {
    for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
      item->StopLove();
    }
  }
  // The points stay empty while the button is held; MouseUp builds them anew.
  _attractionPoints.clear();
}

// Carries out what the item's handler has just asked for; true means the item was erased. Selling
// is taken first, so an item that asks for both sale and deletion in one event fails the second
// assertion.
bool ZOrderControl::ApplyRequests(ItemList::iterator item, bool& deleteFlag) {
  if (_doMakeThisSelling) {
    Assert(_sellingControl == NULL);
    _sellingControl = *item;
    _doMakeThisSelling = false;
  }
  if (deleteFlag) {
    Assert(_sellingControl == NULL);
    _children.erase(item);
    deleteFlag = false;
    return true;
  }
  return false;
}

template <class Pass>
void ZOrderControl::PassToEachItem(bool& deleteFlag, Pass pass) {
  // An index is used because a handler may change the list. After an erasure it stays put: when B
  // of A, B, C goes at index 1, C moves to index 1 and is visited next.
  size_t i = 0;
  while (i < _children.size()) {
    // Held here, so that an item erased by its own request outlives its handler.
    const ObjectSmartPointer<ZOrderClientControl> item = _children[i];
    pass(item);
    if (!ApplyRequests(_children.begin() + static_cast<ptrdiff_t>(i), deleteFlag)) {
      ++i;
    }
  }
}

void ZOrderControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  PassToEachItem(_doDeleteAfterMouseMove, [this, event](const ObjectSmartPointer<ZOrderClientControl>& item) {
    // No request may be pending before an item gets the event; otherwise it would be applied to
    // the wrong item.
    Assert(!_doDeleteAfterMouseMove);
    Assert(!_doMakeThisSelling);
    item->MouseMove(event);
  });
}

void ZOrderControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  PassToEachItem(_doDeleteAfterMouseUp, [this, event](const ObjectSmartPointer<ZOrderClientControl>& item) {
    Assert(!_doDeleteAfterMouseUp);
    Assert(!_doMakeThisSelling);
    item->MouseUp(event);
  });
  // Done after the pass, so that a plant deleted by this event leaves no point behind.
  UpdateAttractionPoints();
}

void ZOrderControl::SetDeleteAfterMouseUp() {
  Assert(!_doDeleteAfterMouseUp);
  _doDeleteAfterMouseUp = true;
}

void ZOrderControl::SetDeleteAfterMouseMove() {
  Assert(!_doDeleteAfterMouseMove);
  _doDeleteAfterMouseMove = true;
}

void ZOrderControl::MakeThisSelling() {
  Assert(!_doMakeThisSelling);
  _doMakeThisSelling = true;
}

// Works in two calls: the first only records the fish, and the second, which Update makes after
// its loop, erases it. Just one fish can be pending; a different one before then fails the
// assertion. The pointer is only compared, never followed.
void ZOrderControl::RemoveFish(ZOrderClientControl* fishControl) {
  if (_fishToRemove == nullptr) {
    _fishToRemove = fishControl;
    return;
  }
  Assert(_fishToRemove == fishControl);
  for (ItemList::iterator item = _children.begin(); item != _children.end(); ++item) {
    if (item->operator->() == fishControl) {
      _children.erase(item);
      break;
    }
  }
  _fishToRemove = nullptr;
}

void ZOrderControl::Update(float dt) {
  if (_addTimer != NULL) {
    _addTimer->Update(dt);
  }
  for (std::pair<const std::string, ItemList>& kind : _fishMap) {
    if (!kind.second.empty()) {
      // Only the first item of each list is asked, so a kind gets one chance per update however
      // many fish it has.
      const ObjectSmartPointer<ZOrderClientControl> first = kind.second.front();
      first->TryStartSchool();
    }
  }
  // The loop runs over a copy, which also keeps each item alive until the update ends, even one
  // erased from _children meanwhile.
  const ItemList items = _children;
  for (const ObjectSmartPointer<ZOrderClientControl>& item : items) {
    item->Update(dt);
  }
  if (_fishToRemove != nullptr) {
    RemoveFish(_fishToRemove);
  }
  // The state before the update is kept so that a wish comes once, as the flare starts, and not on
  // every frame of it. In game mode the timer still runs, but no wish follows.
  const bool wasFlaring = _wishTimer->IsFlaring();
  _wishTimer->Update(dt);
  if (_gameMode) {
    return;
  }
  const bool isFlareStart = !wasFlaring && _wishTimer->IsFlaring();
  if (isFlareStart || (_addTimer != NULL && _addTimer->GetFlareProgress() == 1.0f)) {
    WishStep();
  }
}

void ZOrderControl::WishStep() {
  // While a wish is on show nothing changes, and a pending add timer is kept as well.
  if (_children.empty() || PermanentStorage::GetLocalBool("FishWishVisible")) {
    return;
  }
  // The limit is far beyond distances within a tank, so in practice any fish high enough can be
  // chosen.
  const ObjectSmartPointer<ZOrderClientControl> chosen =
      NearestToFront(100000000.0f, [](const ObjectSmartPointer<ZOrderClientControl>& item) {
        return item->GetKindName() != PLANT_KIND && item->GetY() < WISH_MAX_Y;
      });
  if (chosen == NULL) {
    _addTimer = ObjectSmartPointer<FlarePosition>();
    return;
  }
  // Runs until the name is defined. Setting it to false afterwards still leaves it defined, so
  // later wishes take the path below.
  if (!PermanentStorage::IsLocalNameDefined("FirstFishWish")) {
    // True while the fish shows the player's very first wish, so that the buy hints can tell it apart.
    PermanentStorage::SetLocalBool("FirstFishWish", true);
    PermanentStorage::SetLocalBool("FishWishVisible", chosen->ShowWish());
    PermanentStorage::SetLocalBool("FirstFishWish", false);
    _addTimer = ObjectSmartPointer<FlarePosition>();
    return;
  }
  // After the first wish, a pending add timer uses up this step without a wish, even when the step
  // came from the wish timer; the next flare start can then show one.
  if (_addTimer != NULL) {
    _addTimer = ObjectSmartPointer<FlarePosition>();
    return;
  }
  // Stores whether a cloud really appeared: if the fish refused, the flag stays false and a later
  // step tries again.
  PermanentStorage::SetLocalBool("FishWishVisible", chosen->ShowWish());
}

void ZOrderControl::UpdateAttractionPoints() {
  _attractionPoints.clear();
  for (const ObjectSmartPointer<ZOrderClientControl>& item : _children) {
    if (item->GetKindName() == PLANT_KIND) {
      // A plant draws towards the middle of its width at the top of the swim band: one at x 200
      // with width 60 gives 230.
      _attractionPoints.push_back({item->GetX() + item->GetWidth() / 2, _minY, item->GetDepth()});
    }
  }
  if (PermanentStorage::GetLocalBoolOrDef("Fish feeder bought", false)) {
    // The feeder's point is fixed and does not depend on the tank's bounds or items.
    _attractionPoints.push_back({-70.0f, 300.0f, 15.0f});
  }
}
