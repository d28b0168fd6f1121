// FishControl: the frame step (entering, swimming, turning, courting), the leg choice, selling's exit and the click.
#include <algorithm>
#include <vector>

#include "app/Controllers.h"
#include "app/InputEvents.h"
#include "core/AssertionFailed.h"
#include "core/Math.h"
#include "core/VolumeObject.h"
#include "game/aquarium/FishControl.h"
#include "game/aquarium/ZOrderControl.h"
#include "storage/PermanentStorage.h"

namespace {

// Whether the list still holds the effect: the observer deletes an effect once it has finished.
bool IsStillRunning(const ParticleEffectList& list, const ParticleEffect* effect) {
  // Only addresses are compared. The pointer is not followed, as its effect may have been deleted
  // already.
  const std::vector<ParticleEffect*>& effects = list.GetEffects();
  return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

// A leg shorter than this, in pixels, climbs nowhere: its climb would divide by next to nothing.
const float SHORTEST_CLIMBING_LEG = 0.001f;

// round(value) modulo count, never negative.
int WrapFrame(float value, int count) {
  // The remainder takes the sign of the dividend: -3 % 8 is -3, and adding 8 gives frame 5. The
  // count must not be 0.
  int frame = Math::round(value) % count;
  return frame < 0 ? frame + count : frame;
}

}  // namespace

// Faster fish and those of greater depth turn more quickly, within 0.25 to 2 seconds. At depth 1
// the depth term is 1: speed 105 gives a rate of 2.1 and a turn of 1 second, speed 50 gets the
// full 2 seconds, and from speed 420 on it stays at 0.25.
float FishControl::TurnSeconds(float speed, float depth) {
  const float turnFactor = 2.1f;
  float rate = speed * 0.02f;
  float depthTerm = depth * 0.2f + 0.8f;
  // The longest turn is recognised before the quotient is formed: a fish at rest (a follower waiting
  // on its leader) must not divide by its zero speed, and a crawling one must not overflow.
  if (rate * depthTerm * 2.0f <= turnFactor) {
    return 2.0f;
  }
  return std::min(std::max(turnFactor / rate / depthTerm, 0.25f), 2.0f);
}

void FishControl::Update(float dt) {
  // A frame longer than a tenth of a second counts as a tenth, so a stall does not make the fish
  // leap ahead.
  dt = std::min(dt, 0.1f);
  if (HasState(ENTERING)) {
    UpdateEntering(dt);
  } else if (HasState(SWIMMING)) {
    UpdateSwimming(dt);
  } else if (HasState(TURNING)) {
    UpdateTurning(dt);
  } else if (HasState(STUDYING)) {
    UpdateCourting(dt);
  }
  UpdateTail(dt);
}

void FishControl::UpdateEntering(float dt) {
  _enterFlare->Update(dt);
  float p = _enterFlare->GetFlareProgress();
  _enterPoint._y = _enterRiseCurve.GetValue(p);
  // Only _enterPoint travels, from _enterStartX at progress 0 to _pos.x at progress 1; _pos itself
  // is already the place of arrival.
  _enterPoint._x = (_enterStartX - _pos.x) * (1.0f - p) + _pos.x;
  _angle = _enterAngleCurve.GetValue(p);
  _frameTime += 1.25f * p + 100.0f * dt;
  _animation = _sideAnimation;
  _frame = WrapFrame(_distanceFrames + _frameTime, _animation->size());
  SetFrameTexture();
  if (_enterFlare->_flareEnded) {
    RemoveState(ENTERING);
    if (_bubbleEffect != nullptr && IsStillRunning(_bubbleEffects, _bubbleEffect)) {
      _bubbleEffect->StopEmitting();
    }
    _bubbleEffect = nullptr;
  }
}

void FishControl::UpdateSwimming(float dt) {
  // The product is positive only when the fish has passed its point: on a leg from 100 to 200, x =
  // 203 gives 3 * 100. The fish is put back on the point, and the cycle counts as ended so that
  // the leg can finish without another wrap of the animation.
  if ((_pos.x - _currentDest.x) * (_currentDest.x - _oldDest.x) > 0.0f) {
    _pos.x = _currentDest.x;
    _cycleEnded = true;
  }
  // Being close is not enough: the fish swims on until its side animation wraps, so a leg does not
  // break off in mid-stroke.
  if (math::abs(_pos.x - _currentDest.x) < _arrivalDistance && _cycleEnded) {
    StartLeg();
    return;
  }
  Move(dt);
  bool burst = _pauseFlare->IsFlaring();
  // For a hippocampus the flare stands still while it waits to jump. Otherwise part of the burst
  // would pass before UpdateSpeed finds the cycle ended and starts the jump.
  if (!(_isHippocampus && burst && !_isJumping)) {
    _pauseFlare->Update(dt);
  }
  UpdateSpeed(dt);
}

void FishControl::StartLeg() {
  FishPoint next;
  bool hasPoint = true;
  if (HasState(SCHOOLING)) {
    hasPoint = TakeSchoolPoint(next);
  } else {
    Assert(!GetParent().InstanceOf<FishControl>());
    // Squaring favours small values: a _curiosity of 0.25 is met whenever r is below 0.5, that is
    // half the time.
    float r = math::random(0.0f, 1.0f);
    _isCurious = r * r < _curiosity;
    next = ChooseDestination(_pos, _isCurious, &_isObject);
  }
  FishPoint toward = hasPoint ? next : FishPoint(0.0f, 0.0f, 0);
  if ((toward.x - _pos.x) * (_currentDest.x - _pos.x) < 0.0f) {
    ReplaceState(SWIMMING, TURNING);
    _turnDuration = TurnSeconds(_speed, GetDepth());
    _frameTime = 0.0f;
    _animation = _pos.z > toward.z ? _backAnimation : _frontAnimation;
    _frame = 0;
    SetFrameTexture();
    // Depth changes only through a turn; the straight branch keeps _pos.z. In sight the new level
    // must be free of obstacles, while out of sight it is taken unchecked.
    if (toward.z != _pos.z && !GetZOrder()->IsInvisibleX(_pos.x)) {
      next.z = FreeTurnLevel(toward.z);
    }
  } else {
    next.z = _pos.z;
    if (_isCurious && _isObject) {
      ReplaceState(SWIMMING, STUDYING);
      _studyStartDist = math::abs(_pos.x - next.x);
      _studyStartSpeed = _speed;
    }
  }
  // The new leg starts here. Move derives direction, length and climb from _oldDest and
  // _currentDest.
  _oldDest = _pos;
  if (hasPoint) {
    _currentDest = next;
    Assert(_currentDest.y >= GetZOrder()->GetMinY(true));
    for (const ObjectSmartPointer<FishControl>& follower : _followers) {
      // Queued only after the level is settled, so followers receive the depth the leader will
      // really take.
      follower->_followerPoints.push_back(_currentDest);
    }
  }
}

// Returns the wanted level if the fish's box meets no volume at any depth from the present level
// to the wanted one, both included; otherwise the present level. A level step is 0.005 of depth,
// so going from 100 to 160 checks depths 0.5 to 0.8.
int FishControl::FreeTurnLevel(int level) {
  float lo = static_cast<float>(std::min(level, _pos.z)) * 0.005f;
  float hi = static_cast<float>(std::max(level, _pos.z)) * 0.005f;
  std::vector<ObjectSmartPointer<VolumeObject>> volumes;
  WeakObjectSmartPointer<ZOrderControl> tank = GetZOrder();
  for (const ObjectSmartPointer<ZOrderClientControl>& child : tank->GetChildren()) {
    // The fish's own depth lies within the range, so without this it would count as its own
    // obstacle.
    if (child._object == this) {
      continue;
    }
    float depth = child->GetDepth();
    if (lo <= depth && depth <= hi) {
      child->CollectVolumes(volumes);
    }
  }
  float width = GetWidth();
  VolumeObject box(GetX() - width * 0.5f, GetY(), width, GetHeight());
  return IntersectsAnyVolume(volumes, box) ? _pos.z : level;
}

void FishControl::UpdateSpeed(float dt) {
  // In a school the speed is set by ApplySchoolSpeed, which Move calls.
  if (HasState(SCHOOLING)) {
    return;
  }
  bool decelerate = true;
  if (_pauseFlare->IsFlaring() && !IsShowingWish()) {
    if (!_isHippocampus) {
      _speed = std::min(_speed + dt * _acceleration, _maxSpeed);
      decelerate = false;
    } else if (_cycleEnded || _isJumping) {
      // A jump starts only with enough of the leg left: with an acceleration of 30, a speed of 50
      // and an _accTime of 2, more than 160 pixels. Once under way it is not tested again.
      if (!_isJumping && math::abs(_pos.x - _currentDest.x) > (_acceleration + _speed) * _accTime) {
        _isJumping = true;
        _jumpStartSpeed = _speed;
        _cycleEnded = false;
      }
      float s = _speedCurve.GetValue(_pauseFlare->GetFlareProgress());
      _speed = s * _acceleration + _jumpStartSpeed;
      // Move sets the height afresh every frame: this lift lasts one frame.
      _pos.y += s * 25.0f;
      decelerate = false;
    }
  }
  if (!decelerate) {
    return;
  }
  // The first step after a jump restores the speed from before it. The jump animation does not
  // report wraps, so the cycle is marked as ended here.
  if (_isJumping) {
    _isJumping = false;
    _speed = _jumpStartSpeed;
    _cycleEnded = true;
  }
  if (_speed > _minSpeed) {
    // The excess over the minimum shrinks in proportion to dt: at speed 80, minimum 40 and dt 0.1
    // the new speed is 76.
    _speed = std::max(_speed - (_speed - _minSpeed) * dt, _minSpeed);
  } else {
    _speed = _minSpeed;
  }
}

void FishControl::Move(float dt) {
  float depth = GetDepth();
  float scale = (depth + 1.0f) * 0.5f;
  // The direction comes from the ends of the leg, not from the fish's position, so a leg of no
  // length gives sign 0 and no movement. The scale is half at depth 0 and full at depth 1, to
  // match the size of the picture.
  float dx = static_cast<float>(Math::sign(_currentDest.x - _oldDest.x)) * scale * dt * _speed;
  _pos.x += dx;
  if (_legDistance > 0.0f) {
    _legDistance -= math::abs(dx);
  }
  float legLength = math::abs(_currentDest.x - _oldDest.x);
  float phase = 0.0f;
  // A leg no longer than the easing margin (a follower waiting on its leader has one of no length)
  // has reached its height already: its phase is 0, never a quotient by its zero or negative span.
  if (math::abs(_pos.x - _currentDest.x) >= _arrivalDistance && legLength > _arrivalDistance) {
    // The phase falls from pi at the start of the leg to 0 at _arrivalDistance before its end. The
    // cosine below thus eases the height from _oldDest.y to _currentDest.y, with the midpoint at
    // pi / 2.
    phase = Math::PI * (math::abs(_currentDest.x - _pos.x) - _arrivalDistance) / (legLength - _arrivalDistance);
  }
  float oldY = _pos.y;
  _pos.y = (math::cos(phase) + 1.0f) * 0.5f * (_currentDest.y - _oldDest.y) + _oldDest.y;
  float dy = oldY - _pos.y;
  Assert(GetZOrder()->GetMinY(true) <= _pos.y);
  // A leg of no length climbs nowhere and tilts the fish toward level.
  float target = 0.0f;
  if (legLength >= SHORTEST_CLIMBING_LEG) {
    float slope = (_currentDest.y - _oldDest.y) / legLength;
    // The sine is 0 at both ends of the leg and 1 in the middle, so the fish tilts most where it
    // climbs fastest and levels out again.
    target = -0.5f * math::atan(slope) * math::sin(phase);
  }
  // Each frame goes half way to the target, but by no more than 0.75 radians per second: with dt
  // 0.02 the angle changes by at most 0.015.
  float angle = (_angle + target) * 0.5f;
  float limit = 0.75f * dt;
  if (math::abs(angle - _angle) > limit) {
    angle = _angle + static_cast<float>(Math::sign(angle - _angle)) * limit;
  }
  _angle = angle;
  if (_pauseFlare->IsFlaring() && _isJumping) {
    _animation = _jumpAnimation;
    _frame = Math::round(static_cast<float>(_animation->size() - 1) * _pauseFlare->GetFlareProgress());
  } else {
    _frameTime += static_cast<float>(_minAction) * dt;
    _distanceFrames += math::sqrt(dx * dx + dy * dy);
    _animation = _sideAnimation;
    int previous = _frame;
    _frame = WrapFrame(_frameTime + _distanceFrames, _animation->size());
    // The frame number falls only when the animation starts over; UpdateSwimming and UpdateSpeed
    // wait for this.
    _cycleEnded = previous > _frame;
  }
  SetFrameTexture();
  if (HasState(SCHOOLING)) {
    ApplySchoolSpeed(dt);
  }
}

void FishControl::UpdateTurning(float dt) {
  _frameTime += dt;
  if (_frameTime <= _turnDuration) {
    // Spreads the frames over the whole turn: with 11 frames and 2 seconds, frame 5 shows after 1
    // second.
    _frame = Math::round(static_cast<float>(_animation->size() - 1) / _turnDuration * _frameTime);
    SetFrameTexture();
    return;
  }
  ReplaceState(TURNING, SWIMMING);
  if (_isCurious && _isObject) {
    ReplaceState(SWIMMING, STUDYING);
    _studyStartSpeed = _speed;
    _studyStartDist = math::abs(_pos.x - _currentDest.x);
  }
  _frameTime = 0.0f;
  _distanceFrames = 0.0f;
  _frame = 0;
  _animation = _sideAnimation;
  SetFrameTexture();
  // The mark must be taken off while _pos.z still holds the old level; after the assignment that
  // level would be lost.
  UnmarkDepth(_pos.z);
  MarkDepth(_currentDest.z);
  _pos.z = _currentDest.z;
  // From here on the picture is mirrored.
  _angle = -_angle;
  _oldDest.y = _pos.y;
  _oldDest.z = _pos.z;
}

void FishControl::UpdateCourting(float dt) {
  float dist = math::abs(_pos.x - _currentDest.x);
  float near = (GetDepth() + 1.0f) * _studyNearDistance * 0.5f;
  if (near <= dist && !_isWaiting) {
    Move(dt);
    float span = _studyStartDist - near;
    // The approach slows linearly to 9 pixels per second at the courting distance; a leg that began
    // inside that distance (as a restored one may) is already there. A restored fish that lies farther
    // than it began (beyond its point) keeps the speed it began with, rather than speeding up away.
    if (span > 0.0f) {
      // With a start speed of 59, a start distance of 150 and near at 50, a fish at distance 100
      // gets 50 * 50 / 100 + 9 = 34.
      const float approach = (dist - near) * (_studyStartSpeed - 9.0f) / span + 9.0f;
      _speed = std::min(std::max(approach, std::min(_studyStartSpeed, 9.0f)), std::max(_studyStartSpeed, 9.0f));
    } else {
      _speed = 9.0f;
    }
    return;
  }
  if (!_isWaiting) {
    // Runs once on arrival, guarded by _isWaiting. The position and angle kept here are the base
    // that Dance swings around.
    _studyAction = ObjectSmartPointer<FlarePosition>(new FlarePosition(15.0f, true, 0.0f, 0.0f, 0.0f));
    _studyPoint = FPoint(_pos.x, _pos.y);
    _studyAngle = _angle;
    _isWaiting = true;
    // The stored flag admits one love effect at a time. A non-null _loveEffect marks the fish that
    // set the flag, and EndLove relies on that.
    if (!PermanentStorage::GetLocalBool("inLove")) {
      PermanentStorage::SetLocalBool("inLove", true);
      _loveEffect = _loveEffects.StartEffect("LoveIsEffect");
      _loveEffect->positionX = _headPoint._x;
      _loveEffect->positionY = _headPoint._y;
      _loveEffect->Reset();
    } else {
      // Another fish of the player shows its love already.
      _loveEffect = nullptr;
    }
  }
  Dance(dt);
}

void FishControl::Dance(float dt) {
  _studyAction->Update(dt);
  float p = _studyAction->GetFlareProgress();
  _frameTime += static_cast<float>(_minAction) * dt;
  _animation = _sideAnimation;
  _frame = WrapFrame(_frameTime + _distanceFrames, _animation->size());
  SetFrameTexture();
  FPoint old(_pos.x, _pos.y);
  // c goes from -1 at p = 0 to 1 at p = 0.5 and back, so height and tilt end where they began.
  // With an amplitude of 20, y moves by up to 20, while x swings 10 to either side.
  float c = math::cos((2.0f * p + 1.0f) * Math::PI);
  _pos.x = static_cast<float>(Math::sign(_currentDest.x - _pos.x)) * _studyAmplitude *
               math::sin(2.0f * Math::PI * p) * 0.5f +
           _studyPoint._x;
  _pos.y = std::max((c + 1.0f) * _studyAmplitude * 0.5f + _studyPoint._y, GetZOrder()->GetMinY(true));
  // Only movement toward the point drives the tail; drifting back adds no distance.
  if ((_pos.x - old._x) * (_currentDest.x - _pos.x) > 0.0f) {
    float mx = _pos.x - old._x;
    float my = _pos.y - old._y;
    _distanceFrames += math::sqrt(mx * mx + my * my);
  }
  _angle = (c + 1.0f) * 0.1f + _studyAngle;
  if (p >= 1.0f) {
    ReplaceState(STUDYING, SWIMMING);
    // Keeps the fish from studying the same object again before ChooseDestination reports a new
    // one.
    _isObject = false;
    _isWaiting = false;
    EndLove();
    // The stopped effect goes at once, not a frame later.
    Core::controllerManager.Update(0.0f);
  }
}

void FishControl::EndLove() {
  // Null means that this fish did not raise "inLove", so another fish's flag is left alone.
  if (_loveEffect == nullptr) {
    return;
  }
  if (IsStillRunning(_loveEffects, _loveEffect)) {
    _loveEffect->StopEmitting();
  }
  _loveEffect = nullptr;
  // Cleared even if the effect had already finished by itself; otherwise no fish could start a new
  // one.
  PermanentStorage::SetLocalBool("inLove", false);
}

void FishControl::UpdateTail(float dt) {
  if (HasState(SCHOOLING)) {
    _legTime -= dt;
  }
  if (HasState(SOLD)) {
    _soldFlare->Update(dt);
    // Followers go with their leader.
    if (_soldFlare->_flareEnded && !GetParent().InstanceOf<FishControl>()) {
      GetZOrder()->RemoveFish(this);
    }
  }
  if (_wishes != NULL) {
    _wishes->Update(dt);
    // With the last puff gone the wishes are dropped, which makes IsShowingWish false and lets
    // UpdateSpeed use bursts again.
    if (_wishes->GetPuffCount() == 0) {
      _wishes = ObjectSmartPointer<FishWishes>();
      PermanentStorage::SetLocalBool("FishWishVisible", false);
    }
  }
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    // Followers get their frame step from their leader, after the leader has moved and may have
    // queued a new point for them.
    follower->Update(dt);
  }
}

