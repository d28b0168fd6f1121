// ModalDialogControl: building from templates, the fading clock, the backdrop and the routing of input around the dialog.
#include "controls/ModalDialogControl.h"

#include "app/RenderDevice.h"
#include "controls/DefineTextMessage.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataNumberText.h"
#include "core/String.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

namespace {

// A fade's length in seconds: 0 for none, or a time the fade divides by, so that the opacity a fade
// has reached carries over into the other in a time that is not lost to rounding.
float ReadFadeTime(WeakObjectSmartPointer<XmlElement> times, const char* name) {
  const float time = ReadAttribute(times, name, bounds::DURATION);
  RequireAttribute(times, name, time == 0.0f || time >= bounds::MIN_STEP_SECONDS,
                   ("0, or from " + DataNumberText(bounds::MIN_STEP_SECONDS) + " to " +
                    DataNumberText(bounds::MAX_SECONDS))
                       .c_str());
  return time;
}

}  // namespace

ModalDialogControl::ModalDialogControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe),
      MessageReceiver(xe),
      _mouseState(MOUSE_NOT_CAPTURED),
      _showingState(STATE_INVISIBLE),
      _time(0),
      _startingTime(0),
      _hidingTime(0),
      _maxBlackAlpha(100) {
  WeakObjectSmartPointer<XmlElement> times = xe->GetRequiredChild("times");
  _startingTime = ReadFadeTime(times, "starting");
  _hidingTime = ReadFadeTime(times, "hiding");
  _maxBlackAlpha = ReadAttributeOrDef(xe, "maxBlackAlpha", 100, bounds::ALPHA_BYTE);
}

ModalDialogControl::~ModalDialogControl() noexcept(false) {
  // A dialog may still be up at this point; only a copy that "create instance" has not used up
  // trips the assert.
  Assert(_currentTemplate == NULL);
  _currentTemplate = ObjectSmartPointer<XmlElement>();
  _rootControl = ObjectSmartPointer<Control>();
}

void ModalDialogControl::BuildDialog(WeakObjectSmartPointer<XmlElement> xml) {
  TemplateLib::CheckNoParameters(xml);
  // A registered template is shared: the check below must see only what this build reads.
  xml->ClearAllVisited();
  _rootControl = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), xml);
  xml->CheckAllVisited();
  // With a fade-in of 0 the state is still STATE_STARTING until the next update, but GetRate
  // returns 1 for it, so a draw before then shows the dialog in full.
  _showingState = STATE_STARTING;
  _time = 0;
}

void ModalDialogControl::DefineText(const std::string& keyAndValue) {
  // Text goes only into the private copy, so "template" must come first and the registered
  // template keeps its own text.
  Assert(_currentTemplate != NULL);
  DefineTextFromMessage(_currentTemplate, keyAndValue);
}

// Only starts the fade-out and leaves the controls alive, so a control of the dialog can send
// "hide" from its own handler. A second "hide", or one with no dialog up, fails the assert.
void ModalDialogControl::Hide() {
  if (_showingState == STATE_SHOWING) {
    _showingState = STATE_HIDING;
    _time = 0;
  } else if (_showingState == STATE_STARTING) {
    _showingState = STATE_HIDING;
    if (_startingTime > 0) {
      // The fade-out starts at the opacity the fade-in has reached.
      Assert(0.0f <= _time && _time < _startingTime);
      // With a fade-in of 0.5 s stopped at 0.2 s and a fade-out of 1 s, the clock starts at (1 -
      // 0.4) * 1 = 0.6, where GetRate gives 1 - 0.6 = 0.4, the same as 0.2 / 0.5 before. A hide
      // before the first update lands on _hidingTime itself, the fully faded end.
      _time = (1 - _time / _startingTime) * _hidingTime;
      if (_hidingTime > 0) {
        Assert(0.0f < _time && _time <= _hidingTime);
      } else {
        // An instant fade-out: the counter stands at its end, and the next update removes the dialog.
        Assert(_time == 0.0f);
      }
    } else {
      Assert(_startingTime == 0.0f);
      Assert(_hidingTime >= 0.0f);
      // Without a fade-in there is no reached opacity to carry over: the clock starts at its end
      // and the next update removes the dialog with no visible fade-out.
      _time = _hidingTime;
    }
  } else {
    Assert(false);
  }
}

