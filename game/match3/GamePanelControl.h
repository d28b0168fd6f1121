// GamePanelControl: the match-three screen's side panel of numbers, texts and pictures bound to player variables.
#pragma once

#include <string>
#include <vector>

#include "core/UsingPointer.h"
#include "graphics/EffectCollection.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "storage/PermanentVariable.h"

// One place of the panel: the value of its variable written in its font, or its picture while that
// value reads "", "0" or "x0". Positions are the centre, relative to the panel.
struct GamePanelItem {
  std::string text;  // the variable's value as text; empty without a variable
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> intVariable;           // or null
  ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> stringVariable;  // or null
  std::string font;  // empty without a variable
  int x = 0;
  int y = 0;
  int effectX = 0;  // kept for the effects of the panel's collection
  int effectY = 0;
  UsingPointer<Texture> texture;  // empty when the item has no picture
  bool shown = false;
};

// Reads "items" (every "item": x, y, optional effectY and effectX, the optional pair variable and
// type "int" or "string" with then a required font, optional textureId) and "modes" (silverOnly,
// both: comma-separated item indices). "Silver only" and "Both" show their list after hiding every
// item; any other message hides every item and is then reported as not handled.
class GamePanelControl : public MouseTransparentControl, public MessageReceiver {
 public:
  GamePanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  // Every item, shown or not, takes its variable's current value.
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  const std::vector<GamePanelItem>& GetItems() const { return _items; }
  EffectCollection& GetEffects() { return _effects; }

 private:
  void ReadItem(WeakObjectSmartPointer<XmlElement> itemXml);
  void HideAll();
  // The item indices of a mode's list: decimal indices of items, parted by commas (none for "").
  std::vector<size_t> ReadModeList(WeakObjectSmartPointer<XmlElement> modes, const char* name) const;
  void ShowList(const std::vector<size_t>& list);

  std::vector<GamePanelItem> _items;  // document order; an item's index is its place here
  std::vector<size_t> _silverOnly;    // indices into _items
  std::vector<size_t> _both;
  EffectCollection _effects;  // updated and drawn (layer 1) over the items
};
