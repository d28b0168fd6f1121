// ModalDialogControl: the fading states, the backdrop and dialog alphas, the shielding of what lies beneath, and the template messages.
#include "controls/ModalDialogControl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MessageServer.h"
#include "gui/MousePosRememberer.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace {

// What a probe took for itself, by kind of event.
struct Took {
  int presses = 0, releases = 0, moves = 0, rights = 0, keys = 0, chars = 0, wheels = 0;
};

// A rectangle "width" x "height" named by its "id", after its children: it captures an uncaptured
// press inside and holds it to the release, claims an unclaimed move or right-button event inside,
// and takes the unhandled keys and characters whose codes are in "takes" ("*": every one, and the
// wheel steps too). It notes the time it was updated by and the alpha it was drawn with.
class Note : public FixedChildrenListControl, public MousePosRememberer {
 public:
  Note(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe),
        _id(xe->GetStringAttribute("id")),
        _width(xe->GetIntAttribute("width")),
        _height(xe->GetIntAttribute("height")),
        _takes(xe->GetStringAttributeOrDef("takes", "")) {
    // The registry holds raw pointers keyed by id, and the destructor erases by id. Two living
    // notes must therefore not share an id, or the death of one would hide the other.
    Notes()[_id] = this;
  }
  ~Note() noexcept(false) override { Notes().erase(_id); }

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override {
    // The children see the press first. If one of them captures it, the test below finds the mouse
    // captured and this note leaves the press alone.
    FixedChildrenListControl::MouseDown(event);
    if (!event->IsMouseCaptured() && IsInside()) {
      event->CaptureMouse();
      _holdsPress = true;
      ++_took.presses;
    }
  }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override {
    FixedChildrenListControl::MouseUp(event);
    // A captured release may belong to another control, so the note ends the capture only if it
    // took the press itself.
    if (event->IsMouseCaptured() && _holdsPress) {
      event->ReleaseMouse();
      _holdsPress = false;
      ++_took.releases;
    }
  }
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    RememberMousePos(event->GetMousePos());
    FixedChildrenListControl::MouseMove(event);
    // A capture has to be confirmed again while it is held, otherwise it lapses. A note that no
    // longer receives moves therefore loses its press.
    if (event->IsMouseCaptured() && _holdsPress) {
      event->ConfirmCapture();
    }
    // Keys, characters, wheel steps and right-button events arrive here too, as kinds of move
    // event. The special kinds are tested before the general case, so that a key is not counted as
    // a mouse move.
    if (event.InstanceOf<KeyDownEvent>()) {
      WeakObjectSmartPointer<KeyDownEvent> key = event.DynamicCast<KeyDownEvent>();
      if (!key->IsHandled() && Takes(key->GetKey())) {
        key->SetHandled();
        ++_took.keys;
      }
    } else if (event.InstanceOf<CharEvent>()) {
      WeakObjectSmartPointer<CharEvent> character = event.DynamicCast<CharEvent>();
      if (!character->IsHandled() && Takes(character->GetChar())) {
        character->SetHandled();
        ++_took.chars;
      }
    } else if (event.InstanceOf<MouseWheelEvent>()) {
      WeakObjectSmartPointer<MouseWheelEvent> wheel = event.DynamicCast<MouseWheelEvent>();
      // The wheel has no code to look up in "takes", so only the exact value "*" accepts it.
      if (!wheel->IsHandled() && _takes == "*") {
        wheel->SetHandled();
        ++_took.wheels;
      }
    } else if (!event->IsMouseHandled() && IsInside()) {
      // Right-button events share the mouse mark with plain moves, unlike keys, characters and the
      // wheel, which are marked with SetHandled.
      event->SetMouseHandled();
      ++(event.InstanceOf<RightMouseButtonEvent>() ? _took.rights : _took.moves);
    }
  }
  void Draw() override {
    // The alpha is the top byte of the colour current at the time of drawing, so it includes the
    // factors pushed by the containers above.
    _drawnAlpha = static_cast<int>(Render::device.GetCurrentColor() >> 24);
    FixedChildrenListControl::Draw();
  }
  void Update(float dt) override {
    // The time is added before the children are updated, and only when an update is passed down to
    // this note. Tests use the sum to see which updates arrived.
    _updatedBy += dt;
    FixedChildrenListControl::Update(dt);
  }

  bool Takes(int code) const { return _takes == "*" || _takes.find(static_cast<char>(code)) != std::string::npos; }
  bool IsInside() {
    Point p = GetLastMousePos() - GetAbsolutePosition();
    // The right and bottom edges are outside, so a note of size 0 x 0, such as "screen", contains
    // no point and claims no mouse event for itself.
    return p.x >= 0 && p.x < _width && p.y >= 0 && p.y < _height;
  }

  static std::map<std::string, Note*>& Notes() {
    static std::map<std::string, Note*> notes;
    return notes;
  }

  std::string _id;
  int _width, _height;
  std::string _takes;
  bool _holdsPress = false;
  Took _took;
  float _updatedBy = 0;
  // Stays -1 until the first Draw, which tells "never drawn" from "drawn fully transparent", 0.
  int _drawnAlpha = -1;
};

