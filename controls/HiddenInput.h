// HiddenInput: handing a press or a move to children with its captured or handled flag forced on.
#pragma once

#include "app/InputEvents.h"
#include "core/ObjectSmartPointer.h"

// The children are still called when they may not react, so that they keep their own bookkeeping
// (remembered positions, hover ending); the flag is restored afterwards for the controls beneath.
template <class PassToChildren>
void PassPress(WeakObjectSmartPointer<MouseDownEvent> event, bool childrenMayTake, PassToChildren pass) {
  if (childrenMayTake) {
    pass();
    return;
  }
  event->PushMouseCaptured();
  pass();
  event->PopMouseCaptured();
}

template <class PassToChildren>
void PassMove(WeakObjectSmartPointer<MouseMoveEvent> event, bool childrenMayTake, PassToChildren pass) {
  if (childrenMayTake) {
    pass();
    return;
  }
  event->PushMouseHandled();
  pass();
  event->PopMouseHandled();
}
