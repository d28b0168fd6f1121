// Match-three tests: a hand-drawn field as the root of the current control tree, driven by the root container's synthetic input, with its samples and its partners' messages recorded.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "MatchThreeFixture.h"
#include "app/Message.h"
#include "app/SoundSystem.h"
#include "core/ObjectSmartPointer.h"
#include "graphics/ParticleEffect.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/MessageReceiver.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace inputtest {

using testsupport::RecordingReceiver;

// A small field where no two neighbours can make a run of three, so nothing a test does starts a cascade.
inline const std::vector<std::string> GRID = {"0123", "1230", "2301"};

// The field with a drawn grid, a timer bar, an editor and an exit of its own; the factory builds it
// under the name "InputTestField", and the last one built is at hand.
class InputField : public fieldtest::GridField {
 public:
  // The factory hands over only a parent and an XML element, so the animation service comes in
  // through the static Look(), which must be filled before a field is built. The parent is
  // ignored.
  InputField(WeakObjectSmartPointer<Control>, WeakObjectSmartPointer<XmlElement> xe) : GridField(xe, Look()) {
    _gameTimeCounter = ObjectSmartPointer<GameTimeCounter>(new GameTimeCounter(
        WeakObjectSmartPointer<Control>(),
        testsupport::ParseElement(
            "<GameTimeCounter hideProcess=\"0.25\" minScale=\"0.5\"><position x=\"0\" y=\"0\"/></GameTimeCounter>")));
    _fieldEditor = ObjectSmartPointer<FieldEditor>(new FieldEditor(testsupport::ParseElement(
        "<FieldEditor backgroundTextureId=\"editor_panel\" bornTextureId=\"editor_born\">"
        "<position x=\"500\" y=\"100\"/><group stepY=\"0\" stepX=\"40\"><position x=\"10\" y=\"10\"/></group>"
        "</FieldEditor>")));
    _toExit = ObjectSmartPointer<ReceiverAndMessage>(
        new ReceiverAndMessage(testsupport::ParseElement("<toExit receiver=\"exit spy\" message=\"leave\"/>")));
    _center = _position;
    _allPaints = 5;
    // The field starts as a level already in play, so a press is an ordinary one; the test of a
    // level's first press raises _isLevelJustLoaded itself.
    _isFieldReady = true;
    _isLevelJustLoaded = false;
    Last() = this;
  }
  ~InputField() noexcept(false) override {
    // A newer field may have taken the place in Last() before this one is destroyed. The check
    // leaves that pointer alone and clears it only when it would dangle.
    if (Last() == this) {
      Last() = nullptr;
    }
  }

  // The mouse reaches the field's own handling again.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { RifGameFieldControl::MouseDown(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { RifGameFieldControl::MouseUp(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { RifGameFieldControl::MouseMove(event); }

  // Returned by reference so that SetUp can fill it and TearDown can empty it. Being static, it
  // outlives a single test.
  static ObjectSmartPointer<AnimationService>& Look() {
    static ObjectSmartPointer<AnimationService> look;
    return look;
  }
  static InputField*& Last() {
    static InputField* last = nullptr;
    return last;
  }

