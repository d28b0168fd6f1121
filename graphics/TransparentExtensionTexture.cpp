// TransparentExtensionTexture: construction, counting, whole draws through the inner texture and the margin's hit tests.
#include "graphics/TransparentExtensionTexture.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "graphics/TextureFactory.h"

// Places an inner texture at a fixed offset on a larger canvas whose margin draws nothing. Whole
// draws are shifted by that offset and passed to the inner texture, while hit tests first place
// the point on the canvas and then convert it to inner coordinates. The first Acquire loads and
// the last Release unloads; the hit tests need that loaded state, which the draws here do not
// check.
TransparentExtensionTexture::TransparentExtensionTexture(ObjectSmartPointer<Texture> base, const Rect& inner,
                                                         const Rect& wholeRect)
    : _base(base),
      _referenceCount(0),
      _x(inner.x),
      _y(inner.y),
      _wholeWidth(wholeRect.width),
      _wholeHeight(wholeRect.height),
      _innerWidth(inner.width),
      _innerHeight(inner.height) {
  CheckSizes();
  Assert(wholeRect.x == 0);
  Assert(wholeRect.y == 0);
  Assert(_base != NULL);
}

TransparentExtensionTexture::TransparentExtensionTexture(WeakObjectSmartPointer<XmlElement> element)
    : _referenceCount(0) {
  // The whole sizes are read first because they bound the inner sizes, and both together bound the
  // position: a whole width of 100 and an inner width of 60 allow x from 0 to 40.
  ReadingContext context(element);
  // The inner picture lies inside the whole.
  _wholeWidth = ReadAttribute(element, "wholeWidth", bounds::SIDE);
  _wholeHeight = ReadAttribute(element, "wholeHeight", bounds::SIDE);
  _innerWidth = ReadAttribute(element, "innerWidth", Between(1, _wholeWidth));
  _innerHeight = ReadAttribute(element, "innerHeight", Between(1, _wholeHeight));
  _x = ReadAttribute(element, "x", Between(0, _wholeWidth - _innerWidth));
  _y = ReadAttribute(element, "y", Between(0, _wholeHeight - _innerHeight));
  _base = CreateTextureFromXml(element->GetRequiredChild("texture"));
}

void TransparentExtensionTexture::CheckSizes() const {
  Assert(_x >= 0);
  Assert(_y >= 0);
  Assert(_innerWidth > 0);
  Assert(_innerHeight > 0);
  Assert(_wholeWidth > 0);
  Assert(_wholeHeight > 0);
}

// Each Acquire must have been matched by a Release before the texture is destroyed.
TransparentExtensionTexture::~TransparentExtensionTexture() noexcept(false) { Assert(_referenceCount == 0); }

void TransparentExtensionTexture::Acquire() {
  Assert(_referenceCount >= 0);
  ++_referenceCount;
  Assert(_referenceCount > 0);
  // Only the step from 0 to 1 loads; later users just raise the count, as Load fails when the
  // inner texture is already held.
  if (_referenceCount == 1) {
    Load();
  }
}

void TransparentExtensionTexture::Release() {
  Assert(_referenceCount > 0);
  --_referenceCount;
  Assert(_referenceCount >= 0);
  // The inner texture stays held until the last user leaves: two Acquires and one Release leave
  // the count at 1 and nothing is unloaded.
  if (_referenceCount == 0) {
    Unload();
  }
}

void TransparentExtensionTexture::Load() {
  Assert(_using == NULL);
  _using = WeakObjectSmartPointer<Texture>(_base);
  Assert(_using != NULL);
}

void TransparentExtensionTexture::Unload() {
  Assert(_using != NULL);
  // Assigning an empty pointer ends the use of the inner texture; _base still owns it, so a later
  // Load can take it up again.
  _using = WeakObjectSmartPointer<Texture>();
}

Rect TransparentExtensionTexture::GetRectangle() { return Rect(0, 0, _wholeWidth, _wholeHeight); }

Rect TransparentExtensionTexture::GetInnerRectangle() { return Rect(_x, _y, _innerWidth, _innerHeight); }

void TransparentExtensionTexture::DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FPoint&,
                                               const FPoint&, const FPoint&) {
  Assert(false);
}

void TransparentExtensionTexture::DrawColoredQuad(const FPoint&, const Color&, const FPoint&, const Color&,
                                                  const FPoint&, const Color&, const FPoint&, const Color&,
                                                  const FRect&) {
  Assert(false);
}

void TransparentExtensionTexture::DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FRect&) {
  Assert(false);
}

void TransparentExtensionTexture::DrawFloatRect(const FRect&, const FRect&) { Assert(false); }

void TransparentExtensionTexture::DrawRect(const Rect&, const FRect&) { Assert(false); }

void TransparentExtensionTexture::DrawAtFPoint(const FPoint& p) {
  // With the inner corner at (10, 5), drawing at (100, 50) puts the inner texture at (110, 55).
  _base->DrawAtFPoint(FPoint(p._x + static_cast<float>(_x), p._y + static_cast<float>(_y)));
}

void TransparentExtensionTexture::Draw(int x, int y) { _base->Draw(x + _x, y + _y); }

void TransparentExtensionTexture::DrawRectSilhouette(const Rect&, const FRect&) { Assert(false); }

void TransparentExtensionTexture::DrawSilhouette(int x, int y) { _base->DrawSilhouette(x + _x, y + _y); }

bool TransparentExtensionTexture::IsPointOpaque(const Point& p) {
  Assert(_using != NULL);
  // The margin is never opaque, so the inner texture is asked only about points inside its own
  // rectangle.
  if (!GetRectangle().Contains(p) || !GetInnerRectangle().Contains(p)) {
    return false;
  }
  // With the inner corner at (10, 5), canvas point (15, 8) becomes inner point (5, 3).
  return _using.GetPointer()->IsPointOpaque(Point(p.x - _x, p.y - _y));
}

// Not the negation of IsPointOpaque: for a point off the canvas both return false.
bool TransparentExtensionTexture::IsPointTransparent(const Point& p) {
  Assert(_using != NULL);
  if (!GetRectangle().Contains(p)) {
    return false;
  }
  if (!GetInnerRectangle().Contains(p)) {
    return true;  // the margin
  }
  return _using.GetPointer()->IsPointTransparent(Point(p.x - _x, p.y - _y));
}
