// Definitions in control trees: the factories' tables and the generated container, template collections
// with and without "foreach", and what the small definitions do when created and destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "TestControls.h"
#include "app/SoundSystem.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/DefinitionContainerControl.h"
#include "gui/MessageServer.h"
#include "gui/Template.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"
#include "support/StorageFixture.h"

using guitest::Journal;
using guitest::ParsedText;
using testsupport::CaptureFailure;
using Lines = std::vector<std::string>;

namespace {

// Two players, Ann active, on the recording sound layer with the sample "click"; a receiver "journal"
// writes "journal got ..." messages into the journal.
class DefinitionsTest : public storagetest::StorageTest {
 protected:
  // The recorder goes in before Init and LoadSample, so that what these two call reaches it and
  // not the backend that was set before.
  void SetUp() override {
    StorageTest::SetUp();
    LoadText("<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>");
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("click", "click.wav", 2);
    // Drops whatever the setup itself recorded, so that a test can compare the whole list of calls
    // with the one call it causes.
    _bass.ClearCalls();
    ParsedText receiver(
        "<ControlContainer><JournalReceiverControl id=\"r\"><position x=\"0\" y=\"0\"/>"
        "<messageReceiver name=\"journal\"/></JournalReceiverControl></ControlContainer>");
    // The parsed text dies when SetUp returns while this container lives until TearDown, so the
    // tree must not need its XML after it is built.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(receiver.Root()));
    receiver.Root()->CheckAllVisited();
    Journal().clear();
  }
  // The order matters: destroying the tree takes the receiver "journal" out of the message server,
  // and CheckNoReceivers would fail if it ran first. The sound system is freed and rebuilt while
  // the recorder is still installed, and only then is the previous backend put back.
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    MessageServer::CheckNoReceivers();
    // The templates and strings lie in tables shared by the tests. A construction that failed
    // halfway may leave entries behind, and those would upset a later test that counts them, such
    // as the one expecting exactly one template.
    TemplateLib::_allTemplates.clear();
    Core::resourceManager._strings.clear();
    Sound::soundSystem.Free();
    // Ends the global object and constructs a new one in the same storage, which brings its
    // members back to their initial state without changing its address. Between the two statements
    // no object exists there, so nothing may use the sound system in between.
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    StorageTest::TearDown();
  }

  // Builds a control from the element text as a root would be built, and checks what it left unread.
  static ObjectSmartPointer<Control> Build(const std::string& element) {
    // The text lives only until the return, so a test that uses the result afterwards also shows
    // that the control does without its XML.
    ParsedText text(element);
    // The empty pointer means there is no parent, so a control's absolute position is its own
    // position: a container placed at 5,6 reports 5,6.
    ObjectSmartPointer<Control> control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), text.Root());
    text.Root()->CheckAllVisited();
    return control;
  }

  // Goes straight to CreateDefinition, so no control is wrapped around the result. The caller must
  // keep the returned pointer for as long as the definition should act: a call that drops it
  // destroys the definition at the end of that same statement.
  static ObjectSmartPointer<Definition> Define(const std::string& element) {
    ParsedText text(element);
    ObjectSmartPointer<Definition> definition = ControlFactory::CreateDefinition(text.Root());
    text.Root()->CheckAllVisited();
    return definition;
  }

  static bool IsRegistered(const std::string& name) { return TemplateLib::_allTemplates.count(name) == 1; }

  // The given words follow "got ", the form that the receiver journals. Message("a", "undo a")
  // therefore leaves "journal got a" when the definition is created and "journal got undo a" when
  // it is destroyed.
  static std::string Message(const std::string& construction, const std::string& destruction) {
    return "<CreationMessageDefinition><construction receiver=\"journal\" message=\"got " + construction +
           "\"/><destruction receiver=\"journal\" message=\"got " + destruction + "\"/></CreationMessageDefinition>";
  }

  // As a member it exists before SetUp builds the first control and is destroyed only after
  // TearDown has dropped the last tree.
  guitest::TestControlsScope _controls;
  // The sound layer holds a plain pointer to this member from SetUp on, so TearDown has to
  // withdraw it before the fixture is destroyed.
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(DefinitionsTest, TheFrameworkKnowsOnlyItsOwnNamesBesideTheTestsClasses) {
  // Sorting makes the comparison independent of the order in which names were registered. The list
  // is exact in both directions: a new framework class must be added to it, and a name that
  // another test registered in the same process and did not take back would show up here.
  std::vector<std::string> names = ControlFactory::AllNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Lines{"AbstractTemplateCollection", "ContextHelpClientControl", "ContextHelpServerControl",
                          "CreationMessageDefinition", "DefUndefVariableDefinition", "DefinitionContainerControl",
                          "FinalTemplateCollection", "FixedChildrenListControl", "JournalControl",
                          "JournalReceiverControl", "MRContextHelpClientControl", "PlaySampleDefinition",
                          "StaticTextControl", "Template", "UndefVariableDefinition"}));
}

