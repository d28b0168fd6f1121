// DynamicTextControl: reading the block and its curves, the pause, the flares and the turning, scaled drawing.
#include "controls/DynamicTextControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateLib.h"
#include "gui/TextBoundsCheck.h"

namespace {

// Shows a block of text lines in timed phases, with scale, angle, offset and alpha taken from
// curves. The constructor chooses one of two modes: with alpha keys a single flare, _timeFlare,
// drives everything; without them start, idle and finish flares follow each other. Update uses up
// the pause and then advances one flare, and Draw picks its branch by the same tests in the same
// order, so both must be changed together. MAX_STEP limits how far one update can move the clocks.
const float MAX_STEP = 0.1f;

ObjectSmartPointer<FlarePosition> OnceFlare(float life) {
  return ObjectSmartPointer<FlarePosition>(new FlarePosition(life, true, 0, 0, 0));
}

// A once-only flare whose counter ends exactly at 0 still counts as flaring, but never changes
// again; taking the finished flag into account lets the next phase start instead of the text
// freezing at the end of this one.
bool InFlare(const ObjectSmartPointer<FlarePosition>& flare) { return flare->IsFlaring() && !flare->_flareEnded; }

}  // namespace

DynamicTextControl::DynamicTextControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _showScale(xe->GetFirstChildElement("showScaleSpline")),
      _hideScale(xe->GetFirstChildElement("hideScaleSpline")),
      _showAngle(xe->GetFirstChildElement("showAngleSpline")),
      _hideAngle(xe->GetFirstChildElement("hideAngleSpline")),
      _moveIn(xe->GetFirstChildElement("moveIn")),
      _alpha(xe->GetFirstChildElement("alphaSpline")),
      _pause(ReadAttributeOrDef(xe, "pause", 0.0f, bounds::DURATION)),
      _lineHeight(0) {
  WeakObjectSmartPointer<XmlElement> div = xe->GetRequiredChild("div");
  _fontName = div->GetStringAttribute("fontName");
  WeakObjectSmartPointer<XmlElement> source = div;
  if (div->HasAttribute("resourceName")) {
    source = TemplateLib::GetTemplate(div->GetStringAttribute("resourceName"));
  }
  WeakObjectSmartPointer<XmlElement> lineXml = source->GetRequiredChild("line");
  // The loop goes on through all later siblings, whatever their names; each gives one line, from a
  // string resource or its own text.
  for (; lineXml != NULL; lineXml = lineXml->GetNextElement()) {
    if (lineXml->HasAttribute("resourceName")) {
      _lines.push_back(Core::resourceManager.GetString(lineXml->GetStringAttribute("resourceName")));
    } else {
      _lines.push_back(lineXml->GetText());
    }
  }
  // Each phase is a flare, whose progress divides by its length.
  if (!_alpha._value.keys.empty()) {
    // In this mode the other three flares stay unset, so _timeFlare must be tested before any of
    // them is used.
    _timeFlare = OnceFlare(ReadAttribute(xe, "time", bounds::PERIOD));
  } else {
    _startFlare = OnceFlare(ReadAttribute(xe, "start", bounds::PERIOD));
    _idleFlare = OnceFlare(ReadAttribute(xe, "idle", bounds::PERIOD));
    _finishFlare = OnceFlare(ReadAttribute(xe, "finish", bounds::PERIOD));
  }
  _lineHeight = Render::device.GetFontHeight(_fontName);
}

void DynamicTextControl::Update(float dt) {
  // After a frame of half a second the text moves on by only 0.1 s, so a stall cannot skip a
  // phase.
  dt = std::min(dt, MAX_STEP);
  if (_pause > 0) {
    _pause -= dt;
    // Time left over when the pause runs out is dropped; the flares start with the next update.
    return;
  }
  if (_timeFlare != NULL) {
    _timeFlare->Update(dt);
  } else if (InFlare(_startFlare)) {
    _startFlare->Update(dt);
  } else if (InFlare(_idleFlare)) {
    _idleFlare->Update(dt);
  } else if (InFlare(_finishFlare)) {
    _finishFlare->Update(dt);
  }
}

void DynamicTextControl::PrintLines() {
  for (size_t i = 0; i < _lines.size(); ++i) {
    // The first line lies at y 0 and the others below it: with a line height of 20 the third is at
    // -40.
    Render::device.PrintString(0, -static_cast<int>(i) * _lineHeight, _lines[i], 1.0f, 2, true);
  }
}

void DynamicTextControl::TurnAndScale(float angle, float k) {
  // This is the distance from the first line to the last: three lines of height 20 give 40, and a
  // single line gives 0.
  const float e = static_cast<float>((static_cast<int>(_lines.size()) - 1) * _lineHeight);
  // The turn goes round the middle of the scaled block. With e 40 and k 2 the pivot is 40 below
  // the first line, where the middle line lands after scaling. At angle 0 the two shifts cancel
  // out.
  Render::device.Translate(0, -k * e / 2, 0);
  Render::device.Rotate(&RenderDevice::Z_AXIS, angle);
  Render::device.Translate(0, k * e / 2, 0);
  Render::device.Scale(k);
}

void DynamicTextControl::Draw() {
  const TextHolderScope holder(*this);
  const Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y - Math::round(1.5f * _lineHeight)), 0);
  Render::device.SetCurrentFont(_fontName);
  if (_timeFlare != NULL) {
    const float s = _timeFlare->GetFlareProgress();
    Render::device.PushAlpha(math::clamp01(_alpha.GetScale(s)));
    Render::device.Scale(_showScale.GetScale(s));
    PrintLines();
    Render::device.PopAlpha();
  } else if (InFlare(_startFlare)) {
    const float s = _startFlare->GetFlareProgress();
    Render::device.PushAlpha(s);
    const FPoint offset = _moveIn.GetPosition(s);
    Render::device.Translate(offset._x, offset._y, 0);
    TurnAndScale(_showAngle.GetAngle(s), _showScale.GetScale(s));
    PrintLines();
    Render::device.PopAlpha();
  } else if (InFlare(_idleFlare)) {
    PrintLines();
  } else if (InFlare(_finishFlare)) {
    const float s = _finishFlare->GetFlareProgress();
    // The start phase fades in with its progress; this one fades out against it. Once it has ended
    // no branch applies and nothing is printed.
    Render::device.PushAlpha(1 - s);
    TurnAndScale(_hideAngle.GetAngle(s), _hideScale.GetScale(s));
    PrintLines();
    Render::device.PopAlpha();
  }
  Render::device.PopMatrix();
}
