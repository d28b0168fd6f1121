// CreditsControl: a column of centred text lines, pictures and gaps that rises past its position, over and over.
#pragma once

#include <string>
#include <vector>

#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/Control.h"

// One entry of the column: a text line (text and font), a picture (texture) or a gap (neither).
struct CreditsItem {
  std::string text;                // empty for pictures and gaps
  std::string font;                // empty for pictures and gaps
  float height = 0.0f;             // pixels the entry takes in the column
  UsingPointer<Texture> texture;  // empty for text lines and gaps
};

// Reads the child "text" with "height" (line spacing factor, default 1), "speed" (pixels per
// second, default 1) and the optional "resourceName" of a template that holds the entries instead
// of "text". Entries, first on top, hang below the position: "blank<N>" is a gap of N pixels,
// "image" a picture (attribute "texture") and "line" a text (attribute "font", the element's text).
// The column rises at the speed and starts again once all of it has passed above the position.
class CreditsControl : public MouseTransparentControl {
 public:
  CreditsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetScrollOffset() const { return _scrollOffset; }
  const std::vector<CreditsItem>& GetItems() const { return _items; }

 private:
  // One item of entries, the element that holds the column's items.
  void ReadItem(WeakObjectSmartPointer<XmlElement> entries, WeakObjectSmartPointer<XmlElement> itemXml,
                float lineSpacing);

  float _speed;         // pixels per second
  float _scrollOffset;  // pixels the column has risen since it last started
  std::vector<CreditsItem> _items;
};
