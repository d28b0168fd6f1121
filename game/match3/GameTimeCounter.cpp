// GameTimeCounter: reading the layers, the shine pulse, and drawing bars, markers and pictures by the progress.
#include "game/match3/GameTimeCounter.h"

#include <algorithm>
#include <string>

#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "graphics/ResourceManager.h"

namespace {

// The part of a bar that stays on show, pixels from its bottom, when no time is left above the threshold.
const int BAR_STUB = 7;
// Where the shine sits against the marker it follows.
const int SHINE_OFFSET_X = -8;
const int SHINE_OFFSET_Y = -10;
const int SHINE_MARKER_DROP = 29;
const int SHINE_MIN_MARKER_Y = 8;
// The drawing divides by the hide threshold and by one minus it: a thousandth from either end keeps
// both quotients finite.
constexpr DataRule<float> HIDE_THRESHOLD = Between(0.001f, 0.999f);
// A marker shrinks (or grows) from its own size to this scale as the time runs out.
constexpr DataRule<float> MARKER_SCALE = bounds::FACTOR;
// A marker travels from one point towards the next: a single point gives it nowhere to go.
constexpr int MIN_MARKER_POINTS = 2;
// The copies of a layer drawn in every frame.
constexpr DataRule<int> LAYER_COPIES = Between(0, 1000);

}  // namespace

Color LerpColor(const Color& from, const Color& to, float t) {
  return Color(LerpColorChannel(from.red, to.red, t), LerpColorChannel(from.green, to.green, t),
               LerpColorChannel(from.blue, to.blue, t), LerpColorChannel(from.alpha, to.alpha, t));
}

