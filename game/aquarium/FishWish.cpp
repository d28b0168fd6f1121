// FishWishes and WishCloudPart: the puffs' appear and vanish timers, their sway, and the cloud's drawing.
#include "game/aquarium/FishWish.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/String.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/ZOrderControl.h"
#include "graphics/ResourceManager.h"
#include "gui/MessageServer.h"

namespace {

// Appearance delays of the small, middle and big puff; the icon comes with the big one.
const float APPEAR_DELAYS[3] = {0.0f, 0.15f, 0.25f};
// Vanish delays of the small, middle, big puff and the icon: smallest first, cloud and icon together.
const float VANISH_DELAYS[4] = {0.0f, 0.1f, 0.2f, 0.2f};
// Puff places relative to the head, cloud left of the head and right of it.
const FPoint POSITIONS[3] = {FPoint(0.0f, 0.0f), FPoint(-11.0f, 6.0f), FPoint(-40.0f, 42.0f)};
const FPoint OFFSETS[3] = {FPoint(0.0f, 0.0f), FPoint(6.0f, 11.0f), FPoint(-10.0f, 55.0f)};
// Same order as the delays and places, small puff first: for red, "cloud_red_2", "cloud_red_1" and
// "cloud_red".
const char* const SUFFIXES[3] = {"_2", "_1", ""};
// Seconds a cloud shows before it vanishes; longer while the player learns the game.
const float WISH_SECONDS = 4.0f;
const float TUTORIAL_WISH_SECONDS = 10.0f;

}  // namespace

// The appear timer starts with the puff and carries its delay, so a puff needs no call to Start in
// order to show; Start is for vanishing alone.
WishCloudPart::WishCloudPart(UsingPointer<Texture> texture, float delay, const FPoint& position, const FPoint& offset)
    : sway(2.5f, 0.0f, Math::PI / 6.0f, Math::PI / 2.0f),
      _flareLife(FLARE_LIFE),
      _position(position),
      _offset(offset),
      _texture(texture),
      _flare(new FlarePosition(FLARE_LIFE, true, 0.0f, 0.0f, delay)),
      _started(false) {
  // Half size at the first key and full size from the middle one; the repeated 1 makes the
  // appearance end at full size.
  _scaleCurve.addKey(0.5f);
  _scaleCurve.addKey(1.0f);
  _scaleCurve.addKey(1.0f);
  _scaleCurve.CalculateGradient(false);
}

// A new timer replaces the finished appear timer. Were the old one kept, its ended flag together
// with _started would make IsGone true at once and the puff would drop out without fading.
void WishCloudPart::Start(float delay) {
  _flare = ObjectSmartPointer<FlarePosition>(new FlarePosition(_flareLife, true, 0.0f, 0.0f, delay));
  _started = true;
}

void WishCloudPart::Update(float dt) {
  _flare->Update(dt);
  sway.Update(dt);
}

