// Animation: an indexed, reference-counted sequence of frame textures, kept by the resource manager by id.
#pragma once

#include "core/Object.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

// The most frames of an animation that reads one file per frame (a texture set, a frame animation):
// a count beyond it in the data is refused before a frame is made, so that no count makes the game
// build frames for long or run out of memory.
constexpr int MAX_FRAME_FILES = 10000;

// While at least one user holds the animation (through a UsingPointer), all its frame textures are
// in use; GetFrame and size may be called only then. _referenceCount is never negative.
class Animation : public virtual Interface {
 public:
  Animation() : _referenceCount(0) {}
  // Every user must have let go.
  ~Animation() noexcept(false) override;

  // Take every frame texture into use (the count went from 0 to 1), give them back (1 to 0).
  virtual void BeginUse() = 0;
  virtual void EndUse() = 0;
  // Frame index, which keeps that texture in use while the caller holds it; the kind checks the index.
  virtual UsingPointer<Texture> GetFrame(int index) = 0;
  virtual int size() = 0;

  // Called by UsingPointer when it takes or drops the animation.
  void Acquire();
  void Release();

  int _referenceCount;
};
