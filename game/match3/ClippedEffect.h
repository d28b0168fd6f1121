// ClippedEffect: another effect drawn with the sides of a window that cut it.
#pragma once

#include "app/RenderDevice.h"
#include "core/ObjectSmartPointer.h"
#include "core/Rect.h"
#include "graphics/EffectCollection.h"

// Updates and finishes with the effect it wraps, and draws it inside clip planes on the chosen sides
// of the window (screen pixels, y up): nothing of it shows past those sides.
class ClippedEffect : public EffectBase {
 public:
  ClippedEffect(ObjectSmartPointer<EffectBase> effect, const Rect& window, ClipSides sides);

  void Draw() override;
  void Update(float dt) override { _effect->Update(dt); }
  bool IsFinished() override { return _effect->IsFinished(); }

  const ObjectSmartPointer<EffectBase>& GetEffect() const { return _effect; }
  const Rect& GetWindow() const { return _window; }
  const ClipSides& GetSides() const { return _sides; }

 private:
  ObjectSmartPointer<EffectBase> _effect;
  Rect _window;
  ClipSides _sides;
};
