// ReadFrameAnimation: looking up an attribute's id among the frame animations.
#include "game/aquarium/FrameAnimationAttribute.h"

#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> xe, const std::string& attribute) {
  // An id that names nothing is told at the element that gives it.
  ReadingContext context(xe);
  return Core::resourceManager._frameAnimations.Get(xe->GetStringAttribute(attribute));
}
