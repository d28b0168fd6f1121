// RifGameFieldControl: the match-three field's grid of cells and pieces, its grid queries and its appear wave.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/DataRule.h"
#include "core/DynamicArray.h"
#include "core/DynamicArray2D.h"
#include "core/FPoint.h"
#include "core/ObjectSmartPointer.h"
#include "core/Point.h"
#include "core/ReadingContext.h"
#include "core/StaticArray2D.h"
#include "core/UsingPointer.h"
#include "game/GameBounds.h"
#include "game/match3/ExplosionWave.h"
#include "game/match3/FieldCell.h"
#include "game/match3/FieldHintMessage.h"
#include "game/match3/FrameOrnament.h"
#include "game/match3/ScoreCounter.h"
#include "graphics/EffectCollection.h"
#include "graphics/KeyframeCurve.h"
#include "graphics/ParticleEffect.h"
#include "gui/Control.h"
#include "gui/DelayedMessageQueue.h"
#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"
#include "storage/PermanentVariable.h"

class AnimationService;
class FieldEditor;
class FlarePosition;
class GameTimeCounter;
class PlayerChangeListener;
class ReceiverAndMessage;
class RifPiece;
class Texture;
class TimeMultiplier;

// Cells are (column, row), indexed [x][y], with column 0 at the left and row 0 the top row; only
// the first _sizeX columns and _sizeY rows belong to the level. Pixel positions are relative to the
// field's position, which is the level's lower-left corner, y up.
class RifGameFieldControl : public Control, public MessageReceiver, public MousePosRememberer, public FieldHintMessage {
 public:
  // The field's own receiver, as the screen data names it: its delayed hints come back to it.
  static constexpr const char* RECEIVER_NAME = "GameField";
  // The file of the score table, which the field reads at construction and for each cup bonus.
  static constexpr const char* SCORE_TABLE_FILE = "GameplayCost.xml";

  // The rules of the player's stored progress, which the field reads and the game's registration enters
  // for every store. A lap is one pass through the whole level file; each count keeps
  // gamebounds::MAX_PROGRESS_COUNT.
  static constexpr DataRule<int> LAPS = Between(0, gamebounds::MAX_PROGRESS_COUNT);
  static constexpr DataRule<int> LEVEL_NUMBERS = Between(1, gamebounds::MAX_PROGRESS_COUNT);
  static constexpr DataRule<int> LOSSES = Between(0, gamebounds::MAX_PROGRESS_COUNT);
  // The place of the played level in the level file, counted from 1.
  static constexpr DataRule<int> LEVEL_FILE_ORDERS = AtLeast(1);
  // The painted cells a level starts with: at most one a cell.
  static constexpr DataRule<int> PAINTED_CELLS = Between(0, MAX_FIELD_COLUMNS * MAX_FIELD_ROWS);

  // Saves the player's state first, while the whole field still exists.
  ~RifGameFieldControl() noexcept(false) override;

  // The program-wide starting fall speed of a piece in pixels per second (250 until "ini.xml" sets it).
  static float GetPieceSpeed() { return _pieceSpeed; }
  static void SetPieceSpeed(float speed) { _pieceSpeed = speed; }

  // Inside the level and not a hole.
  bool IsCell(int x, int y) const;
  // The pixel position of the lower-left corner of a piece in column i, row j.
  float GetCellX(int i) const;
  float GetCellY(int j) const;
  // The cell is born, or one of the three positions above it is a lock-free cell reachable from a
  // born cell; the cell's own locks and colour do not matter.
  bool IsReachableFromBorn(int x, int y) const;
  // Some empty cell can be reached by new pieces.
  bool HasRefillableEmptyCell() const;
  // How gravity sees a position: -4 blocked (outside, a hole, locked, or busy), -3 a piece at rest,
  // -5 an empty born cell at rest, -1 an empty cell without a move.
  int GetFallState(int x, int y) const;
  // Exchanges the pieces with their colour, bonus, hide time and idle timer; born, locks, paint
  // and fall speed stay with their cells. Both cells must exist and be lock-free.
  void SwapCells(int i0, int j0, int i1, int j1);
  // Kind 0 stop, 1 idle (when due and the piece is free), 2 selected, 3 landing bounce, 4 pulse;
  // a bonus cell is left alone.
  void SetPieceAnimation(int column, int row, int kind);
  // The field fades in cell by cell, in a wave from a random cell.
  void StartFieldAppear();

