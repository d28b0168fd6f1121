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

template <class T>
ObjectSmartPointer<Texture> CreateNativeTexture(WeakObjectSmartPointer<XmlElement> element, const std::string& upload) {
  if (upload == "always") {
    return ObjectSmartPointer<Texture>(new AlwaysLoadedTexture<T>(element));
  }
  if (upload == "manual") {
    return ObjectSmartPointer<Texture>(new GroupLoadingTexture<T>(element));
  }
  if (upload == "refcount") {
    return ObjectSmartPointer<Texture>(new ReferenceCountingTexture<T>(element));
  }
  ReportUnknownWord("upload", upload, "\"always\", \"manual\" or \"refcount\"");
  return ObjectSmartPointer<Texture>();
}

}  // namespace

ObjectSmartPointer<Texture> CreateTextureFromXml(WeakObjectSmartPointer<XmlElement> element) {
  if (element->GetStringAttributeOrDef("kind", "native") == "partial") {
    return ObjectSmartPointer<Texture>(new PartialTexture(element));
  }
  if (element->GetStringAttributeOrDef("kind", "native") == "extension") {
    return ObjectSmartPointer<Texture>(new TransparentExtensionTexture(element));
  }
  std::string upload = element->GetStringAttribute("upload");
  if (Render::device.PowerOfTwoTexturesRequired()) {
    return CreateNativeTexture<Pow2NativeTexture>(element, upload);
  }
  return CreateNativeTexture<AsIsNativeTexture>(element, upload);
}
