// OwningAnimation: an animation that owns its frame textures, and its two kinds cut from one texture.
#pragma once

#include "core/DynamicArray.h"
#include "core/ObjectSmartPointer.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"

// The derived constructors fill frames; while in use, _using holds every frame in use.
class OwningAnimation : public Animation {
 public:
  OwningAnimation() = default;
  ~OwningAnimation() noexcept(false) override = default;

  void BeginUse() override;
  void EndUse() override;
  UsingPointer<Texture> GetFrame(int index) override;
  int size() override;

  DynamicArray<ObjectSmartPointer<Texture>> frames;  // owned, one per frame
  DynamicArray<UsingPointer<Texture>> _using;        // empty while not in use
};

// Frames of "frameWidth" × "frameHeight" cut in a grid from the "texture" child, in reading order
// from the top-left cell.
class OneTextureAnimation : public OwningAnimation {
 public:
  explicit OneTextureAnimation(WeakObjectSmartPointer<XmlElement> xe);
  // The frames draw through source, so they go first.
  ~OneTextureAnimation() noexcept(false) override;

  ObjectSmartPointer<Texture> source;
};

// Trimmed frames packed into the "texture" child, described by the companion ".xml" file beside the
// texture's path; every frame keeps its untrimmed size with transparent margins.
class PackedOneTextureAnimation : public OwningAnimation {
 public:
  explicit PackedOneTextureAnimation(WeakObjectSmartPointer<XmlElement> xe);
  ~PackedOneTextureAnimation() noexcept(false) override;

  ObjectSmartPointer<Texture> source;

 private:
  // Every frame of the companion's root; their number must be the root's "count".
  void ReadFrames(WeakObjectSmartPointer<XmlElement> root);
  // One "frame" element: the trimmed image on its untrimmed canvas.
  ObjectSmartPointer<Texture> ReadFrame(WeakObjectSmartPointer<XmlElement> frame, int sourceHeight);
};
