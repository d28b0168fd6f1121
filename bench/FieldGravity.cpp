// The match-three field's settling step and refill question on a full 15 × 13 field, beside the plain
// recursive reachability the field's answer replaces.
#include <benchmark/benchmark.h>

#include <string>

#include "core/XmlDocumentRead.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"

namespace {

const std::string FIELD_XML =
    "<RifGameFieldControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"null\"/></RifGameFieldControl>";

// A bare field whose grid the benchmarks set and restore.
class BenchField : public RifGameFieldControl {
 public:
  explicit BenchField(WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(WeakObjectSmartPointer<Control>(), xe, BareField()) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override {}
  void Draw() override {}
  void Update(float) override {}

  // Every cell empty, none born, none locked.
  void SetEmpty() {
    _sizeX = MAX_FIELD_COLUMNS;
    _sizeY = MAX_FIELD_ROWS;
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        FieldCell cell;
        cell._color = EMPTY_CELL;
        cell._hideTime = HIDE_TIME;
        cell._fallSpeed = GetPieceSpeed();
        _index[x][y] = cell;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
      }
    }
  }

  // Locked and free pieces in a checkerboard with the bottom row's locked cells empty: each gap
  // sits under a lock, so it is filled by a slide, whose vacated cell is again under a lock; the
  // chains of slides climb to the top, each slide a pass of its own.
  void SetSlideChains() {
    SetEmpty();
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const bool locked = (x + y) % 2 == 0;
        if (!(locked && y == _sizeY - 1)) {
          _index[x][y]._color = (x + 3 * y) % 5;
          _index[x][y]._locks = locked ? 1 : 0;
        }
      }
    }
    _saved = _index;
  }
  // Back to the saved grid with every piece at rest.
  void Restore() {
    _index = _saved;
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        _pieces[x][y]->StopAnimation();
      }
    }
  }
  int MovingPieces() {
    int moving = 0;
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        moving += _pieces[x][y]->IsMoving() ? 1 : 0;
      }
    }
    return moving;
  }

  // The reachability of every cell as its recursive definition asks it, path by path.
  bool NaiveReachableFromBorn(int x, int y) const {
    if (_index[x][y]._born) {
      return true;
    }
    for (int dx = -1; dx <= 1; ++dx) {
      if (IsCell(x + dx, y - 1) && _index[x + dx][y - 1]._locks == 0 && NaiveReachableFromBorn(x + dx, y - 1)) {
        return true;
      }
    }
    return false;
  }
  bool NaiveHasRefillableEmptyCell() const {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        if (_index[x][y]._color == EMPTY_CELL && NaiveReachableFromBorn(x, y)) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  StaticArray2D<FieldCell, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _saved;
};

// The field's element stays parsed while the field lives.
struct Fixture {
  Fixture() : document(new XmlDocumentRead(FIELD_XML.data(), FIELD_XML.data() + FIELD_XML.size())) {
    field = ObjectSmartPointer<BenchField>(new BenchField(document->GetRoot()));
  }
  ~Fixture() { field = ObjectSmartPointer<BenchField>(); }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<BenchField> field;
};

void BM_ApplyGravitySlideChains(benchmark::State& state) {
  Fixture fixture;
  fixture.field->SetSlideChains();
  for (auto _ : state) {
    fixture.field->Restore();
    fixture.field->ApplyGravity();
  }
  // How many of the 195 pieces the step set falling or sliding.
  state.counters["moving"] = fixture.field->MovingPieces();
}
BENCHMARK(BM_ApplyGravitySlideChains)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the restore alone costs, to subtract from the step above.
void BM_ApplyGravityRestoreOnly(benchmark::State& state) {
  Fixture fixture;
  fixture.field->SetSlideChains();
  for (auto _ : state) {
    fixture.field->Restore();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ApplyGravityRestoreOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every cell empty and no born cell: every path up is walked to the top row before the answer is no.
void BM_HasRefillableEmptyCell(benchmark::State& state) {
  Fixture fixture;
  fixture.field->SetEmpty();
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.field->HasRefillableEmptyCell());
  }
}
BENCHMARK(BM_HasRefillableEmptyCell)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HasRefillableEmptyCellRecursiveBaseline(benchmark::State& state) {
  Fixture fixture;
  fixture.field->SetEmpty();
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.field->NaiveHasRefillableEmptyCell());
  }
}
BENCHMARK(BM_HasRefillableEmptyCellRecursiveBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
