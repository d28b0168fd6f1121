// ResourceManager: lookups with their error texts, list files, group upload and release, and the shutdown clear.
#include "graphics/ResourceManager.h"

#include <memory>

#include "app/Timer.h"
#include "core/AssertOrReturn.h"
#include "core/DataReports.h"
#include "core/DataRule.h"
#include "core/Int.h"
#include "core/String.h"
#include "core/XmlDocumentRead.h"

namespace Core {
// Holds the one global manager and answers lookups by name in the maps and tables that the list
// loaders fill. A lookup that finds nothing in a map reports it and returns an empty value. A
// texture name can also lead through an animation to one of its frames. Group calls pass on to
// both tables and to the Texture class.
ResourceManager resourceManager;
}  // namespace Core

namespace {

// How a texture's name gives one frame of an animation.
const char* const FRAME_FORM = "\"animation_frame:<animation>/<frame>\"";

}  // namespace

std::string ResourceManager::GetString(const std::string& name) {
  auto i = _strings.find(name);
  if (i == _strings.end()) {
    // "String resource x not found", the name bare: the engine's long-standing words, kept as they read.
    ReportNotFound("String resource", name);
    return std::string();
  }
  return i->second;
}

WeakObjectSmartPointer<Texture> ResourceManager::FindTexture(const std::string& id) {
  auto i = _textures.find(id);
  if (i == _textures.end()) {
    // "Texture x not found", the name bare: the engine's long-standing words, kept as they read.
    ReportNotFound("Texture", id);
    return WeakObjectSmartPointer<Texture>();
  }
  return WeakObjectSmartPointer<Texture>(i->second);
}

UsingPointer<Texture> ResourceManager::GetTexture(const std::string& name) {
  std::string rest = name;
  // A match also cuts the prefix off rest, leaving "<animation>/<frame>"; any other name goes
  // whole to FindTexture.
  if (String::IsHeadCut(rest, "animation_frame:")) {
    // The first slash divides the two, so an animation's id used this way cannot contain one.
    std::string::size_type semicolonPos = rest.find('/');
    if (semicolonPos == std::string::npos) {
      ReportBadValue("texture", Quoted(name), FRAME_FORM);
      return UsingPointer<Texture>();
    }
    int frame = Int::Parse(rest.substr(semicolonPos + 1));
    UsingPointer<Animation> animation = GetAnimation(rest.substr(0, semicolonPos));
    const int size = animation.GetPointer()->size();
    // A frame counted back from the end is negative.
    const DataRule<int> frames = Between(-size, size - 1);
    if (!frames.Holds(frame)) {
      ReportBadValue("texture", Quoted(name), std::string(FRAME_FORM) + " with a frame " + frames.Words());
      return UsingPointer<Texture>();
    }
    // With 8 frames the range is -8 to 7: "run/-1" gives index 7 and "run/-8" gives index 0.
    return animation.GetPointer()->GetFrame(frame < 0 ? frame + size : frame);
  }
  return UsingPointer<Texture>(FindTexture(name));
}

WeakObjectSmartPointer<Animation> ResourceManager::FindAnimation(const std::string& id) {
  auto i = _animations.find(id);
  if (i == _animations.end()) {
    ReportNotFound("Animation", id);
    return WeakObjectSmartPointer<Animation>();
  }
  return WeakObjectSmartPointer<Animation>(i->second);
}

UsingPointer<Animation> ResourceManager::GetAnimation(const std::string& id) {
  return UsingPointer<Animation>(FindAnimation(id));
}

// Ownership depends on the name: with '#' the texture stays the table's, otherwise a new one,
// already uploaded, is returned and the caller must delete it. ReadOldAnimation makes that
// distinction for its sheet.
RectangleTexture* ResourceManager::GetRectangleTexture(const std::string& name) {
  if (!name.empty() && name[0] == '#') {
    return _textures2D.Get(name.substr(1));
  }
  std::unique_ptr<RectangleTexture> texture(new RectangleTexture(name));
  texture->Upload();
  return texture.release();
}

void ResourceManager::LoadFromFile(const std::string& fileName) {
  // The document is held here for the whole load, since LoadFromXml gets its root only as a weak
  // pointer.
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
  LoadFromXml(document->GetRoot());
}

void ResourceManager::UploadGroup(const std::string& group) {
  // A named local, so that it lasts until the three uploads below are done.
  TimePauser pauser;
  _textures2D.UploadGroup(group);
  _frameAnimations.UploadGroup(group);
  Texture::UploadGroup(group);
}

void ResourceManager::ReleaseGroup(const std::string& group) {
  TimePauser pauser;
  _textures2D.ReleaseGroup(group);
  _frameAnimations.ReleaseGroup(group);
  Texture::ReleaseGroup(group);
}

void ResourceManager::Clear() {
  _textures2D.Clear();
  _animations.clear();
  _textures.clear();
  _keptObjects.clear();
}

std::string GetStringResource(const std::string& name) { return Core::resourceManager.GetString(name); }

// Ownership of the result follows the same '#' rule as in GetRectangleTexture.
RectangleTexture* GetRectangleTextureResource(const std::string& name) {
  return Core::resourceManager.GetRectangleTexture(name);
}
