// ZOrderControl: an aquarium tank that draws its items back to front by depth and runs the tank-wide rules.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/aquarium/ZOrderClientControl.h"
#include "graphics/FlarePosition.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/PlayerChangeListener.h"

class TankLayoutKeeper;

// Where a fish in love swims to: a plant's foot or the feeder.
struct AttractionPoint {
  float x;
  float y;
  float depth;
};

// The tank's items are ZOrderClientControls; the tank owns them. The layout is kept per player in
// the local XML variable named like the tank's receiver (see TankLayoutKeeper), unless "useStorage"
// is false. A decorative tank ("gameMode") shows no wishes. Messages: "add <template>",
// "sub <kind>", "remove the chosen one", "restore the chosen one", "entered shop", "leaved shop",
// "comfort <x>,<y>".
class ZOrderControl : public Control, public MessageReceiver {
 public:
  // The most fish a tank holds, those leaving included. Every fish arriving tells the fish near its
  // entry, and a fish turning, schooling or wishing looks at the others: at this many, a frame and an
  // arrival each stay within a frame's time. The tank's 201 depth levels are all taken by then.
  static constexpr int MAX_FISH = 200;
  // The most bursts of hearts the tank's fish show at once, some 40 MB of particles: a "comfort" past
  // them shows none on the further fish it reaches. A tank of the sample shows a few dozen at most.
  static constexpr int HEART_BURST_BUDGET = 256;

  ZOrderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Saves the layout once more, then drops the items.
  ~ZOrderControl() noexcept(false) override;

  // Every item sees every event, nearest first (the order of the last draw).
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // Sorts the items, greatest depth first (equal depths keep their order), and draws the last first;
  // an item being carried goes to its carrier instead, which draws it above the whole screen.
  void Draw() override;
  void Update(float dt) override;

  // The swim bounds: the narrower safe ones while the tank has counted at most five items.
  virtual float GetMaxX();
  virtual float GetMinX();
  // The nearest allowed fish depth level, as a share of 200.
  virtual float GetMinZ();

  void AcceptMessage(const std::string& message) override;

  // The floor with true; with false the middle of the band while the shop is open, else the floor.
  float GetMinY(bool floor) const;
  float GetMaxY() const { return _maxY; }
  bool IsShadowShown() const { return _showShadow; }
  bool IsGameMode() const { return _gameMode; }
  bool IsInShop() const { return _isInShop; }
  const std::vector<AttractionPoint>& GetAttractionPoints() const { return _attractionPoints; }
  std::string GetBuyHintServer() const { return _buyHintServer; }
  // False while the range holds fewer than two values; otherwise whether x lies at or beyond either end.
  bool IsInvisibleX(float x) const;

  // Requests an item makes while it handles an event; each must have been clear.
  void SetDeleteAfterMouseUp();
  void SetDeleteAfterMouseMove();
  void MakeThisSelling();
  // A sold fish that has left: remembered during the update, erased after every item was updated.
  void RemoveFish(ZOrderClientControl* fish);
  // Rebuilds the places fish in love swim to from the plants and the feeder.
  void UpdateAttractionPoints();

  const std::vector<ObjectSmartPointer<ZOrderClientControl>>& GetChildren() const { return _children; }
  // The items of a kind in the order they came (a fish's kind is its template's id); empty for none.
  const std::vector<ObjectSmartPointer<ZOrderClientControl>>& GetFishOfKind(const std::string& kind) const;
  int GetAddedCount() const { return _addedCount; }
  // The fish among the items (every item but the plants), those leaving included.
  int CountFish() const;
  // The bursts of hearts running over the tank's fish.
  int CountHeartBursts() const;
  WeakObjectSmartPointer<ZOrderClientControl> GetSellingControl() const {
    return WeakObjectSmartPointer<ZOrderClientControl>(_sellingControl);
  }

 private:
  friend class TankLayoutKeeper;

  typedef std::vector<ObjectSmartPointer<ZOrderClientControl>> ItemList;

  // The item the element builds with the tank as parent; null, after a report at the element's place,
  // when the element builds a control that is no tank item. holder: the name of the element that holds
  // xml, or of the tank's for a template's copy that none holds.
  ObjectSmartPointer<ZOrderClientControl> BuildItem(WeakObjectSmartPointer<XmlElement> xml, const std::string& holder);
  // Whether the item may join a tank that holds fishHeld fish: a plant always, a fish below MAX_FISH;
  // otherwise a report, under the context of whoever asked for the fish.
  bool HasRoomFor(const ObjectSmartPointer<ZOrderClientControl>& item, int fishHeld);
  // The swim box, its safe part and the range where a turning fish changes depth unseen.
  void ReadSwimBox(WeakObjectSmartPointer<XmlElement> xe);
  void Add(const std::string& templateName);
  void Sub(const std::string& kindName);
  // Passes the verdict on the item waiting on the basket: sold (remove) or kept.
  void DecideChosenOne(bool remove);
  // Hearts over the fish near the place (and over some more when fewer than four are near), within
  // HEART_BURST_BUDGET.
  void Comfort(const std::string& place);
  // The distance the wishes and sales measure from the tank's front centre.
  float FrontDistance(const ObjectSmartPointer<ZOrderClientControl>& item);
  // The candidate item nearest to the front centre and nearer than limit; null when there is none.
  template <class IsCandidate>
  ObjectSmartPointer<ZOrderClientControl> NearestToFront(float limit, IsCandidate isCandidate);
  void WishStep();
  // Applies the request an item made while it handled a move or a release; whether it was erased.
  bool ApplyRequests(ItemList::iterator item, bool& deleteFlag);
  // Calls pass on every item in order, applying after each the requests it made; an erased item's
  // successor moves into its place and is visited next.
  template <class Pass>
  void PassToEachItem(bool& deleteFlag, Pass pass);

  bool _useStorage;
  ObjectSmartPointer<XmlElement> _defaultLayout;  // null while "useStorage" is true
  std::string _buyHintServer;
  float _minZ;
  float _minY;
  float _maxY;
  float _minX;
  float _maxX;
  bool _hasSafe;
  float _safeMinX;
  float _safeMaxX;
  bool _showShadow;
  std::vector<int> _invisibleRange;  // "invisibleMinX", "invisibleMaxX"
  bool _gameMode;
  float _nextWishTime;  // "ini.xml" NEXT_WISH_TIME, seconds

  ItemList _children;                      // re-sorted by every draw: nearest first
  std::map<std::string, ItemList> _fishMap;  // items by kind name; plants after a rebuild are not in it
  int _addedCount;                         // fish of the last rebuild plus every "add" since; never decreased
  ObjectSmartPointer<ZOrderClientControl> _sellingControl;  // the item waiting for the verdict, or null
  bool _doDeleteAfterMouseUp;
  bool _doDeleteAfterMouseMove;
  bool _doMakeThisSelling;
  ZOrderClientControl* _fishToRemove;  // a sold fish that has left; still held by _children
  bool _isInShop;
  ObjectSmartPointer<FlarePosition> _wishTimer;  // repeating: life NEXT_WISH_TIME, pauses 1 s
  ObjectSmartPointer<FlarePosition> _addTimer;   // one second after an "add", or null
  std::vector<AttractionPoint> _attractionPoints;
  std::string _storageName;  // the receiver name; names the stored layout
  ObjectSmartPointer<TankLayoutKeeper> _layoutKeeper;  // saves and rebuilds around player changes
};
