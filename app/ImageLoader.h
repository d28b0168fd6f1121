// The image loader: PNG, JPEG and TGA files (or JPEG colour-and-alpha pairs) into the shared buffer.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

#include "app/Image.h"

struct TgaHeader;

// Decodes one file into an Image record and imageBuffer; every failure is reported.
class ImageLoader {
 public:
  ImageLoader(Image& image, const std::string& fileName);

  // Chooses the decoder by the name's ending; PNG and TGA pictures fall back to their JPEG pair.
  void Load();

  // True once a pair was found where the file itself failed: the next PNG or TGA tries its pair first.
  static bool _jpegPairFirst;

 private:
  void LoadJpeg();
  void LoadJpegPair(const std::string& colorName, const std::string& alphaName);
  void LoadPng();
  void LoadTga();
  void LoadTgaPixels(std::FILE* stream, const TgaHeader& header);
  // Tries the file itself and its pair in the order the flag gives; reports when both fail.
  void LoadFileOrPair(bool isTga);
  // Runs one attempt inside a catch scope; false with the failure's message when it failed.
  bool Attempt(bool pair, bool isTga, std::string& message);
  // Shows a "TGA" box, then reports the same text against the file.
  void RefuseTga(const char* text, bool showBox);

  Image* _image;
  std::string _filename;
};

// Makes a loader for the record and the name and loads the file.
void LoadImage(Image& image, const std::string& fileName);

// Fills width, height, components and alphaChannel from the file's header only; failures are
// logged, not reported.
void ReadImageInfo(Image& image, const std::string& fileName);

// The colour and the alpha JPEG that may stand in for a PNG or TGA picture: the name without its last
// four characters, then "_png_base.jpg" and "_png_alpha.jpg" ("_tga_" for a TGA).
std::pair<std::string, std::string> JpegPairNames(const std::string& fileName, bool isTga);

// The size a load of the name would give, from headers only: the file's, or, where the file tells none,
// that of the colour JPEG of its pair. 0 × 0 when neither tells one; never reported.
void ReadPictureSize(Image& image, const std::string& fileName);

// Enlarges the picture in imageBuffer to power-of-two width and height: the picture keeps its
// bottom-left corner, the added columns and rows are transparent black.
void PadImageToPowerOfTwo(Image& image);
