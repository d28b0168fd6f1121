// ClippedEffect: the wrapped effect drawn between the pushed and popped clip window.
#include "game/match3/ClippedEffect.h"

ClippedEffect::ClippedEffect(ObjectSmartPointer<EffectBase> effect, const Rect& window, ClipSides sides)
    : _effect(effect), _window(window), _sides(sides) {}

void ClippedEffect::Draw() {
  Render::device.PushClipRect(_window, _sides);
  _effect->Draw();
  Render::device.PopClipRect();
}
