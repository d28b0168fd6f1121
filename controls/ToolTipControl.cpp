// ToolTipControl: reading the nine-patch, measuring and placing the box, and drawing it under its content.
#include "controls/ToolTipControl.h"

#include <algorithm>
#include <vector>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"

namespace {

// The mouse mode keeps the box inside these screen limits.
const int LEFT_LIMIT = 10;
const int RIGHT_LIMIT = 790;
const int BOTTOM_LIMIT = 10;
const int TOP_LIMIT = 590;
const int GAP_BELOW_POINTER = 30;  // between the pointer and the top edge of a box below it
const int GAP_ABOVE_POINTER = 10;  // between the pointer and the bottom edge of a box above it

}  // namespace

ToolTipControl::ToolTipControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : InscribableConsumer(parent, xe),
      _x{0, 0, 0, 0},
      _y{0, 0, 0, 0},
      _origin(0, 0),
      _extraOrigin(0, 0) {
  static constexpr DataWord<Mode> MODE_WORDS[] = {{"mouse-moving-down-right", MOUSE_MODE},
                                                  {"parent-center-middle", CENTER_MIDDLE_MODE},
                                                  {"parent-center-bottom", CENTER_BOTTOM_MODE},
                                                  {"parent-right-top", RIGHT_TOP_MODE}};
  _mode = ReadChoice(xe, "mode", MODE_WORDS);
  _texture = Core::resourceManager.GetTexture(xe->GetRequiredChild("texture")->GetStringAttribute("textureId"));
  WeakObjectSmartPointer<XmlElement> indent = xe->GetRequiredChild("indent");
  _indentLeft = ReadAttribute(indent, "left", bounds::COORDINATE);
  _indentRight = ReadAttribute(indent, "right", bounds::COORDINATE);
  _indentTop = ReadAttribute(indent, "top", bounds::COORDINATE);
  _indentBottom = ReadAttribute(indent, "bottom", bounds::COORDINATE);
  // Each border is at least a pixel, and the two of a side leave at least a pixel of the texture between them.
  Rect rect = _texture.GetPointer()->GetRectangle();
  const int textureWidth = rect.width;
  const int textureHeight = rect.height;
  WeakObjectSmartPointer<XmlElement> fixed = xe->GetRequiredChild("fixed");
  _fixedLeft = ReadAttribute(fixed, "left", Between(1, textureWidth - 1));
  _fixedRight = ReadAttribute(fixed, "right", Between(1, textureWidth - 1 - _fixedLeft));
  _fixedTop = ReadAttribute(fixed, "top", Between(1, textureHeight - 1));
  _fixedBottom = ReadAttribute(fixed, "bottom", Between(1, textureHeight - 1 - _fixedTop));
  _u[0] = 0;
  _u[1] = static_cast<float>(_fixedLeft) / textureWidth;
  _u[2] = 1 - static_cast<float>(_fixedRight) / textureWidth;
  _u[3] = 1;
  _v[0] = 0;
  _v[1] = static_cast<float>(_fixedBottom) / textureHeight;
  _v[2] = 1 - static_cast<float>(_fixedTop) / textureHeight;
  _v[3] = 1;
  Assert(_u[0] < _u[1] && _u[1] < _u[2] && _u[2] < _u[3]);
  Assert(_v[0] < _v[1] && _v[1] < _v[2] && _v[2] < _v[3]);

  // The consumer's collection is closed by now, so nothing inscribable in here sizes the box.
  WeakObjectSmartPointer<XmlElement> extra = xe->GetFirstChildElement("extra");
  if (extra != NULL) {
    _extra = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), GetRequiredFirstChild(extra));
  }
}

ToolTipControl::~ToolTipControl() noexcept(false) { _extra = ObjectSmartPointer<Control>(); }

template <class Call>
void ToolTipControl::WithExtra(const Call& call) {
  if (_extra == NULL) {
    return;
  }
  const Point saved = _origin;
  _origin = _extraOrigin;
  _isInExtra = true;
  call(*_extra.operator->());
  _isInExtra = false;
  _origin = saved;
}

Rect ToolTipControl::GetOwnRectangle() {
  return _isInExtra ? Rect() : Rect(_x[0], _y[0], _x[3] - _x[0], _y[3] - _y[0]);
}

void ToolTipControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  WithExtra([&event](Control& extra) { extra.MouseDown(event); });
}

void ToolTipControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  WithExtra([&event](Control& extra) { extra.MouseUp(event); });
}

void ToolTipControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  Place(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  WithExtra([&event](Control& extra) { extra.MouseMove(event); });
}

void ToolTipControl::Update(float dt) {
  FixedChildrenListControl::Update(dt);
  WithExtra([dt](Control& extra) { extra.Update(dt); });
}

