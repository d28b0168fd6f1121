// CausticControl: the water's flickering caustic light, one shape hanging from the top and one rising from the floor.
#pragma once

#include "core/UsingPointer.h"
#include "graphics/Animation.h"
#include "graphics/TextureMesh.h"
#include "graphics/Wobble.h"
#include "gui/Control.h"

// Reads "animation" ("animationId": an animation whose frames all have the size of the first, best
// with repeating texture coordinates), "causticBottom" ("widthBottom", "height", "light") and
// "causticTop" ("offset", "widthTop", "widthBottom", "height", "light"); the sizes lie from -16384 to
// 16384 pixels, a light from 0 to 255. The shapes are laid out for a
// control at (0, 0) over the 800 x 600 screen. Each shape cross-fades from one frame to the next over
// its frame time, drawn additively at most "light" strong, while its texture scrolls one texture height
// per cycle, the top shape down and the bottom shape up.
class CausticControl : public MouseTransparentControl {
 public:
  static constexpr float BOTTOM_FRAME_TIME = 0.15f;
  static constexpr float TOP_FRAME_TIME = 0.225f;
  static constexpr float TOP_SCROLL_TIME = 10.0f;
  static constexpr float BOTTOM_SCROLL_TIME = 15.0f;

  CausticControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Leaves the device with the world matrix selected and ordinary alpha blending.
  void Draw() override;
  void Update(float dt) override;

  int GetTopFrame() const { return _topFrame; }
  int GetBottomFrame() const { return _bottomFrame; }

 private:
  // Draws frame and the frame after it over each other on mesh, the lit vertices given
  // light × (1 - share) and light × share.
  void DrawCrossFade(const ObjectSmartPointer<TextureMesh>& mesh, int frame, float share, uint8_t light,
                     const Point (&lit)[2]);

  UsingPointer<Animation> _animation;
  float _bottomTime;  // seconds into the bottom shape's frame
  int _bottomFrame;
  float _topTime;  // seconds into the top shape's frame
  int _topFrame;
  CyclicFloat _topScroll;
  CyclicFloat _bottomScroll;
  ObjectSmartPointer<TextureMesh> _bottomMesh;
  ObjectSmartPointer<TextureMesh> _topMesh;
  uint8_t _topLight;  // peak alpha
  uint8_t _bottomLight;
};
