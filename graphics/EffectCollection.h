// Short-lived visual effects kept on numbered layers by their owner, and the floating text effect.
#pragma once

#include <list>
#include <string>

#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "core/SplinePath.h"

class EffectBase : public virtual Interface {
 public:
  virtual void Draw() = 0;
  // dt in seconds.
  virtual void Update(float dt) = 0;
  virtual bool IsFinished() = 0;
};

struct EffectCollectionEntry {
  int layer;
  ObjectSmartPointer<EffectBase> effect;  // the collection keeps the effect alive
};

// The owner updates the collection once a frame and draws it layer by layer between its own steps.
class EffectCollection {
 public:
  EffectCollection() = default;
  virtual ~EffectCollection() = default;
  EffectCollection(const EffectCollection&) = delete;
  EffectCollection& operator=(const EffectCollection&) = delete;

  void Add(int layer, ObjectSmartPointer<EffectBase> effect);
  // The layer's effects in insertion order, finished ones not yet dropped included.
  void Draw(int layer);
  // Drops the effects that report finished and updates the others; one that finishes now stays
  // until the next update.
  void Update(float dt);

  size_t GetCount() const { return _entries.size(); }
  // Drops every effect at once, finished or not.
  void Clear() { _entries.clear(); }

 private:
  std::list<EffectCollectionEntry> _entries;
};

// A text that rises from its start point while it grows in and fades out; y counts upwards.
class FloatingTextEffect : public EffectBase {
 public:
  // a is the peak alpha over 0.75: the text fades in to 0.75 a and out again.
  FloatingTextEffect(float x, float y, const std::string& text, float distance, float lifeTime, float scale,
                     const std::string& fontName, float a);

  void Draw() override;
  void Update(float dt) override;
  bool IsFinished() override { return time >= lifeTime; }

  // The alpha multiplier the text is drawn with now, kept within 0..1 as the render device requires.
  float CurrentAlpha() const;

  float x;
  float y;
  float distance;  // vertical travel over the whole life, in pixels
  float rise = 0.0f;
  float scale;
  std::string fontName;
  std::string text;
  float lifeTime;  // seconds; a life of 0 or less is finished at once
  float time = 0.0f;
  SplinePath<float> scaleCurve;
  SplinePath<float> alphaCurve;

 private:
  float _plateau;  // 0.75 a, the alpha the text holds through the middle of its life
};