// An unknown id makes at() throw; where a note may be missing, ask Exists first.
Note& NoteOf(const std::string& id) { return *Note::Notes().at(id); }
bool Exists(const std::string& id) { return Note::Notes().count(id) == 1; }

// The panel of the dialog: 200 x 100 at (100, 100), taking the key and the character "A".
const char PANEL_TEMPLATE[] =
    "<Note id=\"panel\" width=\"200\" height=\"100\" takes=\"A\"><position x=\"100\" y=\"100\"/></Note>";
// The panel spans 100..299 x 100..199, so (150, 150) lies on it and (500, 400) does not.
const int PANEL_X = 150, PANEL_Y = 150;  // a point on the panel
const int EMPTY_X = 500, EMPTY_Y = 400;  // a point of the dialog beside the panel

class ModalDialogTest : public RenderDeviceFixture {
 protected:
  // The destructor of testing::Test may not throw, so neither may an override, whatever the
  // destructors of the members are declared to do.
  ~ModalDialogTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    ControlFactory::RegisterControl("Note", &ControlFactory::Construct<Note>);
    AddTemplate("panel", PANEL_TEMPLATE);
    // The id is a text parameter: this template can be built only from a copy in which
    // "defineText" has filled in [title].
    AddTemplate("titled", "<Note id=\"[title]\" width=\"10\" height=\"10\"><position x=\"0\" y=\"0\"/></Note>");
    // Note does not read "colour", so building from this template leaves an unvisited attribute
    // behind and sets off the check for those.
    AddTemplate("untidy", "<Note id=\"u\" width=\"1\" height=\"1\" colour=\"red\"><position x=\"0\" y=\"0\"/></Note>");
  }
  void TearDown() override {
    // The controls go first: they were built from the templates and through the factory entry that
    // are removed next.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    for (const std::string& name : _templates) {
      TemplateLib::RemoveTemplate(name);
    }
    ControlFactory::UnregisterControl("Note");
    RenderDeviceFixture::TearDown();
  }

  void AddTemplate(const std::string& name, const std::string& text) {
    TemplateLib::AddTemplate(name, testsupport::ParseElement(text));
    _templates.push_back(name);
  }

  // The screen: a floor over the whole screen that takes every key, with the dialog "dialog" at
  // (0, 0) before it in the list (so the dialog sees input first and is drawn on top).
  void Load(const std::string& times, const std::string& dialogAttributes = "") {
    // The old screen must be gone before the new one is built. Otherwise the new "floor" would
    // enter the registry first and the dying old one would then erase that entry. It also ends the
    // old controls before the XML they were given is replaced.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    _screen = testsupport::ParseElement(
        "<ControlContainer><Note id=\"screen\" width=\"0\" height=\"0\"><position x=\"0\" y=\"0\"/><children>"
        "<Note id=\"floor\" width=\"800\" height=\"600\" takes=\"*\"><position x=\"0\" y=\"0\"/></Note>"
        "<ModalDialogControl" +
        dialogAttributes + "><position x=\"0\" y=\"0\"/><messageReceiver name=\"dialog\"/><times " + times +
        "/></ModalDialogControl></children></Note></ControlContainer>");
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(_screen));
    // Fails if some part of the screen's XML was read by no control, which catches a misspelt
    // attribute in a test's own input.
    _screen->CheckAllVisited();
  }

  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }
  static ModalDialogControl& Dialog() {
    // The dialog is looked up by its receiver name on each call, so the result is right after Load
    // has built a new screen. Do not keep the reference across a Load.
    return *dynamic_cast<ModalDialogControl*>(MessageServer::GetReceiver("dialog")._object);
  }
  static void Send(const std::string& message) { MessageServer::SendMessage("dialog", message); }
  static std::string State() { return MessageServer::SendMessageReply("dialog", "get state"); }

  // Draws the dialog under an alpha factor pushed by the containers above it; the backdrop's
  // colour and the panel's alpha byte come back, the backdrop checked to cover the screen.
  D3DCOLOR DrawBackdrop(float outerAlpha) {
    // The log also holds the calls of earlier frames; without this the sequence below would
    // include them.
    _log->Clear();
    Render::device.PushAlpha(outerAlpha);
    Dialog().Draw();
    Render::device.PopAlpha();
    std::vector<std::string> sequence;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetTexture" || call.name == "DrawPrimitiveUP") {
        // Argument 0 of SetTexture is the stage and argument 1 the texture, where 0 means none.
        sequence.push_back(call.name == "SetTexture" ? "texture " + std::to_string(call.args.at(1)) : "draw");
      }
    }
    // A Note issues no draw calls of its own, so the single draw is the backdrop, made with no
    // texture set.
    EXPECT_EQ(sequence, (std::vector<std::string>{"texture 0", "draw", "texture 0"}));
    std::vector<DeviceVertex> quad = LastQuad();
    EXPECT_EQ(quad.size(), 4u);
    // A failed EXPECT does not stop the function, and front() and back() need a vertex to refer
    // to.
    if (quad.size() != 4) {
      return 0;
    }
    EXPECT_EQ(quad.front().x, 0);
    EXPECT_EQ(quad.front().y, 0);
    EXPECT_EQ(quad.back().x, 800);
    EXPECT_EQ(quad.back().y, 600);
    return quad.front().diffuse;
  }

  // The alpha byte the device gives a factor.
  static D3DCOLOR AlphaByte(float factor) { return static_cast<D3DCOLOR>(static_cast<int>(255 * factor)) << 24; }

  std::vector<std::string> _templates;
  ObjectSmartPointer<XmlElement> _screen;
};

