// BubblesBackGround: reading the settings, filling the columns, the climb and release step, and the drawing.
#include "game/aquarium/BubblesBackGround.h"

#include <algorithm>
#include <string>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/DataNumberText.h"
#include "core/Math.h"
#include "game/aquarium/DecorRules.h"
#include "graphics/ResourceManager.h"

namespace {

const float MAX_STEP = 0.1f;

constexpr DataWord<int> BLEND_WORDS[] = {{"alpha", RenderDevice::BLEND_NORMAL},
                                         {"add", RenderDevice::BLEND_ADDITIVE}};

// The most bubbles a column holds at once, which bounds the filling of a column, every update and every
// draw: the height over the least climb between two releases, minSpeed × minPause.
constexpr float MAX_COLUMN_BUBBLES = 1000.0f;
constexpr int MAX_EMITTERS = 100;

// Seconds between two releases: a draw may fall 0.001 s below "minPause" when "maxPause" is less than
// 0.001 s above it, so a hundredth of a second keeps every pause positive.
constexpr DataRule<float> MIN_PAUSE = decor::STEP_TIME;
// Pixels per second: a bubble slower than a pixel a second does not rise to the eye, and one faster than
// the largest length crosses any screen within a frame.
constexpr float MIN_SPEED = 1.0f;
constexpr float MAX_SPEED = static_cast<float>(decor::MAX_EXACT_PIXELS);

}  // namespace

BubblesBackGround::BubblesBackGround(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> description = xe->GetRequiredChild("description");
  _texture = Core::resourceManager.GetTexture(description->GetStringAttribute("textureId")).GetPointer();
  _width = ReadAttribute(description, "width", decor::OFFSET);
  // The height and the period divide the climb; the pauses and speeds together bound the bubbles of a
  // column (MAX_COLUMN_BUBBLES), which the filling of a column runs through once per release.
  _height = ReadAttribute(description, "height", Between(1, decor::MAX_EXACT_PIXELS));
  _minPause = ReadAttribute(description, "minPause", MIN_PAUSE);
  _maxPause = ReadAttribute(description, "maxPause", Between(_minPause, "minPause", decor::MAX_SUMMED_SECONDS));
  _minSpeed = ReadAttribute(description, "minSpeed", Between(MIN_SPEED, MAX_SPEED));
  const float columnSpeed = static_cast<float>(_height) / (MAX_COLUMN_BUBBLES * _minPause);
  if (_minSpeed < columnSpeed) {
    const std::string most = DataNumberText(MAX_COLUMN_BUBBLES);
    ReportBadAttribute(description, "minSpeed",
                       "at least \"height\" / " + most + " / \"minPause\", so that a column holds at most " + most +
                           " bubbles");
    _minSpeed = columnSpeed;
  }
  _maxSpeed = ReadAttribute(description, "maxSpeed", Between(_minSpeed, "minSpeed", MAX_SPEED));
  _amplitude = ReadAttribute(description, "amplitude", decor::LENGTH);
  _period = ReadAttribute(description, "period", Between(1.0f, MAX_SPEED));
  _blendKind = ReadChoice(description, "blendMode", BLEND_WORDS);
  const int emitters = ReadAttribute(description, "emitters", Between(0, MAX_EMITTERS));
  _emitters.resize(static_cast<size_t>(emitters));
  WeakObjectSmartPointer<XmlElement> scale = xe->GetRequiredChild("scale");
  for (WeakObjectSmartPointer<XmlElement> range = scale->GetFirstChildElement("range"); range != NULL;
       range = range->GetNextElement()) {
    const float min = ReadAttribute(range, "min", bounds::FACTOR);
    _scaleRanges.push_back(std::make_pair(min, ReadAttribute(range, "max", Between(min, "min", bounds::MAX_SCALE))));
  }
  for (Emitter& emitter : _emitters) {
    Fill(emitter);
  }
}

BubblesBackGround::Bubble BubblesBackGround::NewBubble(float climb) const {
  Bubble bubble;
  bubble.climb = climb;
  bubble.speed = math::random(_minSpeed, _maxSpeed);
  for (const std::pair<float, float>& range : _scaleRanges) {
    bubble.scale.addKey(math::random(range.first, range.second));
  }
  bubble.scale.CalculateGradient(false);
  return bubble;
}

float BubblesBackGround::NewPause() const { return math::random(_minPause, _maxPause); }

void BubblesBackGround::Fill(Emitter& emitter) const {
  emitter.bubbles.push_back(NewBubble(0.0f));
  emitter.pause = NewPause();
  // Runs the column on, one release at a time, until its oldest bubble would pass the top before the
  // next release.
  while (emitter.pause * emitter.bubbles.front().speed + emitter.bubbles.front().climb < _height) {
    for (Bubble& bubble : emitter.bubbles) {
      bubble.climb += bubble.speed * emitter.pause;
    }
    emitter.bubbles.push_back(NewBubble(0.0f));
    emitter.pause = NewPause();
  }
  // Puts the columns out of step with each other.
  const float offset = math::random(0.0f, _minPause);
  for (Bubble& bubble : emitter.bubbles) {
    bubble.climb += bubble.speed * offset;
  }
  emitter.pause -= offset;
}

void BubblesBackGround::Update(float dt) {
  dt = std::min(dt, MAX_STEP);
  for (Emitter& emitter : _emitters) {
    std::vector<Bubble>& bubbles = emitter.bubbles;
    for (Bubble& bubble : bubbles) {
      bubble.climb += bubble.speed * dt;
    }
    const float height = static_cast<float>(_height);
    auto passed = [height](const Bubble& bubble) { return bubble.climb > height; };
    bubbles.erase(std::remove_if(bubbles.begin(), bubbles.end(), passed), bubbles.end());
    emitter.pause -= dt;
    if (emitter.pause < 0.0f) {
      // The bubble has already travelled for the time the pause overran.
      Bubble bubble = NewBubble(0.0f);
      bubble.climb = -emitter.pause * bubble.speed;
      bubbles.push_back(bubble);
      emitter.pause += NewPause();
    }
  }
}

float BubblesBackGround::ColumnX(int i) const {
  const int n = static_cast<int>(_emitters.size());
  // A single column has no spacing to divide: it stands at the left end.
  if (n < 2) {
    return 0.0f;
  }
  return static_cast<float>(_width) * static_cast<float>(i) / static_cast<float>(n - 1);
}

void BubblesBackGround::Draw() {
  const Point position = GetAbsolutePosition();
  const Rect size = _texture->GetRectangle();
  Render::device.SetBlendMode(_blendKind);
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
  for (size_t i = 0; i < _emitters.size(); ++i) {
    const float x = ColumnX(static_cast<int>(i));
    for (const Bubble& bubble : _emitters[i].bubbles) {
      Render::device.PushMatrix();
      Render::device.Translate(_amplitude * math::sin(bubble.climb / _period) + x, bubble.climb, 0.0f);
      // One range is a constant scale: the curve then has a single key and no segment to divide.
      Render::device.Scale(bubble.scale.getGlobalFrame(bubble.climb / static_cast<float>(_height)));
      Render::device.Translate(-0.5f * static_cast<float>(size.width), -0.5f * static_cast<float>(size.height), 0.0f);
      _texture->Draw(0, 0);
      Render::device.PopMatrix();
    }
  }
  Render::device.PopMatrix();
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}
