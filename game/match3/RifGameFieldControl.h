// RifGameFieldControl: the match-three field's grid of cells and pieces, its grid queries and its appear wave.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/DynamicArray.h"
#include "core/DynamicArray2D.h"
#include "core/ObjectSmartPointer.h"
#include "core/StaticArray2D.h"
#include "core/UsingPointer.h"
#include "game/match3/FieldCell.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifPiece.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "gui/Control.h"
#include "gui/DelayedMessageQueue.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PermanentVariable.h"
#include "storage/PlayerChangeListener.h"

// Cells are (column, row), indexed [x][y], with column 0 at the left and row 0 the top row; only
// the first _sizeX columns and _sizeY rows belong to the level. Pixel positions are relative to the
// field's position, which is the level's lower-left corner, y up.
class RifGameFieldControl : public Control, public MessageReceiver, public MousePosRememberer {
 public:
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

  // Construction from data: the screen's element, the tuning files, levels and chip sets.
  // Reads the children GameTimeCounter, FieldEditor, toExit, levelPrefix, lockPieces, scorePosition,
  // startTime and receivers, "GameplayCost.xml" and "ini.xml", and ends with the first level.
  RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Input, drawing and the per-frame update do nothing yet: the field only holds its level.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;
  // Told by the field's player-change listener: nothing is saved yet; a new active player (and the
  // end of construction) gets the first level.
  void BeforePlayerChange();
  void AfterPlayerChange();
  // Loads the level of this id from "VmLevels.xml", or the first one (whose id is then written into
  // id) when id is empty. An unknown id ends the program.
  bool LoadLevel(std::string& id);
  // _chipSetBag from the player's "ChipSets" bag, refilled from "ChipSets.xml" when it is empty.
  void LoadChipSets();
  // "TimeBonusK" of the level time in seconds.
  float GetTimeBonusK();
  // A new chip in the cell with these locks and paint: of the given colour, or with randomColour of
  // a colour of the level that makes no run of three with the two cells above or to the left.
  void CreatePiece(int column, int row, int locks, int paint, bool randomColour, int colour);
  // The program-wide falling acceleration in pixels per second squared (1200 until "ini.xml" sets it).
  static float GetGravity() { return _gravity; }
  static void SetGravity(float gravity) { _gravity = gravity; }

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

  // Construction from data, levels and chip sets.
  // Score and money as they roll up to their value on the panel.
  struct RollingCounter {
    int _value = 0;
    int _shownValue = 0;
    float _rate = 1.0f;         // the base rate
    float _currentRate = 1.0f;  // the rate of the roll under way
  };
  // A colour of the level's chip list that makes no run of three with the cells above or to the
  // left; when every colour of the list makes one, the last colour drawn.
  int ChooseRunFreeColor(int column, int row) const;
  // The level and chip-set readers' reports name the file, the level and the bad part.
  void ReadGameplayCost();
  void ReadTuning();
  // The level's Line elements into the grid; every cell of a Line past the first's length is ignored.
  void ReadLevelCells(WeakObjectSmartPointer<XmlElement> levelXml, const std::string& id);
  // One cell from its character: a chip where locks hold one or new pieces can reach it.
  void ReadLevelCell(int x, int y, char c);
  // The first-time hints of the level's golden cells and locks, and of the level number.
  void QueueLevelHints(int levelNumber);
  int _largestLocks = 0;  // of the level being read
  float HINT_PAUSE = 1.0f;      // seconds between two hint bubbles
  int CYCLE_LEVEL = 33;         // 1-based position where play goes on after the last level
  std::map<std::string, float> _scores;
  std::map<std::string, int> _extraCosts;
  std::vector<std::string> _chipSetBag;  // the chips of every set left in the player's bag
  std::vector<int> _chips;               // the colours of this level, in the order of its chip set
  int _allPaints = 0;                    // painted cells left
  int _initialPaints = 0;                // painted cells of the level
  int _silverCount = 0;                  // painted cells of the level, silver or golden
  int _goldenCount = 0;
  std::string _levelName;                // the id of the current level
  int _levelTime = 0;                    // seconds
  float _levelTimeCounter = 0.0f;        // seconds left
  int _matchCounter = 0;
  bool _isFieldReady = false;
  bool _isGamePaused = false;
  bool _isLevelJustLoaded = true;        // until the first press of the level
  bool _isHintShown = false;
  bool _hasPossibleMove = false;
  float _helpClock = 0.0f;               // seconds
  std::vector<Point> _selection;
  DynamicArray<Point> _helpcoord;
  DelayedMessageQueue _hintQueue;
  RollingCounter _score;
  RollingCounter _money;
  ObjectSmartPointer<GameTimeCounter> _gameTimeCounter;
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
  std::string _scoreId;                  // the names of the score, money and level name text variables
  std::string _moneyId;
  std::string _levelId;
  std::string _moneyPrefix;
  std::string _moneySuffix;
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
  ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _timeMultiplier;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _levelNumber;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _haveCrakerLastLevelFallIn;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _haveBlackBombLastLevelDone;
  ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _firstLigthning;
  ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _scoreText;
  ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _moneyText;
  // Registered for the field's whole life once its construction from data is done; null in a bare field.
  ObjectSmartPointer<PlayerChangeListener> _playerChangeKeeper;

 private:
  // For every position of the level: IsReachableFromBorn.
  StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> ReachableFromBorn() const;

  static float _pieceSpeed;
  // Construction from data, levels and chip sets.
  static float _gravity;
};