void ModalDialogControl::AcceptMessage(const std::string& message) {
  // A matching IsHeadCut strips the command from this copy and leaves the argument; message itself
  // stays whole for the exact comparisons further down.
  std::string rest = message;
  if (String::IsHeadCut(rest, "instantiate ")) {
    Assert(_showingState == STATE_INVISIBLE);
    Assert(_rootControl == NULL);
    BuildDialog(TemplateLib::GetTemplate(rest));
  } else if (String::IsHeadCut(rest, "template ")) {
    // The showing state is not checked, so the next dialog can be prepared while the present one
    // is up or fading.
    Assert(_currentTemplate == NULL);
    const std::string& name = rest;
    Assert(name != "");
    _currentTemplate = TemplateLib::CopyTemplate(name);
    Assert(_currentTemplate != NULL);
  } else if (String::IsHeadCut(rest, "defineText ")) {
    DefineText(rest);
  } else if (message == "create instance") {
    Assert(_showingState == STATE_INVISIBLE);
    Assert(_rootControl == NULL);
    Assert(_currentTemplate != NULL);
    BuildDialog(WeakObjectSmartPointer<XmlElement>(_currentTemplate));
    // Dropping the used copy lets the next "template" pass its assert and satisfies the
    // destructor.
    _currentTemplate = ObjectSmartPointer<XmlElement>();
  } else if (message == "hide") {
    Hide();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

std::string ModalDialogControl::AcceptMessageWithReply(const std::string& message) {
  if (message == "get state") {
    switch (_showingState) {
      case STATE_INVISIBLE:
        return "invisible";
      case STATE_STARTING:
        return "starting";
      case STATE_SHOWING:
        return "showing";
      case STATE_HIDING:
        return "hiding";
    }
    Assert(false);
    return "";
  }
  return MessageReceiver::AcceptMessageWithReply(message);
}

void ModalDialogControl::Update(float dt) {
  switch (_showingState) {
    case STATE_INVISIBLE:
      Assert(_rootControl == NULL);
      break;
    case STATE_STARTING:
      _time += dt;
      // A fade-in of 0 ends at the first update, whatever dt is. Time beyond the end of the fade
      // is discarded.
      if (!(_time < _startingTime)) {
        _time = 0;
        _showingState = STATE_SHOWING;
      }
      _rootControl->Update(dt);
      break;
    case STATE_SHOWING:
      _rootControl->Update(dt);
      break;
    case STATE_HIDING:
      _time += dt;
      if (_time < _hidingTime) {
        _rootControl->Update(dt);
      } else {
        _time = 0;
        // _mouseState is left alone: a press still held through the dialog is settled by the next
        // mouse event, whose handlers each cover the invisible state.
        _showingState = STATE_INVISIBLE;
        _rootControl = ObjectSmartPointer<Control>();
      }
      break;
  }
}

// Must not be called while invisible, since the last branch asserts STATE_HIDING; Draw returns
// early for that reason.
float ModalDialogControl::GetRate() const {
  float rate = 1;
  if (_showingState == STATE_STARTING) {
    Assert(0.0f <= _time && _time <= _startingTime);
    if (_startingTime > 0) {
      rate = _time / _startingTime;
    } else {
      Assert(_startingTime == 0.0f);
      return 1;
    }
  } else if (_showingState == STATE_SHOWING) {
    return 1;
  } else {
    Assert(_showingState == STATE_HIDING);
    Assert(0.0f <= _time && _time <= _hidingTime);
    // An instant fade-out counts as fully faded, which also avoids dividing by 0. Otherwise 0.1 s
    // into a fade-out of 0.5 s gives 0.8.
    rate = _hidingTime > 0 ? 1 - _time / _hidingTime : 0;
  }
  Assert(0.0f <= rate && rate <= 1.0f);
  return rate;
}

void ModalDialogControl::Draw() {
  if (_showingState == STATE_INVISIBLE) {
    return;
  }
  const float rate = GetRate();
  const Point at = GetAbsolutePosition();
  // The float rate keeps the division from truncating: a maximum of 100 at half fade gives 50 /
  // 255, about 0.2.
  Render::device.PushAlpha(_maxBlackAlpha * rate / 255);
  Render::device.PushColor(Color(0, 0, 0, 255));
  // The backdrop is a plain colour, so texturing is off for this one rectangle and must be back on
  // before the dialog's controls draw.
  Render::device.EnableTexture(false);
  Render::device.DrawRect(at.x, at.y, 800, 600);
  Render::device.EnableTexture(true);
  Render::device.PopColor();
  Render::device.PopAlpha();
  // Alpha factors multiply, so the dialog's own controls fade with it.
  Render::device.PushAlpha(rate);
  _rootControl->Draw();
  Render::device.PopAlpha();
}

void ModalDialogControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> mouseEvent) {
  if (_showingState == STATE_INVISIBLE) {
    if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
      // The dialog vanished while one of its controls held the press: the dialog answers for it.
      Assert(_rootControl == NULL);
      Assert(mouseEvent->IsMouseCaptured());
      // A release that follows directly then takes the MOUSE_CAPTURED_BY_THIS path in MouseUp,
      // which frees the mouse without needing a dialog.
      _mouseState = MOUSE_CAPTURED_BY_THIS;
    } else if (_mouseState == MOUSE_CAPTURED_BY_THIS) {
      Assert(false);
    }
    return;
  }
  switch (_mouseState) {
    case MOUSE_NOT_CAPTURED:
      if (_showingState == STATE_HIDING) {
        // A fading dialog takes no input: the press is held off everything.
        if (!mouseEvent->IsMouseCaptured()) {
          mouseEvent->CaptureMouse();
          _mouseState = MOUSE_CAPTURED_BY_THIS;
        }
      } else {
        // Taken before the dialog's controls run, to tell a press they capture now from one
        // already held elsewhere. In the second case _mouseState stays MOUSE_NOT_CAPTURED, and
        // MouseUp leaves that release to its holder.
        const bool wasCaptured = mouseEvent->IsMouseCaptured();
        _rootControl->MouseDown(mouseEvent);
        if (!mouseEvent->IsMouseCaptured()) {
          mouseEvent->CaptureMouse();
          _mouseState = MOUSE_CAPTURED_BY_THIS;
        } else if (!wasCaptured) {
          _mouseState = MOUSE_CAPTURED_BY_A_CHILD;
        }
      }
      break;
    case MOUSE_CAPTURED_BY_A_CHILD:
      Assert(mouseEvent->IsMouseCaptured());
      _rootControl->MouseDown(mouseEvent);
      break;
    case MOUSE_CAPTURED_BY_THIS:
      Assert(false);
      break;
  }
  // No press passes a visible dialog uncaptured.
  Assert(mouseEvent->IsMouseCaptured());
}

void ModalDialogControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> mouseEvent) {
  // Read once, before any control runs, so a control that sends "hide" during its release does not
  // change the path taken below.
  const bool isShown = _showingState == STATE_STARTING || _showingState == STATE_SHOWING;
  switch (_mouseState) {
    case MOUSE_NOT_CAPTURED:
      return;
    case MOUSE_CAPTURED_BY_THIS:
      Assert(mouseEvent->IsMouseCaptured());
      if (isShown) {
        _rootControl->MouseUp(mouseEvent);
        // The dialog's controls may react to the release but must not free the mouse, because the
        // ReleaseMouse at the end does that for a press the dialog holds.
        Assert(mouseEvent->IsMouseCaptured());
      }
      break;
    case MOUSE_CAPTURED_BY_A_CHILD:
      if (isShown) {
        _rootControl->MouseUp(mouseEvent);
        // A control may keep the capture past a release; the state then stays with the child, and
        // later events still go to it.
        if (!mouseEvent->IsMouseCaptured()) {
          _mouseState = MOUSE_NOT_CAPTURED;
        } else {
          Assert(_mouseState == MOUSE_CAPTURED_BY_A_CHILD);
        }
        return;
      }
      // While hiding, the move that precedes every release has made the capture the dialog's.
      if (_showingState == STATE_HIDING) {
        Assert(false);
        return;
      }
      // Only the invisible state gets here: the dialog went away while its control held the press,
      // so the mouse is released on that control's behalf.
      Assert(_rootControl == NULL);
      Assert(mouseEvent->IsMouseCaptured());
      break;
  }
  mouseEvent->ReleaseMouse();
  _mouseState = MOUSE_NOT_CAPTURED;
}

void ModalDialogControl::MarkHandled(WeakObjectSmartPointer<MouseMoveEvent> mouseEvent) {
  if (!mouseEvent->IsMouseHandled()) {
    mouseEvent->SetMouseHandled();
  }
  // Keys and characters arrive as kinds of move event with a handled flag of their own besides the
  // mouse one, so both have to be set. Each is tested first because a control of the dialog may
  // have set it already.
  if (mouseEvent.InstanceOf<KeyDownEvent>()) {
    WeakObjectSmartPointer<KeyDownEvent> key = mouseEvent.DynamicCast<KeyDownEvent>();
    if (!key->IsHandled()) {
      key->SetHandled();
    }
  } else if (mouseEvent.InstanceOf<CharEvent>()) {
    WeakObjectSmartPointer<CharEvent> character = mouseEvent.DynamicCast<CharEvent>();
    if (!character->IsHandled()) {
      character->SetHandled();
    }
  }
}

void ModalDialogControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> mouseEvent) {
  switch (_showingState) {
    case STATE_INVISIBLE:
      // A capture the dialog held is not confirmed and lapses.
      _mouseState = MOUSE_NOT_CAPTURED;
      return;
    case STATE_STARTING:
    case STATE_SHOWING:
      if (_mouseState == MOUSE_CAPTURED_BY_THIS) {
        // A capture not confirmed during a move lapses, and a press the dialog holds has no
        // control to confirm it. One held by a child is left for that child to confirm.
        mouseEvent->ConfirmCapture();
      }
      _rootControl->MouseMove(mouseEvent);
      break;
    case STATE_HIDING:
      // The dialog's controls hear nothing more, so the dialog holds their press until its release.
      if (_mouseState == MOUSE_CAPTURED_BY_A_CHILD) {
        _mouseState = MOUSE_CAPTURED_BY_THIS;
      }
      if (_mouseState == MOUSE_CAPTURED_BY_THIS) {
        mouseEvent->ConfirmCapture();
      }
      break;
  }
  // Comes after the dialog's controls have had the event; marked earlier, it would reach them as
  // already handled and they would not react.
  MarkHandled(mouseEvent);
}
