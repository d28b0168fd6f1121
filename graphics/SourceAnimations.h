// SubsetAnimation and CutJoinAnimation: animations made of frames of animations defined before them.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"

// Frames "start" .. "start" + "count" - 1 of the animation "base"; in use, it holds its base in use.
class SubsetAnimation : public Animation {
 public:
  explicit SubsetAnimation(WeakObjectSmartPointer<XmlElement> xe);
  ~SubsetAnimation() noexcept(false) override = default;

  void BeginUse() override;
  void EndUse() override;
  UsingPointer<Texture> GetFrame(int index) override;
  int size() override;

  WeakObjectSmartPointer<Animation> base;  // owned by the resource manager
  UsingPointer<Animation> _using;          // the base while in use
  int _start;
  int _count;
};

// The frames of every "part" child (an animation's run of frames) joined in document order; in use,
// it holds the frame textures, not the parts' animations.
class CutJoinAnimation : public Animation {
 public:
  struct Part {
    WeakObjectSmartPointer<Animation> animation;  // owned by the resource manager
    int start;
    int count;
  };

  explicit CutJoinAnimation(WeakObjectSmartPointer<XmlElement> xe);
  ~CutJoinAnimation() noexcept(false) override = default;

  void BeginUse() override;
  void EndUse() override;
  UsingPointer<Texture> GetFrame(int index) override;
  int size() override;

  std::vector<Part> _parts;
  std::vector<UsingPointer<Texture>> _using;  // empty while not in use
};
