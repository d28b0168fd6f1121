// The readings and checks of control data that several controls share beyond a number's rule.
#pragma once

#include <string>

#include "core/DataChecks.h"
#include "core/ObjectSmartPointer.h"
#include "core/Rect.h"
#include "core/XmlElement.h"

// Calls read(child) for each child element of holder, which must hold at least one and only
// <childName>: none is reported as GetRequiredFirstChild does, and another element as misplaced,
// which ends the walk. Whether every child was read.
template <class Read>
bool ReadEachChild(WeakObjectSmartPointer<XmlElement> holder, const std::string& childName, const Read& read) {
  for (WeakObjectSmartPointer<XmlElement> child = GetRequiredFirstChild(holder); child != NULL;
       child = child->GetNextElement()) {
    if (child->GetName() != childName) {
      ReportMisplacedChild(holder, child, "<" + childName + ">");
      return false;
    }
    read(child);
  }
  return true;
}

// Reports, at xe's place, that its attribute name repeats what an element of its kind before it gave:
// it must be `a <what> that no <element> before it has`. isNew: whether no sibling before xe gave it.
// file and line, here and below: the check's.
void CheckNewAmongSiblings(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, bool isNew,
                           const std::string& what, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE());

// How a texture must fit the one it is measured against: both width and height, or the height alone.
enum class TextureFit { SAME_SIZE, SAME_HEIGHT };

// Reports, at textures' place, that the texture its attribute id names (of rectangle rect) does not fit
// the one its attribute modelId names (of rectangle model): it must be `a texture of the size of
// "modelId"`, or `a texture as high as "modelId"`.
void CheckTextureFits(WeakObjectSmartPointer<XmlElement> textures, const char* id, const Rect& rect,
                      const char* modelId, const Rect& model, TextureFit fit = TextureFit::SAME_SIZE,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE());
