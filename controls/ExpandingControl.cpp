// ExpandingControl: reading the panel, its show and hide states, drawing, and dragging it by the mouse.
#include "controls/ExpandingControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "controls/ClickOrDragRelease.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"
#include "gui/TextBoundsCheck.h"

namespace {

// Runs a panel through a cycle of four states. Show and Hide set the state and create a flare that
// times the change; Update advances the flare and enters the next state when it ends. GetProgress
// turns the flare into a place on the curves, from which Draw takes offset, opacity and scale. The
// mouse handlers work only in the visible state and offer each event to the children before the
// panel uses it.
const float DEFAULT_SHOW_TIME = 0.5f;
const float DEFAULT_HIDE_TIME = 0.5f;
const float DEFAULT_WAIT_TIME = 1.333f;

// The time of an action, which keeps the rule, or the default without <actionsTime>.
float TimeOrDefault(WeakObjectSmartPointer<XmlElement> actionsTime, const std::string& name, float defaultValue,
                    const DataRule<float>& rule) {
  return actionsTime == NULL ? defaultValue : ReadAttribute(actionsTime, name, rule);
}

}  // namespace

// Members are initialised in the order of the header, where _hasPause must stay ahead of
// _pauseName, which reads it.
ExpandingControl::ExpandingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      MessageReceiver(xe),
      _textures(xe->GetFirstChildElement("TextureContainer")),
      _path(xe->GetRequiredChild("PathMover")),
      _alpha(xe->GetRequiredChild("AlphaChanger")),
      _scale(xe->GetRequiredChild("ScaleChanger")),
      _movable(xe->GetBoolAttributeOrDef("movable", true)),
      _visibleTime(ReadAttributeOrDef(xe, "visibleTime", 0.0f, bounds::DURATION)),
      _bodyTexture(
          Core::resourceManager.GetTexture(xe->GetRequiredChild("resizeable")->GetStringAttribute("textureTopId"))),
      _capTexture(
          Core::resourceManager.GetTexture(xe->GetRequiredChild("resizeable")->GetStringAttribute("textureBottomId"))),
      _height(ReadAttribute(xe->GetRequiredChild("resizeable"), "height", bounds::PIXELS)),
      // Showing and hiding are flares, whose progress divides by their length.
      _showTime(TimeOrDefault(xe->GetFirstChildElement("actionsTime"), "showTime", DEFAULT_SHOW_TIME, bounds::PERIOD)),
      _hideTime(TimeOrDefault(xe->GetFirstChildElement("actionsTime"), "hideTime", DEFAULT_HIDE_TIME, bounds::PERIOD)),
      _waitTime(TimeOrDefault(xe->GetFirstChildElement("actionsTime"), "waitTime", DEFAULT_WAIT_TIME, bounds::DURATION)),
      _arrow(xe->GetRequiredChild("directArrow")),
      _onClose(ReadReceiverAndMessage(xe->GetRequiredChild("onClose"))),
      _hasPause(xe->GetFirstChildElement("pause") != NULL),
      _pauseName(_hasPause ? xe->GetFirstChildElement("pause")->GetStringAttribute("name") : std::string()),
      _state(INVISIBLE_STATE),
      _isInDragging(false),
      _dragOffset(0, 0),
      _dragStartMousePos(0, 0),
      _moved(false) {
  _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(_bodyTexture.GetPointer(), 1, 2, 1.0f, 1.0f));
  const float capHeight = static_cast<float>(_capTexture.GetPointer()->GetRectangle().height);
  const float bodyHeight = static_cast<float>(_bodyTexture.GetPointer()->GetRectangle().height);
  // Heights of the mesh's three rows of points. With a cap of 40, a body of 100 and a height of
  // 300 they are 40, 250 and 300: the body's upper half keeps its 50 pixels and the lower half is
  // stretched over 210.
  const float rowHeights[3] = {capHeight, _height - bodyHeight / 2, static_cast<float>(_height)};
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= 2; ++j) {
      _mesh->GetPoint(i, j) = _mesh->GetBasePoint(i, 0) + FPoint(0.0f, rowHeights[j]);
    }
  }
}

