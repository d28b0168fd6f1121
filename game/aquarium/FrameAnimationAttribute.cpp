// ReadFrameAnimation: looking up an attribute's id among the frame animations and checking it has frames.
#include "game/aquarium/FrameAnimationAttribute.h"

#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> xe, const std::string& attribute) {
  // An id that names nothing is told at the element that gives it.
  ReadingContext context(xe);
  FrameAnimation* animation = Core::resourceManager._frameAnimations.Get(xe->GetStringAttribute(attribute));
  if (animation == nullptr || animation->_keys <= 0 || animation->_frames.empty()) {
    ReportBadAttribute(xe, attribute, "the id of a frame animation with a frame or more");
    return nullptr;
  }
  return animation;
}
