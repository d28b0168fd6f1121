// RectangleTexture: an image kept at its own size inside a device texture padded to powers of two where needed.
#pragma once

#include <string>

#include "app/OldTexture.h"
#include "core/Point.h"
#include "core/Rect.h"

// Used by the cursor, the Textures2D resources and frame animations. With _needInMemory it keeps an
// opacity mask of one bit per image pixel (rows from the bottom, bit x % 8 of byte
// y * _maskRowBytes + x / 8), set where the alpha is at least _opacityLevel.
class RectangleTexture : public OldTexture {
 public:
  // Empty, without a mask.
  RectangleTexture() = default;
  // Empty; with needInMemory the first upload makes the opacity mask at level 128.
  explicit RectangleTexture(bool needInMemory);
  // Decodes the file at once (the steps of LoadFromFile), without a mask.
  explicit RectangleTexture(const std::string& path);
  // A literal path must not turn into the mask flag.
  explicit RectangleTexture(const char* path) : RectangleTexture(std::string(path)) {}
  // Frees the pixel copy and the mask; the base releases a device texture still held.
  ~RectangleTexture() override;

  // Decodes the file into the shared buffer, pads it when the device needs powers of two, and
  // marks it as having alpha. The upload must follow before any other image is loaded.
  void LoadFromFile(const std::string& path);
  // Reads only the file's header: the image size and its power-of-two texture size. A header that
  // tells no size is the image loader's report of the picture.
  void ReadSize(const std::string& path);
  // Creates the device texture (any size) and, the first time with _needInMemory, the mask.
  void Upload() override;
  // Draws the image part of the bound texture at its own size with its lower-left corner at point.
  void Draw(const Point& point);
  Rect GetImageRect() const { return Rect(0, 0, _imageWidth, _imageHeight); }
  Rect GetTextureRect() const { return Rect(0, 0, _textureWidth, _textureHeight); }

  int _textureWidth = 0;
  int _textureHeight = 0;
  int _imageWidth = 0;
  int _imageHeight = 0;
  bool _needInMemory = false;
  int _opacityLevel = 0;
  unsigned char* _mask = nullptr;  // owned; _maskRowBytes × _imageHeight bytes
  int _maskRowBytes = 0;

 private:
  void MakeMask();
};
