// KeyListeningControl: the key-name table, reading the keys and their checks, and which key press
// sends what to whom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Message.h"
#include "controls/KeyListeningControl.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/MessageReceiver.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using testsupport::RecordingReceiver;

// Pastes its arguments in unescaped, so a double quote, an ampersand or an opening angle bracket
// in one of them would make the element unreadable.
std::string KeyElement(const std::string& value, const std::string& receiver, const std::string& message) {
  return "<key value=\"" + value + "\" receiver=\"" + receiver + "\" message=\"" + message + "\"/>";
}

// The keys text may hold several elements or none. An empty string gives an empty keys element,
// which the test of bad lists relies on.
std::string ListenerElement(const std::string& keys) {
  return "<KeyListeningControl><position x=\"0\" y=\"0\"/><keys>" + keys + "</keys></KeyListeningControl>";
}

// Keeps the built listeners alive for the length of a test, next to a recording receiver named
// "dialog" that most key elements send to.
class KeyListeningControlTest : public testsupport::LogInTempFolder {
 protected:
  // The listeners go before the base class takes down what it set up, so their destructors still
  // run in a complete environment.
  void TearDown() override {
    _controls.clear();
    LogInTempFolder::TearDown();
  }

  // The returned reference points at a control that _controls owns, so it holds until TearDown. A
  // later Build may move the smart pointers inside the vector but not the controls, so two
  // references can be used side by side. CheckAllVisited has to follow the creation, because
  // creating the control is what reads the element.
  Control& Build(const std::string& keys) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(ListenerElement(keys));
    _controls.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return *_controls.back()._object;
  }

  // A key press is passed to a control through MouseMove, like the other events derived from
  // MouseMoveEvent. Each call makes a new event, which starts out unhandled.
  static ObjectSmartPointer<KeyDownEvent> Key(int code) {
    return ObjectSmartPointer<KeyDownEvent>(new KeyDownEvent(0, 0, false, code));
  }

  // Must stay declared before _dialog, since members are initialised in the order of their
  // declaration and the reference is bound to this object.
  std::unique_ptr<RecordingReceiver> _dialogOwner = std::make_unique<RecordingReceiver>("dialog");
  RecordingReceiver& _dialog = *_dialogOwner;
  std::vector<ObjectSmartPointer<Control>> _controls;
};

