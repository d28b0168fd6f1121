// ResourceManager: the one registry of textures, animations and strings by id, and of the older image kinds, with group upload and release.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/RectangleTexture.h"
#include "core/ObjectSmartPointer.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"
#include "graphics/FrameAnimation.h"
#include "graphics/OldAnimation.h"
#include "graphics/ResourceTable.h"
#include "graphics/Texture.h"

// Ids are case-sensitive; the three tables, the textures, the animations and the strings are six
// separate id spaces. A missing id is a data error with the caption "Error". Everything here runs
// on the frame loop's thread.
class ResourceManager {
 public:
  ResourceManager() = default;
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // A copy of the text of the string resource.
  std::string GetString(const std::string& name);
  WeakObjectSmartPointer<Texture> FindTexture(const std::string& id);
  // A texture id, or "animation_frame:" + animation id + "/" + frame (negative frames count from
  // the end, -1 being the last); the texture is in use while the holder keeps it.
  UsingPointer<Texture> GetTexture(const std::string& name);
  WeakObjectSmartPointer<Animation> FindAnimation(const std::string& id);
  UsingPointer<Animation> GetAnimation(const std::string& id);
  // "#" + id: the Textures2D record's texture, owned by the table. Any other text is an image file:
  // a new texture, loaded and uploaded, that the caller owns.
  RectangleTexture* GetRectangleTexture(const std::string& name);

  // Loads one "Resources" list, its sections in document order; every attribute and element of it
  // must be read. Loading only adds: every id and name must be new in its table.
  void LoadFromXml(WeakObjectSmartPointer<XmlElement> root);
  // The sections of a list, each given its section element.
  void LoadFonts(WeakObjectSmartPointer<XmlElement> section);
  void LoadTextures(WeakObjectSmartPointer<XmlElement> section);
  void LoadAnimations(WeakObjectSmartPointer<XmlElement> section);
  void LoadMusic(WeakObjectSmartPointer<XmlElement> section);
  void LoadSounds(WeakObjectSmartPointer<XmlElement> section);
  void LoadStrings(WeakObjectSmartPointer<XmlElement> section);
  // Loads a filled-in copy of the first child list once per file of "directory".
  void LoadForEachFile(WeakObjectSmartPointer<XmlElement> section);
  void LoadTextures2D(WeakObjectSmartPointer<XmlElement> section);
  void LoadFrameAnimations(WeakObjectSmartPointer<XmlElement> section);
  void LoadOldAnimations(WeakObjectSmartPointer<XmlElement> section);
  // The readers of the three older kinds' elements, after their id: a new object.
  RectangleTexture* ReadTexture2D(WeakObjectSmartPointer<XmlElement> element);
  FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> element);
  OldAnimation* ReadOldAnimation(WeakObjectSmartPointer<XmlElement> element);
  // Parses the file (with its ".bak" recovery) and loads its root; the name is used as given.
  void LoadFromFile(const std::string& fileName);

  // Textures2D records, then frame animations, then the textures of the named group, all while
  // the game clock stands still. The group must have a texture member, and must not be uploaded
  // (upload) or must be uploaded (release).
  void UploadGroup(const std::string& group);
  void ReleaseGroup(const std::string& group);

  // Called once at shutdown, before the render device is released: drops the Textures2D records,
  // the animations, the textures and the kept objects. Frame animations, old animations and
  // strings stay until the program ends.
  void Clear();

  ResourceTable<RectangleTexture> _textures2D;
  ResourceTable<FrameAnimation> _frameAnimations;
  ResourceTable<OldAnimation> _oldAnimations;
  std::map<std::string, std::string> _strings;
  // An alias id holds a second hard pointer to the same texture.
  std::map<std::string, ObjectSmartPointer<Texture>> _textures;
  std::map<std::string, ObjectSmartPointer<Animation>> _animations;
  // Objects kept alive until Clear (the templates of the strings' div elements).
  std::vector<ObjectSmartPointer<Object>> _keptObjects;
};

namespace Core {
extern ResourceManager resourceManager;
}  // namespace Core

// GetString and GetRectangleTexture on Core::resourceManager.
std::string GetStringResource(const std::string& name);
RectangleTexture* GetRectangleTextureResource(const std::string& name);
