// GameLogoControl: the title's sound and music dip, the show's clock and the bubbles' rise, sway and drawing.
#include "game/shell/GameLogoControl.h"

#include <cmath>
#include <string>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/DataReports.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "core/XmlElement.h"
#include "graphics/ResourceManager.h"

namespace {

// Every sway turns at a speed drawn anew each update from [pi / 6, pi / 2) radians per second.
constexpr float SWAY_MIN_SPEED = Math::PI / 6;
constexpr float SWAY_MAX_SPEED = Math::PI / 2;
// How high below its place a bubble starts, before the growth's scale: 200 × (1 − cos 1) ≈ 91.94.
constexpr float RISE_HEIGHT = 200.0f;
// The music falls to 40 % and comes back within 3 s of the logo's construction.
constexpr float LOGO_MUSIC_DIP_TIME = 3.0f;
constexpr float LOGO_MUSIC_DIP_LEVEL = 0.4f;

// Amplitude bounds (radius, 0): the amplitude comes out as the radius, less at most 0.001.
Wobble Sway(float radius) { return Wobble(radius, 0.0f, SWAY_MIN_SPEED, SWAY_MAX_SPEED); }

std::array<std::array<Wobble, 2>, 2> FourCopies(const Wobble& wobble) {
  return {{{{wobble, wobble}}, {{wobble, wobble}}}};
}

// An absent or empty id is no texture.
UsingPointer<Texture> OptionalTexture(WeakObjectSmartPointer<XmlElement> xe, const std::string& attribute) {
  const std::string id = xe->GetStringAttributeOrDef(attribute, "");
  if (id.empty()) {
    return UsingPointer<Texture>();
  }
  return Core::resourceManager.GetTexture(id);
}

}  // namespace

// A bubble's sway, pixels from its place.
GameLogoControl::Bubble::Bubble(WeakObjectSmartPointer<XmlElement> xe)
    : Bubble(xe, ReadAttribute(xe, "radius", Between(0.0f, static_cast<float>(bounds::MAX_PIXELS)))) {}

GameLogoControl::Bubble::Bubble(WeakObjectSmartPointer<XmlElement> xe, float radius)
    : _position(ReadAttribute(xe, "x", bounds::COORDINATE), ReadAttribute(xe, "y", bounds::COORDINATE)),
      _backTexture(OptionalTexture(xe, "bottom")),
      _letterTexture(OptionalTexture(xe, "letter")),
      _frontTexture(OptionalTexture(xe, "up")),
      _shapeWobbles(FourCopies(Sway(radius))),
      _letterWobble(Sway(radius)) {
  if (_backTexture == NULL && _frontTexture == NULL) {
    ReportBadAttribute(xe, "up", "a texture's id when \"bottom\" gives none, as a bubble shows one of them");
    return;
  }
  // The front texture carries the mesh only when there is no back texture; SetTexture checks that
  // the other one has the same size.
  WeakObjectSmartPointer<Texture> shape = _backTexture != NULL ? _backTexture.GetPointer() : _frontTexture.GetPointer();
  _mesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(shape, 2, 2, 1.0f, 1.0f));
  const Rect size = shape->GetRectangle();
  _halfSize = Point(size.width / 2, size.height / 2);
  if (_letterTexture != NULL) {
    const Rect letter = _letterTexture->GetRectangle();
    const int letterX = ReadAttribute(xe, "letterX", bounds::COORDINATE);
    const int letterY = ReadAttribute(xe, "letterY", bounds::COORDINATE);
    _letterPosition = Point(_halfSize.x + letterX - letter.width / 2, _halfSize.y + letterY - letter.height / 2);
  }
}