TEST_F(ModalDialogTest, TheStateFollowsTheFadeInAndTheFadeOutAndTheDialogsControlsGoAtItsEnd) {
  Load("starting=\"0.5\" hiding=\"1.0\"");
  EXPECT_EQ(State(), "invisible");
  Send("instantiate panel");
  EXPECT_EQ(State(), "starting");
  ASSERT_TRUE(Exists("panel"));
  // Both 0.25 and 0.5 are exact in binary, so the second step reaches the fade-in time of 0.5
  // exactly and the switch to "showing" does not hang on rounding.
  Root().Update(0.25f);
  EXPECT_EQ(State(), "starting");
  Root().Update(0.25f);
  EXPECT_EQ(State(), "showing");
  EXPECT_EQ(Dialog().GetTime(), 0.0f);
  Root().Update(0.5f);
  Send("hide");
  EXPECT_EQ(State(), "hiding");
  Root().Update(0.5f);
  EXPECT_EQ(State(), "hiding");
  // The sum is 0.25 + 0.25 + 0.5 + 0.5. The last 0.5 completes the fade-out, and the panel is
  // destroyed instead of being updated.
  EXPECT_EQ(NoteOf("panel")._updatedBy, 1.5f) << "every update but the last reaches the dialog's controls";
  Root().Update(0.5f);
  EXPECT_EQ(State(), "invisible");
  EXPECT_FALSE(Exists("panel"));
  EXPECT_TRUE(Dialog().GetRootControl() == NULL);
  EXPECT_EQ(Dialog().GetTime(), 0.0f);
  // The registered template builds again.
  Send("instantiate panel");
  EXPECT_EQ(State(), "starting");
}

