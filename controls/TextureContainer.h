// TextureContainer: a list of textures, each drawn at its own offset.
#pragma once

#include <vector>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

class XmlElement;

class TextureContainer {
 public:
  struct Entry {
    Point at;  // relative to the owner's drawing origin
    UsingPointer<Texture> texture;
  };

  // The "texture" children of the element ("textureId", "x", "y", all required); a null element gives none.
  explicit TextureContainer(WeakObjectSmartPointer<XmlElement> xe);

  // Every texture in order, at its offset from the current transform's origin.
  void DrawTextures();
  // Whether some texture, asked in order, is opaque at p relative to the owner's origin.
  bool IsPointOpaqueInContainer(const Point& p);

  std::vector<Entry> _entries;
};
