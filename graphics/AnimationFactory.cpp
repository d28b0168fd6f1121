// AnimationFactory: the element name chooses the animation class.
#include "graphics/AnimationFactory.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "graphics/OwningAnimation.h"
#include "graphics/SourceAnimations.h"
#include "graphics/TextureSetAnimation.h"

namespace {

template <class T>
Animation* MakeAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  return new T(xe);
}

}  // namespace

ObjectSmartPointer<Animation> CreateAnimationFromXml(WeakObjectSmartPointer<XmlElement> xe) {
  using Maker = Animation* (*)(WeakObjectSmartPointer<XmlElement>);
  static constexpr DataWord<Maker> ANIMATION_WORDS[] = {
      {"SubsetAnimation", &MakeAnimation<SubsetAnimation>},
      {"TextureSetAnimation", &MakeAnimation<TextureSetAnimation>},
      {"OneTextureAnimation", &MakeAnimation<OneTextureAnimation>},
      {"PackedOneTextureAnimation", &MakeAnimation<PackedOneTextureAnimation>},
      {"CutJoinAnimation", &MakeAnimation<CutJoinAnimation>}};
  const std::string name = xe->GetName();
  const DataWord<Maker>* kind = FindWord(ANIMATION_WORDS, name);
  if (kind == nullptr) {
    ReportError("Unknown animation <" + name + ">; the animations are SubsetAnimation, TextureSetAnimation, "
                "OneTextureAnimation, PackedOneTextureAnimation and CutJoinAnimation");
    return ObjectSmartPointer<Animation>();
  }
  return ObjectSmartPointer<Animation>(kind->value(xe));
}
