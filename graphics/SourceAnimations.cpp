// SubsetAnimation and CutJoinAnimation: finding the source animations and using their frames.
#include "graphics/SourceAnimations.h"

#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceListCost.h"
#include "graphics/ResourceManager.h"

namespace {

// The frame numbers, start to start + count - 1, fit an int.
DataRule<int> RunCount(int start) { return Between(1, Int::MAX_VALUE - start, InWords("the largest int less \"start\"")); }

}  // namespace

void FrameRunPlace::ReportPast(int count, int frames) const {
  ReportBadAttribute(place, element, "count", Int::ToString(count),
                     "such that the frames from \"start\" lie within the " + Int::ToString(frames) +
                         " of its animation");
}

// The count's upper limit depends on _start, so _start must stay declared before _count in the
// class. Whether the run fits the base is checked only in BeginUse.
SubsetAnimation::SubsetAnimation(WeakObjectSmartPointer<XmlElement> xe)
    : base(Core::resourceManager.FindAnimation(xe->GetStringAttribute("base"))),
      _start(ReadAttribute(xe, "start", AtLeast(0))),
      _count(ReadAttribute(xe, "count", RunCount(_start))),
      _place(xe) {}

void SubsetAnimation::BeginUse() {
  Assert(_using == NULL);
  // The holder puts the base in use before its size is asked, since an animation such as this one
  // can tell its size only while in use.
  _using = base;
  Assert(_using != NULL);
  const int frames = _using.GetPointer()->size();
  // A start of 3 and a count of 4 take frames 3 to 6, so the base needs at least 7.
  if (!FrameRunPlace::IsWithin(_start, _count, frames)) {
    // The base is given back before the error is reported, so a failed start holds nothing.
    _using = UsingPointer<Animation>();
    _place.ReportPast(_count, frames);
  }
}

void SubsetAnimation::EndUse() {
  Assert(_using != NULL);
  _using = WeakObjectSmartPointer<Animation>();
}

// The index counts from the start of the run: with _start 3, index 2 is the base's frame 5. An
// index outside the run gives an empty holder.
UsingPointer<Texture> SubsetAnimation::GetFrame(int index) {
  AssertOrReturn(0 <= index && index < _count, UsingPointer<Texture>());
  return _using.GetPointer()->GetFrame(_start + index);
}

int SubsetAnimation::size() {
  Assert(_using != NULL);
  return _count;
}

CutJoinAnimation::CutJoinAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  ReadEachChild(xe, "part", [this](WeakObjectSmartPointer<XmlElement> partXml) {
    ReadingContext context(partXml);
    Part part{Core::resourceManager.FindAnimation(partXml->GetStringAttribute("base")),
              ReadAttribute(partXml, "start", AtLeast(0)), 0, FrameRunPlace(partXml)};
    // The count is filled in after the part is made because its limit needs the part's start.
    part.count = ReadAttribute(partXml, "count", RunCount(part.start));
    ResourceListCost::AskFrames(part.count);  // each held while the animation is in use
    _parts.push_back(part);
  });
}

void CutJoinAnimation::BeginUse() {
  Assert(_using.size() == 0);
  for (const Part& part : _parts) {
    // The source is in use only for this pass of the loop; the frame holders copied below keep the
    // textures in use after it.
    UsingPointer<Animation> source(part.animation);
    const int frames = source.GetPointer()->size();
    if (!FrameRunPlace::IsWithin(part.start, part.count, frames)) {
      // Frames taken from earlier parts are dropped too, so a failure leaves no half-joined
      // animation.
      _using.clear();
      part.place.ReportPast(part.count, frames);
      return;
    }
    // Parts of 2 and 3 frames become indexes 0 to 1 and 2 to 4.
    for (int j = part.start; j < part.start + part.count; ++j) {
      _using.push_back(source.GetPointer()->GetFrame(j));
    }
  }
  Assert(_using.size() > 0);
}

void CutJoinAnimation::EndUse() {
  Assert(_using.size() > 0);
  _using.clear();
}

UsingPointer<Texture> CutJoinAnimation::GetFrame(int index) {
  AssertOrReturn(0 <= index && index < (int)_using.size(), UsingPointer<Texture>());
  return _using[static_cast<size_t>(index)];
}

// The size is the number of frames held, so it is known only between BeginUse and EndUse.
int CutJoinAnimation::size() {
  Assert(_using.size() > 0);
  return static_cast<int>(_using.size());
}