  // Gravity and refill.
  // Puts a new piece of a colour into the cell with these locks and paint; its timers and fall speed
  // start anew and its born flag stays. A random colour is drawn from the level's colours, refusing
  // one that would make three in a row with the two cells above or the two to the left.
  void CreatePiece(int column, int row, int locks, int paint, bool randomColour, int color);
  // One settling step: every piece at rest above a gap falls one cell, empty born cells get new
  // pieces, and pieces slide diagonally into gaps that nothing above will fill, one slide per pass,
  // bottom row first. Moving pieces are left alone, so none is moved twice at once.
  void ApplyGravity();
  // Some existing cell straight or diagonally above is born or itself fed from above.
  bool IsFedFromAbove(int column, int row) const;
  // Every existing cell becomes born exactly when nothing above can feed it.
  void ResetBornCells();

  // Matching, clearing, bonuses, explosion waves, lightning and scoring.
  // One pass over the grid: every group of same-coloured runs of three or more is cleared, a group
  // of five or more leaves a bonus piece; true when some run was found, also one left for a later
  // pass because a piece of it still moves.
  bool FindMatches();
  // One step of the cell: a lock, else a paint level and the piece; key names the piece's points.
  // moveStarted: the piece's vanishing move runs already (the lightning started it).
  void ClearCell(int x, int y, const std::string& key, bool moveStarted);
  // The stereo pan of a column: -100 at the screen's left edge, +100 at its right edge.
  int GetColumnPan(int x);
  // Fires the bonus of kind 1..5 at (x, y); colour is the lightning's colour to strike (-2 none).
  void StartBonus(int x, int y, int kind, int colour);
  // Grows every explosion wave by dt seconds and clears the cells it reaches; true when some were.
  bool UpdateExplosionWaves(float dt);
  // The screen centre of the first standing bonus piece of the named kind ("fire_cracker",
  // "black_bomb", "dynamit", "nuke", "lighting").
  bool FindBonusPiece(const std::string& name, Point& point);
  // Four times the "CupBonus" entries of "GameplayCost.xml" that the player's tanks' cups earn.
  int GetCupBonus();
  // The entries of a "CupBonus" table, each "n" a tank's number and its cup's level ("11" to "33") and
  // each "s" an amount; a later entry of a code replaces an earlier one.
  static std::map<std::string, int> ReadCupBonus(WeakObjectSmartPointer<XmlElement> table);
  // A won level's money and the values the level-complete screen shows, into the player's variables.
  void SettleWonLevel();
  // The player's "Lap Number", which must be stored, and the money a won level adds for it.
  int LapNumber();
  int LapMoney();
  // The player's "LevelNumber" (1 when none is stored yet), and the next one stored.
  int ReadLevelNumber();
  void AdvanceLevelNumber();

  // Construction from data: the screen's element, the tuning files, levels and chip sets.
  // Reads the children GameTimeCounter, FieldEditor, toExit, levelPrefix, lockPieces, scorePosition,
  // startTime and receivers, "GameplayCost.xml" and "ini.xml", and ends with the first level.
  RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // The player's mouse, the drawing and the per-frame update.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  // Told by the field's player-change listener (and by its destruction and construction): the
  // player's "Game field" is written before a change and restored after it; a run that pieces still
  // falling when it was written complete is cleared and paid at the restore, as their landing would.
  void BeforePlayerChange();
  void AfterPlayerChange();
  // Loads the level of this id from "VmLevels.xml", or the first one (whose id is then written into
  // id) when id is empty. An unknown id ends the program.
  bool LoadLevel(std::string& id);
  // _chipSetBag from the player's "ChipSets" bag, refilled from "ChipSets.xml" when it is empty.
  void LoadChipSets();
  // "TimeBonusK" of the level time in seconds.
  float GetTimeBonusK();
  // The program-wide falling acceleration in pixels per second squared (1200 until "ini.xml" sets it):
  // the pieces' movers fall by it.
  static float GetGravity();
  static void SetGravity(float gravity);

  // Possible moves, reshuffle and the help arrows.
  // Whether some swap of two neighbours makes a run of three; cached until something moves.
  bool FindPossibleMove();
  void ReshuffleWhenNoMoves(bool announce, bool silent);
  // (x, y): the field's absolute position.
  void DrawHelpArrows(int x, int y);

  // Frame decoration: rebuilt for the field's current shape.
  void BuildFieldFrameDecor();

  // Input: the two cells of a swap that matched nothing, the selected cell first.
  void SwapBack(int x0, int y0, int x1, int y1);

  // The level file: the edited field written under the editor's level id (fromDialog: asked first).
  void SaveLevel(bool fromDialog);
  void DeleteLevel(const std::string& id);
  void GetLevelIds(std::vector<std::string>& ids);

