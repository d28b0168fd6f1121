// ScreenVeil: drawing the black rectangle through the render device's colour and alpha stacks.
#include "controls/ScreenVeil.h"

#include "app/RenderDevice.h"

void DrawScreenVeil(const Point& at, float alpha) {
  Render::device.EnableTexture(false);
  Render::device.PushAlpha(alpha);
  Render::device.PushColor(Color(0, 0, 0, 255));
  Render::device.DrawRect(at.x, at.y, 800, 600);
  Render::device.PopColor();
  Render::device.PopAlpha();
  Render::device.EnableTexture(true);
}
