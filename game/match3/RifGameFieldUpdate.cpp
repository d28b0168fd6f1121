// RifGameFieldControl: the field's per-frame update and the level's flow.
#include <algorithm>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "core/DataChecks.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/FieldCell.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "graphics/FlarePosition.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

// A longer frame advances the field by this much only.
constexpr float LONGEST_STEP = 0.1f;
// The field must have been still this long for the first "clear" hint and a won level's settlement.
constexpr float STILL_ENOUGH = 0.1f;
// Handed to StartBonus when a swap gives no colour to aim at, which is the case unless a lightning
// was swapped with a piece that has no bonus.
constexpr int NO_COLOUR = -2;
constexpr float LIGHTNING_HINT_DELAY = 0.65f;
constexpr float HINT_FLARE_LIFE = 0.5f;
constexpr float WIN_FLARE_LIFE = 2.0f;
// The few-paints flare: 2 s every 4 s, the first after 2 s.
constexpr float FEW_PAINTS_LIFE = 2.0f;
constexpr float FEW_PAINTS_PAUSE = 4.0f;
constexpr float FEW_PAINTS_FIRST = 2.0f;
// The start effect's place, and the music's dip while it plays.
constexpr float START_EFFECT_X = 400.0f;
constexpr float START_EFFECT_Y = 300.0f;
constexpr float MUSIC_DIP_TIME = 4.0f;
constexpr float MUSIC_DIP_LEVEL = 0.4f;
// The hint bubble stands this far left of its target, or right of it near the screen's left edge.
constexpr int HINT_BUBBLE_LEFT = 350;
constexpr int HINT_BUBBLE_RIGHT = 60;
constexpr int HINT_BUBBLE_Y = 300;
// Diagonals of the light wave per second.
constexpr float SHIMMER_SPEED = 6.666666666666667f;
constexpr int SHINE = 1;
constexpr int LANDING_BOUNCE = 3;

void Play(const char* sample) { Sound::soundSystem.PlaySampleEx(sample, Sound::SoundSystemImpl::DEFAULT_PAN, false); }

}  // namespace

bool RifGameFieldControl::IsCellOnField(int x, int y) const { return IsCell(x, y); }

bool RifGameFieldControl::HasReachableHole() const { return HasRefillableEmptyCell(); }

float RifGameFieldControl::LevelTimerFactor() const {
  // A field without a player (one built bare) runs its timer at real time.
  return _timeMultiplier != nullptr ? _timeMultiplier->GetFactor() : 1.0f;
}

// A clock without life also counts as appeared, so a field with no level yet does not hold back
// what waits for this.
bool RifGameFieldControl::HasFieldAppeared() const {
  return _appearWave._clock->_flareEnded || !(_appearWave._clock->_flareLife > 0.0f);
}

// Clears what one level leaves behind in the flow. A shimmer diagonal of -1 means that no light
// wave is running.
void RifGameFieldControl::ResetLevelFlow() {
  _timerRiseLeft = 0.0f;
  _isHurryUpShown = false;
  _darkeningFlare = ObjectSmartPointer<FlarePosition>();
  _glowPulseFlare = ObjectSmartPointer<FlarePosition>();
  _glowWaveFlare = ObjectSmartPointer<FlarePosition>();
  _shimmerDiagonal = -1;
}

