// NativeTextureStorage: where a native texture's pixels come from and stay, its image size, and the opacity bits of its hit tests.
#pragma once

#include <string>

#include "core/DynamicArray.h"
#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/XmlElement.h"
#include "graphics/NativeTextureLoader.h"

// Pixels are A8R8G8B8 words, rows from the bottom up, packed; pixel (x, y) counts y from the bottom.
// A Load must be followed by an Unload before the next Load.
class NativeTextureStorage : public virtual Interface {
 public:
  // Reads "opacityLevel" (default 128, 0..256); the size stays unknown until a kind sets it.
  NativeTextureStorage(WeakObjectSmartPointer<NativeTextureLoader> loader, WeakObjectSmartPointer<XmlElement> element);

  virtual void Load() = 0;
  virtual void Unload() = 0;

  // (0, 0, width, height); fails while the size is unknown.
  Rect GetRectangle();
  // Need the opacity map of the first upload; false outside the image.
  bool IsPointOpaque(const Point& p);
  bool IsPointTransparent(const Point& p);

  // One bit per pixel, bit i % 8 of byte i / 8 for i = y × width + x, set where alpha >= _opacityLevel;
  // empty until the first upload, then never rebuilt.
  DynamicArray<BYTE> _opacityMap;
  int _opacityLevel;
  WeakObjectSmartPointer<NativeTextureLoader> _loader;
  int _width;   // 0 while unknown
  int _height;  // 0 while unknown

 protected:
  // A known size; a size that is no power of two when one is required is a data error naming path.
  void CheckSize(bool requirePowerOfTwo, const std::string& path);
  void BuildOpacityMap(const BYTE* pixels);
  // The opacity map (the first time), then the loader's upload at the image size.
  void Upload(const BYTE* pixels);

 private:
  bool OpacityBit(const Point& p, bool& inside);
};

// Keeps the decoded pixels in memory; the file is read once, at construction.
class NativeTextureMemoryStorage : public NativeTextureStorage {
 public:
  NativeTextureMemoryStorage(WeakObjectSmartPointer<NativeTextureLoader> loader, WeakObjectSmartPointer<XmlElement> element,
                             bool requirePowerOfTwo);

  DynamicArray<BYTE> _data;
};

// The pixels live either in memory or on the device, never in both: an unload reads them back.
class NativeTextureReverseMemoryStorage : public NativeTextureMemoryStorage {
 public:
  using NativeTextureMemoryStorage::NativeTextureMemoryStorage;
  // Its pixels must be back in memory: the texture must be unloaded first.
  ~NativeTextureReverseMemoryStorage() noexcept(false) override;
  void Load() override;
  void Unload() override;
};

// The pixels stay in memory also while they are on the device.
class NativeTextureKeepingMemoryStorage : public NativeTextureMemoryStorage {
 public:
  NativeTextureKeepingMemoryStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                    WeakObjectSmartPointer<XmlElement> element, bool requirePowerOfTwo);
  void Load() override;
  void Unload() override;
};

// Decodes the image file again at every load and keeps no pixels.
class NativeTextureDiskStorage : public NativeTextureStorage {
 public:
  NativeTextureDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader, WeakObjectSmartPointer<XmlElement> element);

  std::string _path;

 protected:
  // The image size from the file's header alone; a header that tells none is the image loader's
  // report of the picture.
  void ReadSize();
  // Decodes the file into the image loader's shared buffer and takes its size.
  void ReadImage();
};

// Knows the size from construction on; a file whose size changed fails the next load.
class NativeTexturePreloadDiskStorage : public NativeTextureDiskStorage {
 public:
  NativeTexturePreloadDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                  WeakObjectSmartPointer<XmlElement> element, bool requirePowerOfTwo);
  void Load() override;
  void Unload() override;
};

// Knows the size only while loaded; a picture that cannot be read is told when its list is read.
class NativeTextureOnQueryDiskStorage : public NativeTextureDiskStorage {
 public:
  NativeTextureOnQueryDiskStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                  WeakObjectSmartPointer<XmlElement> element, bool requirePowerOfTwo);
  void Load() override;
  void Unload() override;

  bool _requirePowerOfTwo;
};
