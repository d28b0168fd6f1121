// SubsetAnimation and CutJoinAnimation: animations made of frames of animations defined before them.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/ReadingContext.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"

// Where a run of frames was read, so that a run past its base's frames, which shows only once the base
// is in use, is told at the element's place.
struct FrameRunPlace {
  explicit FrameRunPlace(WeakObjectSmartPointer<XmlElement> xe)
      : place(ReadingContext::KeepPlace(*xe.operator->())), element(xe->NameUnmarked().str()) {}

  // Whether a run of count frames from start lies within the frames of a base of that many.
  static bool IsWithin(int start, int count, int frames) { return static_cast<long long>(start) + count <= frames; }
  // Reports, at the element's place, a run of count frames that passes a base of that many.
  void ReportPast(int count, int frames) const;

  KeptPlace place;  // NONE for an element made in memory
  std::string element;
};

// Frames "start" .. "start" + "count" - 1 of the animation "base"; in use, it holds its base in use, and
// the frames must lie within the base's.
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
  FrameRunPlace _place;
};

// The frames of every "part" child (an animation's run of frames, which must lie within its animation's
// frames) joined in document order; in use, it holds the frame textures, not the parts' animations.
class CutJoinAnimation : public Animation {
 public:
  struct Part {
    WeakObjectSmartPointer<Animation> animation;  // owned by the resource manager
    int start;
    int count;
    FrameRunPlace place;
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
