// The cursor: the system pointer's display count from any start, the drawn images at their hot spots
// in a read-back, and the system pointer's shape per kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SamplePictures.h"
#include "app/Cursor.h"
#include "support/GLPixelFixture.h"

namespace {

// Sets the system's display count to the given value.
void SetDisplayCount(int count) {
  int current = ShowCursor(FALSE);
  while (current > count) {
    current = ShowCursor(FALSE);
  }
  while (current < count) {
    current = ShowCursor(TRUE);
  }
}

int DisplayCount() {
  int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

class CursorGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(samples::WriteSamplePictures(_folder.File("textures/"), error)) << error;
    Begin();
  }
  void TearDown() override {
    SetDisplayCount(0);
    GLPixelFixture::TearDown();
  }

  // Clears the back buffer for the next picture, with normal blending again.
  void Restart() {
    NextFrame();
    Render::device.EnableAlphaBlend(true);
    Render::device.SetBlendMode(0);
  }
};

TEST_F(CursorGLTest, ShowingMakesTheSystemPointerVisibleAndHidingHiddenFromAnyDisplayCount) {
  ObjectSmartPointer<Cursor> cursor(new Cursor);
  // Showing counts up to 1 and takes one back; hiding counts down to -2 and gives one back. A count
  // already beyond that mark is left as it was.
  struct Row {
    int start, afterShow, afterHide;
  };
  const Row rows[] = {{-5, 0, -5}, {-2, 0, -2}, {-1, 0, -1}, {0, 0, -1}, {1, 1, -1}, {3, 3, -1}};
  for (const Row& row : rows) {
    SetDisplayCount(row.start);
    cursor->ShowSystemCursor();
    EXPECT_EQ(DisplayCount(), row.afterShow) << row.start;
    SetDisplayCount(row.start);
    cursor->HideSystemCursor();
    EXPECT_EQ(DisplayCount(), row.afterHide) << row.start;
  }
}

TEST_F(CursorGLTest, EachKindIsDrawnAtItsOwnSizeWithItsHotSpotOnTheMouse) {
  ObjectSmartPointer<Cursor> cursor(new Cursor);
  struct Row {
    std::function<void(Cursor&)> choose;
    samples::Picture picture;
    int left, bottom;  // the image's lower-left corner for the mouse at (100, 200)
  };
  const Row rows[] = {
      {[](Cursor& c) { c.ResetKind(); }, samples::CursorNormalPicture(), 96, 169},
      {[](Cursor& c) { c.SetActiveKind(); }, samples::CursorActivePicture(), 93, 169},
      {[](Cursor& c) { c.SetPressedKind(); }, samples::CursorPressedPicture(), 93, 169},
  };
  for (const Row& row : rows) {
    Restart();
    row.choose(*cursor.operator->());
    SetDisplayCount(2);
    cursor->Draw(100, 200);
    EXPECT_EQ(DisplayCount(), -1) << "the system pointer is hidden";
    ASSERT_NO_FATAL_FAILURE(ReadBack());
    ExpectArea(row.left, row.bottom, samples::CURSOR_SIZE, samples::CURSOR_SIZE, [&](int column, int r) {
      uint32_t pixel = row.picture.At(column, r);
      return (pixel >> 24) != 0 ? static_cast<D3DCOLOR>(pixel) : GREY;
    });
    // The mouse point is the top-left corner of the hot-spot pixel.
    EXPECT_EQ(At(100, 199), static_cast<D3DCOLOR>(row.picture.At(100 - row.left, 199 - row.bottom)));
    EXPECT_NE(At(100, 199), GREY);
  }
}

TEST_F(CursorGLTest, TheSystemPointerTakesTheKindsShapeOnlyInsideTheClientArea) {
  ObjectSmartPointer<Cursor> cursor(new Cursor);
  struct Row {
    std::function<void(Cursor&)> choose;
    bool inClient;
    LPCSTR pointer;
  };
  const Row rows[] = {
      {[](Cursor& c) { c.ResetKind(); }, true, IDC_ARROW},      {[](Cursor& c) { c.ResetKind(); }, false, IDC_ARROW},
      {[](Cursor& c) { c.SetActiveKind(); }, true, IDC_HAND},   {[](Cursor& c) { c.SetActiveKind(); }, false, IDC_ARROW},
      {[](Cursor& c) { c.SetPressedKind(); }, true, IDC_HAND},  {[](Cursor& c) { c.SetPressedKind(); }, false, IDC_ARROW},
  };
  for (const Row& row : rows) {
    row.choose(*cursor.operator->());
    SetDisplayCount(-4);
    cursor->SetSystemCursor(row.inClient);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, row.pointer));
    EXPECT_EQ(DisplayCount(), 0);
  }
}

}  // namespace
