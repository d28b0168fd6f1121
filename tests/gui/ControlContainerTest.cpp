// The root container and the container bases: build, event, draw, update and destruction orders,
// press and release delivery, capture, key, character and wheel conversion, the update step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestControls.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "gui/SingleChildControl.h"
#include "support/FailureCapture.h"

using guitest::Journal;
using guitest::JournalElement;
using guitest::ParsedText;
using Lines = std::vector<std::string>;

namespace {

class ControlContainerTest : public testsupport::LogInTempFolder {
 protected:
  // A container over the given root control element.
  ObjectSmartPointer<ControlContainer> Make(const std::string& rootControl) {
    ParsedText text("<ControlContainer>" + rootControl + "</ControlContainer>");
    // The container is constructed directly instead of by name through the factory, so the test
    // reads the root's name itself before the visit check.
    Assert(text.Root()->GetName() == "ControlContainer");
    ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
    text.Root()->CheckAllVisited();
    return container;
  }
  // The journal since the last call.
  Lines Take() {
    // Journal() is one shared list. Copying and clearing it here limits each expectation to the
    // calls made since the previous Take.
    Lines lines = Journal();
    Journal().clear();
    return lines;
  }
  guitest::TestControlsScope _controls;
};

TEST_F(ControlContainerTest, ChildrenAreBuiltInDocumentOrderSeeEventsLastFirstAndDrawOnTopInDocumentOrder) {
  ObjectSmartPointer<ControlContainer> container =
      Make(JournalElement("R", 0, 0, JournalElement("A", 1, 1) + "<!-- skipped -->" + JournalElement("B", 2, 2) +
                                         JournalElement("C", 3, 3)));
  // The parent comes last because its children are built by its base class, before its own
  // constructor body writes to the journal.
  EXPECT_EQ(Take(), (Lines{"build A", "build B", "build C", "build R"}));
  container->MouseMove(7, 8);
  // The last child is drawn on top, so it is offered the event first and can mark it before the
  // controls beneath it and the parent see it.
  EXPECT_EQ(Take(), (Lines{"move 7,8 C", "move 7,8 B", "move 7,8 A", "move 7,8 R"}));
  container->Draw();
  // Draw first repeats the move at the last known position, so that hover states match the tree,
  // and then draws the parent before its children.
  EXPECT_EQ(Take(), (Lines{"move 7,8 C", "move 7,8 B", "move 7,8 A", "move 7,8 R", "draw R", "draw A", "draw B",
                           "draw C"}));
  container->Update(0.5f);
  // Updates start at the parent, unlike moves, but take the children in the same last-to-first
  // order.
  EXPECT_EQ(Take(), (Lines{"update R 0.5", "update C 0.5", "update B 0.5", "update A 0.5"}));
  // Assigning an empty pointer drops the last owner, so the whole tree is destroyed before the
  // next line.
  container = ObjectSmartPointer<ControlContainer>();
  // The parent's destructor body writes its line before its base releases the children, the last
  // one first.
  EXPECT_EQ(Take(), (Lines{"destroy R", "destroy C", "destroy B", "destroy A"}));
}

// Both ways of having no children are accepted. Nothing has moved the mouse yet, so the move that
// Draw sends is at 0,0.
TEST_F(ControlContainerTest, AListWithoutChildrenOrWithAnEmptyOneDeliversOnlyToItself) {
  for (const std::string& children : {std::string(), std::string("<children/>")}) {
    ParsedText text("<ControlContainer><JournalControl id=\"R\"><position x=\"0\" y=\"0\"/>" + children +
                    "</JournalControl></ControlContainer>");
    ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
    container->Draw();
    container = ObjectSmartPointer<ControlContainer>();
    EXPECT_EQ(Take(), (Lines{"build R", "move 0,0 R", "draw R", "destroy R"})) << children;
  }
}

// A press is delivered as move, down, move, and a release as move, up, move. The leading move
// brings the controls to the new position before the button event arrives; the trailing one lets
// them react to what it changed.
TEST_F(ControlContainerTest, APressAndItsReleaseAreSixDeliveriesAndASecondPressOnlyMoves) {
  ObjectSmartPointer<ControlContainer> container = Make(JournalElement("X", 0, 0));
  Take();
  container->MouseDown(5, 6);
  // The button is already down, so this press is reduced to a move at 9,9. In the same way the
  // second release below has no press to end and leaves just a move at 4,4.
  container->MouseDown(9, 9);
  container->MouseUp(5, 6);
  container->MouseUp(4, 4);
  EXPECT_EQ(Take(), (Lines{"move 5,6 X", "down X", "move 5,6 X", "move 9,9 X", "move 5,6 X", "up X", "move 5,6 X",
                           "move 4,4 X"}));
  // A double click has the same frame of two moves but needs no release to close it.
  container->MouseDoubleClick(1, 2);
  EXPECT_EQ(Take(), (Lines{"move 1,2 X", "double X", "move 1,2 X"}));
}

// The capture begins with the down event, so the move before it is free and the one after it is
// captured. On release the first move is still captured and the last is free again.
TEST_F(ControlContainerTest, ACaptureLastsWhileConfirmedAndEndsWithTheReleaseOrTheFirstUnconfirmedMove) {
  ObjectSmartPointer<ControlContainer> container = Make(JournalElement("X", 0, 0, "", " capture=\"true\""));
  Take();
  container->MouseDown(1, 1);
  EXPECT_TRUE(container->IsMouseCaptured());
  container->MouseUp(1, 1);
  EXPECT_FALSE(container->IsMouseCaptured());
  EXPECT_EQ(Take(), (Lines{"move 1,1 X", "down X", "move 1,1 X captured", "move 1,1 X captured", "up X",
                           "move 1,1 X"}));
}

// Builds a capturing root and gives the test the control itself.
TEST_F(ControlContainerTest, AnUnconfirmedCaptureIsDroppedAfterTheMoveThatWentUnconfirmed) {
  // The text is kept in the test and the container is built by hand here instead of through Make.
  ParsedText text("<ControlContainer>" + JournalElement("X", 0, 0, "", " capture=\"true\"") + "</ControlContainer>");
  ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
  container->MouseDown(1, 1);
  EXPECT_TRUE(container->IsMouseCaptured());
  Take();
  // The control stops confirming, as one that left the tree would.
  guitest::JournalControl::StopConfirming() = true;
  // This move still arrives as captured, because the container learns that nobody confirmed it
  // only after delivery. The capture is then dropped, and the move to 3,3 is free.
  container->MouseMove(2, 2);
  EXPECT_FALSE(container->IsMouseCaptured());
  container->MouseMove(3, 3);
  EXPECT_EQ(Take(), (Lines{"move 2,2 X captured", "move 3,3 X"}));
  // The flag is static, so it is reset for the tests that follow.
  guitest::JournalControl::StopConfirming() = false;
}

// The sign of the KeyPress parameter picks the event: a negative number is a key press with the
// code made positive, so -13 gives key 13, while 0 and above is a character. For the wheel, "true"
// means up.
TEST_F(ControlContainerTest, KeysCharactersAndWheelStepsArriveAsMovesAtTheLastPosition) {
  struct Case {
    Message message;
    std::string delivered;
  };
  const Case cases[] = {
      {Message("KeyPress", "-13"), "key 13 X"},   {Message("KeyPress", "13"), "char 13 X"},
      {Message("KeyPress", "0"), "char 0 X"},     {Message("KeyPress", "-255"), "key 255 X"},
      {Message("KeyPress", "255"), "char 255 X"}, {Message("MouseWheel", "false"), "wheel down X"},
      {Message("MouseWheel", "true"), "wheel up X"},
  };
  ObjectSmartPointer<ControlContainer> container = Make(JournalElement("X", 0, 0));
  // Sets the position that the later events reuse, since these messages carry none of their own.
  container->MouseMove(10, 10);
  Take();
  for (const Case& c : cases) {
    container->AcceptMessage(c.message);
    EXPECT_EQ(Take(), (Lines{c.delivered})) << c.message._name << " " << c.message._param;
  }
  // A message with another name is ignored, even though its parameter would be a valid key code.
  container->AcceptMessage(Message("Other", "-13"));
  EXPECT_EQ(Take(), Lines{});
  // The coordinates passed here do not count: the right button events arrive at 10,10, the
  // position of the last move.
  container->RightButtonDown(300, 300);
  container->RightButtonUp(300, 300);
  container->RightButtonDouble(300, 300);
  EXPECT_EQ(Take(), (Lines{"rdown 10,10 X", "rup 10,10 X", "rdouble 10,10 X"}));
}

// Key codes run from 1 to 255 and characters from 0 to 255, so -256 and 256 are each the first
// number outside their range. Numbers and bools are parsed strictly, so a leading zero is refused
// as well.
TEST_F(ControlContainerTest, KeyPressAndWheelParametersOutsideTheirRangesEndTheProcess) {
  struct Case {
    Message message;
    const char* failure;
  };
  const Case cases[] = {
      {Message("KeyPress", "-256"), "1 <= code && code <= 255"},
      {Message("KeyPress", "256"), "0 <= code && code <= 255"},
      {Message("KeyPress", "013"), "Error: \"013\" is not an int"},
      {Message("MouseWheel", "up"), "Error: \"up\" is not a bool"},
  };
  ObjectSmartPointer<ControlContainer> container = Make(JournalElement("X", 0, 0));
  for (const Case& c : cases) {
    // Each failing call ends a child process, which leaves this container intact for the next
    // case.
    EXPECT_EXIT(container->AcceptMessage(c.message), ::testing::ExitedWithCode(1), c.failure)
        << c.message._name << " " << c.message._param;
  }
}

// A step of 2.5 s is cut to 1.0, and 1.0 itself passes unchanged, so a long pause cannot reach the
// controls as one huge step. Zero and negative steps end the process.
TEST_F(ControlContainerTest, TheUpdateStepIsClampedToOneSecondAndMustBePositive) {
  ObjectSmartPointer<ControlContainer> container = Make(JournalElement("X", 0, 0));
  Take();
  container->Update(2.5f);
  container->Update(1.0f);
  EXPECT_EQ(Take(), (Lines{"update X 1.0", "update X 1.0"}));
  EXPECT_EXIT(container->Update(0.0f), ::testing::ExitedWithCode(1), "dt > 0");
  EXPECT_EXIT(container->Update(-1.0f), ::testing::ExitedWithCode(1), "dt > 0");
}

TEST_F(ControlContainerTest, AbsolutePositionsAddUpAndSetAbsolutePositionMovesTheControl) {
  ObjectSmartPointer<ControlContainer> container =
      Make(JournalElement("P", 100, 200, JournalElement("C", 10, 20, "", " capture=\"true\"")));
  container->MouseDown(0, 0);  // the child captures and so becomes reachable
  guitest::JournalControl* child = guitest::JournalControl::LastCapturing();
  ASSERT_NE(child, nullptr);
  // The parent's offset is added to the child's own: 100 + 10 and 200 + 20.
  EXPECT_EQ(child->GetAbsolutePosition(), Point(110, 220));
  // The parent stays where it is, so the child's relative position becomes 0 - 100 and 0 - 200.
  child->SetAbsolutePosition(Point(0, 0));
  EXPECT_EQ(child->GetInParentPos(), Point(-100, -200));
  EXPECT_EQ(child->GetAbsolutePosition(), Point(0, 0));
}

TEST_F(ControlContainerTest, PositionsAreStrictIntegersAndRequired) {
  struct Case {
    std::string position;
    const char* failure;
  };
  const Case cases[] = {
      {"<position x=\"07\" y=\"1\"/>", "Assertion failed"},
      {"<position x=\"1\"/>", "Assertion failed"},
      {"", "Assertion failed"},
  };
  for (const Case& c : cases) {
    // The text is parsed inside the captured block, so the element and the half-built container
    // are both gone before the result is checked.
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      ParsedText text("<ControlContainer><JournalControl id=\"X\">" + c.position +
                      "</JournalControl></ControlContainer>");
      ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
    });
    EXPECT_TRUE(failure.failed) << c.position;
  }
  // A minus sign is part of a valid int, so a control may lie left of its parent's origin.
  ParsedText text("<ControlContainer>" + JournalElement("X", -3, 0) + "</ControlContainer>");
  ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
  container->Draw();
  EXPECT_EQ(guitest::JournalControl::LastBuilt()->GetInParentPos(), Point(-3, 0));
}

