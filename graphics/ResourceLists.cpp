// ResourceLists: the sections of a "Resources" list, handing fonts to the render device, samples and tracks to the sound system.
#include "graphics/ResourceManager.h"

#include <memory>

#include "app/Application.h"
#include "app/BitmapFont.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/Bool.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/DirectoryListing.h"
#include "core/Int.h"
#include "core/ReadingContext.h"
#include "graphics/Animation.h"
#include "graphics/AnimationFactory.h"
#include "graphics/ResourceListCost.h"
#include "graphics/TemplateReader.h"
#include "graphics/TextParameters.h"
#include "graphics/TextureFactory.h"

namespace {

// A font's extra advance after every character, in pixels: no wider than a glyph (whose sizes fit a
// byte), so that a line's width stays within an int.
constexpr DataRule<int> FONT_TRACK = Between(-255, 255);
// An old animation's rate: a frame at most each millisecond, so that a step never runs through more
// frames than a frame of the game lasts milliseconds.
constexpr DataRule<int> OLD_ANIMATION_FPS = Between(1, 1000);

// Called after a font, texture or animation has been built, so that the load screen moves on
// during a long list. Without an application instance it does nothing, and lists can still be
// loaded.
void UpdateLoadScreen() {
  if (Core::appInstance != nullptr) {
    Core::appInstance->UpdateLoadScreen();
  }
}

// Only "A" to "Z" change.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      // The subtraction and addition are done in int, hence the cast back: 'C' is 2 past 'A' and
      // becomes 'c', 2 past 'a'.
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

using SectionLoader = void (ResourceManager::*)(WeakObjectSmartPointer<XmlElement>);

// The sections of a resource list, each with its loader.
constexpr DataWord<SectionLoader> SECTION_LOADERS[] = {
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

// The children of one name of a Textures2D or FrameAnimations section: each record is read, added
// with its path and group, and loaded at once unless upload is false.
template <class T, class Reader>
void LoadTableSection(ResourceTable<T>& table, WeakObjectSmartPointer<XmlElement> section, const std::string& name,
                      const char* kind, Reader reader) {
  for (WeakObjectSmartPointer<XmlElement> element = section->GetFirstChildElement(name); element != NULL;
       element = element->GetNextElement(name)) {
    ReadingContext context(element);
    std::pair<std::string, T*> resource = table.ReadElement(element, kind, reader);
    // The attributes below are read after the object exists. Should one of those reads throw, this
    // pointer frees the object.
    std::unique_ptr<T> owned(resource.second);  // until the table takes it
    std::string path = element->GetStringAttribute("path");
    bool upload = element->GetBoolAttributeOrDef("upload", true);
    std::string group = element->GetStringAttributeOrDef("group", "Common");
    // Let go just before Add, so that this pointer and the table never both own the object.
    // resource.second still holds its address for the table.
    owned.release();
    table.Add(resource, path, group);
    // With upload="false" the record is in the table but not loaded; UploadGroup can load it later
    // through its group.
    if (upload) {
      table.Upload(resource.first);
    }
  }
}

}  // namespace

// Runs one list: marks are reset, the root's name is checked, then the section table picks a
// loader for each child. LoadFromFile enters here with a document's root, and LoadForEachFile
// enters again with a filled-in copy, so the method must stay re-entrant.
void ResourceManager::LoadFromXml(WeakObjectSmartPointer<XmlElement> root) {
  // Must live until the last section is read. For a copy made by LoadForEachFile this is a second,
  // inner object, which leaves the totals of the outer list running.
  ResourceListCost cost;  // what the list asks for in all, counted as its entries are built
  root->ClearAllVisited();
  root->_isVisited = true;
  if (!CheckRootName(root, "Resources", "a resource list")) {
    return;
  }
  const auto load = [this](WeakObjectSmartPointer<XmlElement> section, SectionLoader loader) {
    (this->*loader)(section);
  };
  // Unread parts are looked for only after the sections were read successfully; a list that
  // stopped early would otherwise be blamed for the entries it never reached.
  if (ReadChildren(root, ChildCount::ANY, SECTION_LOADERS, load)) {
    root->CheckAllVisited();
  }
}

// Fonts go to the render device and nothing is stored in the manager. An alias needs just its two
// names: it reads no track, counts no pixels and builds no font.
void ResourceManager::LoadFonts(WeakObjectSmartPointer<XmlElement> section) {
  ReadChildren(section, ChildCount::ANY, "font", [](WeakObjectSmartPointer<XmlElement> fontXml) {
    ReadingContext context(fontXml);
    std::string name = fontXml->GetStringAttribute("name");
    if (fontXml->HasAttribute("aliasOf")) {
      Render::device.AddFontAlias(name, fontXml->GetStringAttribute("aliasOf"));
      return;
    }
    const int track = ReadAttribute(fontXml, "track", FONT_TRACK);
    // Counted before the font is constructed, so that a list past its bound is told before this
    // font's picture is decoded.
    ResourceListCost::AskPicture(BitmapFont::PictureFileName(name));
    ObjectSmartPointer<BitmapFont> font(new BitmapFont(name, track));
    Render::device.AddFont(font._object);
    UpdateLoadScreen();
  });
}

// Handles each texture in file order: the id must be new, then it is either an alias or gets the
// section's attributes and is built by the factory. A reported error ends the section, so later
// textures in it are not loaded, while earlier ones stay.
void ResourceManager::LoadTextures(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> textureXml = section->GetFirstChildElement("texture"); textureXml != NULL;
       textureXml = textureXml->GetNextElement("texture")) {
    ReadingContext context(textureXml);
    std::string id = textureXml->GetStringAttribute("id");
    if (_textures.find(id) != _textures.end()) {
      ReportUsedTwice("Texture id", id);
      return;
    }
    if (textureXml->HasAttribute("aliasOf")) {
      std::string aliasOf = textureXml->GetStringAttribute("aliasOf");
      // The target must already be in the map, so an alias has to stand after its texture, or in a
      // later section or list.
      if (_textures.find(aliasOf) == _textures.end()) {
        ReportAliasOfNothing("Texture", id, aliasOf);
        return;
      }
      // Both ids now lead to the same texture. Nothing is built or counted, and the section's
      // attributes are not applied to the alias.
      _textures[id] = _textures[aliasOf];
      continue;
    }
    // The section's attributes are defaults of its textures, which may not repeat them.
    for (WeakObjectSmartPointer<XmlAttribute> a = section->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
      std::string attributeName = a->GetName();
      // Repeating a section's attribute is an error even when both values are equal, so a texture
      // cannot override a default.
      if (textureXml->HasAttribute(attributeName)) {
        ReportUsedTwice("Attribute", attributeName, "by the texture " + Quoted(id) + " and its <Textures> section");
        return;
      }
      // Each texture gets an attribute of its own, because the section's one stays in the chain
      // this loop is walking and serves the next texture too. The copying has to be finished
      // before the factory reads the element.
      textureXml->AddAttribute(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(attributeName, a->GetValue())));
    }
    _textures[id] = CreateTextureFromXml(textureXml);
    UpdateLoadScreen();
  }
}

