// ControlContainer: the ten entries, the press and capture bookkeeping, and loading a tree from a file.
#include "gui/ControlContainer.h"

#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "platform/TestDriver.h"

namespace Core {
ObjectSmartPointer<ControlContainer> rootContainer;
}  // namespace Core

// One entry: the guard around the work, then the posted messages. A container replaced meanwhile,
// by the work or by a posted message (a script that loads the next screen), holds itself until here,
// so its last reference dies as the entry's final step.
class ControlContainer::Entry {
 public:
  template <class Work>
  static void Run(ControlContainer& container, Work work) {
    ObjectSmartPointer<ControlContainer> keep;  // dies last, after every use of the container
    bool& _isControlFlowInside = container._isControlFlowInside;  // the check reads as the member's
    Assert(!_isControlFlowInside);
    // Only the outermost run may clear _isInEntry and drop _keepAlive: a run nested in the message
    // pass below returns early, since the outer one still uses the container.
    bool outermost = !container._isInEntry;
    container._isInEntry = true;
    _isControlFlowInside = true;
    work();
    // Lowered before the messages go out, so that one of them may call an entry of this container
    // without failing the Assert above.
    _isControlFlowInside = false;
    MessageServer::ProcessPostedMessages();
    if (!outermost) {
      return;
    }
    container._isInEntry = false;
    // Takes the reference over before the member is cleared. Without it, clearing _keepAlive could
    // destroy the container, and with it the member being assigned, in the middle of the
    // assignment.
    keep = container._keepAlive;
    container._keepAlive = ObjectSmartPointer<ControlContainer>();
  }
};

ControlContainer::ControlContainer(WeakObjectSmartPointer<XmlElement> xe)
    : _isPressPending(false), _isMouseCaptured(false), _lastMousePos(0, 0), _isControlFlowInside(false),
      _isInEntry(false) {
  _root = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), GetRequiredFirstChild(xe));
}

ControlContainer::~ControlContainer() noexcept(false) {
  _root = ObjectSmartPointer<Control>();
}

// The reference makes the container own itself, a cycle that the end of the outermost entry
// breaks. Outside an entry it would last until some later entry ended, hence the second Assert.
void ControlContainer::KeepAliveUntilEntryEnds(ObjectSmartPointer<ControlContainer> self) {
  Assert(self._object == this);
  Assert(_isInEntry);
  _keepAlive = self;
}

void ControlContainer::MouseMove(int x, int y) {
  Entry::Run(*this, [&] { DeliverMouseMove(x, y); });
}

void ControlContainer::Draw() {
  Entry::Run(*this, [&] {
    DeliverMouseMove(_lastMousePos.x, _lastMousePos.y);
    _root->Draw();
  });
}

void ControlContainer::Update(float dt) {
  Entry::Run(*this, [&] {
    if (dt > 1.0f) {
      dt = 1.0f;
    } else {
      // A NaN is not above 1.0 either, so it arrives here and fails along with zero and negative
      // steps.
      Assert(dt > 0);
    }
    _root->Update(dt);
  });
}

void ControlContainer::AcceptMessage(const Message& message) {
  Entry::Run(*this, [&] {
    int x = _lastMousePos.x;
    int y = _lastMousePos.y;
    if (message.is("KeyPress")) {
      // The sign tells the two kinds apart: "-13" becomes a KeyDownEvent with code 13, "13" a
      // CharEvent with 13. Zero counts as a character, and "-256" fails the range check.
      int code = Int::Parse(message.GetParam());
      if (code < 0) {
        code = -code;
        Assert(1 <= code && code <= 255);
        DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(new KeyDownEvent(x, y, _isMouseCaptured, code)));
      } else {
        Assert(0 <= code && code <= 255);
        DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(
            new CharEvent(x, y, _isMouseCaptured, static_cast<unsigned char>(code))));
      }
    } else if (message.is("MouseWheel")) {
      bool isUp = Bool::Parse(message.GetParam());
      DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(x, y, _isMouseCaptured, isUp)));
    }
  });
}

