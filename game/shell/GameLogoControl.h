// GameLogoControl: the game's title as letters in soap bubbles that rise into place one after another.
#pragma once

#include <array>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "graphics/TextureMesh.h"
#include "graphics/Wobble.h"
#include "gui/Control.h"

// Built from "options" ("delta", "showTime") and one element per bubble, the first named "bubble" and
// every sibling after it. Its construction plays "quenbor_sound" and ducks the music for 3 s. During
// the show bubble i of N follows t = p × (1 + N × delta) − i × delta of the show's share p, so the
// last one is in place as the show ends; afterwards every bubble stays at t = 1. The wobbles run in
// both states.
class GameLogoControl : public MouseTransparentControl {
 public:
  // One letter in a bubble. The back ("bottom") and front ("up") textures share one 2 × 2 mesh, so
  // they must have one size; at least one of them is required, the letter is optional.
  class Bubble {
   public:
    explicit Bubble(WeakObjectSmartPointer<XmlElement> xe);
    Bubble(WeakObjectSmartPointer<XmlElement> xe, float radius);

    // t is the bubble's own progress, clamped to [0, 1]: it grows from half to full size, fades in
    // and rises from below its place, slowing to a stop there at t = 1.
    void Draw(float t);
    // Sways the mesh's lower-left corners and rocks the letter; a step above 0.1 s moves nothing.
    void Update(float dt);

    Point _position;  // the bubble's centre inside the control
    Point _halfSize;  // integer halves of the bubble texture's width and height
    UsingPointer<Texture> _backTexture;    // may be empty
    UsingPointer<Texture> _letterTexture;  // may be empty
    Point _letterPosition;                 // the letter's corner, so that its centre is at (letterX, letterY)
    UsingPointer<Texture> _frontTexture;   // may be empty
    ObjectSmartPointer<TextureMesh> _mesh;
    std::array<std::array<Wobble, 2>, 2> _shapeWobbles;  // [i][j]: mesh vertex (i, j)
    Wobble _letterWobble;  // x offset: the letter's turn in degrees; y offset: its bob in pixels
  };

  static constexpr int SHOWING = 0;
  static constexpr int SHOWN = 1;

  GameLogoControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  int GetState() const { return _state; }
  const std::vector<Bubble>& GetBubbles() const { return _bubbles; }

 private:
  // Every bubble at its own progress, within the control's frame.
  template <class ProgressOf>
  void DrawBubbles(ProgressOf progressOf);

  ObjectSmartPointer<FlarePosition> _timer;  // one flare of the show's length; null once shown
  int _state;
  std::vector<Bubble> _bubbles;  // in XML order
  float _delta;  // start offset between neighbouring bubbles, as a share of one bubble's rise
};
