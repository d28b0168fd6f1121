// CausticControl: the two light shapes, their frame clocks, and the scrolled, cross-faded additive drawing.
#include "game/aquarium/CausticControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Color.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

namespace {

// Steps the frame on once its time has passed; the time then starts again from 0, so that a long
// step moves the light by one frame only.
void AdvanceFrame(float dt, float frameTime, int frameCount, float& time, int& frame) {
  time += dt;
  // Because time restarts once it exceeds frameTime, time / frameTime never ends a step above 1,
  // which Draw relies on for its fade share. At 0.15 s per frame, 0.14 plus a step of 0.02 gives
  // 0.16, so the next frame starts at 0.
  if (time > frameTime) {
    frame = (frame + 1) % frameCount;
    time = 0.0f;
  }
}

// The bounds keep the value within 0 to 255, so the cast to a byte loses nothing.
uint8_t LightAttribute(WeakObjectSmartPointer<XmlElement> xe) {
  return static_cast<uint8_t>(ReadAttribute(xe, "light", bounds::ALPHA_BYTE));
}

}  // namespace

CausticControl::CausticControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _bottomTime(0.0f),
      _bottomFrame(0),
      _topTime(0.0f),
      _topFrame(0),
      _topScroll(TOP_SCROLL_TIME),
      _bottomScroll(BOTTOM_SCROLL_TIME),
      _topLight(0),
      _bottomLight(0) {
  WeakObjectSmartPointer<XmlElement> animation = xe->GetRequiredChild("animation");
  _animation = Core::resourceManager.GetAnimation(animation->GetStringAttribute("animationId")).GetPointer();
  // Both meshes are built on the first frame, so the animation needs at least one; DrawCrossFade
  // swaps in the other frames' textures later without touching the mesh's points.
  UsingPointer<Texture> first = _animation->GetFrame(0);

  WeakObjectSmartPointer<XmlElement> bottom = xe->GetRequiredChild("causticBottom");
  const float bottomWidth = static_cast<float>(ReadAttribute(bottom, "widthBottom", decor::OFFSET));
  const float bottomHeight = ReadAttribute(bottom, "height", decor::LENGTH);
  _bottomLight = LightAttribute(bottom);
  // Three texture widths across; narrow on the floor, full width at the top, which stays dark.
  _bottomMesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(first.GetPointer(), 1, 1, 0.0f, 3.0f, 0.0f, 1.0f));
  // Row 0 is centred on x 400, the middle of the 800-pixel screen: a width of 600 runs from 100 to
  // 700.
  _bottomMesh->GetPoint(0, 0) = FPoint(400.0f - bottomWidth / 2.0f, 0.0f);
  _bottomMesh->GetPoint(1, 0) = FPoint(400.0f + bottomWidth / 2.0f, 0.0f);
  _bottomMesh->GetPoint(0, 1) = FPoint(0.0f, bottomHeight);
  _bottomMesh->GetPoint(1, 1) = FPoint(800.0f, bottomHeight);
  // DrawCrossFade writes only the lit vertices of row 0, so these zeros last and the light fades
  // out upwards.
  _bottomMesh->GetAlpha(0, 1) = 0;
  _bottomMesh->GetAlpha(1, 1) = 0;

  WeakObjectSmartPointer<XmlElement> top = xe->GetRequiredChild("causticTop");
  const float offset = static_cast<float>(ReadAttribute(top, "offset", decor::OFFSET));
  const float topWidth = static_cast<float>(ReadAttribute(top, "widthTop", decor::OFFSET));
  const float lowerWidth = static_cast<float>(ReadAttribute(top, "widthBottom", decor::OFFSET));
  const float topHeight = ReadAttribute(top, "height", decor::LENGTH);
  _topLight = LightAttribute(top);
  // Hangs from the top edge, centred under it; only the two inner top vertices are ever lit.
  _topMesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(first.GetPointer(), 3, 1, 0.0f, 2.0f, 0.0f, 1.0f));
  // Three cells across need four vertices per row. With offset 100, top width 600 and lower width
  // 300, the upper row stands at x 100, 300, 500 and 700, the lower one at 250, 350, 450 and 550.
  for (int i = 0; i <= 3; ++i) {
    _topMesh->GetPoint(i, 1) = FPoint(offset + i * topWidth / 3.0f, 600.0f);
    _topMesh->GetPoint(i, 0) = FPoint(offset + (topWidth - lowerWidth) / 2.0f + i * lowerWidth / 3.0f,
                                      600.0f - topHeight);
    _topMesh->GetAlpha(i, 0) = 0;
    _topMesh->GetAlpha(i, 1) = 0;
  }
}

