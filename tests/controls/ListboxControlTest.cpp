// List box: value order, the slot window of the scroll part, clicks and double clicks, keys and the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollPanelFixture.h"
#include "controls/ListboxControl.h"
#include "controls/MutableChildrenListControl.h"
#include "gui/MousePosRememberer.h"

namespace {

using testsupport::RecordingReceiver;
using scrolltest::Lines;

// One item: a 100 x 20 area at its position that claims moves over it, captures presses on it and
// sends "click on <value>" to its list box at the release of its press.
class ItemControl : public Control, public MousePosRememberer {
 public:
  // The list box fills in value and listbox through the template, while active is fixed in the
  // template text. _isActive therefore tells which of the two item templates an item was made
  // from.
  ItemControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : Control(parent, xe),
        _value(xe->GetStringAttribute("value")),
        _listbox(xe->GetStringAttribute("listbox")),
        _isActive(xe->GetBoolAttribute("active")) {}

  // A press event brings no position, so the test uses the one remembered from the last MouseMove.
  // A move to the item must come before the press.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    if (!event->IsMouseCaptured() && IsInside()) {
      event->CaptureMouse();
      _holdsPress = true;
    }
  }
  // Only the item that took the press answers, and the position is not checked again, so a release
  // outside the item still counts as a click. The message goes out last: the item touches none of
  // its members afterwards, whatever the list box does with its items in response.
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override {
    if (_holdsPress) {
      _holdsPress = false;
      event->ReleaseMouse();
      MessageServer::SendMessage(_listbox, "click on " + _value);
    }
  }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    // Remembered even when another control has handled the move, so that a later press is judged
    // by the newest position.
    RememberMousePos(event->GetMousePos());
    if (!event->IsMouseHandled() && IsInside()) {
      event->SetMouseHandled();
    }
  }
  void Draw() override {}
  void Update(float) override {}

  // The upper bounds are exclusive: y runs from 0 to 19, so items placed 20 apart share no pixel
  // and a point belongs to one item at most.
  bool IsInside() {
    Point p = GetLastMousePos() - GetAbsolutePosition();
    return p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 20;
  }

  std::string _value;
  std::string _listbox;
  bool _isActive;
  bool _holdsPress = false;
};

// The names in square brackets are placeholders that the list box fills in. With the list box
// named "L", the panel registers as "L vScroll" and its list as "L mutable", the names the fixture
// looks them up by. The checkpoints are the resting places of the panel, starting at 0: ten values
// give six of them, 0 to 100 in steps of 20.
const char* const SCROLL_TEMPLATE =
    "<VScrollPanelControl speed=\"1000\" storageMode=\"object\" isButtonDispatcher=\"true\">"
    "<position x=\"0\" y=\"[scrollY]\"/><messageReceiver name=\"[vScrollName]\"/>"
    "<checkpoints base=\"0\" difference=\"[difference]\" amount=\"[amount]\"/>"
    "<children><MutableChildrenListControl><position x=\"0\" y=\"0\"/>"
    "<messageReceiver name=\"[mutableListName]\"/></MutableChildrenListControl></children>"
    "</VScrollPanelControl>";

// The two item templates differ in this one attribute. Value, list box name and y stay
// placeholders until the list box makes an item.
std::string ItemTemplate(const char* active) {
  return std::string("<ItemControl value=\"[value]\" listbox=\"[listboxId]\" active=\"") + active +
         "\"><position x=\"0\" y=\"[y]\"/></ItemControl>";
}

// Item distance 20, window of slots 0 .. 4, the list box at (0, 300): slot s of the panel at y
// stands at 300 - 20 s on the screen.
const char* const LISTBOX =
    "<ListboxControl><position x=\"0\" y=\"300\"/><messageReceiver name=\"L\"/>"
    "<templates activeItemTemplate=\"activeItem\" normalItemTemplate=\"normalItem\" scrollTemplate=\"scroll\"/>"
    "<dimensions itemDistance=\"-20\" minActiveIndex=\"0\" maxActiveIndex=\"4\"/>"
    "<doubleClickMessage value=\"open it\" receiver=\"opener\"/></ListboxControl>";

