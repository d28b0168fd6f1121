// NativeTextureLoader: upload, read-back and release of device textures, the two size policies, the memory counters.
#include "graphics/NativeTextureLoader.h"

#include <cstring>
#include <string>

#include "core/AssertionFailed.h"
#include "core/HtmlLog.h"

// Moves images between packed memory and a managed Direct3D texture. Upload creates the texture at
// the size AdjustSize gives and has CopyPixels fill it; Download has ReadBack fetch the pixels and
// then calls Free, after which the loader can upload again. The identity policy copies the image
// as one block, while the power-of-two policy copies row by row and records which share of the
// texture the image covers. Upload and Free also keep a byte count shared by all loaders.
int NativeTextureLoader::_currentLoaded = 0;
int NativeTextureLoader::_maxLoaded = 0;

NativeTextureLoader::NativeTextureLoader(IDirect3DDevice8** device)
    : _device(device), _texture(NULL), _textureSize(0) {}

// Free or Download must have run first if anything was uploaded. The noexcept(false) lets an
// exception from the check leave the destructor instead of ending the program.
NativeTextureLoader::~NativeTextureLoader() noexcept(false) {
  Assert(_texture == NULL);
}

void NativeTextureLoader::Upload(const BYTE* pixels, int imageWidth, int imageHeight) {
  Assert(imageWidth > 0);
  Assert(imageHeight > 0);
  int textureWidth = imageWidth;
  int textureHeight = imageHeight;
  AdjustSize(textureWidth, textureHeight);
  Assert(_texture == NULL);
  Assert(_device != NULL);
  // The call does its work inside the check, so Assert must evaluate its argument in every build;
  // the same holds for the lock, unlock and release calls. One mip level is enough, as the filters
  // switch mipmapping off.
  Assert(_device->CreateTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &_texture) == D3D_OK);
  Assert(_texture != NULL);
  D3DLOCKED_RECT lockRect;
  Assert(_texture->LockRect(0, &lockRect, 0, 0) == D3D_OK);
  CopyPixels(pixels, static_cast<BYTE*>(lockRect.pBits), imageWidth, imageHeight);
  Assert(_texture->UnlockRect(0) == D3D_OK);
  // Counts the padding too: a 100 × 60 image rounded to 128 × 64 takes 32768 bytes, against 24000
  // at its own size.
  _textureSize = textureWidth * textureHeight * 4;
  Assert(_textureSize > 0);
  _currentLoaded += _textureSize;
  if (_currentLoaded > _maxLoaded) {
    _maxLoaded = _currentLoaded;
  }
}

// The width and height must be those given to Upload, because ReadBack derives the texture's row
// length from them again.
void NativeTextureLoader::Download(DynamicArray<BYTE>& memory, int width, int height) {
  Assert(_texture != NULL);
  D3DLOCKED_RECT lockRect;
  // Read-only: the texture goes right after, so its unlock need not upload anything.
  Assert(_texture->LockRect(0, &lockRect, 0, D3DLOCK_READONLY) == D3D_OK);
  ReadBack(static_cast<const BYTE*>(lockRect.pBits), memory, width, height);
  Assert(_texture->UnlockRect(0) == D3D_OK);
  Free();
}

void NativeTextureLoader::Free() {
  Assert(_texture != NULL);
  // Release returns the references left, so 0 proves that ours was the last. A texture still bound
  // to a stage would fail here.
  Assert(_texture->Release() == 0);
  _texture = NULL;
  Assert(_textureSize > 0);
  _currentLoaded -= _textureSize;
}

// Colour argument 1 is set on every bind, since the previous draw may have left the other choice
// on the stage.
void NativeTextureLoader::SetStage0(DWORD colorArgument1) {
  _device->SetTexture(0, _texture);
  _device->SetTextureStageState(0, D3DTSS_COLORARG1, colorArgument1);
}

void NativeTextureLoader::Bind() { SetStage0(D3DTA_TEXTURE); }

// Only the colour argument changes. Where the colour operation modulates alpha, the texture's
// alpha still cuts out the shape of the image.
void NativeTextureLoader::BindSilhouette() { SetStage0(D3DTA_DIFFUSE); }