bool FishControl::IsShowingWish() const { return _wishes != NULL; }

// Carries the mouse position back into the texture by undoing offset, depth scale, mirroring and
// tilt in turn, then tests that pixel, so a click on a transparent corner misses. At depth 0 the
// scale is 2: 10 pixels on screen are 20 in the texture.
bool FishControl::IsHit() {
  Point mouse = GetLastMousePos() - GetAbsolutePosition();
  float scale = 2.0f / (GetDepth() + 1.0f);
  float x = (static_cast<float>(mouse.x) - _pos.x) * scale;
  float y = (static_cast<float>(mouse.y) - GetY()) * scale;
  // Swimming right, the picture is mirrored.
  if (_currentDest.x - _pos.x > 0.0f) {
    x = -x;
  }
  float theta = -_angle;
  float rx = x * math::cos(theta) - y * math::sin(theta);
  float ry = x * math::sin(theta) + y * math::cos(theta);
  int halfWidth = static_cast<int>(GetWidth() * 0.5f);
  // x is measured from the middle of the fish and y from its top, so only x is shifted by half the
  // width.
  return _frameTexture->IsPointOpaque(Point(static_cast<int>(rx + static_cast<float>(halfWidth)), static_cast<int>(ry)));
}

void FishControl::Boost(WeakObjectSmartPointer<MouseDownEvent> event) {
  _speed = std::min(_speed + _acceleration, _maxSpeed);
  StopLove();
  // A follower and then its leader may handle the same event, so the mouse is captured only by the
  // first.
  if (!event->IsMouseCaptured()) {
    event->CaptureMouse();
  }
}

void FishControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (IsHit()) {
    Boost(event);
    return;
  }
  for (const ObjectSmartPointer<FishControl>& follower : _followers) {
    float before = follower->_speed;
    follower->MouseDown(event);
    if (follower->_speed != before) {
      // The leader speeds up together with the follower that was hit, and returning keeps later
      // followers from taking the same click.
      Boost(event);
      return;
    }
  }
}