// Already in the order in which the list box sorts, so the index of a value here is also the index
// of its item, and the tests use TEN[k] as the expected value.
const Lines TEN = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

// Windows virtual-key numbers. KEY_LEFT stands for a key that the list box does not act on.
const int KEY_PAGE_UP = 0x21, KEY_PAGE_DOWN = 0x22, KEY_END = 0x23, KEY_HOME = 0x24, KEY_LEFT = 0x25, KEY_UP = 0x26,
          KEY_DOWN = 0x28;

// Sets up one list box named "L" and drives it from both sides: messages go by receiver name,
// while pointer, key and update calls go straight to the control.
class ListboxTest : public testsupport::StorageFolderTest {
 protected:
  // An overriding destructor may not have a looser exception specification than the one in the
  // base class, and an implicit destructor takes its specification from the members. Writing
  // noexcept settles this whatever the smart pointers declare.
  ~ListboxTest() noexcept override {}

  // The control names and templates are registered first, since the list box refers to the
  // templates by name. The two recording receivers also exist before it, so a message sent to them
  // finds its target.
  void SetUp() override {
    StorageFolderTest::SetUp();
    ControlFactory::RegisterControl("ItemControl", &ControlFactory::Construct<ItemControl>);
    ControlFactory::RegisterControl("HoverControl", &ControlFactory::Construct<scrolltest::HoverControl>);
    TemplateLib::AddTemplate("scroll", testsupport::ParseElement(SCROLL_TEMPLATE));
    TemplateLib::AddTemplate("activeItem", testsupport::ParseElement(ItemTemplate("true")));
    TemplateLib::AddTemplate("normalItem", testsupport::ParseElement(ItemTemplate("false")));
    _dispatcher = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("L vScroll button dispatcher"));
    _opener = ObjectSmartPointer<RecordingReceiver>(new RecordingReceiver("opener"));
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(LISTBOX);
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
  }
  // The list box goes first, while its receivers, templates and control names are still there.
  // Registrations and templates are shared by the whole process, so they have to be removed before
  // the next test adds the same names again.
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    _dispatcher = ObjectSmartPointer<RecordingReceiver>();
    _opener = ObjectSmartPointer<RecordingReceiver>();
    for (const char* name : {"scroll", "activeItem", "normalItem"}) {
      TemplateLib::RemoveTemplate(name);
    }
    ControlFactory::UnregisterControl("ItemControl");
    ControlFactory::UnregisterControl("HoverControl");
    StorageFolderTest::TearDown();
  }

  ListboxControl& Listbox() { return *_control.DynamicCast<ListboxControl>()._object; }
  static void Send(const std::string& message) { MessageServer::SendMessage("L", message); }
  static std::string Ask(const std::string& query) { return MessageServer::SendMessageReply("L", query); }

  // The order matters: values can be added only while none is active, so "clear" has to come first
  // for a second Fill in one test. The items are built by "set active", not by the adds.
  static void Fill(const Lines& values, const std::string& active) {
    Send("clear");
    for (const std::string& value : values) {
      Send("add normal " + value);
    }
    Send("set active " + active);
  }

  // Looked up by name on each call, so the result is the panel registered at that moment.
  static CommonScrollPanelControl& Panel() {
    return *MessageServer::GetReceiver("L vScroll").DynamicCast<CommonScrollPanelControl>().operator->();
  }
  // 0 shows the first values, and y grows as the window moves to later ones. With ten values and
  // five slots the last resting place is 100.
  static int ScrollY() { return Panel().GetInParentPos().y; }
  // The slot of the item with index k.
  static int Slot(int k) { return (k * 20 - ScrollY()) / 20; }

  // The items bottom first: "value" or "*value" for the active one, with their places checked.
  static Lines Items() {
    Lines items;
    int k = 0;
    WeakObjectSmartPointer<MutableChildrenListControl> list =
        MessageServer::GetReceiver("L mutable").DynamicCast<MutableChildrenListControl>();
    for (const ObjectSmartPointer<Control>& child : list->GetChildren()) {
      const ItemControl& item = *child.DynamicCast<ItemControl>().operator->();
      // The place is relative to the list inside the panel, so it does not depend on scrolling.
      // Item 3 is expected at -60, above item 0, because y grows downwards and the item distance
      // is negative.
      EXPECT_EQ(item.GetInParentPos(), Point(0, -20 * k)) << item._value;
      items.push_back((item._isActive ? "*" : "") + item._value);
      ++k;
    }
    return items;
  }

  void Move(int x, int y) { Listbox().MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(x, y, false))); }
  // A press and release at the screen point of the item with index k.
  void ClickItem(int k, bool isDouble = false) {
    // Aims 5 pixels below the top edge of the item. With the panel at 0, item 3 covers y 240 to
    // 259 and the point is 245. The move must come first, because the press and the release carry
    // no position.
    Move(10, 300 + ScrollY() - 20 * k + 5);
    // A double click arrives in place of the second press, as a kind of MouseDownEvent. Both start
    // uncaptured, since an item ignores a press that is already captured.
    Listbox().MouseDown(isDouble ? ObjectSmartPointer<MouseDownEvent>(new MouseDoubleClickEvent(false))
                                 : ObjectSmartPointer<MouseDownEvent>(new MouseDownEvent(false)));
    Listbox().MouseUp(ObjectSmartPointer<MouseUpEvent>(new MouseUpEvent(true)));
  }
  // Whether the list box marked the key handled.
  bool Key(int code) {
    // The point (500, 500) lies outside the 100 pixel wide items, so no item takes part in the key
    // press.
    ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(500, 500, false, code));
    Listbox().MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(key));
    return key->IsHandled();
  }
  void Wheel(bool isUp) {
    // The point (10, 305) is over the item in slot 0 when the panel is at rest. Turning down moves
    // the window to later values, turning up to earlier ones.
    Listbox().MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseWheelEvent(10, 305, false, isUp)));
  }
  // Updates for a second, time enough for the panel to settle.
  void Run() {
    for (int i = 0; i < 60; ++i) {
      Listbox().Update(1.0f / 60);
    }
  }

  ObjectSmartPointer<Control> _control;
  ObjectSmartPointer<RecordingReceiver> _dispatcher;
  ObjectSmartPointer<RecordingReceiver> _opener;
};

