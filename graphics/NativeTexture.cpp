// NativeTexture: construction from the texture element, the draw steps, and the two variants' coordinates.
#include "graphics/NativeTexture.h"

#include "app/DeviceVertex.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"

namespace {

// Builds a native texture from the words of its XML element and draws it through the render
// device. The constructor chooses the filter, address mode, colour operation and storage, and the
// storage works on the same loader that the draws bind. Every draw runs between Begin, which puts
// the texture and its stage states on the device, and End, which takes the texture off again.
// Caller coordinates cover the image as 0 to 1, are checked in that form, and only then are
// multiplied by GetScale. The two variants differ in their loader, in GetScale and in
// DrawWholeImage.
IDirect3DDevice8** DeviceSlot() { return &Render::device._d3dDevice; }

D3DXVECTOR3 Corner(float x, float y) { return D3DXVECTOR3(x, y, 0.0f); }
D3DXVECTOR3 Corner(const FPoint& p) { return D3DXVECTOR3(p.GetX(), p.GetY(), 0.0f); }

// A stage state of the kind Base, made as T on the device.
template <class Base, class T>
Base* MakeTextureState(IDirect3DDevice8** device) {
  // Returning the base pointer gives the makers of one kind the same function type, whatever T is,
  // so that one word table can hold them all.
  return new T(device);
}

// An address mode, and whether it repeats the picture, whose sides must then be powers of two.
struct AddressChoice {
  NativeTextureAddress* (*make)(IDirect3DDevice8**);
  bool repeats;
};

using StorageMaker = NativeTextureStorage* (*)(WeakObjectSmartPointer<NativeTextureLoader>,
                                               WeakObjectSmartPointer<XmlElement>, bool requirePowerOfTwo);

// Has exactly the signature of StorageMaker, so each instance fits the storage table. The flag is
// passed on to the storage's constructor, not checked here.
template <class T>
NativeTextureStorage* MakeStorage(WeakObjectSmartPointer<NativeTextureLoader> loader,
                                  WeakObjectSmartPointer<XmlElement> element, bool requirePowerOfTwo) {
  return new T(loader, element, requirePowerOfTwo);
}

}  // namespace

NativeTexture::NativeTexture(WeakObjectSmartPointer<XmlElement> element, ObjectSmartPointer<NativeTextureLoader> loader) {
  using FilterMaker = NativeTextureFilter* (*)(IDirect3DDevice8**);
  // Several words may share a maker: "linear" and "bilinear" make the same filter, as do "point"
  // and "nearest". A new word needs only a new row.
  static constexpr DataWord<FilterMaker> FILTER_WORDS[] = {
      {"linear", &MakeTextureState<NativeTextureFilter, NativeTextureLinearFilter>},
      {"bilinear", &MakeTextureState<NativeTextureFilter, NativeTextureLinearFilter>},
      {"point", &MakeTextureState<NativeTextureFilter, NativeTexturePointFilter>},
      {"nearest", &MakeTextureState<NativeTextureFilter, NativeTexturePointFilter>}};
  static constexpr DataWord<AddressChoice> ADDRESS_WORDS[] = {
      {"clamp", {&MakeTextureState<NativeTextureAddress, NativeTextureClampAddress>, false}},
      {"repeat", {&MakeTextureState<NativeTextureAddress, NativeTextureWrapAddress>, true}},
      {"wrap", {&MakeTextureState<NativeTextureAddress, NativeTextureWrapAddress>, true}}};
  using ColorOpMaker = NativeTextureColorOp* (*)(IDirect3DDevice8**);
  static constexpr DataWord<ColorOpMaker> COLOR_OP_WORDS[] = {
      {"modulate", &MakeTextureState<NativeTextureColorOp, NativeTextureModulateColorOp>},
      {"add", &MakeTextureState<NativeTextureColorOp, NativeTextureAddColorOp>},
      {"noalpha", &MakeTextureState<NativeTextureColorOp, NativeTextureNoAlphaColorOp>}};
  static constexpr DataWord<StorageMaker> STORAGE_WORDS[] = {
      {"memory-reverse", &MakeStorage<NativeTextureReverseMemoryStorage>},
      {"memory-keeping", &MakeStorage<NativeTextureKeepingMemoryStorage>},
      {"disk-preload", &MakeStorage<NativeTexturePreloadDiskStorage>},
      {"disk-onquery", &MakeStorage<NativeTextureOnQueryDiskStorage>}};
  // Must be set before the storage is made, because the storage is given a weak pointer taken from
  // this member.
  _loader = loader;
  _filter = ObjectSmartPointer<NativeTextureFilter>(
      ReadChoiceOrFirst(element, "filter", FILTER_WORDS)(DeviceSlot()));
  // The whole choice is kept, not just its maker, because the storage needs the repeats flag
  // below.
  const AddressChoice address = ReadChoiceOrFirst(element, "address", ADDRESS_WORDS);
  _address = ObjectSmartPointer<NativeTextureAddress>(address.make(DeviceSlot()));
  _colorOp = ObjectSmartPointer<NativeTextureColorOp>(
      ReadChoiceOrFirst(element, "colorOp", COLOR_OP_WORDS)(DeviceSlot()));
  // The address mode decides whether the storage must insist on power-of-two sides: "repeat" and
  // "wrap" pass true, "clamp" passes false. A padded texture could not repeat properly, since the
  // padding would show between the copies.
  _storage = ObjectSmartPointer<NativeTextureStorage>(ReadChoice(element, "storage", STORAGE_WORDS)(
      WeakObjectSmartPointer<NativeTextureLoader>(_loader), element, address.repeats));
}

