// SubsetAnimation and CutJoinAnimation: finding the source animations and using their frames.
#include "graphics/SourceAnimations.h"

#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

SubsetAnimation::SubsetAnimation(WeakObjectSmartPointer<XmlElement> xe)
    : base(Core::resourceManager.FindAnimation(xe->GetStringAttribute("base"))),
      _start(xe->GetIntAttribute("start")),
      _count(xe->GetIntAttribute("count")) {
  ReadingContext context(xe);
  InDataRange("start", _start, 0, Int::MAX_VALUE);
  InDataRange("count", _count, 1, Int::MAX_VALUE);
}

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
              partXml->GetIntAttribute("start"), partXml->GetIntAttribute("count")};
    InDataRange("start", part.start, 0, Int::MAX_VALUE);
    InDataRange("count", part.count, 1, Int::MAX_VALUE - part.start);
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