// The bytes are compared as unsigned: "B" is 0x42, "a" is 0x61 and the last one 0xC0. Compared as
// signed characters, 0xC0 would be negative and come first.
TEST_F(ListboxTest, ValuesAreShownInByteOrderWhateverTheOrderTheyCameIn) {
  // "\xC0" is a windows-1251 capital letter, above every ASCII byte.
  Fill({"b", "\xC0", "ab", "B", "a"}, "b");
  EXPECT_EQ(Items(), (Lines{"B", "a", "ab", "*b", "\xC0"}));
  EXPECT_EQ(Ask("get active"), "b");
  EXPECT_EQ(Ask("is empty"), "false");
}

TEST_F(ListboxTest, TheActiveValueStandsMidWindowOrThePageIsPushedAgainstAnEnd) {
  struct Row {
    Lines values;
    int active;
    int slot;
    int scrollY;
    size_t amount;
  };
  // The rows fit this rule: the window starts at the active index minus 2, held between 0 and the
  // number of values minus 5. Index 7 gives 5, so y is 100 and the slot is 2. Index 9 would give
  // 7, is held at 5 and lands in slot 4. Index 1 would give -1 and is held at 0. Three values fit
  // the window and leave one checkpoint.
  const Row rows[] = {
      {TEN, 7, 2, 100, 6},
      {TEN, 9, 4, 100, 6},
      {TEN, 0, 0, 0, 6},
      {TEN, 4, 2, 40, 6},
      {TEN, 1, 1, 0, 6},
      {TEN, 8, 3, 100, 6},
      {{"x", "y", "z"}, 0, 0, 0, 1},
      {{"x", "y", "z"}, 1, 1, 0, 1},
      {{"x", "y", "z"}, 2, 2, 0, 1},
  };
  for (const Row& row : rows) {
    Fill(row.values, row.values[row.active]);
    // No update has run since Fill, so the panel has to be placed at once and not glide there.
    EXPECT_EQ(ScrollY(), row.scrollY) << row.values[row.active];
    EXPECT_EQ(Slot(row.active), row.slot) << row.values[row.active];
    EXPECT_EQ(Panel().GetCheckpoints().size(), row.amount) << row.values[row.active];
    EXPECT_EQ(*Panel().GetCheckpoints().rbegin(), 20 * (static_cast<int>(row.amount) - 1));
    Lines expected = row.values;
    expected[row.active] = "*" + expected[row.active];
    EXPECT_EQ(Items(), expected);
  }
}

