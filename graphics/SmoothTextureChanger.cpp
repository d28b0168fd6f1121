// SmoothTextureChanger: the cross-fade queue, the pulse clock and the drawing through the alpha stack.
#include "graphics/SmoothTextureChanger.h"

#include <cmath>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"

namespace {

// The alpha is pushed for this one draw and popped right after it, so the alpha stack is as it was
// for whatever is drawn next.
void DrawWithAlpha(const UsingPointer<Texture>& texture, int x, int y, float alpha) {
  Render::device.PushAlpha(alpha);
  texture.GetPointer()->Draw(x, y);
  Render::device.PopAlpha();
}

}  // namespace

SmoothTextureChanger::SmoothTextureChanger(WeakObjectSmartPointer<Texture> startTexture, float changePeriod)
    : _changeSpeed(1.0f / changePeriod),
      _currentTexture(startTexture),
      _currentTextureShare(1.0f),
      _flashPeriod(1.0f),
      _flashMaxAlpha(0.0f),
      _flashTime(0.0f),
      _flashPhase(0.0f) {
  Assert(startTexture != NULL);
  Assert(_nextTextures.size() == 0);
}

// Textures are compared by identity. Before SetFlashing there is no base, so this is false and no
// pulse runs.
bool SmoothTextureChanger::IsFlashingBaseCurrent() const {
  return _flashBase != NULL && _flashBase._pointer._object == _currentTexture._pointer._object;
}

// A raised cosine: zero at whole periods, the peak halfway between. With a peak of 0.6, a time of
// 0.25 gives 0.3 and a time of 0.5 gives 0.6.
float SmoothTextureChanger::FlashAlpha() const {
  return _flashMaxAlpha * (1.0f - std::cos(2.0f * Math::NEAREST_PI * _flashTime)) * 0.5f;
}

void SmoothTextureChanger::ChangeTexture(WeakObjectSmartPointer<Texture> newTexture) {
  Assert(newTexture != NULL);
  // The current texture is ignored only while nothing is queued. During a fade it is queued like
  // any other, so the picture fades back to it.
  if (_nextTextures.empty()) {
    if (newTexture._object == _currentTexture._pointer._object) {
      return;
    }
    if (IsFlashingBaseCurrent()) {
      // Starts from the picture now shown: the pulse texture at its present alpha over the base.
      _nextTextures.push_back(_flashBase);
      _currentTexture = _flashExtra;
      // With a pulse alpha of 0.3 the extra texture gets a share of 0.3, and Draw shows the base
      // opaque with the extra at 0.3 over it, just as the pulse did.
      _currentTextureShare = FlashAlpha();
      _flashTime = 0.0f;
    }
  }
  // With A, B, C queued, asking for B drops B and C and then adds B again, leaving A, B. The share
  // is not touched, so asking again for the texture now fading in does not restart its fade.
  for (auto it = _nextTextures.begin(); it != _nextTextures.end(); ++it) {
    if (it->_pointer._object == newTexture._object) {
      _nextTextures.erase(it, _nextTextures.end());
      break;
    }
  }
  _nextTextures.push_back(UsingPointer<Texture>(newTexture));
}

void SmoothTextureChanger::SetFlashing(WeakObjectSmartPointer<Texture> baseTexture,
                                       WeakObjectSmartPointer<Texture> extraTexture, float period, float maxAlpha) {
  const Texture* base = baseTexture._object;
  const Texture* extra = extraTexture._object;
  Assert(base != NULL);
  Assert(extra != NULL);
  Assert(base != extra);
  Assert(period > 0.0f);
  Assert(0.0f < maxAlpha && maxAlpha < 1.0f);
  _flashBase = baseTexture;
  _flashExtra = extraTexture;
  _flashPeriod = period;
  _flashMaxAlpha = maxAlpha;
}

void SmoothTextureChanger::Update(float dt) {
  bool wrapped = false;
  if (_flashBase != NULL) {
    // The phase runs on through fades as well; the loop below takes care of a dt longer than a
    // whole period.
    _flashPhase += dt / _flashPeriod;
    while (_flashPhase >= 1.0f) {
      _flashPhase -= 1.0f;
      wrapped = true;
    }
  }
  if (!_nextTextures.empty()) {
    _flashTime = 0.0f;
    Assert(dt > 0);
    // A change period of 0.5 seconds makes the speed 2, so a dt of 0.1 takes 0.2 off the share. At
    // most one queued texture is finished per call, and any overshoot is dropped when the share
    // returns to 1.
    _currentTextureShare -= dt * _changeSpeed;
    if (_currentTextureShare <= 0.0f) {
      _currentTexture = _nextTextures.front();
      _nextTextures.pop_front();
      _currentTextureShare = 1.0f;
    }
    return;
  }
  // The exact comparison holds because a finished fade sets the share to 1 rather than adding up
  // to it.
  Assert(_currentTextureShare == 1.0f);
  if (IsFlashingBaseCurrent()) {
    // A pulse begins only when the phase wraps; from then on its time is above zero and keeps it
    // going until a change resets it.
    if (_flashTime > 0.0f || wrapped) {
      _flashTime += dt / _flashPeriod;
    } else {
      Assert(_flashTime == 0.0f);
    }
  }
}

void SmoothTextureChanger::Draw(int x, int y) {
  if (_nextTextures.size() >= 1) {
    const UsingPointer<Texture>& next = _nextTextures.front();
    // One texture is always opaque, so the background does not shine through halfway. A share of
    // 0.75 draws the next at 0.25 over the current; a share of 0.25 draws the current at 0.25 over
    // the next.
    if (_currentTextureShare >= 0.5f) {
      _currentTexture.GetPointer()->Draw(x, y);
      DrawWithAlpha(next, x, y, 1.0f - _currentTextureShare);
    } else {
      next.GetPointer()->Draw(x, y);
      DrawWithAlpha(_currentTexture, x, y, _currentTextureShare);
    }
    return;
  }
  _currentTexture.GetPointer()->Draw(x, y);
  if (IsFlashingBaseCurrent()) {
    DrawWithAlpha(_flashExtra, x, y, FlashAlpha());
  }
}
