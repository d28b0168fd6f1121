// MutableChildrenListControl: the child order the messages give, drawing and input order, the checks,
// and children that change the list from inside a call into them.
#include "controls/MutableChildrenListControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using Lines = std::vector<std::string>;

// The list builds its notes through the factory, so a test has no handle on them to pass a journal
// in. A static one lets all notes write to the same place in the order they are called; SetUp
// empties it for each test.
Lines& ListJournal() {
  static Lines journal;
  return journal;
}

// Journals its draws and moves by its "id"; the first move runs the action, if any.
class JournalingControl : public Control {
 public:
  JournalingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : Control(parent, xe), _id(xe->GetStringAttribute("id")) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    IgnoreMouse(event);
    ListJournal().push_back("move " + _id);
    // The action is copied and the slot emptied before the call. The walk goes on to other notes
    // afterwards, and they would run the same action again if it were still there. The copy also
    // keeps the function alive while it runs.
    if (Action()) {
      std::function<void()> action = Action();
      Action() = nullptr;
      action();
    }
  }
  void Draw() override { ListJournal().push_back(_id); }
  void Update(float) override {}
  static std::function<void()>& Action() {
    static std::function<void()> action;
    return action;
  }

 private:
  std::string _id;
};

class MutableChildrenListTest : public testsupport::LogInTempFolder {
 protected:
  // The control type and the template live in static registries, so both are added for each test
  // and removed in TearDown. The "[id]" in the template is a placeholder that "defineText" fills
  // in. _list is a plain pointer that is valid as long as _controls holds the control.
  void SetUp() override {
    LogInTempFolder::SetUp();
    ControlFactory::RegisterControl("NoteControl", &ControlFactory::Construct<JournalingControl>);
    TemplateLib::AddTemplate("note", testsupport::ParseElement(
                                         "<NoteControl id=\"[id]\"><position x=\"0\" y=\"0\"/></NoteControl>"));
    ListJournal().clear();
    JournalingControl::Action() = nullptr;
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<MutableChildrenListControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"list\"/>"
        "</MutableChildrenListControl>");
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    _list = _controls.back().DynamicCast<MutableChildrenListControl>()._object;
  }

  void TearDown() override {
    _controls.clear();
    TemplateLib::RemoveTemplate("note");
    ControlFactory::UnregisterControl("NoteControl");
    LogInTempFolder::TearDown();
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("list", message); }

  // Builds a note with the id by the create message.
  static void Make(const std::string& id, const std::string& create) {
    // The order is fixed: "template" opens a template, "defineText" fills its text, and the create
    // message uses it up. Two calls in a row work because creating leaves no current template
    // behind; a second "template" before that would trip an assertion.
    Send("template note");
    Send("defineText [id] " + id);
    Send(create);
  }

  // The ids in drawing order, bottom first.
  Lines Drawn() {
    // Clears the journal first, so moves recorded earlier do not mix with the draws. A test that
    // still needs them has to compare them before calling this. The result is a copy, which later
    // journal entries do not change.
    ListJournal().clear();
    _list->Draw();
    return ListJournal();
  }

  std::vector<ObjectSmartPointer<Control>> _controls;
  MutableChildrenListControl* _list = nullptr;
};

TEST_F(MutableChildrenListTest, MessagesPlaceChildrenInTheStack) {
  struct Step {
    const char* id;  // a note to make, or null for a plain message
    const char* message;
  };
  struct Case {
    std::vector<Step> steps;
    Lines order;
  };
  // Index 0 is the bottom. With a and b in the list, "before 1" puts c between them, while
  // "replacing 1" removes b. An index equal to the size is allowed for "before" and adds on top.
  // In the last case the two spaces must survive, and the empty id still makes a note, since only
  // a null id means a plain message.
  const Case cases[] = {
      {{{"a", "create top instance"}, {"b", "create top instance"}}, {"a", "b"}},
      {{{"a", "create top instance"}, {"b", "create bottom instance"}}, {"b", "a"}},
      {{{"a", "create instance before 0"}}, {"a"}},
      {{{"a", "create top instance"}, {"b", "create instance before 1"}}, {"a", "b"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {"c", "create instance before 1"}}, {"a", "c", "b"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {"c", "create instance replacing 1"}}, {"a", "c"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {"c", "create instance replacing 0"}}, {"c", "b"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {nullptr, "erase top child"}}, {"a"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {nullptr, "erase bottom child"}}, {"b"}},
      {{{"a", "create top instance"},
        {"b", "create top instance"},
        {"c", "create top instance"},
        {nullptr, "erase child at 1"}},
       {"a", "c"}},
      {{{"a", "create top instance"}, {"b", "create top instance"}, {nullptr, "clear children list"}}, {}},
      {{{"a  b", "create top instance"}, {"", "create top instance"}}, {"a  b", ""}},
  };
  for (const Case& c : cases) {
    // All cases share one list, so each begins by emptying it. This also shows that clearing an
    // empty list is allowed, unlike erasing from one.
    Send("clear children list");
    for (const Step& step : c.steps) {
      if (step.id != nullptr) {
        Make(step.id, step.message);
      } else {
        Send(step.message);
      }
    }
    EXPECT_EQ(Drawn(), c.order) << c.steps.back().message;
    EXPECT_EQ(_list->GetChildren().size(), c.order.size());
  }
}