TEST_F(ModalDialogTest, HideDuringTheFadeInFadesOutFromTheOpacityReached) {
  Load("starting=\"0.5\" hiding=\"1.0\"");
  Send("instantiate panel");
  Root().Update(0.15f);  // 30 % of the fade-in
  Send("hide");
  EXPECT_EQ(State(), "hiding");
  // The fade-out starts where its opacity equals the one reached: 1 - 0.3 = 0.7 of the hiding time
  // of 1.0. The tolerance is needed because 0.15 is not exact in binary.
  EXPECT_NEAR(Dialog().GetTime(), 0.7f, 1e-6f);
  Dialog().Draw();
  // The byte is cut, not rounded: 255 * 0.3 = 76.5 gives 76. After 0.2 more the rate is 0.1, and
  // 25.5 gives 25.
  EXPECT_EQ(NoteOf("panel")._drawnAlpha, 76) << "drawn at rate 0.3";
  Root().Update(0.2f);
  Dialog().Draw();
  EXPECT_EQ(NoteOf("panel")._drawnAlpha, 25) << "drawn at rate 0.1";
  // The time passes the end, 0.7 + 0.2 + 0.2 = 1.1 against 1.0.
  Root().Update(0.2f);
  EXPECT_EQ(State(), "invisible");
}

