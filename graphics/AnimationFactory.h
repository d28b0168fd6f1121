// AnimationFactory: builds an animation of the kind named by an element of an "Animations" section.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"

// The animation that xe, a child of section, names by its element: "SubsetAnimation",
// "TextureSetAnimation", "OneTextureAnimation", "PackedOneTextureAnimation" or "CutJoinAnimation". Any
// other element may not stand in section, which is reported, and gives null. The caller reads the id.
ObjectSmartPointer<Animation> CreateAnimationFromXml(WeakObjectSmartPointer<XmlElement> section,
                                                     WeakObjectSmartPointer<XmlElement> xe);
