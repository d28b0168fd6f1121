// libFuzzer target: any font description beside a real glyph image either loads a table inside the image or is reported.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "BitmapFontMaker.h"
#include "FuzzFolder.h"
#include "FuzzReports.h"
#include "app/BitmapFont.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/ObjectSmartPointer.h"
#include "platform/D3D8Recorder.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

std::shared_ptr<platform::D3DRecordLog> recordLog;

// The glyph image of our generated ASCII font (the 128 x 64 image the corpus was written against),
// written once: the description is what varies.
void WriteGlyphImage(const std::string& folder) {
  fontmaker::MadeFont made = fontmaker::MakeFont(fontmaker::FontStyle(), fontmaker::AsciiCodes());
  std::string error;
  if (!fontmaker::WritePng(folder + "fonts/fuzz.png", made.width, made.bitmapHeight, made.pixels, error)) {
    std::abort();
  }
}

// Every glyph cell lies inside the image.
void CheckTable(const BitmapFont* font) {
  const int width = font->_texture->image.width;
  const int height = font->_texture->image.height;
  for (const CharInfo& info : font->charInfo) {
    if (info.x < 0 || info.x + info.bWidth > width || info.y < 0 || info.y + font->_fontHeight > height) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  const std::string& folder = fuzzsupport::ScratchFolder();
  // The device reads a global setting when it is created, so the storage is loaded from a minimal file.
  const char storage[] = "<Storage><Globals/><ActivePlayer name=\"Fuzz\"/></Storage>";
  fuzzsupport::WriteInput(folder + "Storage.xml", reinterpret_cast<const uint8_t*>(storage), sizeof storage - 1);
  Core::dataFolder = folder;
  PermanentStorage::Load();
  recordLog = std::make_shared<platform::D3DRecordLog>();
  platform::SetDirect3DFactory([](UINT) { return platform::CreateRecordingDirect3D8(recordLog); });
  Render::device.Create(reinterpret_cast<HWND>(0x10), false);
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  // Fonts are read from "fonts\" below the current directory, as the game reads them; so the target
  // and its corpus folders are named by absolute paths, or a merge's child process is not found.
  if (::mkdir((folder + "fonts").c_str(), 0755) != 0 || ::chdir(folder.c_str()) != 0) {
    std::abort();
  }
  WriteGlyphImage(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "fonts/fuzz.txt", data, size);
  try {
    AssertionCatchScope scope;
    ObjectSmartPointer<BitmapFont> font(new BitmapFont("fuzz", 0));
    CheckTable(font.operator->());
  } catch (const AssertionFailedException&) {
  }
  recordLog->Clear();  // the recording device keeps every call; one input's calls are enough
  return 0;
}