TEST_F(ModalDialogTest, TheBackdropIsBlackWithTheMaximalAlphaTimesTheRateAndTheDialogFadesWithTheRate) {
  struct Row {
    const char* times;
    // Begins with a blank when not empty, because Load appends it directly to the tag name.
    const char* attributes;
    float update;  // 0: none
    float outerAlpha;
    // The outer alpha times maxBlackAlpha / 255 times the rate. With a maximum of 200 and half of
    // the fade-in done this is 200 * 0.5 / 255, or byte 100. Without the attribute the maximum is
    // 100.
    float backdropFactor;
    float dialogFactor;
  };
  // The 2.0 updates overshoot a fade-in of 1.0 and show that the rate stops at 1. The outer alpha
  // of 0.5 halves both the backdrop and the dialog.
  const Row rows[] = {
      {"starting=\"0.0\" hiding=\"1.0\"", "", 0, 1.0f, 100 * 1.0f / 255, 1.0f},
      {"starting=\"0.0\" hiding=\"1.0\"", "", 0, 0.5f, 0.5f * (100 * 1.0f / 255), 0.5f},
      {"starting=\"1.0\" hiding=\"1.0\"", " maxBlackAlpha=\"200\"", 0.5f, 1.0f, 200 * 0.5f / 255, 0.5f},
      {"starting=\"1.0\" hiding=\"1.0\"", " maxBlackAlpha=\"0\"", 2.0f, 1.0f, 0.0f, 1.0f},
      {"starting=\"1.0\" hiding=\"1.0\"", " maxBlackAlpha=\"255\"", 2.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Row& row : rows) {
    Load(row.times, row.attributes);
    Send("instantiate panel");
    // With a starting time of 0 the rate is 1 straight away, so those rows draw without any
    // update.
    if (row.update > 0) {
      Root().Update(row.update);
    }
    // The whole colour is compared. AlphaByte leaves red, green and blue at 0, so a match also
    // shows that the backdrop is black.
    EXPECT_EQ(DrawBackdrop(row.outerAlpha), AlphaByte(row.backdropFactor)) << row.times << row.attributes;
    EXPECT_EQ(static_cast<D3DCOLOR>(NoteOf("panel")._drawnAlpha) << 24, AlphaByte(row.dialogFactor))
        << row.times << row.attributes;
  }
}

TEST_F(ModalDialogTest, AnInvisibleDialogDrawsNothing) {
  Load("starting=\"0.0\" hiding=\"0.0\"");
  _log->Clear();
  Dialog().Draw();
  EXPECT_EQ(_log->Count("DrawPrimitiveUP"), 0u);
}

enum Phase { INVISIBLE, SHOWING, HIDING };
// The values index the array "taken" in the test below: CLICK reads presses, MOVE moves, and so on
// to WHEEL. Change the order in both places together.
enum Input { CLICK, MOVE, RIGHT, KEY, CHAR, WHEEL };

// What the floor beneath and the dialog's panel take of each input, with the dialog invisible,
// shown, and fading out.
TEST_F(ModalDialogTest, NothingBeneathAShownOrFadingDialogSeesAPressAMoveAKeyOrACharacter) {
  struct Row {
    Phase phase;
    Input input;
    // The x coordinate for mouse input and the code for KEY and CHAR; the wheel uses neither
    // number.
    int xOrCode, y;
    const char* taker;  // "floor", "panel" or null
    const char* what;
  };
  const Row rows[] = {
      {SHOWING, CLICK, EMPTY_X, EMPTY_Y, nullptr, "a click on an empty part"},
      {SHOWING, CLICK, PANEL_X, PANEL_Y, "panel", "a click on the panel"},
      {SHOWING, MOVE, EMPTY_X, EMPTY_Y, nullptr, "a move over an empty part"},
      {SHOWING, MOVE, PANEL_X, PANEL_Y, "panel", "a move over the panel"},
      {SHOWING, RIGHT, EMPTY_X, EMPTY_Y, nullptr, "a right press"},
      {SHOWING, KEY, 'A', 0, "panel", "a key the panel takes"},
      {SHOWING, KEY, 13, 0, nullptr, "a key nobody in the dialog takes"},
      {SHOWING, CHAR, 'A', 0, "panel", "a character the panel takes"},
      {SHOWING, CHAR, 'b', 0, nullptr, "a character nobody in the dialog takes"},
      // The wheel keeps its own mark, for the controls beneath to take.
      {SHOWING, WHEEL, 0, 0, "floor", "a wheel step"},
      {HIDING, CLICK, PANEL_X, PANEL_Y, nullptr, "a click on the fading panel"},
      {HIDING, CLICK, EMPTY_X, EMPTY_Y, nullptr, "a click beside the fading panel"},
      {HIDING, MOVE, PANEL_X, PANEL_Y, nullptr, "a move over the fading panel"},
      {HIDING, KEY, 'A', 0, nullptr, "a key while fading"},
      {HIDING, CHAR, 'A', 0, nullptr, "a character while fading"},
      {INVISIBLE, CLICK, PANEL_X, PANEL_Y, "floor", "a click without a dialog"},
      {INVISIBLE, MOVE, PANEL_X, PANEL_Y, "floor", "a move without a dialog"},
      {INVISIBLE, RIGHT, PANEL_X, PANEL_Y, "floor", "a right press without a dialog"},
      {INVISIBLE, KEY, 13, 0, "floor", "a key without a dialog"},
      {INVISIBLE, CHAR, 'b', 0, "floor", "a character without a dialog"},
  };
  for (const Row& row : rows) {
    // A new screen for each row, so the counts of the notes start from 0.
    Load("starting=\"0.0\" hiding=\"1.0\"");
    if (row.phase != INVISIBLE) {
      Send("instantiate panel");
      // This update takes the dialog from "starting" to "showing". A "hide" sent before it would
      // begin the fade-out at its end, not at full opacity.
      Root().Update(0.1f);
      ASSERT_EQ(State(), "showing");
      if (row.phase == HIDING) {
        Send("hide");
      }
    }
    switch (row.input) {
      case CLICK:
        Root().MouseDown(row.xOrCode, row.y);
        // True in each phase: the press is taken by the floor, by the panel or, where neither may
        // have it, by the dialog itself.
        EXPECT_TRUE(Root().IsMouseCaptured()) << row.what;
        Root().MouseUp(row.xOrCode, row.y);
        break;
      case MOVE:
        Root().MouseMove(row.xOrCode, row.y);
        break;
      case RIGHT:
        Root().MouseMove(row.xOrCode, row.y);
        Root().RightButtonDown(row.xOrCode, row.y);
        break;
      case KEY:  // a key press is sent as its code negated, a character as its code
      case CHAR:
        // The sign tells the two apart: 'A' is sent as "-65" for the key and as "65" for the
        // character.
        Root().AcceptMessage(Message("KeyPress", std::to_string(row.input == KEY ? -row.xOrCode : row.xOrCode)));
        break;
      case WHEEL:
        Root().AcceptMessage(Message("MouseWheel", "true"));
        break;
    }
    for (const char* id : {"floor", "panel"}) {
      // Without a dialog there is no panel, and NoteOf would throw.
      if (!Exists(id)) {
        continue;
      }
      const Took& took = NoteOf(id)._took;
      const int expected = row.taker != nullptr && std::string(row.taker) == id ? 1 : 0;
      const int taken[] = {took.presses, took.moves, took.rights, took.keys, took.chars, took.wheels};
      EXPECT_EQ(taken[row.input], expected) << row.what << ": " << id;
      // Whoever took the press must also have seen its release, and nobody else may count one.
      EXPECT_EQ(took.releases, took.presses) << row.what << ": " << id;
    }
    if (row.phase != INVISIBLE) {
      // Checked for keys, the wheel and clicks as well, since the floor would count a plain move
      // that came along with them unclaimed.
      EXPECT_EQ(NoteOf("floor")._took.moves, 0) << row.what << ": no move reaches the floor unclaimed";
    }
    EXPECT_FALSE(Root().IsMouseCaptured()) << row.what;
    EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED) << row.what;
  }
}