TEST_F(DefinitionsTest, ANameIsEnteredOnceAndEnteringItAgainWithTheSameClassChangesNothing) {
  const std::vector<std::string> before = ControlFactory::AllNames();
  // Repeating the pair of name and construct function is accepted, and comparing the whole list
  // shows that no second entry for "JournalControl" appears.
  ControlFactory::RegisterControl("JournalControl", &ControlFactory::Construct<guitest::JournalControl>);
  EXPECT_EQ(ControlFactory::AllNames(), before);
  // A test class may not take a name that a table already holds, in either kind of table.
  EXPECT_EQ(CaptureFailure([] {
              // "Template" belongs to the definitions and is refused as a control here; the next
              // check goes the other way with "JournalControl". The expected text quotes the
              // asserted expression itself, so rewording that assertion breaks both checks even if
              // the behaviour stays the same.
              ControlFactory::RegisterControl("Template", &ControlFactory::Construct<guitest::JournalControl>);
            }).Head(),
            "Assertion failed: std::find(names.begin(), names.end(), name) == names.end()");
  EXPECT_EQ(CaptureFailure([] {
              ControlFactory::RegisterDefinition("JournalControl", &ControlFactory::ConstructDefinition<Template>);
            }).Head(),
            "Assertion failed: std::find(names.begin(), names.end(), name) == names.end()");
}

TEST_F(DefinitionsTest, NamesNoTableKnowsAreReportedByNameAsDefinitionsAndAmongControls) {
  // The second row differs from a known name only in its first letter, which shows that names are
  // case-sensitive. The third is a known name of the wrong kind and gets a message of its own
  // instead of "not found".
  const std::pair<const char*, const char*> definitions[] = {
      {"<Unknown/>", "Error: Control or definition <Unknown> not found"},
      {"<template templateName=\"t\"><a/></template>", "Error: Control or definition <template> not found"},
      {"<JournalControl id=\"j\"/>", "Error: <JournalControl> may not stand here: only a definition may"},
  };
  for (const auto& row : definitions) {
    SCOPED_TRACE(row.first);
    ParsedText text(row.first);
    EXPECT_EQ(CaptureFailure([&] { ControlFactory::CreateDefinition(text.Root()); }).Head(), row.second);
    // The refused call did not read the element through, so its contents are marked as read by
    // hand.
    text.Root()->MarkAllVisited();
  }
  ParsedText unknown("<Unknown/>");
  EXPECT_EQ(CaptureFailure([&] { ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), unknown.Root()); })
                .Head(),
            "Error: Control or definition <Unknown> not found");
  // An empty element pointer is treated as a caller's mistake and stopped by an assertion, not
  // reported as an error in the data.
  EXPECT_EQ(CaptureFailure([] { ControlFactory::CreateDefinition(WeakObjectSmartPointer<XmlElement>()); }).Head(),
            "Assertion failed: xe != NULL");
}

