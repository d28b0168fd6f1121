// DynamicTextControl: a block of centred text lines that animates itself once, along one curve or in three phases.
#pragma once

#include <string>
#include <vector>

#include "graphics/FlarePosition.h"
#include "graphics/ValueChangers.h"
#include "gui/Control.h"

// Reads, after the position: the optional curves "showScaleSpline", "hideScaleSpline",
// "showAngleSpline", "hideAngleSpline" (degrees), "moveIn" (a path from (0, 0)) and "alphaSpline";
// "pause" (seconds, default 0); the child "div" with "fontName" and optional "resourceName" (a
// template whose lines replace the div's); the lines ("line" and every sibling after it, each with
// its own text or the string resource "resourceName"); then, with an alpha curve, "time", else
// "start", "idle" and "finish". The block hangs below the position, line 0 on top.
class DynamicTextControl : public MouseTransparentControl {
 public:
  DynamicTextControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  // Steps above 0.1 s count as 0.1 s; one phase advances per update.
  void Update(float dt) override;

  float GetPause() const { return _pause; }
  bool IsCurveMode() const { return _timeFlare != NULL; }
  const std::vector<std::string>& GetLines() const { return _lines; }

 private:
  // Prints every line centred, each one line height below the one before.
  void PrintLines();
  // Turns the block about its middle by the angle (degrees) and scales it by k.
  void TurnAndScale(float angle, float k);

  ObjectSmartPointer<FlarePosition> _startFlare;   // phase mode only; once-only flares
  ObjectSmartPointer<FlarePosition> _idleFlare;
  ObjectSmartPointer<FlarePosition> _finishFlare;
  std::string _fontName;
  std::vector<std::string> _lines;  // document order; the first is drawn on top
  ScaleChanger _showScale;
  ScaleChanger _hideScale;
  AngleChanger _showAngle;
  AngleChanger _hideAngle;
  PathMover _moveIn;
  ScaleChanger _alpha;  // keys only in curve mode
  float _pause;         // seconds left before anything moves
  ObjectSmartPointer<FlarePosition> _timeFlare;  // curve mode only
  int _lineHeight;                               // the font's height in pixels
};