TEST_F(ControlContainerTest, AnElementNoTableKnowsFails) {
  ParsedText text("<ControlContainer><Unknown/></ControlContainer>");
  EXPECT_EXIT(ControlContainer(text.Root()), ::testing::ExitedWithCode(1),
              "Error: Control or definition <Unknown> not found");
  // The container was built in the child process of the exit check, so in this process the tree
  // has not been read and is marked by hand.
  text.Root()->MarkAllVisited();
}

TEST_F(ControlContainerTest, AContainerThatHoldsNoControlIsReported) {
  // A comment does not count as content, so this container is treated like an empty one.
  ParsedText text("<ControlContainer><!-- nothing --></ControlContainer>");
  EXPECT_EQ(testsupport::CaptureFailure(
                [&] { ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root())); })
                .Head(),
            "Error: <ControlContainer> holds no element");
}

// A tree read from a file: each failure while building it names the element, the file and the line
// after the check's own report.
TEST_F(ControlContainerTest, AFailureWhileBuildingFromAFileNamesTheElementTheFileAndTheLine) {
  const struct {
    // Names the case in a failed check; head is the check's own message, and element is the tag
    // that the place line must name, which may lie deeper than the child itself.
    const char* what;
    std::string child;  // on the file's line 4
    const char* head;
    const char* element;
  } rows[] = {
      {"an unknown control name", "<Unknwon id=\"typo\"/>", "Error: Control or definition <Unknwon> not found",
       "Unknwon"},
      {"an int that is no number", "<JournalControl id=\"B\"><position x=\"abc\" y=\"1\"/></JournalControl>",
       "Error: \"abc\" is not an int: an int is written as an optional \"-\" and digits, without a leading zero, a "
       "plus sign or blanks",
       "position"},
      {"a changes attribute that the template does not hold",
       "<Template templateName=\"t\"><base><a v=\"[v]\"/></base><changes w=\"1\"/></Template>",
       "Error: Text parameter \"[w]\" not found: the attribute \"w\" of <changes> defines it, but the template does "
       "not hold it", "changes"},
      {"a definition's unknown change",
       "<Template templateName=\"t\"><base><a/></base><changes><set/></changes></Template>",
       "Error: <set> may not stand in <changes>, which holds <defineText>, <defineElement> and <changes>", "set"},
      {"a control among definitions",
       "<DefinitionContainerControl><position x=\"0\" y=\"0\"/><children><JournalControl id=\"C\"/></children>"
       "</DefinitionContainerControl>",
       "Error: <JournalControl> may not stand here: only a definition may", "JournalControl"},
  };
  for (const auto& row : rows) {
    _folder.Write("screen.xml", "<ControlContainer>\n  <JournalControl id=\"A\"><position x=\"0\" y=\"0\"/>\n"
                                "    <children>\n      " + row.child + "\n    </children>\n"
                                "  </JournalControl>\n</ControlContainer>\n");
    // A document read from a file is needed here because the place line quotes the file's path.
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(_folder.File("screen.xml")));
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(
        [&] { ObjectSmartPointer<ControlContainer> built(new ControlContainer(document->GetRoot())); });
    // The build stopped partway and left elements unread, so the rest is marked as visited.
    document->GetRoot()->MarkAllVisited();
    EXPECT_EQ(failure.Head(), row.head) << row.what;
    // The place must name the innermost element being read: for the bad int this is <position>,
    // not the control around it.
    EXPECT_EQ(failure.Place(), "While reading <" + std::string(row.element) + "> in \"" + _folder.File("screen.xml") +
                                   "\", line 4")
        << row.what;
  }
}

