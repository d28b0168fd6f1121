// OldAnimation: choosing the played range and the current frame.
#include "graphics/OldAnimation.h"

#include "core/AssertionFailed.h"

void OldAnimation::SetFirstFrame(int iFrame) {
  Assert(0 <= iFrame && iFrame < _iFramesCount);
  first = iFrame;
}

void OldAnimation::SetLastFrame(int iFrame) {
  Assert(0 <= iFrame && iFrame < _iFramesCount);
  last = iFrame;
}

void OldAnimation::SetFrame(int i) {
  // A frame of no width, or wider than the sheet, would divide by zero.
  Assert(width > 0);
  int framesPerRow = texture->_imageWidth / width;
  Assert(framesPerRow > 0);
  int r = i % (last + 1);
  if (r < first) {
    r = r + first < 0 ? r + last + 1 : r + first;
  }
  current = r;
  int row = current / framesPerRow;
  int column = current % framesPerRow;
  uLeft = static_cast<float>(width * column) / texture->_textureWidth;
  uRight = uLeft + uSize;
  vTop = 1.0f - static_cast<float>(height * row) / texture->_textureHeight;
  vBottom = vTop - vSize;
}
