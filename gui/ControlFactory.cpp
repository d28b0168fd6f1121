// ControlFactory: the name tables, the chain that asks them, and the generated container around a definition.
#include "gui/ControlFactory.h"

#include <algorithm>
#include <map>

#include "app/Timer.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/NestingLevel.h"
#include "core/ReadingContext.h"
#include "gui/ContextHelp.h"
#include "gui/DefinitionContainerControl.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/SimpleDefinitions.h"
#include "gui/StaticTextControl.h"
#include "gui/Template.h"
#include "gui/TemplateCollections.h"

namespace {

using ControlTable = std::map<std::string, ControlFactory::ControlConstructor>;
using DefinitionTable = std::map<std::string, ControlFactory::DefinitionConstructor>;

// Every table compares whole names, case-sensitively; no name stands in two tables (AllNames lets
// the tests hold that). A framework class enters its table with one line; the control library and the
// game enter theirs when the program starts, tests enter their own.

// The framework's controls and every control registered since.
ControlTable& OwnControls() {
  static ControlTable table = {
      {"DefinitionContainerControl", &ControlFactory::Construct<DefinitionContainerControl>},
      {"ContextHelpServerControl", &ControlFactory::Construct<ContextHelpServerControl>},
      {"ContextHelpClientControl", &ControlFactory::Construct<ContextHelpClientControl>},
      {"MRContextHelpClientControl", &ControlFactory::Construct<MRContextHelpClientControl>},
      {"StaticTextControl", &ControlFactory::Construct<StaticTextControl>},
      {"FixedChildrenListControl", &ControlFactory::Construct<FixedChildrenListControl>},
  };
  return table;
}

// The definitions that the libraries above the framework enter, asked before the framework's.
DefinitionTable& OwnDefinitions() {
  static DefinitionTable table;
  return table;
}

const DefinitionTable& FrameworkDefinitions() {
  static const DefinitionTable table = {
      {"Template", &ControlFactory::ConstructDefinition<Template>},
      {"AbstractTemplateCollection", &ControlFactory::ConstructDefinition<AbstractTemplateCollection>},
      {"FinalTemplateCollection", &ControlFactory::ConstructDefinition<FinalTemplateCollection>},
      {"CreationMessageDefinition", &ControlFactory::ConstructDefinition<CreationMessageDefinition>},
      {"PlaySampleDefinition", &ControlFactory::ConstructDefinition<PlaySampleDefinition>},
      {"UndefVariableDefinition", &ControlFactory::ConstructDefinition<UndefVariableDefinition>},
      {"DefUndefVariableDefinition", &ControlFactory::ConstructDefinition<DefUndefVariableDefinition>},
  };
  return table;
}

ObjectSmartPointer<Control> BuildFrom(const ControlTable& table, WeakObjectSmartPointer<Control> parent,
                                      WeakObjectSmartPointer<XmlElement> xe) {
  auto found = table.find(xe->GetName());
  return found == table.end() ? ObjectSmartPointer<Control>() : found->second(parent, xe);
}

ObjectSmartPointer<Definition> BuildFrom(const DefinitionTable& table, WeakObjectSmartPointer<XmlElement> xe) {
  auto found = table.find(xe->GetName());
  return found == table.end() ? ObjectSmartPointer<Definition>() : found->second(xe);
}

// Enters a name into one table. The same name with the same constructor is a library registered a
// second time and changes nothing; any other name that a table already holds fails.
template <class Table, class Constructor>
void Enter(Table& table, const std::string& name, Constructor constructor) {
  Assert(constructor != NULL);
  auto found = table.find(name);
  if (found != table.end() && found->second == constructor) {
    return;
  }
  std::vector<std::string> names = ControlFactory::AllNames();
  Assert(std::find(names.begin(), names.end(), name) == names.end());
  table[name] = constructor;
}

// A DefinitionContainerControl at (0, 0) whose one definition is built from a copy of xe.
ObjectSmartPointer<Control> WrapDefinition(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  ObjectSmartPointer<XmlElement> generated(new XmlElement("DefinitionContainerControl"));
  ObjectSmartPointer<XmlElement> position(new XmlElement("position"));
  position->SetStringAttribute("x", "0");
  position->SetStringAttribute("y", "0");
  generated->AddChildNode(position);
  ObjectSmartPointer<XmlElement> children(new XmlElement("children"));
  generated->AddChildNode(children);
  children->AddChildNode(ObjectSmartPointer<XmlElement>(new XmlElement(xe)));
  ObjectSmartPointer<Control> container(new DefinitionContainerControl(parent, generated));
  generated->CheckAllVisited();
  return container;
}

// The report for an element that no definition table knows: a control's name stands where only a
// definition may; any other name is unknown to every table (among controls it reaches here through the
// generated container).
void ReportUnknownDefinition(WeakObjectSmartPointer<XmlElement> xe) {
  const std::string name = xe->GetName();
  if (OwnControls().count(name) != 0) {
    ReportOutOfPlace(xe, "here: only a definition may");
  } else {
    ReportNotFound("Control or definition", ElementNames({name.c_str()}));
  }
}

}  // namespace

namespace ControlFactory {

ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  TimePauser pauser;
  AssertOrReturn(xe != NULL, ObjectSmartPointer<Control>());
  // A failure anywhere below names the element being built and its place in its file.
  ReadingContext context(xe);
  NestingLevel level;
  if (level.IsTooDeep()) {
    return ObjectSmartPointer<Control>();
  }
  ObjectSmartPointer<Control> control = BuildFrom(OwnControls(), parent, xe);
  return control != NULL ? control : WrapDefinition(parent, xe);
}

ObjectSmartPointer<Definition> CreateDefinition(WeakObjectSmartPointer<XmlElement> xe) {
  TimePauser pauser;
  AssertOrReturn(xe != NULL, ObjectSmartPointer<Definition>());
  ReadingContext context(xe);
  NestingLevel level;
  if (level.IsTooDeep()) {
    return ObjectSmartPointer<Definition>();
  }
  ObjectSmartPointer<Definition> definition = BuildFrom(OwnDefinitions(), xe);
  if (definition == NULL) {
    definition = CreateDefinitionFromXml(xe);
  }
  if (definition == NULL) {
    ReportUnknownDefinition(xe);
  }
  return definition;
}

ObjectSmartPointer<Definition> CreateDefinitionFromXml(WeakObjectSmartPointer<XmlElement> xe) {
  return BuildFrom(FrameworkDefinitions(), xe);
}

std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  for (const auto& entry : OwnControls()) {
    names.push_back(entry.first);
  }
  const std::initializer_list<const DefinitionTable*> definitionTables = {&OwnDefinitions(), &FrameworkDefinitions()};
  for (const DefinitionTable* table : definitionTables) {
    for (const auto& entry : *table) {
      names.push_back(entry.first);
    }
  }
  return names;
}

void RegisterControl(const std::string& name, ControlConstructor constructor) {
  Enter(OwnControls(), name, constructor);
}

void RegisterDefinition(const std::string& name, DefinitionConstructor constructor) {
  Enter(OwnDefinitions(), name, constructor);
}

void UnregisterControl(const std::string& name) {
  Assert(OwnControls().erase(name) == 1);
}

}  // namespace ControlFactory