TEST_F(ModalDialogTest, TheDialogHoldsItsOwnPressUntilTheReleaseWhereverTheMouseGoes) {
  Load("starting=\"0.0\" hiding=\"1.0\"");
  Send("instantiate panel");
  Root().MouseDown(EMPTY_X, EMPTY_Y);
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_THIS);
  // The mouse is now over the panel, yet the dialog has to go on confirming its own capture with
  // each move. The panel must not take over a press that began beside it.
  for (int frame = 0; frame < 3; ++frame) {
    Root().MouseMove(PANEL_X, PANEL_Y + frame);
    Root().Draw();
    EXPECT_TRUE(Root().IsMouseCaptured()) << frame;
  }
  Root().MouseUp(PANEL_X, PANEL_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
  EXPECT_EQ(NoteOf("panel")._took.presses, 0);
  EXPECT_EQ(NoteOf("floor")._took.presses, 0);
}

TEST_F(ModalDialogTest, APressThePanelHoldsWhenTheFadeOutStartsBecomesTheDialogsUntilItsRelease) {
  Load("starting=\"0.0\" hiding=\"1.0\"");
  Send("instantiate panel");
  Root().MouseDown(PANEL_X, PANEL_Y);
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_A_CHILD);
  Send("hide");
  // From now on the panel receives no moves and cannot confirm its press. The dialog takes the
  // capture over, so that it neither lapses nor frees the mouse for the controls beneath.
  Root().MouseMove(EMPTY_X, EMPTY_Y);
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_CAPTURED_BY_THIS);
  EXPECT_TRUE(Root().IsMouseCaptured());
  Root().MouseUp(EMPTY_X, EMPTY_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
  EXPECT_EQ(NoteOf("panel")._took.releases, 0) << "the fading panel is not told";
  EXPECT_EQ(NoteOf("floor")._took.presses, 0);
}

TEST_F(ModalDialogTest, APressHeldWhenTheDialogVanishesLapsesAndTheNextPressReachesWhatLiesBeneath) {
  Load("starting=\"0.0\" hiding=\"0.5\"");
  Send("instantiate panel");
  Root().MouseDown(PANEL_X, PANEL_Y);
  Send("hide");
  // The fade-out ends with the button still down, and the panel is destroyed without having
  // released its press.
  Root().Update(0.5f);
  ASSERT_EQ(State(), "invisible");
  EXPECT_FALSE(Exists("panel"));
  Root().MouseUp(PANEL_X, PANEL_Y);
  EXPECT_FALSE(Root().IsMouseCaptured());
  EXPECT_EQ(Dialog().GetMouseState(), ModalDialogControl::MOUSE_NOT_CAPTURED);
  // A note takes a press only while the mouse is uncaptured, so the count of 1 below shows that no
  // old capture is left.
  Root().MouseDown(PANEL_X, PANEL_Y);
  Root().MouseUp(PANEL_X, PANEL_Y);
  EXPECT_EQ(NoteOf("floor")._took.presses, 1);
}

