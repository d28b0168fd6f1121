// GameTimeCounter: the level timer beside the match-three field, a stack of bar, marker and picture layers.
#pragma once

#include <vector>

#include "core/Color.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "graphics/TextureMesh.h"
#include "gui/Control.h"

// Each channel is the lower end plus the truncated share of the distance, so it never leaves the ends.
Color LerpColor(const Color& from, const Color& to, float t);

// One "layer" element: a bar cut by the progress, a marker travelling along its points, or a picture.
struct GameTimeCounterLayer {
  struct MarkerPoint {
    int x;
    int y;
    Color color;
  };

  UsingPointer<Texture> texture;
  int x = 0;  // the first copy, relative to the control; 0 when the layer has points
  int y = 0;
  int count = 1;  // copies drawn, 0 to 1000
  int stepX = 0;  // from one copy to the next; 0 when count is 1 or less
  int stepY = 0;
  bool progress = false;  // a bar cut to the time left
  std::vector<MarkerPoint> points;  // none, or at least two
  bool canShine = false;            // the shine is drawn after this layer's marker
};

// The progress runs from 1 (full time) to 0 (time out). Below the hide threshold the bars fade down
// to their last 7 pixels and the markers shrink and fade at their last point. The owner sets the
// progress every frame; the shine pulses over the shining layers while it is switched on.
class GameTimeCounter : public MouseTransparentControl {
 public:
  GameTimeCounter(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  // Advances the shine pulse while shining, with one "time_shine" per completed period.
  void Update(float dt) override;

  // 0..1.
  void SetProgress(float progress);
  float GetProgress() const { return _progress; }
  // Switching off restarts the pulse dark, at three quarters of its period.
  void SetShining(bool isShining);
  bool IsShining() const { return _isShining; }
  float GetShinePhase() const { return _shinePhase; }
  float GetShinePeriod() const { return _shinePeriod; }

  const std::vector<GameTimeCounterLayer>& GetLayers() const { return _layers; }
  const ParticleEffectList& GetBubbles() const { return _bubbles; }

 private:
  static GameTimeCounterLayer ReadLayer(WeakObjectSmartPointer<XmlElement> xe);
  void DrawBar(const GameTimeCounterLayer& layer, const Point& at);
  // The marker on its way, at the copy's offset plus its place on the polyline.
  void DrawMovingMarker(const GameTimeCounterLayer& layer, const Point& offset);
  // The marker shrinking and fading about its centre on the last point, shifted by the copy's offset.
  void DrawHidingMarker(const GameTimeCounterLayer& layer, const Point& offset);
  void DrawShine();

  std::vector<GameTimeCounterLayer> _layers;  // drawn first to last
  float _hideProcess;                         // 0.001 to 0.999
  float _progress;                            // 0..1
  float _minScale;                            // of a marker at progress 0
  ParticleEffectList _bubbles;                // "TimerBubbles", drawn inside the bars
  float _shinePhase;                          // seconds into the current pulse
  float _shinePeriod;                         // seconds
  ObjectSmartPointer<TextureMesh> _shineMesh;  // "timer_shine", 1 column by 3 rows
  bool _isShining;
};