// Children of any name are taken as animations; the factory gets the section as well as the
// element. The id is checked before building, so a duplicate costs no work and the first animation
// stays in place.
void ResourceManager::LoadAnimations(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> animationXml = section->GetFirstChildElement(); animationXml != NULL;
       animationXml = animationXml->GetNextElement()) {
    ReadingContext context(animationXml);
    std::string id = animationXml->GetStringAttribute("id");
    if (_animations.find(id) != _animations.end()) {
      ReportUsedTwice("Animation id", id);
      return;
    }
    _animations[id] = CreateAnimationFromXml(section, animationXml);
    UpdateLoadScreen();
  }
}

// Tracks are passed straight to the sound system. Note the argument order of LoadTrack: the tag,
// "Common" when absent, comes before the path.
void ResourceManager::LoadMusic(WeakObjectSmartPointer<XmlElement> section) {
  ReadChildren(section, ChildCount::ANY, "track", [](WeakObjectSmartPointer<XmlElement> trackXml) {
    ReadingContext context(trackXml);
    std::string id = trackXml->GetStringAttribute("id");
    std::string path = trackXml->GetStringAttribute("path");
    std::string tag = trackXml->GetStringAttributeOrDef("tag", "Common");
    Sound::soundSystem.LoadTrack(id, tag, path);
  });
}

