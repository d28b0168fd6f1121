// NativeTextureLoader: the Direct3D texture of a native texture, its size rounding and the count of video memory in use.
#pragma once

#include "core/DynamicArray.h"
#include "core/Object.h"
#include "graphics/DeviceAddress.h"

// Pixels are A8R8G8B8 words, rows from the bottom up, packed width × 4 bytes apart; the device
// texture's rows are its own width × 4 bytes apart, whatever pitch the lock reports.
class NativeTextureLoader : public virtual Interface {
 public:
  explicit NativeTextureLoader(IDirect3DDevice8** device);
  // A loader must not go while its texture is on the device.
  ~NativeTextureLoader() noexcept(false) override;

  // Creates the device texture at the adjusted size and fills it; the loader must be empty.
  void Upload(const BYTE* pixels, int imageWidth, int imageHeight);
  // Reads the device texture back into the empty memory, then frees it.
  void Download(DynamicArray<BYTE>& memory, int width, int height);
  // Releases the device texture, which nobody else may still hold.
  void Free();
  // Set the texture (or none while unloaded) on stage 0 with the texture, or for a silhouette the
  // vertex colour, as colour argument 1.
  void Bind();
  void BindSilhouette();
  // At exit: every native texture must be freed; logs the largest amount ever held.
  static void ReportMaxMemoryUsage();

  // The device texture's size for an image of this size.
  virtual void AdjustSize(int& width, int& height) = 0;
  virtual void CopyPixels(const BYTE* source, BYTE* destination, int imageWidth, int imageHeight) = 0;
  virtual void ReadBack(const BYTE* source, DynamicArray<BYTE>& memory, int width, int height) = 0;
  // Image size over device texture size on each axis.
  virtual void GetFactors(float& factorX, float& factorY) = 0;

  DeviceAddress _device;
  IDirect3DTexture8* _texture;  // one reference, ours; null while nothing is on the device
  int _textureSize;             // bytes of the device texture: width × height × 4

  // Bytes of device texture held by all native textures now, and the most ever held.
  static int _currentLoaded;
  static int _maxLoaded;

 private:
  void SetStage0(DWORD colorArgument1);
};

// The device texture has the image's own size.
class NativeTextureIdentityLoader : public NativeTextureLoader {
 public:
  using NativeTextureLoader::NativeTextureLoader;
  void AdjustSize(int& width, int& height) override;
  void CopyPixels(const BYTE* source, BYTE* destination, int imageWidth, int imageHeight) override;
  void ReadBack(const BYTE* source, DynamicArray<BYTE>& memory, int width, int height) override;
  void GetFactors(float& factorX, float& factorY) override;
};

// The device texture is rounded up to powers of two; the image fills its corner at texture
// coordinate (0, 0) and the rest is transparent black.
class NativeTexturePower2Loader : public NativeTextureLoader {
 public:
  using NativeTextureLoader::NativeTextureLoader;
  static int RoundUpToPowerOfTwo(int value);
  void AdjustSize(int& width, int& height) override;
  void CopyPixels(const BYTE* source, BYTE* destination, int imageWidth, int imageHeight) override;
  void ReadBack(const BYTE* source, DynamicArray<BYTE>& memory, int width, int height) override;
  void GetFactors(float& factorX, float& factorY) override;

  // Set by every upload; 0 before the first.
  float _factorX = 0.0f;
  float _factorY = 0.0f;
};
