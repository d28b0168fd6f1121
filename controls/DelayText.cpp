// DelayText and DelayTextBlock: reading, clocks and fading.
#include "controls/DelayText.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"

namespace {

// Reads timed text lines from XML and draws them once their clocks allow it. A DelayTextBlock
// first runs its own clock up to startTime, and only then do its updates advance the clocks of its
// lines. Each DelayText works out its alpha from its own clock when drawn, so a line's startTime
// counts from the end of the block's delay.
int AlignCode(WeakObjectSmartPointer<XmlElement> xe) {
  static constexpr DataWord<int> ALIGN_WORDS[] = {{"Left", 0}, {"Center", 2}, {"Right", 1}};
  return ReadChoiceOrDef(xe, "align", 0, ALIGN_WORDS);
}

}  // namespace

DelayText::DelayText(WeakObjectSmartPointer<XmlElement> xe)
    : x(0), y(0), align(0), vertical(true), startTime(0), time(0), clock(0), visible(true) {
  const Point at = xe->GetPoint();
  x = at.x;
  y = at.y;
  font = xe->GetStringAttribute("font");
  text = xe->GetStringAttribute("text");
  align = AlignCode(xe);
  vertical = xe->GetBoolAttributeOrDef("vertical", true);
  time = ReadAttribute(xe, "time", bounds::DURATION);
  startTime = ReadAttribute(xe, "startTime", bounds::DURATION);
}

void DelayText::Draw() {
  // The comparison includes equality, so a line with startTime 0 stays unseen until its clock has
  // first moved.
  if (!visible || clock <= startTime) {
    return;
  }
  // Past the fade (and always for a line without one) the alpha is full; dividing is only done
  // inside a fade of positive length.
  const float alpha = clock < startTime + time ? (clock - startTime) / time : 1.0f;
  Render::device.PushAlpha(alpha);
  for (const Picture& picture : pictures) {
    picture.texture.GetPointer()->Draw(picture.x, picture.y);
  }
  Render::device.SetCurrentFont(font);
  Render::device.PrintString(x, y, text, 1.0f, align, vertical);
  Render::device.PopAlpha();
}

DelayTextBlock::DelayTextBlock(WeakObjectSmartPointer<XmlElement> xe) : startTime(0), x(0), y(0), clock(0) {
  const Point at = xe->GetPoint();
  x = at.x;
  y = at.y;
  startTime = ReadAttribute(xe, "startTime", bounds::DURATION);
  place = ReadingContext::KeepPlace(*xe.operator->());
  // Only the first element is looked up by name; every sibling after it is read as a line too.
  for (WeakObjectSmartPointer<XmlElement> line = xe->GetFirstChildElement("line"); line != NULL;
       line = line->GetNextElement()) {
    lines.emplace_back(line);
  }
}

void DelayTextBlock::Update(float dt) {
  if (clock < startTime) {
    clock += dt;
    // The update that completes the delay does not reach the lines; they start with the next one.
    return;
  }
  for (DelayText& line : lines) {
    line.clock += dt;
  }
}

void DelayTextBlock::Draw() {
  if (clock < startTime) {
    return;
  }
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(x), static_cast<float>(y), 0);
  for (DelayText& line : lines) {
    line.Draw();
  }
  Render::device.PopMatrix();
}

int DelayTextBlock::ReplacePlaceholder(const std::string& placeholder, const std::string& replacement) {
  for (size_t index = 0; index < lines.size(); ++index) {
    const size_t at = lines[index].text.find(placeholder);
    if (at != std::string::npos) {
      lines[index].text.replace(at, placeholder.size(), replacement);
      return static_cast<int>(index);
    }
  }
  // The element's place, kept since construction, is put back in force so that the report can
  // refer to it.
  const ReadingContext context(place);
  ReportHasNo("The text", "line that holds " + Quoted(placeholder));
  return -1;
}
