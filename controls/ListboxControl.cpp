// ListboxControl: the value set, the slot window arithmetic, clicks applied after the release, and keys.
#include "controls/ListboxControl.h"

#include <algorithm>
#include <iterator>

#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/String.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"

namespace {

// The closing space belongs to each prefix, so everything after it is the value, inner spaces
// included: "add normal two words" adds "two words".
const std::string ADD_NORMAL = "add normal ";
const std::string SET_ACTIVE = "set active ";
const std::string CLICK_ON = "click on ";

// Windows virtual-key codes.
const int KEY_PAGE_UP = 0x21;
const int KEY_PAGE_DOWN = 0x22;
const int KEY_END = 0x23;
const int KEY_HOME = 0x24;
const int KEY_UP = 0x26;
const int KEY_DOWN = 0x28;

// The tallest slot, in pixels, and the furthest slot of the window from the panel's, either way.
constexpr int MAX_SLOT = 1000;

}  // namespace

ListboxControl::ListboxControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe),
      MessageReceiver(xe),
      _vScrollName(_receiverName + " vScroll"),
      _mutableListName(_receiverName + " mutable"),
      _itemDistance(0),
      _minActiveIndex(0),
      _maxActiveIndex(0),
      _isDoubleClick(false) {
  WeakObjectSmartPointer<XmlElement> templates = xe->GetRequiredChild("templates");
  _activeItemTemplateName = templates->GetStringAttribute("activeItemTemplate");
  _normalItemTemplateName = templates->GetStringAttribute("normalItemTemplate");
  _scrollTemplateName = templates->GetStringAttribute("scrollTemplate");

  WeakObjectSmartPointer<XmlElement> dimensions = xe->GetRequiredChild("dimensions");
  // Slots and the window in them are multiplied by the distance and by item indexes: a slot of at most
  // a thousand pixels and a window within a thousand slots keep every product far inside an int.
  _itemDistance = ReadAttribute(dimensions, "itemDistance", Between(-MAX_SLOT, -1));
  // The scroll's first checkpoint is the position that shows the first value in the window's first slot,
  // and the empty list's scroll stands at 0, where the first value stands in slot 0: a window that starts
  // at another slot leaves the scroll outside its checkpoints, which its template would be blamed for.
  _minActiveIndex = dimensions->GetIntAttribute("minActiveIndex");
  RequireAttribute(dimensions, "minActiveIndex", _minActiveIndex == 0,
                   "0, the slot of the first value when the scroll stands at its first checkpoint");
  // If the check above reports and returns, construction goes on with 0, so the range of
  // maxActiveIndex and all slot arithmetic keep a valid base.
  _minActiveIndex = 0;
  _maxActiveIndex =
      ReadAttribute(dimensions, "maxActiveIndex", Between(_minActiveIndex, "minActiveIndex", MAX_SLOT));

  _doubleClick = ReadMessageAndReceiver(xe->GetRequiredChild("doubleClickMessage"));

  // There are no values yet, so CreateScroll, which needs an active one, cannot be used for the
  // first child.
  CreateEmptyScroll();
}

void ListboxControl::SetScroll(const std::string& difference, const std::string& amount, const std::string& scrollY) {
  ObjectSmartPointer<XmlElement> scroll = TemplateLib::CopyTemplate(_scrollTemplateName);
  TemplateLib::DefineText(scroll, "[vScrollName]", _vScrollName);
  TemplateLib::DefineText(scroll, "[mutableListName]", _mutableListName);
  TemplateLib::DefineText(scroll, "[difference]", difference);
  TemplateLib::DefineText(scroll, "[amount]", amount);
  TemplateLib::DefineText(scroll, "[scrollY]", scrollY);
  // Must follow all five definitions, since a parameter not yet replaced would count as left over.
  TemplateLib::CheckNoParameters(scroll);
  SetChild(WeakObjectSmartPointer<XmlElement>(scroll));
}

void ListboxControl::CreateEmptyScroll() { SetScroll(Int::ToString(_itemDistance), "1", "0"); }

int ListboxControl::GetActiveIndex() {
  ValueSet::iterator i = _values.find(_activeValue);
  // Callers need a non-empty list with an active value that belongs to it. The index is the
  // position in sorted order, counted by walking the set.
  Assert(i != _values.end());
  return static_cast<int>(std::distance(_values.begin(), i));
}

void ListboxControl::CreateScroll() {
  const int i = GetActiveIndex();
  const int n = static_cast<int>(_values.size());
  // s is the slot where the active item shall stand, at first the middle one. With slots 0 to 4
  // and a distance of -20, value 9 of 10 starts at s = 2.
  int s = (_minActiveIndex + _maxActiveIndex) / 2;
  // With fewer values after the active one than slots below it, the item moves down until the last
  // value fills the last slot: in the example 2 > 0, so s becomes 4.
  if (_maxActiveIndex - s > n - 1 - i) {
    s = _maxActiveIndex - (n - 1 - i);
  }
  // This test comes second, so it wins for a short list, whose first value then stands in the
  // first slot: with 3 values and i = 1, s goes from 2 to 3 and then to 1.
  if (s - _minActiveIndex > i) {
    s = i + _minActiveIndex;
  }
  // The amount counts the places where the window can stand, at least one: 10 values in 5 slots
  // give 6. The y for the example is (4 - 9) * -20 = 100, which is the sixth place.
  SetScroll(Int::ToString(-_itemDistance), Int::ToString(std::max(n - _maxActiveIndex + _minActiveIndex, 1)),
            Int::ToString((s - i) * _itemDistance));
  // The items come after SetScroll, because they are sent by name to the list inside the new
  // child.
  CreateItems();
}