TEST_F(MutableChildrenListTest, InputGoesFromTheTopDown) {
  Make("a", "create top instance");
  Make("b", "create top instance");
  _list->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(1, 1, false)));
  EXPECT_EQ(ListJournal(), (Lines{"move b", "move a"}));
}

TEST_F(MutableChildrenListTest, AChildMayAddASiblingDuringInput) {
  Make("a", "create top instance");
  Make("b", "create top instance");
  // The walk starts at b, index 1 of [a, b]. The action turns the list into [c, a, b, d], which
  // moves b to index 2. A walk that simply stepped from 1 to 0 would reach c and skip a; the
  // journal shows that it follows the shift and visits a, then c.
  JournalingControl::Action() = [] {
    Make("c", "create bottom instance");
    Make("d", "create top instance");
  };
  _list->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(1, 1, false)));
  // The walk goes on to the places below; the new bottom child is reached, the new top one is not.
  EXPECT_EQ(ListJournal(), (Lines{"move b", "move a", "move c"}));
  EXPECT_EQ(Drawn(), (Lines{"c", "a", "b", "d"}));
}

// Adding during a call is allowed, but removing is not, since the child taken out could be the one
// whose MouseMove is still running. Each action is set in a child process, so the list here keeps
// its one note for the next message.
TEST_F(MutableChildrenListTest, AChildRemovingFromInsideACallIntoItEndsTheProcess) {
  Make("a", "create top instance");
  for (const char* message :
       {"erase top child", "erase bottom child", "erase child at 0", "clear children list"}) {
    EXPECT_EXIT(
        {
          JournalingControl::Action() = [message] { Send(message); };
          _list->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(1, 1, false)));
        },
        ::testing::ExitedWithCode(1), "!_isControlFlowInside")
        << message;
  }
  // Replacing removes a child too. The template and its text are sent first, so that the process
  // ends at the check for removal and not for want of a template.
  EXPECT_EXIT(
      {
        JournalingControl::Action() = [] {
          Send("template note");
          Send("defineText [id] x");
          Send("create instance replacing 0");
        };
        _list->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(1, 1, false)));
      },
      ::testing::ExitedWithCode(1), "!_isControlFlowInside");
}

TEST_F(MutableChildrenListTest, MisusedMessagesEndTheProcess) {
  struct Case {
    std::vector<std::string> messages;
    const char* failure;
  };
  // Every case starts with an empty list and no open template. "before" demands an index up to the
  // size, while "replacing" and "erase child at" demand one below it, so on the empty list even 0
  // fails for those two. Brackets and parentheses are escaped because the texts are regular
  // expressions.
  const Case cases[] = {
      {{"create top instance"}, "_currentTemplate != NULL"},
      {{"defineText [id] a"}, "_currentTemplate != NULL"},
      {{"template note", "template note"}, "_currentTemplate == NULL"},
      {{"template "}, "name != \"\""},
      {{"template note", "defineText id] a"},
       "Error: The value \"message\" is \"defineText id\\] a\": it must be \"defineText \\[name\\] value\""},
      {{"template note", "defineText [id a"},
       "Error: The value \"message\" is \"defineText \\[id a\": it must be \"defineText \\[name\\] value\""},
      {{"template note", "defineText [] a"},
       "Error: The value \"message\" is \"defineText \\[\\] a\": it must be \"defineText \\[name\\] value\""},
      {{"template note", "defineText [id]a"},
       "Error: The value \"message\" is \"defineText \\[id\\]a\": it must be \"defineText \\[name\\] value\""},
      {{"template note", "create top instance"},
       "Error: Text parameter \"\\[id\\]\" not found: the attribute \"id\" of <NoteControl> uses it"},
      {{"template note", "clear children list"}, "_currentTemplate == NULL"},
      {{"erase top child"}, "_children.size\\(\\) > 0"},
      {{"erase bottom child"}, "_children.size\\(\\) > 0"},
      {{"erase child at 0"}, "index < \\(int\\)_children.size\\(\\)"},
      {{"erase child at -1"}, "index >= 0"},
      {{"template note", "defineText [id] a", "create instance before 1"}, "index <= \\(int\\)_children.size\\(\\)"},
      {{"template note", "defineText [id] a", "create instance before -1"}, "index >= 0"},
      {{"template note", "defineText [id] a", "create instance replacing 0"}, "index < \\(int\\)_children.size\\(\\)"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          for (const std::string& message : c.messages) {
            Send(message);
          }
        },
        ::testing::ExitedWithCode(1), c.failure)
        << c.messages.back();
  }
}

TEST_F(MutableChildrenListTest, AnEmptyValueDefinesAnEmptyText) {
  Send("template note");
  // The space after the bracket is part of the form, and the value is whatever follows it, here
  // nothing. Without that space the message would be refused, as "[id]a" is above. The expected
  // list holds one empty string, so the note exists and is drawn.
  Send("defineText [id] ");
  Send("create top instance");
  EXPECT_EQ(Drawn(), Lines{""});
}

}  // namespace
