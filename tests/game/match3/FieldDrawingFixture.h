// Match-three drawing tests: the sample field with hand-set shapes on the recording device, and every quad it draws named by its picture.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "graphics/AnimationService.h"
#include "graphics/EffectCollection.h"

namespace fielddrawingtest {

// One quad as it reached the screen: the picture it came from ("" untextured, "?" a picture not
// named here), its corners through the world matrix, its texture coordinates' range, its alpha
// byte, the blend factors that held, and whether the world matrix turned it over left to right.
struct Quad {
  std::string name;
  float left, bottom, right, top;
  float uLeft, uRight, vBottom, vTop;
  int alpha;
  DWORD sourceBlend;
  DWORD destinationBlend;
  bool mirrored;  // drawn turned about the vertical axis
};

// An effect that draws one untextured square of side 5 at (x, layer + 10), and may set a flag as it draws.
class MarkerEffect : public EffectBase {
 public:
  MarkerEffect(int x, int layer, bool* flag) : _x(x), _layer(layer), _flag(flag) {}
  void Draw() override {
    Render::device.DrawUntexturedRect(_x, _layer + 10, 5, 5);
    if (_flag != nullptr) {
      *_flag = true;
    }
  }
  void Update(float) override {}
  bool IsFinished() override { return false; }

 private:
  int _x;
  int _layer;
  bool* _flag;
};

// The field with its drawing state in reach, and grids set by hand as text rows, the top row first:
// '#' a hole, '.' an empty cell, a digit a chip of that colour; paint, locks and born flags are set apart.
class DrawingField : public fieldleveltest::LevelField {
 public:
  DrawingField(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) : LevelField(parent, xe) {}
  // The shapes drawn here hold no paint, which a ready field counts as won; the field goes without
  // settling or saving it, since no player of these tests has a level's books.
  ~DrawingField() noexcept(false) override { _levelTime = 0; }

  void SetShape(const std::vector<std::string>& rows) {
    _sizeY = static_cast<int>(rows.size());
    _sizeX = static_cast<int>(rows.at(0).size());
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const char c = rows.at(static_cast<size_t>(y)).at(static_cast<size_t>(x));
        _index[x][y] = FieldCell();
        _index[x][y]._color = c == '#' ? NO_CELL : EMPTY_CELL;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
        if (c >= '0' && c <= '8') {
          CreatePiece(x, y, 0, 0, false, c - '0');
        }
      }
    }
    _selection.clear();
    _allPaints = 0;
  }
  // The field at rest and ready, outside the appear phase, with no flare running.
  void AtRest() {
    _appearWave._clock = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 10.0f));
    _paintShineClock = ObjectSmartPointer<FlarePosition>(new FlarePosition(0.75f, false, 40.0f, 50.0f, 15.0f));
    _isFieldReady = true;
    _levelTime = 60;
    _helpClock = 0.0f;
    _isHintShown = false;
  }
  // A flare of life 1 that has run this share of its time.
  static ObjectSmartPointer<FlarePosition> FlareAt(float share) {
    ObjectSmartPointer<FlarePosition> flare(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
    flare->_flareCounter = 1.0f - share;
    return flare;
  }

  using RifGameFieldControl::_appearWave;
  using RifGameFieldControl::_darkeningFlare;
  using RifGameFieldControl::_effects;
  using RifGameFieldControl::_fieldEditor;
  using RifGameFieldControl::_frameOrnaments;
  using RifGameFieldControl::_glowPulseFlare;
  using RifGameFieldControl::_glowWaveFlare;
  using RifGameFieldControl::_goldenPieceFlare;
  using RifGameFieldControl::_helpClock;
  using RifGameFieldControl::_hintPause;
  using RifGameFieldControl::_index;
  using RifGameFieldControl::_isHintPaused;
  using RifGameFieldControl::_isHintShown;
  using RifGameFieldControl::_paintShineClock;
  using RifGameFieldControl::_pieces;
  using RifGameFieldControl::_isHintToRestore;
  using RifGameFieldControl::_selection;
  using RifGameFieldControl::TIME_BEFORE_HELP;
};

// The sample field with the frame ornaments' list loaded too, every picture it draws named, and the
// sample "show_help" on the recording mixer.
class FieldDrawingTest : public fieldleveltest::FieldLevelTest {
 protected:
  ~FieldDrawingTest() noexcept override {}

  void SetUp() override {
    FieldLevelTest::SetUp();
    Sound::soundSystem.LoadSample("show_help", "show_help.wav", 8);
    // Loaded after the level tests' own samples, which follow the one the fixture below them loads.
    _showHelpHandle = "BASS_SamplePlayEx(" + std::to_string(2 + std::size(fieldleveltest::RESTORE_SAMPLES)) + ",";
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(SampleFieldElement());
    _field = ObjectSmartPointer<Control>(new DrawingField(WeakObjectSmartPointer<Control>(), xe));
    _names[0] = "";
    for (const char* id : {"scope", "blue", "silver", "golden", "cell_glow", "locks", "left_arrow", "right_arrow",
                           "up_arrow", "down_arrow", "editor_born", "editor_panel"}) {
      Name(id, Core::resourceManager.GetTexture(id).GetPointer());
    }
    for (int kind = 1; kind <= 7; ++kind) {
      const std::string id = "scope_decor" + std::to_string(kind);
      Name("decor", Core::resourceManager.GetTexture(id).GetPointer());
      if (kind < 7) {
        Name("decor", Core::resourceManager.GetTexture(id + "2").GetPointer());
      }
    }
    for (int color = 0; color < 9; ++color) {
      NameAnimation("chip", "chip_anim" + std::to_string(color));
    }
    NameAnimation("golden_flare", "golden_piece_flare");
    NameAnimation("silver_flare", "silver_piece_flare");
    _log->Clear();
    _bass.ClearCalls();
  }

