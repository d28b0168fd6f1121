// One frame of a full 15 × 13 match-three field at rest, with locks, paint and frame ornaments, on the OpenGL device and on the recording device.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchDevice.h"
#include "program/ShutdownCore.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/AnimationService.h"
#include "graphics/FlarePosition.h"
#include "graphics/ResourceManager.h"
#include "graphics/Texture.h"
#include "platform/D3D8Recorder.h"

namespace {

const std::string FIELD_XML =
    "<RifGameFieldControl><position x=\"70\" y=\"14\"/><messageReceiver name=\"null\"/></RifGameFieldControl>";

// The pictures the field draws, from the sample data's files.
const char* const TEXTURES[] = {"cell_glow",     "silver",        "golden",        "blue",          "scope",
                                "left_arrow",    "right_arrow",   "down_arrow",    "up_arrow",      "locks",
                                "lock_pieces",   "golden_glow",   "silver_glow",   "scope_decor1",  "scope_decor12",
                                "scope_decor2",  "scope_decor22", "scope_decor3",  "scope_decor32", "scope_decor4",
                                "scope_decor42", "scope_decor5",  "scope_decor52", "scope_decor6",  "scope_decor62",
                                "scope_decor7"};

// A bare field with the sample pictures and chips, every cell a chip, every seventh locked, every
// fifth painted, ready and at rest.
class BenchField : public RifGameFieldControl {
 public:
  explicit BenchField(WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(WeakObjectSmartPointer<Control>(), xe, BareField()) {
    for (const char* id : {"locks", "cell_glow", "silver", "golden", "blue", "scope", "left_arrow", "right_arrow",
                           "down_arrow", "up_arrow", "lock_pieces", "golden_glow", "silver_glow"}) {
      _textures.push_back(Core::resourceManager.GetTexture(id));
    }
    for (int color = 0; color < 9; ++color) {
      ObjectSmartPointer<AnimationService> look(new AnimationService(
          Core::resourceManager.GetAnimation("chip_anim" + std::to_string(color)).GetPointer()));
      _chipPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(look, 0, 0)));
    }
    _appearWave._clock = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 10.0f));
    _isFieldReady = true;
    _levelTime = 60;
    _sizeX = MAX_FIELD_COLUMNS;
    _sizeY = MAX_FIELD_ROWS;
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const int k = x * _sizeY + y;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
        CreatePiece(x, y, k % 7 == 0 ? 1 : 0, k % 5 == 0 ? 1 + k % 2 : 0, false, (x + 2 * y) % 9);
      }
    }
    BuildFieldFrameDecor();
  }
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override {}
  void Update(float) override {}
};

// The field on the current device in the program's folder (the current directory), which holds copies
// of the sample's field pictures; the pictures are loaded anew for each device.
struct Scene {
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<BenchField> field;

  Scene() : document(new XmlDocumentRead(FIELD_XML.data(), FIELD_XML.data() + FIELD_XML.size())) {
    Core::resourceManager.Clear();
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* id : TEXTURES) {
      list += std::string("<texture id=\"") + id + "\" path=\"textures\\match3\\" + id + ".png\"/>";
    }
    std::ofstream("bench_field.xml") << list << "</Textures></Resources>";
    Core::resourceManager.LoadFromFile("bench_field.xml");
    Core::resourceManager.LoadFromFile("resources\\match3.xml");
    field = ObjectSmartPointer<BenchField>(new BenchField(document->GetRoot()));
  }
};

// The scene on the OpenGL device or the recording one.
std::shared_ptr<platform::D3DRecordLog> recordLog;
Scene* current = nullptr;
bool currentIsRecording = false;

HWND OpenOnce() {
  static HWND window = nullptr;
  if (window == nullptr) {
    window = bench::OpenBenchDevice("FieldDraw");
    // The field's pictures and chip animations alone: a bare field needs no hint texts, fonts or levels.
    namespace fs = std::filesystem;
    const std::string data = std::string(QUENBOR_SOURCE_DIR) + "/data/";
    fs::create_directories(Core::dataFolder + "textures/match3");
    fs::create_directories(Core::dataFolder + "resources");
    fs::copy(data + "textures/match3", Core::dataFolder + "textures/match3", fs::copy_options::recursive);
    fs::copy_file(data + "resources/match3.xml", Core::dataFolder + "resources/match3.xml");
    if (::chdir(Core::dataFolder.c_str()) != 0) {
      std::abort();
    }
    // The field, its pictures and the engine's own objects must be gone before the statics that track them at exit.
    std::atexit([] {
      delete current;
      Core::resourceManager.Clear();
      ShutdownCore();
      PermanentStorage::Unload();
    });
  }
  return window;
}

// A scene of the other kind goes first, with its pictures, and the device is replaced.
Scene& SceneOn(bool recording) {
  HWND window = OpenOnce();
  if (current != nullptr && currentIsRecording != recording) {
    delete current;
    current = nullptr;
    Core::resourceManager.Clear();
    Render::device.Release();
    if (recording) {
      recordLog = std::make_shared<platform::D3DRecordLog>();
      std::shared_ptr<platform::D3DRecordLog> shared = recordLog;
      platform::SetDirect3DFactory([shared](UINT) { return platform::CreateRecordingDirect3D8(shared); });
    }
    Render::device.Create(window, false);
  } else if (current == nullptr && recording) {
    Render::device.Release();
    recordLog = std::make_shared<platform::D3DRecordLog>();
    std::shared_ptr<platform::D3DRecordLog> shared = recordLog;
    platform::SetDirect3DFactory([shared](UINT) { return platform::CreateRecordingDirect3D8(shared); });
    Render::device.Create(window, false);
  }
  if (current == nullptr) {
    current = new Scene();
    currentIsRecording = recording;
  }
  return *current;
}

void BM_FieldDrawOnGLDevice(benchmark::State& state) {
  Scene& scene = SceneOn(false);
  for (auto _ : state) {
    Render::device.BeginScene();
    Render::device.Begin2D();
    scene.field->Draw();
    Render::device.End2D();
    Render::device.EndScene();
    glFinish();
  }
}
BENCHMARK(BM_FieldDrawOnGLDevice)->Unit(benchmark::kMicrosecond);

void BM_FieldDrawOnRecordingDevice(benchmark::State& state) {
  Scene& scene = SceneOn(true);
  for (auto _ : state) {
    scene.field->Draw();
    recordLog->Clear();
  }
}
BENCHMARK(BM_FieldDrawOnRecordingDevice)->Unit(benchmark::kMicrosecond);

}  // namespace