GameTimeCounter::GameTimeCounter(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      _hideProcess(ReadAttribute(xe, "hideProcess", HIDE_THRESHOLD)),
      _progress(0.0f),
      _minScale(ReadAttribute(xe, "minScale", MARKER_SCALE)),
      _shinePhase(0.75f),
      _shinePeriod(1.0f),
      _isShining(false) {
  for (WeakObjectSmartPointer<XmlElement> layer = xe->GetFirstChildElement("layer"); layer != NULL;
       layer = layer->GetNextElement()) {
    _layers.push_back(ReadLayer(layer));
  }
  _progress = 0.0f;
  _shineMesh = ObjectSmartPointer<TextureMesh>(
      new TextureMesh(Core::resourceManager.GetTexture("timer_shine").GetPointer(), 1, 3, 1.0f, 1.0f));
  ParticleEffect* bubbles = _bubbles.StartEffect("TimerBubbles");
  bubbles->positionX = 0.0f;
  bubbles->positionY = 0.0f;
  bubbles->Reset();
}

GameTimeCounterLayer GameTimeCounter::ReadLayer(WeakObjectSmartPointer<XmlElement> xe) {
  GameTimeCounterLayer layer;
  std::string textureId = xe->GetStringAttribute("textureId");
  layer.texture = Core::resourceManager.GetTexture(textureId).GetPointer();
  layer.progress = xe->GetBoolAttributeOrDef("progress", false);
  layer.canShine = xe->GetBoolAttributeOrDef("canShine", false);
  layer.count = ReadAttributeOrDef(xe, "count", 1, LAYER_COPIES);
  if (layer.count > 1) {
    layer.stepY = ReadAttribute(xe, "stepY", bounds::COORDINATE);
    layer.stepX = ReadAttribute(xe, "stepX", bounds::COORDINATE);
  }
  WeakObjectSmartPointer<XmlElement> point = xe->GetFirstChildElement("point");
  if (point == NULL) {
    layer.y = ReadAttribute(xe, "y", bounds::COORDINATE);
    layer.x = ReadAttribute(xe, "x", bounds::COORDINATE);
    return layer;
  }
  for (; point != NULL; point = point->GetNextElement()) {
    const int x = ReadAttribute(point, "x", bounds::COORDINATE);
    const int y = ReadAttribute(point, "y", bounds::COORDINATE);
    layer.points.push_back({x, y, point->GetColorAttribute("color")});
  }
  const int points = static_cast<int>(layer.points.size());
  if (points < MIN_MARKER_POINTS) {
    ReportChildCount(xe, "point", points,
                     "fewer than the " + DataNumberText(MIN_MARKER_POINTS) + " that a marker travels between");
  }
  return layer;
}

void GameTimeCounter::SetProgress(float progress) {
  Assert(0.f <= progress && progress <= 1.f);
  _progress = progress;
}

void GameTimeCounter::SetShining(bool isShining) {
  _isShining = isShining;
  if (!isShining) {
    _shinePhase = 0.75f * _shinePeriod;
  }
}

void GameTimeCounter::Update(float dt) {
  if (!_isShining) {
    return;
  }
  _shinePhase += dt;
  while (_shinePhase >= _shinePeriod) {
    _shinePhase -= _shinePeriod;
    Sound::soundSystem.PlaySampleEx("time_shine", Sound::SoundSystemImpl::DEFAULT_PAN, false);
  }
}

void GameTimeCounter::Draw() {
  Point at = GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
  for (const GameTimeCounterLayer& layer : _layers) {
    Point running(layer.x, layer.y);
    for (int copy = 0; copy < layer.count; ++copy) {
      if (layer.progress) {
        DrawBar(layer, running);
      } else if (layer.points.size() < 2) {
        layer.texture->Draw(running.x, running.y);
      } else {
        if (_progress > _hideProcess) {
          DrawMovingMarker(layer, running);
        } else {
          DrawHidingMarker(layer, running);
        }
        if (_isShining && layer.canShine) {
          DrawShine();
        }
      }
      running += Point(layer.stepX, layer.stepY);
    }
  }
  Render::device.PopMatrix();
}

void GameTimeCounter::DrawBar(const GameTimeCounterLayer& layer, const Point& at) {
  Rect size = layer.texture->GetRectangle();
  float left = std::max(_progress - _hideProcess, 0.0f);
  int height = static_cast<int>(static_cast<float>(size.height - BAR_STUB) * left / (1.0f - _hideProcess)) + BAR_STUB;
  if (height <= 0 || size.width <= 0) {
    return;
  }
  Render::device.PushClipRect(Rect(at.x, at.y, size.width, height), CLIP_ALL);
  Render::device.PushAlpha(std::min(_progress / _hideProcess, 1.0f));
  layer.texture->Draw(at.x, at.y);
  Render::device.PopAlpha();
  _bubbles.DrawAll();
  Render::device.PopClipRect();
}

void GameTimeCounter::DrawMovingMarker(const GameTimeCounterLayer& layer, const Point& offset) {
  const std::vector<GameTimeCounterLayer::MarkerPoint>& points = layer.points;
  const int last = static_cast<int>(points.size()) - 1;
  float segment = (1.0f - _hideProcess) / static_cast<float>(last);
  float gone = 1.0f - _progress;
  // Rounding may put a progress just above the threshold on the last point itself; it stays on the
  // last segment, whose end is that point.
  int from = std::min(static_cast<int>(gone / segment), last - 1);
  float t = (gone - static_cast<float>(from) * segment) / segment;
  const GameTimeCounterLayer::MarkerPoint& a = points[from];
  const GameTimeCounterLayer::MarkerPoint& b = points[from + 1];
  Point position = offset + Point(a.x + static_cast<int>(static_cast<float>(b.x - a.x) * t),
                                  a.y + static_cast<int>(static_cast<float>(b.y - a.y) * t));
  if (_isShining && position.y >= SHINE_MIN_MARKER_Y) {
    // The shine's lower rows stay put and its upper ones follow the marker up and down the bar.
    for (int i = 0; i <= _shineMesh->_columns; ++i) {
      for (int j = 2; j <= _shineMesh->_rows; ++j) {
        _shineMesh->GetPoint(i, j) =
            _shineMesh->GetBasePoint(i, j) + FPoint(0.0f, static_cast<float>(position.y - SHINE_MARKER_DROP));
      }
    }
  }
  Render::device.PushColor(LerpColor(a.color, b.color, math::clamp01(t)));
  layer.texture->Draw(position.x, position.y);
  Render::device.PopColor();
}

void GameTimeCounter::DrawHidingMarker(const GameTimeCounterLayer& layer, const Point& offset) {
  const GameTimeCounterLayer::MarkerPoint& last = layer.points.back();
  Rect size = layer.texture->GetRectangle();
  float halfWidth = static_cast<float>(size.width) / 2.0f;
  float halfHeight = static_cast<float>(size.height) / 2.0f;
  Render::device.PushAlpha(_progress / _hideProcess);
  Render::device.PushColor(last.color);
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(offset.x + last.x) + halfWidth,
                           static_cast<float>(offset.y + last.y) + halfHeight, 0.0f);
  Render::device.Scale(_minScale + (1.0f - _minScale) / _hideProcess * _progress);
  Render::device.Translate(-halfWidth, -halfHeight, 0.0f);
  layer.texture->Draw(0, 0);
  Render::device.PopColor();
  Render::device.PopAlpha();
  Render::device.PopMatrix();
}

void GameTimeCounter::DrawShine() {
  Render::device.SetBlendMode(RenderDevice::BLEND_ADDITIVE);
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(SHINE_OFFSET_X), static_cast<float>(SHINE_OFFSET_Y), 0.0f);
  Render::device.PushAlpha((math::sin(2.0f * Math::PI * _shinePhase / _shinePeriod) + 1.0f) * 0.5f);
  _shineMesh->Draw();
  Render::device.PopMatrix();
  Render::device.PopAlpha();
  Render::device.SetBlendMode(RenderDevice::BLEND_NORMAL);
}
