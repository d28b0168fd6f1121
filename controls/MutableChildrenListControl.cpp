// MutableChildrenListControl: the building and removing messages and the marked walks over the children.
#include "controls/MutableChildrenListControl.h"

#include "app/Timer.h"
#include "controls/DefineTextMessage.h"
#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "core/String.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

namespace {

// The rest of the message after head.
std::string Rest(const std::string& message, const std::string& head) { return message.substr(head.size()); }

// Each prefix ends with its space, so Rest leaves the bare argument: "erase child at 2" gives "2"
// to the index parser.
const std::string TEMPLATE = "template ";
const std::string DEFINE_TEXT = "defineText ";
const std::string CREATE_BEFORE = "create instance before ";
const std::string CREATE_REPLACING = "create instance replacing ";
const std::string ERASE_AT = "erase child at ";

}  // namespace

// The list starts empty: children come only from messages, not from the control's own XML.
MutableChildrenListControl::MutableChildrenListControl(WeakObjectSmartPointer<Control> parent,
                                                       WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), MessageReceiver(xe), _isControlFlowInside(false) {}

MutableChildrenListControl::~MutableChildrenListControl() noexcept(false) {
  Assert(_currentTemplate == NULL);
  // The children are released here, bottom first, while the members of this object still exist.
  for (ObjectSmartPointer<Control>& child : _children) {
    child = ObjectSmartPointer<Control>();
  }
}

template <class Call>
void MutableChildrenListControl::Walk(bool topFirst, Call call) {
  // Walks must not nest: an inner walk would clear the flag at its end while the outer one still
  // runs, and a removal would then pass its check.
  Assert(!_isControlFlowInside);
  _isControlFlowInside = true;
  // Children added during the walk do not move the places of the others in a list. Going down, the
  // walk keeps the place it stands on (a reverse iterator would keep the one above, where a child
  // may just have been added).
  if (topFirst) {
    // A child added at the top during this walk lies above the current place and is not called;
    // one added at the bottom is still ahead and is.
    for (ChildList::iterator child = _children.end(); child != _children.begin();) {
      --child;
      call(*child);
    }
  } else {
    for (ObjectSmartPointer<Control>& child : _children) {
      call(child);
    }
  }
  _isControlFlowInside = false;
}

// The walk does not stop at a child that takes the press; the children below get the same event
// and have to look at its state themselves.
void MutableChildrenListControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  Walk(true, [&event](ObjectSmartPointer<Control>& child) { child->MouseDown(event); });
}

void MutableChildrenListControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  Walk(true, [&event](ObjectSmartPointer<Control>& child) { child->MouseUp(event); });
}

void MutableChildrenListControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  Walk(true, [&event](ObjectSmartPointer<Control>& child) { child->MouseMove(event); });
}

void MutableChildrenListControl::Draw() {
  Walk(false, [](ObjectSmartPointer<Control>& child) { child->Draw(); });
}

void MutableChildrenListControl::Update(float dt) {
  Walk(false, [dt](ObjectSmartPointer<Control>& child) { child->Update(dt); });
}

// An index equal to the size gets through the loop but fails the last check, because end() holds
// no child.
MutableChildrenListControl::ChildList::iterator MutableChildrenListControl::At(int index) {
  ChildList::iterator i = _children.begin();
  for (int step = 0; step < index; ++step) {
    Assert(i != _children.end());
    ++i;
  }
  Assert(i != _children.end());
  return i;
}

// The visited marks are cleared just before the build and checked just after it, so only what the
// build itself reads counts. Dropping the copy at the end makes a second "create" without a new
// "template" fail the first check.
void MutableChildrenListControl::CreateInstance(ChildList::iterator where) {
  Assert(_currentTemplate != NULL);
  TemplateLib::CheckNoParameters(_currentTemplate);
  _currentTemplate->ClearAllVisited();
  // The control is fully constructed before the insertion, so it is not yet in the list while its
  // constructor runs.
  _children.insert(where, ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), _currentTemplate));
  _currentTemplate->CheckAllVisited();
  _currentTemplate = ObjectSmartPointer<XmlElement>();
}

void MutableChildrenListControl::DefineText(const std::string& keyAndValue) {
  Assert(_currentTemplate != NULL);
  DefineTextFromMessage(_currentTemplate, keyAndValue);
}

// The pointer is cleared while its node is still linked. Afterwards where is invalid, but
// iterators to the other children stay good.
void MutableChildrenListControl::Erase(ChildList::iterator where) {
  *where = ObjectSmartPointer<Control>();
  _children.erase(where);
}

void MutableChildrenListControl::AcceptMessage(const std::string& message) {
  if (message == "clear children list") {
    Assert(_currentTemplate == NULL);
    Assert(!_isControlFlowInside);
    // Destroying many children may take long; that time is not frame time.
    TimePauser pauser;
    // begin() is taken anew each time, since Erase invalidates the iterator it was given.
    while (!_children.empty()) {
      Erase(_children.begin());
    }
  } else if (String::StartsWith(message, TEMPLATE)) {
    // A second "template" before a "create" fails here instead of silently replacing the copy in
    // preparation.
    Assert(_currentTemplate == NULL);
    const std::string name = Rest(message, TEMPLATE);
    Assert(name != "");
    _currentTemplate = TemplateLib::CopyTemplate(name);
    Assert(_currentTemplate != NULL);
  } else if (String::StartsWith(message, DEFINE_TEXT)) {
    DefineText(Rest(message, DEFINE_TEXT));
  } else if (message == "create top instance") {
    CreateInstance(_children.end());
  } else if (message == "create bottom instance") {
    CreateInstance(_children.begin());
  } else if (String::StartsWith(message, CREATE_BEFORE)) {
    const int index = Int::Parse(Rest(message, CREATE_BEFORE));
    Assert(index >= 0);
    // The size itself is allowed: with three children, index 3 ends at end() and acts as "create
    // top instance". At() would refuse it, hence the separate loop.
    Assert(index <= (int)_children.size());
    ChildList::iterator i = _children.begin();
    for (int step = 0; step < index; ++step) {
      Assert(i != _children.end());
      ++i;
    }
    CreateInstance(i);
  } else if (String::StartsWith(message, CREATE_REPLACING)) {
    Assert(!_isControlFlowInside);
    const int index = Int::Parse(Rest(message, CREATE_REPLACING));
    Assert(index >= 0);
    Assert(index < (int)_children.size());
    ChildList::iterator i = At(index);
    Assert(*i != NULL);
    // The neighbour above is taken before the erase invalidates i. With A, B, C and index 1, next
    // is C and the result is A, new, C; for the top child next is end().
    ChildList::iterator next = std::next(i);
    Erase(i);
    CreateInstance(next);
  } else if (message == "erase top child") {
    Assert(!_isControlFlowInside);
    Assert(_children.size() > 0);
    Erase(std::prev(_children.end()));
  } else if (message == "erase bottom child") {
    Assert(!_isControlFlowInside);
    Assert(_children.size() > 0);
    Erase(_children.begin());
  } else if (String::StartsWith(message, ERASE_AT)) {
    Assert(!_isControlFlowInside);
    const int index = Int::Parse(Rest(message, ERASE_AT));
    Assert(index >= 0);
    Assert(index < (int)_children.size());
    Erase(At(index));
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
