// TextureSetAnimation: frames built from one texture description by filling in each frame's number.
#pragma once

#include <string>

#include "graphics/OwningAnimation.h"

// Frame i is the "texture" child with "[frameId]" replaced by start + i × step, zero-padded to the
// largest digit count of all the frame numbers.
class TextureSetAnimation : public OwningAnimation {
 public:
  explicit TextureSetAnimation(WeakObjectSmartPointer<XmlElement> xe);
  ~TextureSetAnimation() noexcept(false) override = default;

  // The length of n's decimal text, the sign counted.
  static int DigitCount(int n);
  // n's decimal text with zeros in front up to len characters.
  static std::string FrameIdText(int n, std::string::size_type len);
};
