// The bounded arrays: sizes, fills, deep copies, held pointers and bound failures.
#include <gtest/gtest.h>

#include "core/DynamicArray2D.h"
#include "core/FPoint.h"
#include "core/ObjectSmartPointer.h"
#include "core/StaticArray2D.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

class ArrayTest : public testsupport::LogInTempFolder {
 protected:
  // By now the locals of the test body are destroyed, so an object that still exists was leaked
  // through a wrong link count.
  void TearDown() override {
    testsupport::LogInTempFolder::TearDown();
    CheckAllObjectsDestroyed();
  }
};

// The smallest class that ObjectSmartPointer can count links to.
struct Piece : public virtual Interface {};

TEST_F(ArrayTest, TheFieldGridAcceptsItsLastCellAndFailsPastEitherEdge) {
  StaticArray2D<int, 15, 13> grid;
  grid[14][12] = 7;
  EXPECT_EQ(grid[14][12], 7);
  // The first index is checked by the outer array and the second by the row it returns, so the two
  // failures name different headers.
  EXPECT_EXIT(grid[15][0] = 1, ::testing::ExitedWithCode(1),
              "Assertion failed: 0 <= pos && pos < SIZE\n\ncore/StaticArray2D.h, line");
  EXPECT_EXIT(grid[0][13] = 1, ::testing::ExitedWithCode(1),
              "Assertion failed: 0 <= pos && pos < SIZE\n\ncore/StaticArray.h, line");
  EXPECT_EXIT(grid[-1][0] = 1, ::testing::ExitedWithCode(1), "0 <= pos && pos < SIZE");
}

TEST_F(ArrayTest, StaticArraysStartAtDefaultOrFill) {
  // Without a fill value the elements must start at zero and not at whatever the memory held. Each
  // comparison adds 1 when it holds, and 15 * 13 = 195 cells must all do so.
  StaticArray2D<unsigned char, 15, 13> bytes;
  StaticArray2D<int, 15, 13> filled(-2);
  int zeros = 0;
  int fills = 0;
  for (int x = 0; x < 15; ++x) {
    for (int y = 0; y < 13; ++y) {
      zeros += bytes[x][y] == 0;
      fills += filled[x][y] == -2;
    }
  }
  EXPECT_EQ(zeros, 195);
  EXPECT_EQ(fills, 195);
  StaticArray<int, 4> four(9);
  EXPECT_EQ(four[3], 9);
}

TEST_F(ArrayTest, DynamicArraysResizeToFreshFills) {
  DynamicArray<int> a(3, 5);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a[2], 5);
  a[1] = 1;
  // The size stays 3, yet every element is replaced, including the 1 written just before: Resize
  // keeps no old contents.
  a.Resize(3, 8);
  EXPECT_EQ(a[0], 8);
  EXPECT_EQ(a[1], 8);
  DynamicArray<int> copy;
  copy = a;
  // Changing the source after the assignment shows that the copy has elements of its own.
  a[0] = 0;
  EXPECT_EQ(copy[0], 8);
  EXPECT_EQ(copy.GetSize(), 3);
  // Size 0 is accepted, and then even position 0 is out of range.
  a.Resize(0, 1);
  EXPECT_EQ(CaptureFailure([&] { a[0]; }).Head(), "Assertion failed: 0 <= pos && pos < _size");
  EXPECT_EQ(CaptureFailure([&] { a.Resize(-1, 0); }).Head(), "Assertion failed: size > 0");
  DynamicArray<FPoint> points(2, FPoint(1, 2));
  EXPECT_EQ(points[1], FPoint(1, 2));
}

TEST_F(ArrayTest, DynamicBoundFailuresEndTheProcess) {
  DynamicArray<int> a(2, 0);
  EXPECT_EXIT(a[2] = 1, ::testing::ExitedWithCode(1),
              "Assertion failed: 0 <= pos && pos < _size\n\ncore/DynamicArray.h, line");
  DynamicArray2D<int> grid(2, 3, 0);
  EXPECT_EXIT(grid[2][0] = 1, ::testing::ExitedWithCode(1),
              "Assertion failed: 0 <= pos && pos < _size\n\ncore/DynamicArray2D.h, line");
  EXPECT_EXIT(grid[1][3] = 1, ::testing::ExitedWithCode(1),
              "Assertion failed: 0 <= pos && pos < _size\n\ncore/DynamicArray.h, line");
}

TEST_F(ArrayTest, TwoDimensionalDynamicArraysHaveEqualRows) {
  DynamicArray2D<int> grid(4, 3, 6);
  EXPECT_EQ(grid.GetSize(), 4);
  EXPECT_EQ(grid[3].GetSize(), 3);
  EXPECT_EQ(grid[3][2], 6);
  // Rows of length 0 are allowed, and the two rows still exist.
  grid.Resize(2, 0, 1);
  EXPECT_EQ(grid[1].GetSize(), 0);
  EXPECT_EQ(CaptureFailure([&] { grid.Resize(-1, 2, 0); }).Head(), "Assertion failed: size > 0");
  // A negative row length is caught by the row's own array, hence the other header name.
  EXPECT_EQ(CaptureFailure([&] { grid.Resize(1, -2, 0); }).File(), "core/DynamicArray.h");
  DynamicArray2D<int> copy(grid);
  EXPECT_EQ(copy.GetSize(), grid.GetSize());
}

TEST_F(ArrayTest, HeldPointersAreCountedAndReleasedWithTheArray) {
  ObjectSmartPointer<Piece> piece(new Piece);
  // The link record is read directly. It stays valid throughout because piece keeps one link until
  // the end of the test.
  LinkInfo* info = piece._info;
  {
    DynamicArray<ObjectSmartPointer<Piece>> pointers(3, ObjectSmartPointer<Piece>());
    EXPECT_TRUE(pointers[2] == NULL);
    pointers.Resize(3, piece);
    // Three elements and piece itself make 4 links. The 2 by 2 grid then adds 4 more for 8, and no
    // temporary fill value may leave a link behind.
    EXPECT_EQ(info->_hardLinkCount, 4);
    DynamicArray2D<ObjectSmartPointer<Piece>> grid(2, 2, piece);
    EXPECT_EQ(info->_hardLinkCount, 8);
  }
  // Both arrays have ended with the block and released their 7 links, so only piece is left.
  EXPECT_EQ(info->_hardLinkCount, 1);
}

}  // namespace