TEST_F(ModalDialogTest, InstantiateBuildsFromTheRegisteredTemplateAndCreateInstanceFromAFilledCopy) {
  Load("starting=\"0.0\" hiding=\"0.0\"");
  WeakObjectSmartPointer<XmlElement> registered = TemplateLib::GetTemplate("titled");
  struct Row {
    const char* define;
    const char* id;
  };
  // Exactly one blank separates the name from the value, and the rest is kept as it stands: two
  // blanks after [title] give an id with a leading blank, and one blank with nothing behind it
  // gives an empty id.
  const Row rows[] = {
      {"defineText [title] a", "a"},
      {"defineText [title] two  blanks kept ", "two  blanks kept "},
      {"defineText [title]  leading", " leading"},
      {"defineText [title] ", ""},
  };
  for (const Row& row : rows) {
    // The order is fixed: "template" makes the copy, "defineText" fills it, and "create instance"
    // builds from it and uses it up, which allows the next row to prepare another.
    Send("template titled");
    Send(row.define);
    Send("create instance");
    EXPECT_TRUE(Exists(row.id)) << row.define;
    EXPECT_EQ(registered->GetAttribute("id")->GetValue(), "[title]") << "the registered template is unchanged";
    Send("hide");
    Root().Update(0.1f);
    EXPECT_FALSE(Exists(row.id)) << row.define;
  }
  // A copy may be prepared while a dialog is up.
  Send("instantiate panel");
  Send("template titled");
  Send("defineText [title] next");
  // The panel has to be gone before "create instance", which requires an invisible dialog;
  // preparing the copy does not.
  Send("hide");
  Root().Update(0.1f);
  Send("create instance");
  EXPECT_TRUE(Exists("next"));
  // The registered template is read again by each build, so a part no control reads is noticed.
  registered = TemplateLib::GetTemplate("panel");
  // The marks of the earlier build are wiped. If they are all set again afterwards, the build has
  // read the registered element itself and not a copy.
  registered->ClearAllVisited();
  Send("hide");
  Root().Update(0.1f);
  Send("instantiate panel");
  EXPECT_TRUE(registered->IsAllVisited());
}

TEST_F(ModalDialogTest, MisusedMessagesEndTheProcess) {
  // Shared by the two ways to leave [title] unfilled: "create instance" without a "defineText",
  // and "instantiate", which builds from the registered template as it is.
  const char* const UNDEFINED =
      "Error: Text parameter \"[title]\" not found: the attribute \"id\" of <Note> uses it";
  struct Row {
    std::vector<std::string> messages;
    const char* failure;
  };
  // In each row the last message fails and those before it prepare the state. "hide", for example,
  // is refused both when nothing is shown and when the fade-out is already running.
  const Row rows[] = {
      {{"hide"}, "Assertion failed: false"},
      {{"instantiate panel", "hide", "hide"}, "Assertion failed: false"},
      {{"instantiate panel", "instantiate panel"}, "_showingState == STATE_INVISIBLE"},
      {{"template titled", "defineText [title] a", "instantiate panel", "create instance"},
       "_showingState == STATE_INVISIBLE"},
      {{"template titled", "template titled"}, "_currentTemplate == NULL"},
      {{"template "}, "name != \"\""},
      {{"create instance"}, "_currentTemplate != NULL"},
      {{"defineText [title] a"}, "_currentTemplate != NULL"},
      {{"template titled", "defineText title] a"},
       "Error: The value \"message\" is \"defineText title] a\": it must be \"defineText [name] value\""},
      {{"template titled", "defineText a[title] a"},
       "Error: The value \"message\" is \"defineText a[title] a\": it must be \"defineText [name] value\""},
      {{"template titled", "defineText [title a"},
        "Error: The value \"message\" is \"defineText [title a\": it must be \"defineText [name] value\""},
      {{"template titled", "defineText [] a"},
       "Error: The value \"message\" is \"defineText [] a\": it must be \"defineText [name] value\""},
      {{"template titled", "defineText [title]a"},
       "Error: The value \"message\" is \"defineText [title]a\": it must be \"defineText [name] value\""},
      {{"template titled", "defineText [title]"},
       "Error: The value \"message\" is \"defineText [title]\": it must be \"defineText [name] value\""},
      {{"template titled", "create instance"}, UNDEFINED},
      {{"instantiate titled"}, UNDEFINED},
      {{"instantiate untidy"}, "not-visited-marked.xml"},
      {{"show"}, "show не обработано получателем dialog"},
  };
  for (const Row& row : rows) {
    Load("starting=\"0.0\" hiding=\"1.0\"");
    // The statement runs in a child process, because these failures end the process; the dialog of
    // the test itself receives none of the messages.
    EXPECT_EXIT(
        {
          for (const std::string& message : row.messages) {
            Send(message);
          }
        },
        ::testing::ExitedWithCode(1), testsupport::Pattern(row.failure))
        << row.messages.back();
  }
}

TEST_F(ModalDialogTest, DestroyingTheDialogWithAPreparedCopyEndsTheProcess) {
  Load("starting=\"0.0\" hiding=\"1.0\"");
  Send("template titled");
  EXPECT_EXIT(Core::rootContainer = ObjectSmartPointer<ControlContainer>(), ::testing::ExitedWithCode(1),
              "_currentTemplate == NULL");
  // The reset above happened only in the child process, so here the copy is still pending. It has
  // to be used up before TearDown destroys the dialog, or the same check would end the test run.
  Send("defineText [title] t");
  Send("create instance");
}