// The pending close messages go with the panel.
ExpandingControl::~ExpandingControl() noexcept(false) {
  // The mesh was built on a raw pointer to the body texture, so it is released while _bodyTexture
  // still holds that texture.
  _mesh = ObjectSmartPointer<TextureMesh>();
  _flare = ObjectSmartPointer<FlarePosition>();
}

void ExpandingControl::AcceptMessage(const std::string& message) {
  if (message == "show") {
    Show();
  } else if (message == "hide") {
    Hide();
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void ExpandingControl::Show() {
  Assert(_state == INVISIBLE_STATE);
  _state = SHOWING_STATE;
  _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(_showTime, true, 0, 0, 0));
  if (_hasPause) {
    MessageServer::SendMessage(_pauseName, "Pause hint");
  }
}

void ExpandingControl::Hide() {
  // In any other state only the close message below is queued; a panel still growing in goes on to
  // become visible.
  if (_state == VISIBLE_STATE) {
    _state = HIDING_STATE;
    // A drag ends with the visible state: the mouse no longer reaches the panel to drop it, and a
    // drag left standing would fail the next press once the panel is shown again.
    _isInDragging = false;
    _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(_hideTime, true, 0, 0, 0));
    if (_hasPause) {
      MessageServer::SendMessage(_pauseName, "Continue hint");
    }
  }
  // The delay equals the length of the hiding, so the receiver hears of the close about when the
  // panel is gone. Two calls queue two messages.
  _queue.Add(_onClose, _hideTime);
}

float ExpandingControl::GetProgress() const {
  const float r = _flare == NULL ? 1.0f : _flare->GetFlareProgress();
  // Hiding runs the same curves backwards: a quarter of the way through, the progress is 0.75.
  return _state == HIDING_STATE ? 1 - r : r;
}

void ExpandingControl::Update(float dt) {
  // Comes before the state check, because a close message can fall due when the panel is already
  // invisible.
  _queue.Update(dt);
  if (_state != INVISIBLE_STATE) {
    _waitTime -= dt;
    // The flare exists here: only Show leaves the invisible state, and it creates one.
    _flare->Update(dt);
    if (_state == SHOWING_STATE && _flare->_flareEnded) {
      _state = VISIBLE_STATE;
    } else if (_state == HIDING_STATE && _flare->_flareEnded) {
      _state = INVISIBLE_STATE;
    }
  }
  // The children and the arrow advance in every state, even while nothing is drawn.
  FixedChildrenListControl::Update(dt);
  _arrow.Update(dt);
  if (_visibleTime > 0) {
    _visibleTime -= dt;
    if (_visibleTime < 0) {
      Hide();
    }
  }
}

void ExpandingControl::Draw() {
  if (_state == INVISIBLE_STATE) {
    return;
  }
  Render::device.PushMatrix();
  float alpha = 1;
  float scale = 1;
  // A visible panel does not consult the curves, so curves that do not end at no offset, full
  // opacity and scale 1 make it jump when showing ends.
  if (_state != VISIBLE_STATE) {
    const float p = GetProgress();
    // Opacity is clamped in case the curve leaves 0 to 1; the scale is used as it comes.
    alpha = std::min(1.0f, std::max(0.0f, _alpha.GetScale(p)));
    scale = _scale.GetScale(p);
    const FPoint offset = _path.GetPosition(p);
    Render::device.Translate(offset.GetX(), offset.GetY(), 0);
  }
  Render::device.PushAlpha(alpha);
  // Drawn before the scaling is set up, so the arrow shares the panel's offset and opacity but
  // keeps its size, and lies beneath the panel.
  _arrow.Draw();

  const Point at = GetAbsolutePosition();
  const Rect cap = _capTexture.GetPointer()->GetRectangle();
  const float centreX = at.x + cap.width / 2.0f;
  const float centreY = at.y + cap.height / 2.0f;
  // Moves the cap's centre to the origin, scales and moves back, so that the centre stays put.
  // With the centre at x = 100 and scale 0.5, a point at 140 lands on 120.
  Render::device.Translate(centreX, centreY, 0);
  Render::device.ScaleXYZ(scale, scale, 1);
  Render::device.Translate(-centreX, -centreY, 0);

  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0);
  _mesh->Draw();
  _capTexture.GetPointer()->Draw(0, 0);
  const int bodyWidth = _bodyTexture.GetPointer()->GetRectangle().width;
  TextBoundsCheck::BackingDrawn(*this, Rect(0, 0, std::max(cap.width, bodyWidth), _height));
  _textures.DrawTextures();
  // Undone before the children are drawn: they share the scaling but not the shift to the panel's
  // position.
  Render::device.PopMatrix();

  FixedChildrenListControl::Draw();
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