void GameLogoControl::Bubble::Draw(float t) {
  t = math::clamp01(t);
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(_position.x), static_cast<float>(_position.y), 0.0f);
  Render::device.Scale((t + 1.0f) * 0.5f);
  Render::device.PushAlpha(t);
  Render::device.Translate(0.0f, RISE_HEIGHT * (std::cos(t - 1.0f) - 1.0f), 0.0f);
  Render::device.Translate(static_cast<float>(-_halfSize.x), static_cast<float>(-_halfSize.y), 0.0f);
  if (_backTexture != NULL) {
    _mesh->SetTexture(_backTexture.GetPointer());
    _mesh->Draw();
  }
  if (_letterTexture != NULL) {
    // The letter rocks about the bubble's centre and bobs up and down.
    Render::device.PushMatrix();
    Render::device.Translate(static_cast<float>(_halfSize.x), static_cast<float>(_halfSize.y), 0.0f);
    Render::device.Rotate(&RenderDevice::Z_AXIS, _letterWobble.offset.GetX());
    Render::device.Translate(static_cast<float>(-_halfSize.x), static_cast<float>(-_halfSize.y), 0.0f);
    _letterTexture->DrawAtFPoint(FPoint(static_cast<float>(_letterPosition.x),
                                        static_cast<float>(_letterPosition.y) + _letterWobble.offset.GetY()));
    Render::device.PopMatrix();
  }
  if (_frontTexture != NULL) {
    _mesh->SetTexture(_frontTexture.GetPointer());
    _mesh->Draw();
  }
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

void GameLogoControl::Bubble::Update(float dt) {
  // Only the lower-left 2 × 2 corners sway; the left column moves against the sway, the middle one with it.
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      Wobble& wobble = _shapeWobbles[i][j];
      wobble.Update(dt);
      const float s = static_cast<float>(Math::sign(i - 0.5f));
      _mesh->GetPoint(i, j) = _mesh->GetBasePoint(i, j) + s * wobble.offset;
    }
  }
  _letterWobble.Update(dt);
}

GameLogoControl::GameLogoControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), _state(SHOWING), _delta(0.0f) {
  Sound::soundSystem.PlaySampleEx("quenbor_sound", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  Sound::soundSystem.SetLowVolumeTime(LOGO_MUSIC_DIP_TIME, LOGO_MUSIC_DIP_LEVEL);
  WeakObjectSmartPointer<XmlElement> options = xe->GetRequiredChild("options");
  // The offset is a share of one bubble's rise, multiplied by the count of bubbles; the show's progress
  // is a share of its time.
  _delta = ReadAttribute(options, "delta", Between(0.0f, 100.0f));
  _timer = ObjectSmartPointer<FlarePosition>(
      new FlarePosition(ReadAttribute(options, "showTime", bounds::PERIOD), true, 0, 0, 0));
  for (WeakObjectSmartPointer<XmlElement> bubble = xe->GetFirstChildElement("bubble"); bubble != NULL;
       bubble = bubble->GetNextElement()) {
    _bubbles.emplace_back(bubble);
  }
}

void GameLogoControl::Update(float dt) {
  for (Bubble& bubble : _bubbles) {
    bubble.Update(dt);
  }
  if (_state == SHOWING) {
    _timer->Update(dt);
    if (_timer->_flareEnded) {
      _state = SHOWN;
      _timer = ObjectSmartPointer<FlarePosition>();
    }
  }
}

void GameLogoControl::Draw() {
  if (_state == SHOWN) {
    DrawBubbles([](int) { return 1.0f; });
    return;
  }
  if (!_timer->IsFlaring()) {
    return;
  }
  const float p = _timer->GetFlareProgress();
  const float count = static_cast<float>(_bubbles.size());
  DrawBubbles([&](int i) { return p * (1.0f + count * _delta) - static_cast<float>(i) * _delta; });
}

template <class ProgressOf>
void GameLogoControl::DrawBubbles(ProgressOf progressOf) {
  const Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
  for (size_t i = 0; i < _bubbles.size(); ++i) {
    _bubbles[i].Draw(progressOf(static_cast<int>(i)));
  }
  Render::device.PopMatrix();
}
