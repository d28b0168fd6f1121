// ReadFrameAnimation: the frame animation that a decoration names in its data.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/FrameAnimation.h"

// The frame animation of the resource manager that xe's attribute (by default "animationId") names,
// which has a frame or more (its resource list holds it to that), since the frame drawn is a share of
// its frames. Null after the report of an id that names none (while unwinding).
FrameAnimation* ReadFrameAnimation(WeakObjectSmartPointer<XmlElement> xe, const std::string& attribute = "animationId");