void ListboxControl::CreateItems() {
  MessageServer::SendMessage(_mutableListName, "clear children list");
  int k = 0;
  bool wasFound = false;
  for (const std::string& value : _values) {
    const bool isActive = value == _activeValue;
    if (isActive) {
      Assert(!wasFound);
      wasFound = true;
    }
    // The order matters for each item: choose the template, fill in its texts, then create the
    // instance from them.
    MessageServer::SendMessage(_mutableListName,
                               "template " + (isActive ? _activeItemTemplateName : _normalItemTemplateName));
    MessageServer::SendMessage(_mutableListName, "defineText [y] " + Int::ToString(k * _itemDistance));
    MessageServer::SendMessage(_mutableListName, "defineText [value] " + value);
    MessageServer::SendMessage(_mutableListName, "defineText [listboxId] " + _receiverName);
    MessageServer::SendMessage(_mutableListName, "create top instance");
    ++k;
  }
  // The active value must be among the values, so this method cannot serve an empty list;
  // CreateEmptyScroll does that.
  Assert(wasFound);
}

int ListboxControl::GetScrollY() { return Int::Parse(MessageServer::SendMessageReply(_vScrollName, "get Y")); }

void ListboxControl::SendToScroll(const std::string& message) { MessageServer::SendMessage(_vScrollName, message); }

// The active value follows the scrolling only once its item has left the window by a whole slot.
void ListboxControl::Update(float dt) {
  // The child is updated first, so the y read below already includes this step's scrolling.
  SingleChildControl::Update(dt);
  if (_activeValue.empty()) {
    return;
  }
  ValueSet::iterator i = _values.find(_activeValue);
  Assert(i != _values.end());
  int activeSetIndex = static_cast<int>(std::distance(_values.begin(), i));
  const int inParentY = GetScrollY();
  const int distance = -_itemDistance;
  // With D = 20 and slots from 0, value 4 at y = 99 gives -19 and stays active; at y = 100 it
  // gives -20, and value 5 in slot 0 takes over.
  while (activeSetIndex * distance - inParentY <= (_minActiveIndex - 1) * distance) {
    ++i;
    Assert(i != _values.end());
    ++activeSetIndex;
  }
  // The same at the other end: with a last slot of 4, value 9 at y = 80 gives 100, and value 8 in
  // slot 4 takes over.
  while (activeSetIndex * distance - inParentY >= (_maxActiveIndex + 1) * distance) {
    Assert(i != _values.begin());
    --i;
    --activeSetIndex;
  }
  Assert(activeSetIndex * -_itemDistance - inParentY > (_minActiveIndex - 1) * -_itemDistance);
  Assert(activeSetIndex * -_itemDistance - inParentY < (_maxActiveIndex + 1) * -_itemDistance);
  // Rebuilding only on a change keeps the items from being destroyed and created again at every
  // step.
  if (*i != _activeValue) {
    _activeValue = *i;
    CreateItems();
  }
}

void ListboxControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // Remembered at the press, because the kind of click is known from this event while the message
  // is sent only at the release.
  _isDoubleClick = event.InstanceOf<MouseDoubleClickEvent>();
  SingleChildControl::MouseDown(event);
}

// The clicked item is destroyed by the rebuild, so the click waits until the item's call returned.
void ListboxControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  // The clicked value lives only within one release: the item's "click on" message sets it during
  // the call below, and it is cleared before this method ends.
  Assert(_newActiveValue.empty());
  SingleChildControl::MouseUp(event);
  if (_newActiveValue.empty()) {
    return;
  }
  Assert(_values.find(_newActiveValue) != _values.end());
  _activeValue = _newActiveValue;
  _newActiveValue.clear();
  CreateItems();
  // Sent last, so a receiver that asks "get active" in reply gets the clicked value.
  if (_isDoubleClick) {
    _doubleClick.Send();
  }
}

void ListboxControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // The child sees the key first, and a key it has marked as handled is not processed here.
  SingleChildControl::MouseMove(event);
  if (!event.InstanceOf<KeyDownEvent>()) {
    return;
  }
  WeakObjectSmartPointer<KeyDownEvent> key = event.DynamicCast<KeyDownEvent>();
  if (!key->IsHandled() && !_activeValue.empty()) {
    ProcessKey(key);
  }
}

