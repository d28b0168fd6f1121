// ResourceLists: the sections of a "Resources" list, handing fonts to the render device, samples and tracks to the sound system.
#include "graphics/ResourceManager.h"

#include "app/Application.h"
#include "app/BitmapFont.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/Bool.h"
#include "core/DirectoryListing.h"
#include "graphics/AnimationFactory.h"
#include "graphics/TemplateReader.h"
#include "graphics/TextureFactory.h"

namespace {

void UpdateLoadScreen() {
  if (Core::appInstance != nullptr) {
    Core::appInstance->UpdateLoadScreen();
  }
}

// Only "A" to "Z" change.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

using SectionLoader = void (ResourceManager::*)(WeakObjectSmartPointer<XmlElement>);

SectionLoader FindSectionLoader(const std::string& name) {
  static const std::pair<const char*, SectionLoader> loaders[] = {
      {"Fonts", &ResourceManager::LoadFonts},
      {"Textures", &ResourceManager::LoadTextures},
      {"Animations", &ResourceManager::LoadAnimations},
      {"Music", &ResourceManager::LoadMusic},
      {"Sounds", &ResourceManager::LoadSounds},
      {"Strings", &ResourceManager::LoadStrings},
      {"ForEachFile", &ResourceManager::LoadForEachFile},
      {"Textures2D", &ResourceManager::LoadTextures2D},
      {"FrameAnimations", &ResourceManager::LoadFrameAnimations},
      {"OldAnimations", &ResourceManager::LoadOldAnimations},
  };
  for (const auto& loader : loaders) {
    if (name == loader.first) {
      return loader.second;
    }
  }
  return nullptr;
}

// The children of one name of a Textures2D or FrameAnimations section: each record is read, added
// with its path and group, and loaded at once unless upload is false.
template <class T, class Reader>
void LoadTableSection(ResourceTable<T>& table, WeakObjectSmartPointer<XmlElement> section, const std::string& name,
                      Reader reader) {
  for (WeakObjectSmartPointer<XmlElement> element = section->GetFirstChildElement(name); element != NULL;
       element = element->GetNextElement(name)) {
    std::pair<std::string, T*> resource = ResourceTable<T>::ReadElement(element, reader);
    std::string path = element->GetStringAttribute("path");
    bool upload = element->GetBoolAttributeOrDef("upload", true);
    table.Add(resource, path, element->GetStringAttributeOrDef("group", "Common"));
    if (upload) {
      table.Upload(resource.first);
    }
  }
}

}  // namespace

void ResourceManager::LoadFromXml(WeakObjectSmartPointer<XmlElement> root) {
  root->ClearAllVisited();
  root->_isVisited = true;
  Assert(root->GetName() == "Resources");
  for (WeakObjectSmartPointer<XmlElement> section = root->GetFirstChildElement(); section != NULL;
       section = section->GetNextElement()) {
    SectionLoader loader = FindSectionLoader(section->GetName());
    if (loader == nullptr) {
      AssertOrReturn(false, );
    }
    (this->*loader)(section);
  }
  root->CheckAllVisited();
}

void ResourceManager::LoadFonts(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> fontXml = section->GetFirstChildElement(); fontXml != NULL;
       fontXml = fontXml->GetNextElement()) {
    AssertOrReturn(fontXml->GetName() == "font", );
    std::string name = fontXml->GetStringAttribute("name");
    if (fontXml->HasAttribute("aliasOf")) {
      Render::device.AddFontAlias(name, fontXml->GetStringAttribute("aliasOf"));
      continue;
    }
    ObjectSmartPointer<BitmapFont> font(new BitmapFont(name, fontXml->GetIntAttribute("track")));
    Render::device.AddFont(font._object);
    UpdateLoadScreen();
  }
}