// The order matters: the darkening takes the raw frame time before the cap, the slow motion and
// the pause check, so it goes on while the game is paused. The start sequence and the appear wave
// each end the frame early, which keeps the pieces, the matches and the level timer still until
// they are over.
void RifGameFieldControl::Update(float dt) {
  if (_darkeningFlare != NULL) {
    _darkeningFlare->Update(dt);
  }
  dt = SlowedStep(std::min(dt, LONGEST_STEP));
  // Cleared before the early returns, so that no move noted in an earlier frame can set off a
  // landing bounce later.
  _movedMap = StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS>(false);
  UpdateHelpClocks(dt);
  if (_isGamePaused || (_fieldEditor != NULL && _fieldEditor->IsEditorMode())) {
    return;
  }

  _hintPause -= dt;
  _hintQueue.Update(dt);
  if (UpdateStartSequence(dt)) {
    return;
  }
  _effects.Update(dt);
  if (UpdateAppearWave(dt)) {
    return;
  }
  // Winning and running out of time both set _levelTime to 0, so the field stops being ready once
  // its hiding wave is over.
  if (HasFieldAppeared()) {
    _isFieldReady = _levelTime != 0;
  }

  bool anyMoving = false;
  const bool moveEnded = UpdatePieces(dt, anyMoving);
  if (anyMoving) {
    _stillTime = 0.0f;
  } else {
    _stillTime += dt;
    ConsiderClearHint();
  }
  const bool wavesCleared = _gameTimeCounter->GetProgress() > 0.0f ? UpdateExplosionWaves(dt) : false;
  // Matches are looked for only in a frame where some piece's Update returned false, not in each
  // frame.
  if (moveEnded) {
    ResolveMoves(wavesCleared);
  }
  // Comes after ResolveMoves, so a piece that gravity has set moving again in this frame does not
  // bounce.
  StartLandingBounces();
  UpdateLevelEnd(dt);

  if (_paintShineClock != NULL) {
    _paintShineClock->Update(dt);
  }
  if (_levelScore.Update(dt)) {
    _scoreText->SetValue(std::to_string(_levelScore.GetScore()));
  }
  if (_levelMoney.Update(3.0f * dt)) {
    _moneyText->SetValue(_moneyPrefix + std::to_string(_levelMoney.GetScore()) + _moneySuffix);
  }
  UpdateShimmer(dt);
}

// Scales the step by the slow-motion curve. The clock itself runs on the unscaled step, so a curve
// value of 0 cannot freeze the slow motion for good. With a life of 2 and 0.5 left, p is 0.75; a
// curve value of 0.25 there turns a step of 0.1 into 0.025.
float RifGameFieldControl::SlowedStep(float dt) {
  if (_slowMotion == NULL) {
    return dt;
  }
  _slowMotion->Update(dt);
  const FlarePosition& clock = *_slowMotion.operator->();
  const float p = clock._flareLife > 0.0f && clock.IsFlaring() ? 1.0f - clock._flareCounter / clock._flareLife : 1.0f;
  const float v = _slowMotionCurve.GetValue(p);
  // The clock reference points into the object released here, so it must not be read after this.
  if (clock._flareEnded) {
    _slowMotion = ObjectSmartPointer<FlarePosition>();
  }
  // A curve dipping below zero would run the field's time backwards, hence the floor.
  return dt * std::max(v, 0.0f);
}

void RifGameFieldControl::UpdateHelpClocks(float dt) {
  // While the game is paused the pulse runs to its halfway point and holds there; it finishes
  // after the pause.
  if (_glowPulseFlare != NULL && (!_isGamePaused || _glowPulseFlare->GetFlareProgress() < 0.5f)) {
    _glowPulseFlare->Update(dt);
    if (_glowPulseFlare->_flareEnded) {
      _glowPulseFlare = ObjectSmartPointer<FlarePosition>();
    }
  }
  if (HasFieldAppeared() && (!_isGamePaused || _isBubbleOpen)) {
    // A negative idle time is a countdown set by RestartIdleClock. The frame that crosses zero,
    // such as -0.05 with a step of 0.1, ends the delay, so later restarts begin at 0.
    if (_idleTime < 0.0f && _idleTime + dt >= 0.0f) {
      _delayIdleRestart = false;
    }
    // A fade-out after a reshuffle ends the arrows' show.
    if (_helpClock < 0.0f && _helpClock + dt >= 0.0f) {
      _isHintShown = false;
    }
    // A bubble of the field's own hints holds the clocks; the arrows on show do not, so that they fade
    // in and bounce.
    if (!_isHintPaused) {
      _idleTime += dt;
      _helpClock += dt;
      _arrowBounceClock += dt;
    }
  }
}

