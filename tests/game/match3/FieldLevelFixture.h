// Match-three tests: a field built from the sample screen's element, with level, chip-set and tuning files of the test's own and the game's scripts stood in for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "MatchThreeFixture.h"
#include "app/ScriptMap.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "graphics/FlarePosition.h"
#include "graphics/ParticleEffect.h"
#include "graphics/Texture.h"
#include "gui/ControlFactory.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"

namespace fieldleveltest {

const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";

// A message the field received, and the time of the hint queue when it came.
struct Received {
  std::string message;
  float at;
  bool operator==(const Received& other) const { return message == other.message && at == other.at; }
};

// The field with its level state in sight; every message it receives is noted instead of handled.
class LevelField : public RifGameFieldControl {
 public:
  LevelField(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(parent, xe) {}

  void AcceptMessage(const std::string& message) override { _received.push_back({message, _queueTime}); }
  // Runs the hint queue by these steps from the level's load on.
  std::vector<Received> RunHintQueue(const std::vector<float>& steps) {
    _received.clear();
    _queueTime = 0.0f;
    _hintQueue.Update(0.0f);
    for (float step : steps) {
      _queueTime += step;
      _hintQueue.Update(step);
    }
    return _received;
  }

  // The grid as text rows, the top row first: '#' a hole, '.' an empty cell, a digit the chip's colour.
  std::vector<std::string> Grid() const {
    std::vector<std::string> rows(static_cast<size_t>(_sizeY), std::string(static_cast<size_t>(_sizeX), ' '));
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const int color = _index[x][y]._color;
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
            color == NO_CELL ? '#' : color == EMPTY_CELL ? '.' : static_cast<char>('0' + color);
      }
    }
    return rows;
  }
  // Rows of the cells' born flags ('B' or '-'), locks and paints (digits).
  std::vector<std::string> CellRows(char what) const {
    std::vector<std::string> rows(static_cast<size_t>(_sizeY), std::string(static_cast<size_t>(_sizeX), ' '));
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const FieldCell& cell = _index[x][y];
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
            what == 'b' ? (cell._born ? 'B' : '-') : static_cast<char>('0' + (what == 'l' ? cell._locks : cell._paint));
      }
    }
    return rows;
  }
  // Some cell and the two after it, across or down, hold one chip colour.
  bool HasRunOfThree() const {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const int c = _index[x][y]._color;
        if (c < 0) {
          continue;
        }
        if (x + 2 < _sizeX && _index[x + 1][y]._color == c && _index[x + 2][y]._color == c) {
          return true;
        }
        if (y + 2 < _sizeY && _index[x][y + 1]._color == c && _index[x][y + 2]._color == c) {
          return true;
        }
      }
    }
    return false;
  }
  // Every chip has a piece with the look of its colour; every other position an empty piece.
  bool PiecesMatchCells() const {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const bool hasLook = _pieces[x][y]->GetLook() != NULL;
        if (hasLook != (_index[x][y]._color >= 0)) {
          return false;
        }
      }
    }
    return true;
  }

  FieldEditor& Editor() { return *_fieldEditor.operator->(); }
  float Phase(int x, int y) const { return _appearWave._phases[x][y]; }

  using RifGameFieldControl::_allPaints;
  using RifGameFieldControl::_chipSetBag;
  using RifGameFieldControl::_chips;
  using RifGameFieldControl::_extraCosts;
  using RifGameFieldControl::_goldenCount;
  using RifGameFieldControl::_isFieldReady;
  using RifGameFieldControl::_levelName;
  using RifGameFieldControl::_levelTime;
  using RifGameFieldControl::_levelTimeCounter;
  using RifGameFieldControl::_lockPieces;
  using RifGameFieldControl::_scores;
  using RifGameFieldControl::_silverCount;
  using RifGameFieldControl::_sizeX;
  using RifGameFieldControl::_sizeY;
  using RifGameFieldControl::CYCLE_LEVEL;
  using RifGameFieldControl::DELTA_SPEED;
  using RifGameFieldControl::HIDE_TIME;
  using RifGameFieldControl::HINT_PAUSE;
  using RifGameFieldControl::SOFT;
  using RifGameFieldControl::TO_LIGHNING_ENOUGH;
  using RifGameFieldControl::TOO_LITTLE_PIECES;

 private:
  std::vector<Received> _received;
  float _queueTime = 0.0f;
};

// The samples of the field's update through a restored level's opening, loaded by every level test.
const char* const RESTORE_SAMPLES[] = {"level_start", "timer_rising", "field_appear", "item_fall", "item_success",
                                       "field_hide",  "time_is_out",  "time_out",     "match",     "hint_show"};

