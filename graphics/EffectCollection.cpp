// Effect collections and the floating text effect.
#include "graphics/EffectCollection.h"

#include <algorithm>

#include "app/RenderDevice.h"

void EffectCollection::Add(int layer, ObjectSmartPointer<EffectBase> effect) {
  _entries.push_back(EffectCollectionEntry{layer, effect});
}

void EffectCollection::Draw(int layer) {
  for (EffectCollectionEntry& entry : _entries) {
    if (entry.layer == layer) {
      entry.effect->Draw();
    }
  }
}

void EffectCollection::Update(float dt) {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    if (entry->effect->IsFinished()) {
      // erase returns the entry after the dropped one, so only the other branch advances the
      // iterator.
      entry = _entries.erase(entry);
    } else {
      entry->effect->Update(dt);
      ++entry;
    }
  }
}

FloatingTextEffect::FloatingTextEffect(float x_, float y_, const std::string& text_, float distance_,
                                       float lifeTime_, float scale_, const std::string& fontName_, float a)
    : x(x_),
      y(y_),
      distance(distance_),
      scale(scale_),
      fontName(fontName_),
      text(text_),
      lifeTime(lifeTime_),
      _plateau(0.75f * a) {
  for (float key : {0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.2f}) {
    scaleCurve.addKey(key);
  }
  // With a = 1 the keys are 0, 0.75, 0.75, 0.75, 0; the gradients are calculated once every key is
  // in.
  for (float key : {0.0f, 0.75f * a, 0.75f * a, 0.75f * a, 0.0f}) {
    alphaCurve.addKey(key);
  }
  scaleCurve.CalculateGradient(false);
  alphaCurve.CalculateGradient(false);
}

void FloatingTextEffect::Update(float dt) {
  if (IsFinished()) {
    return;
  }
  time += dt;
  // Computed from the whole time rather than added up step by step: 60 pixels over 2 s gives 15 at
  // 0.5 s. A lifeTime of 0 has already returned above.
  rise = time * (distance / lifeTime);
}

float FloatingTextEffect::CurrentAlpha() const {
  // Leaving here also keeps a lifeTime of 0 out of the division below.
  if (time >= lifeTime) {
    return 0.0f;
  }
  // The Hermite segments swing past the plateau of 0.75 a (and a negative a lies below 0); the text
  // keeps to its plateau, and the device accepts only 0..1.
  float highest = std::min(1.0f, std::max(0.0f, _plateau));
  // With a = 2 the plateau is 1.5 and the cap 1; a negative a gives a cap of 0, so the text is
  // invisible.
  return std::min(highest, std::max(0.0f, alphaCurve.getGlobalFrame(time / lifeTime)));
}

void FloatingTextEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  RenderDevice& device = Render::device;
  device.PushMatrix();
  device.Translate(x, y + rise, 0.0f);
  float share = time / lifeTime;
  device.PushAlpha(CurrentAlpha());
  device.SetCurrentFont(fontName);
  float size = scaleCurve.getGlobalFrame(share) * scale;
  device.PushMatrix();
  device._d3dDevice->SetVertexShader(DEVICE_VERTEX_FVF);
  // Has to precede the centring, which shifts by half this width in whole units (101 gives 50),
  // and the draw call, which counts two triangles a glyph.
  int width = device.PrepareString(text);
  device.ScaleXYZ(size, size, 1.0f);
  device.Translate(static_cast<float>(-(width / 2)), 0.0f, 0.0f);
  device._d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(device._stringGlyphCount * 2),
                                     device._stringBufferData, sizeof(DeviceVertex));
  // The pops mirror the pushes in reverse: inner matrix, alpha, outer matrix. A return between
  // them would leave the device's stacks unbalanced.
  device.PopMatrix();
  device.PopAlpha();
  device.PopMatrix();
}
