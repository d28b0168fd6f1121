// DelayText and DelayTextBlock: text lines that appear at a set moment and fade in, and a positioned
// list of them that starts after a delay.
#pragma once

#include <string>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/ReadingContext.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

class XmlElement;

// One line of text, drawn with its pictures once its clock passes its start time and faded in over
// its time. The owner advances the clock and may move, hide or decorate the line.
class DelayText {
 public:
  struct Picture {
    UsingPointer<Texture> texture;
    int x;
    int y;
  };

  // Reads x, y, font, text, align ("Left", "Right", "Center"), vertical, time and startTime.
  explicit DelayText(WeakObjectSmartPointer<XmlElement> xe);

  // Nothing before the start time or while hidden; from then on the alpha grows over the time and
  // stays full afterwards. A line without fade time shows at full alpha as soon as its clock passes
  // its start.
  void Draw();

  int x;
  int y;
  std::string font;
  std::string text;
  int align;  // the alignment code of RenderDevice::PrintString: 0 left, 1 right, 2 centre
  bool vertical;
  std::vector<Picture> pictures;
  float startTime;  // seconds on the clock
  float time;       // seconds of the fade-in
  float clock;
  bool visible;
};

// Lines positioned relative to (x, y); the block's clock runs until its start time, then the lines'.
class DelayTextBlock {
 public:
  // Reads x, y, startTime and the first "line" element with every element after it.
  explicit DelayTextBlock(WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt);
  void Draw();
  // Replaces the first occurrence of placeholder in the first line holding it; returns that line's
  // index. The placeholder must occur in the block.
  int ReplacePlaceholder(const std::string& placeholder, const std::string& replacement);

  float startTime;
  int x;
  int y;
  std::vector<DelayText> lines;
  float clock;
  // Its element, named when a placeholder is not there.
  KeptPlace place = KeptPlace::NONE;
};
