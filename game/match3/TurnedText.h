// DrawTurnedText: a line of text centred on a point, turned, scaled and faded, as the level-complete screen's effects show it.
#pragma once

#include <string>

#include "core/FPoint.h"

// Draws text in font centred on at, turned by angle degrees, at scale and alpha; the device's matrix
// and alpha are left as they were.
void DrawTurnedText(const std::string& font, const std::string& text, const FPoint& at, float angle, float scale,
                    float alpha);