void CausticControl::Update(float dt) {
  const int frames = _animation->size();
  // Both shapes play the same animation, but on separate clocks with different frame times, so
  // they drift apart instead of flickering together.
  AdvanceFrame(dt, BOTTOM_FRAME_TIME, frames, _bottomTime, _bottomFrame);
  AdvanceFrame(dt, TOP_FRAME_TIME, frames, _topTime, _topFrame);
  _topScroll.Advance(dt);
  _bottomScroll.Advance(dt);
}

void CausticControl::DrawCrossFade(const ObjectSmartPointer<TextureMesh>& mesh, int frame, float share, uint8_t light,
                                   const Point (&lit)[2]) {
  const int frames = _animation->size();
  // The modulo makes the last frame fade into frame 0, so the loop has no jump.
  const int shown[2] = {frame, (frame + 1) % frames};
  // The two alphas add up to about light: with light 200 and share 0.25 they are 150 and 50. Under
  // additive blending the total strength thus stays nearly even through the fade.
  const int alphas[2] = {LerpColorChannel(0, light, 1.0f - share), LerpColorChannel(0, light, share)};
  for (int k = 0; k < 2; ++k) {
    UsingPointer<Texture> texture = _animation->GetFrame(shown[k]);
    mesh->SetTexture(texture.GetPointer());
    for (const Point& vertex : lit) {
      mesh->GetAlpha(vertex.x, vertex.y) = static_cast<uint8_t>(alphas[k]);
    }
    mesh->Draw();
  }
}

void CausticControl::Draw() {
  // Each point is a mesh vertex as column and row, not a pixel position. The top shape is lit at
  // the inner vertices of its upper row, the bottom shape along its floor row.
  static const Point TOP_LIT[2] = {Point(1, 1), Point(2, 1)};
  static const Point BOTTOM_LIT[2] = {Point(0, 0), Point(1, 0)};
  const Point position = GetAbsolutePosition();
  Render::device.PushMatrix();
  // The control's offset must be applied before the matrix mode changes, because it moves the
  // shapes and not their texture.
  Render::device.Translate(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  Render::device.SetMatrixMode(1);

  Render::device.PushMatrix();
  // The shift is in texture coordinates, where 1 is a whole texture height, so the wrap at the end
  // of a cycle does not show on a repeating texture. The opposite sign below makes the other shape
  // scroll the other way.
  Render::device.Translate(0.0f, -_topScroll.GetShare(), 0.0f);
  DrawCrossFade(_topMesh, _topFrame, _topTime / TOP_FRAME_TIME, _topLight, TOP_LIT);
  Render::device.PopMatrix();

  Render::device.PushMatrix();
  Render::device.Translate(0.0f, _bottomScroll.GetShare(), 0.0f);
  DrawCrossFade(_bottomMesh, _bottomFrame, _bottomTime / BOTTOM_FRAME_TIME, _bottomLight, BOTTOM_LIT);
  Render::device.PopMatrix();

  // The world matrix has to be selected again before the last PopMatrix, which takes back the push
  // made before the mode was changed.
  Render::device.SetMatrixMode(0);
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
  Render::device.PopMatrix();
}
