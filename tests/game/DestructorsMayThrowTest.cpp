// The game classes that leave their destructor implicit still let a failed check leave it.
#include <type_traits>

#include "game/aquarium/AquariumDispatcherControl.h"
#include "game/aquarium/BackGroundDefinition.h"
#include "game/aquarium/BasketControl.h"
#include "game/aquarium/BottomControl.h"
#include "game/aquarium/BubblesBackGround.h"
#include "game/aquarium/CausticControl.h"
#include "game/aquarium/ChestControl.h"
#include "game/aquarium/CockleShellControl.h"
#include "game/aquarium/CrabControl.h"
#include "game/aquarium/CupAnimationControl.h"
#include "game/aquarium/CupRenderControl.h"
#include "game/aquarium/DiverControl.h"
#include "game/aquarium/DragDispatcher.h"
#include "game/aquarium/ExtendedWaterPlantControl.h"
#include "game/aquarium/FishWish.h"
#include "game/aquarium/FiveStarsControl.h"
#include "game/aquarium/HelmetControl.h"
#include "game/aquarium/IfMoneyControl.h"
#include "game/aquarium/IntoBasketMover.h"
#include "game/aquarium/MillControl.h"
#include "game/aquarium/MoneyEffectControl.h"
#include "game/aquarium/OpeningDecorControl.h"
#include "game/aquarium/SamenessInfoDefinition.h"
#include "game/aquarium/TankLayoutKeeper.h"
#include "game/aquarium/ZOrderClientControl.h"
#include "game/match3/BoomTextEffect.h"
#include "game/match3/BreakingUpEffect.h"
#include "game/match3/CreateBombEffect.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FlyTextEffect.h"
#include "game/match3/GamePanelControl.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/PieceEffects.h"
#include "game/match3/ReplacePieceEffect.h"
#include "game/match3/RifPiece.h"
#include "game/match3/RotateInEffect.h"
#include "game/match3/TimeMultiplier.h"
#include "game/match3/TimerBonusEffect.h"
#include "game/shell/GameLogoControl.h"
#include "game/shell/MouseHelpControl.h"
#include "game/shell/OptionsDispatcherControl.h"
#include "game/shell/PlayersDispatcherControl.h"
#include "game/shell/ShowTipsControl.h"

namespace {

// A check that fails in a destructor throws unless an exception is already on its way; an implicit
// destructor keeps that only because every base's destructor is declared noexcept(false).
template <class... Classes>
constexpr bool DestructorsMayThrow() {
  // The fold joins one test per class with &&, so a single failing class makes the whole result
  // false. A destructor without an exception specification of its own may throw as soon as the
  // destructor of one base or member may, which is how these classes come by it. Were one of them
  // noexcept, a check failing inside it would end in std::terminate instead of reaching a catch.
  // The virtual half matters for objects deleted through a base pointer, where the derived
  // destructor has to be the one that runs.
  return ((std::has_virtual_destructor_v<Classes> && !std::is_nothrow_destructible_v<Classes>) && ...);
}

// The compiler evaluates this, so a class that breaks the rule stops the build and there is no
// test to run. The result is one bool for the whole list and the message does not name the
// culprit; splitting the list finds it. Nothing gathers the classes: a new one that leaves its
// destructor implicit is covered only once its header is included above and its name is added
// here. The traits need complete types, so a forward declaration is not enough.
static_assert(DestructorsMayThrow<AquariumDispatcherControl, BackGroundDefinition, BasketControl,
                                  BottomControl, BubblesBackGround, CausticControl, ChestControl,
                                  CockleShellControl, CrabControl, CupAnimationControl, CupRenderControl,
                                  DiverControl, DragDispatcher, ExtendedWaterPlantControl, FishWishes,
                                  FiveStarsControl, HelmetControl, IfMoneyControl, IntoBasketMover,
                                  MillControl, MoneyEffectControl, OpeningDecorControl,
                                  SamenessInfoDefinition, TankLayoutKeeper, ZOrderClientControl,
                                  BoomTextEffect, BreakingUpEffect, CreateBombEffect, FieldEditor,
                                  FlyTextEffect, GamePanelControl, GameTimeCounter, ClearPieceEffect,
                                  HidePieceEffect, SplashRemoverEffect, ReplacePieceEffect, RifPiece,
                                  RotateInEffect, TimeMultiplier, TimerBonusEffect, GameLogoControl,
                                  MouseHelpControl, OptionsDispatcherControl, PlayersDispatcherControl,
                                  ShowTipsControl>());

}  // namespace