  // The colours of the grid as text rows, the top row first ('.' empty, '#' a hole).
  std::vector<std::string> Colours() const {
    std::vector<std::string> rows(static_cast<size_t>(_sizeY), std::string(static_cast<size_t>(_sizeX), ' '));
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        // The grid is indexed [x][y], the rows [y][x]. The two special values are tested first,
        // since the arithmetic after them would turn them into unrelated characters. A bonus
        // colour is 15 plus its kind, so kind 1 is 16 and prints 'a', and kind 5 is 20 and prints
        // 'e'; plain colour 3 prints '3'.
        const int c = _index[x][y]._color;
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] =
            c == NO_CELL ? '#' : c == EMPTY_CELL ? '.' : c >= 15 ? static_cast<char>('a' + c - 16) : static_cast<char>('0' + c);
      }
    }
    return rows;
  }
  // The cell becomes a bonus piece of the kind (1 cracker .. 5 lightning).
  void SetBonus(int x, int y, int kind) {
    // Kind and colour have to agree: kind 2 is stored with colour 17, which Colours() prints as
    // 'b'.
    _index[x][y]._bonus = kind;
    _index[x][y]._color = 15 + kind;
  }
  GameTimeCounter& Timer() { return *_gameTimeCounter.operator->(); }
  FieldEditor& Editor() { return *_fieldEditor.operator->(); }
  bool BubbleOpen() const { return _isBubbleOpen; }
  void SetBubbleOpen(bool open) { _isBubbleOpen = open; }
  Point Position() const { return _position; }
  void SetPosition(const Point& position) { _position = position; }

  using RifGameFieldControl::_allPaints;
  using RifGameFieldControl::_bonusPrototypes;
  using RifGameFieldControl::_center;
  using RifGameFieldControl::_chipPrototypes;
  using RifGameFieldControl::_chips;
  using RifGameFieldControl::_dragStart;
  using RifGameFieldControl::_effects;
  using RifGameFieldControl::_explosionWaves;
  using RifGameFieldControl::_fallEffects;
  using RifGameFieldControl::_fieldEffects;
  using RifGameFieldControl::_hasPossibleMove;
  using RifGameFieldControl::_helpClock;
  using RifGameFieldControl::_hintPause;
  using RifGameFieldControl::_hintPoint;
  using RifGameFieldControl::_hintQueue;
  using RifGameFieldControl::_isFieldReady;
  using RifGameFieldControl::_isGamePaused;
  using RifGameFieldControl::_isHintPaused;
  using RifGameFieldControl::_isHintShown;
  using RifGameFieldControl::_isInDragging;
  using RifGameFieldControl::_isLevelJustLoaded;
  using RifGameFieldControl::_isReshuffling;
  using RifGameFieldControl::_isTimerStopped;
  using RifGameFieldControl::_levelMoney;
  using RifGameFieldControl::_levelScore;
  using RifGameFieldControl::_levelTime;
  using RifGameFieldControl::_levelTimeCounter;
  using RifGameFieldControl::_pressPoint;
  using RifGameFieldControl::_scores;
  using RifGameFieldControl::_selection;
  using RifGameFieldControl::_sizeX;
  using RifGameFieldControl::_sizeY;
  using RifGameFieldControl::_stillTime;
  using RifGameFieldControl::_timerRiseLeft;
  using RifGameFieldControl::CHANGE_CELL_D;
  using RifGameFieldControl::HINT_PAUSE;
};

// The samples the field plays, in the order they are loaded after the timer's "time_shine".
const char* const SAMPLES[] = {"item_click", "item_move", "item_wrong", "item_lighting", "create_bonus",
                               "match",      "lock_destroy", "clear_gold", "last_gold1", "last_gold2",
                               "bomb1",      "bomb2",        "bomb3",      "bomb4",      "lightning", "item_exploid",
                               "hint_show",  "no_more_moves", "resuffle"};

// A sample played: its name and pan.
struct InputPlayed {
  std::string name;
  // Negative values lie to the left: a chip in column 1, at x 166, gives -58. The value -101
  // stands for a sample played without a pan.
  int pan;
  bool operator==(const InputPlayed& other) const { return name == other.name && pan == other.pan; }
};

// GoogleTest finds this operator through the namespace of InputPlayed and prints a mismatch as
// "item_click -58" instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const InputPlayed& played) {
  return out << played.name << " " << played.pan;
}

// The field at (100, 50) as the root of the current tree; a test draws its grid with SetGrid.
class FieldInputTest : public match3test::MatchThreeTest {
 protected:
  // An implicit destructor would take its exception specification from the members and the base.
  // Spelling out noexcept keeps the override valid even if a smart pointer's destructor may throw.
  ~FieldInputTest() noexcept override {}

