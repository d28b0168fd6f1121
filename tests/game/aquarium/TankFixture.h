// Tank tests: recording items, a floor item, a drag dispatcher and drop targets, and a tank built from a screen file.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "core/Bool.h"
#include "core/CurrentDirectory.h"
#include "core/Float.h"
#include "core/Rect.h"
#include "game/aquarium/BottomControl.h"
#include "game/aquarium/DragDispatcher.h"
#include "game/aquarium/ZOrderControl.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"
#include "support/RenderDeviceFixture.h"

namespace tanktest {

// What the test items, the dispatcher and the targets were told, in order: "<who> <what>".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// An item of a given kind at a fixed place and depth that writes every call the tank makes into the
// journal and saves its own element back (nothing once it was sold).
class TestItem : public ZOrderClientControl {
 public:
  TestItem(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : ZOrderClientControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _kind(xe->GetStringAttribute("kind")),
        _x(xe->GetFloatAttribute("x")),
        _y(xe->GetFloatAttribute("y")),
        _depth(xe->GetFloatAttribute("depth")),
        _wish(xe->GetBoolAttributeOrDef("wish", false)),
        _savesNote(xe->GetBoolAttributeOrDef("savesNote", false)) {}

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override { Note("down"); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override { Note("up"); }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override { Note("move"); }
  void Draw() override { Note("draw"); }
  void Update(float) override {}
  ObjectSmartPointer<XmlElement> SaveToXml() override {
    if (_isSold) {
      return ObjectSmartPointer<XmlElement>();
    }
    ObjectSmartPointer<XmlElement> xml(new XmlElement("TestItem"));
    xml->SetStringAttribute("id", _id);
    xml->SetStringAttribute("kind", _kind);
    xml->SetStringAttribute("x", Float::ToString(_x));
    xml->SetStringAttribute("y", Float::ToString(_y));
    xml->SetStringAttribute("depth", Float::ToString(_depth));
    xml->SetBoolAttribute("wish", _wish);
    ObjectSmartPointer<XmlElement> position(new XmlElement("position"));
    position->SetIntAttribute("x", 0);
    position->SetIntAttribute("y", 0);
    xml->AddChildNode(position);
    if (_savesNote) {
      // A part that the item's constructor never reads.
      xml->AddChildNode(ObjectSmartPointer<XmlElement>(new XmlElement("note")));
      xml->SetBoolAttribute("savesNote", true);
    }
    return xml;
  }
  void OnSellCancelled() override { Note("sell cancelled"); }
  void OnSold() override { Note("sold"); }
  std::string GetKindName() override { return _kind; }
  float GetDepth() override { return _depth; }
  float GetX() override { return _x; }
  float GetY() override { return _y; }
  float GetWidth() override { return 10.0f; }
  float GetHeight() override { return 10.0f; }
  bool ShowWish() override {
    Note("wish");
    return _wish;
  }
  void StopLove() override { Note("stop love"); }
  void MarkSold() override {
    Note("marked sold");
    // As a fish does: its kind no longer matches later sales.
    _kind += "Sold";
    _isSold = true;
  }
  void AcceptTankMessage(const std::string& message) override { Note(message); }

  void Note(const std::string& what) { Journal().push_back(_id + " " + what); }

  std::string _id;
  std::string _kind;
  float _x;
  float _y;
  float _depth;
  bool _wish;
  bool _savesNote;
  bool _isSold = false;
};

// The text with the first occurrence of what replaced by by.
inline std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  return text.replace(text.find(what), what.size(), by);
}

// A stored item element.
inline std::string ItemElement(const std::string& id, const std::string& kind, float x, float y, float depth,
                               bool wish = false) {
  return "<TestItem id=\"" + id + "\" kind=\"" + kind + "\" x=\"" + Float::ToString(x) + "\" y=\"" +
         Float::ToString(y) + "\" depth=\"" + Float::ToString(depth) + "\" wish=\"" + Bool::ToString(wish) +
         "\"><position x=\"0\" y=\"0\"/></TestItem>";
}

// A floor item: its picture is the box "width" x "height" above its foot; "replyTo" makes it a purchase.
class TestBottom : public BottomControl {
 public:
  TestBottom(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : BottomControl(parent, xe), _width(xe->GetIntAttribute("width")), _height(xe->GetIntAttribute("height")) {
    _replyTo = xe->GetStringAttributeOrDef("replyTo", "");
  }
  bool HitTest(int x, int y) override { return 0 <= x && x < _width && 0 <= y && y < _height; }
  void Draw() override { Journal().push_back("item draw"); }
  ObjectSmartPointer<XmlElement> SaveToXml() override { return ObjectSmartPointer<XmlElement>(); }
  std::string GetKindName() override { return "WaterPlant"; }
  float GetX() override { return static_cast<float>(_position.x); }
  float GetY() override { return static_cast<float>(_position.y); }
  float GetWidth() override { return static_cast<float>(_width); }
  float GetHeight() override { return static_cast<float>(_height); }
  void AcceptTankMessage(const std::string& message) override { Journal().push_back("item " + message); }
  const std::string& ReplyTo() const { return _replyTo; }

  int _width;
  int _height;
};

inline std::string BottomElement(int x, int y, bool fog = true, const std::string& replyTo = "") {
  return "<TestBottom width=\"40\" height=\"30\"" + (replyTo.empty() ? std::string() : " replyTo=\"" + replyTo + "\"") +
         "><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><shopItem tankItemId=\"plant\"/><ground groundLine=\"3\"/><fog enabled=\"" + Bool::ToString(fog) +
         "\"/><icon textureId=\"plant_icon\"/></TestBottom>";
}

// The aquarium screen's container: records the drags, names the targets "cancel target" and "sell
// target", and keeps the screen's KEPT_CLEAR rectangle clear, as if a button stood there.
inline const Rect KEPT_CLEAR(600, 0, 100, 50);
class TestDispatcher : public FixedChildrenListControl, public DragDispatcher {
 public:
  TestDispatcher(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe) {}
  void BeginDrag(bool buy) override { Journal().push_back(std::string("dispatcher begin ") + (buy ? "buy" : "own")); }
  void EndDrag(bool buy) override { Journal().push_back(std::string("dispatcher end ") + (buy ? "buy" : "own")); }
  std::string GetDropTargetName(bool buy) override { return buy ? "cancel target" : "sell target"; }
  bool IsKeptClear(const Point& screen) override { return KEPT_CLEAR.Contains(screen); }
  // At once: nothing of the test screens stands after the tank.
  void DrawAbove(WeakObjectSmartPointer<Control> item) override { item->Draw(); }
};

// A named drop target: it journals its messages as "name message" and answers "Is active?", inactive until set.
class TestTarget : public testsupport::RecordingReceiver {
 public:
  explicit TestTarget(const std::string& name) : RecordingReceiver(name) {
    JournalInto(Journal(), " ");
    SetActive(false);
  }
  void SetActive(bool isActive) { answers["Is active?"] = Bool::ToString(isActive); }
};

const char* const TANK = "1 Aquarium bottom";

// The player "Tester" with "Other" beside him; the tank at (0, 0) inside the test dispatcher; "ini.xml"
// with NEXT_WISH_TIME 2 in the current folder; the item classes registered.
class TankTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    _previousDirectory = CurrentDirectory();
    ASSERT_EQ(::chdir(_folder.Path().c_str()), 0);
    _folder.Write("ini.xml", "<ini NEXT_WISH_TIME=\"2.0\"/>");
    ControlFactory::RegisterControl("TestItem", &ControlFactory::Construct<TestItem>);
    ControlFactory::RegisterControl("TestBottom", &ControlFactory::Construct<TestBottom>);
    ControlFactory::RegisterControl("TestDispatcher", &ControlFactory::Construct<TestDispatcher>);
    PermanentStorage::CreatePlayer("Other");
    PermanentStorage::SetActivePlayer("Tester");
    Journal().clear();
  }
  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    ControlFactory::UnregisterControl("TestDispatcher");
    ControlFactory::UnregisterControl("TestBottom");
    ControlFactory::UnregisterControl("TestItem");
    ASSERT_EQ(::chdir(_previousDirectory.c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  // Stores the items as the active player's layout of the tank.
  static void StoreLayout(const std::string& items) {
    PermanentStorage::SetLocalXml(TANK, testsupport::ParseElement("<ZOrderControlState>" + items + "</ZOrderControlState>"));
  }
  // The tank with the attributes and children given, swim box x 50..750, y 100..500.
  static std::string TankElement(const std::string& attributes = "", const std::string& children = "") {
    return "<ZOrderControl minZ=\"0.2\" minY=\"100\" maxY=\"500\" minX=\"50\" maxX=\"750\" "
           "invisibleMinX=\"0\" invisibleMaxX=\"800\" " +
           attributes + "><position x=\"0\" y=\"0\"/><messageReceiver name=\"" + TANK + "\"/>" + children +
           "</ZOrderControl>";
  }
  // Builds the screen: the container of the given class, with its own parts and the controls in it, as elements.
  void LoadScreen(const std::string& container, const std::string& controls, const std::string& parts = "") {
    _folder.Write("screen.xml", "<ControlContainer><" + container + "><position x=\"0\" y=\"0\"/>" + parts +
                                    "<children>" + controls + "</children></" + container + "></ControlContainer>");
    LoadControlTree("screen.xml");
  }
  // Builds the screen of the test dispatcher with only the tank in it.
  void LoadTank(const std::string& attributes = "", const std::string& children = "") {
    LoadScreen("TestDispatcher", TankElement(attributes, children));
  }
  // Releases the screen; the tank saves its layout as it goes.
  static void DropTank() { Core::rootContainer = ObjectSmartPointer<ControlContainer>(); }
  static ZOrderControl& Tank() {
    return *MessageServer::GetReceiver(TANK).DynamicCast<ZOrderControl>().operator->();
  }
  template <class T>
  static T& Item(size_t index) {
    return *Tank().GetChildren().at(index).DynamicCast<T>().operator->();
  }
  // The ids of the tank's items in list order.
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const ObjectSmartPointer<ZOrderClientControl>& item : Tank().GetChildren()) {
      ids.push_back(item.DynamicCast<TestItem>()->_id);
    }
    return ids;
  }
  static void Send(const std::string& message) { MessageServer::SendMessage(TANK, message); }

  // Events straight to the tank, with the capture as given.
  static void Move(int x, int y, bool captured) {
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, captured));
    Tank().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
  }
  // A press with its move before it; whether something captured it.
  static bool Press(int x, int y) {
    Move(x, y, false);
    ObjectSmartPointer<MouseDownEvent> event(new MouseDownEvent(false));
    Tank().MouseDown(WeakObjectSmartPointer<MouseDownEvent>(event));
    return event->IsMouseCaptured();
  }
  // A release of a captured press after a move to (x, y).
  static void Release(int x, int y) {
    Move(x, y, true);
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(true));
    Tank().MouseUp(WeakObjectSmartPointer<MouseUpEvent>(event));
  }

  std::string _previousDirectory;
};

}  // namespace tanktest