void ResourceManager::LoadTextures(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> textureXml = section->GetFirstChildElement("texture"); textureXml != NULL;
       textureXml = textureXml->GetNextElement("texture")) {
    std::string id = textureXml->GetStringAttribute("id");
    AssertOrReturn(_textures.find(id) == _textures.end(), );
    if (textureXml->HasAttribute("aliasOf")) {
      std::string aliasOf = textureXml->GetStringAttribute("aliasOf");
      AssertOrReturn(_textures.find(aliasOf) != _textures.end(), );
      _textures[id] = _textures[aliasOf];
      continue;
    }
    // The section's attributes are defaults of its textures, which may not repeat them.
    for (WeakObjectSmartPointer<XmlAttribute> a = section->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
      std::string attributeName = a->GetName();
      AssertOrReturn(!textureXml->HasAttribute(attributeName), );
      textureXml->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(attributeName, a->GetValue())));
    }
    _textures[id] = CreateTextureFromXml(textureXml);
    UpdateLoadScreen();
  }
}

void ResourceManager::LoadAnimations(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> animationXml = section->GetFirstChildElement(); animationXml != NULL;
       animationXml = animationXml->GetNextElement()) {
    std::string id = animationXml->GetStringAttribute("id");
    AssertOrReturn(_animations.find(id) == _animations.end(), );
    _animations[id] = CreateAnimationFromXml(animationXml);
    UpdateLoadScreen();
  }
}

void ResourceManager::LoadMusic(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> trackXml = section->GetFirstChildElement(); trackXml != NULL;
       trackXml = trackXml->GetNextElement()) {
    AssertOrReturn(trackXml->GetName() == "track", );
    std::string id = trackXml->GetStringAttribute("id");
    std::string path = trackXml->GetStringAttribute("path");
    std::string tag = trackXml->GetStringAttributeOrDef("tag", "Common");
    Sound::soundSystem.LoadTrack(id, tag, path);
  }
}

void ResourceManager::LoadSounds(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> sampleXml = section->GetFirstChildElement(); sampleXml != NULL;
       sampleXml = sampleXml->GetNextElement()) {
    std::string name = sampleXml->GetName();
    std::string id = sampleXml->GetStringAttribute("id");
    if (sampleXml->HasAttribute("aliasOf")) {
      Sound::soundSystem.AddSampleAlias(id, sampleXml->GetStringAttribute("aliasOf"));
      continue;
    }
    std::string path = sampleXml->GetStringAttribute("path");
    int mix = sampleXml->GetIntAttribute("mix");
    if (name == "sampleEx") {
      int volume = sampleXml->GetIntAttribute("volume");
      int pan = sampleXml->GetIntAttributeOrDef("pan", Sound::SoundSystemImpl::DEFAULT_PAN);
      float panFactor = sampleXml->GetFloatAttributeOrDef("panFactor", 1.0f);
      Sound::soundSystem.LoadSampleEx(id, path, mix, volume, pan, panFactor);
    } else if (name == "sample") {
      Sound::soundSystem.LoadSample(id, path, mix);
    } else {
      AssertOrReturn(false, );
    }
  }
}

void ResourceManager::LoadStrings(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> stringXml = section->GetFirstChildElement(); stringXml != NULL;
       stringXml = stringXml->GetNextElement()) {
    std::string kind = stringXml->GetName();
    if (kind == "string") {
      std::string name = stringXml->GetStringAttribute("name");
      std::string value = stringXml->GetStringAttribute("value");
      AssertOrReturn(_strings.find(name) == _strings.end(), );
      _strings[name] = value;
    } else if (kind == "div") {
      _keptObjects.push_back(GetTemplateReader().ReadDefinition(stringXml));
    } else {
      AssertOrReturn(false, );
    }
  }
}

void ResourceManager::LoadForEachFile(WeakObjectSmartPointer<XmlElement> section) {
  std::string directory = section->GetStringAttribute("directory");
  std::vector<std::string> files =
      DirectoryListing(directory + "\\*", FileAttributesCondition(0, 0).ExcludeDirectories().ExcludeHidden());
  AssertOrReturn(files.size() != 0, );
  WeakObjectSmartPointer<XmlElement> listXml = section->GetFirstChildElement();
  for (const std::string& file : files) {
    std::string fileName = LowerCase(file);
    std::string::size_type extPos = fileName.rfind('.');
    AssertOrReturn(extPos != std::string::npos, );
    ObjectSmartPointer<XmlElement> copy(new XmlElement(listXml));
    TemplateReader& reader = GetTemplateReader();
    reader.DefineText(copy, "[directory]", directory);
    reader.DefineText(copy, "[name]", fileName.substr(0, extPos));
    reader.DefineText(copy, "[ext]", fileName.substr(extPos + 1));
    reader.CheckNoParameters(copy);
    LoadFromXml(copy);
  }
}

