// The sample field's rules put their real effects into the field's collection: a breaking lock, a clearing paint and piece, and the lightning's strike.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FieldLevelFixture.h"
#include "core/Random.h"
#include "game/match3/BreakingUpEffect.h"
#include "game/match3/ClippedEffect.h"
#include "game/match3/PieceEffects.h"
#include "game/match3/SplashEffect.h"

namespace {

// The sample field that notes each effect on its way into its own collection.
class WiredField : public fieldleveltest::LevelField {
 public:
  // The field has no parent control, so an empty pointer is passed on.
  explicit WiredField(WeakObjectSmartPointer<XmlElement> xe) : LevelField(WeakObjectSmartPointer<Control>(), xe) {}

  // Notes the effect and then hands it on, so the collection fills as it would without the test.
  // The note is a reference of its own and keeps the effect alive until it is cleared.
  void AddEffect(int layer, ObjectSmartPointer<EffectBase> effect) override {
    added.push_back(std::make_pair(layer, effect));
    RifGameFieldControl::AddEffect(layer, effect);
  }

  // The layers and kinds noted since the last call.
  std::vector<std::pair<int, std::string>> TakeAdded() {
    std::vector<std::pair<int, std::string>> kinds;
    for (const auto& entry : added) {
      const ObjectSmartPointer<EffectBase>& e = entry.second;
      // A clipped effect is only a wrapper, so its content is looked at as well: "clipped text"
      // tells a text cut at a born cell from a bare one. A kind not listed becomes "other" and
      // fails the comparison.
      const std::string kind = e.InstanceOf<HidePieceEffect>()       ? "hide"
                               : e.InstanceOf<ClearPieceEffect>()    ? "clear"
                               : e.InstanceOf<BreakingUpEffect>()    ? "breaking"
                               : e.InstanceOf<SplashEffect>()        ? "splash"
                               : e.InstanceOf<SplashRemoverEffect>() ? "remover"
                               : e.InstanceOf<FloatingTextEffect>()  ? "text"
                               : e.InstanceOf<ClippedEffect>() &&
                                       e.DynamicCast<ClippedEffect>()->GetEffect().InstanceOf<FloatingTextEffect>()
                                   ? "clipped text"
                                   : "other";
      kinds.push_back(std::make_pair(entry.first, kind));
    }
    added.clear();
    return kinds;
  }

  // The first cell with a chip, scanning columns from the left, other than the given one.
  Point ChipCell(const Point& after) const {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        // Colours 0 to 8 count as chips, which leaves out empty cells and bonus pieces such as the
        // 20 used below. The given cell is only skipped and the scan does not start from it; (-1,
        // -1) skips nothing.
        if (!(Point(x, y) == after) && _index[x][y]._color >= 0 && _index[x][y]._color < 9) {
          return Point(x, y);
        }
      }
    }
    return Point(-1, -1);
  }

  using RifGameFieldControl::_effects;
  using RifGameFieldControl::_index;
  using RifGameFieldControl::GetCellCentre;

  std::vector<std::pair<int, ObjectSmartPointer<EffectBase>>> added;
};

class FieldEffectsWiringTest : public fieldleveltest::FieldLevelTest {
 protected:
  ~FieldEffectsWiringTest() noexcept override {}

  // The textures and sounds are loaded before the field is made, so they are there when its
  // effects ask for them. The field made last takes the place of any in _field.
  void SetUp() override {
    FieldLevelTest::SetUp();
    _folder.Write("bolt_textures.xml",
                  "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"splash_remover\" address=\"repeat\" path=\"textures\\match3\\splash_remover.png\"/>"
                  "<texture id=\"splash_dot\" path=\"textures\\match3\\splash_dot.png\"/>"
                  "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("bolt_textures.xml");
    for (const char* name : {"lock_destroy", "clear_gold", "last_gold1", "last_gold2", "lightning", "lighting_run"}) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 4);
    }
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(SampleFieldElement());
    _field = ObjectSmartPointer<Control>(new WiredField(xe));
  }

  // The cast is not checked; it holds because SetUp puts a WiredField into _field.
  WiredField& Wired() { return *_field.DynamicCast<WiredField>()._object; }
};

typedef std::vector<std::pair<int, std::string>> Kinds;

TEST_F(FieldEffectsWiringTest, ALockBreaksThenThePaintAndThePieceClearIntoTheCollection) {
  WiredField& field = Wired();
  // Counts are compared with this start, since a new field may already hold effects. The notes
  // made so far are dropped for the same reason.
  const size_t before = field._effects.GetCount();
  field.TakeAdded();
  const Point cell = field.ChipCell(Point(-1, -1));
  ASSERT_GE(cell.x, 0);
  FieldCell& state = field._index[cell.x][cell.y];
  ASSERT_TRUE(state._born) << "the first chip stands in the top row, where new chips come in";
  state._locks = 2;
  state._paint = 2;

  // The lock's score is cut at the top of its born cell, as the cell's chip is.
  field.ClearCell(cell.x, cell.y, "clearMatch3", false);
  // A lock takes the whole clear on itself: neither the paint nor the piece adds an effect yet.
  EXPECT_EQ(field.TakeAdded(), (Kinds{{1, "breaking"}, {1, "clipped text"}}));
  EXPECT_EQ(field._effects.GetCount(), before + 2);

  // So is the coin of its golden paint.
  state._locks = 0;
  field.ClearCell(cell.x, cell.y, "clearMatch3", false);
  EXPECT_EQ(field.TakeAdded(), (Kinds{{-1, "clear"}, {1, "clipped text"}, {-1, "hide"}}));
  EXPECT_EQ(field._effects.GetCount(), before + 5);
}

