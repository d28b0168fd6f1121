// ResourceTable: the records of one older resource kind by id, each with its load state, image path and upload group.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "app/RectangleTexture.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/XmlElement.h"
#include "graphics/FrameAnimation.h"
#include "graphics/OldAnimation.h"

// What one record's upload and release do to its device textures, per kind. Old animations are
// never uploaded or released by group.
inline void UploadResource(RectangleTexture* texture, const std::string& path) {
  texture->LoadFromFile(path);
  texture->Upload();
}
inline void ReleaseResource(RectangleTexture* texture) { Render::device.ReleaseTexture(texture); }
inline void UploadResource(FrameAnimation* animation, const std::string&) { animation->LoadFrames(); }
inline void ReleaseResource(FrameAnimation* animation) { animation->ReleaseFrames(); }
inline void UploadResource(OldAnimation*, const std::string&) {}
inline void ReleaseResource(OldAnimation*) {}

// T is RectangleTexture, FrameAnimation or OldAnimation. The table owns its resources; every walk
// over the records runs in the order of the ids.
template <class T>
class ResourceTable {
 public:
  struct Record {
    T* resource;       // owned
    bool loaded;       // whether the resource has its device textures now
    std::string path;  // the element's "path"; "None" for old animations
    std::string group; // the upload group
  };

  ResourceTable() = default;
  // Only deletes: at exit the render device may be gone, and each object gives back a device
  // texture it still holds by itself (a texture outliving the device is cut loose from it).
  ~ResourceTable() {
    for (auto& entry : _resource) {
      delete entry.second.resource;
    }
  }
  ResourceTable(const ResourceTable&) = delete;
  ResourceTable& operator=(const ResourceTable&) = delete;

  // resource is (id, object); the table takes the object, not yet loaded. Ids are unique.
  void Add(const std::pair<std::string, T*>& resource, const std::string& path, const std::string& group) {
    Assert(_resource.find(resource.first) == _resource.end());
    _resource.insert(std::make_pair(resource.first, Record{resource.second, false, path, group}));
  }

  // (id, the object that reader makes of the element); the id is read first and must be new in the
  // table: one used twice is a data error that names it, kind saying what it is ("Texture2D id").
  template <class Reader>
  std::pair<std::string, T*> ReadElement(WeakObjectSmartPointer<XmlElement> element, const char* kind, Reader reader) {
    std::string id = element->GetStringAttribute("id");
    if (_resource.find(id) != _resource.end()) {
      ReportUsedTwice(kind, id);
    }
    T* res = reader(element);
    Assert(res != NULL);
    return std::make_pair(id, res);
  }

  // The object of the record with this id; an unknown id is a data error.
  T* Get(const std::string& id) {
    auto i = _resource.find(id);
    if (i == _resource.end()) {
      // "Resource 'x' not found": the engine's long-standing words for every table, kept as they read.
      ReportNotFound("Resource", id, NameShown::IN_APOSTROPHES);
      return nullptr;
    }
    return i->second.resource;
  }

  // An unknown id or a loaded record does nothing.
  void Upload(const std::string& id) {
    auto i = _resource.find(id);
    if (i != _resource.end()) {
      UploadIfNotLoaded(i->second);
    }
  }

  void UploadGroup(const std::string& group) {
    for (auto& entry : _resource) {
      if (entry.second.group == group) {
        UploadIfNotLoaded(entry.second);
      }
    }
  }

  void ReleaseGroup(const std::string& group) {
    for (auto& entry : _resource) {
      if (entry.second.group == group) {
        ReleaseIfLoaded(entry.second);
      }
    }
  }

  // Releases what is loaded and deletes every resource.
  void Clear() {
    for (auto& entry : _resource) {
      ReleaseIfLoaded(entry.second);
      delete entry.second.resource;
    }
    _resource.clear();
  }

  std::map<std::string, Record> _resource;

 private:
  static void UploadIfNotLoaded(Record& record) {
    if (!record.loaded) {
      record.loaded = true;
      UploadResource(record.resource, record.path);
    }
  }
  static void ReleaseIfLoaded(Record& record) {
    if (record.loaded) {
      record.loaded = false;
      ReleaseResource(record.resource);
    }
  }
};