  // The order matters: the look and the registered control must exist before LoadControlTree
  // builds the field, and everything that goes through Field() must come after it. The base's
  // SetUp runs before all of this.
  void SetUp() override {
    MatchThreeTest::SetUp();
    // Handle 1 belongs to "time_shine", so the first name here, "item_click", is 2 and the last,
    // "resuffle", is 20. Loading another sample earlier would shift the numbers and give
    // TakePlayed wrong names.
    int handle = 2;
    for (const char* name : SAMPLES) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 64);
      _sampleNames[handle++] = name;
    }
    for (const char* effect : {"FireCrackerEffect", "BlackBombEffect", "DynamitEffect", "NukeEffect",
                               "TerrificFallEffect", "SpectacularFallEffect", "ChipRemoverBomb", "CreateBonusEffect", "TestEffect"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    PermanentStorage::SetGlobalBool("dev", true);
    // Level 3 keeps the "match" hint of the first level closed, so its bubble and its "hint_show"
    // sample do not mix into the tests; a test that wants the hint sets level 1.
    PermanentStorage::SetLocalInt("LevelNumber", 3);
    _animation = ObjectSmartPointer<Animation>(new fieldtest::ChipAnimation(_drawn));
    InputField::Look() =
        ObjectSmartPointer<AnimationService>(new AnimationService(WeakObjectSmartPointer<Animation>(_animation)));
    // The tag <InputTestField> in field.xml is resolved through this entry, which TearDown removes
    // again.
    ControlFactory::RegisterControl("InputTestField", &ControlFactory::Construct<InputField>);
    // The name has to equal the receiver in the <toExit> element that InputField parses; the
    // message "leave" is addressed to it.
    _exit = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("exit spy"));
    // Where the field's hint bubbles and its reshuffle announcement go; the bubbles' texts are the
    // sample hints, wrapped in their font.
    Spy("GameFieldScreen");
    Spy("fieldReminder");
    Spy("GameFieldHint");
    CopySampleFont("white_text_14");
    testsupport::AddFontOnce("white_text_14", 1);
    std::filesystem::create_directories(_folder.File("local"));
    _folder.Write("local/FieldHints.xml",
                  testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/local/FieldHints.xml"));
    TemplateLib::AddTemplate(
        "GameFieldHintTemplate",
        testsupport::ParseElement("<ExpandingControl><position x=\"[x]\" y=\"[y]\"/><children><StaticTextControl>"
                                  "<position x=\"[textX]\" y=\"[textY]\"/><div fontName=\"white_text_14\"><_text_/>"
                                  "</div></StaticTextControl></children><resizeable height=\"[height]\"/>"
                                  "<directArrow x=\"[arrowX]\" y=\"[arrowY]\" angle=\"[angle]\"/></ExpandingControl>"));
    // Centre() and the pan expected by the tests are worked out from this position (100, 50), so
    // all of them change together.
    _folder.Write("field.xml",
                  "<ControlContainer><InputTestField><position x=\"100\" y=\"50\"/>"
                  "<messageReceiver name=\"GameField\"/></InputTestField></ControlContainer>");
    // The InputField constructor runs in here and sets Last(); Field() has nothing to return
    // before this line.
    LoadControlTree("field.xml");
    ObjectSmartPointer<AnimationService> bonusLook(
        new AnimationService(WeakObjectSmartPointer<Animation>(_animation)));
    // One prototype for each bonus kind, 1 to 5, matching the kinds SetBonus takes.
    for (int kind = 1; kind <= 5; ++kind) {
      Field()._bonusPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(bonusLook, 0, 0)));
    }
    for (const char* key : {"lock", "doubleLock", "clearMatch3", "clearMatch4", "clearMatch5", "clearMatch6",
                            "clearMatch7", "fireCrackerClear", "blackBombClear", "dynamitClear", "nukeClear",
                            "lightningClear", "multiplelExploids", "silver", "golden", "krugMoneyAddon", "timeBonus",
                            "levelScoreBonusMul"}) {
      Field()._scores[key] = 10.0f;
    }
    for (int colour = 0; colour < 9; ++colour) {
      Field()._chipPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(InputField::Look(), 0, 0)));
    }
    // Loading samples and building the tree may already have recorded sound calls; dropping them
    // lets the first TakePlayed of a test start from nothing.
    _bass.ClearCalls();
  }
  // The tree is released first, while the spies, the look and the animation its field works with
  // still exist. The base's TearDown comes last, after all that was added on top of it is gone.
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    _spies.clear();
    _exit = ObjectSmartPointer<RecordingReceiver>();
    ControlFactory::UnregisterControl("InputTestField");
    TemplateLib::RemoveTemplate("GameFieldHintTemplate");
    // The service holds only a weak pointer to _animation, so it is let go before the animation
    // itself.
    InputField::Look() = ObjectSmartPointer<AnimationService>();
    _animation = ObjectSmartPointer<Animation>();
    PermanentStorage::UndefGlobalName("dev");
    for (const char* name : {"isFullScreen", "LevelNumber"}) {
      // "LevelNumber" was set by SetUp, but "isFullScreen" is not set here and may not exist,
      // hence the question before each removal.
      if (PermanentStorage::IsLocalNameDefined(name)) {
        PermanentStorage::UndefLocalName(name);
      }
    }
    MatchThreeTest::TearDown();
  }

  // Valid only between the loading of the tree in SetUp and its release in TearDown; outside that
  // span Last() is null and this would dereference it.
  static InputField& Field() { return *InputField::Last(); }
  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }

  // A spy under the receiver name, kept until the test ends.
  RecordingReceiver& Spy(const std::string& name) {
    // The first call for a name creates the spy and later calls return the same one, so a test can
    // ask again by name and read what was recorded since SetUp.
    auto found = _spies.find(name);
    if (found == _spies.end()) {
      found = _spies.emplace(name, ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver(name))).first;
    }
    return *found->second.operator->();
  }

  // The screen centre of a cell of the field at (100, 50).
  static Point Centre(int x, int y) {
    // Cells are 44 pixels wide and high. Row 0 is the top one while screen y grows upwards, so the
    // row is flipped: in a field of three rows, cell (1, 1) gives x 100 + 44 + 22 = 166 and y 50 +
    // 44 + 22 = 116, and cell (1, 0) gives y 160.
    return Point(100 + 44 * x + 22, 50 + 44 * (Field()._sizeY - 1 - y) + 22);
  }
  static void Click(const Point& at) {
    // The pointer arrives before it presses, so a click also runs the hover handling of the cell.
    Root().MouseMove(at.x, at.y);
    Root().MouseDown(at.x, at.y);
    Root().MouseUp(at.x, at.y);
  }
  // Presses at a point, moves by (dx, dy) and releases there.
  static void Drag(const Point& at, int dx, int dy) {
    Root().MouseMove(at.x, at.y);
    Root().MouseDown(at.x, at.y);
    Root().MouseMove(at.x + dx, at.y + dy);
    Root().MouseUp(at.x + dx, at.y + dy);
  }
  // The key code travels as a negative number in text: F1, 0x70, is sent as "-112" and 'C' as
  // "-67".
  static void Key(int code) { Root().AcceptMessage(Message("KeyPress", std::to_string(-code))); }

  // The samples played since the last call, by name and pan.
  std::vector<InputPlayed> TakePlayed() {
    std::vector<InputPlayed> played;
    for (const std::string& call : _bass.Calls()) {
      unsigned handle = 0;
      int start = 0, freq = 0, volume = 0, pan = 0, loop = 0;
      // Only a sample call fills all six values; any other recorded call stops the scan early and
      // is skipped.
      if (std::sscanf(call.c_str(), "BASS_SamplePlayEx(%u, %d, %d, %d, %d, %d)", &handle, &start, &freq, &volume, &pan,
                      &loop) == 6) {
        // A handle that is not in the map is not dropped: the lookup adds it with an empty name,
        // so an unexpected sample still shows up in a comparison.
        played.push_back({_sampleNames[static_cast<int>(handle)], pan});
      }
    }
    // Cleared only after the loop, which walks the recorded calls themselves. Tests call this
    // function just to throw away earlier sounds, too.
    _bass.ClearCalls();
    return played;
  }
  std::vector<std::string> TakePlayedNames() {
    std::vector<std::string> names;
    for (const InputPlayed& played : TakePlayed()) {
      names.push_back(played.name);
    }
    return names;
  }

  // Declared before _animation, which is built on it, so it is constructed earlier and destroyed
  // later.
  std::vector<fieldtest::DrawnFrame> _drawn;
  ObjectSmartPointer<Animation> _animation;
  ObjectSmartPointer<RecordingReceiver> _exit;
  std::map<std::string, ObjectSmartPointer<RecordingReceiver>> _spies;
  std::map<int, std::string> _sampleNames;
};

}  // namespace inputtest
