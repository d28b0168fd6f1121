// Context help: the clients' requests, the server's panel life cycle and its fade-in.
#include "gui/ContextHelp.h"

#include "app/RenderDevice.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

// Shows a help panel for the control under the mouse after it has rested there, and fades it in.
// On each mouse move the server clears the last request and passes the event down; a client whose
// monitored child handled it finds the nearest server above and requests its template. The server
// then compares the request with the previous one and rebuilds the panel if it changed. Update
// decides when the panel's own time starts, and Draw turns that time into opacity.
HelpTimes::HelpTimes(WeakObjectSmartPointer<XmlElement> xe)
    : _initialTime(ReadAttribute(xe, "initial", bounds::DURATION)),
      _reshowTime(ReadAttribute(xe, "reshow", Between(0.0f, _initialTime, InWords("the \"initial\" time")))) {}

ContextHelpClientControl::ContextHelpClientControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe) {
  SetChild(GetRequiredFirstChild(xe->GetRequiredChild("controlToMonitor")));
  _templateName = xe->GetRequiredChild("controlToShow")->GetStringAttribute("templateName");
  // The panel is built later exactly as registered, so it must need no parameters.
  TemplateLib::CheckNoParameters(TemplateLib::GetTemplate(_templateName));
  _times = ObjectSmartPointer<HelpTimes>(new HelpTimes(xe->GetRequiredChild("times")));
}

void ContextHelpClientControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Both flags are read before the child sees the event, so a change afterwards shows that the
  // handling or the capture came from inside this client.
  bool wasHandled = event->IsMouseHandled();
  bool wasConfirmed = event->IsCaptureConfirmed();
  SingleChildControl::MouseMove(event);
  WeakObjectSmartPointer<ContextHelpClientControl> self(this);
  if (!event->IsMouseCaptured()) {
    if (!wasHandled && event->IsMouseHandled()) {
      WeakObjectSmartPointer<ContextHelpServerControl> server = FindServer();
      if (server != NULL) {
        server->RequestHelp(_templateName, self, WeakObjectSmartPointer<HelpTimes>(_times));
      }
    }
  } else if (!wasConfirmed && event->IsCaptureConfirmed()) {
    // A captured mouse brings no help request, so the client reports itself here instead; the
    // server needs this to keep a hidden panel hidden during the capture.
    WeakObjectSmartPointer<ContextHelpServerControl> server = FindServer();
    if (server != NULL) {
      server->SetInactiveParent(self);
    }
  }
}

// Walks up from the parent and returns the nearest server. Running out of parents fails the check
// and gives null, which the callers test for.
WeakObjectSmartPointer<ContextHelpServerControl> ContextHelpClientControl::FindServer() {
  WeakObjectSmartPointer<Control> parent = GetParent();
  for (;;) {
    AssertOrReturn(parent != NULL, WeakObjectSmartPointer<ContextHelpServerControl>());
    if (parent.InstanceOf<ContextHelpServerControl>()) {
      return parent.DynamicCast<ContextHelpServerControl>();
    }
    parent = parent->GetParent();
  }
}

MRContextHelpClientControl::MRContextHelpClientControl(WeakObjectSmartPointer<Control> parent,
                                                       WeakObjectSmartPointer<XmlElement> xe)
    : ContextHelpClientControl(parent, xe), MessageReceiver(xe) {}

// "hide help" is used up here; every other message goes on to the base class.
void MRContextHelpClientControl::AcceptMessage(const std::string& message) {
  if (message != "hide help") {
    MessageReceiver::AcceptMessage(message);
    return;
  }
  WeakObjectSmartPointer<ContextHelpServerControl> server = FindServer();
  if (server != NULL) {
    server->HideHelp(WeakObjectSmartPointer<ContextHelpClientControl>(this));
  }
}

