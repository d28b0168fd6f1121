// BackGroundDefinition: choosing the fish kinds, their counts and the scene, and writing them into the tank's layout.
#include "game/aquarium/BackGroundDefinition.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/HtmlLog.h"
#include "core/Int.h"
#include "core/Math.h"
#include "game/aquarium/ShopContentDefinition.h"
#include "game/aquarium/TankLayoutKeeper.h"
#include "game/aquarium/ZOrderControl.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"

namespace {

// trunc(rand() / 32767 * (span - 0.001)): below span for a positive span, 0 for a span of 0.
int DrawBelow(int span) { return static_cast<int>(math::random(static_cast<float>(span))); }

// Takes a random entry out; the last one moves into its place.
void RemoveRandomEntry(std::vector<std::string>& kinds) {
  const size_t index = static_cast<size_t>(DrawBelow(static_cast<int>(kinds.size())));
  kinds[index] = kinds.back();
  kinds.pop_back();
}

}  // namespace

BackGroundDefinition::BackGroundDefinition(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  for (int table = 0; table < TABLE_COUNT; ++table) {
    const std::string name = Int::ToString(table + 1) + " Fish Database";
    WeakObjectSmartPointer<MessageReceiver> receiver = MessageServer::GetReceiver(name);
    if (!receiver.InstanceOf<ShopContentDefinition>()) {
      ReportNotFound("<ShopContentDefinition>", Quoted(name));
      return;
    }
    _tables[table] = receiver.DynamicCast<ShopContentDefinition>()->GetAllFish();
  }
  WeakObjectSmartPointer<XmlElement> variables = xe->GetRequiredChild("variables");
  const std::vector<std::string> kinds = ChooseKinds(xe);
  WriteLayout(kinds, variables);
}

std::pair<int, int>* BackGroundDefinition::FindBounds(const std::string& kind) {
  for (FishTable& table : _tables) {
    FishTable::iterator found = table.find(kind);
    if (found != table.end()) {
      return &found->second;
    }
  }
  return nullptr;
}

std::vector<std::string> BackGroundDefinition::ChooseKinds(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> options = xe->GetRequiredChild("options");
  // Counts of kinds, and the most is not below the fewest: the kinds are filled in to the one and taken
  // out down to the other.
  const int fishKindMin = ReadAttribute(options, "fishKindMin", AtLeast(0));
  const int fishKindMax = ReadAttribute(options, "fishKindMax", AtLeast(fishKindMin, "fishKindMin"));
  std::vector<std::string> kinds;
  if (options->HasAttribute("only")) {
    const std::string only = options->GetStringAttribute("only");
    std::pair<int, int>* bounds = FindBounds(only);
    if (bounds == nullptr) {
      // The one kind to show must have its fish somewhere.
      ReportBadAttribute(options, "only", "a fish kind that a fish table holds");
      return kinds;
    }
    *bounds = std::make_pair(1, 1);
    kinds.push_back(only);
    return kinds;
  }

  // Owned kinds, table by table, each table's kinds in byte order (the map's order).
  for (int table = 0; table < TABLE_COUNT; ++table) {
    for (const FishTable::value_type& entry : _tables[table]) {
      const std::string amountName = Int::ToString(table + 1) + " " + entry.first + " amount";
      if (PermanentStorage::GetLocalIntOrDef(amountName, 0) > 0) {
        kinds.push_back(entry.first);
      }
    }
  }

  WeakObjectSmartPointer<XmlElement> minimum = xe->GetRequiredChild("minimum");
  for (int i = 1; minimum->HasAttribute("fish" + Int::ToString(i)); ++i) {
    const std::string kind = minimum->GetStringAttribute("fish" + Int::ToString(i));
    if (static_cast<int>(kinds.size()) >= fishKindMin || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
      continue;
    }
    // No table gives such a kind a number of fish: it could not be shown.
    if (FindBounds(kind) == nullptr) {
      Core::log.Write("Background filling skips the fill-in fish kind " + Quoted(kind) + ": no fish table holds it");
      continue;
    }
    kinds.push_back(kind);
  }

  while (static_cast<int>(kinds.size()) > fishKindMax) {
    RemoveRandomEntry(kinds);
  }
  const int n = static_cast<int>(kinds.size());
  if (n >= 2) {
    const int lo = std::max(n / 2, 2);
    const int k = lo + DrawBelow(n - lo);
    while (static_cast<int>(kinds.size()) > k) {
      RemoveRandomEntry(kinds);
    }
  }
  return kinds;
}

void BackGroundDefinition::WriteLayout(const std::vector<std::string>& kinds,
                                       WeakObjectSmartPointer<XmlElement> variables) {
  const std::string zOrder = variables->GetStringAttribute("zOrder");
  WeakObjectSmartPointer<XmlElement> layout = PermanentStorage::GetLocalXmlOrDef(
      zOrder, ObjectSmartPointer<XmlElement>(new XmlElement(TankLayoutKeeper::LAYOUT_ELEMENT)));
  // The items stored before go unread: the tank reads the layout only after it was rewritten.
  for (WeakObjectSmartPointer<XmlNode> child = layout->FirstChildUnmarked(); child != NULL;
       child = layout->FirstChildUnmarked()) {
    child->MarkAllVisited();
    child->Remove();
  }

  // Many kinds of many fish each fill the tank up to the most it holds; the draws go on as ever.
  int written = 0;
  for (const std::string& kind : kinds) {
    const std::pair<int, int>* bounds = FindBounds(kind);
    Assert(bounds != nullptr);
    const int count = bounds->first + DrawBelow(bounds->second + 1 - bounds->first);
    for (int i = 0; i < count && written < ZOrderControl::MAX_FISH; ++i, ++written) {
      layout->AddChildNode(TemplateLib::CopyTemplate(kind + "ControlTemplate"));
    }
  }

  const std::string order = variables->GetStringAttributeOrDef("order", "null");
  if (order == "null") {
    return;
  }
  const int amount = ReadAttribute(variables, "amount", Between(1, MAX_SCENES));
  StoredValueRules::Enter(StoredScope::LOCAL, order, SceneNumberRule(amount));
  const int scene = ReadSceneNumber(order, amount);
  if (scene == 0) {
    return;
  }
  WeakObjectSmartPointer<XmlElement> sceneXml =
      TemplateLib::GetTemplate("BackGround" + Int::ToString(scene) + "Template");
  for (WeakObjectSmartPointer<XmlElement> item = sceneXml->GetFirstChildElement(); item != NULL;
       item = item->GetNextElement()) {
    layout->AddChildNode(ObjectSmartPointer<XmlElement>(new XmlElement(item)));
  }
  PermanentStorage::SetLocalString(order, scene < amount ? Int::ToString(scene + 1) : "1");
}

StoredValueRule BackGroundDefinition::SceneNumberRule(int amount) {
  return StoredValueRule::NumberText("a scene's number", 1, amount);
}

int BackGroundDefinition::ReadSceneNumber(const std::string& order, int amount) {
  const std::string text = PermanentStorage::GetLocalString(order);
  const StoredValueRule rule = SceneNumberRule(amount);
  if (!rule.Holds(text)) {
    PermanentStorage::ReportUnusable<Local>(order, rule.Words());
    return 0;
  }
  return std::stoi(text);
}
