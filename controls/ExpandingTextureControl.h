// ExpandingTextureControl: a picture that pops up from its centre on "show", stays, and shrinks away.
#pragma once

#include <string>

#include "controls/SingleTextureControl.h"
#include "core/SplinePath.h"
#include "gui/MessageReceiver.h"

// The pop-up grows out of the texture's centre and fades in over one second, stands for three and
// shrinks and fades away over one. An uncaptured press anywhere while it stands fully shown starts
// the shrinking at once; the press is neither captured nor tested against the picture, so it still
// reaches the controls after this one. Releases, moves and presses never reach the children.
class ExpandingTextureControl : public SingleTextureControl, public MessageReceiver {
 public:
  ExpandingTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { IgnoreMouse(event); }
  void Draw() override;
  void Update(float dt) override;

  // "show": starts the pop-up, restarts its standing time, or grows it back while it shrinks.
  void AcceptMessage(const std::string& message) override;

  float GetTime() const { return _time; }

 private:
  float _time;  // seconds on the control's own clock; at or past _shrinkingFinishTime it is hidden
  const float _expandingStartTime;
  const float _expandingFinishTime;
  const float _shrinkingStartTime;
  const float _shrinkingFinishTime;
  SplinePath<float> _scaleSpline;  // the scale over the growth share 0..1
};
