// ControlFactory: the name-to-constructor table and the build under a clock pause.
#include "gui/ControlFactory.h"

#include <map>

#include "app/Timer.h"
#include "controls/MovableTextureControl.h"
#include "controls/SplashesControl.h"
#include "controls/StaticTextureControl.h"
#include "gui/StaticTextControl.h"

namespace {

// Exact, case-sensitive names. The bases of the framework are abstract, so the table starts with the
// control library's classes; tests enter their own.
std::map<std::string, ControlFactory::ControlConstructor>& Table() {
  static std::map<std::string, ControlFactory::ControlConstructor> table = {
      {"MovableTextureControl", &ControlFactory::Construct<MovableTextureControl>},
      {"SplashesControl", &ControlFactory::Construct<SplashesControl>},
      {"StaticTextControl", &ControlFactory::Construct<StaticTextControl>},
      {"StaticTextureControl", &ControlFactory::Construct<StaticTextureControl>},
  };
  return table;
}

}  // namespace

namespace ControlFactory {

ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  TimePauser pauser;
  Assert(xe != NULL);
  std::string name = xe->GetName();
  auto found = Table().find(name);
  if (found == Table().end()) {
    AssertOrReturn(false, ObjectSmartPointer<Control>());
  }
  return found->second(parent, xe);
}

void RegisterControl(const std::string& name, ControlConstructor constructor) {
  Assert(constructor != NULL);
  Assert(Table().count(name) == 0);
  Table()[name] = constructor;
}

void UnregisterControl(const std::string& name) {
  Assert(Table().erase(name) == 1);
}

}  // namespace ControlFactory