// Runs three separate clocks: the wait for the start effect, the rise of the time bar and the wait
// for the field. Returns true while the field's wait lasts, including the frame in which it runs
// out, so the appear wave starts one frame later.
bool RifGameFieldControl::UpdateStartSequence(float dt) {
  if (_readyGoEffectStartClock > 0.0f) {
    _readyGoEffectStartClock -= dt;
    if (_readyGoEffectStartClock <= 0.0f) {
      ParticleEffect* effect = _fieldEffects.StartEffect("QuenborStartLevel");
      effect->positionX = START_EFFECT_X;
      effect->positionY = START_EFFECT_Y;
      effect->Reset();
      _timerRiseLeft = _timerRiseTime;
      Play("level_start");
      Play("timer_rising");
      Sound::soundSystem.SetLowVolumeTime(MUSIC_DIP_TIME, MUSIC_DIP_LEVEL);
    }
  }
  // The level's time does not run down during the rise, because UpdateLevelEnd also waits for
  // _isLevelJustLoaded to clear.
  if (_timerRiseLeft > 0.0f && _isLevelJustLoaded) {
    _timerRiseLeft = std::max(_timerRiseLeft - dt, 0.0f);
    if (_levelTime > 0) {
      // The bar climbs to the share of time left, not always to full: with 60 of 120 seconds left
      // and a quarter of the rise to go, it shows 0.75 * 0.5 = 0.375.
      _gameTimeCounter->SetProgress((1.0f - _timerRiseLeft / _timerRiseTime) * _levelTimeCounter / _levelTime);
    }
  }
  if (_timerRiseLeft > 0.0f && !_isLevelJustLoaded) {
    // The player pressed during the rise: the whole time left shows at once.
    _timerRiseLeft = 0.0f;
    if (_levelTime > 0) {
      _gameTimeCounter->SetProgress(_levelTimeCounter / _levelTime);
    }
  }
  if (_fieldStartClock > 0.0f) {
    _fieldStartClock -= dt;
    if (_fieldStartClock <= 0.0f) {
      Play("field_appear");
    }
    return true;
  }
  return false;
}

bool RifGameFieldControl::UpdateAppearWave(float dt) {
  // A clock without life (no level yet) never flares.
  FlarePosition& appear = *_appearWave._clock.operator->();
  if (appear._flareLife > 0.0f) {
    appear.Update(dt);
  }
  if (!(appear._flareLife > 0.0f && appear.IsFlaring())) {
    return false;
  }
  // The same clock serves the appearing and the hiding; a _levelTime of 0 turns the direction
  // round. Each phase shifts by the same amount, so the differences between cells that shape the
  // wave are kept.
  const float d = (_levelTime != 0 ? _appearSpeed : -_appearSpeed) * dt;
  for (int x = 0; x < MAX_FIELD_COLUMNS; ++x) {
    for (int y = 0; y < MAX_FIELD_ROWS; ++y) {
      _appearWave._phases[x][y] += d;
    }
  }
  return true;
}

// Returns true if some piece's Update returned false. anyMoving is only ever raised here, so the
// caller must pass it in as false.
bool RifGameFieldControl::UpdatePieces(float dt, bool& anyMoving) {
  bool moveEnded = false;
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      FieldCell& cell = _index[x][y];
      if (cell._color == NO_CELL) {
        continue;
      }
      RifPiece& piece = *_pieces[x][y].operator->();
      // Speed and movement are noted before the piece's step, because StartLandingBounces compares
      // them with the state after it to tell which pieces have just stopped.
      cell._fallSpeed = piece.GetSpeed();
      _movedMap[x][y] = piece.IsMoving();
      if (!piece.Update(dt)) {
        moveEnded = true;
      }
      anyMoving = anyMoving || piece.IsMoving();
      cell._idleTimer -= dt;
    }
  }
  return moveEnded;
}