void ListboxControl::ProcessKey(WeakObjectSmartPointer<KeyDownEvent> event) {
  ValueSet::iterator i = _values.find(_activeValue);
  Assert(i != _values.end());
  const int distance = -_itemDistance;
  // half and rest add up to one less than the number of slots, so a full page keeps one value in
  // common. With 6 slots they are 3 and 2: two slots lie above the middle slot that CreateScroll
  // picks, and three below.
  const int half = (_maxActiveIndex - _minActiveIndex + 1) / 2;
  const int rest = (_maxActiveIndex - _minActiveIndex) - half;
  switch (event->GetKey()) {
    case KEY_UP:
      if (i != _values.begin()) {
        _activeValue = *std::prev(i);
        CreateItems();
        const int y = GetScrollY();
        // CreateItems leaves the panel in place, so the new active item may stand above the
        // window: with D = 20 and y = 100, going from value 5 to 4 gives -20 < 0.
        if (GetActiveIndex() * distance - y < _minActiveIndex * distance) {
          SendToScroll("max pressed");
          SendToScroll("max not pressed");
          // One pixel is enough to keep Update from undoing the key: at y = 99 value 4 stands at
          // -19, less than a whole slot outside, and stays active.
          SendToScroll("set Y " + Int::ToString(y - 1));
        }
      }
      event->SetHandled();
      break;
    case KEY_DOWN:
      if (std::next(i) != _values.end()) {
        _activeValue = *std::next(i);
        CreateItems();
        const int y = GetScrollY();
        // The mirrored case: with a last slot of 4 and y = 0, value 5 stands at 100 > 80; at y = 1
        // it stands at 99, which Update still accepts.
        if (GetActiveIndex() * distance - y > _maxActiveIndex * distance) {
          SendToScroll("min pressed");
          SendToScroll("min not pressed");
          SendToScroll("set Y " + Int::ToString(y + 1));
        }
      }
      event->SetHandled();
      break;
    case KEY_PAGE_UP:
      // The first steps choose the value to centre the window on, and the later ones move the
      // active value to the window's first slot. With 6 slots and enough values around, value 10
      // goes to 7, the window shows 5 to 10, and 5 becomes active.
      for (int step = 0; step < half && i != _values.begin(); ++step) {
        --i;
      }
      _activeValue = *i;
      CreateScroll();
      for (int step = 0; step < rest && i != _values.begin(); ++step) {
        --i;
      }
      _activeValue = *i;
      CreateItems();
      break;
    case KEY_PAGE_DOWN:
      // Here rest comes first, as the remaining steps must reach the last slot: with 6 slots value
      // 10 goes to 12, the window shows 10 to 15, and 15 becomes active.
      for (int step = 0; step < rest && std::next(i) != _values.end(); ++step) {
        ++i;
      }
      _activeValue = *i;
      CreateScroll();
      for (int step = 0; step < half && std::next(i) != _values.end(); ++step) {
        ++i;
      }
      _activeValue = *i;
      CreateItems();
      break;
    case KEY_HOME:
      // The set is not empty here, since MouseMove passes keys on only while there is an active
      // value.
      _activeValue = *_values.begin();
      CreateScroll();
      event->SetHandled();
      break;
    case KEY_END:
      _activeValue = *_values.rbegin();
      CreateScroll();
      event->SetHandled();
      break;
    default:
      break;
  }
}

void ListboxControl::AcceptMessage(const std::string& message) {
  if (message == "clear") {
    _values.clear();
    _activeValue.clear();
    CreateEmptyScroll();
  } else if (String::StartsWith(message, ADD_NORMAL)) {
    const std::string newValue = message.substr(ADD_NORMAL.size());
    Assert(newValue != "");
    // Values can be added only while none is active, because this branch does not rebuild the
    // items; "set active" then builds them all at once.
    Assert(_activeValue == "");
    Assert(_values.find(newValue) == _values.end());
    _values.insert(newValue);
  } else if (message == "remove active") {
    Assert(_activeValue != "");
    // The last remaining value cannot be removed this way, as another must become active; "clear"
    // empties the list.
    Assert(_values.size() > 1);
    ValueSet::iterator i = _values.find(_activeValue);
    Assert(i != _values.end());
    i = _values.erase(i);
    // The following value becomes active, or the new last one if there is none: from a, b, c,
    // removing b activates c, and removing c activates b.
    _activeValue = i != _values.end() ? *i : *_values.rbegin();
    CreateScroll();
  } else if (String::StartsWith(message, SET_ACTIVE)) {
    const std::string newActiveValue = message.substr(SET_ACTIVE.size());
    Assert(newActiveValue != "");
    Assert(_values.find(newActiveValue) != _values.end());
    _activeValue = newActiveValue;
    CreateScroll();
  } else if (String::StartsWith(message, CLICK_ON)) {
    Assert(_newActiveValue == "");
    const std::string value = message.substr(CLICK_ON.size());
    Assert(value != "");
    Assert(_values.find(value) != _values.end());
    // Only noted here and applied by MouseUp. The message must therefore arrive during a release,
    // or the check at the start of the next one fails.
    _newActiveValue = value;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string ListboxControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get active") {
    Assert(_activeValue != "");
    return _activeValue;
  }
  if (message == "is empty") {
    // This tells about the values, not the active one: during filling the answer is already false
    // while "get active" would still fail.
    return Bool::ToString(_values.empty());
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}
