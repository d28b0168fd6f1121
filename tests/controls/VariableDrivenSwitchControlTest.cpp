// Variable-driven switches: the class each scope and type gives, the stored default, when the child is
// rebuilt, player changes, and the checks that end the process.
#include "controls/VariableDrivenSwitchControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/StorageFixture.h"

namespace {

using Lines = std::vector<std::string>;

// One journal serves all ShownControls and the fixture. It is static and outlives each test, so
// SetUp has to empty it.
Lines& SwitchJournal() {
  static Lines journal;
  return journal;
}

// Journals its construction, updates and destruction by its "id".
class ShownControl : public MouseTransparentControl {
 public:
  ShownControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), _id(xe->GetStringAttribute("id")) {
    // Written once the base class and the id are set up, so a control whose id cannot be read
    // leaves no "built" line.
    SwitchJournal().push_back("built " + _id);
  }
  // push_back may throw, and noexcept(false) lets the exception leave the destructor where
  // std::terminate would otherwise be called.
  ~ShownControl() noexcept(false) override { SwitchJournal().push_back("gone " + _id); }
  void Draw() override {}
  void Update(float) override { SwitchJournal().push_back("update " + _id); }

 private:
  std::string _id;
};

// A switch element: the "variable" attributes as written, then the "state" elements.
std::string SwitchXml(const std::string& variableAttributes, const std::string& states) {
  // Attributes and states are inserted unchecked, so the failure rows can write kinds, values and
  // elements that the switch must refuse.
  return "<VariableDrivenSwitchControl><position x=\"0\" y=\"0\"/><variable " + variableAttributes + "/><states>" +
         states + "</states></VariableDrivenSwitchControl>";
}

std::string Variable(const std::string& scope, const std::string& type, const std::string& name,
                     const std::string& defaultValue) {
  // The default is given as text whatever the type is; the switch has to parse it, so "1.0" for an
  // int fails at the build.
  return "type=\"" + type + "\" scope=\"" + scope + "\" name=\"" + name + "\" defaultValue=\"" + defaultValue + "\"";
}

std::string State(const std::string& value, const std::string& templateName) {
  return "<state variableValue=\"" + value + "\" templateName=\"" + templateName + "\"/>";
}

// A default state carries no variableValue. If it had one, nothing would read it, and the check
// for unvisited attributes in Build would fail.
std::string DefaultState(const std::string& templateName) {
  return "<state default=\"true\" templateName=\"" + templateName + "\"/>";
}

// Ann (active) and Bob; the templates "page a", "page b" and "page other" show ShownControls of those ids.
class SwitchTest : public storagetest::StorageTest {
 protected:
  // The switch is gone by TearDown.
  ~SwitchTest() noexcept override {}

  void SetUp() override {
    StorageTest::SetUp();
    // Neither player nor the globals hold a variable yet, so every variable is undefined until a
    // test stores it or a switch stores its default.
    LoadText("<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>");
    ControlFactory::RegisterControl("ShownControl", &ControlFactory::Construct<ShownControl>);
    for (const char* id : {"a", "b", "other"}) {
      // A template is kept as parsed XML, and no ShownControl exists until a switch shows the
      // page. A faulty template therefore fails only in a test that uses it.
      TemplateLib::AddTemplate(std::string("page ") + id,
                               testsupport::ParseElement(std::string("<ShownControl id=\"") + id +
                                                         "\"><position x=\"0\" y=\"0\"/></ShownControl>"));
    }
    SwitchJournal().clear();
  }

  void TearDown() override {
    // The switch goes while the templates and the storage are still there. It also leaves the
    // member null for the fixture's destructor, which is noexcept: an exception from a
    // ShownControl's destructor there would end the process.
    _switch = ObjectSmartPointer<Control>();
    // The templates are static, so without this the pages of one test would still be there when
    // the next SetUp adds the same names.
    TemplateLib::_allTemplates.clear();
    ControlFactory::UnregisterControl("ShownControl");
    StorageTest::TearDown();
  }

  // Builds the switch as a screen's loader does, with the check that the whole element was read.
  void Build(const std::string& xml) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(xml);
    // The new switch is built before the assignment releases the old one, so a second Build in a
    // test journals "built" of the new child ahead of "gone" of the old.
    _switch = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
  }

  // What one update journals.
  Lines Update() {
    // Emptying the journal first limits the result to this one update. The lines are returned as a
    // copy, so later journaling does not change them.
    SwitchJournal().clear();
    _switch->Update(0.1f);
    return SwitchJournal();
  }

  ObjectSmartPointer<Control> _switch;
};

// Each instantiation is a plain function, so a table row can hold its address as the check for one
// scope and type.
template <class Scope, class T>
bool IsSwitch(const ObjectSmartPointer<Control>& control) {
  return control.InstanceOf<VariableDrivenSwitchControl<Scope, T>>();
}

