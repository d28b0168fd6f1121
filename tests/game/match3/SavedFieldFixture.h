// Match-three tests: a field whose saved state, timer, hint bubble and counters are in sight, built on the level fixture, with the receivers its dialogs talk to.
#pragma once

#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "core/XmlDocument.h"
#include "gui/MessageReceiver.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"

namespace savedfieldtest {

// The born flags of a cell table, where B stands out among the _.
constexpr bool B = true;
constexpr bool _ = false;

// One cell as a test writes it: colour, born, paint, locks, bonus.
struct Cell {
  int color;
  bool born;
  int paint;
  int locks;
  int bonus;
  bool operator==(const Cell& other) const {
    return color == other.color && born == other.born && paint == other.paint && locks == other.locks &&
           bonus == other.bonus;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "{" << cell.color << "," << cell.born << "," << cell.paint << "," << cell.locks << "," << cell.bonus
             << "}";
}

// The field with everything its saving reads and its restore sets in sight; the messages it
// receives are noted instead of handled.
class SavedField : public fieldleveltest::LevelField {
 public:
  SavedField(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) : LevelField(parent, xe) {}

  void AcceptMessage(const std::string& message) override { messages.push_back(message); }

  // The grid from rows of cells, row 0 first; the level's size follows them.
  void SetCells(const std::vector<std::vector<Cell>>& rows) {
    _sizeY = static_cast<int>(rows.size());
    _sizeX = static_cast<int>(rows[0].size());
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    _allPaints = 0;
    for (int y = 0; y < _sizeY; ++y) {
      for (int x = 0; x < _sizeX; ++x) {
        const Cell& cell = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        FieldCell& target = _index[x][y];
        target._color = cell.color;
        target._born = cell.born;
        target._paint = cell.paint;
        target._locks = cell.locks;
        target._bonus = cell.bonus;
        _allPaints += cell.paint > 0 ? 1 : 0;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
      }
    }
  }
  std::vector<std::vector<Cell>> Cells() const {
    std::vector<std::vector<Cell>> rows;
    for (int y = 0; y < _sizeY; ++y) {
      rows.emplace_back();
      for (int x = 0; x < _sizeX; ++x) {
        const FieldCell& c = _index[x][y];
        rows.back().push_back({c._color, c._born, c._paint, c._locks, c._bonus});
      }
    }
    return rows;
  }
  bool IsPieceAnimating(int x, int y) const { return _pieces[x][y]->IsBusy(); }
  RifPiece& Piece(int x, int y) { return *_pieces[x][y].operator->(); }
  bool HasLook(int x, int y) const { return _pieces[x][y]->GetLook() != NULL; }
  GameTimeCounter& Timer() { return *_gameTimeCounter.operator->(); }
  TimeMultiplier& Multiplier() { return *_timeMultiplier.operator->(); }
  ScoreCounter& Score() { return _levelScore; }
  ScoreCounter& Money() { return _levelMoney; }
  // The bubble on show with this key, arrow point and angle.
  void OpenBubble(const std::string& key, int x, int y, float angle) {
    _isBubbleOpen = true;
    _hintKey = key;
    _arrowX = x;
    _arrowY = y;
    _arrowAngle = angle;
  }

  // The delays of the field's waiting messages, as "receiver: message delay".
  std::vector<std::string> Waiting() const {
    std::vector<std::string> waiting;
    for (const DelayedMessageQueue::DelayedMessage& record : _hintQueue.GetMessages()) {
      waiting.push_back(record.sent.receiver + ": " + record.sent.message + " " + std::to_string(record.delay));
    }
    return waiting;
  }

  using FieldHintMessage::_hintsMap;
  using RifGameFieldControl::_hintQueue;
  using RifGameFieldControl::_hintsBehindBubble;
  using RifGameFieldControl::ShowRestoredHint;
  using RifGameFieldControl::_arrowAngle;
  using RifGameFieldControl::_arrowX;
  using RifGameFieldControl::_arrowY;
  using RifGameFieldControl::_hintKey;
  using RifGameFieldControl::_isBubbleOpen;
  using RifGameFieldControl::_isHintToRestore;
  using RifGameFieldControl::_isHurryUpShown;
  using RifGameFieldControl::_lightningCount;
  using RifGameFieldControl::_lockScoreSum;
  using RifGameFieldControl::_matchCounter;
  using RifGameFieldControl::_pieceScoreSum;
  using RifGameFieldControl::_reshuffleCount;

  std::vector<std::string> messages;
};

class SavedFieldTest : public fieldleveltest::FieldLevelTest {
 protected:
  ~SavedFieldTest() noexcept override {}

  void SetUp() override {
    FieldLevelTest::SetUp();
    PermanentStorage::SetLocalInt("Lap Number", 0);
  }

  // A field built from the sample element; the field before it is gone first, so that what it
  // saved when it went is what the new one restores.
  SavedField& BuildSaved() {
    _field = ObjectSmartPointer<Control>();
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(SampleFieldElement());
    _field = ObjectSmartPointer<Control>(new SavedField(WeakObjectSmartPointer<Control>(), xe));
    xe->CheckAllVisited();
    return Saved();
  }
  SavedField& Saved() { return *_field.DynamicCast<SavedField>()._object; }
  // Drops the field without letting it save, then stores this text as the player's saved field.
  void StoreSavedField(const std::string& text) {
    _field = ObjectSmartPointer<Control>();
    PermanentStorage::SetLocalXml("Game field", testsupport::ParseElement(text));
  }
  static std::string SavedFieldText() {
    return XmlNodeToString(PermanentStorage::GetLocalXml("Game field"));
  }
  std::vector<std::string> LevelIdsOnDisk() {
    std::vector<std::string> ids;
    Saved().GetLevelIds(ids);
    return ids;
  }
};

}  // namespace savedfieldtest
