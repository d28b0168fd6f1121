// GamePanelControl: reading the items and modes, showing a mode's list, following the variables, drawing.
#include "game/match3/GamePanelControl.h"

#include <algorithm>
#include <string>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "graphics/ResourceManager.h"

// Shows a chosen set of numbers, texts and pictures whose contents follow stored player variables.
// The constructor reads the items and then two lists of item indices; a message picks one of the
// lists by setting the items' shown flags. Update copies the variables into the items' texts
// whether they are shown or not, and Draw looks only at the flags and those texts. A newly built
// panel shows no item until a mode message arrives.
GamePanelControl::GamePanelControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
  WeakObjectSmartPointer<XmlElement> items = xe->GetRequiredChild("items");
  for (WeakObjectSmartPointer<XmlElement> itemXml = items->GetFirstChildElement("item"); itemXml != NULL;
       itemXml = itemXml->GetNextElement()) {
    ReadItem(itemXml);
  }
  // Must follow the items: ReadModeList checks each index against the number of items already
  // read.
  WeakObjectSmartPointer<XmlElement> modes = xe->GetRequiredChild("modes");
  _silverOnly = ReadModeList(modes, "silverOnly");
  _both = ReadModeList(modes, "both");
}

// Cuts the list at its commas and stops at the first bad entry. One bad entry empties the whole
// list, so that mode then shows nothing. "0,2" gives 0 and 2, and "0,2," gives the same, since the
// loop ends after a last comma; "0,,2" is refused for its empty entry.
std::vector<size_t> GamePanelControl::ReadModeList(WeakObjectSmartPointer<XmlElement> modes, const char* name) const {
  const std::string list = modes->GetStringAttribute(name);
  std::vector<size_t> indices;
  bool valid = true;
  for (size_t begin = 0; valid && begin < list.size();) {
    const size_t comma = std::min(list.find(',', begin), list.size());
    const std::string entry = list.substr(begin, comma - begin);
    // The order matters: std::stoi throws on an empty or non-numeric text and on a number too
    // large for int, so it runs only after the checks for digits and length. Nine digits are at
    // most 999999999, which fits an int.
    valid = !entry.empty() && entry.size() <= 9 && entry.find_first_not_of("0123456789") == std::string::npos &&
            static_cast<size_t>(std::stoi(entry)) < _items.size();
    if (valid) {
      indices.push_back(static_cast<size_t>(std::stoi(entry)));
    }
    begin = comma + 1;
  }
  if (!valid) {
    ReportBadAttribute(modes, name,
                       _items.empty() ? std::string("empty: the panel has no items")
                                      : "item indices from 0 to " + Int::ToString(static_cast<int>(_items.size()) - 1) +
                                            ", parted by commas");
    indices.clear();
  }
  return indices;
}

void GamePanelControl::ReadItem(WeakObjectSmartPointer<XmlElement> itemXml) {
  GamePanelItem item;
  item.x = ReadAttribute(itemXml, "x", bounds::COORDINATE);
  item.y = ReadAttribute(itemXml, "y", bounds::COORDINATE);
  item.effectY = ReadAttributeOrDef(itemXml, "effectY", 0, bounds::COORDINATE);
  item.effectX = ReadAttributeOrDef(itemXml, "effectX", 0, bounds::COORDINATE);
  // Another type leaves "variable" unread, for the factory's check of the element to report.
  if (itemXml->HasAttribute("variable") && itemXml->HasAttribute("type")) {
    std::string type = itemXml->GetStringAttribute("type");
    if (type == "int") {
      item.intVariable = ObjectSmartPointer<PermanentVariableOrDef<Local, int>>(
          new PermanentVariableOrDef<Local, int>(itemXml->GetStringAttribute("variable"), 0));
    } else if (type == "string") {
      item.stringVariable = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
          new PermanentVariableOrDef<Local, std::string>(itemXml->GetStringAttribute("variable"), ""));
    }
  }
  item.shown = false;
  if (item.intVariable != NULL) {
    item.text = Int::ToString(item.intVariable->GetValue());
    item.font = itemXml->GetStringAttribute("font");
  } else if (item.stringVariable != NULL) {
    item.text = item.stringVariable->GetValue();
    item.font = itemXml->GetStringAttribute("font");
  }
  if (itemXml->HasAttribute("textureId")) {
    item.texture = Core::resourceManager.GetTexture(itemXml->GetStringAttribute("textureId"));
  }
  // Each "item" element is added, even one without variable or picture, because the mode lists
  // count the elements by their place in the document.
  _items.push_back(item);
}

void GamePanelControl::HideAll() {
  for (GamePanelItem& item : _items) {
    item.shown = false;
  }
}

void GamePanelControl::ShowList(const std::vector<size_t>& list) {
  for (size_t index : list) {
    _items[index].shown = true;
  }
}

// Hiding first makes the modes exclusive: an item listed only under "Both" disappears on "Silver
// only", while one in both lists is switched on again at once.
void GamePanelControl::AcceptMessage(const std::string& message) {
  HideAll();
  if (message == "Silver only") {
    ShowList(_silverOnly);
  } else if (message == "Both") {
    ShowList(_both);
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

// The variables are polled on each update, so a changed value reaches the panel at the next one
// without any message.
void GamePanelControl::Update(float dt) {
  _effects.Update(dt);
  for (GamePanelItem& item : _items) {
    if (item.intVariable != NULL) {
      item.text = Int::ToString(item.intVariable->GetValue());
    } else if (item.stringVariable != NULL) {
      item.text = item.stringVariable->GetValue();
    }
  }
}

void GamePanelControl::Draw() {
  Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0);
  for (GamePanelItem& item : _items) {
    if (!item.shown) {
      continue;
    }
    // The test is on the text, so an int variable of 0 and a string variable of "x0" both count,
    // while "x10" does not. A variable's item without a picture writes its zero instead.
    bool zero = item.text.empty() || item.text == "0" || item.text == "x0";
    if (zero && item.texture != NULL) {
      Rect r = item.texture->GetRectangle();
      // The item's place is the centre, so a picture 40 wide at x 100 starts at 80.
      item.texture->Draw(item.x - r.width / 2, item.y - r.height / 2);
    } else {
      Render::device.SetCurrentFont(item.font);
      Render::device.PrintString(item.x, item.y, item.text, 1.0f, 2, true);
    }
  }
  // Drawn before the matrix is popped, so effects are placed relative to the panel as the items
  // are, and they lie over the items.
  _effects.Draw(1);
  Render::device.PopMatrix();
}