// Digits and letters have the ASCII code of their character, so VK_0 is 48 and VK_A is 65. The
// numpad digits have codes of their own, from 96 on.
TEST(VirtualKeyCodeTest, EveryKeyNameHasTheSystemsVirtualKeyCode) {
  const std::pair<const char*, int> rows[] = {
      {"VK_BACK", 8},        {"VK_TAB", 9},         {"VK_RETURN", 13},     {"VK_SHIFT", 16},      {"VK_CONTROL", 17},
      {"VK_MENU", 18},       {"VK_PAUSE", 19},      {"VK_CAPITAL", 20},    {"VK_ESCAPE", 27},     {"VK_SPACE", 32},
      {"VK_PRIOR", 33},      {"VK_NEXT", 34},       {"VK_END", 35},        {"VK_HOME", 36},       {"VK_LEFT", 37},
      {"VK_UP", 38},         {"VK_RIGHT", 39},      {"VK_DOWN", 40},       {"VK_INSERT", 45},     {"VK_DELETE", 46},
      {"VK_LWIN", 91},       {"VK_RWIN", 92},       {"VK_APPS", 93},       {"VK_0", 48},          {"VK_1", 49},
      {"VK_2", 50},          {"VK_3", 51},          {"VK_4", 52},          {"VK_5", 53},          {"VK_6", 54},
      {"VK_7", 55},          {"VK_8", 56},          {"VK_9", 57},          {"VK_A", 65},          {"VK_B", 66},
      {"VK_C", 67},          {"VK_D", 68},          {"VK_E", 69},          {"VK_F", 70},          {"VK_G", 71},
      {"VK_H", 72},          {"VK_I", 73},          {"VK_J", 74},          {"VK_K", 75},          {"VK_L", 76},
      {"VK_M", 77},          {"VK_N", 78},          {"VK_O", 79},          {"VK_P", 80},          {"VK_Q", 81},
      {"VK_R", 82},          {"VK_S", 83},          {"VK_T", 84},          {"VK_U", 85},          {"VK_V", 86},
      {"VK_W", 87},          {"VK_X", 88},          {"VK_Y", 89},          {"VK_Z", 90},          {"VK_NUMPAD0", 96},
      {"VK_NUMPAD1", 97},    {"VK_NUMPAD2", 98},    {"VK_NUMPAD3", 99},    {"VK_NUMPAD4", 100},   {"VK_NUMPAD5", 101},
      {"VK_NUMPAD6", 102},   {"VK_NUMPAD7", 103},   {"VK_NUMPAD8", 104},   {"VK_NUMPAD9", 105},   {"VK_MULTIPLY", 106},
      {"VK_ADD", 107},       {"VK_SEPARATOR", 108}, {"VK_SUBTRACT", 109},  {"VK_DECIMAL", 110},   {"VK_DIVIDE", 111},
      {"VK_F1", 112},        {"VK_F2", 113},        {"VK_F3", 114},        {"VK_F4", 115},        {"VK_F5", 116},
      {"VK_F6", 117},        {"VK_F7", 118},        {"VK_F8", 119},        {"VK_F9", 120},        {"VK_F10", 121},
      {"VK_F11", 122},       {"VK_F12", 123},       {"VK_NUMLOCK", 144},   {"VK_SCROLL", 145},
  };
  // Counts the rows above, so adding or dropping a row means changing this number too.
  EXPECT_EQ(sizeof(rows) / sizeof(rows[0]), 89u);
  for (const auto& row : rows) {
    EXPECT_EQ(GetVirtualKeyCode(row.first), row.second) << row.first;
  }
}

// The lookup needs the exact name: other letter case, the bare prefix and genuine Windows names
// that the table leaves out are all refused. Each EXPECT_EXIT runs its lookup in a child process,
// so the loop goes on after the exit.
TEST(VirtualKeyCodeTest, NamesOutsideTheTableEndTheProcess) {
  for (const char* name : {"VK_F13", "VK_SNAPSHOT", "VK_LSHIFT", "VK_LBUTTON", "VK_escape", "VK_"}) {
    EXPECT_EXIT(GetVirtualKeyCode(name), ::testing::ExitedWithCode(1),
                std::string("Error: Virtual key ") + name + " not found")
        << name;
  }
}

// The listed 13 is a plain number, while 27 and 80 are reached by name. The keys are pressed in
// another order than they are listed, and the dialog gets its two messages in the order of the
// presses.
TEST_F(KeyListeningControlTest, AListedKeyByNameOrNumberSendsItsMessageAndBecomesHandled) {
  RecordingReceiver panel("panel");
  Control& listener = Build(KeyElement("VK_ESCAPE", "dialog", "close") + KeyElement("13", "dialog", "confirm") +
                            KeyElement("VK_P", "panel", "open panel"));
  for (int code : {27, 80, 13}) {
    ObjectSmartPointer<KeyDownEvent> key = Key(code);
    listener.MouseMove(key);
    EXPECT_TRUE(key->IsHandled()) << code;
  }
  EXPECT_EQ(_dialog.messages, (std::vector<std::string>{"close", "confirm"}));
  EXPECT_EQ(panel.messages, std::vector<std::string>{"open panel"});
}

// Code 28 lies right beside the listed 27 and must stay unhandled. The character event carries 27
// itself, which shows that the kind of event counts and not just its number.
TEST_F(KeyListeningControlTest, AHandledKeyAnUnlistedKeyCharactersAndMovesSendNothing) {
  Control& listener = Build(KeyElement("VK_ESCAPE", "dialog", "close"));
  ObjectSmartPointer<KeyDownEvent> handled = Key(27);
  handled->SetHandled();
  listener.MouseMove(handled);
  ObjectSmartPointer<KeyDownEvent> unlisted = Key(28);
  listener.MouseMove(unlisted);
  EXPECT_FALSE(unlisted->IsHandled()) << "it reaches the controls after this one";
  ObjectSmartPointer<CharEvent> character(new CharEvent(0, 0, false, 27));
  listener.MouseMove(character);
  EXPECT_FALSE(character->IsHandled());
  ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(0, 0, false));
  listener.MouseMove(move);
  EXPECT_FALSE(move->IsMouseHandled());
  EXPECT_TRUE(_dialog.messages.empty());
}