void RifGameFieldControl::StartLandingBounces() {
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      // A bounce needs a piece that was moving before this frame's step, stands still now and was
      // faster than the ordinary piece speed; a move at that speed or below ends without one.
      if (_index[x][y]._color == NO_CELL || !(_index[x][y]._fallSpeed > GetPieceSpeed()) || !_movedMap[x][y] ||
          _pieces[x][y]->IsMoving()) {
        continue;
      }
      // Row 0 is the top: the piece lands on the cell of the next row, or on the field's floor.
      const bool supported = !IsCellOnField(x, y + 1) ||
                             (_index[x][y + 1]._color != EMPTY_CELL && !_pieces[x][y + 1]->IsMoving());
      if (supported) {
        SetPieceAnimation(x, y, LANDING_BOUNCE);
        Play("item_fall");
      }
    }
  }
}

// Shows the "clear" hint on level 1, while paints remain but fewer than the stored silverCountInt,
// unless "clear_hint" is already stored as true. Called in each frame without movement, so the
// cheap checks come before the scan of the field.
void RifGameFieldControl::ConsiderClearHint() {
  if (_isRestoring || !(_stillTime > STILL_ENOUGH) || _allPaints <= 0 || _levelNumber->GetValue() != 1 ||
      (PermanentStorage::IsLocalNameDefined("clear_hint") && PermanentStorage::GetLocalBoolOrDef("clear_hint", false)) ||
      _allPaints >= PermanentStorage::GetLocalInt("silverCountInt")) {
    return;
  }
  std::vector<Point> painted;
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (IsCell(x, y) && _index[x][y]._paint > 0) {
        painted.push_back(Point(x, y));
      }
    }
  }
  if (painted.empty()) {
    return;
  }
  // The return above for an empty list also keeps this from dividing by zero.
  const Point cell = painted[static_cast<size_t>(math::RandomNumber()) % painted.size()];
  const FPoint centre = GetCellCentre(cell.x, cell.y);
  _hintPoint = Point(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY()));
  // A target at x 500 puts the bubble at 150; one at 300 would give -50, so the bubble goes to 360
  // instead.
  int bubbleX = _hintPoint.x - HINT_BUBBLE_LEFT;
  if (bubbleX < 0) {
    bubbleX = _hintPoint.x + HINT_BUBBLE_RIGHT;
  }
  if (_hintPause <= 0.0f) {
    _isHintPaused = ShowHint(bubbleX, HINT_BUBBLE_Y, "clear", _hintPoint.x, _hintPoint.y, 0.0f);
    // If the hint was not shown, the pause stays run out and the next still frame tries again.
    if (_isHintPaused) {
      _glowPulseFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(HINT_FLARE_LIFE, true, 0.0f, 0.0f, 0.0f));
      _hintPause = HINT_PAUSE;
    }
  }
}

// Reads the pieces afresh, unlike the flag from UpdatePieces, which does not know of moves started
// later in the same frame.
bool RifGameFieldControl::IsAnyPieceMoving() const {
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (_index[x][y]._color != NO_CELL && _pieces[x][y]->IsMoving()) {
        return true;
      }
    }
  }
  return false;
}

