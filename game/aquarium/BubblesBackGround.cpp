// BubblesBackGround: reading the settings, filling the columns, the climb and release step, and the drawing.
#include "game/aquarium/BubblesBackGround.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"

namespace {

const float MAX_STEP = 0.1f;

constexpr DataWord<int> BLEND_WORDS[] = {{"alpha", RenderDevice::BLEND_NORMAL},
                                         {"add", RenderDevice::BLEND_ADDITIVE}};

// A draw of math::random in [min, max] can fall to max - 0.001, below min when the range is narrower:
// every draw is positive when min is above 0 and max above 0.001.
constexpr DataRule<float> DRAW_MIN = Above(0.0f);
constexpr DataRule<float> DRAW_MAX = Above(0.001f, "0.001, since a draw may fall 0.001 below it");

}  // namespace

BubblesBackGround::BubblesBackGround(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> description = xe->GetRequiredChild("description");
  _texture = Core::resourceManager.GetTexture(description->GetStringAttribute("textureId")).GetPointer();
  _width = description->GetIntAttribute("width");
  // Broken data, found before it can do harm: a pause or speed that is not positive never ends the
  // filling of a column, and the height and period divide the climb.
  _height = ReadAttribute(description, "height", Above(0));
  _minPause = ReadAttribute(description, "minPause", DRAW_MIN);
  _maxPause = ReadAttribute(description, "maxPause", DRAW_MAX);
  _minSpeed = ReadAttribute(description, "minSpeed", DRAW_MIN);
  _maxSpeed = ReadAttribute(description, "maxSpeed", DRAW_MAX);
  _amplitude = description->GetFloatAttribute("amplitude");
  _period = ReadAttribute(description, "period", OtherThan(0.0f));
  _blendKind = ReadChoice(description, "blendMode", BLEND_WORDS);
  const int emitters = ReadAttribute(description, "emitters", AtLeast(0));
  _emitters.resize(static_cast<size_t>(emitters));
  WeakObjectSmartPointer<XmlElement> scale = xe->GetRequiredChild("scale");
  for (WeakObjectSmartPointer<XmlElement> range = scale->GetFirstChildElement("range"); range != NULL;
       range = range->GetNextElement()) {
    const float max = range->GetFloatAttribute("max");
    _scaleRanges.push_back(std::make_pair(range->GetFloatAttribute("min"), max));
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
