// IntoBasketMover: the flight of a sold item's icon from its drop point into the basket.
#pragma once

#include <string>

#include "core/Point.h"
#include "core/UsingPointer.h"
#include "graphics/KeyframeCurve.h"
#include "graphics/Texture.h"

// Reads "wholeTime" (seconds, 0.01 to 60), "range" (0 < range < 1: the share of the flight after
// which the icon is behind the basket's front) and "key" children ("time", "x", "y", "size": a scale
// of 0.01 to 10), whose times grow from above 0 to exactly 1.0. The curves start at time 0 at the
// start point with size 1; x and y are relative to the basket, within 2048 pixels of it. When a flight
// ends, its message is sent to its receiver.
class IntoBasketMover : public virtual Interface {
 public:
  explicit IntoBasketMover(WeakObjectSmartPointer<XmlElement> xe);

  // No flight may be running; start is the icon's drawing position relative to the basket.
  void Start(const UsingPointer<Texture>& texture, const Point& start, const std::string& receiver,
             const std::string& message);
  void Update(float dt);
  // Draws the icon, scaled about its drawing position.
  void Draw(const Point& basketPosition);

  bool IsFlying() const { return _texture != NULL; }
  float GetTime() const { return _time; }
  float GetRange() const { return _range; }

 private:
  UsingPointer<Texture> _texture;  // the flying icon; null when no flight runs
  KeyframeCurve _x;
  KeyframeCurve _y;
  KeyframeCurve _size;
  float _wholeTime;  // seconds of a flight
  float _range;
  float _time;  // 0 at the start, 1 at the end
  std::string _receiver;
  std::string _message;
};