void ResourceManager::LoadSounds(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> sampleXml = section->GetFirstChildElement(); sampleXml != NULL;
       sampleXml = sampleXml->GetNextElement()) {
    ReadingContext context(sampleXml);
    std::string name = sampleXml->GetName();
    std::string id = sampleXml->GetStringAttribute("id");
    // Tested before the element's name, so an alias may be an element of any name and needs
    // neither path nor mix.
    if (sampleXml->HasAttribute("aliasOf")) {
      Sound::soundSystem.AddSampleAlias(id, sampleXml->GetStringAttribute("aliasOf"));
      continue;
    }
    if (name != "sample" && name != "sampleEx") {
      ReportMisplacedChild(section, sampleXml, "<sample>, <sampleEx> and elements with \"aliasOf\"");
      return;
    }
    std::string path = sampleXml->GetStringAttribute("path");
    int mix = sampleXml->GetIntAttribute("mix");
    if (name == "sampleEx") {
      // The extended form must give a volume, while pan and panFactor fall back to defaults.
      int volume = sampleXml->GetIntAttribute("volume");
      int pan = sampleXml->GetIntAttributeOrDef("pan", Sound::SoundSystemImpl::DEFAULT_PAN);
      float panFactor = sampleXml->GetFloatAttributeOrDef("panFactor", 1.0f);
      Sound::soundSystem.LoadSampleEx(id, path, mix, volume, pan, panFactor);
    } else {
      Sound::soundSystem.LoadSample(id, path, mix);
    }
  }
}

void ResourceManager::LoadStrings(WeakObjectSmartPointer<XmlElement> section) {
  // Whether an element of the section is a text block, read as a definition, rather than a string.
  static constexpr DataWord<bool> STRING_WORDS[] = {{"string", false}, {"div", true}};
  const auto readString = [this](WeakObjectSmartPointer<XmlElement> stringXml, bool isDiv) {
    ReadingContext context(stringXml);
    if (isDiv) {
      // The definition is held by the manager until Clear, not entered among the strings, so its
      // name is not checked against theirs here.
      _keptObjects.push_back(GetTemplateReader().ReadDefinition(stringXml));
      return;
    }
    std::string name = stringXml->GetStringAttribute("name");
    std::string value = stringXml->GetStringAttribute("value");
    // The map is shared by the lists this manager loads, so a name must be new across them and not
    // just within its section. The first value stays.
    if (_strings.find(name) != _strings.end()) {
      ReportUsedTwice("String name", name);
      return;
    }
    _strings[name] = value;
  };
  ReadChildren(section, ChildCount::ANY, STRING_WORDS, readString);
}

// Loads the one list inside the element once for each file of a folder. For a file "Smoke.Big.PNG"
// the copy gets [name] = "smoke.big" and [ext] = "png", while [directory] is put in as written.
// The copies are loaded one after another, so what earlier files loaded stays if a later one is
// reported.
void ResourceManager::LoadForEachFile(WeakObjectSmartPointer<XmlElement> section) {
  ReadingContext context(section);
  std::string directory = section->GetStringAttribute("directory");
  std::vector<std::string> files =
      DirectoryListing(directory + "\\*", FileAttributesCondition(0, 0).ExcludeDirectories().ExcludeHidden());
  // An empty folder is an error, since the list would otherwise load nothing without a word.
  if (files.empty()) {
    ReportBadAttribute(section, "directory", "a folder that holds a file");
    return;
  }
  WeakObjectSmartPointer<XmlElement> listXml = GetRequiredFirstChild(section);
  if (listXml == NULL) {
    return;
  }
  // A texture set inside the list fills in its own frame numbers.
  const std::vector<std::string> parameters = {"[directory]", "[name]", "[ext]"};
  // The list's parameters are checked once, before the first copy is made, so a mistake in them is
  // told before any file has been loaded.
  if (!HoldsTextParameters(listXml, parameters, {"[frameId]"}, "The list of <ForEachFile>")) {
    return;
  }
  for (const std::string& file : files) {
    std::string fileName = LowerCase(file);
    // The last dot divides the name, so earlier dots stay in [name]. A file without a dot cannot
    // fill [ext] and ends the loop.
    std::string::size_type extPos = fileName.rfind('.');
    if (extPos == std::string::npos) {
      ReportHasNo("The file " + Quoted(file) + " in the folder " + Quoted(directory), "\".\" before an extension",
                  "<ForEachFile> gives the name and the extension apart");
      return;
    }
    // Filling in the parameters changes the element, so each file starts from a fresh copy and
    // listXml keeps its placeholders for the next one.
    ObjectSmartPointer<XmlElement> copy(new XmlElement(listXml));
    TemplateReader& reader = GetTemplateReader();
    reader.DefineText(copy, "[directory]", directory);
    reader.DefineText(copy, "[name]", fileName.substr(0, extPos));
    reader.DefineText(copy, "[ext]", fileName.substr(extPos + 1));
    reader.CheckNoParameters(copy);
    // The copy is a full list with its own root check and sections. Its pixels and frames add to
    // those of the outer list, so a folder of many files is bounded as a whole.
    LoadFromXml(copy);
  }
}