void NativeTextureLoader::ReportMaxMemoryUsage() {
  Assert(_currentLoaded == 0);
  Core::log.Write("Max video memory usage: " + std::to_string(_maxLoaded));
}

namespace {

// The memory must come empty; it leaves holding width × height pixels.
void SizeForImage(DynamicArray<BYTE>& memory, int width, int height) {
  Assert(memory.size() == 0);
  memory.Resize(width * height * 4, 0);
  Assert(memory.size() > 0);
}

}  // namespace

void NativeTextureIdentityLoader::AdjustSize(int& width, int& height) {
  Assert(width > 0);
  Assert(height > 0);
}

// One block copy is enough because image and texture rows have the same length here.
void NativeTextureIdentityLoader::CopyPixels(const BYTE* source, BYTE* destination, int imageWidth,
                                             int imageHeight) {
  std::memcpy(destination, source, static_cast<size_t>(imageWidth) * imageHeight * 4);
}

void NativeTextureIdentityLoader::ReadBack(const BYTE* source, DynamicArray<BYTE>& memory, int width, int height) {
  SizeForImage(memory, width, height);
  std::memcpy(memory.Data(), source, static_cast<size_t>(width) * height * 4);
}

// There is nothing to scale in this policy, so a call is a mistake in the caller.
void NativeTextureIdentityLoader::GetFactors(float&, float&) {
  Assert(false);
}

// Copies the highest set bit of value - 1 into all lower bits, then adds 1. For 100, 99 becomes
// 127 and the result is 128. Subtracting first keeps exact powers: 128 gives 127 and then 128
// again, and 1 gives 0 and then 1.
int NativeTexturePower2Loader::RoundUpToPowerOfTwo(int value) {
  Assert(value > 0);
  unsigned v = static_cast<unsigned>(value) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  value = static_cast<int>(v + 1);
  Assert((value & (value - 1)) == 0);
  return value;
}

void NativeTexturePower2Loader::AdjustSize(int& width, int& height) {
  width = RoundUpToPowerOfTwo(width);
  height = RoundUpToPowerOfTwo(height);
}

void NativeTexturePower2Loader::CopyPixels(const BYTE* source, BYTE* destination, int imageWidth,
                                           int imageHeight) {
  int textureWidth = imageWidth;
  int textureHeight = imageHeight;
  AdjustSize(textureWidth, textureHeight);
  const size_t rowBytes = static_cast<size_t>(imageWidth) * 4;
  const size_t textureRowBytes = static_cast<size_t>(textureWidth) * 4;
  // The padding needs defined contents, because linear filtering at the image's edge can blend in
  // the texels next to it.
  std::memset(destination, 0, textureRowBytes * textureHeight);
  for (int row = 0; row < imageHeight; ++row) {
    // The two offsets grow at different rates: for a width of 100, row 2 starts at byte 800 in the
    // source and at byte 1024 in the texture.
    std::memcpy(destination + row * textureRowBytes, source + row * rowBytes, rowBytes);
  }
  // Rounding up never doubles a side, so each factor lies above 0.5 and reaches 1 only for a side
  // that is already a power of two.
  _factorX = static_cast<float>(imageWidth) / static_cast<float>(textureWidth);
  _factorY = static_cast<float>(imageHeight) / static_cast<float>(textureHeight);
  Assert(0.0f <= _factorX && _factorX <= 1.0f);
  Assert(0.0f <= _factorY && _factorY <= 1.0f);
}

// The reverse of CopyPixels: steps over the padding at each row's end and never reaches the rows
// above the image.
void NativeTexturePower2Loader::ReadBack(const BYTE* source, DynamicArray<BYTE>& memory, int width, int height) {
  SizeForImage(memory, width, height);
  int textureWidth = width;
  int textureHeight = height;
  AdjustSize(textureWidth, textureHeight);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t textureRowBytes = static_cast<size_t>(textureWidth) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(memory.Data() + row * rowBytes, source + row * textureRowBytes, rowBytes);
  }
}

void NativeTexturePower2Loader::GetFactors(float& factorX, float& factorY) {
  factorX = _factorX;
  factorY = _factorY;
}
