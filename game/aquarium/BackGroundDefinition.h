// BackGroundDefinition: rewrites a decorative tank's stored layout with the player's fish and the next background
// scene.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gui/Definition.h"
#include "storage/StoredValueRules.h"

// All its work is done while it is built, before the tank of the same screen reads the layout:
// "variables" names the layout ("zOrder"), the per-player scene number ("order", "null" for no scene)
// and the number of scenes ("amount"); "options" bounds the number of fish kinds ("fishKindMin",
// "fishKindMax") or names the one kind to show ("only"); "minimum" lists the fill-in kinds "fish1",
// "fish2", ... The fish tables are those of the shop descriptions "1 Fish Database" to "3 Fish Database".
// The fish written stop at the most a tank holds (ZOrderControl::MAX_FISH).
class BackGroundDefinition : public Definition {
 public:
  explicit BackGroundDefinition(WeakObjectSmartPointer<XmlElement> xe);

  // Fish kind -> (fewest, most) fish of it in a tank.
  using FishTable = std::map<std::string, std::pair<int, int>>;
  static const int TABLE_COUNT = 3;
  // The most scenes a decorative tank goes round.
  static constexpr int MAX_SCENES = 1000;

  // What the player's scene number, a text, must be for a tank of amount scenes: one as the definition
  // writes it, `a scene's number from 1 to ` + amount. A definition that is built holds the variable it
  // names to its amount from then on (StoredValueRules), so that no store can leave it out of the rotation.
  static StoredValueRule SceneNumberRule(int amount);

 private:
  // The kinds to show, in order; the draws of the generator follow the order of the rules.
  std::vector<std::string> ChooseKinds(WeakObjectSmartPointer<XmlElement> xe);
  // The first table that holds the kind, or null.
  std::pair<int, int>* FindBounds(const std::string& kind);
  void WriteLayout(const std::vector<std::string>& kinds, WeakObjectSmartPointer<XmlElement> variables);
  // The player's scene number stored under order, 1 to amount; otherwise a report naming the
  // variable at its place in the save, and 0.
  static int ReadSceneNumber(const std::string& order, int amount);

  FishTable _tables[TABLE_COUNT];  // copies; the shop descriptions are never changed
};