void NativeTexture::Load() { _storage->Load(); }

void NativeTexture::Unload() { _storage->Unload(); }

Rect NativeTexture::GetRectangle() { return _storage->GetRectangle(); }

bool NativeTexture::IsPointOpaque(const Point& p) { return _storage->IsPointOpaque(p); }

bool NativeTexture::IsPointTransparent(const Point& p) { return _storage->IsPointTransparent(p); }

// The loader's choice of colour argument 1 survives the three Apply calls, as none of them sets
// that state. This is all that separates a silhouette from a normal draw.
void NativeTexture::Begin(bool silhouette) {
  if (silhouette) {
    _loader->BindSilhouette();
  } else {
    _loader->Bind();
  }
  _filter->Apply();
  _address->Apply();
  _colorOp->Apply();
}

// Stage 0 holds a reference to the texture while it is bound. Without this call the loader's Free
// would find the count above zero after its own Release, and later untextured drawing would still
// pick up the image. The other stage states stay as they were set.
void NativeTexture::End() { Render::device._d3dDevice->SetTexture(0, nullptr); }

// Two opposite corners hold all four edge values, so the other two corners need no check. The
// values must still be unscaled: with a 100-pixel image in a 128-pixel texture, 1.2 would scale to
// 0.9375 and pass, although it lies outside the image.
void NativeTexture::CheckSource(const FRect& src) {
  _address->CheckUV(src.xStart, src.yStart);
  _address->CheckUV(src.xEnd, src.yEnd);
}

// A 100 × 60 image in a 128 × 64 texture has the factors 0.78125 and 0.9375, so the full source
// 0..1, 0..1 becomes 0..0.78125 across and 0..0.9375 up. The as-is variant gets its source back
// unchanged.
FRect NativeTexture::Scaled(const FRect& src) {
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  GetScale(scaleX, scaleY);
  return FRect(src.xStart * scaleX, src.xEnd * scaleX, src.yStart * scaleY, src.yEnd * scaleY);
}

// Fills its own vertices instead of going through a quad method of the render device, so it must
// also scale the coordinates and select the vertex format itself.
void NativeTexture::DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& t1,
                                 const FPoint& t2, const FPoint& t3) {
  Begin(false);
  _address->CheckUV(t1.GetX(), t1.GetY());
  _address->CheckUV(t2.GetX(), t2.GetY());
  _address->CheckUV(t3.GetX(), t3.GetY());
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  GetScale(scaleX, scaleY);
  D3DCOLOR color = Render::device.GetCurrentColor();
  DeviceVertex triangle[3] = {{p1.GetX(), p1.GetY(), 0.0f, color, t1.GetX() * scaleX, t1.GetY() * scaleY},
                              {p2.GetX(), p2.GetY(), 0.0f, color, t2.GetX() * scaleX, t2.GetY() * scaleY},
                              {p3.GetX(), p3.GetY(), 0.0f, color, t3.GetX() * scaleX, t3.GetY() * scaleY}};
  IDirect3DDevice8* device = Render::device._d3dDevice;
  // The format code has to describe the layout of DeviceVertex, since the device reads the array
  // below by it.
  device->SetVertexShader(DEVICE_VERTEX_FVF);
  // A strip of one primitive takes exactly the three vertices. The local array may go afterwards,
  // as the device is done with the caller's memory when this call returns.
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 1, triangle, sizeof(DeviceVertex));
  End();
}

