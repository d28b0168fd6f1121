// SmoothTextureChanger: one texture shown, cross-fades to the textures queued after it, and a pulse over a base texture.
#pragma once

#include <list>

#include "core/Object.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

class SmoothTextureChanger : public virtual Interface {
 public:
  // changePeriod: seconds of one cross-fade.
  SmoothTextureChanger(WeakObjectSmartPointer<Texture> startTexture, float changePeriod);
  ~SmoothTextureChanger() noexcept(false) override = default;

  // Queues a cross-fade; a texture queued again drops itself and everything after it first.
  void ChangeTexture(WeakObjectSmartPointer<Texture> newTexture);
  // While base is current, extra pulses over it once a period, up to maxAlpha in (0, 1).
  void SetFlashing(WeakObjectSmartPointer<Texture> base, WeakObjectSmartPointer<Texture> extra, float period,
                   float maxAlpha);
  void Update(float dt);
  // Bottom-left corner at (x, y); the texture with the larger share is drawn opaque.
  void Draw(int x, int y);

  float _changeSpeed;  // share per second
  UsingPointer<Texture> _currentTexture;
  float _currentTextureShare;  // 1 while no change runs
  std::list<UsingPointer<Texture>> _nextTextures;
  UsingPointer<Texture> _flashBase;
  UsingPointer<Texture> _flashExtra;
  float _flashPeriod;    // seconds
  float _flashMaxAlpha;  // peak alpha of the pulse
  float _flashTime;      // in periods; 0 while no pulse runs
  float _flashPhase;     // in [0, 1); its wrap starts the first pulse

 private:
  bool IsFlashingBaseCurrent() const;
  float FlashAlpha() const;
};
