// A stored tank made of the sample's fish templates, for a player seeded with fish of his own.
#pragma once

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SavedField.h"

namespace gamerun {

// The text of a stored tank ("ZOrderControlState") holding one fish of each kind in the list, in its
// order, each as the sample's fish template of that kind builds it; read with the engine's own reader.
// Empty when a kind has no template.
inline std::string TankOfFish(const std::vector<std::string>& kinds) {
  const std::string templates = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/parts/fish_templates.xml");
  std::string fish;
  bool found = true;
  for (const std::string& kind : kinds) {
    std::string control;
    WithElementOf(templates, [&kind, &control](WeakObjectSmartPointer<XmlElement> root) {
      WeakObjectSmartPointer<XmlElement> holder = FirstElementNamed(root, "children");
      for (WeakObjectSmartPointer<XmlElement> made = holder != NULL ? holder->GetFirstChildElement("Template")
                                                                    : WeakObjectSmartPointer<XmlElement>();
           made != NULL; made = made->GetNextElement("Template")) {
        WeakObjectSmartPointer<XmlElement> fishControl = made->GetFirstChildElement("FishControl");
        if (made->GetStringAttributeOrDef("templateName", "") == kind && fishControl != NULL) {
          control = XmlNodeToString(WeakObjectSmartPointer<XmlNode>(fishControl));
        }
      }
    });
    found = found && !control.empty();
    fish += control;
  }
  return found ? "<ZOrderControlState>" + fish + "</ZOrderControlState>" : std::string();
}

}  // namespace gamerun
