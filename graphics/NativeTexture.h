// NativeTexture: an image kept by a storage and put on the device by a loader, in its power-of-two and as-is variants.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "graphics/NativeTextureLoader.h"
#include "graphics/NativeTextureStates.h"
#include "graphics/NativeTextureStorage.h"
#include "graphics/Texture.h"

// Every draw binds the texture, sets all its stage states again, checks the caller's texture
// coordinates, draws one strip and unbinds. Drawing while unloaded binds no texture and reports
// nothing. Acquire and Release come from the upload policies, the only classes ever made.
class NativeTexture : public Texture {
 public:
  // Reads "filter", "address", "colorOp" and "storage" (required) of the texture element; loads nothing.
  NativeTexture(WeakObjectSmartPointer<XmlElement> element, ObjectSmartPointer<NativeTextureLoader> loader);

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

  ObjectSmartPointer<NativeTextureFilter> _filter;
  ObjectSmartPointer<NativeTextureAddress> _address;
  ObjectSmartPointer<NativeTextureColorOp> _colorOp;
  ObjectSmartPointer<NativeTextureStorage> _storage;
  ObjectSmartPointer<NativeTextureLoader> _loader;

 protected:
  // What caller coordinates are multiplied by to reach the image in the device texture.
  virtual void GetScale(float& scaleX, float& scaleY) = 0;
  // The whole image unscaled at (x, y), in the bound state.
  virtual void DrawWholeImage(int x, int y) = 0;

 private:
  void Begin(bool silhouette);
  void End();
  void CheckSource(const FRect& src);
  // The source rectangle scaled into the device texture.
  FRect Scaled(const FRect& src);
  void DrawWhole(int x, int y, bool silhouette);
  void DrawTexturedRect(const Rect& dst, const FRect& src, bool silhouette);
};

// The device texture is rounded up to powers of two and the image fills its corner at (0, 0).
class Pow2NativeTexture : public NativeTexture {
 public:
  explicit Pow2NativeTexture(WeakObjectSmartPointer<XmlElement> element);

 protected:
  void GetScale(float& scaleX, float& scaleY) override;
  void DrawWholeImage(int x, int y) override;
};

// The device texture has the image's own size.
class AsIsNativeTexture : public NativeTexture {
 public:
  explicit AsIsNativeTexture(WeakObjectSmartPointer<XmlElement> element);

 protected:
  void GetScale(float& scaleX, float& scaleY) override;
  void DrawWholeImage(int x, int y) override;
};