// Settles a finished swap first, then fills holes, matches and refills, and last looks for a
// possible move. The result records what happened, so that IsReshuffleDue can tell a quiet board
// from one still changing.
RifGameFieldControl::MoveResolution RifGameFieldControl::ResolveMoves(bool wavesCleared) {
  MoveResolution resolution;
  // Two selected cells whose pieces are both at rest mean that the swap's movement is over and can
  // be judged.
  if (_selection.size() == 2 && !_pieces[_selection[0].x][_selection[0].y]->IsMoving() &&
      !_pieces[_selection[1].x][_selection[1].y]->IsMoving()) {
    const Point first = _selection[0];
    const Point second = _selection[1];
    // When both cells hold a bonus, the first one selected decides.
    if (_index[first.x][first.y]._bonus != 0) {
      FireSwappedBonus(first, second);
      resolution.bonusSwap = true;
    } else if (_index[second.x][second.y]._bonus != 0) {
      FireSwappedBonus(second, first);
      resolution.bonusSwap = true;
    }
    resolution.matchesRan = true;
    resolution.matched = FindMatches();
    // Only a group holding a swapped cell keeps the swap; a cascade elsewhere does not.
    if (resolution.matched && _swapMatched) {
      RestartIdleClock();
      Play("item_success");
      ApplyGravity();
      _swapMatched = false;
    } else if (!resolution.bonusSwap) {
      // A swap that fired a bonus stands even without a match; any other swap without one is
      // undone.
      SwapBack(first.x, first.y, second.x, second.y);
      resolution.swappedBack = true;
    }
    // Without this, the end of the swap back would be judged as a new swap.
    _selection.clear();
  } else if (_lightningDue && _allPaints > 0 && !IsAnyPieceMoving()) {
    PlaceLightning();
  }

  if (HasReachableHole()) {
    ApplyGravity();
  }
  // The swap branch has already searched for matches, so they are not searched twice in one call.
  if (!resolution.matchesRan) {
    resolution.matched = FindMatches();
  }
  if (resolution.matched || wavesCleared || resolution.bonusSwap) {
    ApplyGravity();
  }

  // The search waits until the pieces rest. If no move is found but a reshuffle is not due yet,
  // _hasPossibleMove stays false and a later call searches again.
  if (!_hasPossibleMove && !_isReshuffling && !IsAnyPieceMoving()) {
    _hasPossibleMove = FindPossibleMove();
    if (!_hasPossibleMove && IsReshuffleDue(resolution)) {
      ReshuffleWhenNoMoves(true, false);
    }
    RestartIdleClock();
  }
  return resolution;
}

// A lightning swapped with a plain piece takes that piece's colour as its target. Swapped with
// another bonus, it gets no colour and the other bonus is started first. The other kinds start on
// their own, without a colour.
void RifGameFieldControl::FireSwappedBonus(const Point& bonusCell, const Point& otherCell) {
  const int kind = _index[bonusCell.x][bonusCell.y]._bonus;
  const FieldCell& other = _index[otherCell.x][otherCell.y];
  int colour = NO_COLOUR;
  if (kind == LIGHTNING) {
    if (other._bonus == 0) {
      colour = other._color;
    } else {
      StartBonus(otherCell.x, otherCell.y, other._bonus, NO_COLOUR);
    }
  }
  StartBonus(bonusCell.x, bonusCell.y, kind, colour);
}

void RifGameFieldControl::PlaceLightning() {
  // A cell fits if it has no bonus and no locks and at least one of its four neighbours on the
  // field is not empty.
  const auto fits = [this](int x, int y) {
    if (!IsCell(x, y) || _index[x][y]._bonus != 0 || _index[x][y]._locks > 0) {
      return false;
    }
    const Point neighbours[] = {Point(x + 1, y), Point(x - 1, y), Point(x, y + 1), Point(x, y - 1)};
    for (const Point& n : neighbours) {
      if (IsCellOnField(n.x, n.y) && _index[n.x][n.y]._color != EMPTY_CELL) {
        return true;
      }
    }
    return false;
  };
  // The draws below would never end on a field without such a cell: the lightning waits for one.
  bool anyFits = false;
  for (int x = 0; x < _sizeX && !anyFits; ++x) {
    for (int y = 0; y < _sizeY && !anyFits; ++y) {
      anyFits = fits(x, y);
    }
  }
  if (!anyFits) {
    return;
  }
  ++_lightningCount;
  int x = 0;
  int y = 0;
  do {
    // Redrawing until a cell fits gives the fitting cells equal chances without listing them.
    x = math::random(_sizeX);
    y = math::random(_sizeY);
  } while (!fits(x, y));
  FieldCell& cell = _index[x][y];
  cell._color = BONUS_COLOR_BASE + LIGHTNING;
  cell._bonus = LIGHTNING;
  RifPiece& piece = *_pieces[x][y].operator->();
  // Bonus kinds count from 1, as 0 stands for no bonus, while the prototypes are indexed from 0.
  piece.CopyLook(_bonusPrototypes.at(LIGHTNING - 1));
  piece.StartAnimation(0, RifPiece::LIGHTNING_LAST_FRAME, RifPiece::LOOP_PLAY_MODE, 0.0f, RifPiece::FPS);
  const FPoint centre = GetCellCentre(x, y);
  StartCreateBombEffect(centre);
  Play("create_bonus");
  // What counts is whether the name is defined, not its value: storing false is enough to keep the
  // hint from being queued here again.
  if (!PermanentStorage::IsLocalNameDefined("lighting_hint")) {
    PermanentStorage::SetLocalBool("lighting_hint", false);
    _hintPoint = Point(static_cast<int>(centre.GetX()), static_cast<int>(centre.GetY()));
    _hintQueue.Add("GameField", "bomb_hint lighting", LIGHTNING_HINT_DELAY);
  }
  // Cleared only once the lightning is placed; after the early return above it stays due for a
  // later call.
  _lightningDue = false;
}