TEST_F(SwitchTest, EachScopeAndTypeGivesItsOwnClassShowingTheStateOfTheStoredValue) {
  struct Row {
    const char* scope;
    const char* type;
    const char* defaultValue;
    const char* storedValue;  // written before the switch is built
    void (*store)(const std::string& name);
    bool (*isClass)(const ObjectSmartPointer<Control>&);
  };
  // The default and the stored value differ in every row and lead to different pages. Seeing "b"
  // therefore proves that the stored value was read and the default ignored.
  const Row rows[] = {
      {"global", "int", "1", "-2", [](const std::string& n) { PermanentStorage::SetGlobalInt(n, -2); },
       &IsSwitch<Global, int>},
      {"global", "bool", "false", "true", [](const std::string& n) { PermanentStorage::SetGlobalBool(n, true); },
       &IsSwitch<Global, bool>},
      {"global", "string", "off", "on", [](const std::string& n) { PermanentStorage::SetGlobalString(n, "on"); },
       &IsSwitch<Global, std::string>},
      {"local", "int", "1", "-2", [](const std::string& n) { PermanentStorage::SetLocalInt(n, -2); },
       &IsSwitch<Local, int>},
      {"local", "bool", "false", "true", [](const std::string& n) { PermanentStorage::SetLocalBool(n, true); },
       &IsSwitch<Local, bool>},
      {"local", "string", "off", "on", [](const std::string& n) { PermanentStorage::SetLocalString(n, "on"); },
       &IsSwitch<Local, std::string>},
  };
  int index = 0;
  for (const Row& row : rows) {
    // A new name for each row, "v0" to "v5", keeps the value stored by one row from defining the
    // variable of another.
    const std::string name = "v" + std::to_string(index++);
    row.store(name);
    // The previous row's switch has to go before the journal is cleared, or its "gone b" would
    // appear among the lines of the new one.
    _switch = ObjectSmartPointer<Control>();
    SwitchJournal().clear();
    Build(SwitchXml(Variable(row.scope, row.type, name, row.defaultValue),
                    State(row.defaultValue, "page a") + State(row.storedValue, "page b")));
    EXPECT_TRUE(row.isClass(_switch)) << row.scope << " " << row.type;
    EXPECT_EQ(SwitchJournal(), Lines{"built b"}) << row.scope << " " << row.type;
    EXPECT_EQ(Update(), Lines{"update b"}) << row.scope << " " << row.type;
  }
}

TEST_F(SwitchTest, AnUndefinedVariableTakesItsDefaultValueWhichIsStored) {
  // No value is stored for "page", so the default 3 is used; it matches the state "3", and the
  // default state stays unused.
  Build(SwitchXml(Variable("local", "int", "page", "3"), State("3", "page a") + DefaultState("page other")));
  EXPECT_EQ(SwitchJournal(), Lines{"built a"});
  EXPECT_EQ(PermanentStorage::GetLocalInt("page"), 3);

  SwitchJournal().clear();
  // "none" matches no state, so the default state is shown, yet the value stored is still "none".
  Build(SwitchXml(Variable("global", "string", "word", "none"), State("x", "page a") + DefaultState("page other")));
  EXPECT_EQ(SwitchJournal(), (Lines{"built other", "gone a"}));
  EXPECT_EQ(PermanentStorage::GetGlobalString("word"), "none");
}

// Values "x" and "y" share the template "page a", "z" has "page b"; each step writes its values in
// order and then updates once.
TEST_F(SwitchTest, EveryReportedChangeRebuildsTheChildBeforeItsUpdateAndAValuePutBackIsNoChange) {
  Build(SwitchXml(Variable("global", "string", "s", "x"),
                  State("x", "page a") + State("y", "page a") + State("z", "page b")));
  struct Step {
    Lines written;
    Lines journal;
  };
  // Each step starts from the value the last one left. Going from "y" to "x" rebuilds although
  // both show "page a", because the value decides and not the template. Writing "z" and then "x"
  // over "x" ends where it began and rebuilds nothing, while "y" and then "z" rebuilds once, for
  // the final value.
  const Step steps[] = {
      {{}, {"update a"}},
      {{"z"}, {"gone a", "built b", "update b"}},
      {{"y"}, {"gone b", "built a", "update a"}},
      {{"x"}, {"gone a", "built a", "update a"}},
      {{"x"}, {"update a"}},
      {{"z", "x"}, {"update a"}},
      {{"y", "z"}, {"gone a", "built b", "update b"}},
  };
  for (const Step& step : steps) {
    std::string written;
    for (const std::string& value : step.written) {
      PermanentStorage::SetGlobalString("s", value);
      written += value + " ";
    }
    EXPECT_EQ(Update(), step.journal) << "after writing " << written;
  }
}