  // Field drawing and frame decoration.
  // The border tiles of the grid corner (x, y), x = 0 .. columns, y = 0 .. rows: 0 none, 1 one tile,
  // 2 two tiles (a diagonal pair, the second one's column 5 and 6 exchanged and row 1).
  int GetCornerTile(int x, int y, int& tileColumn, int& tileRow);
  // The cell's piece with its lower-left corner at (x, y): a chip, or a piece still moving out of an empty cell.
  void DrawPiece(int column, int row, int x, int y);
  // The cell's one or two locks as a cell square with its lower-left corner at (x, y).
  void DrawLock(int column, int row, int x, int y);
  // The ornaments in list order, under any alpha the caller pushed.
  void DrawFrameDecor();
  // Saved field, difficulty, level file and play log.
  // The saved "Cell" of (x, y): colour and born always, paint for a cell, locks and bonus for a piece.
  // A swap whose pieces are still on their way is saved undone: each of its two cells with the piece
  // it held before the swap.
  ObjectSmartPointer<XmlElement> WriteCell(int x, int y);
  // The cell whose piece (x, y) held before a swap still on its way; (x, y) itself otherwise.
  Point CellBeforeSwap(int x, int y) const;
  // One saved "Cell" into (x, y) with a new piece of its look, each value read with the rule of its use.
  void ReadSavedCell(WeakObjectSmartPointer<XmlElement> cell, int x, int y);
  // The id of the level after current in the file; past the last level a new lap starts at the
  // CYCLE_LEVEL-th. An id the file does not hold, or a lap position past its end, gives the first
  // level; an empty file gives "".
  std::string GetNextLevelId(const std::string& current);
  // One row of the player's play log for the won level being settled ("betaLog" only).
  void WritePlayLogRow();
  // A player's name as a file name: no path separators, "..", control or reserved characters.
  static std::string SafeFileName(const std::string& name);
  // A play-log row's time: "DD.MM.YYYY - hh:mm:ss".
  static std::string FormatPlayLogTime(const std::tm& time);
  // Field update and level flow.
  // Inside the level and not a hole.
  bool IsCellOnField(int x, int y) const;
  // Some empty cell can still be reached by new pieces, so a refill is pending.
  bool HasReachableHole() const;
  // The light wave that runs diagonally over the still pieces every 30 to 45 seconds.
  void UpdateShimmer(float dt);

  // Input: selection, swapping, hover and the field's messages.
  // Picks the cell when nothing is picked or it lies further than one step from the picked one;
  // pressing the picked cell again drops it. True when the cell was picked.
  bool SelectCell(int x, int y);
  // Starts the swap of the picked cell with its neighbour (x, y) when both can move.
  void MovePiece(int x, int y);
  // The remembered mouse position lies over an existing cell, inside the field, while paint is left.
  bool IsMouseOverCell();
  // The field's commands: pause and continue, the timer bar, restart, the lightning's strikes, the
  // reshuffle, the dialogs' answers, the editor's commands and the first-time hints. Unknown texts
  // are ignored; queries stay the base's.
  void AcceptMessage(const std::string& message) override;

 protected:
  // The appear wave: a once-only clock and every cell's phase (0 or less; nearer the start cell
  // nearer 0, so it shows first).
  struct AppearWave {
    ObjectSmartPointer<FlarePosition> _clock;
    float _largestDistance = 0.0f;  // of the last wave, in half cells, plus a half
    StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _phases;
  };