TEST_F(DefinitionsTest, APlainContainerOfAFixedListOfChildrenIsBuiltWithItsChildren) {
  ObjectSmartPointer<Control> parent = Build(guitest::JournalElement("p", 10, 20));
  ParsedText text("<FixedChildrenListControl><position x=\"5\" y=\"6\"/><children>" +
                  guitest::JournalElement("a", 1, 2) + guitest::JournalElement("b", 3, 4) +
                  "</children></FixedChildrenListControl>");
  ObjectSmartPointer<Control> list = ControlFactory::CreateControl(parent, text.Root());
  text.Root()->CheckAllVisited();
  ASSERT_NE(list._object, nullptr);
  // typeid of the dereferenced object gives its exact class, where a dynamic_cast would also
  // accept a derived class such as a journal control with children.
  EXPECT_EQ(typeid(*list._object), typeid(FixedChildrenListControl));
  // The parent stands at 10,20 and the list at 5,6 within it, which gives 15,26.
  EXPECT_EQ(list->GetAbsolutePosition(), Point(15, 26));
  // Building the parent and the two children has already written to the journal; without this the
  // drawing order could not be compared alone.
  Journal().clear();
  list->Draw();
  EXPECT_EQ(Journal(), (Lines{"draw a", "draw b"}));
}

TEST_F(DefinitionsTest, ADefinitionAmongControlsIsWrappedAtTheParentsOriginForTheParentsLifetime) {
  ObjectSmartPointer<Control> parent = Build(guitest::JournalElement("p", 10, 20));
  ParsedText text("<Template templateName=\"t\"><a/></Template>");
  ObjectSmartPointer<Control> wrapped = ControlFactory::CreateControl(parent, text.Root());
  text.Root()->CheckAllVisited();
  // The caller asked for a control but the element names a definition, so the factory returns a
  // container control around it. The element gives no position, hence 0,0 in the parent and the
  // parent's own 10,20 as the absolute position.
  ASSERT_NE(dynamic_cast<DefinitionContainerControl*>(wrapped._object), nullptr);
  EXPECT_EQ(wrapped->GetInParentPos(), Point(0, 0));
  EXPECT_EQ(wrapped->GetAbsolutePosition(), Point(10, 20));
  EXPECT_TRUE(IsRegistered("t"));
  // This pointer was the last owner: the parent given to CreateControl did not keep the wrapper,
  // so the wrapper and its template go at once, although the parent lives on.
  wrapped = ObjectSmartPointer<Control>();
  EXPECT_FALSE(IsRegistered("t"));

  // In a tree: the template lives as long as the list that holds it.
  ObjectSmartPointer<Control> list =
      Build(guitest::JournalElement("q", 0, 0, "<Template templateName=\"u\"><b/></Template>" +
                                                   guitest::JournalElement("c", 1, 1)));
  EXPECT_TRUE(IsRegistered("u"));
  // "build c" comes before "build q" because the children are built before the enclosing control
  // writes its own line.
  EXPECT_EQ(Journal(), (Lines{"build p", "build c", "build q"}));
  list = ObjectSmartPointer<Control>();
  EXPECT_FALSE(IsRegistered("u"));

  // What the wrapped definition leaves unread fails once it is built.
  EXPECT_EQ(CaptureFailure([] { Build("<PlaySampleDefinition name=\"null\" volume=\"3\"/>"); }).Head().substr(0, 6),
            "Error:");
}

TEST_F(DefinitionsTest, DefinitionsActInDocumentOrderAndAreUndoneLastToFirst) {
  ObjectSmartPointer<Control> container =
      Build("<DefinitionContainerControl><position x=\"5\" y=\"6\"/><children>"
            "<DefUndefVariableDefinition><variable name=\"shown\" value=\"yes\"/></DefUndefVariableDefinition>" +
            Message("a", "undo a") + "<PlaySampleDefinition name=\"click\"/><!-- a note -->" +
            "<Template templateName=\"t\"><a/></Template>" + Message("b", "undo b") +
            "</children></DefinitionContainerControl>");
  // Both messages were delivered while Build was still running, in the order of their elements,
  // with the comment node between them skipped.
  EXPECT_EQ(Journal(), (Lines{"journal got a", "journal got b"}));
  EXPECT_EQ(_bass.Calls(), (Lines{"BASS_SamplePlayEx(1, 0, -1, 75, -101, 0)"}));
  EXPECT_EQ(PermanentStorage::GetLocalString("shown"), "yes");
  EXPECT_TRUE(IsRegistered("t"));
  EXPECT_EQ(container->GetAbsolutePosition(), Point(5, 6));

  // Destroyed: each message of destruction once, the later first; the template and the variable go.
  Journal().clear();
  // Emptied so that the last check below proves that destroying the sample definition makes no
  // sound call of its own, neither a stop nor a second play.
  _bass.ClearCalls();
  container = ObjectSmartPointer<Control>();
  EXPECT_EQ(Journal(), (Lines{"journal got undo b", "journal got undo a"}));
  EXPECT_FALSE(IsRegistered("t"));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("shown"));
  EXPECT_TRUE(_bass.Calls().empty());
}

