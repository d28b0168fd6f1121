// The match-three field on the OpenGL device: at rest, border tiles, cell plates, chips and locks of the sample lists land where the generated pictures put them; a chip coming in shows inside the field only.
#include <filesystem>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchThreeEffectPictures.h"
#include "MatchThreeFieldPictures.h"
#include "MatchThreeListFixture.h"
#include "MatchThreePictures.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "graphics/AnimationService.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "support/ParsedXml.h"

namespace {

// A field without data files: the sample lists' pictures and chips, a shape set by hand (rows top
// first: '#' a hole, a digit a chip of that colour), ready and at rest.
class RestingField : public RifGameFieldControl {
 public:
  explicit RestingField(WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(WeakObjectSmartPointer<Control>(), xe, BareField()) {
    for (const char* id : {"locks", "cell_glow", "silver", "golden", "blue", "scope", "left_arrow", "right_arrow",
                           "down_arrow", "up_arrow", "lock_pieces", "golden_glow", "silver_glow"}) {
      _textures.push_back(Core::resourceManager.GetTexture(id));
    }
    for (int color = 0; color < samples::CHIP_COLORS; ++color) {
      ObjectSmartPointer<AnimationService> look(new AnimationService(
          Core::resourceManager.GetAnimation("chip_anim" + std::to_string(color)).GetPointer()));
      _chipPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(look, 0, 0)));
    }
    _appearWave._clock = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 10.0f));
    _isFieldReady = true;
    _levelTime = 60;
  }
  void SetShape(const std::vector<std::string>& rows) {
    _sizeY = static_cast<int>(rows.size());
    _sizeX = static_cast<int>(rows.at(0).size());
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const char c = rows.at(static_cast<size_t>(y)).at(static_cast<size_t>(x));
        _index[x][y] = FieldCell();
        _index[x][y]._color = NO_CELL;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
        if (c != '#') {
          CreatePiece(x, y, 0, 0, false, c - '0');
        }
      }
    }
  }
  void Lock(int x, int y) { _index[x][y]._locks = 1; }
  // The top row's cells are where new chips enter.
  void BearTopRow() {
    for (int x = 0; x < _sizeX; ++x) {
      _index[x][0]._born = true;
    }
  }
  // The cell's chip starts entering from one cell above, as a refill does, and has come this share of
  // the way, at full alpha.
  void EnterFromAbove(int x, int y, float share) {
    _pieces[x][y]->StartMove(GetCellX(x), GetCellY(y - 1), GetCellX(x), GetCellY(y), 1.0f, 1.0f, 1.0f, 0, 0.0f,
                             0.0f, 0.0f);
    _pieces[x][y]->Update(share);
  }
};

class FieldDrawingGLTest : public MatchThreeListFixture {
 protected:
  // The pointers are all released by TearDown.
  ~FieldDrawingGLTest() noexcept override {}

  void SetUp() override {
    MatchThreeListFixture::SetUp();
    Core::resourceManager.LoadFromFile("resources\\match3_field.xml");
    Core::resourceManager.LoadFromFile("resources\\match3_frame.xml");
    // The locks and the paint glows come with the effects' list, whose fonts the field does not need.
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* id : {"locks", "lock_pieces", "golden_glow", "silver_glow"}) {
      list += std::string("<texture id=\"") + id + "\" path=\"textures\\match3\\" + id + ".png\"/>";
    }
    _folder.Write("effect_textures.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("effect_textures.xml");
    // A field at rest opens no hint bubble: without the hint file it needs none of the bubble's fonts.
    std::filesystem::remove(_folder.File("local/FieldHints.xml"));
    _element = testsupport::ParseElement(
        "<RifGameFieldControl><position x=\"200\" y=\"200\"/><messageReceiver name=\"GameField\"/>"
        "</RifGameFieldControl>");
    _field = ObjectSmartPointer<RestingField>(new RestingField(WeakObjectSmartPointer<XmlElement>(_element)));
  }
  void TearDown() override {
    _field = ObjectSmartPointer<RestingField>();
    _element = ObjectSmartPointer<XmlElement>();
    MatchThreeListFixture::TearDown();
  }

  static const samples::Picture& FieldPicture(const std::string& name) {
    static const samples::NamedPictures pictures = samples::MatchThreeFieldPictures();
    for (const auto& picture : pictures) {
      if (picture.first == "match3/" + name + ".png") {
        return picture.second;
      }
    }
    static const samples::Picture none;
    return none;
  }

  ObjectSmartPointer<XmlElement> _element;
  ObjectSmartPointer<RestingField> _field;
};

