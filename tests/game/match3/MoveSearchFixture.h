// Match-three tests: a hand-set field with a look per colour, journalled effects and arrows, recording receivers and the samples of the move search and the hints.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FieldFixture.h"
#include "MatchThreeFixture.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "graphics/ParticleEffect.h"
#include "storage/PermanentStorage.h"

namespace movesearchtest {

// The bare field with the members of the move search in reach. Grids as GridField's, with 'x' a
// firecracker (colour 16); lock rows give every cell's locks as a digit.
class SearchField : public fieldtest::GridField {
 public:
  using GridField::GridField;
  // The journalled pictures go after the field's uses of them.
  ~SearchField() noexcept(false) override { _textures.clear(); }

  void SetCells(const std::vector<std::string>& rows, const std::vector<std::string>& locks = {}) {
    SetGrid(rows);
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        FieldCell& cell = Cell(x, y);
        if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'x') {
          cell._color = 16;
          cell._bonus = 1;
        }
        if (!locks.empty()) {
          cell._locks = locks[static_cast<size_t>(y)][static_cast<size_t>(x)] - '0';
        }
      }
    }
  }
  // The cache cleared, a search, and the move it chose ("" for none) as "x0,y0-x1,y1".
  std::string Search() {
    _hasPossibleMove = false;
    if (!FindPossibleMove()) {
      return "";
    }
    return std::to_string(_helpcoord[0].x) + "," + std::to_string(_helpcoord[0].y) + "-" +
           std::to_string(_helpcoord[1].x) + "," + std::to_string(_helpcoord[1].y);
  }

  void AddEffect(int layer, ObjectSmartPointer<EffectBase> effect) override {
    added.push_back(std::make_pair(layer, effect));
  }

  // The arrows and the other field pictures as journalled frames numbered by their place.
  void UseJournalTextures(std::vector<fieldtest::DrawnFrame>& journal) {
    _textures.clear();
    _journalTextures.clear();
    for (int i = 0; i < FIELD_TEXTURE_COUNT; ++i) {
      _journalTextures.push_back(ObjectSmartPointer<Texture>(new fieldtest::JournalFrame(i, journal)));
      _textures.push_back(UsingPointer<Texture>(WeakObjectSmartPointer<Texture>(_journalTextures.back())));
    }
  }

  using RifGameFieldControl::_allPaints;
  using RifGameFieldControl::_arrowBounceClock;
  using RifGameFieldControl::_cellSize;
  using RifGameFieldControl::_chipPrototypes;
  using RifGameFieldControl::_chips;
  using RifGameFieldControl::_fieldEffects;
  using RifGameFieldControl::_hasPossibleMove;
  using RifGameFieldControl::_helpClock;
  using RifGameFieldControl::_helpcoord;
  using RifGameFieldControl::_hintPause;
  using RifGameFieldControl::_hintsMap;
  using RifGameFieldControl::_isHintPaused;
  using RifGameFieldControl::_isHintShown;
  using RifGameFieldControl::_isReshuffling;
  using RifGameFieldControl::_isTimerStopped;
  using RifGameFieldControl::_isWithoutMoves;
  using RifGameFieldControl::_reshuffleCount;
  using RifGameFieldControl::_sizeX;
  using RifGameFieldControl::_sizeY;
  using RifGameFieldControl::ARROW_FADE_TIME;
  using RifGameFieldControl::FIELD_TEXTURE_COUNT;
  using RifGameFieldControl::HINT_PAUSE;
  using RifGameFieldControl::TIME_BEFORE_HELP;
  using FieldTexture = RifGameFieldControl::FieldTexture;
  using RifGameFieldControl::DOWN_ARROW_TEXTURE;
  using RifGameFieldControl::LEFT_ARROW_TEXTURE;
  using RifGameFieldControl::RIGHT_ARROW_TEXTURE;
  using RifGameFieldControl::UP_ARROW_TEXTURE;

  std::vector<std::pair<int, ObjectSmartPointer<EffectBase>>> added;

 private:
  std::vector<ObjectSmartPointer<Texture>> _journalTextures;
};

// The samples of the search and the hints, in the order they are loaded after the base's one.
const char* const SAMPLES[] = {"no_more_moves", "resuffle", "hint_show", "show_help"};

// The field at (100, 50) on the recording device and mixer, its nine colours each with a look of
// its own, "NoMovesReshuffle" an empty effect, and the generator seeded.
class MoveSearchTest : public match3test::MatchThreeTest {
 protected:
  ~MoveSearchTest() noexcept override {}

  void SetUp() override {
    MatchThreeTest::SetUp();
    int handle = 2;  // the base loaded "time_shine" as the first handle
    for (const char* name : SAMPLES) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 4);
      _sampleNames[handle++] = name;
    }
    Core::particleLibrary.effects["NoMovesReshuffle"] = ParticleEffect();
    _animation = ObjectSmartPointer<Animation>(new fieldtest::ChipAnimation(_drawn));
    _look = ObjectSmartPointer<AnimationService>(new AnimationService(WeakObjectSmartPointer<Animation>(_animation)));
    _element = testsupport::ParseElement(
        "<RifGameFieldControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"GameField\"/>"
        "</RifGameFieldControl>");
    _field = ObjectSmartPointer<SearchField>(new SearchField(WeakObjectSmartPointer<XmlElement>(_element), _look));
    for (int colour = 0; colour < 9; ++colour) {
      _colourLooks.push_back(ObjectSmartPointer<Animation>(new fieldtest::ChipAnimation(_drawn)));
      ObjectSmartPointer<AnimationService> look(
          new AnimationService(WeakObjectSmartPointer<Animation>(_colourLooks.back())));
      Field()._chipPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(look, 0, 0)));
    }
    Field()._chips = {0, 1, 2, 3};
    math::SeedRandom(7);
    _bass.ClearCalls();
  }
  void TearDown() override {
    _field = ObjectSmartPointer<SearchField>();
    _colourLooks.clear();
    _look = ObjectSmartPointer<AnimationService>();
    _animation = ObjectSmartPointer<Animation>();
    _element = ObjectSmartPointer<XmlElement>();
    MatchThreeTest::TearDown();
  }

  SearchField& Field() { return *_field.operator->(); }

  // The samples played since the last call, by name.
  std::vector<std::string> TakePlayed() {
    std::vector<std::string> played;
    for (const std::string& call : _bass.Calls()) {
      unsigned handle = 0;
      if (std::sscanf(call.c_str(), "BASS_SamplePlayEx(%u,", &handle) == 1) {
        played.push_back(_sampleNames[static_cast<int>(handle)]);
      }
    }
    _bass.ClearCalls();
    return played;
  }

  std::vector<fieldtest::DrawnFrame> _drawn;
  ObjectSmartPointer<Animation> _animation;
  std::vector<ObjectSmartPointer<Animation>> _colourLooks;
  ObjectSmartPointer<AnimationService> _look;
  ObjectSmartPointer<XmlElement> _element;
  ObjectSmartPointer<SearchField> _field;
  std::map<int, std::string> _sampleNames;
};

}  // namespace movesearchtest
