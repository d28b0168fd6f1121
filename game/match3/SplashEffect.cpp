// The lightning's bolt: visiting order, arrival times, the running front and its drawing.
#include "game/match3/SplashEffect.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/Math.h"
#include "core/Random.h"
#include "graphics/ResourceManager.h"

namespace {

// Runs a lit band along a path through the given targets and tells the caller when it gets to
// each. The constructor orders the targets, measures the path and rewrites both of the caller's
// vectors. Update turns the remaining time into the front's distance, which Draw clips to the path
// and passes on segment by segment. Arrival times and front rest on the same formula, so they must
// change together.
const char* const SAMPLE = "lighting_run";

float RandomPhase() { return static_cast<float>(math::RandomNumber()) / static_cast<float>(math::RANDOM_MAX) * 0.999f; }

struct Bearing {
  float angle;  // radians onward from the first target's direction
  size_t index;
};

}  // namespace

SplashEffect::SplashEffect(float timeFactor, std::vector<FPoint>& targets, std::vector<float>& arrivalTimes)
    : _flickerTimer(FLICKER_PERIOD),
      _bolt(Core::resourceManager.GetTexture("splash_remover")),
      _dot(Core::resourceManager.GetTexture("splash_dot")),
      _phase(0.0f),
      _totalTime(0.0f),
      _remainingTime(0.0f),
      _front(0.0f),
      _pathLength(0.0f) {
  std::vector<Bearing> bearings;
  if (!targets.empty()) {
    FPoint sum(0.0f, 0.0f);
    for (const FPoint& target : targets) {
      sum = sum + target;
    }
    float n = static_cast<float>(targets.size());
    FPoint centre(sum.GetX() / n, sum.GetY() / n);
    FPoint first = targets[0] - centre;
    // A first target at the centre gives no direction: angles are then taken from the x axis.
    FPoint base = first.Length() < 1.0f ? FPoint(1.0f, 0.0f) : first;
    for (size_t i = 0; i < targets.size(); ++i) {
      FPoint d = targets[i] - centre;
      // A target on the centre has no direction, so it gets a fixed small angle.
      bearings.push_back(Bearing{d.Length() > 0.0f ? base.GetDirectedAngle(d) : 0.1f, i});
    }
    // Drawn once, before the sort: a comparator that changed direction midway would give no
    // consistent order.
    bool ascending = math::RandomNumber() % 2 == 0;
    std::stable_sort(bearings.begin(), bearings.end(), [ascending](const Bearing& a, const Bearing& b) {
      return ascending ? a.angle < b.angle : a.angle > b.angle;
    });
  }
  for (const Bearing& bearing : bearings) {
    const FPoint& point = targets[bearing.index];
    if (!_path.empty()) {
      _pathLength += (point - _path.back()).Length();
    }
    _path.push_back(point);
  }
  // The caller's vector may be overwritten only now, as the bearings' indices refer to its old
  // order.
  targets = _path;

  // At factor 0.4 a path of 1000 px takes 0.4 s; one of 300 px would take 0.12 s and is held to
  // 0.2 s.
  _totalTime = std::max(LEAST_TIME, _pathLength / SPEED * timeFactor);
  _remainingTime = _totalTime;
  arrivalTimes.clear();
  float travelled = 0.0f;
  for (size_t k = 0; k < _path.size(); ++k) {
    if (k > 0) {
      travelled += (_path[k] - _path[k - 1]).Length();
    }
    // The front travels the path plus one band length, so that the tail can run off the end too.
    // With 1000 px and 0.4 s, a target at 1000 px is reached at 1000 / 2000 × 0.4 = 0.2 s.
    arrivalTimes.push_back(travelled / (_pathLength + SPEED) * _totalTime);
  }
  arrivalTimes.push_back(_totalTime);

  _phase = RandomPhase();
  Sound::soundSystem.PlaySampleEx(SAMPLE, Sound::SoundSystemImpl::DEFAULT_PAN, false);
}

SplashEffect::~SplashEffect() noexcept(false) { Sound::soundSystem.StopSample(SAMPLE); }

void SplashEffect::Update(float dt) {
  if (IsFinished()) {
    return;
  }
  _front = (_pathLength + SPEED) * (_totalTime - _remainingTime) / _totalTime;
  _remainingTime -= dt;
  _flickerTimer -= dt;
  if (_flickerTimer <= 0.0f) {
    _flickerTimer = FLICKER_PERIOD;
    _phase = RandomPhase();
  }
}

void SplashEffect::Draw() {
  if (IsFinished()) {
    return;
  }
  float bandStart = std::max(0.0f, _front - SPEED);
  float bandEnd = std::min(_front, _pathLength);
  float segmentStart = 0.0f;
  for (size_t k = 0; k + 1 < _path.size(); ++k) {
    float length = (_path[k + 1] - _path[k]).Length();
    if (length >= 1.0f && segmentStart < bandEnd && segmentStart + length > bandStart) {
      DrawSegment(k, segmentStart, bandStart, bandEnd);
    }
    // Skipped segments count as well, or the later ones would light up too early.
    segmentStart += length;
  }
}

void SplashEffect::DrawSegment(size_t k, float segmentStart, float bandStart, float bandEnd) {
  RenderDevice& device = Render::device;
  FPoint direction = _path[k + 1] - _path[k];
  float length = direction.Length();
  Rect bolt = _bolt->GetRectangle();
  float width = static_cast<float>(bolt.width);
  float height = static_cast<float>(bolt.height);
  float a = std::max(0.0f, bandStart - segmentStart);
  float b = std::min(length, bandEnd - segmentStart);
  device.PushMatrix();
  device.Translate(_path[k].GetX(), _path[k].GetY(), 0.0f);
  device.Rotate(&RenderDevice::Z_AXIS, direction.GetAngle() * 180.0f / Math::PI);
  device.Translate(0.0f, -height / 2.0f, 0.0f);
  device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  // The texture repeats once per its width: 128 px of a 64 px wide bolt at phase 0.5 span -1.5 to
  // 0.5.
  _bolt->DrawFloatRect(FRect(a, b, 0.0f, height), FRect(_phase - (b - a) / width, _phase, 0.0f, 1.0f));
  Rect dot = _dot->GetRectangle();
  int dotY = static_cast<int>(height / 2.0f) - dot.height / 2;
  // These are the ends of this segment's lit part, so corners inside the band get sparks too.
  for (float end : {a, b}) {
    _dot->Draw(static_cast<int>(end) - dot.width / 2, dotY);
  }
  device.SetBlendMode(RenderDevice::BLEND_NORMAL);
  device.PopMatrix();
}
