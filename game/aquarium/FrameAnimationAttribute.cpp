// ReadFrameAnimation: looking up an "animationId" among the frame animations and checking it has frames.
#include "game/aquarium/FrameAnimationAttribute.h"

#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"

FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  FrameAnimation* animation = Core::resourceManager._frameAnimations.Get(xe->GetStringAttribute("animationId"));
  if (animation == nullptr || animation->_keys <= 0) {
    ReportBadAttribute(xe, "animationId", "the id of a frame animation with a frame or more");
    return nullptr;
  }
  return animation;
}
