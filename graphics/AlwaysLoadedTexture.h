// AlwaysLoadedTexture: a native texture on the device from the end of its construction to its destruction.
#pragma once

#include "core/AssertionFailed.h"
#include "core/XmlElement.h"

// T is Pow2NativeTexture or AsIsNativeTexture.
template <class T>
class AlwaysLoadedTexture : public T {
 public:
  enum { STATE_NOT_LOADED = 0, STATE_LOADED = 1, STATE_UNLOADED = 2 };

  explicit AlwaysLoadedTexture(WeakObjectSmartPointer<XmlElement> element) : T(element), _state(STATE_NOT_LOADED) {
    this->_storage->Load();
    _state = STATE_LOADED;
  }

  ~AlwaysLoadedTexture() noexcept(false) override {
    Assert(_state == STATE_LOADED);
    this->Unload();
    _state = STATE_UNLOADED;
  }

  // Users change nothing: the pixels are there anyway.
  void Acquire() override {}
  void Release() override {}

  int _state;
};
