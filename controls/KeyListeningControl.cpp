// KeyListeningControl: the key-name table, reading the keys, and sending on a key press.
#include "controls/KeyListeningControl.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"

namespace {

// The names and codes of the keys a screen may bind, as the system's virtual keys number them.
void FillVirtualKeyCodes(std::map<std::string, int>& map) {
  const std::pair<const char*, int> named[] = {
      {"VK_BACK", 8},       {"VK_TAB", 9},       {"VK_RETURN", 13},    {"VK_SHIFT", 16},    {"VK_CONTROL", 17},
      {"VK_MENU", 18},      {"VK_PAUSE", 19},    {"VK_CAPITAL", 20},   {"VK_ESCAPE", 27},   {"VK_SPACE", 32},
      {"VK_PRIOR", 33},     {"VK_NEXT", 34},     {"VK_END", 35},       {"VK_HOME", 36},     {"VK_LEFT", 37},
      {"VK_UP", 38},        {"VK_RIGHT", 39},    {"VK_DOWN", 40},      {"VK_INSERT", 45},   {"VK_DELETE", 46},
      {"VK_LWIN", 91},      {"VK_RWIN", 92},     {"VK_APPS", 93},
  };
  for (const auto& entry : named) {
    map[entry.first] = entry.second;
  }
  // Digits and letters are their own upper-case characters.
  for (char c = '0'; c <= '9'; ++c) {
    // The character joins the name as text but is stored as its number, so '0' gives "VK_0" with
    // 48 and 'A' gives "VK_A" with 65.
    map[std::string("VK_") + c] = c;
  }
  for (char c = 'A'; c <= 'Z'; ++c) {
    map[std::string("VK_") + c] = c;
  }
  for (int i = 0; i <= 9; ++i) {
    // The keypad digits run from 96 for "VK_NUMPAD0" to 105 for "VK_NUMPAD9"; the keypad operators
    // below go on from 106.
    map["VK_NUMPAD" + Int::ToString(i)] = 96 + i;
  }
  const std::pair<const char*, int> keypad[] = {{"VK_MULTIPLY", 106}, {"VK_ADD", 107},     {"VK_SEPARATOR", 108},
                                                {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110}, {"VK_DIVIDE", 111}};
  for (const auto& entry : keypad) {
    map[entry.first] = entry.second;
  }
  for (int i = 1; i <= 12; ++i) {
    // The loop starts at 1, so the base is one less than the code of F1: "VK_F1" is 112 and
    // "VK_F12" is 123.
    map["VK_F" + Int::ToString(i)] = 111 + i;
  }
  map["VK_NUMLOCK"] = 144;
  map["VK_SCROLL"] = 145;
}

}  // namespace

int GetVirtualKeyCode(const std::string& image) {
  // Filled once and kept to the end of the process; one thread reads it.
  static std::map<std::string, int> map;
  // An empty map means that no call has filled it yet, since filling leaves names in it.
  if (map.empty()) {
    FillVirtualKeyCodes(map);
  }
  auto found = map.find(image);
  if (found == map.end()) {
    ReportNotFound("Virtual key", image);
    return 0;
  }
  return found->second;
}

KeyListeningControl::KeyListeningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  ReadEachChild(xe->GetRequiredChild("keys"), "key", [this](WeakObjectSmartPointer<XmlElement> oneKeyXml) {
    ReadingContext context(oneKeyXml);
    const std::string value = oneKeyXml->GetStringAttribute("value");
    // Only the first three characters decide. "VK_F5" is looked up and gives 116, while "27" is
    // parsed as a number; a value shorter than the prefix never equals it and is parsed too.
    const int iValue = value.compare(0, 3, "VK_") == 0 ? GetVirtualKeyCode(value) : Int::Parse(value);
    // The resolved code is compared, not the text, so "27" after "VK_ESCAPE" counts as a
    // duplicate. The check must come before the assignment below, which creates the entry it looks
    // for.
    CheckNewAmongSiblings(oneKeyXml, "value", _map.count(iValue) == 0, "key");
    _map[iValue] = ObjectSmartPointer<ReceiverAndMessage>(new ReceiverAndMessage(oneKeyXml));
  });
}

void KeyListeningControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Key presses arrive through the mouse-move call as events of a derived type, so the type has to
  // be tested before the cast.
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  WeakObjectSmartPointer<KeyDownEvent> keyDown = event.DynamicCast<KeyDownEvent>();
  if (keyDown->IsHandled()) {
    return;
  }
  auto found = _map.find(keyDown->GetKey());
  if (found == _map.end()) {
    return;
  }
  // The message goes out first, so the event still counts as unhandled while the receiver runs.
  found->second->Send();
  keyDown->SetHandled();
}