  DrawingField& Field() { return *_field.DynamicCast<DrawingField>()._object; }

  // Draws the field once and names what reached the screen.
  std::vector<Quad> DrawField() {
    _log->Clear();
    Field().Draw();
    return Replay();
  }
  // What reached the screen since the recording device's log was last cleared.
  std::vector<Quad> DrawnSinceClear() const { return Replay(); }
  // The names of the quads, neighbours of one name counted once, "?" left out.
  static std::vector<std::string> Runs(const std::vector<Quad>& quads) {
    std::vector<std::string> runs;
    for (const Quad& quad : quads) {
      if (quad.name != "?" && (runs.empty() || runs.back() != quad.name)) {
        runs.push_back(quad.name);
      }
    }
    return runs;
  }
  static std::vector<Quad> Named(const std::vector<Quad>& quads, const std::string& name) {
    std::vector<Quad> named;
    for (const Quad& quad : quads) {
      if (quad.name == name) {
        named.push_back(quad);
      }
    }
    return named;
  }
  // How many times "show_help" was played since the last call.
  int TakeShowHelpPlays() {
    int plays = 0;
    for (const std::string& call : _bass.Calls()) {
      plays += call.compare(0, _showHelpHandle.size(), _showHelpHandle) == 0 ? 1 : 0;
    }
    _bass.ClearCalls();
    return plays;
  }

 private:
  // The device texture a picture binds, found by drawing it once.
  void Name(const std::string& name, WeakObjectSmartPointer<Texture> texture) {
    _log->Clear();
    texture->Draw(0, 0);
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture" && call.args.size() == 2 && call.args[1] != 0) {
        _names[call.args[1]] = name;
      }
    }
  }
  void NameAnimation(const std::string& name, const std::string& id) {
    UsingPointer<Animation> animation = Core::resourceManager.GetAnimation(id);
    Name(name, animation.GetPointer()->GetFrame(0).GetPointer());
  }

  std::vector<Quad> Replay() const {
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    DWORD sourceBlend = D3DBLEND_SRCALPHA, destinationBlend = D3DBLEND_INVSRCALPHA;
    int64_t texture = 0;
    std::vector<Quad> quads;
    for (const platform::D3DCall& call : _log->calls) {
      const bool isWorld = !call.args.empty() && call.args[0] == D3DTS_WORLD;
      if (call.name == "SetTransform" && isWorld) {
        std::copy(call.values.begin(), call.values.end(), &world._11);
      } else if (call.name == "MultiplyTransform" && isWorld) {
        D3DXMATRIX given;
        std::copy(call.values.begin(), call.values.end(), &given._11);
        world = given * world;
      } else if (call.name == "SetTexture" && call.args.size() == 2 && call.args[0] == 0) {
        texture = call.args[1];
      } else if (call.name == "SetRenderState" && call.args[0] == D3DRS_SRCBLEND) {
        sourceBlend = static_cast<DWORD>(call.args[1]);
      } else if (call.name == "SetRenderState" && call.args[0] == D3DRS_DESTBLEND) {
        destinationBlend = static_cast<DWORD>(call.args[1]);
      } else if (call.name == "DrawPrimitiveUP") {
        const std::vector<DeviceVertex> vertices = call.VerticesAs<DeviceVertex>();
        auto known = _names.find(texture);
        Quad quad{known != _names.end() ? known->second : "?", 1e9f, 1e9f, -1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f,
                  vertices.empty() ? 0 : static_cast<int>(vertices[0].diffuse >> 24), sourceBlend, destinationBlend,
                  world._11 < 0.0f};
        for (const DeviceVertex& v : vertices) {
          const float x = v.x * world._11 + v.y * world._21 + world._41;
          const float y = v.x * world._12 + v.y * world._22 + world._42;
          quad.left = std::min(quad.left, x);
          quad.right = std::max(quad.right, x);
          quad.bottom = std::min(quad.bottom, y);
          quad.top = std::max(quad.top, y);
          quad.uLeft = std::min(quad.uLeft, v.u);
          quad.uRight = std::max(quad.uRight, v.u);
          quad.vBottom = std::min(quad.vBottom, v.v);
          quad.vTop = std::max(quad.vTop, v.v);
        }
        quads.push_back(quad);
      }
    }
    return quads;
  }

  std::map<int64_t, std::string> _names;
  std::string _showHelpHandle;
};

}  // namespace fielddrawingtest