// Holds the reshuffle back while the board is about to change by itself, through a swap back, a
// fired bonus or a hole to fill, and when no paints or no time are left.
bool RifGameFieldControl::IsReshuffleDue(const MoveResolution& resolution) const {
  return !resolution.swappedBack && !resolution.bonusSwap && _allPaints > 0 && !HasReachableHole() &&
         _gameTimeCounter->GetProgress() > 0.0f;
}

// With a delay of 3 the clock starts at -3 and needs three seconds to reach zero, where
// UpdateHelpClocks drops the delay.
void RifGameFieldControl::RestartIdleClock() {
  if (_delayIdleRestart) {
    _idleTime = -_idleRestartDelay;
  } else {
    _idleTime = 0.0f;
  }
}

void RifGameFieldControl::UpdateLevelEnd(float dt) {
  // A restore runs the update while the field's screen is still being built: the dialogs and banners
  // that the level's end talks to come after the field, so its end waits for the first frame.
  if (_isRestoring) {
    return;
  }
  // _allPaints is positive during play, 0 when the last paint has gone and -1 once the win is
  // announced below. As this test stands before that block, the settlement comes in a later frame,
  // when the statistics screen has been requested. SettleWin sets _levelTime to 0, so it runs
  // once.
  if (_allPaints < 0 && _stillTime > STILL_ENOUGH && _levelTime > 0) {
    SettleWin();
  }
  if (_allPaints == 0) {
    MessageServer::SendMessage("FieldHurryUpScreen", "clear children list");
    MessageServer::SendMessage("Statistics modal dialog", "instantiate RifFieldStatisticTemplate", _origin);
    _levelMoney.Add(LapMoney());
    _allPaints = -1;
  }

  // The flare is made once, when few paints are left, and then advances only while the field is
  // ready.
  if (_isFieldReady && _glowWaveFlare != NULL) {
    _glowWaveFlare->Update(dt);
  } else if (_allPaints <= TOO_LITTLE_PIECES && _glowWaveFlare == NULL && _levelNumber->GetValue() != 1) {
    _glowWaveFlare = ObjectSmartPointer<FlarePosition>(
        new FlarePosition(FEW_PAINTS_LIFE, false, FEW_PAINTS_PAUSE, FEW_PAINTS_PAUSE, FEW_PAINTS_FIRST));
  }

  if (_allPaints > 0 && !_isTimerStopped && _levelTime > 0 && !_isLevelJustLoaded) {
    // A larger factor slows the timer: at 1.25 a step of 0.1 takes off 0.08 seconds.
    _levelTimeCounter -= dt / LevelTimerFactor();
    _gameTimeCounter->SetProgress(std::max(_levelTimeCounter, 0.0f) / _levelTime);
    _gameTimeCounter->Update(dt);
    if (_levelTimeCounter / _levelTime < _hurryUpShare) {
      _gameTimeCounter->SetShining(true);
      // The flag limits the sound and the banner to one showing until ResetLevelFlow clears it.
      if (!_isHurryUpShown) {
        Play("time_is_out");
        MessageServer::SendMessage("FieldHurryUpScreen", "template HurryUpTemplate");
        MessageServer::SendMessage("FieldHurryUpScreen", "create top instance");
        _isHurryUpShown = true;
      }
    }
  }

  // The exact comparison works because the progress above is computed from a time floored at zero.
  // RunOutOfTime sets _levelTime to 0, which keeps this from firing again.
  if (_allPaints > 0 && _gameTimeCounter->GetProgress() == 0.0f && _levelTime > 0) {
    RunOutOfTime();
  }
}

