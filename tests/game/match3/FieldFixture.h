// Match-three tests: a chip look whose frames report how the device draws them, and a bare field with hand-made grids.
#pragma once

#include <string>
#include <vector>

#include "app/RenderDevice.h"
#include "core/ObjectSmartPointer.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "graphics/Animation.h"
#include "graphics/AnimationService.h"
#include "graphics/FRect.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PlayerChangeListener.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace fieldtest {

// One frame drawn: its number, the point it was given, the world translation and the alpha byte.
struct DrawnFrame {
  int frame;
  float x;
  float y;
  float worldX;
  float worldY;
  int alpha;
};

// A frame of the look that journals each draw with the device's state.
class JournalFrame : public Texture {
 public:
  JournalFrame(int frame, std::vector<DrawnFrame>& journal) : _frame(frame), _journal(journal) {}
  void Acquire() override {}
  void Release() override {}
  void Load() override {}
  void Unload() override {}
  Rect GetRectangle() override { return Rect(0, 0, RifPiece::SIZE, RifPiece::SIZE); }
  void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FPoint&) override {}
  void DrawColoredQuad(const FPoint&, const Color&, const FPoint&, const Color&, const FPoint&, const Color&,
                       const FPoint&, const Color&, const FRect&) override {}
  void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FRect&) override {}
  void DrawFloatRect(const FRect&, const FRect&) override {}
  void DrawRect(const Rect&, const FRect&) override {}
  void DrawAtFPoint(const FPoint& p) override {
    D3DMATRIX world;
    Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &world);
    _journal.push_back({_frame, p.GetX(), p.GetY(), world._41, world._42,
                        static_cast<int>(Render::device.GetCurrentColor() >> 24)});
  }
  void Draw(int x, int y) override { DrawAtFPoint(FPoint(x, y)); }
  void DrawRectSilhouette(const Rect&, const FRect&) override {}
  void DrawSilhouette(int, int) override {}
  bool IsPointOpaque(const Point&) override { return true; }
  bool IsPointTransparent(const Point&) override { return false; }

 private:
  int _frame;
  std::vector<DrawnFrame>& _journal;
};

// The 72 frames every chip look has.
class ChipAnimation : public Animation {
 public:
  explicit ChipAnimation(std::vector<DrawnFrame>& journal) {
    for (int i = 0; i < 72; ++i) {
      _frames.push_back(ObjectSmartPointer<JournalFrame>(new JournalFrame(i, journal)));
    }
  }
  void BeginUse() override {}
  void EndUse() override {}
  UsingPointer<Texture> GetFrame(int index) override {
    return UsingPointer<Texture>(WeakObjectSmartPointer<Texture>(_frames.at(static_cast<size_t>(index))));
  }
  int size() override { return static_cast<int>(_frames.size()); }

 private:
  std::vector<ObjectSmartPointer<JournalFrame>> _frames;
};

// The field as its construction starts, without a level; grids are drawn as text rows, the top row
// first: '#' a hole, '.' an empty cell, 'o' an empty born cell, a digit a chip of that colour, and
// 'A' to 'I' a born cell with a chip of colour 0 to 8.
class GridField : public RifGameFieldControl {
 public:
  GridField(WeakObjectSmartPointer<XmlElement> xe, ObjectSmartPointer<AnimationService> look)
      : RifGameFieldControl(WeakObjectSmartPointer<Control>(), xe, BareField()), _look(look) {}

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override { IgnoreMouse(event); }
  void Draw() override {}
  void Update(float) override {}

  void SetGrid(const std::vector<std::string>& rows) {
    _sizeY = static_cast<int>(rows.size());
    _sizeX = static_cast<int>(rows.at(0).size());
    _pieces.Resize(_sizeX, _sizeY, ObjectSmartPointer<RifPiece>());
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        const char c = rows.at(static_cast<size_t>(y)).at(static_cast<size_t>(x));
        FieldCell cell;
        const bool bornChip = 'A' <= c && c <= 'I';
        cell._color = c == '#' ? NO_CELL : (c == '.' || c == 'o') ? EMPTY_CELL : bornChip ? c - 'A' : c - '0';
        cell._born = c == 'o' || bornChip;
        cell._hideTime = HIDE_TIME;
        cell._fallSpeed = GetPieceSpeed();
        _index[x][y] = cell;
        _pieces[x][y] = c == '#' ? ObjectSmartPointer<RifPiece>(new RifPiece())
                                 : ObjectSmartPointer<RifPiece>(new RifPiece(_look, 0, 0));
      }
    }
  }

  FieldCell& Cell(int x, int y) { return _index[x][y]; }
  RifPiece& Piece(int x, int y) { return *_pieces[x][y].operator->(); }
  ObjectSmartPointer<RifPiece> PiecePointer(int x, int y) { return _pieces[x][y]; }
  float Phase(int x, int y) const { return _appearWave._phases[x][y]; }
  const FlarePosition& AppearClock() const { return *_appearWave._clock.operator->(); }
  float IdleInterval() const { return _idleInterval; }
  using RifGameFieldControl::ChooseIdleInterval;

 private:
  ObjectSmartPointer<AnimationService> _look;
};

// A device that records, a chip look of 72 journalled frames, and a bare field at (100, 50).
class FieldTest : public RenderDeviceFixture {
 protected:
  // The pointers are all released by TearDown.
  ~FieldTest() noexcept override {}

  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    _animation = ObjectSmartPointer<Animation>(new ChipAnimation(_drawn));
    _look = ObjectSmartPointer<AnimationService>(new AnimationService(WeakObjectSmartPointer<Animation>(_animation)));
    _element = testsupport::ParseElement(
        "<RifGameFieldControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"GameField\"/>"
        "</RifGameFieldControl>");
    _field = ObjectSmartPointer<GridField>(new GridField(WeakObjectSmartPointer<XmlElement>(_element), _look));
  }
  void TearDown() override {
    _field = ObjectSmartPointer<GridField>();
    _look = ObjectSmartPointer<AnimationService>();
    _animation = ObjectSmartPointer<Animation>();
    RenderDeviceFixture::TearDown();
  }

  GridField& Field() { return *_field.operator->(); }
  // A piece of the look, apart from any field.
  ObjectSmartPointer<RifPiece> NewPiece() { return ObjectSmartPointer<RifPiece>(new RifPiece(_look, 0, 0)); }

  std::vector<DrawnFrame> _drawn;
  ObjectSmartPointer<Animation> _animation;
  ObjectSmartPointer<AnimationService> _look;
  ObjectSmartPointer<XmlElement> _element;
  ObjectSmartPointer<GridField> _field;
};

}  // namespace fieldtest
