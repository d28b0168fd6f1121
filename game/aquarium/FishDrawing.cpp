// FishControl drawing: depth fog and its colour by height, mirroring, tilt, turn sway, the sold bubble and the floor shadow.
#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/ZOrderControl.h"

namespace {

const float DEGREES_PER_RADIAN = 180.0f / Math::PI;

// The fog colour that a fish at the top of the swim band is drawn toward.
const Color TOP_FOG(127, 200, 200, 255);

// The perspective scale: 0.5 at depth 0, 1.0 at depth 1.
float PerspectiveScale(float depth) { return (depth + 1.0f) * 0.5f; }

// One byte moved from a toward b by t. t is the height share in the band, which a fish above the band's
// top passes; the byte is then kept within 0..255 rather than wrapping round.
uint8_t TowardByte(uint8_t a, uint8_t b, float t) {
  int value = a <= b ? a + static_cast<int>((b - a) * t) : b + static_cast<int>((a - b) * (1.0f - t));
  return static_cast<uint8_t>(std::min(std::max(value, 0), 255));
}

Color FogByHeight(const Color& start, float t) {
  return Color(TowardByte(start.red, TOP_FOG.red, t), TowardByte(start.green, TOP_FOG.green, t),
               TowardByte(start.blue, TOP_FOG.blue, t), TowardByte(start.alpha, TOP_FOG.alpha, t));
}

}  // namespace

float FishControl::DrawnDepth() {
  float delta = 0.0f;
  if (HasState(TURNING) && _turnDuration > 0.0f) {
    delta = static_cast<float>(_pos.z - _currentDest.z) * (1.0f - _frameTime / _turnDuration) * 0.005f;
  }
  return GetDepth() + delta;
}

float FishControl::GetFogFactor() {
  float nearness = 1.0f - DrawnDepth();
  float f = nearness * nearness;
  Assert(0.f <= f && f <= 1.f);
  return 0.8f * f;
}

void FishControl::Draw() {
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    follower->Draw();
  }
  WeakObjectSmartPointer<ZOrderControl> tank = GetZOrder();
  IDirect3DDevice8* device = Render::device._d3dDevice;
  DWORD fogWasOn = FALSE;
  device->GetRenderState(D3DRS_FOGENABLE, &fogWasOn);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  Color startFog;
  Render::device.GetFogColor(startFog);
  float minY = tank->GetMinY(true);
  float maxY = tank->GetMaxY();
  Render::device.SetFogColor(FogByHeight(startFog, (_pos.y - minY) / (maxY - minY)));

  float fogFactor = GetFogFactor();
  Point absolute = GetAbsolutePosition();
  Render::device.PushMatrix();
  // The device's linear table fog turns this depth into the share of fog colour mixed in.
  Render::device.Translate(static_cast<float>(absolute.x), static_cast<float>(absolute.y),
                           fogFactor * 1999.8f - 999.9f);
  Render::device.PushMatrix();
  float drawY = _pos.y;
  if (HasState(SOLD)) {
    // The fish accelerates up to just above the top edge of the screen.
    float p = _soldFlare->GetFlareProgress();
    float bubbleHeight = static_cast<float>(_bubbleTexture->GetRectangle().height / 2);
    drawY = (600.0f + bubbleHeight - _pos.y) * p * p + _pos.y;
  }
  Render::device.PushMatrix();
  float drawX = _pos.x;
  float k = 0.0f;
  float q = 0.0f;
  DrawBody(drawY, drawX, k, q);
  if (HasState(SOLD)) {
    DrawSoldBubble(drawX);
  }
  Render::device.PopMatrix();
  Render::device.PopMatrix();
  DrawShadow(k, q);
  if (HasState(STUDYING) && IsRunning(_loveEffects, _loveEffect)) {
    _loveEffect->positionX = _headPoint._x;
    _loveEffect->positionY = _headPoint._y;
  }
  Render::device.PopMatrix();
  DrawEffects(fogFactor, startFog, fogWasOn != FALSE);
}