TEST_F(DefinitionsTest, AVariableIsRemovedOnlyFromAnActivePlayerWhoHasItElseTheLogSaysSo) {
  ObjectSmartPointer<Definition> defined =
      Define("<DefUndefVariableDefinition><variable name=\"temp:shown\" value=\"1\"/></DefUndefVariableDefinition>");
  ObjectSmartPointer<Definition> undefined =
      Define("<UndefVariableDefinition><variable name=\"kept\"/></UndefVariableDefinition>");
  // Ann is still active here, so the variable is hers, as is the one defined above. Switching to
  // Bob afterwards makes both destructions look in a player who has neither.
  PermanentStorage::SetLocalInt("kept", 4);
  PermanentStorage::SetActivePlayer("Bob");
  // Bob has neither variable: nothing fails, nothing of Ann's goes, and the log names both.
  EXPECT_FALSE(CaptureFailure([&] {
                 defined = ObjectSmartPointer<Definition>();
                 undefined = ObjectSmartPointer<Definition>();
               }).failed);
  std::string log = _folder.Read("log.htm");
  EXPECT_NE(log.find("Variable temp:shown of the active player is already gone"), std::string::npos) << log;
  EXPECT_NE(log.find("Variable kept of the active player is already gone"), std::string::npos) << log;
  PermanentStorage::SetActivePlayer("Ann");
  // The value 4 set before the switch is intact, so the destruction under Bob did not fall back to
  // another player.
  EXPECT_EQ(PermanentStorage::GetLocalInt("kept"), 4);

  // The active player who has it loses it.
  Define("<UndefVariableDefinition><variable name=\"kept\"/></UndefVariableDefinition>");
  // The pointer returned by Define was a temporary, so the definition has been both created and
  // destroyed by the time this line runs.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("kept"));
}