// A holder that builds its child from its "child" element and replaces it on request.
class HolderControl : public SingleChildControl {
 public:
  // The child to build is the first element inside <child>, not <child> itself.
  HolderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : SingleChildControl(parent, xe), _childElement(xe->GetFirstChildElement("child")->GetFirstChildElement()) {
    SetChild(_childElement);
    holder = this;
  }
  // Kept so that the same child can be built again later. The pointer is weak, so the parsed text
  // must outlive every call that uses it.
  WeakObjectSmartPointer<XmlElement> _childElement;
  // Gives a function without arguments access to the holder that was built last.
  static HolderControl* holder;
};
HolderControl* HolderControl::holder = nullptr;

// Takes no arguments so that it can also serve as the press hook, which runs it from inside an
// event.
void ReplaceHoldersChild() {
  HolderControl::holder->SetChild(HolderControl::holder->_childElement);
}

TEST_F(ControlContainerTest, SetChildReplacesTheChildOnlyFromOutsideAndDropsTheOldOneFirst) {
  // The name has to be known before the container is built, and is removed at the end after the
  // container is gone.
  ControlFactory::RegisterControl("HolderControl", &ControlFactory::Construct<HolderControl>);
  ParsedText text(
      "<ControlContainer><HolderControl><position x=\"0\" y=\"0\"/><child><JournalReceiverControl id=\"K\">"
      "<position x=\"0\" y=\"0\"/><messageReceiver name=\"kid\"/></JournalReceiverControl></child></HolderControl>"
      "</ControlContainer>");
  ObjectSmartPointer<ControlContainer> container(new ControlContainer(text.Root()));
  Take();
  // The same receiver name again: the old child is gone before the new one registers.
  ReplaceHoldersChild();
  // If the new child were built first, two receivers named "kid" would exist at the same time.
  EXPECT_EQ(Take(), (Lines{"destroy K", "build K"}));
  container->Draw();
  // The holder writes nothing to the journal, so the lines show that its move and draw calls reach
  // the new child.
  EXPECT_EQ(Take(), (Lines{"move 0,0 K", "draw K"}));
  guitest::JournalReceiverControl::OnPress() = &ReplaceHoldersChild;
  // Here the replacement is asked for by the child's own press handler. Dropping the child would
  // destroy an object whose method is still running, so SetChild asserts that no call is inside
  // the holder.
  EXPECT_EXIT(container->MouseDown(0, 0), ::testing::ExitedWithCode(1), "!_isControlFlowInside");
  // The hook is static and would otherwise fire in later tests that press a receiver control.
  guitest::JournalReceiverControl::OnPress() = nullptr;
  container = ObjectSmartPointer<ControlContainer>();
  ControlFactory::UnregisterControl("HolderControl");
}

TEST_F(ControlContainerTest, AnEntryCalledFromInsideAnotherEndsTheProcess) {
  ParsedText text("<ControlContainer>" + JournalElement("X", 0, 0) + "</ControlContainer>");
  // The global pointer lets the draw hook below, a lambda without captures, reach the container
  // that is calling it.
  Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(text.Root()));
  // The hook starts a mouse move while Draw is still walking the tree, which is the nested entry
  // that the container refuses.
  guitest::JournalControl::OnDraw() = [] { Core::rootContainer->MouseMove(1, 1); };
  EXPECT_EXIT(Core::rootContainer->Draw(), ::testing::ExitedWithCode(1), "!_isControlFlowInside");
  guitest::JournalControl::OnDraw() = nullptr;
  // Both globals outlive the test: the hook is removed first, then the container is destroyed
  // while its parsed text still exists.
  Core::rootContainer = ObjectSmartPointer<ControlContainer>();
}

}  // namespace
