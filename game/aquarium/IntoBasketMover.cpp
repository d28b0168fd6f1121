// IntoBasketMover: reading the flight path, starting, stepping and drawing a flight.
#include "game/aquarium/IntoBasketMover.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"
#include "game/aquarium/DecorRules.h"
#include "gui/MessageServer.h"

namespace {

// A place on the screen from the basket's corner, in pixels.
const DataRule<float> BASKET_OFFSET = Between(-2048.0f, 2048.0f);

}  // namespace

IntoBasketMover::IntoBasketMover(WeakObjectSmartPointer<XmlElement> xe) : _wholeTime(0.0f), _range(0.0f), _time(0.0f) {
  // Each step's share of the flight is divided by it.
  _wholeTime = ReadAttribute(xe, "wholeTime", decor::ANIMATION_TIME);
  _range = ReadAttribute(xe, "range", Inside(0.0f, 1.0f));
  _x.AddKey(0.0f, 0.0f);
  _y.AddKey(0.0f, 0.0f);
  _size.AddKey(0.0f, 1.0f);
  float prevTime = 0.0f;
  WeakObjectSmartPointer<XmlElement> lastKey;
  for (WeakObjectSmartPointer<XmlElement> key = xe->GetFirstChildElement("key"); key != NULL;
       key = key->GetNextElement("key")) {
    // A time past 1 leaves the last key past it, which the check after the keys tells.
    const float time = ReadAttribute(key, "time", Above(prevTime, InWords("the time before it")));
    // The icon's scale, and its place from the basket's corner: the curves' differences of them stay finite.
    const float size = ReadAttribute(key, "size", Between(bounds::MIN_SCALE, 10.0f));
    _x.AddKey(time, ReadAttribute(key, "x", BASKET_OFFSET));
    _y.AddKey(time, ReadAttribute(key, "y", BASKET_OFFSET));
    _size.AddKey(time, size);
    prevTime = time;
    lastKey = key;
  }
  // The flight ends where its last key is: at the whole time.
  if (lastKey == NULL) {
    ReportHoldsNone(xe, "<key>");
  } else {
    RequireAttribute(lastKey, "time", prevTime == 1.0f, "1 in the last <key>");
  }
  _size.CalculateGradient();
}

void IntoBasketMover::Start(const UsingPointer<Texture>& texture, const Point& start, const std::string& receiver,
                            const std::string& message) {
  Assert(_texture == NULL);
  Assert(texture != NULL);
  _texture = texture;
  _x.keys[0].value = static_cast<float>(start.x);
  _y.keys[0].value = static_cast<float>(start.y);
  _x.CalculateGradient();
  _y.CalculateGradient();
  _receiver = receiver;
  _message = message;
  _time = 0.0f;
}

void IntoBasketMover::Update(float dt) {
  if (_texture == NULL) {
    return;
  }
  _time += dt / _wholeTime;
  if (_time >= 1.0f) {
    _time = 1.0f;
    _texture = WeakObjectSmartPointer<Texture>();
    MessageServer::SendMessage(_receiver, _message);
  }
}

void IntoBasketMover::Draw(const Point& basketPosition) {
  Assert(0.0f <= _time && _time <= 1.0f);
  RenderDevice& device = Render::device;
  device.PushMatrix();
  device.Translate(static_cast<float>(basketPosition.x) + _x.GetValue(_time),
                   static_cast<float>(basketPosition.y) + _y.GetValue(_time), 0.0f);
  device.Scale(_size.GetValue(_time));
  _texture->Draw(0, 0);
  device.PopMatrix();
}
