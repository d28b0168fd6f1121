// Effect collections: layers, dropping finished effects; the floating text's rise, life and alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "app/BitmapFont.h"
#include "graphics/EffectCollection.h"
#include "support/FloatTraps.h"
#include "support/FontFolderFixture.h"

namespace {

// Writes what it is asked into a shared journal.
class JournalEffect : public EffectBase {
 public:
  // The effects of a test share one journal by reference, so the order of calls across different
  // effects can be compared; it must outlive them.
  JournalEffect(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
  void Draw() override { _journal.push_back("draw " + _name); }
  void Update(float) override { _journal.push_back("update " + _name); }
  bool IsFinished() override { return finished; }

  bool finished = false;

 private:
  std::string _name;
  std::vector<std::string>& _journal;
};

// Layer 1 holds the first and third effect and layer 2 the second, so drawing layer 1 must skip
// one in the middle. A layer without effects draws nothing.
TEST(EffectCollectionTest, LayersDrawInInsertionOrderAndFinishedEffectsAreDroppedWithoutAnotherUpdate) {
  std::vector<std::string> journal;
  EffectCollection collection;
  ObjectSmartPointer<JournalEffect> first(new JournalEffect("first", journal));
  ObjectSmartPointer<JournalEffect> second(new JournalEffect("second", journal));
  ObjectSmartPointer<JournalEffect> third(new JournalEffect("third", journal));
  collection.Add(1, first);
  collection.Add(2, second);
  collection.Add(1, third);
  collection.Draw(1);
  EXPECT_EQ((std::vector<std::string>{"draw first", "draw third"}), journal);
  journal.clear();
  collection.Draw(3);
  EXPECT_TRUE(journal.empty());
  // The effect is already finished when Update is called, so it has to be removed before it is
  // updated. The update order is second, third: insertion order over all layers, not layer by
  // layer.
  first->finished = true;
  collection.Update(0.1f);
  EXPECT_EQ((std::vector<std::string>{"update second", "update third"}), journal);
  EXPECT_EQ(2u, collection.GetCount());
}

// The distance is covered evenly over the life: 60 in 2 s gives 30 after 1 s, and a negative
// distance moves the text the other way. The steps of 0.5 and 1 are exact in floating point, so
// the time reaches the life exactly and the text is finished at that very update.
TEST(FloatingTextEffectTest, TheTextRisesOverItsLifeAndFinishes) {
  FloatTraps traps;
  struct Row {
    float distance;
    float riseAtOneSecond;
  } rows[] = {{60.0f, 30.0f}, {-60.0f, -30.0f}};
  for (const Row& row : rows) {
    ObjectSmartPointer<FloatingTextEffect> effect(
        new FloatingTextEffect(100.0f, 200.0f, "+50", row.distance, 2.0f, 1.0f, "boom", 1.0f));
    EXPECT_EQ(0.0f, effect->rise);
    effect->Update(0.5f);
    effect->Update(0.5f);
    EXPECT_FLOAT_EQ(row.riseAtOneSecond, effect->rise);
    EXPECT_FALSE(effect->IsFinished());
    effect->Update(1.0f);
    EXPECT_TRUE(effect->IsFinished());
    float rise = effect->rise;
    effect->Update(1.0f);
    EXPECT_EQ(rise, effect->rise) << "a finished text stays where it is";
  }
}

TEST(FloatingTextEffectTest, AlphaStaysWithinThreeQuartersOfItsPeakAndWithinZeroToOne) {
  FloatTraps traps;
  struct Row {
    float a;
    float highest;
  } rows[] = {{1.0f, 0.75f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
  for (const Row& row : rows) {
    ObjectSmartPointer<FloatingTextEffect> effect(
        new FloatingTextEffect(0.0f, 0.0f, "text", 10.0f, 2.0f, 1.0f, "boom", row.a));
    float highest = 0.0f;
    // 200 steps of 0.01 s cover the whole life of 2 s, and the alpha is read before each step so
    // that time 0 is included.
    for (int step = 0; step < 200; ++step) {
      float alpha = effect->CurrentAlpha();
      EXPECT_GE(alpha, 0.0f) << row.a << " at " << effect->time;
      EXPECT_LE(alpha, row.highest + 1e-6f) << row.a << " at " << effect->time;
      highest = std::max(highest, alpha);
      effect->Update(0.01f);
    }
    // The peak must also be reached; the upper limit alone would accept a text that never shows.
    EXPECT_NEAR(row.highest, highest, 1e-4f) << row.a;
  }
}

// Progress is time over life, which has no value for a life of 0. Draw is called here without a
// device or a font being set up, so a finished text must get by without either.
TEST(FloatingTextEffectTest, ALifeOfZeroIsFinishedAtOnceWithoutDividing) {
  FloatTraps traps;
  ObjectSmartPointer<FloatingTextEffect> effect(new FloatingTextEffect(0.0f, 0.0f, "text", 10.0f, 0.0f, 1.0f, "boom", 1.0f));
  EXPECT_TRUE(effect->IsFinished());
  effect->Update(0.1f);
  effect->Draw();
  EXPECT_EQ(0.0f, effect->CurrentAlpha());
  EXPECT_EQ(0.0f, effect->rise);
}

}  // namespace

namespace {

// The floating text drawn on the recording device with a generated font, over its whole life.
class FloatingTextDrawTest : public FontFolderFixture {
 protected:
  // The font files have to exist before the test builds its BitmapFont, and the base SetUp has to
  // run first because it prepares the folder they go into.
  void SetUp() override {
    FontFolderFixture::SetUp();
    std::string error;
    ASSERT_TRUE(fontmaker::WriteFontFiles(fontmaker::MakeFont(fontmaker::FontStyle()), _folder.File("fonts/"),
                                          "floating", error))
        << error;
  }
};

// The plateau of 0.75 is 191.25 as a byte, so 192 is the upper limit for the first row. The lower
// check allows 2 less, for truncation.
TEST_F(FloatingTextDrawTest, TheTextIsDrawnWithAnAlphaBetweenZeroAndItsPlateau) {
  struct Row {
    float a;
    int highestAlphaByte;
  } rows[] = {{1.0f, 192}, {2.0f, 255}, {-1.0f, 0}};
  ObjectSmartPointer<BitmapFont> font(new BitmapFont("floating", 0));
  // The device is handed a plain pointer, and the local smart pointer keeps the font alive through
  // all rows. The effect finds the font by the name "floating".
  Render::device.AddFont(font.operator->());
  for (const Row& row : rows) {
    ObjectSmartPointer<FloatingTextEffect> effect(
        new FloatingTextEffect(400.0f, 300.0f, "Hi", 20.0f, 1.0f, 1.0f, "floating", row.a));
    int highest = -1;
    for (int frame = 0; frame < 50; ++frame) {
      // With the log emptied for each frame, the last draw found is this frame's. A draw is
      // expected even when the alpha is 0.
      _log->Clear();
      effect->Draw();
      const platform::D3DCall* draw = _log->Last("DrawPrimitiveUP");
      ASSERT_NE(nullptr, draw) << row.a;
      std::vector<DeviceVertex> vertices = draw->VerticesAs<DeviceVertex>();
      // Two letters of two triangles each make 12 vertices.
      ASSERT_EQ(12u, vertices.size());
      highest = std::max(highest, static_cast<int>(vertices[0].diffuse >> 24));
      effect->Update(0.02f);
    }
    EXPECT_LE(highest, row.highestAlphaByte) << row.a;
    EXPECT_GE(highest, row.highestAlphaByte - 2) << row.a;
  }
}

}  // namespace
