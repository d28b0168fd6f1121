// TextureFactory: builds a texture of the right class from a "texture" element.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/Texture.h"

// "kind" "partial" or "extension" makes those textures; any other kind (default "native") makes a
// native texture whose upload policy is "upload" ("always", "manual" or "refcount") and whose
// variant is power-of-two exactly when the render device requires it.
ObjectSmartPointer<Texture> CreateTextureFromXml(WeakObjectSmartPointer<XmlElement> element);
