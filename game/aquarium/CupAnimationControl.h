// CupAnimationControl: a row of pictures lit one after the other, in a loop, while the control stands at its place.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/SmoothTextureChanger.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// One picture of the row: its offset from the control and the changer that cross-fades it between
// its normal and its active texture.
struct CupAnimationFrame {
  int x = 0;
  int y = 0;
  ObjectSmartPointer<SmoothTextureChanger> changer;
  UsingPointer<Texture> normalTexture;
  UsingPointer<Texture> activeTexture;
};

// Reads "stateChangeTime" (seconds between two steps, 0.01 to 3600), "activeScreenPos" ("x", "y") and
// one or more "frame" children ("x", "y", "normalTextureId", "activeTextureId", "textureChangeTime" in
// seconds, 0.01 to 3600). At the active screen position it takes a step each time its timer passes the step time:
// with n frames a cycle has n + 1 steps, lighting the frames one by one and then turning them all back
// to normal. Anywhere else it rests with every frame normal, and leaving the position resets it.
class CupAnimationControl : public MouseTransparentControl {
 public:
  CupAnimationControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt) override;
  void Draw() override;

  int GetState() const { return _state; }
  float GetTimer() const { return _timer; }
  const std::vector<CupAnimationFrame>& GetFrames() const { return _frames; }

 private:
  void ShowAllNormal();

  std::vector<CupAnimationFrame> _frames;  // in document order
  float _stateChangeTime;                  // seconds, 0.01 to 3600
  float _timer;                            // seconds since the last step
  int _state;                              // the frame to light next; the frame count turns all normal
  Point _activeScreenPos;
};
