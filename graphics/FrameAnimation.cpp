// FrameAnimation: frame file names, loading and releasing the frames.
#include "graphics/FrameAnimation.h"

#include "app/RenderDevice.h"
#include "core/Int.h"

// Makes one texture object per numbered image up front, then fills them from files and gives back
// their device side in separate steps, while the objects themselves last until the destructor.
FrameAnimation::FrameAnimation(const std::string& path, const std::string& prefix, const std::string& format,
                               int keys, int start, int step, bool needTexturesInMemory)
    : _path(path), _prefix(prefix), _format(format), _start(start), _step(step), _keys(keys) {
  for (int i = 0; i < _keys; ++i) {
    RectangleTexture* frame = new RectangleTexture(needTexturesInMemory);
    frame->_filter = 1;
    _frames.push_back(frame);
  }
}

FrameAnimation::~FrameAnimation() {
  for (RectangleTexture* frame : _frames) {
    delete frame;
  }
}

std::string FrameAnimation::FrameFileName(int i) const {
  std::string number = Int::ToString(_start + i * _step);
  // With _start 0, _step 1 and _keys 10 the width is that of "10", so frame 3 becomes "03"; a
  // longer number is kept whole.
  const size_t width = Int::ToString(_start + _keys).size();
  while (number.size() < width) {
    number = "0" + number;
  }
  return _path + _prefix + number + "." + _format;
}

void FrameAnimation::LoadFrames() {
  // Indexes _frames by _keys, so the two must stay equal, as the constructor leaves them.
  for (int i = 0; i < _keys; ++i) {
    RectangleTexture* frame = _frames[i];
    frame->LoadFromFile(FrameFileName(i));
    frame->_filter = 1;
    frame->Upload();
  }
}

void FrameAnimation::ReleaseFrames() {
  // The pointers stay in _frames for the destructor to delete.
  for (RectangleTexture* frame : _frames) {
    Render::device.ReleaseTexture(frame);
  }
}