void ResourceManager::LoadTextures2D(WeakObjectSmartPointer<XmlElement> section) {
  LoadTableSection(_textures2D, section, "texture2D", "Texture2D id",
                   [this](WeakObjectSmartPointer<XmlElement> xe) { return ReadTexture2D(xe); });
}

// Makes the record and learns the picture's size; loading is left to LoadTableSection, which also
// takes over ownership of the returned pointer.
RectangleTexture* ResourceManager::ReadTexture2D(WeakObjectSmartPointer<XmlElement> element) {
  std::string path = element->GetStringAttribute("path");
  std::unique_ptr<RectangleTexture> res(new RectangleTexture());
  // Must come before AskPixels, which uses the width and height it fills in.
  res->ReadSize(path);
  ResourceListCost::AskPixels(res->_imageWidth, res->_imageHeight);
  res->_needInMemory = element->GetBoolAttributeOrDef("needInMemory", true);
  if (res->_needInMemory) {
    // Read just for textures kept in memory; for others the attribute is not looked at.
    res->_opacityLevel = ReadAttributeOrDef(element, "opacityLevel", bounds::DEFAULT_OPACITY_LEVEL, bounds::OPACITY_LEVEL);
  }
  return res.release();
}

void ResourceManager::LoadFrameAnimations(WeakObjectSmartPointer<XmlElement> section) {
  LoadTableSection(_frameAnimations, section, "animation", "Frame animation id",
                   [this](WeakObjectSmartPointer<XmlElement> xe) { return ReadFrameAnimation(xe); });
}

// Checks the numbering, counts the frames and their pictures, and returns a record that
// LoadTableSection owns and may upload.
FrameAnimation* ResourceManager::ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> element) {
  std::string path = element->GetStringAttribute("path");
  std::string prefix = element->GetStringAttribute("prefix");
  std::string format = element->GetStringAttribute("format");
  // An animation of no frame has no frame to show: whoever plays it would index an empty list.
  const int keys = ReadAttribute(element, "keys", Between(1, MAX_FRAME_FILES));
  int start = element->GetIntAttribute("start");
  int step = element->GetIntAttribute("step");
  bool needTexturesInMemory = element->GetBoolAttributeOrDef("needTexturesInMemory", false);
  // Every frame number, and the width the numbers are padded to (start + keys), must be an int.
  const long long last = start + (static_cast<long long>(keys) - 1) * step;
  // With start 10, step 2 and 5 keys, the last number is 10 + 4 * 2 = 18 and start + keys is 15.
  // The numbers between lie between start and last, so testing the last is enough, also for a
  // negative step. The sums are 64-bit, so they can be tested before they would overflow an int.
  const bool fits =
      Int::MIN_VALUE <= last && last <= Int::MAX_VALUE && static_cast<long long>(start) + keys <= Int::MAX_VALUE;
  RequireAttribute(element, "step", fits, "such that every frame number, and \"start\" + \"keys\", fits an int");
  ResourceListCost::AskFrames(keys);
  std::unique_ptr<FrameAnimation> animation(
      new FrameAnimation(path, prefix, format, keys, start, step, needTexturesInMemory));
  for (int i = 0; i < keys; ++i) {
    // The animation gives the file names, so it has to exist first, but each picture is asked for
    // by its size before the table uploads any frame.
    ResourceListCost::AskPicture(animation->FrameFileName(i));
  }
  return animation.release();
}

