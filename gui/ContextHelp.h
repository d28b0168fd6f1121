// Context help: the clients that ask for a help panel over their monitored control, and the server that shows it.
#pragma once

#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/MessageReceiver.h"
#include "gui/SingleChildControl.h"

// How long the mouse rests before a panel shows, and how soon after a visible one a new one shows at once.
class HelpTimes : public virtual Interface {
 public:
  // Reads "initial" and "reshow" (seconds); 0 <= reshow <= initial.
  explicit HelpTimes(WeakObjectSmartPointer<XmlElement> xe);
  ~HelpTimes() noexcept(false) override = default;

  float _initialTime;
  float _reshowTime;
};

class ContextHelpServerControl;

// Wraps the monitored control (child "controlToMonitor") and asks the nearest server above it for the
// panel of template "templateName" (child "controlToShow") when that control takes a free mouse move.
class ContextHelpClientControl : public SingleChildControl {
 public:
  ContextHelpClientControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~ContextHelpClientControl() noexcept(false) override = default;

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The nearest ContextHelpServerControl among the ancestors; one must exist.
  WeakObjectSmartPointer<ContextHelpServerControl> FindServer();

 protected:
  std::string _templateName;
  ObjectSmartPointer<HelpTimes> _times;
};

// A client that hides its help on the message "hide help" until the mouse leaves it.
class MRContextHelpClientControl : public ContextHelpClientControl, public MessageReceiver {
 public:
  MRContextHelpClientControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~MRContextHelpClientControl() noexcept(false) override = default;

  void AcceptMessage(const std::string& message) override;
};

// Serves its children: builds the panel asked for by the client under the mouse, shows it once the
// mouse has rested, fades it in over the children and drops it when the mouse leaves the client.
class ContextHelpServerControl : public FixedChildrenListControl {
 public:
  ContextHelpServerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~ContextHelpServerControl() noexcept(false) override = default;

  // At most one request a mouse move.
  void RequestHelp(const std::string& templateName, WeakObjectSmartPointer<ContextHelpClientControl> parent,
                   WeakObjectSmartPointer<HelpTimes> times);
  // The client whose monitored control confirmed the capture in this mouse move; at most one.
  void SetInactiveParent(WeakObjectSmartPointer<ContextHelpClientControl> parent);
  // The client's help stays hidden until the mouse leaves it; the panel goes at the next move.
  void HideHelp(WeakObjectSmartPointer<ContextHelpClientControl> parent);

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  ObjectSmartPointer<Control> _helpControl;  // the panel, or null
  float _time;                                // seconds the panel has been showing; 0 while it waits
  float _speed;                               // fade-in, opacity per second
  std::string _newTemplateName;               // of the request in the current or last move
  WeakObjectSmartPointer<ContextHelpClientControl> _newParent;
  WeakObjectSmartPointer<HelpTimes> _newTimes;
  float _sinceHideTime;  // seconds since a visible panel went away
  int _lastMouseX;
  int _lastMouseY;
  float _stillTime;  // seconds since the mouse position last changed
  WeakObjectSmartPointer<ContextHelpClientControl> _hiddenParent;
  WeakObjectSmartPointer<ContextHelpClientControl> _inactiveParent;

 private:
  void RebuildPanel();
};
