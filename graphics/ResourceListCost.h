// What one resource list asks for in all: the decoded pixels of the pictures its entries name and the
// frames of its animations, each bounded over the whole list.
#pragma once

#include <cstdint>
#include <string>

// Each value of a list keeps its own rule (a picture of at most 1024 x 1024 pixels, an animation of at
// most 10000 frames); these bounds keep a list of many such entries from asking for gigabytes. What an
// entry asks for is counted before it is built, so a list past a bound is told at the entry that passes
// it, before that entry decodes a picture or makes a frame.
class ResourceListCost {
 public:
  // The most bytes of decoded pixels (4 a pixel) that the pictures one list names may take: the pixels
  // of 16 pictures of the largest size, over four times what the largest sample list asks for.
  static constexpr std::int64_t MAX_PIXEL_BYTES = std::int64_t{64} << 20;
  // The most frames that the animations one list defines may ask for: ten animations of the most frames
  // one may hold, over a hundred times what the sample lists ask for.
  static constexpr std::int64_t MAX_FRAMES = 100000;

  // While alive, a list is being loaded. The outermost one starts from nothing; a list loaded inside it
  // (a filled-in copy of its ForEachFile) counts with it. Outside every list nothing is counted.
  ResourceListCost();
  ~ResourceListCost();
  ResourceListCost(const ResourceListCost&) = delete;
  ResourceListCost& operator=(const ResourceListCost&) = delete;

  // An entry's picture, at the size its header tells (or its JPEG pair's); one whose header tells no
  // size costs nothing here, and its load tells what is wrong with it.
  static void AskPicture(const std::string& fileName);
  // A picture whose size is known.
  static void AskPixels(int width, int height);
  // Frames that an animation makes or holds.
  static void AskFrames(int count);

  // What the list being loaded has asked for so far; 0 outside every list.
  static std::int64_t PixelBytesAsked() { return _lists == 0 ? 0 : _pixelBytes; }
  static std::int64_t FramesAsked() { return _lists == 0 ? 0 : _frames; }

 private:
  static int _lists;                // the lists being loaded, one inside another
  static std::int64_t _pixelBytes;  // what the outermost list has asked for so far
  static std::int64_t _frames;
};