void ResourceManager::LoadOldAnimations(WeakObjectSmartPointer<XmlElement> section) {
  for (WeakObjectSmartPointer<XmlElement> animationXml = section->GetFirstChildElement("animation");
       animationXml != NULL; animationXml = animationXml->GetNextElement("animation")) {
    ReadingContext context(animationXml);
    // An old animation has no path or group attribute, so fixed words fill those places. No upload
    // follows, as ReadOldAnimation has already fetched the sheet.
    _oldAnimations.Add(_oldAnimations.ReadElement(animationXml, "Old animation id",
                                                  [this](WeakObjectSmartPointer<XmlElement> xe) {
                                                    return ReadOldAnimation(xe);
                                                  }),
                       "None", "Common");
  }
}

OldAnimation* ResourceManager::ReadOldAnimation(WeakObjectSmartPointer<XmlElement> element) {
  std::unique_ptr<OldAnimation> res(new OldAnimation());
  std::string texture = element->GetStringAttribute("texture");
  // A leading '#' names a texture2D of the table, counted when its own entry was read. Anything
  // else, an empty name included, is treated as a file and counted here before it is loaded.
  const bool ownSheet = texture.empty() || texture[0] != '#';  // a picture file, loaded here
  if (ownSheet) {
    ResourceListCost::AskPicture(texture);
  }
  res->texture = GetRectangleTexture(texture);
  if (ownSheet) {
    // The animation owns just a sheet loaded for it. A '#' sheet belongs to the texture table, and
    // owning it here too would free it twice.
    res->_ownSheet.reset(res->texture);
  }
  WeakObjectSmartPointer<XmlElement> frames = element->GetRequiredChild("frames");
  ReadingContext framesContext(frames);
  // A frame lies on the sheet, and the played range among the frames.
  res->width = ReadAttribute(frames, "width", Between(1, res->texture->_imageWidth));
  res->height = ReadAttribute(frames, "height", Between(1, res->texture->_imageHeight));
  // The frames lie on the sheet, row by row: a count beyond them would be drawn from past its end.
  const int framesPerRow = res->texture->_imageWidth / res->width;
  // Whole frames only: a 256 x 128 sheet with 60 x 60 frames gives 4 a row and 2 rows, so count
  // may be 1 to 8. The lower bound of 1 on width and height keeps these divisions from dividing by
  // zero.
  const int rows = res->texture->_imageHeight / res->height;
  res->_iFramesCount = ReadAttribute(frames, "count", Between(1, framesPerRow * rows));
  // The count has to be set before this, as it bounds both last and first: with 8 frames they may
  // be 0 to 7.
  res->SetLastFrame(ReadAttribute(frames, "last", Between(0, res->_iFramesCount - 1)));
  res->SetFirstFrame(ReadAttribute(frames, "first", Between(0, res->_iFramesCount - 1)));
  // Frames are counted on the image, but texture coordinates are shares of the texture, whose size
  // is held separately. A frame 64 wide on a texture 256 wide gives 0.25.
  res->uSize = static_cast<float>(res->width) / static_cast<float>(res->texture->_textureWidth);
  res->vSize = static_cast<float>(res->height) / static_cast<float>(res->texture->_textureHeight);
  WeakObjectSmartPointer<XmlElement> playback = element->GetRequiredChild("playback");
  ReadingContext playbackContext(playback);
  // A rate of 0 would divide by zero, which the game's own code traps.
  const int fps = ReadAttribute(playback, "fps", OLD_ANIMATION_FPS);
  // Seconds a frame is shown: 25 fps gives 0.04, and the rule's ends give 1 and 0.001.
  res->frameTime = 1.0f / static_cast<float>(fps);
  res->playing = Bool::ParseDigit(playback->GetStringAttribute("play"));
  if (Bool::ParseDigit(playback->GetStringAttribute("loop"))) {
    // The flags are separate bits: 4 for loop, 2 for pingpong, 1 for backward. A looping backward
    // animation without pingpong has 5.
    res->flags |= 4;
  }
  if (Bool::ParseDigit(playback->GetStringAttribute("forward"))) {
    res->direction = 1;
    // The starting frame depends on the direction, so the first and last frames must have been set
    // above.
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
