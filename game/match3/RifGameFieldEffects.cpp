// RifGameFieldControl: the effects the rules start, each made and added to the field's collection at its layer.
#include <string>
#include <vector>

#include "core/Math.h"
#include "game/match3/BoomTextEffect.h"
#include "game/match3/BreakingUpEffect.h"
#include "game/match3/CreateBombEffect.h"
#include "game/match3/PieceEffects.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/SplashEffect.h"
#include "graphics/AnimationService.h"

namespace {

// Layers of the field's collection: below the pieces, above them, and above everything else.
constexpr int UNDER_PIECES = -1;
constexpr int OVER_PIECES = 1;
constexpr int ON_TOP = 2;

constexpr float PAINT_CLEAR_TIME = 0.4f;
constexpr int LOCK_PIECE_SIZE = 32;
// A lock piece's launch may turn this far either way, radians.
constexpr float LOCK_SPREAD = Math::PI / 6.0f;
// The "Boom x" counter lives a second and shows half as large again as its font.
constexpr float BOOM_LIFE = 1.0f;
constexpr float BOOM_SIZE = 1.5f;
// The bolt takes 0.4 of the time its own speed gives it.
constexpr float LIGHTNING_TIME_FACTOR = 0.4f;

}  // namespace

void RifGameFieldControl::StartHidePieceEffect(const FPoint& centre, ObjectSmartPointer<AnimationService> look,
                                               float duration) {
  AddEffect(UNDER_PIECES,
            ObjectSmartPointer<EffectBase>(new HidePieceEffect(centre.GetX(), centre.GetY(), look, duration)));
}

void RifGameFieldControl::StartClearPieceEffect(const FPoint& centre, bool golden) {
  AddEffect(UNDER_PIECES, ObjectSmartPointer<EffectBase>(new ClearPieceEffect(
                              centre.GetX(), centre.GetY(), golden ? "golden" : "silver",
                              golden ? "golden_glow" : "silver_glow", PAINT_CLEAR_TIME)));
}

void RifGameFieldControl::StartBreakingUpEffect(const FPoint& centre, bool isDouble) {
  AddEffect(OVER_PIECES, ObjectSmartPointer<EffectBase>(new BreakingUpEffect(
                             centre.GetX(), centre.GetY(), "lock_pieces", LOCK_PIECE_SIZE, _lockPieces, LOCK_SPREAD,
                             isDouble)));
}

void RifGameFieldControl::StartBoomTextEffect(const FPoint& position) {
  AddEffect(ON_TOP, ObjectSmartPointer<EffectBase>(new BoomTextEffect(position.GetX(), position.GetY(), "Boom x",
                                                                      _cellSize * 0.5f, BOOM_LIFE, BOOM_SIZE)));
}

void RifGameFieldControl::StartCreateBombEffect(const FPoint& centre) {
  AddEffect(OVER_PIECES, ObjectSmartPointer<EffectBase>(new CreateBombEffect(static_cast<int>(centre.GetX()),
                                                                             static_cast<int>(centre.GetY()))));
}

void RifGameFieldControl::StartSplashEffect(std::vector<FPoint>& targets, std::vector<float>& arrivalTimes) {
  AddEffect(ON_TOP, ObjectSmartPointer<EffectBase>(new SplashEffect(LIGHTNING_TIME_FACTOR, targets, arrivalTimes)));
}

void RifGameFieldControl::StartSplashRemoverEffect(const FPoint& position, ObjectSmartPointer<AnimationService> look,
                                                   float delay) {
  AddEffect(UNDER_PIECES,
            ObjectSmartPointer<EffectBase>(new SplashRemoverEffect(position.GetX(), position.GetY(), look, delay)));
}