void NativeTexture::DrawColoredQuad(const FPoint& p1, const Color& c1, const FPoint& p2, const Color& c2,
                                    const FPoint& p3, const Color& c3, const FPoint& p4, const Color& c4,
                                    const FRect& src) {
  Begin(false);
  CheckSource(src);
  FRect uv = Scaled(src);
  Render::device.DrawColoredQuad(Corner(p1), Corner(p2), Corner(p3), Corner(p4), c1, c2, c3, c4, uv.xStart, uv.xEnd,
                                 uv.yStart, uv.yEnd);
  End();
}

void NativeTexture::DrawQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                             const FRect& src) {
  Begin(false);
  CheckSource(src);
  FRect uv = Scaled(src);
  Render::device.DrawQuad(Corner(p1), Corner(p2), Corner(p3), Corner(p4), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
  End();
}

// The corners go in zigzag order: both of the yStart edge, then both of the yEnd edge, each from
// xStart to xEnd. Going round the rectangle instead would twist the strip.
void NativeTexture::DrawFloatRect(const FRect& dst, const FRect& src) {
  Begin(false);
  CheckSource(src);
  FRect uv = Scaled(src);
  Render::device.DrawQuad(Corner(dst.xStart, dst.yStart), Corner(dst.xEnd, dst.yStart), Corner(dst.xStart, dst.yEnd),
                          Corner(dst.xEnd, dst.yEnd), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
  End();
}

void NativeTexture::DrawTexturedRect(const Rect& dst, const FRect& src, bool silhouette) {
  Begin(silhouette);
  CheckSource(src);
  FRect uv = Scaled(src);
  Render::device.DrawTexturedRect(dst, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
  End();
}

void NativeTexture::DrawRect(const Rect& dst, const FRect& src) { DrawTexturedRect(dst, src, false); }

void NativeTexture::DrawRectSilhouette(const Rect& dst, const FRect& src) { DrawTexturedRect(dst, src, true); }

// The point is the corner with the lowest x and y, and y grows upwards: a 100 × 60 image at (10.5,
// 20) reaches to (110.5, 80). The source is the constant full range, so it needs no check.
void NativeTexture::DrawAtFPoint(const FPoint& p) {
  Begin(false);
  Rect rect = GetRectangle();
  FRect uv = Scaled(FRect(0.0f, 1.0f, 0.0f, 1.0f));
  float right = p.GetX() + static_cast<float>(rect.width);
  float top = p.GetY() + static_cast<float>(rect.height);
  Render::device.DrawQuad(Corner(p.GetX(), p.GetY()), Corner(right, p.GetY()), Corner(p.GetX(), top),
                          Corner(right, top), uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
  End();
}

// DrawWholeImage relies on the state that Begin has set, so it may be called only between these
// two steps.
void NativeTexture::DrawWhole(int x, int y, bool silhouette) {
  Begin(silhouette);
  DrawWholeImage(x, y);
  End();
}

void NativeTexture::Draw(int x, int y) { DrawWhole(x, y, false); }

void NativeTexture::DrawSilhouette(int x, int y) { DrawWhole(x, y, true); }

// GetScale and DrawWholeImage below ask the loader for its factors, so this variant needs a loader
// that answers GetFactors.
Pow2NativeTexture::Pow2NativeTexture(WeakObjectSmartPointer<XmlElement> element)
    : NativeTexture(element, ObjectSmartPointer<NativeTextureLoader>(new NativeTexturePower2Loader(DeviceSlot()))) {}

// The factors are those of the latest upload, so they fit the image only once it has been loaded.
void Pow2NativeTexture::GetScale(float& scaleX, float& scaleY) { _loader->GetFactors(scaleX, scaleY); }

void Pow2NativeTexture::DrawWholeImage(int x, int y) {
  Rect rect = GetRectangle();
  float factorX = 0.0f;
  float factorY = 0.0f;
  _loader->GetFactors(factorX, factorY);
  Render::device.DrawRectScaled(x, y, rect.width, rect.height, factorX, factorY);
}

AsIsNativeTexture::AsIsNativeTexture(WeakObjectSmartPointer<XmlElement> element)
    : NativeTexture(element, ObjectSmartPointer<NativeTextureLoader>(new NativeTextureIdentityLoader(DeviceSlot()))) {}

// Answers 1 itself instead of asking the loader, because the identity loader's GetFactors fails
// its assertion whenever it is called.
void AsIsNativeTexture::GetScale(float& scaleX, float& scaleY) {
  scaleX = 1.0f;
  scaleY = 1.0f;
}

// Passes no factors, as the image fills the whole device texture. The rectangle's own offset is
// added to the position.
void AsIsNativeTexture::DrawWholeImage(int x, int y) {
  Rect rect = GetRectangle();
  Render::device.DrawRect(x + rect.x, y + rect.y, rect.width, rect.height);
}
