// ControlContainer: the holder of the current screen's root control and the one door for input, time and drawing.
#pragma once

#include "app/Message.h"
#include "core/XmlInText.h"
#include "gui/Control.h"

// Every entry runs under a guard against re-entry and ends with one pass of the posted messages, those
// queued until then; what the pass's deliveries post waits for the next entry.
// Screen positions: logical 800x600 pixels, origin at the lower left, y up.
class ControlContainer : public virtual Interface {
 public:
  // The root is built from the element's first child element, whatever its name; nothing else is read.
  explicit ControlContainer(WeakObjectSmartPointer<XmlElement> xe);
  ~ControlContainer() noexcept(false) override;

  virtual void MouseMove(int x, int y);
  // Moves the mouse to the last position first, so hover and capture follow controls that moved.
  virtual void Draw();
  // A step above 1.0 s becomes 1.0; a step must be above 0.
  virtual void Update(float dt);
  // "KeyPress" with a negated virtual-key code (1..255) or a character code (0..255), and
  // "MouseWheel" with "true" (up) or "false"; other names deliver nothing.
  virtual void AcceptMessage(const Message& message);

  // A press while one is pending delivers only its mouse move.
  void MouseDown(int x, int y);
  void MouseDoubleClick(int x, int y);
  // A release without a pending press delivers only its mouse move.
  void MouseUp(int x, int y);
  // The right-button events go at the last mouse position; the given one is not used.
  void RightButtonDown(int x, int y);
  void RightButtonUp(int x, int y);
  void RightButtonDouble(int x, int y);

  bool IsControlFlowInside() const { return _isControlFlowInside; }
  // True from the start of an entry to its end, the posted messages it delivers after its work included.
  bool IsInEntry() const { return _isInEntry; }
  bool IsMouseCaptured() const { return _isMouseCaptured; }
  // Keeps a container that was replaced while one of its entries runs alive until that entry returns.
  void KeepAliveUntilEntryEnds(ObjectSmartPointer<ControlContainer> self);

 private:
  class Entry;

  void DeliverMouseMove(int x, int y);
  void DeliverPress(ObjectSmartPointer<MouseDownEvent> event, int x, int y);
  // Delivers an event that travels through MouseMove at the last position and applies its capture answer.
  void DeliverThroughMouseMove(ObjectSmartPointer<MouseMoveEvent> event);
  void ApplyCaptureAnswer(const MouseMoveEvent& event);

  bool _isPressPending;
  bool _isMouseCaptured;
  Point _lastMousePos;
  ObjectSmartPointer<Control> _root;  // the only owner of the tree
  bool _isControlFlowInside;
  bool _isInEntry;
  ObjectSmartPointer<ControlContainer> _keepAlive;  // set only while replaced during an entry
};

namespace Core {
// The current container; the frame loop and the window drive it.
extern ObjectSmartPointer<ControlContainer> rootContainer;
}  // namespace Core

// What the file of a control tree, or of a part of one that a control reads, may hold: a MiB and 20,000
// elements, over forty times the largest sample screen, read and refused within a tenth of a second.
constexpr XmlFileLimit CONTROL_TREE_FILE_LIMIT{std::int64_t{1} << 20, 20000, "a screen or template file"};

// Reads the file (within CONTROL_TREE_FILE_LIMIT), builds a new container from its "ControlContainer"
// root and makes it current; the previous tree is released only after the new one exists, and not
// before its running entry returns.
void LoadControlTree(const std::string& fileName);
