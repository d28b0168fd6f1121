// SubsetAnimation and CutJoinAnimation: finding the source animations and using their frames.
#include "graphics/SourceAnimations.h"

#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

SubsetAnimation::SubsetAnimation(WeakObjectSmartPointer<XmlElement> xe)
    : base(Core::resourceManager.FindAnimation(xe->GetStringAttribute("base"))),
      _start(ReadAttribute(xe, "start", AtLeast(0))),
      _count(ReadAttribute(xe, "count", AtLeast(1))) {}

void SubsetAnimation::BeginUse() {
  Assert(_using == NULL);
  _using = base;
  Assert(_using != NULL);
}

void SubsetAnimation::EndUse() {
  Assert(_using != NULL);
  _using = WeakObjectSmartPointer<Animation>();
}

UsingPointer<Texture> SubsetAnimation::GetFrame(int index) {
  AssertOrReturn(0 <= index && index < _count, UsingPointer<Texture>());
  return _using.GetPointer()->GetFrame(_start + index);
}

int SubsetAnimation::size() {
  Assert(_using != NULL);
  return _count;
}

CutJoinAnimation::CutJoinAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  for (WeakObjectSmartPointer<XmlElement> partXml = xe->GetFirstChildElement("part"); partXml != NULL;
       partXml = partXml->GetNextElement("part")) {
    ReadingContext context(partXml);
    Part part{Core::resourceManager.FindAnimation(partXml->GetStringAttribute("base")),
              ReadAttribute(partXml, "start", AtLeast(0)), 0};
    // The frame numbers, start to start + count - 1, fit an int.
    part.count = ReadAttribute(partXml, "count", Between(1, Int::MAX_VALUE - part.start, nullptr,
                                                         "the largest int less \"start\""));
    _parts.push_back(part);
  }
  if (_parts.empty()) {
    ReadingContext context(xe);
    ReportError("<" + xe->GetName() + "> holds no <part>");
  }
}

void CutJoinAnimation::BeginUse() {
  Assert(_using.size() == 0);
  for (const Part& part : _parts) {
    UsingPointer<Animation> source(part.animation);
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

int CutJoinAnimation::size() {
  Assert(_using.size() > 0);
  return static_cast<int>(_using.size());
}
