// FrameAnimation: a sequence of numbered image files, one RectangleTexture per frame.
#pragma once

#include <string>
#include <vector>

#include "app/RectangleTexture.h"

class FrameAnimation {
 public:
  // Keeps the values and makes keys empty frames (linear filtering; with needTexturesInMemory each
  // keeps an opacity mask). No file is read yet.
  FrameAnimation(const std::string& path, const std::string& prefix, const std::string& format, int keys,
                 int start, int step, bool needTexturesInMemory);
  ~FrameAnimation();
  FrameAnimation(const FrameAnimation&) = delete;
  FrameAnimation& operator=(const FrameAnimation&) = delete;

  // The file of frame i: _path + _prefix + the number start + i × step, zero-padded to the length of
  // the decimal text of _start + _keys, then "." + _format.
  std::string FrameFileName(int i) const;
  // Loads and uploads every frame from its file.
  void LoadFrames();
  // Releases every frame's device texture, in order.
  void ReleaseFrames();

  std::vector<RectangleTexture*> _frames;  // owned, in frame order
  std::string _path;
  std::string _prefix;
  std::string _format;
  int _start;
  int _step;
  int _keys;
};
