// TextureContainer: reading the entries, drawing them and asking their opacity.
#include "controls/TextureContainer.h"

#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"
#include "graphics/ResourceManager.h"

// The entries keep the order of the XML, and both methods below walk them in that order, so a
// later texture is drawn over an earlier one.
TextureContainer::TextureContainer(WeakObjectSmartPointer<XmlElement> xe) {
  if (xe == NULL) {
    return;
  }
  for (WeakObjectSmartPointer<XmlElement> item = xe->GetFirstChildElement("texture"); item != NULL;
       item = item->GetNextElement("texture")) {
    Entry entry;
    entry.texture = Core::resourceManager.GetTexture(item->GetStringAttribute("textureId"));
    entry.at.x = ReadAttribute(item, "x", bounds::COORDINATE);
    entry.at.y = ReadAttribute(item, "y", bounds::COORDINATE);
    _entries.push_back(entry);
  }
}

void TextureContainer::DrawTextures() {
  for (Entry& entry : _entries) {
    entry.texture.GetPointer()->Draw(entry.at.x, entry.at.y);
  }
}

bool TextureContainer::IsPointOpaqueInContainer(const Point& p) {
  for (Entry& entry : _entries) {
    // Subtracting the offset turns p into the texture's own coordinates: with the texture at (10,
    // 5), p = (12, 9) asks about (2, 4). The first opaque hit ends the search.
    if (entry.texture.GetPointer()->IsPointOpaque(p - entry.at)) {
      return true;
    }
  }
  return false;
}
