// FeedControl: the fish feeder beside the tank, a jelly-like bubble and, once upgraded, a ten-second time bar.
#pragma once

#include <string>
#include <vector>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "game/aquarium/BaseComfortControl.h"
#include "game/aquarium/PurchaseFlare.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "graphics/TextureMesh.h"
#include "graphics/Wobble.h"

// Besides the base's children it reads "usual" ("bubble", "base": texture ids; "bubbleX", "bubbleY"),
// "upgraded" ("bubble", "base", "timeLine"; "bubbleX", "bubbleY", "timeLineX", "timeLineY"),
// "upgradedPosition" ("x", "y", where only the upgraded base sits) and "EffPoint" ("x", "y", a screen
// position where the purchase effects start). Part points are relative to the control, each offset from
// -16384 to 16384. Buying sets
// the player's "Fish feeder bought", which the tank reads for the fishes' attraction point; nothing is
// drawn or animated while the feeder is not bought.
class FeedControl : public BaseComfortControl {
 public:
  FeedControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~FeedControl() noexcept(false) override;

  void Draw() override;
  void Update(float dt) override;
  void OnBuy() override;
  void OnUpgrade() override;
  // Rebuilds the meshes for the new player's state; meshes of a higher state stay unused.
  void AfterPlayerChange() override;

  // The mesh cells of the bubble and the time bar: 2 × 2 over the whole texture.
  static const int MESH_CELLS = 2;
  // One time-bar cycle, in seconds.
  static constexpr float CYCLE_TIME = 10.0f;
  static constexpr float FLARE_LIFE = 2.0f;

  // Null before the first purchase of any player seen.
  WeakObjectSmartPointer<TextureMesh> GetBubbleMesh() const { return _bubbleMesh; }
  WeakObjectSmartPointer<TextureMesh> GetTimeLineMesh() const { return _timeLineMesh; }
  const ParticleEffectList& GetEffects() const { return _effects; }

 private:
  // A picture with its point, relative to the control.
  struct Part {
    UsingPointer<Texture> texture;
    Point point;
  };

  static Part ReadPart(WeakObjectSmartPointer<XmlElement> element, const std::string& textureAttribute,
                       const std::string& xAttribute, const std::string& yAttribute);
  static ObjectSmartPointer<TextureMesh> NewMesh(const Part& part);

  // The bubble and the base of that state, and the time bar once upgraded.
  void DrawSet(bool upgraded);
  void DrawBubble(const Part& bubble);
  void DrawTimeLine();

  PurchaseFlare _buyFlare;
  PurchaseFlare _upgradeFlare;
  ObjectSmartPointer<TextureMesh> _bubbleMesh;      // over the bubble of the current state
  ObjectSmartPointer<TextureMesh> _timeLineMesh;    // over the time bar once upgraded
  std::vector<Wobble> _wobbles;                     // [i * 2 + j] moves vertex (i, j)
  Part _usualBubble;
  Part _usualBase;
  Part _upgradedBubble;
  Part _upgradedBase;
  Part _timeLine;
  CyclicFloat _cycle;
  Point _effectPoint;  // a screen position
  // Declared last: dropping the control ends its effects first.
  ParticleEffectList _effects;
};
