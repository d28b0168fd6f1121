// TextureFactory: the kind and upload policy of a texture element choose its class.
#include "graphics/TextureFactory.h"

#include "app/RenderDevice.h"
#include "core/DataChecks.h"
#include "graphics/AlwaysLoadedTexture.h"
#include "graphics/GroupLoadingTexture.h"
#include "graphics/NativeTexture.h"
#include "graphics/PartialTexture.h"
#include "graphics/ReferenceCountingTexture.h"
#include "graphics/TransparentExtensionTexture.h"

namespace {

// A texture of the upload policy Policy, made of the element.
template <class Policy>
Texture* MakeUploadPolicy(WeakObjectSmartPointer<XmlElement> element) {
  return new Policy(element);
}

// A native texture of the variant T, in the upload policy that the element's "upload" chooses.
template <class T>
ObjectSmartPointer<Texture> CreateNativeTexture(WeakObjectSmartPointer<XmlElement> element) {
  using Maker = Texture* (*)(WeakObjectSmartPointer<XmlElement>);
  static constexpr DataWord<Maker> UPLOAD_WORDS[] = {{"always", &MakeUploadPolicy<AlwaysLoadedTexture<T>>},
                                                     {"manual", &MakeUploadPolicy<GroupLoadingTexture<T>>},
                                                     {"refcount", &MakeUploadPolicy<ReferenceCountingTexture<T>>}};
  return ObjectSmartPointer<Texture>(ReadChoice(element, "upload", UPLOAD_WORDS)(element));
}

}  // namespace

ObjectSmartPointer<Texture> CreateTextureFromXml(WeakObjectSmartPointer<XmlElement> element) {
  if (element->GetStringAttributeOrDef("kind", "native") == "partial") {
    return ObjectSmartPointer<Texture>(new PartialTexture(element));
  }
  if (element->GetStringAttributeOrDef("kind", "native") == "extension") {
    return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(element));
  }
  if (Render::device.PowerOfTwoTexturesRequired()) {
    return CreateNativeTexture<Pow2NativeTexture>(element);
  }
  return CreateNativeTexture<AsIsNativeTexture>(element);
}
