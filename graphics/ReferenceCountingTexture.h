// ReferenceCountingTexture: a native texture on the device exactly while somebody has acquired it.
#pragma once

#include "core/AssertionFailed.h"
#include "core/XmlElement.h"

// T is Pow2NativeTexture or AsIsNativeTexture. Every Acquire must be matched by one Release before
// the texture is destroyed.
template <class T>
class ReferenceCountingTexture : public T {
 public:
  explicit ReferenceCountingTexture(WeakObjectSmartPointer<XmlElement> element) : T(element), _referenceCount(0) {}

  ~ReferenceCountingTexture() noexcept(false) override { Assert(_referenceCount == 0); }

  // The first user loads the pixels.
  void Acquire() override {
    Assert(_referenceCount >= 0);
    ++_referenceCount;
    Assert(_referenceCount > 0);
    if (_referenceCount == 1) {
      this->Load();
    }
  }

  // The last user unloads them.
  void Release() override {
    Assert(_referenceCount > 0);
    --_referenceCount;
    Assert(_referenceCount >= 0);
    if (_referenceCount == 0) {
      this->Unload();
    }
  }

  int _referenceCount;
};