void WishCloudPart::Draw(float fromLeft) {
  if (!_started && !_flare->IsFlaring() && !_flare->_flareEnded) {
    return;  // still waiting for its delay
  }
  Render::device.PushMatrix();
  const FPoint base(_position._x + (_offset._x - _position._x) * fromLeft,
                    _position._y + (_offset._y - _position._y) * fromLeft);
  const float p = _flare->GetFlareProgress();
  // Only a running vanish animation takes this branch; appearing and standing puffs take the
  // other.
  if (_started && _flare->IsFlaring()) {
    // Translating before scaling stretches the puff about its own place, more in height than in
    // width. Halfway, at p = 0.5, the alpha is 0.25 and the scale 1.025 by 1.075.
    Render::device.PushAlpha((1.0f - p) * (1.0f - p));
    Render::device.Translate(base._x, base._y, 0.0f);
    Render::device.ScaleXYZ(1.0f + 0.1f * p * p, 1.0f + 0.3f * p * p, 0.0f);
  } else {
    const float c = _scaleCurve.getGlobalFrame(p);
    Render::device.PushAlpha(p);
    // Scaling before translating shrinks the distance from the head as well, which makes the puff
    // fly out: at c = 0.5 the big puff's place (-40, 42) is drawn at (-20, 21).
    Render::device.ScaleXYZ(c, c, 0.0f);
    Render::device.Translate(base._x, base._y, 0.0f);
  }
  Render::device.Rotate(&RenderDevice::Z_AXIS, sway.offset._x * 3.0f);
  const Rect rect = _texture->GetRectangle();
  // Half the size is taken off so that the puff turns about its centre and not its corner.
  _texture->DrawAtFPoint(FPoint(sway.offset._x - static_cast<float>(rect.width) * 0.5f,
                                sway.offset._y - static_cast<float>(rect.height) * 0.5f));
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

// ShowWish makes exactly these three kinds from the head of the hint answer, so a new kind has to
// be added in both places.
std::string FishWishes::CloudBaseName(const std::string& kind) {
  if (kind == "Fish") {
    return "cloud_red";
  }
  if (kind == "WaterPlant") {
    return "cloud_green";
  }
  if (kind == "Comfort") {
    return "cloud_purple";
  }
  Assert(false);
  return "";
}

FishWishes::FishWishes(UsingPointer<Texture> icon, const std::string& kind, float countdown)
    : _countdown(countdown), _vanishing(false), _position(0.0f, 0.0f) {
  const std::string base = CloudBaseName(kind);
  for (int i = 0; i < 3; ++i) {
    _puffs.emplace_back(Core::resourceManager.GetTexture(base + SUFFIXES[i]).GetPointer(), APPEAR_DELAYS[i],
                        POSITIONS[i], OFFSETS[i]);
  }
  // The icon takes the big puff's delay and places so that they move as one. It must stay last in
  // the list: that draws it on top, and Draw finds it by that position.
  _puffs.emplace_back(icon, APPEAR_DELAYS[2], POSITIONS[2], OFFSETS[2]);
}

void FishWishes::Update(float dt) {
  // After a long stall, say 2 seconds, only 0.1 is counted, so the cloud does not jump through its
  // animation.
  dt = std::min(dt, MAX_STEP);
  _countdown -= dt;
  // The flag lets this happen once; otherwise each later update would restart the timers and no
  // puff would ever end. All four puffs are still listed here, since IsGone needs Start first, so
  // the delays match by index.
  if (_countdown < 0.0f && !_vanishing) {
    int i = 0;
    for (WishCloudPart& puff : _puffs) {
      puff.Start(VANISH_DELAYS[i++]);
    }
    _vanishing = true;
  }
  // Erasing yields the next puff, hence no step in the loop head. With a life of 0.3 s the puffs
  // go about 0.3, 0.4 and 0.5 s after the countdown ends, the last two together.
  for (auto puff = _puffs.begin(); puff != _puffs.end();) {
    puff->Update(dt);
    puff = puff->IsGone() ? _puffs.erase(puff) : std::next(puff);
  }
}

void FishWishes::Draw(float scale, float fromLeft) {
  Assert(0.0f <= fromLeft && fromLeft <= 1.0f);
  Render::device.PushMatrix();
  Render::device.Translate(_position._x, _position._y, 0.0f);
  Render::device.ScaleXYZ(scale, scale, scale);
  for (auto puff = _puffs.begin(); puff != _puffs.end(); ++puff) {
    // The icon drifts with the big cloud; the two vanish together, so two puffs are left at least.
    if (std::next(puff) == _puffs.end() && puff != _puffs.begin()) {
      // Overwrites the drift that the icon's own Update has just advanced.
      puff->sway = std::prev(puff)->sway;
    }
    puff->Draw(fromLeft);
  }
  Render::device.PopMatrix();
}

// Returns true only when a new cloud has replaced _wishes; each refusal leaves the old value
// alone. Courting is stopped before the hint is asked for, so it ends even when there turns out to
// be nothing to wish for.
bool FishControl::ShowWish() {
  const bool burst = _isHippocampus && _pauseFlare->IsFlaring();
  if (HasState(ENTERING) || HasState(SOLD) || burst || _schoolWeight == 1.0f) {
    return false;
  }
  StopLove();
  const std::string server = GetZOrder()->GetBuyHintServer();
  if (server.empty()) {
    return false;
  }
  std::string answer = MessageServer::SendMessageReply(server, "get hint icon");
  if (answer.empty()) {
    return false;
  }
  std::string kind;
  if (String::IsHeadCut(answer, "fish ")) {
    kind = "Fish";
  } else if (String::IsHeadCut(answer, "beauty ")) {
    kind = "WaterPlant";
  } else if (String::IsHeadCut(answer, "comfort ")) {
    kind = "Comfort";
  } else {
    Assert(false);
    return false;
  }
  // The countdown runs from creation and includes the appearance, which takes 0.25 + 0.3 s: of 4
  // seconds the complete cloud stands for about 3.45.
  const float countdown = _wantTutorial->GetValue() ? TUTORIAL_WISH_SECONDS : WISH_SECONDS;
  _wishes = ObjectSmartPointer<FishWishes>(
      new FishWishes(Core::resourceManager.GetTexture(answer).GetPointer(), kind, countdown));
  return true;
}
