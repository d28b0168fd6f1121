// AnimationFactory: the element name chooses the animation class.
#include "graphics/AnimationFactory.h"

#include "core/DataChecks.h"
#include "graphics/OwningAnimation.h"
#include "graphics/SourceAnimations.h"
#include "graphics/TextureSetAnimation.h"

namespace {

// Constructors have no address, so each animation class gets this function instead; all its
// instances share one signature and fit in one table.
template <class T>
Animation* MakeAnimation(WeakObjectSmartPointer<XmlElement> xe) {
  return new T(xe);
}

}  // namespace

ObjectSmartPointer<Animation> CreateAnimationFromXml(WeakObjectSmartPointer<XmlElement> section,
                                                     WeakObjectSmartPointer<XmlElement> xe) {
  using Maker = Animation* (*)(WeakObjectSmartPointer<XmlElement>);
  // The lookup and the error report both read this table, so a new row makes a kind known to both.
  static constexpr DataWord<Maker> ANIMATION_WORDS[] = {
      {"SubsetAnimation", &MakeAnimation<SubsetAnimation>},
      {"TextureSetAnimation", &MakeAnimation<TextureSetAnimation>},
      {"OneTextureAnimation", &MakeAnimation<OneTextureAnimation>},
      {"PackedOneTextureAnimation", &MakeAnimation<PackedOneTextureAnimation>},
      {"CutJoinAnimation", &MakeAnimation<CutJoinAnimation>}};
  const DataWord<Maker>* kind = FindWord(ANIMATION_WORDS, xe->GetName());
  // An unknown element name is reported against its section and yields a null pointer, so the
  // caller has to test the result.
  if (kind == nullptr) {
    ReportMisplacedChild(section, xe, ElementNames(ANIMATION_WORDS));
    return ObjectSmartPointer<Animation>();
  }
  return ObjectSmartPointer<Animation>(kind->value(xe));
}