// The recording device in a temporary current folder that holds the sample chip, bonus and field
// pictures and the timer's, the strings the field reads, the sample's tuning and score files, and
// the three script functions the field calls.
class FieldLevelTest : public match3test::MatchThreeTest {
 protected:
  ~FieldLevelTest() noexcept override {}

  void SetUp() override {
    MatchThreeTest::SetUp();
    namespace fs = std::filesystem;
    fs::copy(DATA_FOLDER + "/textures/match3", _folder.File("textures/match3"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directory(_folder.File("resources"));
    for (const char* list : {"match3.xml", "match3_field.xml", "match3_frame.xml"}) {
      fs::copy_file(DATA_FOLDER + "/resources/" + list, _folder.File(std::string("resources/") + list));
      Core::resourceManager.LoadFromFile(std::string("resources\\") + list);
    }
    // The locks and the paint glows come with the effects' list, whose fonts and samples the field does
    // not need: their textures alone.
    std::string effectTextures = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* id : {"locks", "lock_pieces", "golden_glow", "silver_glow"}) {
      effectTextures += std::string("<texture id=\"") + id + "\" path=\"textures\\match3\\" + id + ".png\"/>";
    }
    _folder.Write("effect_textures.xml", effectTextures + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("effect_textures.xml");
    _folder.Write("strings.xml",
                  "<Resources><Strings><string name=\"MoneyPrefix\" value=\"$\"/>"
                  "<string name=\"MoneySuffix\" value=\" c\"/></Strings></Resources>");
    Core::resourceManager.LoadFromFile("strings.xml");
    for (const char* file : {"ini.xml", "GameplayCost.xml", "ChipSets.xml", "VmLevels.xml"}) {
      fs::copy_file(DATA_FOLDER + "/" + file, _folder.File(file));
    }
    if (ScriptMap::luaState == nullptr) {
      ScriptMap::Open();
    }
    DefineScripts("return fileTime", "return 7", "return 1.5");
    // A restored level runs the field's update through its opening: its samples and effects.
    for (const char* name : RESTORE_SAMPLES) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 8);
    }
    for (const char* effect : {"QuenborStartLevel", "CreateBonusEffect", "NoMovesReshuffle"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    math::SeedRandom(1);
  }
  void TearDown() override {
    _field = ObjectSmartPointer<Control>();
    RifGameFieldControl::SetGravity(1200.0f);
    RifGameFieldControl::SetPieceSpeed(250.0f);
    MatchThreeTest::TearDown();
  }

  // The bodies of "LevelTime" (fileTime), "TimeBonusK" (levelTime) and "ScoreBonusK" (unused).
  static void DefineScripts(const std::string& levelTime, const std::string& timeBonus, const std::string& scoreBonus) {
    ScriptMap::RunString("function LevelTime(fileTime) " + levelTime + " end function TimeBonusK(levelTime) " +
                         timeBonus + " end function ScoreBonusK(unused) " + scoreBonus + " end");
  }

  // A level file of these levels, each (id, time, lines).
  struct Level {
    std::string id;
    int time;
    std::vector<std::string> lines;
  };
  void WriteLevels(const std::vector<Level>& levels) {
    std::string text = "<Levels>";
    for (const Level& level : levels) {
      text += "<Level id=\"" + level.id + "\" time=\"" + std::to_string(level.time) + "\" chips=\"\">";
      for (const std::string& line : level.lines) {
        text += "<Line>" + line + "</Line>";
      }
      text += "</Level>";
    }
    _folder.Write("VmLevels.xml", text + "</Levels>");
  }
  void WriteChipSets(const std::vector<std::string>& sets) {
    std::string text = "<ChipSets>";
    for (const std::string& chips : sets) {
      text += "<set chips=\"" + chips + "\"/>";
    }
    _folder.Write("ChipSets.xml", text + "</ChipSets>");
  }

  // The field element of the sample match-three screen, its game panel's name replaced by the
  // field's own, so that the field notes what the panel would be told.
  static std::string SampleFieldElement() {
    const std::string screen = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/match3.xml");
    const std::string endTag = "</RifGameFieldControl>";
    const size_t begin = screen.find("<RifGameFieldControl>");
    std::string element = screen.substr(begin, screen.find(endTag) + endTag.size() - begin);
    const std::string panel = "hidePanelId=\"Game panel\"";
    element.replace(element.find(panel), panel.size(), "hidePanelId=\"GameField\"");
    return element;
  }

  // A field built as the factory builds a control (every part of the element read).
  LevelField& Build(const std::string& element = SampleFieldElement()) {
    _field = ObjectSmartPointer<Control>();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _field = ObjectSmartPointer<Control>(new LevelField(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return Field();
  }
  LevelField& Field() { return *_field.DynamicCast<LevelField>()._object; }

  ObjectSmartPointer<Control> _field;
};

}  // namespace fieldleveltest
