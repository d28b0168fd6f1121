// EffectDrawing: drawing an effect list in a coordinate system moved to a given origin.
#pragma once

#include "app/RenderDevice.h"
#include "core/Point.h"
#include "graphics/ParticleEffect.h"

// The effects' own positions are taken relative to origin; the matrix is restored afterwards.
inline void DrawEffectsAt(ParticleEffectList& effects, const Point& origin) {
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(origin.x), static_cast<float>(origin.y), 0.0f);
  effects.DrawAll();
  Render::device.PopMatrix();
}
