// MousePosRememberer: the last mouse position a control saw, stored by the control's own MouseMove.
#pragma once

#include "core/Object.h"
#include "core/Point.h"

class MousePosRememberer : public virtual Interface {
 public:
  MousePosRememberer() : _lastMousePos(0, 0), _isSet(false) {}
  ~MousePosRememberer() noexcept(false) override = default;

  // Fails until a position was stored.
  Point GetLastMousePos() const;

 protected:
  void RememberMousePos(const Point& position) {
    _lastMousePos = position;
    _isSet = true;
  }

  Point _lastMousePos;
  bool _isSet;
};
