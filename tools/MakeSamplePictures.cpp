// MakeSamplePictures: writes the engine's sample pictures, the packed picture's frame list and the tiles into a
// folder (data/textures/ in the checkout), and the splash screen's branding picture into a second folder
// (screenbranding/ beside data/, where the game looks for it).
#include <cstdio>
#include <string>

#include "SamplePictures.h"
#include "SplashPictures.h"

namespace {

std::string AsFolder(std::string folder) {
  if (folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <pictures folder> [<splash folder>]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!samples::WriteSamplePictures(AsFolder(argv[1]), error) ||
      (argc == 3 && !samples::WriteJpeg(AsFolder(argv[2]) + "splash.jpg", samples::SplashPicture(), error))) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
