// CreditsControl: reading the entries, the rise of the column, and drawing it centred on the position.
#include "controls/CreditsControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "core/Int.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateLib.h"

namespace {

// Turns the children of an XML element into a column of entries and draws it while it rises. The
// constructor finds the element that holds the entries, and ReadItem appends one entry with its
// height for each child it knows. Update only moves _scrollOffset; Draw stacks the entries
// downwards by their heights and, knowing the total afterwards, decides whether to set the offset
// back.
const std::string BLANK = "blank";

}  // namespace

CreditsControl::CreditsControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _speed(1.0f), _scrollOffset(0.0f) {
  WeakObjectSmartPointer<XmlElement> textXml = xe->GetRequiredChild("text");
  const float lineSpacing = ReadAttributeOrDef(textXml, "height", 1.0f, bounds::FACTOR);
  // Pixels a second, either way: the column's offset and the heights it is compared with stay finite.
  _speed = ReadAttributeOrDef(textXml, "speed", 1.0f, bounds::FLOAT_COORDINATE);
  // Speed and line spacing come from "text" even when a template supplies the entries.
  WeakObjectSmartPointer<XmlElement> entries = textXml;
  if (textXml->HasAttribute("resourceName")) {
    entries = TemplateLib::GetTemplate(textXml->GetStringAttribute("resourceName"));
    TemplateLib::CheckNoParameters(entries);
  }
  for (WeakObjectSmartPointer<XmlElement> itemXml = entries->GetFirstChildElement(); itemXml != NULL;
       itemXml = itemXml->GetNextElement()) {
    ReadItem(entries, itemXml, lineSpacing);
  }
}

void CreditsControl::ReadItem(WeakObjectSmartPointer<XmlElement> entries, WeakObjectSmartPointer<XmlElement> itemXml,
                              float lineSpacing) {
  CreditsItem item;
  const std::string name = itemXml->GetName();
  // Only the first five characters are compared, so "blank40" matches and the rest, "40", becomes
  // a gap of 40 pixels.
  if (name.compare(0, BLANK.size(), BLANK) == 0) {
    ReadingContext context(itemXml);
    item.height = static_cast<float>(CheckValue(name, Int::Parse(name.substr(BLANK.size())), bounds::PIXELS));
  } else if (name == "image") {
    item.texture = Core::resourceManager.GetTexture(itemXml->GetStringAttribute("texture"));
    item.height = static_cast<float>(item.texture->GetRectangle().height);
  } else if (name == "line") {
    item.font = itemXml->GetStringAttribute("font");
    item.text = itemXml->GetText();
    item.height = Render::device.GetFontHeight(item.font) * lineSpacing;
  } else {
    ReportMisplacedChild(entries, itemXml, "<blankN> (N pixels of space), <image> and <line>");
    // An unknown element is left out of the column; the entries after it are still read.
    return;
  }
  _items.push_back(item);
}

void CreditsControl::Update(float dt) { _scrollOffset += _speed * dt; }

void CreditsControl::Draw() {
  const Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), at.y + _scrollOffset, 0.0f);
  float y = 0.0f;
  for (const CreditsItem& item : _items) {
    // The height comes off before drawing because y is the entry's lower edge. Entries 20 and 30
    // high are drawn at -20 and -50, and the column restarts once the offset exceeds 50.
    y -= item.height;
    if (item.texture != NULL) {
      const int width = item.texture->GetRectangle().width;
      item.texture->DrawAtFPoint(FPoint(static_cast<float>(-width / 2), y));
    } else if (!item.text.empty()) {
      Render::device.SetCurrentFont(item.font);
      const int width = Render::device.GetStringWidth(item.text, item.font);
      Render::device.PrintString(-width / 2, static_cast<int>(y), item.text, 1.0f, 0, false);
    }
  }
  Render::device.PopMatrix();
  // Once the column's bottom has risen above the position, it starts again from the top.
  if (y + _scrollOffset > 0.0f) {
    _scrollOffset = 0.0f;
  }
}