TEST_F(ListboxTest, ClearLeavesTheEmptyScrollPartAndNoItems) {
  EXPECT_EQ(Ask("is empty"), "true");
  Fill(TEN, "h");
  Send("clear");
  EXPECT_EQ(Ask("is empty"), "true");
  EXPECT_EQ(Items(), Lines{});
  EXPECT_EQ(Panel().GetCheckpoints(), std::set<int>{0});
  Run();
  // The getter returns an empty string when nothing is active, whereas the message "get active"
  // ends the process in that state.
  EXPECT_EQ(Listbox().GetActiveValue(), "");
  Send("add normal q");
  EXPECT_EQ(Items(), Lines{}) << "nothing is shown before a value is made active";
}

// Removing "b" at index 1 makes "c" active, which moves up to that index. Removing "c", by then
// the last, falls back to "a". At least one value must remain, as the misuse cases show.
TEST_F(ListboxTest, RemovingTheActiveValueActivatesTheNextOrTheNewLast) {
  Fill({"a", "b", "c"}, "b");
  Send("remove active");
  EXPECT_EQ(Items(), (Lines{"a", "*c"}));
  Send("remove active");
  EXPECT_EQ(Items(), (Lines{"*a"}));
}

TEST_F(ListboxTest, ArrowKeysStepTheActiveValueAndScrollOneSlotWhenItLeavesTheWindow) {
  struct Row {
    int start;
    std::vector<int> keys;
    int active;
    int scrollY;  // after settling
    bool handled;
  };
  // Start 7 stands at y 100 in slot 2: two steps up reach slot 0 without scrolling, and the third
  // scrolls to 80. A page key moves by four values, one less than the window: from 3 at y 20 it
  // goes to 7, and the panel follows to 60. Arrows, Home and End count as handled even when
  // nothing can move; the page keys do not.
  const Row rows[] = {
      {0, {KEY_UP}, 0, 0, true},
      {9, {KEY_DOWN}, 9, 100, true},
      {7, {KEY_UP, KEY_UP}, 5, 100, true},
      {7, {KEY_UP, KEY_UP, KEY_UP}, 4, 80, true},
      {2, {KEY_DOWN, KEY_DOWN, KEY_DOWN}, 5, 20, true},
      {7, {KEY_HOME}, 0, 0, true},
      {2, {KEY_END}, 9, 100, true},
      {0, {KEY_PAGE_DOWN}, 4, 0, false},
      {9, {KEY_PAGE_UP}, 5, 100, false},
      {0, {KEY_PAGE_UP}, 0, 0, false},
      {3, {KEY_PAGE_DOWN}, 7, 60, false},
      {4, {KEY_LEFT}, 4, 40, false},
  };
  for (const Row& row : rows) {
    Fill(TEN, TEN[row.start]);
    bool handled = false;
    for (int key : row.keys) {
      // Keeps the answer for the last key only. No update runs between the keys of a row, so they
      // also arrive while the panel may still be on its way.
      handled = Key(key);
    }
    Run();
    EXPECT_EQ(Listbox().GetActiveValue(), TEN[row.active]) << "from " << row.start << " key " << row.keys.back();
    EXPECT_EQ(ScrollY(), row.scrollY) << "from " << row.start << " key " << row.keys.back();
    EXPECT_EQ(handled, row.handled) << "from " << row.start << " key " << row.keys.back();
    EXPECT_GE(Slot(row.active), 0);
    EXPECT_LE(Slot(row.active), 4);
  }
}

