// PartialTexture: construction, counting, drawing through the base and hit tests in the base's pixels.
#include "graphics/PartialTexture.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "graphics/ResourceManager.h"

// Presents a rectangle of another texture as a texture of its own. Drawing converts source
// coordinates from this rectangle to the whole base and forwards to _base; the calls that take
// only a position first fill in this texture's full size. Acquire and Release count the users, and
// the first and last of them set and clear _using. Hit tests shift the point by the rectangle's
// corner and ask the base through _using, so they need this texture loaded, while drawing does not
// check for it.
PartialTexture::PartialTexture(WeakObjectSmartPointer<Texture> base, int x, int y, int width, int height)
    : _base(base), _referenceCount(0), _x(x), _y(y), _width(width), _height(height) {
  Check();
}

PartialTexture::PartialTexture(WeakObjectSmartPointer<XmlElement> element)
    : _referenceCount(0),
      _x(ReadAttribute(element, "x", bounds::PIXELS)),
      _y(ReadAttribute(element, "y", bounds::PIXELS)),
      _width(ReadAttribute(element, "width", bounds::SIDE)),
      _height(ReadAttribute(element, "height", bounds::SIDE)) {
  ReadingContext context(element);
  _base = Core::resourceManager.FindTexture(element->GetStringAttribute("base"));
}

void PartialTexture::Check() {
  Assert(_x >= 0);
  Assert(_y >= 0);
  Assert(_width > 0);
  Assert(_height > 0);
  Assert(_base != NULL);
}

// Each Acquire must have had its Release by now.
PartialTexture::~PartialTexture() noexcept(false) { Assert(_referenceCount == 0); }

void PartialTexture::Acquire() {
  Assert(_referenceCount >= 0);
  ++_referenceCount;
  Assert(_referenceCount > 0);
  // Only the step from 0 to 1 loads. With two users, the second Acquire just counts, and Unload
  // waits for the second Release.
  if (_referenceCount == 1) {
    Load();
  }
}

void PartialTexture::Release() {
  Assert(_referenceCount > 0);
  --_referenceCount;
  Assert(_referenceCount >= 0);
  if (_referenceCount == 0) {
    Unload();
  }
}

void PartialTexture::Load() {
  // Load and Unload must alternate; a direct call to Load while the texture is already loaded
  // fails here.
  Assert(_using == NULL);
  _using = _base;
  Assert(_using != NULL);
}

void PartialTexture::Unload() {
  Assert(_using != NULL);
  _using = WeakObjectSmartPointer<Texture>();
}

Rect PartialTexture::GetRectangle() { return Rect(0, 0, _width, _height); }

FRect PartialTexture::ConvertToBase(const FRect& src) {
  // Coordinates outside 0..1 would reach pixels of the base beyond this rectangle, and swapped
  // ends would mirror it; both are refused.
  Assert(0.0f <= src.xStart && src.xStart <= src.xEnd && src.xEnd <= 1.0f);
  Assert(0.0f <= src.yStart && src.yStart <= src.yEnd && src.yEnd <= 1.0f);
  Rect whole = _base->GetRectangle();
  float w = static_cast<float>(whole.width);
  float h = static_cast<float>(whole.height);
  // For a part 32 wide at x = 64 in a base 256 wide, 0..1 becomes 64 / 256 = 0.25 to 96 / 256 =
  // 0.375. Both x edges come before the y edges.
  return FRect((_x + src.xStart * _width) / w, (_x + src.xEnd * _width) / w, (_y + src.yStart * _height) / h,
               (_y + src.yEnd * _height) / h);
}

// Same mapping as ConvertToBase but without its range check, so a coordinate above 1 lands past
// the part: with x = 64, width 32 and a base 256 wide, 1.5 gives 112 / 256 = 0.4375.
FPoint PartialTexture::ConvertPointToBase(const FPoint& t) {
  Rect whole = _base->GetRectangle();
  return FPoint((_x + t._x * _width) / static_cast<float>(whole.width),
                (_y + t._y * _height) / static_cast<float>(whole.height));
}

void PartialTexture::DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& t1,
                                  const FPoint& t2, const FPoint& t3) {
  _base->DrawTriangle(p1, p2, p3, ConvertPointToBase(t1), ConvertPointToBase(t2), ConvertPointToBase(t3));
}

void PartialTexture::DrawColoredQuad(const FPoint& p1, const Color& c1, const FPoint& p2, const Color& c2,
                                     const FPoint& p3, const Color& c3, const FPoint& p4, const Color& c4,
                                     const FRect& src) {
  _base->DrawColoredQuad(p1, c1, p2, c2, p3, c3, p4, c4, ConvertToBase(src));
}

void PartialTexture::DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                              const FRect& src) {
  _base->DrawQuad(p1, p2, p3, p4, ConvertToBase(src));
}

void PartialTexture::DrawFloatRect(const FRect& dst, const FRect& src) { _base->DrawFloatRect(dst, ConvertToBase(src)); }

void PartialTexture::DrawRect(const Rect& dst, const FRect& src) { _base->DrawRect(dst, ConvertToBase(src)); }

void PartialTexture::DrawAtFPoint(const FPoint& p) {
  // Passes this texture's own 0..1 range, as DrawFloatRect does the conversion; converting here
  // too would apply the mapping twice.
  DrawFloatRect(FRect(p._x, p._x + _width, p._y, p._y + _height), FRect(0.0f, 1.0f, 0.0f, 1.0f));
}

void PartialTexture::Draw(int x, int y) { DrawRect(Rect(x, y, _width, _height), FRect(0.0f, 1.0f, 0.0f, 1.0f)); }

void PartialTexture::DrawRectSilhouette(const Rect& dst, const FRect& src) {
  _base->DrawRectSilhouette(dst, ConvertToBase(src));
}

void PartialTexture::DrawSilhouette(int x, int y) {
  DrawRectSilhouette(Rect(x, y, _width, _height), FRect(0.0f, 1.0f, 0.0f, 1.0f));
}

bool PartialTexture::IsPointOpaque(const Point& p) {
  Assert(_using != NULL);
  // Tested before the shift, because a point outside this part may still lie on the base and would
  // answer for a neighbouring picture.
  if (!GetRectangle().Contains(p)) {
    return false;
  }
  return _using.GetPointer()->IsPointOpaque(Point(_x + p.x, _y + p.y));
}

bool PartialTexture::IsPointTransparent(const Point& p) {
  Assert(_using != NULL);
  if (!GetRectangle().Contains(p)) {
    return false;
  }
  // With the corner at (64, 96), point (3, 5) is asked of the base as (67, 101).
  return _using.GetPointer()->IsPointTransparent(Point(_x + p.x, _y + p.y));
}
