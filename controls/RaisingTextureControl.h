// RaisingTextureControl: a texture that lifts off its shadow while hovered or held, with a sound as it lifts.
#pragma once

#include "controls/StaticTextureControl.h"

// Reads, after the position, the children and the texture, "shift" ("value", int above 0) and
// "shadow" ("alpha", 0..1). Presses and releases are those of StaticTextureControl. While raised,
// the control (texture and children) stands `_maxShift` pixels left of and above its resting
// place, and a black silhouette of the texture at `_shadowAlpha` stands as far right of and below
// it. Hover is judged at the resting place, so the edge of the texture does not flicker as it lifts
// away from the mouse.
class RaisingTextureControl : public StaticTextureControl {
 public:
  RaisingTextureControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The shadow, the texture, then the children over it.
  void Draw() override;

  // 0 at rest, `_maxShift` while raised.
  int GetShift() const { return _shift; }

 private:
  int _shift;          // pixels the control now stands left of and above its resting place
  int _maxShift;       // pixels; above 0
  float _shadowAlpha;  // 0..1
};
