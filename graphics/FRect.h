// FRect: a float rectangle given by its edges, a destination in screen units or a source in texture coordinates.
#pragma once

struct FRect {
  FRect() : xStart(0.0f), xEnd(0.0f), yStart(0.0f), yEnd(0.0f) {}
  FRect(float xStart_, float xEnd_, float yStart_, float yEnd_)
      : xStart(xStart_), xEnd(xEnd_), yStart(yStart_), yEnd(yEnd_) {}

  // A start may lie beyond its end: that draws the image mirrored.
  float xStart;
  float xEnd;
  float yStart;
  float yEnd;
};