void FishControl::DrawBody(float drawY, float& drawX, float& k, float& q) {
  Rect frame = _frameTexture->GetRectangle();
  float width = static_cast<float>(frame.width);
  float height = static_cast<float>(frame.height);
  float d = GetDepth();
  float scale = PerspectiveScale(d);
  if (HasState(ENTERING)) {
    if (!_enterFlare->IsFlaring() && !_enterFlare->_flareEnded) {
      // A follower waits for its delayed dive.
      return;
    }
    drawX = _enterPoint._x;
    float y = ProjectY(_enterPoint._y, d);
    Render::device.Translate(drawX, y, 0.0f);
    Render::device.ScaleXYZ(scale, scale, 0.0f);
    float sigma = static_cast<float>(Math::sign(_currentDest.x - drawX));
    // The trail leaves from the tail.
    float tail = static_cast<float>(frame.height / 2);
    float trailX = drawX - tail * math::sin(_angle);
    if (sigma > 0.0f) {
      Render::device.Rotate(&RenderDevice::Y_AXIS, 180.0f);
      trailX = drawX + tail * math::sin(_angle);
    }
    if (IsRunning(_bubbleEffects, _bubbleEffect)) {
      _bubbleEffect->positionX = trailX;
      _bubbleEffect->positionY = y + tail * math::cos(_angle);
    }
    Render::device.Rotate(&RenderDevice::Z_AXIS, _angle * DEGREES_PER_RADIAN);
    _frameTexture->Draw(-(frame.width / 2), 0);
    return;
  }
  float sigma = static_cast<float>(Math::sign(_currentDest.x - drawX));
  FPoint head = FPoint(sigma * scale * width * 0.5f, scale * height * 0.75f).Rotate(-sigma * _angle);
  if (HasState(SWIMMING) || HasState(STUDYING)) {
    float y = ProjectY(drawY, d);
    Render::device.Translate(drawX, y, 0.0f);
    Render::device.ScaleXYZ(scale, scale, 0.0f);
    if (sigma > 0.0f) {
      // The pictures face left.
      Render::device.Rotate(&RenderDevice::Y_AXIS, 180.0f);
    }
    Render::device.Rotate(&RenderDevice::Z_AXIS, _angle * DEGREES_PER_RADIAN);
    _frameTexture->Draw(-(frame.width / 2), 0);
    _headPoint = FPoint(head._x + drawX, head._y + y);
    _previousHeadPoint = _headPoint;
    _cloudSide = sigma > 0.0f ? 1.0f : 0.0f;
  } else if (HasState(TURNING)) {
    float slid = DrawnDepth();
    float y = ProjectY(drawY, slid);
    float slidScale = PerspectiveScale(slid);
    Render::device.Translate(drawX, y, 0.0f);
    Render::device.ScaleXYZ(slidScale, slidScale, 0.0f);
    // The turn keeps the old direction's orientation.
    k = -1.0f;
    if (_currentDest.x < _oldDest.x) {
      Render::device.Rotate(&RenderDevice::Y_AXIS, 180.0f);
      k = 1.0f;
    }
    float e = _turnDuration > 0.0f ? _frameTime / _turnDuration : 0.0f;
    q = Math::PI * e;
    Render::device.Translate(-_turnShift * math::sin(q), 0.0f, 0.0f);
    // The tilt passes from _angle to -_angle, the sign it takes when the turn ends.
    Render::device.Rotate(&RenderDevice::Z_AXIS, _angle * (1.0f - 2.0f * e) * DEGREES_PER_RADIAN);
    _frameTexture->Draw(-(frame.width / 2), 0);
    FPoint p(head._x + drawX, head._y + y);
    _headPoint = FPoint(_previousHeadPoint._x + (p._x - _previousHeadPoint._x) * e +
                            0.75f * _turnShift * math::sin(q) * k,
                        _previousHeadPoint._y + (p._y - _previousHeadPoint._y) * e);
    float a = std::min(5.0f * e, 1.0f);
    _cloudSide = _previousHeadPoint._x <= p._x ? a : 1.0f - a;
  }
}

void FishControl::DrawSoldBubble(float drawX) {
  IDirect3DDevice8* device = Render::device._d3dDevice;
  DWORD sourceBlend = D3DBLEND_SRCALPHA;
  DWORD destinationBlend = D3DBLEND_INVSRCALPHA;
  device->GetRenderState(D3DRS_SRCBLEND, &sourceBlend);
  device->GetRenderState(D3DRS_DESTBLEND, &destinationBlend);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  Rect bubble = _bubbleTexture->GetRectangle();
  Render::device.Translate(0.0f, GetHeight() * 0.5f, 0.0f);
  Render::device.Scale(GetWidth() / static_cast<float>(bubble.width) * 1.1f);
  // The bubble fades in over the first tenth of the exit.
  Render::device.PushAlpha(std::min(10.0f * _soldFlare->GetFlareProgress(), 1.0f));
  float sigma = static_cast<float>(Math::sign(_currentDest.x - drawX));
  if ((sigma > 0.0f && HasState(SWIMMING)) || (_currentDest.x < _oldDest.x && HasState(TURNING))) {
    Render::device.Rotate(&RenderDevice::Y_AXIS, 180.0f);
  }
  _bubbleTexture->Draw(-(bubble.width / 2), -(bubble.height / 2));
  Render::device.PopAlpha();
  device->SetRenderState(D3DRS_SRCBLEND, sourceBlend);
  device->SetRenderState(D3DRS_DESTBLEND, destinationBlend);
}

void FishControl::DrawShadow(float k, float q) {
  WeakObjectSmartPointer<ZOrderControl> tank = GetZOrder();
  float minY = tank->GetMinY(true);
  float slid = DrawnDepth();
  float scale = PerspectiveScale(slid);
  Render::device.PushMatrix();
  // The floor line at the fish's depth.
  Render::device.Translate(_pos.x, minY + (1.0f - slid) * 200.0f, 0.0f);
  Render::device.ScaleXYZ(scale, scale, 0.0f);
  // Full at the floor, gone 130 pixels above it.
  float above = std::max(_pos.y - minY, 0.0f);
  Render::device.PushAlpha(1.0f - std::min(above * 0.0076923077f, 1.0f));
  if (HasState(TURNING)) {
    // The body's sway, seen through its mirroring, so that body and shadow sway together.
    Render::device.Translate(k * _turnShift * math::sin(q), 0.0f, 0.0f);
  }
  if (tank->IsShadowShown()) {
    _shadowTexture->Draw(-(_shadowTexture->GetRectangle().width / 2), 0);
  }
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

void FishControl::DrawEffects(float fogFactor, const Color& startFog, bool fogWasOn) {
  Render::device.PushMatrix();
  Render::device.Translate(0.0f, 0.0f, fogFactor * 999.8f - 999.9f);
  _loveEffects.DrawAll();
  Render::device.PushMatrix();
  // The hearts were started at (0, 0).
  Render::device.Translate(_headPoint._x, _headPoint._y, 0.0f);
  _heartEffects.DrawAll();
  Render::device.PopMatrix();
  if (_wishes != NULL) {
    _wishes->SetPosition(_headPoint);
    _wishes->Draw(PerspectiveScale(GetDepth()), _cloudSide);
  }
  Render::device.SetFogColor(startFog);
  Render::device._d3dDevice->SetRenderState(D3DRS_FOGENABLE, fogWasOn ? TRUE : FALSE);
  _bubbleEffects.DrawAll();
  Render::device.PopMatrix();
}
