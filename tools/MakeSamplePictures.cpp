// MakeSamplePictures: writes the engine's sample pictures, the packed picture's frame list and the tiles into a folder (data/textures/ in the checkout).
#include <cstdio>
#include <string>

#include "SamplePictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') {
    folder += '/';
  }
  std::string error;
  if (!samples::WriteSamplePictures(folder, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
