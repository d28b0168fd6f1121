// Texture-control tests: sample pictures in a small resource list on the GL device, a probe control, trees from text.
#pragma once

#include <map>
#include <string>

#include "SamplePictures.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"
#include "support/GLPixelFixture.h"

namespace texturetest {

// A rectangle "width" x "height" named by its "id", after its children: it captures an uncaptured
// press inside, holds it to the release, and claims an unclaimed move inside; it remembers how the
// last move reached it.
class ProbeControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  ProbeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _width(xe->GetIntAttribute("width")),
        _height(xe->GetIntAttribute("height")) {
    Probes()[_id] = this;
  }
  // A tree that replaces another is built before the old one goes, so a name may be taken over.
  ~ProbeControl() noexcept(false) override {
    if (Probes()[_id] == this) {
      Probes().erase(_id);
    }
  }

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    FixedChildrenListControl::MouseDown(event);
    if (!event->IsMouseCaptured() && IsInside()) {
      event->CaptureMouse();
      _holdsPress = true;
      ++_presses;
    }
  }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override {
    FixedChildrenListControl::MouseUp(event);
    if (event->IsMouseCaptured() && _holdsPress) {
      event->ReleaseMouse();
      _holdsPress = false;
    }
  }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    RememberMousePos(event->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    _sawHandled = event->IsMouseHandled();
    _sawCaptured = event->IsMouseCaptured();
    if (_sawCaptured && _holdsPress) {
      event->ConfirmCapture();
    } else if (!_sawHandled && IsInside()) {
      event->SetMouseHandled();
    }
  }

  bool IsInside() {
    Point p = GetLastMousePos() - GetAbsolutePosition();
    return p.x >= 0 && p.x < _width && p.y >= 0 && p.y < _height;
  }
  // The first of the list: the last child element.
  WeakObjectSmartPointer<Control> Child(size_t index) { return WeakObjectSmartPointer<Control>(_children.at(index)); }

  static std::map<std::string, ProbeControl*>& Probes() {
    static std::map<std::string, ProbeControl*> probes;
    return probes;
  }

  std::string _id;
  int _width;
  int _height;
  bool _holdsPress = false;
  int _presses = 0;
  bool _sawHandled = false;
  bool _sawCaptured = false;
};

inline ProbeControl& Probe(const std::string& id) { return *ProbeControl::Probes().at(id); }

// Elements of the trees: a texture control of a class with a texture id at (x, y) with children,
// and a probe.
inline std::string TextureElement(const std::string& className, const std::string& textureId, int x, int y,
                                  const std::string& children = "") {
  return "<" + className + "><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" +
         (children.empty() ? "" : "<children>" + children + "</children>") + "<texture textureId=\"" + textureId +
         "\"/></" + className + ">";
}
inline std::string ProbeElement(const std::string& id, int x, int y, int width, int height,
                                const std::string& children = "") {
  return "<ProbeControl id=\"" + id + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" +
         (children.empty() ? "" : "<children>" + children + "</children>") + "</ProbeControl>";
}

// The pictures: "test_picture" (100 x 60, a transparent top-left triangle and a hole at x 70..79,
// y 10..19) and "atlas" (64 x 64, opaque) always on the device, "counted" (the atlas) on the device
// only while in use, and the animation "cells" of the atlas's 16 x 16 cells in reading order.
class TextureControlTest : public GLPixelFixture {
 protected:
  void SetUp() override {
    GLPixelFixture::SetUp();
    ControlFactory::RegisterControl("ProbeControl", &ControlFactory::Construct<ProbeControl>);
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(samples::WriteSamplePictures(_folder.File("textures/"), error)) << error;
    _folder.Write("textures.xml",
                  "<Resources>"
                  "<Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"test_picture\" path=\"textures\\test_picture.png\"/>"
                  "<texture id=\"atlas\" path=\"textures\\atlas.png\"/>"
                  "</Textures>"
                  "<Textures upload=\"refcount\" storage=\"disk-preload\">"
                  "<texture id=\"counted\" path=\"textures\\atlas.png\"/>"
                  "</Textures>"
                  "<Animations><OneTextureAnimation id=\"cells\" frameWidth=\"16\" frameHeight=\"16\" count=\"16\">"
                  "<texture upload=\"refcount\" storage=\"disk-preload\" path=\"textures\\atlas.png\"/>"
                  "</OneTextureAnimation></Animations>"
                  "</Resources>");
    Begin();
    Core::resourceManager.LoadFromFile("textures.xml");
  }
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    Core::resourceManager.Clear();
    ControlFactory::UnregisterControl("ProbeControl");
    GLPixelFixture::TearDown();
  }

  // Makes the tree of one root element current, as a screen file does.
  void LoadTree(const std::string& rootElement) {
    _folder.Write("screen.xml", "<ControlContainer>" + rootElement + "</ControlContainer>");
    LoadControlTree("screen.xml");
  }
  // The tree most tests use: a probe "floor" over the whole screen with the given children.
  void LoadOnFloor(const std::string& children) { LoadTree(ProbeElement("floor", 0, 0, 800, 600, children)); }

  // A child of the probe, of a texture control class.
  template <class T>
  T& ChildOf(const std::string& probe, size_t index = 0) {
    return *Probe(probe).Child(index).DynamicCast<T>().operator->();
  }

  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }
  // Clears the screen to the clear colour, draws the tree once and reads the pixels back.
  void Redraw() {
    NextFrame();
    Root().Draw();
    ReadBack();
  }
  static void Click(int x, int y) {
    Root().MouseDown(x, y);
    Root().MouseUp(x, y);
  }
};

}  // namespace texturetest
