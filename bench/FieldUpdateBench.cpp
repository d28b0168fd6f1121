// The match-three field's per-frame update on a full 15 × 13 field built from the sample screen: every piece falling, the frames in which the falls end and the rules run, and a still field.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchDevice.h"
#include "app/ScriptMap.h"
#include "program/ShutdownCore.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "storage/PermanentStorage.h"

namespace {

const float FRAME_TIME = 1.0f / 60.0f;
// A fall from this many rows above takes about a third of a second: 20 busy frames, then the rules.
const float FALL_ROWS = 2.0f;

// The sample field with its grid replaced by a full 15 × 13 one of five colours and no run of three.
class BenchField : public RifGameFieldControl {
 public:
  BenchField(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(parent, xe) {}
  // The field's queued messages (the game panel's mode, the first-time hints) go to the field itself,
  // which takes no notice of them here.
  void AcceptMessage(const std::string&) override {}

  void SetFullGrid() {
    _sizeX = MAX_FIELD_COLUMNS;
    _sizeY = MAX_FIELD_ROWS;
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        FieldCell cell;
        // Colours repeat every five columns, shifted by two per row: no three alike in a line.
        cell._color = (x + 2 * y) % 5;
        cell._hideTime = HIDE_TIME;
        cell._fallSpeed = GetPieceSpeed();
        _index[x][y] = cell;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
        _pieces[x][y]->CopyLook(_chipPrototypes.at(static_cast<size_t>(cell._color)));
      }
    }
    _hasPossibleMove = true;
  }
  // Every piece falls into its cell from FALL_ROWS rows above.
  void StartFalls() {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        _pieces[x][y]->StartMove(GetCellX(x), GetCellY(y) + FALL_ROWS * _cellSize, GetCellX(x), GetCellY(y), 1.0f, 1.0f,
                                 1.0f, 1, 0.0f, GetPieceSpeed(), 0.0f);
      }
    }
  }
  bool IsReady() const { return _isFieldReady; }
  bool IsStill() const {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        if (_pieces[x][y]->IsMoving()) {
          return false;
        }
      }
    }
    return true;
  }
};

std::string ReadFile(const std::string& name) {
  std::stringstream text;
  text << std::ifstream(name).rdbuf();
  return text.str();
}

// The device, the sound system on the dummy driver, the sample data folder as the current directory,
// the field's resources, effects and script functions; once for the process.
void OpenOnce() {
  static bool opened = false;
  if (opened) {
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  HWND window = bench::OpenBenchDevice("FieldUpdateBench");
  if (::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()) != 0) {
    std::abort();
  }
  Sound::soundSystem.Init(window);
  ScriptMap::Open();
  ScriptMap::RunString(
      "function LevelTime(fileTime) return fileTime end function TimeBonusK(levelTime) return 1 end "
      "function ScoreBonusK(unused) return 1 end");
  for (const char* list : {"startup", "resources", "match3", "match3_timer", "match3_effects", "match3_frame",
                           "match3_flow", "match3_field"}) {
    Core::resourceManager.LoadFromFile(std::string("resources\\") + list + ".xml");
  }
  Core::particleLibrary.LoadParticles("timerParticles.xml");
  Core::particleLibrary.LoadEffects("timerEffects.xml");
  Core::particleLibrary.LoadParticles("match3Particles.xml");
  Core::particleLibrary.LoadEffects("match3Effects.xml");
  std::atexit([] {
    ShutdownCore();
    PermanentStorage::Unload();
  });
  opened = true;
}

// The sample screen's field, past its opening, on the full grid.
struct Field {
  Field() {
    OpenOnce();
    // A field saves itself as it goes; each fixture's starts on the first level again, not on the
    // full grid the last one left.
    if (PermanentStorage::IsLocalNameDefined("Game field")) {
      PermanentStorage::UndefLocalName("Game field");
    }
    math::SeedRandom(1);
    const std::string screen = ReadFile("screens/match3.xml");
    const std::string endTag = "</RifGameFieldControl>";
    const size_t begin = screen.find("<RifGameFieldControl>");
    std::string element = screen.substr(begin, screen.find(endTag) + endTag.size() - begin);
    const std::string panel = "hidePanelId=\"Game panel\"";
    element.replace(element.find(panel), panel.size(), "hidePanelId=\"GameField\"");
    document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(element.data(), element.data() + element.size()));
    field = ObjectSmartPointer<BenchField>(new BenchField(WeakObjectSmartPointer<Control>(), document->GetRoot()));
    for (int frame = 0; frame < 600 && !field->IsReady(); ++frame) {
      field->Update(FRAME_TIME);
    }
    if (!field->IsReady()) {
      std::abort();
    }
    field->SetFullGrid();
  }
  ~Field() {
    field = ObjectSmartPointer<BenchField>();
    document = ObjectSmartPointer<XmlDocument>();
  }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<BenchField> field;
};

// Frames of a field whose 195 pieces fall again as soon as they have all landed: mostly frames that
// move every piece, and one in about twenty in which the falls end, the pieces bounce and the rules run.
void BM_FieldUpdateFalling(benchmark::State& state) {
  Field fixture;
  fixture.field->StartFalls();
  int cycles = 0;
  for (auto _ : state) {
    fixture.field->Update(FRAME_TIME);
    if (fixture.field->IsStill()) {
      fixture.field->StartFalls();
      ++cycles;
    }
  }
  state.counters["fall_cycles"] = static_cast<double>(cycles);
}
BENCHMARK(BM_FieldUpdateFalling);

// A still full field before the player's first press: the walk over the pieces, the level end's checks and the shimmer.
void BM_FieldUpdateStill(benchmark::State& state) {
  Field fixture;
  for (auto _ : state) {
    fixture.field->Update(FRAME_TIME);
  }
}
BENCHMARK(BM_FieldUpdateStill);

}  // namespace
