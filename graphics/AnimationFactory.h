// AnimationFactory: builds an animation of the kind named by an element of an "Animations" section.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/Animation.h"

// "SubsetAnimation", "TextureSetAnimation", "OneTextureAnimation", "PackedOneTextureAnimation" or
// "CutJoinAnimation"; any other name fails. The caller reads the id.
ObjectSmartPointer<Animation> CreateAnimationFromXml(WeakObjectSmartPointer<XmlElement> xe);
