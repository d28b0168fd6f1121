// Sequential layout: items built inside a sequential parent, at any depth, land on an arithmetic sequence.
#include <gtest/gtest.h>

#include <string>

#include "TextureControlFixture.h"
#include "support/FailureCapture.h"

namespace {

using texturetest::Probe;
using texturetest::ProbeElement;

// An item's own position has to be (0, 0), as the sequence places it. Another position is passed
// just by the tests that expect a refusal.
std::string Item(const std::string& children, const std::string& position = "<position x=\"0\" y=\"0\"/>") {
  return "<SequentialChildControl>" + position + "<children>" + children + "</children></SequentialChildControl>";
}
// The item with a probe of the id at (0, 0) inside it, so that the probe stands where the item does.
std::string ProbedItem(const std::string& id, const std::string& more = "") {
  return Item(ProbeElement(id, 0, 0, 1, 1) + more);
}
// The parent stands at (1000, 2000), away from the origin, so an item placed without regard to its
// parent would show. The numbers are taken as x1, y1, dx, dy but written in another order, as
// attributes are found by name.
std::string Parent(const std::string& children, int x1, int y1, int dx, int dy) {
  return "<SequentialParentControl><position x=\"1000\" y=\"2000\"/><children>" + children +
         "</children><sequence y1=\"" + std::to_string(y1) + "\" x1=\"" + std::to_string(x1) + "\" dy=\"" +
         std::to_string(dy) + "\" dx=\"" + std::to_string(dx) + "\"/></SequentialParentControl>";
}

class SequentialParentControlTest : public texturetest::TextureControlTest {
 protected:
  // Takes the parent's position off again: a probe at (1060, 2020) on the screen has the place
  // (60, 20), which can be compared with the sequence directly.
  Point PlaceOf(const std::string& id) { return Probe(id).GetAbsolutePosition() - Point(1000, 2000); }
};

// The item with index n, counted from 0, stands at (x1 + n * dx, y1 + n * dy). In the second row
// the third item is at 300 - 2 * 40 = 220 and 200 - 2 * 30 = 140.
TEST_F(SequentialParentControlTest, ItemsLandOnTheSequenceInTheOrderTheyAreBuilt) {
  struct Row {
    int x1, y1, dx, dy;
    Point a, b, c;
  };
  const Row rows[] = {
      {10, 20, 50, 0, Point(10, 20), Point(60, 20), Point(110, 20)},
      {300, 200, -40, -30, Point(300, 200), Point(260, 170), Point(220, 140)},
      {0, 0, 5, 7, Point(0, 0), Point(5, 7), Point(10, 14)},
  };
  for (const Row& row : rows) {
    LoadTree(Parent(ProbedItem("a") + ProbedItem("b") + ProbedItem("c"), row.x1, row.y1, row.dx, row.dy));
    EXPECT_EQ(PlaceOf("a"), row.a) << row.dx << "," << row.dy;
    EXPECT_EQ(PlaceOf("b"), row.b) << row.dx << "," << row.dy;
    EXPECT_EQ(PlaceOf("c"), row.c) << row.dx << "," << row.dy;
  }
}

// An item inside another registers first, as it is built first; an item deeper in an ordinary
// container is placed within that container.
TEST_F(SequentialParentControlTest, AnInnerItemTakesTheLowerIndexAndItemsAtAnyDepthTakePart) {
  LoadTree(Parent(ProbedItem("outer", ProbedItem("inner")) + ProbeElement("box", 7, 7, 1, 1, ProbedItem("deep")), 10,
                  20, 50, 0));
  EXPECT_EQ(PlaceOf("inner"), Point(10, 20) + Point(60, 20));  // index 0, within the outer item (index 1)
  EXPECT_EQ(PlaceOf("outer"), Point(60, 20));
  // The third item to register, so it has index 2 and the offset (110, 20). The box at (7, 7) is
  // added to that, which gives (117, 27).
  EXPECT_EQ(PlaceOf("deep"), Point(7, 7) + Point(110, 20));
}

// The count of items starts at 0 for each parent, so "a" in the second tree takes the first place.
// A probe outside an item keeps the position written for it.
TEST_F(SequentialParentControlTest, AParentWithoutItemsIsValidAndTheNextParentStartsAfresh) {
  LoadTree(Parent(ProbeElement("plain", 3, 4, 1, 1), 10, 20, 50, 0));
  EXPECT_EQ(PlaceOf("plain"), Point(3, 4));
  LoadTree(Parent(ProbedItem("a"), 10, 20, 50, 0));
  EXPECT_EQ(PlaceOf("a"), Point(10, 20));
}

TEST_F(SequentialParentControlTest, NestingMisplacedItemsAndAMissingSequenceEndTheProcess) {
  struct Row {
    std::string tree;
    // A regular expression, which is why the parentheses of the coordinates are escaped.
    const char* failure;
  };
  const Row rows[] = {
      {Parent(ProbedItem("a") + Parent(ProbedItem("b"), 0, 0, 1, 1), 0, 0, 1, 1),
       "Error: <SequentialParentControl> may not stand within another <SequentialParentControl>"},
      {ProbedItem("a"), "Error: <SequentialChildControl> may not stand outside a <SequentialParentControl>"},
      {Parent(Item(ProbeElement("a", 0, 0, 1, 1), "<position x=\"0\" y=\"5\"/>"), 0, 0, 1, 1),
       "Error: The position of <SequentialChildControl> is \\(0, 5\\): it must be \\(0, 0\\), as its "
       "<SequentialParentControl> places it"},
      {"<SequentialParentControl><position x=\"0\" y=\"0\"/><children>" + ProbedItem("a") +
           "</children><sequence y1=\"0\" x1=\"0\" dy=\"0\"/></SequentialParentControl>",
       "Error: Required attribute \"dx\" of <sequence> not found"},
  };
  for (const Row& row : rows) {
    // The load runs in a child process that must exit with code 1, so a failing row leaves nothing
    // behind in this process for the next one.
    EXPECT_EXIT(LoadTree(row.tree), ::testing::ExitedWithCode(1), row.failure) << row.tree;
  }
}

// Every item's place is a coordinate: the sequence's numbers, and where they carry the last item, are
// held within 100000 pixels in words.
TEST_F(SequentialParentControlTest, ASequenceThatCarriesAnItemBeyondTheCoordinatesIsRefusedInWords) {
  struct Row {
    int x1, y1, dx, dy;
    const char* failure;  // null: placed
  };
  const char* const BEYOND = "Error: The attribute \"dx\" of <sequence> is \"1\": it must be such that the last "
                             "item's x lies within 100000 pixels";
  const Row rows[] = {
      {99998, 0, 1, 0, nullptr},
      {99999, 0, 1, 0, BEYOND},
      {0, -99998, 0, -1, nullptr},
      {0, -99998, 0, -2,
       "Error: The attribute \"dy\" of <sequence> is \"-2\": it must be such that the last item's y lies within "
       "100000 pixels"},
      {100001, 0, 1, 0, "Error: The attribute \"x1\" of <sequence> is \"100001\": it must be between -100000 and 100000"},
      {0, 0, 2147483647, 0,
       "Error: The attribute \"dx\" of <sequence> is \"2147483647\": it must be between -100000 and 100000"},
  };
  for (const Row& row : rows) {
    const std::string tree = Parent(ProbedItem("a") + ProbedItem("b") + ProbedItem("c"), row.x1, row.y1, row.dx, row.dy);
    if (row.failure == nullptr) {
      LoadTree(tree);
      // The last item goes furthest along the sequence, so its place is the one checked.
      EXPECT_EQ(PlaceOf("c"), Point(row.x1 + 2 * row.dx, row.y1 + 2 * row.dy)) << tree;
    } else {
      // Compared as plain text, so these expected messages need no escaping.
      EXPECT_EQ(testsupport::CaptureFailure([&] { LoadTree(tree); }).Head(), row.failure) << tree;
    }
  }
}

// A failure inside a catch scope leaves no construction in progress behind.
TEST_F(SequentialParentControlTest, AFailedConstructionLeavesNoRegistrationBehind) {
  const std::string failing[] = {
      Parent(ProbedItem("a") + Parent(ProbedItem("b"), 0, 0, 1, 1), 0, 0, 1, 1),
      Parent(Item(ProbeElement("a", 0, 0, 1, 1), "<position x=\"0\" y=\"5\"/>"), 0, 0, 1, 1),
      "<SequentialParentControl><position x=\"0\" y=\"0\"/><children>" + ProbedItem("a") +
          "</children></SequentialParentControl>",
  };
  for (const std::string& tree : failing) {
    EXPECT_TRUE(testsupport::CaptureFailure([&] { LoadTree(tree); }).failed) << tree;
    // A valid tree must count from 0 again: "b" has index 1 and stands at 10 + 50 = 60. An item
    // left over from the failed tree would push it further along.
    LoadTree(Parent(ProbedItem("a") + ProbedItem("b"), 10, 20, 50, 0));
    EXPECT_EQ(PlaceOf("b"), Point(60, 20)) << tree;
    // With no parent under construction a lone item must still be refused. If the failed parent
    // still counted as open, the item would join it instead.
    EXPECT_EXIT(LoadTree(ProbedItem("x")), ::testing::ExitedWithCode(1),
                "Error: <SequentialChildControl> may not stand outside a <SequentialParentControl>") << tree;
  }
}

}  // namespace