void ControlContainer::MouseDown(int x, int y) {
  Entry::Run(*this, [&] { DeliverPress(ObjectSmartPointer<MouseDownEvent>(new MouseDownEvent(_isMouseCaptured)), x, y); });
}

void ControlContainer::MouseDoubleClick(int x, int y) {
  Entry::Run(*this, [&] {
    DeliverPress(ObjectSmartPointer<MouseDownEvent>(new MouseDoubleClickEvent(_isMouseCaptured)), x, y);
  });
}

void ControlContainer::MouseUp(int x, int y) {
  Entry::Run(*this, [&] {
    // The move goes first so that the controls see the release position, and a capture no longer
    // confirmed is gone, before the MouseUpEvent is built.
    DeliverMouseMove(x, y);
    if (!_isPressPending) {
      return;
    }
    _isPressPending = false;
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(_isMouseCaptured));
    _root->MouseUp(WeakObjectSmartPointer<MouseUpEvent>(event));
    _isMouseCaptured = event->IsMouseCaptured();
    DeliverMouseMove(x, y);
  });
}

void ControlContainer::RightButtonDown(int, int) {
  Entry::Run(*this, [&] {
    DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(
        new RightButtonDownEvent(_lastMousePos.x, _lastMousePos.y, _isMouseCaptured)));
  });
}

void ControlContainer::RightButtonUp(int, int) {
  Entry::Run(*this, [&] {
    DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(
        new RightButtonUpEvent(_lastMousePos.x, _lastMousePos.y, _isMouseCaptured)));
  });
}

void ControlContainer::RightButtonDouble(int, int) {
  Entry::Run(*this, [&] {
    DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(
        new RightButtonDoubleEvent(_lastMousePos.x, _lastMousePos.y, _isMouseCaptured)));
  });
}

void ControlContainer::DeliverMouseMove(int x, int y) {
  _lastMousePos = Point(x, y);
  DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(x, y, _isMouseCaptured)));
}

// Keeps presses and releases paired: down, down, up reaches the root as one MouseDown and one
// MouseUp, while down, up, double click, up gives two of each.
void ControlContainer::DeliverPress(ObjectSmartPointer<MouseDownEvent> event, int x, int y) {
  DeliverMouseMove(x, y);
  if (_isPressPending) {
    return;
  }
  _isPressPending = true;
  _root->MouseDown(WeakObjectSmartPointer<MouseDownEvent>(event));
  // The handler's answer replaces the flag, so a capture can begin here; the move that follows
  // already demands its confirmation and ends the capture if none comes.
  _isMouseCaptured = event->IsMouseCaptured();
  DeliverMouseMove(x, y);
}

void ControlContainer::DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent> event) {
  _root->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
  ApplyCaptureAnswer(*event.operator->());
}

// Can only end a capture, never start one. Key, character, wheel and right-button events pass
// through here too, so a capturing control has to confirm on those as well as on plain moves.
void ControlContainer::ApplyCaptureAnswer(const MouseMoveEvent& event) {
  // A capture lasts only while the capturing control confirms it on every move.
  if (_isMouseCaptured && !event.IsCaptureConfirmed()) {
    _isMouseCaptured = false;
  }
}

void LoadControlTree(const std::string& fileName) {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(fileName, CONTROL_TREE_FILE_LIMIT));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  if (!CheckRootName(root, "ControlContainer", "a control tree")) {
    return;
  }
  ObjectSmartPointer<ControlContainer> replaced = Core::rootContainer;
  // If the constructor throws, the assignment does not happen and the old container stays current.
  Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(root));
  if (replaced != NULL && replaced->IsInEntry()) {
    replaced->KeepAliveUntilEntryEnds(replaced);
  }
  // Drops the local reference: outside an entry the old tree dies here unless something else holds
  // it, before the checks below; inside one, _keepAlive still holds it.
  replaced = ObjectSmartPointer<ControlContainer>();
  root->CheckAllVisited();
  platform::DriveScreenShown(fileName);
}