Point ToolTipControl::GetAbsolutePosition() { return _origin; }

Rect ToolTipControl::GetContentBox() {
  const Point saved = _origin;
  _origin = Point(0, 0);
  std::vector<FPoint> points;
  GetPoints(points);
  _origin = saved;
  Assert(points.size() != 0);
  float minXf = points[0].GetX();
  float maxXf = minXf;
  float minYf = points[0].GetY();
  float maxYf = minYf;
  for (const FPoint& p : points) {
    minXf = std::min(minXf, p.GetX());
    maxXf = std::max(maxXf, p.GetX());
    minYf = std::min(minYf, p.GetY());
    maxYf = std::max(maxYf, p.GetY());
  }
  const int minX = static_cast<int>(minXf);
  const int maxX = static_cast<int>(maxXf);
  const int minY = static_cast<int>(minYf);
  const int maxY = static_cast<int>(maxYf);
  Assert(minX < maxX);
  Assert(minY < maxY);
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

void ToolTipControl::Place(const Point& mouse) {
  const Rect box = GetContentBox();
  // A box narrower or lower than its borders (a small content, small or negative indents) is drawn as
  // wide and as high as they are and a pixel, so that the grid keeps its order whatever the data.
  const int drawingWidth = std::max(_indentLeft + _indentRight + box.width, _fixedLeft + _fixedRight + 1);
  const int drawingHeight = std::max(_indentTop + _indentBottom + box.height, _fixedTop + _fixedBottom + 1);
  const Point anchor = Control::GetAbsolutePosition();
  int x0 = 0;
  int y0 = 0;
  if (_mode == MOUSE_MODE) {
    x0 = mouse.x;
    if (x0 + drawingWidth > RIGHT_LIMIT) {
      // A box too wide for the room left of the limit still starts at the left limit, and overhangs on the right.
      x0 = std::max(RIGHT_LIMIT - drawingWidth, LEFT_LIMIT);
    }
    y0 = mouse.y - drawingHeight - GAP_BELOW_POINTER;
    if (y0 < BOTTOM_LIMIT) {
      y0 = mouse.y + GAP_ABOVE_POINTER;
      // Near the top of the screen the box above the pointer is pushed down below the top limit,
      // over the pointer, rather than drawn off the screen; a box taller than the room stays at the bottom limit.
      if (y0 + drawingHeight >= TOP_LIMIT) {
        y0 = std::max(TOP_LIMIT - 1 - drawingHeight, BOTTOM_LIMIT);
      }
    }
  } else if (_mode == CENTER_MIDDLE_MODE) {
    x0 = anchor.x - drawingWidth / 2;
    y0 = anchor.y - drawingHeight / 2;
  } else if (_mode == CENTER_BOTTOM_MODE) {
    x0 = anchor.x - drawingWidth / 2;
    y0 = anchor.y;
  } else {
    x0 = anchor.x - drawingWidth;
    y0 = anchor.y - drawingHeight;
  }

  Assert(_fixedLeft + _fixedRight < drawingWidth);
  _x[0] = x0;
  _x[1] = x0 + _fixedLeft;
  _x[2] = x0 + drawingWidth - _fixedRight;
  _x[3] = x0 + drawingWidth;
  Assert(_x[0] < _x[1] && _x[1] < _x[2] && _x[2] < _x[3]);
  Assert(_fixedBottom + _fixedTop < drawingHeight);
  _y[0] = y0;
  _y[1] = y0 + _fixedBottom;
  _y[2] = y0 + drawingHeight - _fixedTop;
  _y[3] = y0 + drawingHeight;
  Assert(_y[0] < _y[1] && _y[1] < _y[2] && _y[2] < _y[3]);

  _origin = Point(x0 + _indentLeft - box.x, y0 + _indentBottom - box.y);
  if (_mode == CENTER_MIDDLE_MODE) {
    _extraOrigin = Point(x0 + drawingWidth / 2, y0 + _indentBottom);
  } else if (_mode == CENTER_BOTTOM_MODE) {
    _extraOrigin = Point(x0 + drawingWidth / 2 - box.width / 2 - box.x, y0 + _indentBottom);
  }
}

void ToolTipControl::Draw() {
  Texture* texture = _texture.GetPointer().operator->();
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      texture->DrawFloatRect(FRect(static_cast<float>(_x[j]), static_cast<float>(_x[j + 1]),
                                   static_cast<float>(_y[i]), static_cast<float>(_y[i + 1])),
                             FRect(_u[j], _u[j + 1], _v[i], _v[i + 1]));
    }
  }
  FixedChildrenListControl::Draw();
  WithExtra([](Control& extra) { extra.Draw(); });
}