// Two steps up take "f" to "d" in slot 0 with the panel still at 60. The third leaves the window:
// the panel is due at 40 and stands at 59 before any update has run.
TEST_F(ListboxTest, AnArrowKeyThatScrollsShiftsTheDrawnPanelAPixelAtOnce) {
  Fill(TEN, "f");  // slot 2 at y 60
  Key(KEY_UP);
  Key(KEY_UP);
  EXPECT_EQ(ScrollY(), 60);
  Key(KEY_UP);
  EXPECT_EQ(ScrollY(), 59);
  EXPECT_EQ(Listbox().GetActiveValue(), "c");
  Run();
  EXPECT_EQ(ScrollY(), 40);
}

// At y 20 the window starts at index 1, so "a" drops out and "b" becomes active. Back at 0, "b" is
// in slot 1 and stays. From the other end, "j" at y 100 falls into slot 5 at y 80 and gives way to
// "i". Two turns without an update between them add up to 40, where index 6, "g", is the last
// value inside.
TEST_F(ListboxTest, TheWheelMovesTheActiveValueOnlyOnceItsItemLeavesTheWindowByAWholeSlot) {
  Fill(TEN, "a");
  const CommonScrollPanelControl* panel = &Panel();
  Wheel(false);
  Run();
  EXPECT_EQ(ScrollY(), 20);
  EXPECT_EQ(Listbox().GetActiveValue(), "b");
  EXPECT_EQ(&Panel(), panel) << "only the items are rebuilt";
  Wheel(true);
  Run();
  EXPECT_EQ(ScrollY(), 0);
  EXPECT_EQ(Listbox().GetActiveValue(), "b") << "slot 1 is inside the window";
  Fill(TEN, "j");
  Wheel(true);
  Run();
  EXPECT_EQ(ScrollY(), 80);
  EXPECT_EQ(Listbox().GetActiveValue(), "i");
  Wheel(true);
  Wheel(true);
  Run();
  EXPECT_EQ(ScrollY(), 40);
  EXPECT_EQ(Listbox().GetActiveValue(), "g");
  EXPECT_EQ(Items(), (Lines{"a", "b", "c", "d", "e", "f", "*g", "h", "i", "j"}));
}

// Making "d" active by message would move the panel to 20; the click leaves it at 0. The change is
// complete when the release returns, with no update needed.
TEST_F(ListboxTest, AClickActivatesTheItemAfterItsReleaseWithoutScrolling) {
  Fill(TEN, "a");
  ClickItem(3);
  EXPECT_EQ(Listbox().GetActiveValue(), "d");
  EXPECT_EQ(Items(), (Lines{"a", "b", "c", "*d", "e", "f", "g", "h", "i", "j"}));
  EXPECT_EQ(ScrollY(), 0);
  EXPECT_EQ(_opener->Take(), Lines{});
}

// The third, plain click sends nothing, so the double click is forgotten once its message has gone
// out.
TEST_F(ListboxTest, ADoubleClickSendsItsMessageOnceAtTheSecondRelease) {
  Fill(TEN, "a");
  ClickItem(2);
  EXPECT_EQ(_opener->Take(), Lines{});
  ClickItem(2, true);
  EXPECT_EQ(_opener->Take(), Lines{"open it"});
  EXPECT_EQ(Listbox().GetActiveValue(), "c");
  ClickItem(2);
  EXPECT_EQ(_opener->Take(), Lines{});
}

