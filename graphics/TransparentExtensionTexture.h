// TransparentExtensionTexture: an inner texture on a larger transparent canvas, drawn only whole and hit-tested over the canvas.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Texture.h"

// The canvas is this texture's size; outside the inner part it is transparent. Loading holds the
// inner texture in use once, however many users this texture has.
class TransparentExtensionTexture : public Texture {
 public:
  // inner is (x, y, innerWidth, innerHeight) on the canvas; whole must start at (0, 0).
  TransparentExtensionTexture(ObjectSmartPointer<Texture> base, const Rect& inner, const Rect& whole);
  // Reads "x", "y", "wholeWidth", "wholeHeight", "innerWidth", "innerHeight" and builds the inner
  // texture from the first child "texture" element.
  explicit TransparentExtensionTexture(WeakObjectSmartPointer<XmlElement> element);
  ~TransparentExtensionTexture() noexcept(false) override;

  void Acquire() override;
  void Release() override;
  void Load() override;
  void Unload() override;
  Rect GetRectangle() override;
  Rect GetInnerRectangle() override;
  // Only the whole texture at a position can be drawn; the other draws fail.
  void DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& t1, const FPoint& t2,
                    const FPoint& t3) override;
  void DrawColoredQuad(const FPoint& p1, const Color& c1, const FPoint& p2, const Color& c2, const FPoint& p3,
                       const Color& c3, const FPoint& p4, const Color& c4, const FRect& src) override;
  void DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4, const FRect& src) override;
  void DrawFloatRect(const FRect& dst, const FRect& src) override;
  void DrawRect(const Rect& dst, const FRect& src) override;
  void DrawAtFPoint(const FPoint& p) override;
  void Draw(int x, int y) override;
  void DrawRectSilhouette(const Rect& dst, const FRect& src) override;
  void DrawSilhouette(int x, int y) override;
  bool IsPointOpaque(const Point& p) override;
  bool IsPointTransparent(const Point& p) override;

  ObjectSmartPointer<Texture> _base;  // the inner texture, owned
  UsingPointer<Texture> _using;       // the inner texture while loaded, null otherwise
  int _referenceCount;
  int _x, _y;  // the inner texture's bottom-left corner on the canvas
  int _wholeWidth, _wholeHeight;
  int _innerWidth, _innerHeight;

 private:
  // The checks both constructors make of the inner position and the two sizes.
  void CheckSizes() const;
};