TEST_F(DefinitionsTest, EachForeachEntryBuildsTheItemsFromAFreshCopyWithItsOwnTemplateNames) {
  // The common <changes> gives every copy the same kind, and each <foreach> entry adds its own n
  // and label. The entry n=2, label=two yields the template "row_2" with text "two" and kind
  // "plain", and the string "label_2" with the value "two".
  ObjectSmartPointer<Definition> collection =
      Define("<FinalTemplateCollection><base><Template templateName=\"row_[n]\"><row text=\"[label]\" kind=\"[kind]\"/>"
             "</Template><Resources><Strings><string name=\"label_[n]\" value=\"[label]\"/></Strings></Resources>"
             "</base><changes kind=\"plain\"/><foreach><changes n=\"1\" label=\"one\"/><changes n=\"2\" label=\"two\"/>"
             "<changes n=\"3\" label=\"three\"/></foreach></FinalTemplateCollection>");
  const std::pair<const char*, const char*> rows[] = {{"1", "one"}, {"2", "two"}, {"3", "three"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    // ASSERT leaves the test when the template is absent, since the next lines dereference what
    // GetTemplate returns.
    ASSERT_TRUE(IsRegistered(std::string("row_") + row.first));
    EXPECT_EQ(TemplateLib::GetTemplate(std::string("row_") + row.first)->GetStringAttribute("text"), row.second);
    EXPECT_EQ(TemplateLib::GetTemplate(std::string("row_") + row.first)->GetStringAttribute("kind"), "plain");
    EXPECT_EQ(Core::resourceManager.GetString(std::string("label_") + row.first), row.second);
  }
  collection = ObjectSmartPointer<Definition>();
  EXPECT_TRUE(TemplateLib::_allTemplates.empty());

  // Without foreach the items are built once; one template name per entry is what keeps entries apart.
  Define("<FinalTemplateCollection><base><Template templateName=\"once\"><a/></Template></base></FinalTemplateCollection>");
  // Both entries are empty, so the name "same" comes out unchanged twice and the second copy
  // collides with the first. Only the fact of failing is checked, not its text.
  EXPECT_EQ(CaptureFailure([] {
              Define("<FinalTemplateCollection><base><Template templateName=\"same\"><a/></Template></base>"
                     "<foreach><changes/><changes/></foreach></FinalTemplateCollection>");
            }).failed,
            true);
}

TEST_F(DefinitionsTest, AnAbstractCollectionRegistersItsContentButBuildsNothingUntilAFinalOneCopiesIt) {
  ObjectSmartPointer<Definition> family =
      Define("<AbstractTemplateCollection collectionName=\"family\"><base><Template templateName=\"item_[id]\"><i/>"
             "</Template><Resources><Strings><string name=\"s_[id]\" value=\"v\"/></Strings></Resources></base>"
             "</AbstractTemplateCollection>");
  EXPECT_TRUE(IsRegistered("family"));
  // The single entry is the family itself. The inner template with its unfilled name "item_[id]"
  // is not registered, and its string is not defined either.
  EXPECT_EQ(TemplateLib::_allTemplates.size(), 1u);
  EXPECT_TRUE(Core::resourceManager._strings.empty());

  // The <base> has no content of its own and names the family instead; id=7 then turns "item_[id]"
  // into "item_7" and "s_[id]" into "s_7".
  ObjectSmartPointer<Definition> built =
      Define("<FinalTemplateCollection><base collectionName=\"family\"/><changes id=\"7\"/></FinalTemplateCollection>");
  EXPECT_TRUE(IsRegistered("item_7"));
  EXPECT_EQ(Core::resourceManager.GetString("s_7"), "v");
  // The family may go first: the final collection holds its own copy.
  family = ObjectSmartPointer<Definition>();
  EXPECT_FALSE(IsRegistered("family"));
  EXPECT_TRUE(IsRegistered("item_7"));
}

TEST_F(DefinitionsTest, MalformedCollectionsFailWithTheirOwnTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"<FinalTemplateCollection><base><Template templateName=\"a\"><a/></Template></base>"
       "<foreach><change/></foreach></FinalTemplateCollection>",
       "Error: <change> may not stand in <foreach>, which holds <changes>"},
      {"<FinalTemplateCollection><base/></FinalTemplateCollection>", "Error: <base> holds no element"},
      {"<FinalTemplateCollection><base><JournalControl id=\"j\"/></base></FinalTemplateCollection>",
       "Error: <JournalControl> may not stand in <base>, which holds <Template>, <FinalTemplateCollection>, "
       "<AbstractTemplateCollection> and <Resources>"},
      {"<FinalTemplateCollection/>",
       "Error: <FinalTemplateCollection> holds no <base> (an element made in memory, "
       "read from no file)"},
      {"<DefinitionContainerControl><position x=\"0\" y=\"0\"/></DefinitionContainerControl>",
       "Error: <DefinitionContainerControl> holds no <children> (an element made in "
       "memory, read from no file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ParsedText text(c.first);
    std::string head = CaptureFailure([&] {
                         // The container is a control, and CreateDefinition would refuse it for
                         // being one before its missing <children> could be noticed, so this row
                         // has to go through CreateControl.
                         if (text.Root()->GetName() == "DefinitionContainerControl") {
                           ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), text.Root());
                         } else {
                           ControlFactory::CreateDefinition(text.Root());
                         }
                       }).Head();
    EXPECT_EQ(head, c.second);
    // Each of these constructions stops at the fault and may leave the rest of the element unread.
    text.Root()->MarkAllVisited();
  }
}

}  // namespace