  struct BareField {};
  // The bases from "position" and "messageReceiver" and every member at its default, with no level
  // (0 columns and rows): where each construction of the field starts.
  RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe, BareField);

  // Draws the time between two idle animations anew, between 30 and 45 seconds.
  void ChooseIdleInterval();
  // Lowers the distance of (x, y) to value where that is shorter, and spreads on to the eight
  // neighbours; positions outside the level and holes stop it.
  void SpreadAppearDistance(int x, int y, StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS>& grid, float value);

  // Tuning values: seconds unless marked.
  float SOFT;              // landing bounce factor of the fall speed
  float HIDE_TIME;         // a cleared piece vanishes in this time
  float CHANGE_CELL_D;     // pixels of drag that choose a neighbour
  float TIME_FOR_NEXT;
  float _idlePeriod;       // shortest time between two idle animations of one piece
  float TIME_BEFORE_HELP;
  float EXCHANGE_TIME;     // duration of a swap
  float DELTA_SPEED;       // extra starting fall speed per row, pixels per second
  float ONE_EXPLOID_TIME;
  float _appearWaveStep;   // seconds of the appear wave per unit of distance
  int _cellSize;           // pixels per cell in both directions
  int TOO_LITTLE_PIECES;
  int TO_LIGHNING_ENOUGH;

  // One prototype per chip colour 0..8 and per bonus kind 1..5 (index kind - 1).
  std::vector<ObjectSmartPointer<RifPiece>> _chipPrototypes;
  std::vector<ObjectSmartPointer<RifPiece>> _bonusPrototypes;
  // [x][y] over the level; every position, holes included, holds a piece object.
  DynamicArray2D<ObjectSmartPointer<RifPiece>> _pieces;
  StaticArray2D<FieldCell, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _index;
  float _idleInterval;       // seconds, 30..45
  float _idleIntervalClock;  // seconds
  int _sizeX;                // columns of the level, <= 15
  int _sizeY;                // rows of the level, <= 13
  AppearWave _appearWave;
  float _appearSpeed;        // distance per second of the last wave

  // Gravity and refill: the level's colours, in the order of its chip set.
  std::vector<int> _chips;

  // Matching, clearing, bonuses, explosion waves, lightning and scoring.
  typedef StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> VisitedGrid;
  // The run through (x, y) down and up its column (along its row), when it has three cells or more:
  // its cells join the group and are visited, and each one's crossing run is collected in turn.
  bool CollectColumnRun(int x, int y, int colour, VisitedGrid& visited, std::vector<Point>& group);
  bool CollectRowRun(int x, int y, int colour, VisitedGrid& visited, std::vector<Point>& group);
  // Turns a cell of a group of five or more into a bonus piece and takes it out of the group.
  void MakeBonus(std::vector<Point>& points, const Point& average, bool hasSwapCell, const Point& swapCell,
                 const std::string& key);
  // The screen point of the centre of a cell.
  FPoint GetCellCentre(int x, int y);
  // The score table's value of a key that SCORE_TABLE_FILE must have given.
  float ScoreOf(const std::string& key) const;
  // Where each effect of the rules is made; the field's collection owns what is added.
  virtual void AddEffect(int layer, ObjectSmartPointer<EffectBase> effect);
  virtual void StartHidePieceEffect(const FPoint& centre, ObjectSmartPointer<AnimationService> look, float duration);
  virtual void StartClearPieceEffect(const FPoint& centre, bool golden);
  virtual void StartBreakingUpEffect(const FPoint& centre, bool isDouble);
  virtual void StartBoomTextEffect(const FPoint& position);
  virtual void StartCreateBombEffect(const FPoint& centre);
  // Puts the targets in the order the strike visits them and gives each one's arrival time, then
  // the strike's whole duration.
  virtual void StartSplashEffect(std::vector<FPoint>& targets, std::vector<float>& arrivalTimes);
  virtual void StartSplashRemoverEffect(const FPoint& position, ObjectSmartPointer<AnimationService> look,
                                        float delay);

  std::map<std::string, float> _scores;  // "GameplayCost.xml" paintScores and the level's bonus factors
  int _allPaints = 0;                     // painted cells left
  int _silverCount = 0;                   // cells still painted, golden ones included
  int _goldenCount = 0;                   // golden cells left
  int _levelTime = 0;                     // seconds
  ObjectSmartPointer<GameTimeCounter> _gameTimeCounter;
  std::vector<Point> _selection;          // the picked cell, or the two cells of a swap
  bool _swapMatched = false;              // a group held a cell of the swap
  Point _hintPoint;                       // screen point the next hint bubble points at
  DelayedMessageQueue _hintQueue;
  EffectCollection _effects;
  ParticleEffectList _fieldEffects;
  ParticleEffectList _fallEffects;
  ObjectSmartPointer<FlarePosition> _slowMotion;  // null unless the slow motion runs
  KeyframeCurve _slowMotionCurve;
  std::vector<ExplosionWave> _explosionWaves;
  int _activeBombs = 0;                   // bombs fired since a frame began without waves
  int _bombsSinceLightning = 0;
  bool _lightningDue = false;
  ScoreCounter _levelScore;
  ScoreCounter _levelMoney;
  float _lockScoreSum = 0.0f;             // points of broken locks, over the field's life
  float _pieceScoreSum = 0.0f;            // points of cleared pieces and bomb chains
  std::string _moneyPrefix;
  std::string _moneySuffix;

  // Construction from data, levels and chip sets.
  // The level and chip-set readers' reports name the file, the level and the bad part.
  void ReadGameplayCost();
  void ReadTuning();
  // The texts of the level's Lines into the grid, once ReadLevels has checked them.
  void ReadLevelCells(const std::vector<std::string>& lines);
  // One cell as its character decodes: a chip where locks hold one or new pieces can reach it.
  void ReadLevelCell(int x, int y, const FieldCell& decoded);
  // The first-time hints of the level's golden cells and locks, and of the level number.
  void QueueLevelHints(int levelNumber);
  int _largestLocks = 0;  // of the level being read
  float HINT_PAUSE = 1.0f;      // seconds between two hint bubbles
  int CYCLE_LEVEL = 33;         // 1-based position where play goes on after the last level
  std::map<std::string, int> _extraCosts;
  std::vector<std::string> _chipSetBag;  // the chips of every set left in the player's bag
  int _initialPaints = 0;                // painted cells of the level
  std::string _levelName;                // the id of the current level
  float _levelTimeCounter = 0.0f;        // seconds left
  int _matchCounter = 0;
  bool _isFieldReady = false;
  bool _isGamePaused = false;
  bool _isLevelJustLoaded = true;        // until the first press of the level
  bool _isHintShown = false;             // the help arrows are on show
  bool _hasPossibleMove = false;        // the cache of a known possible move: anything that moves a piece clears it
  float _helpClock = 0.0f;               // seconds
  DynamicArray<Point> _helpcoord;
  ObjectSmartPointer<FieldEditor> _fieldEditor;
  ObjectSmartPointer<ReceiverAndMessage> _toExit;
  std::string _levelPrefix;              // the level name's text before the level number
  std::vector<Point> _lockPieces;
  Point _scorePosition;
  Point _center;                         // the element's position: every level is laid around it
  float _fieldStart = 0.0f;              // seconds into the start sequence
  float _readyGoEffectStart = 0.0f;
  float _fieldStartClock = 0.0f;
  float _readyGoEffectStartClock = 0.0f;
  std::string _hidePanelId;              // the game panel's receiver name
  MessageOrigin _hidePanelOrigin;        // where the data names it
  MessageOrigin _origin;                 // the field's element, which the statistics screen must answer
  std::string _scoreId;                  // the names of the score, money and level name text variables
  std::string _moneyId;
  std::string _levelId;
  // The field's pictures, in the order of their look-up.
  enum FieldTexture {
    LOCKS_TEXTURE, CELL_GLOW_TEXTURE, SILVER_TEXTURE, GOLDEN_TEXTURE, BLUE_TEXTURE, SCOPE_TEXTURE,
    LEFT_ARROW_TEXTURE, RIGHT_ARROW_TEXTURE, DOWN_ARROW_TEXTURE, UP_ARROW_TEXTURE, LOCK_PIECES_TEXTURE,
    GOLDEN_GLOW_TEXTURE, SILVER_GLOW_TEXTURE, FIELD_TEXTURE_COUNT
  };
  std::vector<UsingPointer<Texture>> _textures;  // indexed by FieldTexture
  ObjectSmartPointer<AnimationService> _silverPieceFlare;
  ObjectSmartPointer<AnimationService> _goldenPieceFlare;
  ObjectSmartPointer<FlarePosition> _paintShineClock;
  ObjectSmartPointer<TimeMultiplier> _timeMultiplier;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _levelNumber;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _haveCrakerLastLevelFallIn;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _haveBlackBombLastLevelDone;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _firstLigthning;
  ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _scoreText;
  ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _moneyText;
  // Registered for the field's whole life once its construction from data is done; null in a bare field.
  ObjectSmartPointer<PlayerChangeListener> _playerChangeKeeper;

  // Possible moves, reshuffle and the help arrows.
  float _arrowBounceClock = 0.0f;      // seconds; the help arrows bounce once a second
  float ARROW_FADE_TIME = 0.2f;        // the help arrows fade in and out in this time
  bool _isReshuffling = false;         // a reshuffle is announced and not yet done
  bool _isTimerStopped = false;        // set by the announcement: input and the level time wait
  int _reshuffleCount = 0;             // announcements since the field was built
  bool _isHintPaused = false;          // a bubble of the field's hints holds the help clocks until "Continue"
  float _hintPause = 0.0f;             // seconds before the next hint bubble may open
  bool _isWithoutMoves = false;        // no colouring of this level gave a move: no more reshuffles
  // Field drawing and frame decoration.
  // One border tile of the "scope" sheet centred on the grid corner (x, y); (absX, absY) the field's absolute position.
  void DrawCornerTile(int x, int y, int tileColumn, int tileRow, int absX, int absY);
  // Both tiles the corner takes.
  void DrawCorner(int x, int y, int absX, int absY);
  std::vector<FrameOrnament> _frameOrnaments;
  ObjectSmartPointer<FlarePosition> _glowWaveFlare;   // null unless the painted cells' glow runs as a wave
  ObjectSmartPointer<FlarePosition> _glowPulseFlare;  // null unless they glow all at once
  ObjectSmartPointer<FlarePosition> _darkeningFlare;  // null unless the screen darkens
  // Saved field, difficulty, level file and play log.
  // Form 1 of a saved "Field" into the field, through the start sequence. Every value is read with the
  // rule of its use, and one that breaks it is told at its place in the save.
  void RestoreSavedLevel(WeakObjectSmartPointer<XmlElement> field);
  // The steps of RestoreSavedLevel: the level's time, time left, counter, size and colours; the cells,
  // row by row; the bubble on show and the hints waiting behind it.
  void ReadSavedClocks(WeakObjectSmartPointer<XmlElement> field);
  void ReadSavedCells(WeakObjectSmartPointer<XmlElement> field);
  void ReadSavedHints(WeakObjectSmartPointer<XmlElement> field);
  // The field's hint messages still waiting, each as a "waitingHint" child of the saved field.
  void WriteWaitingHints(WeakObjectSmartPointer<XmlElement> field);
  // The saved bubble shown again once the field is ready; the hints that waited behind it wait again.
  void ShowRestoredHint();
  void QueueHintsBehindBubble();
  // A hint message of the field with the seconds it still waits.
  struct WaitingHint {
    std::string message;
    float delay;
  };
  std::vector<WaitingHint> _hintsBehindBubble;  // restored, queued once the saved bubble shows again
  // The place in the save of the restored bubble's "hints", for a key the hint file lacks.
  KeptPlace _savedHintPlace = KeptPlace::NONE;
  // The level file holds a level of this id.
  bool HasLevel(const std::string& id);
  // A won level whose settlement the update has not run yet is settled before it is saved.
  void SettleBeforeSaving();
  bool _isHurryUpShown = false;    // the time left is short: below a quarter at a restore
  bool _isHintToRestore = false;   // the saved hint bubble shows again once the field is ready
  bool _isLevelEndSaved = false;   // the loss or the next level of the ended level is booked
  bool _isRestoring = false;       // the restore runs the update before the screen around the field is built
  int _lightningCount = 0;         // lightning pieces placed, over the field's life
  // Field update and level flow.
  // What the rules did in a frame in which a move ended.
  struct MoveResolution {
    bool bonusSwap = false;    // a swapped bonus piece was fired
    bool matchesRan = false;   // the match search ran for the swap
    bool swappedBack = false;  // the swap matched nothing and goes back
    bool matched = false;      // some group was found
  };
  // The rules of a frame in which some piece ended its move: the swap's result, a due lightning,
  // gravity and matches, and the search for a possible move. wavesCleared: a wave cleared a cell.
  MoveResolution ResolveMoves(bool wavesCleared);
  // The swapped bonus piece at bonusCell fires; a lightning strikes the other piece's colour, or,
  // swapped with another bonus, fires that one first and strikes no colour.
  void FireSwappedBonus(const Point& bonusCell, const Point& otherCell);
  // Puts the due lightning on a random lock-free cell beside a filled one.
  void PlaceLightning();
  // With no possible move: the reshuffle is due unless the frame's swap went back or fired a bonus,
  // no painted cell is left, a refill is pending or the time has run out.
  bool IsReshuffleDue(const MoveResolution& resolution) const;
  void RestartIdleClock();
  bool IsAnyPieceMoving() const;
  // The first "clear" hint of level 1, once the field is still.
  void ConsiderClearHint();
  // The level's end: the won level's settlement, the last paint, the few-paints flare, the timer,
  // the hurry-up and the time-out.
  void UpdateLevelEnd(float dt);
  void SettleWin();
  void RunOutOfTime();
  // The field hides: its appear clock runs once more with the same life.
  void StartFieldHide();
  // The level timer's speed against real time.
  float LevelTimerFactor() const;
  // Level-load state of the update.
  void ResetLevelFlow();
  // The appear clock has run its flare once.
  bool HasFieldAppeared() const;
  StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _movedMap{false};  // moving at the frame's start
  float _idleTime = 0.0f;                  // seconds the player has been idle
  bool _delayIdleRestart = false;          // the next restart of the idle clock begins below 0
  float _idleRestartDelay = 0.2f;
  float _stillTime = 0.0f;                 // seconds since a piece last moved
  float _timerRiseLeft = 0.0f;             // seconds of the timer bar's rise left
  float _timerRiseTime = 1.2f;
  float _hurryUpShare = 0.2f;              // of the level time, below which the hurry-up starts
  int _shimmerDiagonal = -1;               // of the running light wave; -1 between waves

  // Input: the press, the drag, the keys and the receiver's state.
  // Runs the update in tenth-second steps until the field shows, then ends the opening's effects.
  void SkipOpening();
  // The pointer cell of the remembered mouse position: pixels from the field's left and top edges.
  Point PointerPixels();
  // The developer keys of play; the event is not handled yet.
  void DeveloperKey(WeakObjectSmartPointer<KeyDownEvent> event, const Point& pixels);
  // Makes the cell a bonus piece of this kind by a developer key.
  void MakeDeveloperBonus(int x, int y, int kind);
  // The "Clear cell x,y" strike, "Reshufle", "Restart" and the editor's file list.
  void StrikeCell(const std::string& coordinates);
  void RestartLevel();
  void OpenListedLevel();
  void FillLevelList(const std::string& active);
  // A first-time hint: shown now, postponed while the hint pause runs, or dropped.
  void FirstTimeHint(const std::string& message);
  void CellHint(const std::string& message, const std::string& key, bool (*qualifies)(const FieldCell&));
  void ShowOrPostponeHint(const std::string& message, int bubbleX, int bubbleY, const std::string& key,
                          const Point& target, float angle);
  Point _pressPoint;              // the last press, pixels from the field's left and bottom edges
  Point _dragStart;               // the press, pixels from the field's left and top edges
  Point _dragPoint;               // the mouse relative to the field's position during a held drag
  bool _isInDragging = false;     // from a press until its swap starts or the button is released

  // The level editor's mouse and keys.
  // The pointer cell at pixels (from the field's left and top edges), rounded towards minus infinity.
  Point EditorPointerCell(const Point& pixels) const;
  // The editor's tool on the pointer cell; the field grows to reach a cell outside it.
  void PaintEditorCell(const Point& pixels);
  // Adds rows or columns of holes so that (x, y) lies inside; x and y become its new place. False,
  // with nothing changed, when the field would pass MAX_FIELD_COLUMNS or MAX_FIELD_ROWS.
  bool GrowFieldTo(int& x, int& y);
  // The field becomes sizeX by sizeY cells, its cell (x, y) the old (x + fromX, y + fromY), or a hole
  // where that lies outside the old field.
  void ReframeField(int fromX, int fromY, int sizeX, int sizeY);
  // Removes the border columns and rows that hold only holes.
  void ShrinkEmptyBorders();
  // The right button erases the cell under it; F5, F2 and F3 leave the editor, name the level and
  // list the levels.
  void EditorDeveloperInput(WeakObjectSmartPointer<MouseMoveEvent> event);
  // The field laid around its centre again.
  void PlaceAroundCentre();

 private:
  // For every position of the level: IsReachableFromBorn.
  StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> ReachableFromBorn() const;

  static float _pieceSpeed;

  // The steps of StartBonus: a bomb of kind 1..4 starts its wave, counts towards the chain bonus and
  // the next lightning, and clears its own cell; the lightning at (x, y) strikes every piece of the colour.
  void FireBomb(int x, int y, int kind);
  void StrikeColour(int x, int y, int colour);

  // The steps of MakeBonus without a swapped cell: the cell that becomes the bonus (false when none
  // may); the kind of bonus a group of this size makes, which unlocks the first bonuses; the piece
  // turned into the bonus with its first-time hint, effect and sound.
  bool ChooseBonusCell(const std::vector<Point>& points, const Point& average, Point& cell);
  int ChooseBonusKind(size_t groupSize, bool hasSwapCell);
  void PlaceBonus(const Point& cell, int kind);

  // The steps of ClearCell at (x, y), whose screen centre is given: one lock breaks (its points
  // returned); one paint level goes with its money; the piece vanishes and fires its bonus (the
  // points of key returned).
  int BreakLock(int x, int y, const FPoint& centre);
  void ClearPaint(int x, int y, const FPoint& centre);
  // A score or money text rising from the cell, cut at the cell's top where the frame runs over it.
  ObjectSmartPointer<EffectBase> CutAtFrame(int x, int y, ObjectSmartPointer<EffectBase> text);
  int HidePiece(int x, int y, const FPoint& centre, const std::string& key, bool moveStarted);

  // The steps of LoadLevel: the level's time, counters, texts and queues set afresh; one chip set drawn
  // out of the bag (false, reported, when the bag is empty); the counts stored and the level started.
  void ResetForLevel(WeakObjectSmartPointer<XmlElement> levelXml, int order, int levelNumber);
  bool DrawLevelChips(const std::string& id, std::string& chips);
  void StartLoadedLevel(int levelNumber);

  // The steps of ReshuffleWhenNoMoves.
  // What the reshuffle's pictures need: every chip's look before the new colours ([x][y], null where no
  // chip stood), and the cell whose old chip flies into each cell, with bit 0 of busy set where a cell
  // has such a source and bit 1 where its old chip is some cell's source.
  struct ReshufflePlan {
    DynamicArray2D<ObjectSmartPointer<AnimationService>> oldLooks;
    DynamicArray2D<int> busy;
    DynamicArray2D<Point> source;
  };
  // The no-moves effect and sound, and the reminder that asks for the reshuffle; the timer waits.
  void AnnounceReshuffle();
  void KeepOldLooks(ReshufflePlan& plan);
  // New random colours for every chip until some move exists, or the level is given up as without moves.
  void RecolourUntilMove();
  // Each chip's source, drawn among the cells around it, bottom-right first.
  void ChooseReshuffleSources(ReshufflePlan& plan);
  // The pieces wait hidden while the old chips fly to their new cells and change into the new ones.
  void StartReshuffleEffects(const ReshufflePlan& plan);

  // The steps of Draw, each for the field's absolute position; appearing: the appear wave runs.
  // The screen point of the lower-left corner of cell (i, j).
  Point CellCorner(int i, int j, const Point& absolute) const;
  // The cell's share of the appear wave, 0 to 1.
  float AppearAlpha(int i, int j) const;
  // The position holds a cell, not a hole.
  bool CellExists(int i, int j) const;
  // The border tiles; a hint saved with the field shows again once it is ready.
  void DrawBorder(const Point& absolute, bool appearing);
  // The cells by paint, and the selected one lit.
  void DrawCells(const Point& absolute, bool appearing);
  // One cell of the plate growing or shrinking in with the wave.
  void DrawAppearingCell(int i, int j, const Point& corner, FieldTexture plate);
  // The glow of the painted cells: a wave from column 0 and row 0 to the far corner, or a pulse.
  void DrawPaintGlow(const Point& absolute);
  // The editor marks the born cells.
  void DrawBornMarks(const Point& absolute);
  // The frame decoration and the pieces, a born cell's piece cut at the cell's top edge.
  void DrawPieces(const Point& absolute, bool appearing);
  // The clip of a born cell's piece at the cell's top, whose lower-left corner is given; nothing for
  // another cell.
  void PushBornCellClip(int i, int j, const Point& corner);
  void PopBornCellClip(int i, int j);
  // The window of that clip, whose top side cuts: the cell whose lower-left corner is given.
  Rect BornCellWindow(const Point& corner) const;
  // The locks over the pieces.
  void DrawLocks(const Point& absolute, bool appearing);
  // The darkening veil over the whole screen.
  void DrawVeil();
  // The ornament rules of BuildFieldFrameDecor, from corner, the field's corner one pixel down and left:
  // the top edge's first run when it is centred and longer than two cells; the first run of each side
  // column when longer than three rows; the first run of every row whose top nothing covers; the notch
  // or hole at (c, r), by the first rule that matches it.
  void AddTopOrnament(const Point& corner);
  void AddSideOrnaments(const Point& corner);
  void AddRowOrnaments(const Point& corner);
  void AddNotchOrnament(int c, int r, const Point& corner);

  // The steps of Update.
  // The frame's step as the running slow motion makes it.
  float SlowedStep(float dt);
  // The hint glow's pulse, and the idle and help clocks while the player may act.
  void UpdateHelpClocks(float dt);
  // The level's opening: the start effect, the timer bar's rise and the wait before the field appears;
  // true while that wait holds the rest of the update back.
  bool UpdateStartSequence(float dt);
  // True while the field appears or hides, which holds the rest of the update back.
  bool UpdateAppearWave(float dt);
  // Moves every piece on; true when some piece ended its move. anyMoving: some piece still moves.
  bool UpdatePieces(float dt, bool& anyMoving);
  // A fast piece that stopped this frame on something solid bounces and sounds.
  void StartLandingBounces();

  // The developer keys' longer deeds: T wins the level with set money and score, C gives the cell the
  // level's next colour, Q runs a lightning's splash over random cells, F5 opens the editor.
  void WinByDeveloperKey();
  void RecolourByDeveloperKey(int x, int y);
  void SplashByDeveloperKey();
  void EnterEditorByDeveloperKey();

  // The groups of AcceptMessage, each true when the message is one of its own: pause and continue; the
  // timer bar, restart, the lightning's strikes and the reshuffle; the dialogs' answers; the editor's
  // commands; the editor's chip choice; the first-time hints.
  bool AcceptPauseMessage(const std::string& message);
  bool AcceptPlayMessage(const std::string& message);
  bool AcceptDialogMessage(const std::string& message);
  bool AcceptEditorMessage(const std::string& message);
  bool AcceptChipsMessage(const std::string& message);
  bool AcceptHintMessage(const std::string& message);

  // The steps of ApplyGravity.
  typedef StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> CellMarks;
  // Every column, bottom row first: pieces at rest fall into the gaps below them and empty born cells get
  // new pieces; the cells a fall will fill are marked. True when some piece moved or was made.
  bool FallAndRefill(CellMarks& marks);
  // The gap whose lowest cell is (i, j) takes the piece at rest above it, or waits for a born cell or a
  // moving piece above; either way its cells are marked. True when a piece started falling.
  bool FallIntoGap(int i, int j, CellMarks& marks);
  // A new piece of a random level colour enters the empty born cell from above.
  void RefillBornCell(int i, int j);
  // Reports that the level has no chip colours, when a new piece would take one of them.
  void ReportNoChipColours() const;
  // The first unmarked empty cell, bottom row first, takes a piece at rest diagonally above it. True when one slid.
  bool SlideOnce(const CellMarks& marks);
};
