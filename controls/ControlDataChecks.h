// The check of control data that several controls share beyond a number's rule: textures that fit each other.
#pragma once

#include <string>

#include "core/DataChecks.h"
#include "core/ObjectSmartPointer.h"
#include "core/Rect.h"
#include "core/XmlElement.h"

// How a texture must fit the one it is measured against: both width and height, or the height alone.
enum class TextureFit { SAME_SIZE, SAME_HEIGHT };

// Reports, at textures' place, that the texture its attribute id names (of rectangle rect) does not fit
// the one its attribute modelId names (of rectangle model): it must be `a texture of the size of
// "modelId"`, or `a texture as high as "modelId"`.
void CheckTextureFits(WeakObjectSmartPointer<XmlElement> textures, const char* id, const Rect& rect,
                      const char* modelId, const Rect& model, TextureFit fit = TextureFit::SAME_SIZE,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