// The large starting _sinceHideTime keeps the first panel from counting as a reshow, unless the
// reshow time is 1000 seconds or more.
ContextHelpServerControl::ContextHelpServerControl(WeakObjectSmartPointer<Control> parent,
                                                   WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      _time(0.0f),
      _speed(6.0f),
      _sinceHideTime(1000.0f),
      _lastMouseX(0),
      _lastMouseY(0),
      _stillTime(0.0f) {}

void ContextHelpServerControl::RequestHelp(const std::string& templateName,
                                           WeakObjectSmartPointer<ContextHelpClientControl> parent,
                                           WeakObjectSmartPointer<HelpTimes> times) {
  Assert(templateName != "");
  // MouseMove empties the name before passing the event down, so only one client may ask per move.
  Assert(_newTemplateName == "");
  _newTemplateName = templateName;
  _newParent = parent;
  _newTimes = times;
}

void ContextHelpServerControl::SetInactiveParent(WeakObjectSmartPointer<ContextHelpClientControl> parent) {
  Assert(_inactiveParent == NULL);
  Assert(parent != NULL);
  _inactiveParent = parent;
}

// Only notes the client; the panel goes away when the next MouseMove compares it with the current
// request.
void ContextHelpServerControl::HideHelp(WeakObjectSmartPointer<ContextHelpClientControl> parent) {
  Assert(parent != NULL);
  _hiddenParent = parent;
}

void ContextHelpServerControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  std::string previousName = _newTemplateName;
  // Kept only to compare identity after the children have run.
  ContextHelpClientControl* previousParent = _newParent._object;
  _newTemplateName = "";
  _inactiveParent = WeakObjectSmartPointer<ContextHelpClientControl>();
  FixedChildrenListControl::MouseMove(event);
  WeakObjectSmartPointer<MouseMoveEvent> mouseEvent = event;
  Assert(!(mouseEvent->IsMouseCaptured() && _newTemplateName != ""));

  if (_newParent != NULL && _newParent._object != _hiddenParent._object) {
    _hiddenParent = WeakObjectSmartPointer<ContextHelpClientControl>();
  }
  // The hiding lasts while the same client keeps asking or holds the capture. Once the mouse has
  // left it, the mark is dropped, and coming back can show the help again.
  if (_hiddenParent._object != _newParent._object && _hiddenParent._object != _inactiveParent._object) {
    _hiddenParent = WeakObjectSmartPointer<ContextHelpClientControl>();
  }
  // A request from the hidden client is cancelled, which the comparison below sees as a change and
  // so removes the panel.
  if (_newParent._object == _hiddenParent._object) {
    _newParent = WeakObjectSmartPointer<ContextHelpClientControl>();
    _newTemplateName = "";
  }

  // The parent counts as well as the name: two clients sharing one template each get their own
  // panel.
  if (_newTemplateName != previousName || _newParent._object != previousParent) {
    // Only a panel that had begun to show opens the reshow period; one still waiting leaves it
    // alone.
    if (previousName != "" && _time > 0.0f) {
      _sinceHideTime = 0.0f;
    }
    RebuildPanel();
  }

  Point mouse = event->GetMousePos();
  if (mouse.x != _lastMouseX || mouse.y != _lastMouseY) {
    _stillTime = 0.0f;
    _lastMouseX = mouse.x;
    _lastMouseY = mouse.y;
  }
  // The panel gets mouse moves only once its time has started.
  if (_helpControl != NULL && _time > 0.0f) {
    _helpControl->MouseMove(event);
  }
}

void ContextHelpServerControl::RebuildPanel() {
  // A new panel waits and fades in from the beginning.
  _time = 0.0f;
  if (_newTemplateName == "") {
    _helpControl = ObjectSmartPointer<Control>();
    return;
  }
  WeakObjectSmartPointer<XmlElement> xml = TemplateLib::GetTemplate(_newTemplateName);
  if (xml == NULL) {
    _helpControl = ObjectSmartPointer<Control>();
    return;
  }
  TemplateLib::CheckNoParameters(xml);
  // The same template element serves every rebuild, so marks left by an earlier one must go before
  // CheckAllVisited can judge this one.
  xml->ClearAllVisited();
  _helpControl = ObjectSmartPointer<Control>();
  _helpControl = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(_newParent), xml);
  xml->CheckAllVisited();
}

void ContextHelpServerControl::Update(float dt) {
  Assert(dt > 0.0f);
  _sinceHideTime += dt;
  _stillTime += dt;
  if (_helpControl != NULL && _newTimes != NULL) {
    // With initial 1 and reshow 0.3, a panel starts after 1 s of stillness, or at once within 0.3
    // s of the last hiding. Once started it goes on, even if the mouse moves.
    if (_stillTime >= _newTimes->_initialTime || _sinceHideTime <= _newTimes->_reshowTime || _time > 0.0f) {
      _time += dt;
      Assert(_time > 0.0f);
    }
  }
  FixedChildrenListControl::Update(dt);
}

void ContextHelpServerControl::Draw() {
  FixedChildrenListControl::Draw();
  if (_helpControl == NULL || !(_time > 0.0f)) {
    return;
  }
  Assert(_speed > 0);
  // At speed 6 the opacity is 0.6 after 0.1 s and full after a sixth of a second.
  float opacity = _speed * _time;
  if (opacity >= 1.0f) {
    _helpControl->Draw();
    return;
  }
  Render::device.PushAlpha(opacity);
  _helpControl->Draw();
  Render::device.PopAlpha();
}