// Both listeners mean code 27, one by name and one by number. They get the same event object, so
// the handled mark set by the first is what silences the second.
TEST_F(KeyListeningControlTest, OfTwoListenersOfOneKeyOnlyTheFirstReachedSends) {
  RecordingReceiver other("other");
  Control& first = Build(KeyElement("VK_ESCAPE", "dialog", "close"));
  Control& second = Build(KeyElement("27", "other", "close too"));
  ObjectSmartPointer<KeyDownEvent> key = Key(27);
  first.MouseMove(key);
  second.MouseMove(key);
  EXPECT_EQ(_dialog.messages, std::vector<std::string>{"close"});
  EXPECT_TRUE(other.messages.empty());
}

TEST_F(KeyListeningControlTest, AKeyPressThroughTheRootContainerReachesTheListener) {
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
      "<ControlContainer>" + ListenerElement(KeyElement("VK_F5", "post:dialog", "refresh")) + "</ControlContainer>");
  ObjectSmartPointer<ControlContainer> container(new ControlContainer(xe));
  xe->CheckAllVisited();
  container->AcceptMessage(Message("KeyPress", "116"));
  EXPECT_TRUE(_dialog.messages.empty()) << "a character, not a key";
  // The sign tells the two apart: 116 is the character "t", while -116 is the key with code 116,
  // which is VK_F5. The message to "post:dialog" has arrived by the time AcceptMessage returns.
  container->AcceptMessage(Message("KeyPress", "-116"));
  EXPECT_EQ(_dialog.messages, std::vector<std::string>{"refresh"});
}

// Building the listener succeeds with an unknown receiver name, because the name is looked up at
// the press.
TEST_F(KeyListeningControlTest, AnUnregisteredReceiverIsReportedOnlyWhenItsKeyIsPressed) {
  Control& listener = Build(KeyElement("VK_SPACE", "nosuch", "jump"));
  EXPECT_EQ(testsupport::CaptureFailure([&] { listener.MouseMove(Key(32)); }).Head(),
            "Error: Message receiver 'nosuch' not found");
}

// All these lists fail while the listener is being built, before any key is pressed. Duplicates
// are compared by code, so "27" clashes with VK_ESCAPE. A value without the exact VK_ prefix is
// read as a number, which is why "vk_escape" and the zero-led "027" both fail in the number
// parser.
TEST_F(KeyListeningControlTest, BadKeyListsEndTheProcess) {
  struct Row {
    std::string keys;
    const char* failure;
  };
  const Row rows[] = {
      {KeyElement("VK_ESCAPE", "dialog", "a") + KeyElement("27", "dialog", "b"),
       "Error: The attribute \"value\" of <key> is \"27\": it must be a key that no <key> before it has"},
      {KeyElement("VK_F13", "dialog", "a"), "Error: Virtual key VK_F13 not found"},
      {KeyElement("vk_escape", "dialog", "a"), "Int.cpp"},
      {KeyElement("027", "dialog", "a"), "Int.cpp"},
      {"", "Error: <keys> holds no element"},
      {KeyElement("27", "dialog", "a") + "<button value=\"13\" receiver=\"dialog\" message=\"b\"/>",
       "Error: <button> may not stand in <keys>, which holds <key>"},
      {"<key value=\"27\" message=\"a\"/>", "Error: Required attribute \"receiver\" of <key> not found"},
  };
  for (const Row& row : rows) {
    EXPECT_EXIT(Build(row.keys), ::testing::ExitedWithCode(1), row.failure) << row.keys;
  }
}

}  // namespace
