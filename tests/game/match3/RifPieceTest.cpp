// RifPiece: the per-frame step of moves, bounces and frames, the fall speed, and drawing on the recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldFixture.h"

namespace {

using fieldtest::DrawnFrame;
using fieldtest::FieldTest;

class RifPieceTest : public FieldTest {};

// What one call of Update returned and left.
struct After {
  bool result;
  float x;
  float y;
  bool moving;
  float speed;
};

struct MoveRow {
  std::string name;
  float fromX, fromY, toX, toY, duration;
  // 0 runs evenly over the duration, 1 falls with growing speed, 3 slides diagonally; the rows of
  // the last two leave the duration at 0.
  int mode;
  float speedY;
  float dt;
  std::vector<After> calls;
};

TEST_F(RifPieceTest, AnArrivalIsReportedByTheCallAfterTheStepThatEndedTheMove) {
  const std::vector<MoveRow> rows = {
      {"linear 0.2 s in steps of 0.1 s: halfway, still, then dropped with false", 0, 0, 88, 44, 0.2f, 0, 0, 0.1f,
       {{true, 44, 22, true, 0}, {true, 44, 22, true, 0}, {false, 0, 0, false, 250}, {true, 0, 0, false, 250}}},
      {"a fall from 300 to 256 at 250 px/s: 263, clamped to 256, dropped on the next call", 1, 300, 1, 256, 0, 1,
       250, 0.1f, {{true, 1, 263, true, 370}, {true, 1, 256, true, 490}, {false, 0, 0, false, 250}}},
      {"a diagonal slide to the left", 89, 45, 45, 1, 0, 3, 0, 0.1f, {{true, 83, 39, true, 84.852814f}}},
  };
  // The fall gains its speed before it steps: 250 becomes 370, and 370 × 0.1 s takes y from 300 to
  // 263; the next 49 px would reach 214 and stop at 256. The slide goes 6 px on both axes, 8.485
  // px in 0.1 s, hence the speed 84.85.
  for (const MoveRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new piece for each row, because speed and move live on in a piece from call to call.
    ObjectSmartPointer<RifPiece> piece = NewPiece();
    EXPECT_EQ(250.0f, piece->GetSpeed());
    piece->StartMove(row.fromX, row.fromY, row.toX, row.toY, 1, 1, row.duration, row.mode, 0, row.speedY, 0);
    for (size_t i = 0; i < row.calls.size(); ++i) {
      SCOPED_TRACE("call " + std::to_string(i + 1));
      EXPECT_EQ(row.calls[i].result, piece->Update(row.dt));
      EXPECT_NEAR(row.calls[i].x, piece->GetPosition().GetX(), 1e-3f);
      EXPECT_NEAR(row.calls[i].y, piece->GetPosition().GetY(), 1e-3f);
      EXPECT_EQ(row.calls[i].moving, piece->IsMoving());
      EXPECT_NEAR(row.calls[i].speed, piece->GetSpeed(), 1e-3f);
    }
  }
}

TEST_F(RifPieceTest, TheStartingFallSpeedIsOneProgramWideValue) {
  RifGameFieldControl::SetPieceSpeed(300.0f);
  const float speed = NewPiece()->GetSpeed();
  // Put back before the check, since the value is shared by the whole program and would reach the
  // pieces of later tests. The speed read above is a copy and keeps its 300.
  RifGameFieldControl::SetPieceSpeed(250.0f);
  EXPECT_EQ(300.0f, speed);
}

TEST_F(RifPieceTest, APieceAtRestStaysAtRest) {
  ObjectSmartPointer<RifPiece> piece = NewPiece();
  // True also means that there is nothing to report; false is the answer of the call that drops a
  // finished move.
  EXPECT_TRUE(piece->Update(0.1f));
  EXPECT_FALSE(piece->IsMoving());
  EXPECT_FALSE(piece->IsBusy());
  EXPECT_EQ(FPoint(0, 0), piece->GetPosition());
  EXPECT_EQ(0, piece->GetLook()->_currentFrame);
}

TEST_F(RifPieceTest, ANewMoveStartsFromItsOwnStartNotFromWhereThePieceWas) {
  ObjectSmartPointer<RifPiece> piece = NewPiece();
  piece->StartMove(0, 0, 100, 0, 1, 1, 1, 0, 0, 0, 0);
  piece->Update(0.5f);
  // The first move stands at x = 50 here. The second brings its own start and clock: half of the
  // way from 10 to 30 is 20.
  piece->StartMove(10, 20, 30, 20, 1, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(FPoint(10, 20), piece->GetPosition());
  piece->Update(0.5f);
  EXPECT_EQ(FPoint(20, 20), piece->GetPosition());
}

TEST_F(RifPieceTest, FramesPlayAtTheirRateAndRestOnFrameZeroOnceOver) {
  ObjectSmartPointer<RifPiece> piece = NewPiece();
  piece->StartAnimation(36, 71, 0, 0, 40);
  EXPECT_TRUE(piece->IsBusy());
  EXPECT_FALSE(piece->IsMoving());
  // At 40 frames a second, 0.1 s is four frames, from 36 to 40. The next full second would add 40
  // more and is held at the last frame, 71.
  piece->Update(0.1f);
  EXPECT_EQ(40, piece->GetLook()->_currentFrame);
  piece->Update(1.0f);
  EXPECT_EQ(71, piece->GetLook()->_currentFrame);
  EXPECT_TRUE(piece->IsBusy());
  // The call after the last frame puts the look back at rest.
  piece->Update(0.1f);
  EXPECT_EQ(0, piece->GetLook()->_currentFrame);
  EXPECT_EQ(0, piece->GetLook()->_lastFrame);
  EXPECT_FALSE(piece->IsBusy());
}

TEST_F(RifPieceTest, ABounceRisesAndEndsBackAtItsPlaceWithoutTouchingTheFrames) {
  ObjectSmartPointer<RifPiece> piece = NewPiece();
  piece->StartAnimation(1, 35, 2, 300, 40);
  EXPECT_TRUE(piece->IsBusy());
  EXPECT_FALSE(piece->GetLook()->_playing);
  EXPECT_EQ(0, piece->GetLook()->_lastFrame);
  EXPECT_FLOAT_EQ(-0.001f, piece->GetPosition().GetY());
  float highest = 0;
  int calls = 0;
  // The limit of 100 calls, one second of bounce time, makes a bounce that never ends fail the
  // check below instead of hanging the test.
  while (piece->IsBusy() && calls < 100) {
    // The end of a bounce is not reported with false, unlike the end of a move.
    EXPECT_TRUE(piece->Update(0.01f));
    highest = std::max(highest, piece->GetPosition().GetY());
    ++calls;
  }
  EXPECT_FALSE(piece->IsBusy());
  EXPECT_NEAR(36.0f, highest, 0.01f);
  EXPECT_EQ(FPoint(0, 0), piece->GetPosition());
}

TEST_F(RifPieceTest, StoppingEndsMoveBounceAndFramesWhereThePieceStands) {
  ObjectSmartPointer<RifPiece> piece = NewPiece();
  piece->StartMove(0, 0, 100, 0, 1, 1, 1, 0, 0, 0, 0);
  // The bounce and the frames are started by separate calls, so that move, bounce and frames all
  // have to be ended by the one StopAnimation.
  piece->StartAnimation(0, 0, 2, 300, 40);
  piece->StartAnimation(1, 35, 4, 0, 40);
  piece->Update(0.1f);
  piece->StopAnimation();
  EXPECT_FALSE(piece->IsMoving());
  EXPECT_FALSE(piece->IsBusy());
  EXPECT_FALSE(piece->GetLook()->_playing);
  EXPECT_EQ(0, piece->GetLook()->_currentFrame);
}

TEST_F(RifPieceTest, CopyingALookGivesAnOwnServiceWithTheOthersOffsets) {
  ObjectSmartPointer<RifPiece> prototype(new RifPiece(_look, 3, 4));
  ObjectSmartPointer<RifPiece> piece(new RifPiece());
  piece->CopyLook(prototype);
  EXPECT_EQ(FPoint(3, 4), piece->GetPosition());
  piece->StartAnimation(1, 35, 4, 0, 40);
  piece->Update(0.1f);
  // Four frames on from frame 1. The prototype still shows frame 0, so the two pieces do not share
  // their playing state.
  EXPECT_EQ(5, piece->GetLook()->_currentFrame);
  EXPECT_EQ(0, prototype->GetLook()->_currentFrame);
  EXPECT_NE(prototype->GetLook()._object, piece->GetLook()._object);
}

// The world matrix's translation outside any draw.
D3DMATRIX World() {
  D3DMATRIX world;
  Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &world);
  return world;
}

TEST_F(RifPieceTest, AMovingPieceIsDrawnTranslatedWithItsValueAsAlphaAndTheStacksPopped) {
  ObjectSmartPointer<RifPiece> piece(new RifPiece(_look, 2, 3));
  piece->StartAnimation(0, 0, 2, 300, 40);
  // The piece's value runs from 0 to 1 in 0.2 s and is 0.5 after the update: 0.5 × 255 = 127.5,
  // drawn as alpha 127.
  piece->StartMove(0, 0, 88, 0, 0, 1, 0.2f, 0, 0, 0, 0);
  piece->Update(0.1f);
  piece->Draw(100, 50);
  ASSERT_EQ(1u, _drawn.size());
  const DrawnFrame& moving = _drawn[0];
  EXPECT_EQ(0, moving.frame);
  EXPECT_EQ(0.0f, moving.x);
  EXPECT_EQ(0.0f, moving.y);
  // The mover's point (44, 0) plus the place and the offsets; the bounce does not show.
  EXPECT_FLOAT_EQ(146.0f, moving.worldX);
  EXPECT_FLOAT_EQ(53.0f, moving.worldY);
  EXPECT_EQ(127, moving.alpha);
  // Draw has to take back its translation and its colour, or whatever is drawn next would be
  // shifted and half transparent.
  EXPECT_EQ(0.0f, World()._41);
  EXPECT_EQ(255u, Render::device.GetCurrentColor() >> 24);
}

TEST_F(RifPieceTest, ABouncingPieceIsTranslatedAtFullAlphaAndAPieceAtRestDrawnInPlace) {
  ObjectSmartPointer<RifPiece> piece(new RifPiece(_look, 2, 3));
  piece->StartAnimation(0, 0, 2, 300, 40);
  piece->Update(0.1f);
  // Read while the bounce still runs. The height already holds the piece's offset of 3, so only
  // the 50 of the draw call is added below.
  const float lifted = piece->GetPosition().GetY();
  piece->Draw(100, 50);
  piece->StopAnimation();
  piece->Draw(100, 50);
  ASSERT_EQ(2u, _drawn.size());
  EXPECT_FLOAT_EQ(102.0f, _drawn[0].worldX);
  EXPECT_FLOAT_EQ(lifted + 50.0f, _drawn[0].worldY);
  EXPECT_GT(_drawn[0].worldY, 53.0f);
  EXPECT_EQ(255, _drawn[0].alpha);
  // At rest the world matrix stays untouched, and the place goes to the frame itself: 100 + 2 and
  // 50 + 3.
  EXPECT_EQ(0.0f, _drawn[1].worldX);
  EXPECT_EQ(102.0f, _drawn[1].x);
  EXPECT_EQ(53.0f, _drawn[1].y);
  EXPECT_EQ(255, _drawn[1].alpha);
  EXPECT_EQ(0.0f, World()._42);
}

}  // namespace