TEST_F(FieldDrawingGLTest, ASampleLevelAtRestShowsTilesPlatesChipsAndLocksOfTheGeneratedArt) {
  // Four columns, three rows, a hole in the top row; the field's corner at (200, 200).
  const std::vector<std::string> rows = {"01#3", "1230", "2301"};
  _field->SetShape(rows);
  _field->Lock(1, 1);
  _field->Draw();
  ReadBack();

  const samples::Picture& plate = FieldPicture("blue");
  ASSERT_EQ(plate.width, 44);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      const int left = 200 + 44 * x;
      const int bottom = 200 + 44 * (2 - y);
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '#') {
        continue;
      }
      // Each cell: its plate, the chip at rest one pixel inside, the lock over both.
      const samples::Picture chip = samples::ChipFrame(c - '0', 0);
      const bool locked = x == 1 && y == 1;
      for (int row = 0; row < 44; ++row) {
        for (int column = 0; column < 44; ++column) {
          uint32_t expected = plate.At(column, row);
          const bool onChip = column >= 1 && column <= 42 && row >= 1 && row <= 42;
          if (onChip && (chip.At(column - 1, row - 1) >> 24) != 0) {
            expected = chip.At(column - 1, row - 1);
          }
          if (locked && (samples::LockPixel(column, row, false) >> 24) != 0) {
            expected = samples::LockPixel(column, row, false);
          }
          ASSERT_EQ(At(left + column, bottom + row), expected) << "cell " << x << "," << y << " at " << column << "," << row;
        }
      }
    }
  }

  // The border tiles draw the field's outline along the cell edges: four pixels wide, centred on the
  // edge, of which the two outside the cells show. The hole in the top row shows the clear colour inside
  // its left and lower edges, and no line across its open top.
  struct Probe {
    const char* what;
    int x, y;
    uint32_t expected;
  };
  const Probe probes[] = {
      {"inside the hole", 300, 300, GREY},
      {"the hole's left edge", 288, 300, samples::FIELD_SCOPE_COLOR},
      {"the hole's left edge, outer row", 289, 300, samples::FIELD_SCOPE_COLOR},
      {"right of the hole's left edge", 290, 300, GREY},
      {"the hole's lower edge", 300, 289, samples::FIELD_SCOPE_COLOR},
      {"above the hole's lower edge", 300, 290, GREY},
      {"across the hole's open top", 300, 332, GREY},
      {"the top edge left of the hole", 270, 333, samples::FIELD_SCOPE_COLOR},
      {"above the top edge", 270, 334, GREY},
      {"the left edge", 198, 250, samples::FIELD_SCOPE_COLOR},
      {"left of the left edge", 197, 250, GREY},
      {"half a cell left of the field", 178, 250, GREY},
      {"the bottom edge", 250, 198, samples::FIELD_SCOPE_COLOR},
      {"below the bottom edge", 250, 197, GREY},
      {"left of the lower-left corner", 196, 199, GREY},
      {"below the lower-left corner", 199, 196, GREY},
      {"the right edge", 377, 250, samples::FIELD_SCOPE_COLOR},
      {"right of the right edge", 378, 250, GREY},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(At(p.x, p.y), p.expected) << p.what;
  }
}

TEST_F(FieldDrawingGLTest, AChipComingIntoTheTopRowShowsOnlyWhereItHasEnteredTheField) {
  // The field's corner at (200, 200): its top row's cells span y 288 to 331, its top edge's tiles end
  // at y 333. Column 1's chip has come a quarter of its way down from the cell above the field.
  _field->SetShape({"0123", "1230", "2301"});
  _field->BearTopRow();
  _field->EnterFromAbove(1, 0, 0.25f);
  _field->Draw();
  ReadBack();

  // The chip's picture stands 33 pixels above its resting place, one pixel inside the cell: its rows
  // 0 to 9 lie in the cell, the rest above the field.
  const samples::Picture chip = samples::ChipFrame(1, 0);
  const int left = 200 + 44 + 1, bottom = 288 + 1 + 33;
  int shown = 0;
  for (int row = 0; row < samples::CHIP_SIZE; ++row) {
    for (int column = 0; column < samples::CHIP_SIZE; ++column) {
      const uint32_t pixel = chip.At(column, row);
      if ((pixel >> 24) == 0 || At(left + column, bottom + row) != pixel) {
        continue;
      }
      ++shown;
      EXPECT_LE(bottom + row, 331) << "the chip shows above the field at " << column << "," << row;
    }
  }
  EXPECT_GT(shown, 0) << "the part of the chip inside its cell shows";
}

}  // namespace
