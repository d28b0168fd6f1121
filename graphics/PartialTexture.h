// PartialTexture: a rectangle of a base texture, drawn through the base with its coordinates mapped into it.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/UsingPointer.h"
#include "core/XmlElement.h"
#include "graphics/Texture.h"

// Costs no video memory: it draws through _base whether or not it is loaded; its hit tests need it
// loaded. Loading holds the base in use once, however many users this texture has.
class PartialTexture : public Texture {
 public:
  PartialTexture(WeakObjectSmartPointer<Texture> base, int x, int y, int width, int height);
  // Reads "x", "y", "width", "height" and the id of an already defined texture in "base".
  explicit PartialTexture(WeakObjectSmartPointer<XmlElement> element);
  ~PartialTexture() noexcept(false) override;

  void Acquire() override;
  void Release() override;
  void Load() override;
  void Unload() override;
  Rect GetRectangle() override;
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

  // A source rectangle of this texture (within 0..1, not mirrored) as one of the base.
  FRect ConvertToBase(const FRect& src);
  // One texture coordinate of this texture as one of the base, unchecked.
  FPoint ConvertPointToBase(const FPoint& t);

  WeakObjectSmartPointer<Texture> _base;  // owned by the resource manager, outlives this texture
  UsingPointer<Texture> _using;           // the base while loaded, null otherwise
  int _referenceCount;
  int _x, _y;  // bottom-left corner in the base, pixels, y upwards
  int _width, _height;

 private:
  void Check();
};