TEST_F(SwitchTest, ALocalSwitchShowsTheNewPlayersValueAndRebuildsOnlyWhenItDiffers) {
  // Stored for Ann before the build, so the switch starts on "page b" and the default "x" is not
  // used for her.
  PermanentStorage::SetLocalString("s", "z");
  Build(SwitchXml(Variable("local", "string", "s", "x"), State("x", "page a") + State("z", "page b")));
  EXPECT_EQ(SwitchJournal(), Lines{"built b"});

  // Bob has no value of his own, so the next update gives him the default "x". That differs from
  // the "z" on show, and the child is rebuilt.
  PermanentStorage::SetActivePlayer("Bob");
  EXPECT_EQ(Update(), (Lines{"gone b", "built a", "update a"}));
  EXPECT_EQ(PermanentStorage::GetLocalString("s"), "x") << "the default is stored for Bob";

  PermanentStorage::SetLocalString("s", "z");
  EXPECT_EQ(Update(), (Lines{"gone a", "built b", "update b"}));
  // Ann still has her "z" from the start and Bob's value is now "z" as well, so the change of
  // player alone may not rebuild the child.
  PermanentStorage::SetActivePlayer("Ann");
  EXPECT_EQ(Update(), Lines{"update b"}) << "Ann's value is Bob's";
}

TEST_F(SwitchTest, BadStatesAndUnknownKindsEndTheProcess) {
  struct Row {
    std::string xml;
    const char* failure;
  };
  const std::string global = Variable("global", "int", "n", "1");
  // Most rows differ from a working switch in one point. "1" is not a bool and "1.0" is not an
  // int, so those two fail in the parsing code, and the pattern names its source file. An
  // attribute that nothing reads is caught by the check for unvisited attributes.
  const Row rows[] = {
      {SwitchXml(global, ""), "Error: <states> holds no element"},
      {SwitchXml(global, State("1", "page a") + "<other/>"),
       "Error: <other> may not stand in <states>, which holds <state>"},
      {SwitchXml(global, DefaultState("page a") + DefaultState("page b")),
       "Error: The attribute \"default\" of <state> is \"true\": it must be \"false\": a <state> before it is the "
       "default one"},
      {SwitchXml(global, DefaultState("")),
       "Error: The attribute \"templateName\" of <state> is \"\": it must be a template's name"},
      {SwitchXml(global, State("1", "page a") + State("1", "page b")),
       "Error: The attribute \"variableValue\" of <state> is \"1\": it must be a value that no <state> before it has"},
      {SwitchXml(global, State("2", "page a")),
       "Error: The attribute \"defaultValue\" of <variable> is \"1\": it must be a value that a <state> has, or there "
       "must be a default <state>"},
      {SwitchXml(global, "<state default=\"false\" templateName=\"page a\"/>"),
       "Error: Required attribute \"variableValue\" of <state> not found"},
      {SwitchXml(Variable("global", "bool", "b", "true"), State("1", "page a")), "Bool.cpp"},
      {SwitchXml(Variable("global", "int", "n", "1.0"), State("1", "page a")), "Int.cpp"},
      {SwitchXml(global, State("1", "page missing")), "Error: Template page missing not found"},
      {SwitchXml(global, State("1", "page unread")), "not-visited-marked.xml"},
      {SwitchXml(global, State("1", "page parameter")),
       "Error: Text parameter \"[id]\" not found: the attribute \"id\" of <ShownControl> uses it"},
      {SwitchXml(global, "<state default=\"true\" variableValue=\"1\" templateName=\"page a\"/>"),
       "not-visited-marked.xml"},
      {SwitchXml(Variable("global", "float", "f", "1"), State("1", "page a")),
       "Error: The attribute \"type\" of <variable> is \"float\": it must be \"string\", \"int\" or \"bool\""},
      {SwitchXml(Variable("player", "int", "n", "1"), State("1", "page a")),
       "Error: The attribute \"scope\" of <variable> is \"player\": it must be \"local\" or \"global\""},
  };
  // The attribute "extra" is read by nothing. The other template refers to a parameter "[id]" for
  // which its state supplies no value.
  TemplateLib::AddTemplate("page unread", testsupport::ParseElement("<ShownControl id=\"u\" extra=\"1\">"
                                                                    "<position x=\"0\" y=\"0\"/></ShownControl>"));
  TemplateLib::AddTemplate("page parameter", testsupport::ParseElement("<ShownControl id=\"[id]\">"
                                                                       "<position x=\"0\" y=\"0\"/></ShownControl>"));
  for (const Row& row : rows) {
    // Build runs in the child process of the death test, so neither the switch nor a default it
    // stores carries over to the next row.
    EXPECT_EXIT(Build(row.xml), ::testing::ExitedWithCode(1), testsupport::Pattern(row.failure)) << row.xml;
  }
}

TEST_F(SwitchTest, AValueWithNoStateAndNoDefaultStateEndsTheProcessAtTheNextUpdate) {
  // The build succeeds because it needs a state only for the default value "false". That "true"
  // has none shows up once the variable takes that value and the switch is updated.
  Build(SwitchXml(Variable("local", "bool", "b", "false"), State("false", "page a")));
  PermanentStorage::SetLocalBool("b", true);
  EXPECT_EXIT(Update(), ::testing::ExitedWithCode(1),
              "Error: The value \"b\" is \"true\": it must be a value of a <state> of its "
              "<VariableDrivenSwitchControl>, which has no default <state>");
}

}  // namespace
