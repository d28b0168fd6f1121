// AnimationFactory: the element name chooses the animation class.
#include "graphics/AnimationFactory.h"

#include "core/AssertionFailed.h"
#include "graphics/OwningAnimation.h"
#include "graphics/SourceAnimations.h"
#include "graphics/TextureSetAnimation.h"

ObjectSmartPointer<Animation> CreateAnimationFromXml(WeakObjectSmartPointer<XmlElement> xe) {
  std::string name = xe->GetName();
  if (name == "SubsetAnimation") {
    return ObjectSmartPointer<Animation>(new SubsetAnimation(xe));
  }
  if (name == "TextureSetAnimation") {
    return ObjectSmartPointer<Animation>(new TextureSetAnimation(xe));
  }
  if (name == "OneTextureAnimation") {
    return ObjectSmartPointer<Animation>(new OneTextureAnimation(xe));
  }
  if (name == "PackedOneTextureAnimation") {
    return ObjectSmartPointer<Animation>(new PackedOneTextureAnimation(xe));
  }
  if (name == "CutJoinAnimation") {
    return ObjectSmartPointer<Animation>(new CutJoinAnimation(xe));
  }
  ReportError("Unknown animation <" + name + ">; the animations are SubsetAnimation, TextureSetAnimation, "
              "OneTextureAnimation, PackedOneTextureAnimation and CutJoinAnimation");
  return ObjectSmartPointer<Animation>();
}
