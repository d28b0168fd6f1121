// TankLayoutKeeper: saving the tank's items into the player's layout variable and building them back.
#include "game/aquarium/TankLayoutKeeper.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"
#include "game/aquarium/ZOrderControl.h"
#include "storage/PermanentStorage.h"

void TankLayoutKeeper::BeforePlayerChange() {
  ZOrderControl& tank = *_tank;
  if (!tank._useStorage) {
    return;
  }
  ObjectSmartPointer<XmlElement> state(new XmlElement(LAYOUT_ELEMENT));
  for (const ObjectSmartPointer<ZOrderClientControl>& item : tank._children) {
    ObjectSmartPointer<XmlElement> saved = item->SaveToXml();
    if (saved != NULL) {
      state->AddChildNode(saved);
    }
  }
  PermanentStorage::SetLocalXml(tank._storageName, state);
}

void TankLayoutKeeper::AfterPlayerChange() {
  ZOrderControl& tank = *_tank;
  // A decorative tank counts as already in love, so none of its fish starts the love effect.
  PermanentStorage::SetLocalBool("inLove", tank._gameMode);
  PermanentStorage::SetLocalBool("FishWishVisible", false);
  WeakObjectSmartPointer<XmlElement> layout =
      tank._useStorage ? PermanentStorage::GetLocalXmlOrDef(tank._storageName,
                                                            ObjectSmartPointer<XmlElement>(new XmlElement(LAYOUT_ELEMENT)))
                       : WeakObjectSmartPointer<XmlElement>(tank._defaultLayout);
  layout->ClearAllVisited();
  // The layout element itself is read; what it holds is marked as each item reads it.
  layout->_isVisited = true;
  tank._children.clear();
  tank._fishMap.clear();
  tank._addedCount = 0;
  int fishHeld = 0;
  for (WeakObjectSmartPointer<XmlElement> itemXml = layout->GetFirstChildElement(); itemXml != NULL;
       itemXml = itemXml->GetNextElement()) {
    ObjectSmartPointer<ZOrderClientControl> item = tank.BuildItem(itemXml, layout->NameUnmarked().str());
    if (item == NULL) {
      return;
    }
    {
      // A fish past the most is told at its element, in the save or the tank's default layout.
      ReadingContext context(itemXml);
      if (!tank.HasRoomFor(item, fishHeld)) {
        return;
      }
    }
    tank._children.push_back(item);
    const std::string kind = item->GetKindName();
    if (kind != PLANT_KIND) {
      tank._fishMap[kind].push_back(item);
      ++tank._addedCount;
      ++fishHeld;
    }
  }
  layout->CheckAllVisited();
  tank.UpdateAttractionPoints();
}