bool ExpandingControl::IsMouseInside() {
  if (!_movable) {
    return false;
  }
  const Point d = GetLastMousePos() - GetAbsolutePosition();
  const int bodyHeight = _bodyTexture.GetPointer()->GetRectangle().height;
  const Rect cap = _capTexture.GetPointer()->GetRectangle();
  // The body is tested unstretched against the panel's top, and the gap down to the cap counts as
  // solid across the cap's width. With a cap of 40, a body of 100 and a height of 300, the body
  // covers y from 200 to 300 and the gap from 40 to 200.
  return _textures.IsPointOpaqueInContainer(d) ||
         _bodyTexture.GetPointer()->IsPointOpaque(Point(d.x, d.y - (_height - bodyHeight))) ||
         _capTexture.GetPointer()->IsPointOpaque(d) ||
         (0 <= d.x && d.x < cap.width && cap.height <= d.y && d.y <= _height - bodyHeight);
}

void ExpandingControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (_state != VISIBLE_STATE) {
    return;
  }
  FixedChildrenListControl::MouseDown(event);
  if (event->IsMouseCaptured()) {
    return;
  }
  // An uncaptured press cannot meet a running drag, since a drag holds the capture.
  Assert(!_isInDragging);
  if (IsMouseInside()) {
    event->CaptureMouse();
    _isInDragging = true;
    // Keeps the grabbed point under the mouse: a press at 130 on a panel at 100 stores 30, and a
    // mouse at 150 then puts the panel at 120.
    _dragOffset = GetLastMousePos() - GetAbsolutePosition();
    _dragStartMousePos = GetLastMousePos();
    // IsMouseInside is false throughout for a fixed panel, so without the _movable test a press on
    // the panel itself would hide it.
    _moved = false;
  } else if (_waitTime <= 0 && _movable) {
    Hide();
  }
}

void ExpandingControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Remembered in every state, so the position is current when the panel becomes visible.
  RememberMousePos(event->GetMousePos());
  if (_state != VISIBLE_STATE) {
    return;
  }
  FixedChildrenListControl::MouseMove(event);
  if (event->IsMouseCaptured()) {
    if (_isInDragging) {
      event->ConfirmCapture();
      event->SetPressedCursor();
      const Point mouse = event->GetMousePos();
      SetAbsolutePosition(mouse - _dragOffset);
      if (!(mouse == _dragStartMousePos)) {
        // Stays set even if the mouse returns to its starting point, so the release still counts
        // as one after a move.
        _moved = true;
      }
    } else if (!event->IsMouseHandled() && IsMouseInside()) {
      // Another control holds the mouse, so the panel only shields what lies behind it and leaves
      // the cursor alone.
      event->SetMouseHandled();
    }
    return;
  }
  Assert(!_isInDragging);
  if (!event->IsMouseHandled() && IsMouseInside()) {
    event->SetMouseHandled();
    event->SetActiveCursor();
  }
}

void ExpandingControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (_state != VISIBLE_STATE) {
    return;
  }
  FixedChildrenListControl::MouseUp(event);
  // A click without a move picks the panel up: it follows the mouse until a release after a move.
  ReleaseClickOrDrag(event, _isInDragging, _moved, _dragStartMousePos, GetLastMousePos());
}