TEST_F(ListboxTest, MisuseEndsTheProcess) {
  struct Case {
    Lines messages;
    const char* failure;
  };
  // The expected texts are regular expressions, hence the escaped parentheses. Clicking twice by
  // message fails because the first click only notes the new value, which is applied at the end of
  // a real mouse release.
  const Case cases[] = {
      {{"add normal a", "add normal a"}, "_values.find\\(newValue\\) == _values.end\\(\\)"},
      {{"add normal a", "set active a", "add normal b"}, "_activeValue == \"\""},
      {{"add normal "}, "newValue != \"\""},
      {{"add normal a", "set active b"}, "_values.find\\(newActiveValue\\) != _values.end\\(\\)"},
      {{"add normal a", "set active a", "remove active"}, "_values.size\\(\\) > 1"},
      {{"remove active"}, "_activeValue != \"\""},
      {{"add normal a", "click on b"}, "_values.find\\(value\\) != _values.end\\(\\)"},
      {{"add normal a", "click on a", "click on a"}, "_newActiveValue == \"\""},
      {{"scroll"}, "scroll"},
  };
  for (const Case& c : cases) {
    // The messages run in a child process, so the list box here stays empty and each case starts
    // from the same state.
    EXPECT_EXIT(
        {
          for (const std::string& message : c.messages) {
            Send(message);
          }
        },
        ::testing::ExitedWithCode(1), c.failure)
        << c.messages.back();
  }
  EXPECT_EXIT(Ask("get active"), ::testing::ExitedWithCode(1), "_activeValue != \"\"");
  EXPECT_EXIT(Ask("get size"), ::testing::ExitedWithCode(1), "get size");
  const struct {
    const char* dimensions;
    const char* failure;
  } bad[] = {
      {"itemDistance=\"0\" minActiveIndex=\"0\" maxActiveIndex=\"4\"",
       "Error: The attribute \"itemDistance\" of <dimensions> is \"0\": it must be between -1000 and -1"},
      {"itemDistance=\"-1001\" minActiveIndex=\"0\" maxActiveIndex=\"4\"",
       "Error: The attribute \"itemDistance\" of <dimensions> is \"-1001\": it must be between -1000 and -1"},
      {"itemDistance=\"-20\" minActiveIndex=\"-1\" maxActiveIndex=\"4\"",
       "Error: The attribute \"minActiveIndex\" of <dimensions> is \"-1\": it must be 0, the slot of the first value "
       "when the scroll stands at its first checkpoint"},
      {"itemDistance=\"-20\" minActiveIndex=\"1\" maxActiveIndex=\"4\"",
       "Error: The attribute \"minActiveIndex\" of <dimensions> is \"1\": it must be 0, the slot of the first value "
       "when the scroll stands at its first checkpoint"},
      {"itemDistance=\"-20\" minActiveIndex=\"0\" maxActiveIndex=\"-1\"",
       "Error: The attribute \"maxActiveIndex\" of <dimensions> is \"-1\": it must be between \"minActiveIndex\" and "
       "1000"},
      {"itemDistance=\"-20\" minActiveIndex=\"0\" maxActiveIndex=\"2147483647\"",
       "Error: The attribute \"maxActiveIndex\" of <dimensions> is \"2147483647\": it must be between "
       "\"minActiveIndex\" and 1000"},
  };
  for (const auto& row : bad) {
    const char* dimensions = row.dimensions;
    std::string text = LISTBOX;
    const size_t start = text.find("itemDistance");
    // Swaps everything from itemDistance up to the end of that tag, leaving the rest of the list
    // box as it was.
    text.replace(start, text.find("/>", start) - start, dimensions);
    // The child process drops its own list box first, because the new one registers under the same
    // name "L".
    EXPECT_EXIT(
        {
          _control = ObjectSmartPointer<Control>();
          ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), testsupport::ParseElement(text));
        },
        ::testing::ExitedWithCode(1), row.failure);
  }
}

}  // namespace
