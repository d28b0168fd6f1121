// FishWishes and WishCloudPart: the thought cloud of three puffs and an icon that a wishing fish shows over its head.
#pragma once

#include <list>
#include <string>

#include "core/FPoint.h"
#include "core/ObjectSmartPointer.h"
#include "core/SplinePath.h"
#include "core/UsingPointer.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "graphics/Wobble.h"

// One puff: it pops up after its delay, growing from half size and flying out from the head, sways,
// and after Start fades out while stretching. Copied by value; copies share the timer.
class WishCloudPart {
 public:
  // position is the puff's place when the cloud lies left of the head, offset when it lies right.
  WishCloudPart(UsingPointer<Texture> texture, float delay, const FPoint& position, const FPoint& offset);

  // Begins vanishing after delay seconds.
  void Start(float delay);
  void Update(float dt);
  // fromLeft within [0, 1] blends the two places.
  void Draw(float fromLeft);
  // Started and its vanish timer has run out.
  bool IsGone() const { return _started && _flare->_flareEnded; }
  bool IsStarted() const { return _started; }
  const FlarePosition& GetFlare() const { return *_flare.operator->(); }
  const FPoint& GetPosition() const { return _position; }
  const FPoint& GetOffset() const { return _offset; }
  WeakObjectSmartPointer<Texture> GetTexture() const { return _texture.GetPointer(); }

  static constexpr float FLARE_LIFE = 0.3f;  // seconds of the appear and of the vanish animation

  Wobble sway;  // a slow circular drift of 2.5 pixels

 private:
  float _flareLife;
  FPoint _position;
  FPoint _offset;
  UsingPointer<Texture> _texture;
  ObjectSmartPointer<FlarePosition> _flare;  // the appear timer, replaced by the vanish timer
  SplinePath<float> _scaleCurve;             // 0.5, 1, 1 over the appear
  bool _started;                             // vanishing
};

// The cloud of one wish: the small puff, the middle puff, the big cloud and the icon, in drawing order.
// Its kind ("Fish", "WaterPlant" or "Comfort") gives the colour: red, green or purple.
class FishWishes : public Object {
 public:
  // countdown: seconds until the cloud starts to vanish.
  FishWishes(UsingPointer<Texture> icon, const std::string& kind, float countdown);

  // dt is capped at 0.1 s.
  void Update(float dt);
  // Draws at the position, scaled by the fish's depth scale; fromLeft 0 puts the cloud left of the
  // head, 1 right of it.
  void Draw(float scale, float fromLeft);

  void SetPosition(const FPoint& position) { _position = position; }
  // The puffs left; the fish drops the cloud at 0.
  size_t GetPuffCount() const { return _puffs.size(); }
  const std::list<WishCloudPart>& GetPuffs() const { return _puffs; }
  float GetCountdown() const { return _countdown; }
  bool IsVanishing() const { return _vanishing; }

  // The texture names of the colour of a kind; any other kind fails.
  static std::string CloudBaseName(const std::string& kind);

  static constexpr float MAX_STEP = 0.1f;

 private:
  std::list<WishCloudPart> _puffs;
  float _countdown;
  bool _vanishing;
  FPoint _position;  // the fish's head point, set before each draw
};
