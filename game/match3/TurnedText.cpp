// DrawTurnedText: a line of text centred on a point, turned, scaled and faded.
#include "game/match3/TurnedText.h"

#include "app/RenderDevice.h"

void DrawTurnedText(const std::string& font, const std::string& text, const FPoint& at, float angle, float scale,
                    float alpha) {
  RenderDevice& device = Render::device;
  device.PushMatrix();
  device.Translate(at.GetX(), at.GetY(), 0.0f);
  device.Rotate(&RenderDevice::Z_AXIS, angle);
  device.PushAlpha(alpha);
  device.SetCurrentFont(font);
  device.PrintString(0, 0, text, scale, 2, true);
  device.PopAlpha();
  device.PopMatrix();
}