TEST_F(FieldEffectsWiringTest, ABrokenLockFliesApartIntoOnePiecePerPointOfTheScreensList) {
  WiredField& field = Wired();
  const Point cell = field.ChipCell(Point(-1, -1));
  field._index[cell.x][cell.y]._locks = 1;
  field.added.clear();
  field.ClearCell(cell.x, cell.y, "clearMatch3", false);
  ASSERT_FALSE(field.added.empty());
  ASSERT_TRUE(field.added[0].second.InstanceOf<BreakingUpEffect>());
  EXPECT_EQ(field.added[0].second.DynamicCast<BreakingUpEffect>()->GetPieces().size(), 3u);
}

// The strike draws its direction at random, so a reference effect is made from the same seed and
// targets, and the field's strike must agree with it in path, time and order of clearing.
TEST_F(FieldEffectsWiringTest, TheStrikeVisitsAndTimesItsTargetsAsTheBoltOrdersThem) {
  WiredField& field = Wired();
  const Point bolt = field.ChipCell(Point(-1, -1));
  const Point target = field.ChipCell(bolt);
  ASSERT_GE(target.x, 0);
  const int colour = field._index[target.x][target.y]._color;
  field._index[bolt.x][bolt.y]._bonus = 5;
  // A colour outside the chips' range keeps the bolt's own cell out of the search below, so it
  // stands in the list once, at the front.
  field._index[bolt.x][bolt.y]._color = 20;
  // A locked target loses its lock when the bolt reaches it and keeps its piece meanwhile.
  field._index[target.x][target.y]._locks = 1;

  // The targets as the field gives them: the bolt's own cell, then every chip of the colour.
  std::vector<Point> cells{bolt};
  for (int x = 0; x < field._sizeX; ++x) {
    for (int y = 0; y < field._sizeY; ++y) {
      if (field.IsCell(x, y) && field._index[x][y]._color == colour) {
        cells.push_back(Point(x, y));
      }
    }
  }
  std::vector<FPoint> targets;
  for (const Point& p : cells) {
    const FPoint centre = field.GetCellCentre(p.x, p.y);
    // The centres are cut to whole pixels, as the strike's path is compared with these points
    // exactly.
    targets.push_back(FPoint(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY())));
  }
  // Kept in the order of cells, because the reference effect reorders targets. An index in this
  // copy leads back to the cell.
  const std::vector<FPoint> given = targets;
  ASSERT_GE(targets.size(), 3u);
  math::SeedRandom(5);
  std::vector<float> arrivals;
  SplashEffect reference(0.4f, targets, arrivals);

  field.TakeAdded();
  // Seeded again so that the field's strike draws the same number as the reference did.
  math::SeedRandom(5);
  field.StartBonus(bolt.x, bolt.y, 5, colour);
  Kinds expected{{2, "splash"}};
  // One remover fewer than there are targets: the bolt's own cell is a target but gets none.
  expected.insert(expected.end(), targets.size() - 1, std::make_pair(-1, std::string("remover")));
  ASSERT_EQ(field.added.size(), expected.size());
  // Taken before TakeAdded clears the notes. The reference stays good afterwards because the
  // field's collection holds the effect too.
  const SplashEffect& strike = *field.added[0].second.DynamicCast<SplashEffect>()._object;
  EXPECT_EQ(field.TakeAdded(), expected);
  ASSERT_EQ(strike.GetPath().size(), targets.size());
  for (size_t k = 0; k < targets.size(); ++k) {
    EXPECT_EQ(strike.GetPath()[k], targets[k]) << k;
  }
  EXPECT_FLOAT_EQ(strike.GetTotalTime(), arrivals.back());

  // Each cell is told to clear when the bolt reaches it, in the bolt's order.
  std::vector<float> steps(static_cast<size_t>(arrivals.back() / 0.001f) + 20, 0.001f);
  std::vector<fieldleveltest::Received> clears;
  for (const fieldleveltest::Received& received : field.RunHintQueue(steps)) {
    if (received.message.compare(0, 11, "Clear cell ") == 0) {
      clears.push_back(received);
    }
  }
  ASSERT_EQ(clears.size(), targets.size());
  for (size_t k = 0; k < targets.size(); ++k) {
    // Finds the cell whose centre is the k-th point of the path. Cells have different centres, so
    // the first match is the right one.
    size_t i = 0;
    while (i < given.size() && !(given[i] == targets[k])) {
      ++i;
    }
    ASSERT_LT(i, cells.size());
    EXPECT_EQ(clears[k].message, "Clear cell " + std::to_string(cells[i].x) + "," + std::to_string(cells[i].y)) << k;
    // The queue moves in steps of 0.001, so a message may come up to a step late; the half step
    // more is for rounding.
    EXPECT_NEAR(clears[k].at, arrivals[k], 0.0015f) << k;
  }
}

}  // namespace