TEST_F(ModalDialogTest, BadTimesAndAlphasEndTheProcess) {
  struct Row {
    const char* times;
    const char* attributes;
    const char* failure;
  };
  // Two separate limits: values outside 0 to 86400, and the gap between 0 and 0.001. Zero means no
  // fade, while 0.000999 is just too short to be accepted.
  const Row rows[] = {
      {"starting=\"-0.1\" hiding=\"1.0\"", "",
       "Error: The attribute \"starting\" of <times> is \"-0.1\": it must be between 0 and 86400"},
      {"starting=\"0.0\" hiding=\"-1.0\"", "",
       "Error: The attribute \"hiding\" of <times> is \"-1.0\": it must be between 0 and 86400"},
      {"starting=\"0.0\" hiding=\"1.401298e-045/0x00000001\"", "",
       "Error: The attribute \"hiding\" of <times> is \"1.401298e-045/0x00000001\": it must be 0, or from 0.001 to "
       "86400"},
      {"starting=\"0.000999\" hiding=\"1.0\"", "",
       "Error: The attribute \"starting\" of <times> is \"0.000999\": it must be 0, or from 0.001 to 86400"},
      {"hiding=\"1.0\"", "", "Error: Required attribute \"starting\" of <times> not found"},
      {"starting=\"1.0\"", "", "Error: Required attribute \"hiding\" of <times> not found"},
      {"starting=\"0.0\" hiding=\"1.0\"", " maxBlackAlpha=\"256\"",
       "Error: The attribute \"maxBlackAlpha\" of <ModalDialogControl> is \"256\": it must be between 0 and 255"},
      {"starting=\"0.0\" hiding=\"1.0\"", " maxBlackAlpha=\"-1\"",
       "Error: The attribute \"maxBlackAlpha\" of <ModalDialogControl> is \"-1\": it must be between 0 and 255"},
  };
  for (const Row& row : rows) {
    EXPECT_EXIT(Load(row.times, row.attributes), ::testing::ExitedWithCode(1), row.failure) << row.times << row.attributes;
  }
}

// With no time to fade out, a dialog hidden during its fade-in is drawn transparent and goes at the
// next update.
TEST_F(ModalDialogTest, HideDuringTheFadeInWithoutAFadeOutRemovesTheDialogAtTheNextUpdate) {
  Load("starting=\"0.5\" hiding=\"0.0\"");
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([this] {
    Send("instantiate panel");
    Root().Update(0.1f);
    Send("hide");
    EXPECT_EQ(State(), "hiding");
    // The opacity reached is 0.1 / 0.5 = 0.2, but with a hiding time of 0 any starting point is 0.
    // Time and duration are then both 0, so the rate cannot be their plain quotient; it is
    // expected to be 0.
    EXPECT_EQ(Dialog().GetTime(), 0.0f);
    EXPECT_EQ(DrawBackdrop(1.0f), AlphaByte(0.0f));
    EXPECT_EQ(NoteOf("panel")._drawnAlpha, 0);
    Root().Update(0.01f);
    EXPECT_EQ(State(), "invisible");
    EXPECT_FALSE(Exists("panel"));
  });
  EXPECT_FALSE(failure.failed) << failure.message;
}

TEST_F(ModalDialogTest, WithoutAFadeInTheDialogIsShownAtOnceAndHideEndsItAtTheNextUpdate) {
  Load("starting=\"0.0\" hiding=\"0.5\"");
  Send("instantiate panel");
  EXPECT_EQ(DrawBackdrop(1.0f), AlphaByte(100 * 1.0f / 255));
  Send("hide");
  // No update came between "instantiate" and "hide", so the fade-out starts at its end, 0.5 of
  // 0.5. The backdrop goes from alpha 100 to 0 at once, and the smallest update removes the
  // dialog.
  EXPECT_EQ(Dialog().GetTime(), 0.5f);
  EXPECT_EQ(DrawBackdrop(1.0f), AlphaByte(0.0f));
  Root().Update(0.01f);
  EXPECT_EQ(State(), "invisible");
}

}  // namespace
