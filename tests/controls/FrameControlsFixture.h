// Frame and mask tests: element texts of the frames, colour rectangles, raising textures and masks, and the lift sample.
#pragma once

#include <string>

#include "ButtonFixture.h"

namespace frametest {

inline std::string PositionElement(int x, int y) {
  return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
// An empty text leaves the element out altogether, so a control without children gets no
// <children> rather than an empty one.
inline std::string Children(const std::string& children) {
  return children.empty() ? "" : "<children>" + children + "</children>";
}

// The numbers go into the text unchecked, so a test can build sizes such as 0 that the control has
// to refuse.
inline std::string RectangleFrame(int x, int y, int width, int height, const std::string& children) {
  return "<RectangleFrameControl width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\">" +
         PositionElement(x, y) + Children(children) + "</RectangleFrameControl>";
}
// The size sits in a <rectangle> child, not on the control's own element, so a size failure names
// <rectangle>.
inline std::string ColorRectangle(int x, int y, int width, int height, const std::string& color,
                                  const std::string& children = "") {
  return "<ColorRectangleControl>" + PositionElement(x, y) + Children(children) + "<rectangle width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/><color value=\"" + color +
         "\"/></ColorRectangleControl>";
}
// The alpha is passed as text so that a failure can be matched against the exact spelling, such as
// "-0.1".
inline std::string RaisingTexture(const std::string& textureId, int x, int y, int shift, const std::string& alpha,
                                  const std::string& children = "") {
  return "<RaisingTextureControl>" + PositionElement(x, y) + Children(children) + "<texture textureId=\"" +
         textureId + "\"/><shift value=\"" + std::to_string(shift) + "\"/><shadow alpha=\"" + alpha +
         "\"/></RaisingTextureControl>";
}
// A mask rectangle (x, y, width, height) in a mask control at (0, 0).
inline std::string RectangleMask(int x, int y, int width, int height, const std::string& children) {
  return "<RectangleChildrenMaskControl>" + PositionElement(0, 0) + Children(children) + "<mask x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\"/></RectangleChildrenMaskControl>";
}
// The mask takes only a texture id: x and y place the control itself, unlike RectangleMask, whose
// numbers place the mask.
inline std::string TextureMask(const std::string& textureId, int x, int y, const std::string& children) {
  return "<TextureChildrenMaskControl>" + PositionElement(x, y) + Children(children) + "<mask textureId=\"" +
         textureId + "\"/></TextureChildrenMaskControl>";
}

// The button fixture with the sample a raising texture plays as it lifts.
class FrameTest : public buttontest::ButtonTest {
 protected:
  ~FrameTest() noexcept override {}
  void SetUp() override {
    buttontest::ButtonTest::SetUp();
    Sound::soundSystem.LoadSample("button_up_moving", "button_up_moving.wav", 64);
    // Calls made while loading are dropped, so that Calls().at(0) below is the call made by
    // PlaySample.
    _bass.ClearCalls();
    Sound::soundSystem.PlaySample("button_up_moving");
    // The text before the first comma identifies the sample in the recorded calls and becomes its
    // key in _sampleNames. A call without a comma would be used whole, because substr accepts npos
    // as a length.
    const std::string call = _bass.Calls().at(0);
    _sampleNames[call.substr(0, call.find(','))] = "button_up_moving";
    // The trial play is wiped from the record, or a test would count it as a sound of its own.
    _bass.ClearCalls();
  }
};

}  // namespace frametest
