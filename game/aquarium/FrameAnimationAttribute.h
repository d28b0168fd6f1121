// ReadFrameAnimation: the frame animation that a looping or flaring decoration names in its data.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/FrameAnimation.h"

// The frame animation of the resource manager that xe's attribute "animationId" names; it must have a
// frame or more, since the frame drawn is a share of its frames. Null after the report (while unwinding).
FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> xe);
