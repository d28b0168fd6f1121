// The broken lock's flying pieces.
#include "game/match3/BreakingUpEffect.h"

#include "app/RenderDevice.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"
#include "graphics/Transporter.h"

namespace {

// The speed lost to the water's drag, never more than the speed itself.
float Dragged(float speed, float dt) {
  // At speed 100 and dt 0.02 the loss is 0.02 × 0.05 × 100² = 10, leaving 90. At speed 1000 it
  // would be 1000, the whole speed, so the piece stops on that axis instead of turning back.
  float loss = dt * WaterTransporter::DRAG * speed * speed;
  if (loss >= math::abs(speed)) {
    return 0.0f;
  }
  return speed > 0.0f ? speed - loss : speed + loss;
}

}  // namespace

WaterTransporter::WaterTransporter(const FPoint& start, const FPoint& velocity, float floorY, int spinDirection,
                                   float alphaStart, float alphaEnd, float fadeTime)
    : _position(start),
      _velocity(velocity),
      _floorY(floorY),
      _spinDirection(spinDirection),
      _angle(0.0f),
      _elapsed(0.0f),
      _alpha(alphaStart),
      _alphaStart(alphaStart),
      _alphaEnd(alphaEnd),
      _fadeTime(fadeTime),
      _landed(false) {}

void WaterTransporter::Update(float dt) {
  if (_landed || IsFaded()) {
    return;
  }
  // Gravity pulls down, and y grows upward.
  _velocity = FPoint(Dragged(_velocity.GetX(), dt), Dragged(_velocity.GetY(), dt) - Transporter::GetGravity() * dt);
  // The step uses the velocity just updated, so drag and gravity already act in this frame.
  _position = _position + FPoint(_velocity.GetX() * dt, _velocity.GetY() * dt);
  // Landing is final: later updates return early and Draw skips the piece, so it disappears on
  // reaching the floor.
  if (_position.GetY() <= _floorY) {
    _position = FPoint(_position.GetX(), _floorY);
    _landed = true;
  }
  // The spin slows evenly from 360 degrees per second to none, about 108 degrees in all.
  if (_elapsed < SPIN_TIME) {
    _angle += dt * static_cast<float>(_spinDirection) * 360.0f * (1.0f - _elapsed / SPIN_TIME);
  }
  _elapsed += dt;
  _alpha = _elapsed < _fadeTime ? math::lerp(_alphaStart, _alphaEnd, _elapsed / _fadeTime) : 0.0f;
}

FPoint WaterTransporter::GetDrawPosition() const {
  if (_elapsed >= SPIN_TIME) {
    return _position;
  }
  float share = _elapsed / SPIN_TIME;
  // One full sine swing that shrinks to nothing, zero at both ends so the piece never jumps. At
  // 0.15 s the share is 0.25 and the sway 3 × 0.75 = 2.25 pixels. It never enters _position, so
  // the landing test ignores it.
  return _position + FPoint(SWAY * (1.0f - share) * math::sin(share * 2.0f * Math::PI), 0.0f);
}

BreakingUpEffect::BreakingUpEffect(float x, float y, const std::string& textureId, int pieceSize,
                                   const std::vector<Point>& places, float spreadAngle, bool isDouble)
    : _texture(Core::resourceManager.GetTexture(textureId)),
      _pieceSize(pieceSize),
      _lockSize(static_cast<float>(_texture->GetRectangle().width / 2)),
      _places(places),
      _isDouble(isDouble) {
  float half = static_cast<float>(pieceSize) * 0.5f;
  for (const Point& place : places) {
    // The square's centre relative to the lock's centre, about -1..1 across a lock of 44 pixels.
    FPoint away(static_cast<float>(place.x) + half - _lockSize * 0.5f,
                static_cast<float>(place.y) + half - _lockSize * 0.5f);
    int sideways = math::random(6);
    int upward = math::random(6);
    float strength = math::random(0.5f, 1.0f);
    // A centre 11 pixels right of and below the lock's, with strength 1 and both random steps 0,
    // gets 50 sideways and -50 + 60 = 10 upward.
    FPoint velocity(away.GetX() * (1.0f / 22.0f) * (100.0f + 20.0f * static_cast<float>(sideways)) * strength,
                    away.GetY() * (1.0f / 22.0f) * 100.0f * strength + 60.0f + 20.0f * static_cast<float>(upward));
    velocity.RotateInPlace(math::random(-spreadAngle, spreadAngle));
    int spin = math::random(2) == 0 ? 1 : -1;
    // Pieces start where their squares sit in the whole lock and share one floor. They are added
    // in the order of _places, which Draw relies on to find each piece's picture by index.
    _pieces.push_back(WaterTransporter(FPoint(x, y) + away, velocity, y - FALL_DEPTH, spin, 1.0f, 0.0f, FADE_TIME));
  }
}

void BreakingUpEffect::Update(float dt) {
  for (WaterTransporter& piece : _pieces) {
    piece.Update(dt);
  }
}

bool BreakingUpEffect::IsFinished() {
  // An effect made with no places is finished from the start.
  for (const WaterTransporter& piece : _pieces) {
    if (!piece.IsLanded() && !piece.IsFaded()) {
      return false;
    }
  }
  return true;
}

void BreakingUpEffect::Draw() {
  RenderDevice& device = Render::device;
  Rect texture = _texture->GetRectangle();
  float width = static_cast<float>(texture.width);
  float height = static_cast<float>(texture.height);
  float size = static_cast<float>(_pieceSize);
  float half = size * 0.5f;
  float lookStart = _isDouble ? _lockSize : 0.0f;
  for (size_t i = 0; i < _pieces.size(); ++i) {
    const WaterTransporter& piece = _pieces[i];
    if (piece.IsLanded() || piece.IsFaded()) {
      continue;
    }
    // With a texture 88 wide, looks of 44 and a place at x = 11, a single lock gives u = 11 / 88 =
    // 0.125 and a double one 55 / 88 = 0.625.
    float u = (lookStart + static_cast<float>(_places[i].x)) / width;
    float v = static_cast<float>(_places[i].y) / height;
    FPoint at = piece.GetDrawPosition();
    device.PushMatrix();
    device.Translate(at.GetX(), at.GetY(), 0.0f);
    // Rotating after the translation, with the square drawn around the origin, spins each piece
    // about its own centre.
    device.Rotate(&RenderDevice::Z_AXIS, piece._angle);
    device.PushAlpha(math::clamp01(piece._alpha));
    _texture->DrawFloatRect(FRect(-half, half, -half, half), FRect(u, u + size / width, v, v + size / height));
    device.PopAlpha();
    device.PopMatrix();
  }
}