void ResourceManager::LoadTextures2D(WeakObjectSmartPointer<XmlElement> section) {
  LoadTableSection(_textures2D, section, "texture2D",
                   [this](WeakObjectSmartPointer<XmlElement> xe) { return ReadTexture2D(xe); });
}

RectangleTexture* ResourceManager::ReadTexture2D(WeakObjectSmartPointer<XmlElement> element) {
  std::string path = element->GetStringAttribute("path");
  RectangleTexture* res = new RectangleTexture();
  res->ReadSize(path);
  res->_needInMemory = element->GetBoolAttributeOrDef("needInMemory", true);
  if (res->_needInMemory) {
    res->_opacityLevel = element->GetIntAttributeOrDef("opacityLevel", 128);
    Assert(0 <= res->_opacityLevel && res->_opacityLevel <= 256);
  }
  return res;
}

void ResourceManager::LoadFrameAnimations(WeakObjectSmartPointer<XmlElement> section) {
  LoadTableSection(_frameAnimations, section, "animation",
                   [this](WeakObjectSmartPointer<XmlElement> xe) { return ReadFrameAnimation(xe); });
}

FrameAnimation* ResourceManager::ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> element) {
  std::string path = element->GetStringAttribute("path");
  std::string prefix = element->GetStringAttribute("prefix");
  std::string format = element->GetStringAttribute("format");
  int keys = element->GetIntAttribute("keys");
  int start = element->GetIntAttribute("start");
  int step = element->GetIntAttribute("step");
  bool needTexturesInMemory = element->GetBoolAttributeOrDef("needTexturesInMemory", false);
  return new FrameAnimation(path, prefix, format, keys, start, step, needTexturesInMemory);
}

void ResourceManager::LoadOldAnimations(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> animationXml = section->GetFirstChildElement("animation");
       animationXml != NULL; animationXml = animationXml->GetNextElement("animation")) {
    _oldAnimations.Add(ResourceTable<OldAnimation>::ReadElement(
                           animationXml, [this](WeakObjectSmartPointer<XmlElement> xe) { return ReadOldAnimation(xe); }),
                       "None", "Common");
  }
}

OldAnimation* ResourceManager::ReadOldAnimation(WeakObjectSmartPointer<XmlElement> element) {
  std::unique_ptr<OldAnimation> res(new OldAnimation());
  std::string texture = element->GetStringAttribute("texture");
  res->texture = GetRectangleTexture(texture);
  if (texture.empty() || texture[0] != '#') {
    res->_ownSheet.reset(res->texture);
  }
  WeakObjectSmartPointer<XmlElement> frames = element->GetRequiredChild("frames");
  res->width = frames->GetIntAttribute("width");
  res->height = frames->GetIntAttribute("height");
  res->_iFramesCount = frames->GetIntAttribute("count");
  res->SetLastFrame(frames->GetIntAttribute("last"));
  res->SetFirstFrame(frames->GetIntAttribute("first"));
  res->uSize = static_cast<float>(res->width) / static_cast<float>(res->texture->_textureWidth);
  res->vSize = static_cast<float>(res->height) / static_cast<float>(res->texture->_textureHeight);
  WeakObjectSmartPointer<XmlElement> playback = element->GetRequiredChild("playback");
  int fps = playback->GetIntAttribute("fps");
  // A rate of 0 would divide by zero, which the game's own code traps.
  AssertOrReturn(fps > 0, nullptr);
  res->frameTime = 1.0f / static_cast<float>(fps);
  res->playing = Bool::ParseDigit(playback->GetStringAttribute("play"));
  if (Bool::ParseDigit(playback->GetStringAttribute("loop"))) {
    res->flags |= 4;
  }
  if (Bool::ParseDigit(playback->GetStringAttribute("forward"))) {
    res->direction = 1;
    res->SetFrame(res->first);
  } else {
    res->flags |= 1;
    res->direction = -1;
    res->SetFrame(res->last);
  }
  if (Bool::ParseDigit(playback->GetStringAttribute("pingpong"))) {
    res->flags |= 2;
  }
  return res.release();
}