void RifGameFieldControl::StartFieldHide() {
  // The new clock takes over the old one's life, so hiding lasts as long as appearing. The caller
  // must have set _levelTime to 0, or the wave would run forwards.
  _appearWave._clock = ObjectSmartPointer<FlarePosition>(
      new FlarePosition(_appearWave._clock->_flareLife, true, 0.0f, 0.0f, 0.0f));
}

void RifGameFieldControl::SettleWin() {
  SettleWonLevel();
  Play("field_hide");
  _levelTime = 0;
  StartFieldHide();
  if (_timeMultiplier != nullptr) {
    _timeMultiplier->Adapt(*_gameTimeCounter.operator->());
  }
  _gameTimeCounter->SetShining(false);
  AdvanceLevelNumber();
  // The statistics screen starts out blocked; this message fills its lines and unblocks it.
  MessageServer::SendMessage("RifFieldStatistic", "continue", _origin);
  _darkeningFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(WIN_FLARE_LIFE, true, 0.0f, 0.0f, 0.0f));
}

void RifGameFieldControl::RunOutOfTime() {
  Play("time_out");
  PermanentStorage::SetLocalInt("levelMoney", 0);
  PermanentStorage::SetLocalInt("levelScore", 0);
  MessageServer::SendMessage("Game field modal dialog", "instantiate OutOfTimeDialogTemplate");
  PermanentStorage::SetLocalInt("Levels lost", PermanentStorage::GetOrDef<Local>("Levels lost", 0, LOSSES) + 1);
  _levelTime = 0;
  StartFieldHide();
  _gameTimeCounter->SetShining(false);
}

void RifGameFieldControl::UpdateShimmer(float dt) {
  // The wave's wait and clock are the idle-animation interval and its clock.
  if (_shimmerDiagonal < 0 && _idleInterval < 0.0f) {
    _shimmerDiagonal = 0;
    _idleIntervalClock = 0.0f;
    ChooseIdleInterval();
  } else if (_shimmerDiagonal >= 0 && _shimmerDiagonal < _sizeX + _sizeY) {
    _idleIntervalClock += dt;
    // Half a second into the wave this gives 3. A step of up to 0.1 advances it by less than one
    // diagonal, so none is skipped.
    _shimmerDiagonal = static_cast<int>(_idleIntervalClock * SHIMMER_SPEED);
    if (_shimmerDiagonal >= _sizeX + _sizeY) {
      _shimmerDiagonal = -1;
    }
  }
  const int d = _shimmerDiagonal;
  // Visits the cells with x + y equal to d: for 2 these are (0, 2), (1, 1) and (2, 0). At -1 the
  // loop does not run. Long diagonals reach past the field's edge, which IsCell must rule out
  // before the cell is read.
  for (int i = d; i >= 0; --i) {
    const int x = d - i;
    const int y = i;
    if (IsCell(x, y) && _index[x][y]._color >= 0 && _index[x][y]._bonus == 0 && !_pieces[x][y]->IsBusy()) {
      SetPieceAnimation(x, y, SHINE);
    }
  }
  // Counts down during the wave too, so the wait is measured from the start of one wave to the
  // next.
  _idleInterval -= dt;
}
