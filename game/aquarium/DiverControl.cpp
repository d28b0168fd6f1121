// DiverControl: the walk's frames, the bubbles' path and the one bubble effect.
#include "game/aquarium/DiverControl.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

DiverControl::DiverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : OpeningDecorControl(parent, xe, "openAnimationId"), _bubblesEffect(nullptr) {
  _pathX.keys.clear();
  _pathY.keys.clear();
  ReadChildren(xe->GetRequiredChild("bubblesPath"), ChildCount::ANY, "point",
               [this](WeakObjectSmartPointer<XmlElement> posXml) {
                 // A share of a walk, which the draw's progress runs through.
                 const float time = ReadAttribute(posXml, "time", bounds::SHARE);
                 const Point at = posXml->GetPoint();
                 _pathX.AddKey(time, static_cast<float>(at.x));
                 _pathY.AddKey(time, static_cast<float>(at.y));
               });
  _pathX.CalculateGradient();
  _pathY.CalculateGradient();
  ReadFrames(xe, STATE_WORDS);
  _bubblesEffect = _effects.StartEffect("DiverBubbles");
  Point at = GetAbsolutePosition();
  _bubblesEffect->positionX = static_cast<float>(at.x) + _pathX.GetValue(0.0f);
  _bubblesEffect->positionY = static_cast<float>(at.y) + _pathY.GetValue(0.0f);
  _bubblesEffect->Reset();
}

ParticleEffect* DiverControl::GetBubblesEffect() const {
  // An effect that ends by itself is deleted by the observer, which takes it out of the list first:
  // the diver then has nothing left to move.
  const std::vector<ParticleEffect*>& effects = _effects.GetEffects();
  return std::find(effects.begin(), effects.end(), _bubblesEffect) != effects.end() ? _bubblesEffect : nullptr;
}

void DiverControl::Draw() {
  float p = _stateCycle.GetProgress();
  switch (_stateCycle.GetState()) {
    case IDLE_STATE:
      DrawBodyFrame(0);
      break;
    case MOVE_STATE: {
      ParticleEffect* bubbles = GetBubblesEffect();
      if (bubbles != nullptr) {
        Point at = GetAbsolutePosition();
        bubbles->positionX = static_cast<float>(at.x) + _pathX.GetValue(p);
        bubbles->positionY = static_cast<float>(at.y) + _pathY.GetValue(p);
      }
      DrawBodyFrame(OpeningFrame(p));
      break;
    }
    default:
      Assert(false);
  }
  _effects.DrawAll();
}
