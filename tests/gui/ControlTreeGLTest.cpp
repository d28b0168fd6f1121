// A control tree loaded from a file, updated and drawn every frame through the OpenGL device: the
// read-back shows the drawing order and a press reaching the topmost control only.
#include <string>
#include <vector>

#include "TestControls.h"
#include "app/RenderDevice.h"
#include "core/DataFolder.h"
#include "gui/ControlContainer.h"
#include "gui/MousePosRememberer.h"
#include "support/GLPixelFixture.h"

namespace {

// A filled rectangle of its "color" and "width" x "height" at its absolute position, below its
// children; it takes a press inside it that no control above took.
class ColorRectControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  ColorRectControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _color(xe->GetColorAttribute("color")),
        _width(xe->GetIntAttribute("width")),
        _height(xe->GetIntAttribute("height")) {}

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    FixedChildrenListControl::MouseMove(event);
    RememberMousePos(event->GetMousePos());
  }
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    FixedChildrenListControl::MouseDown(event);
    if (!event->IsMouseCaptured() && IsInside(GetLastMousePos())) {
      event->CaptureMouse();
      guitest::Journal().push_back("pressed " + _id);
    }
  }
  void Draw() override {
    Point at = GetAbsolutePosition();
    Render::device.PushColor(_color);
    Render::device.DrawUntexturedRect(at.x, at.y, _width, _height);
    Render::device.PopColor();
    FixedChildrenListControl::Draw();
  }
  void Update(float dt) override {
    ++_updates;
    FixedChildrenListControl::Update(dt);
  }

  bool IsInside(const Point& p) {
    Point at = GetAbsolutePosition();
    return p.x >= at.x && p.x < at.x + _width && p.y >= at.y && p.y < at.y + _height;
  }

  std::string _id;
  Color _color;
  int _width;
  int _height;
  int _updates = 0;
};

std::string RectElement(const std::string& id, int x, int y, const std::string& color, const std::string& children = "") {
  return "<ColorRectControl id=\"" + id + "\" color=\"" + color + "\" width=\"200\" height=\"200\"><position x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" +
         (children.empty() ? "" : "<children>" + children + "</children>") + "</ColorRectControl>";
}

class ControlTreeGLTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    ControlFactory::RegisterControl("ColorRectControl", &ControlFactory::Construct<ColorRectControl>);
    guitest::Journal().clear();
  }
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    ControlFactory::UnregisterControl("ColorRectControl");
    GLPixelFixture::TearDown();
  }
};

TEST_F(ControlTreeGLTest, ATreeFromAFileDrawsItsLastChildOnTopAndThePressReachesOnlyThatOne) {
  // A red square under a green one that overlaps its upper right quarter, both inside a blue frame.
  _folder.Write("screen.xml", "<ControlContainer>" +
                                  RectElement("frame", 50, 50, "#0000FF",
                                              RectElement("red", 50, 50, "#FF0000") +
                                                  RectElement("green", 150, 150, "#00FF00")) +
                                  "</ControlContainer>");
  LoadControlTree(Core::dataFolder + "screen.xml");
  Begin();
  for (int frame = 0; frame < 3; ++frame) {
    Core::rootContainer->Update(1.0f / 60);
    Core::rootContainer->Draw();
  }
  Core::rootContainer->MouseDown(260, 260);
  Core::rootContainer->MouseUp(260, 260);
  ReadBack();
  EXPECT_EQ(guitest::Journal(), std::vector<std::string>{"pressed green"});
  struct Probe {
    int x, y;
    D3DCOLOR expected;
  };
  const Probe probes[] = {
      {10, 10, GREY},         {60, 60, 0xFF0000FF},   {249, 60, 0xFF0000FF}, {110, 110, 0xFFFF0000},
      {299, 299, 0xFF00FF00}, {250, 250, 0xFF00FF00}, {399, 399, 0xFF00FF00}, {400, 400, GREY},
      {199, 199, 0xFFFF0000},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(At(p.x, p.y), p.expected) << p.x << "," << p.y;
  }
}

}  // namespace
