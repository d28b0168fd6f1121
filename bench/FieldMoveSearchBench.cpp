// The match-three field's search for a possible move on a full 15 × 13 level, with the cache cleared before every search.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"

namespace {

const std::string FIELD_XML =
    "<RifGameFieldControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"null\"/></RifGameFieldControl>";

// A bare field whose whole grid holds chips of colours the benchmark sets.
class SearchField : public RifGameFieldControl {
 public:
  explicit SearchField(WeakObjectSmartPointer<XmlElement> xe)
      : RifGameFieldControl(WeakObjectSmartPointer<Control>(), xe, BareField()) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override {}
  void Draw() override {}
  void Update(float) override {}

  template <class Colour>
  void SetColours(Colour colour) {
    _sizeX = MAX_FIELD_COLUMNS;
    _sizeY = MAX_FIELD_ROWS;
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        FieldCell cell;
        cell._color = colour(x, y);
        _index[x][y] = cell;
        _pieces[x][y] = ObjectSmartPointer<RifPiece>(new RifPiece());
      }
    }
  }
  bool Search() {
    _hasPossibleMove = false;
    return FindPossibleMove();
  }
};

struct Fixture {
  Fixture() : document(new XmlDocumentRead(FIELD_XML.data(), FIELD_XML.data() + FIELD_XML.size())) {
    field = ObjectSmartPointer<SearchField>(new SearchField(document->GetRoot()));
  }
  ~Fixture() { field = ObjectSmartPointer<SearchField>(); }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<SearchField> field;
};

// Colour (x + 2y) mod 5: any three cells in a line hold at most one of a colour, so no swap makes a
// run and every pair of neighbours is tried: the search's longest case.
void BM_FindPossibleMoveNoMove(benchmark::State& state) {
  Fixture fixture;
  fixture.field->SetColours([](int x, int y) { return (x + 2 * y) % 5; });
  if (fixture.field->Search()) {
    state.SkipWithError("the pattern has a move");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.field->Search());
  }
}
BENCHMARK(BM_FindPossibleMoveNoMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Five colours drawn at random, as a level starts: many candidates, one drawn.
void BM_FindPossibleMoveRandomField(benchmark::State& state) {
  Fixture fixture;
  math::SeedRandom(1);
  fixture.field->SetColours([](int, int) { return math::RandomNumber() % 5; });
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.field->Search());
  }
}
BENCHMARK(BM_FindPossibleMoveRandomField)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
