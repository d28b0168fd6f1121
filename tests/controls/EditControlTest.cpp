// Edit field: typing and caret keys through the root container, refused and swallowed characters, letters
// outside the code page refused aloud, the caret under the held mouse, two fields, the messages, and the
// drawn text and caret.
#include "controls/EditControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "BitmapFontMaker.h"
#include "app/DeviceVertex.h"
#include "app/Message.h"
#include "app/SoundSystem.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MessageServer.h"
#include "platform/BassRecorder.h"
#include "platform/CodePage1251.h"
#include "platform/Win32Window.h"
#include "support/FontFolderFixture.h"
#include "support/ParsedXml.h"

namespace {

constexpr unsigned char CYRILLIC_ZHE = 0xC6;  // windows-1251
constexpr unsigned char CYRILLIC_DJE = 0x80;  // a letter of the code page that the font has no glyph for

// The font: our glyph patterns, which draw the Cyrillic alphabet but not the other letters of the code page.
constexpr const char* FONT = "edit_font";
// The sample a field with a "sounds" element plays when it refuses a letter.
constexpr const char* REFUSED_SOUND = "refused";

// A list that remembers whether the last key and the last character reached it handled: it comes
// after all of its children in the event order.
class KeySpyControl : public FixedChildrenListControl {
 public:
  KeySpyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe) {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    FixedChildrenListControl::MouseMove(event);
    if (event.InstanceOf<KeyDownEvent>()) {
      KeyHandled() = event.DynamicCast<KeyDownEvent>()->IsHandled() ? 1 : 0;
    } else if (event.InstanceOf<CharEvent>()) {
      CharHandled() = event.DynamicCast<CharEvent>()->IsHandled() ? 1 : 0;
    }
  }
  // -1 until one arrives.
  static int& KeyHandled() {
    static int handled = -1;
    return handled;
  }
  static int& CharHandled() {
    static int handled = -1;
    return handled;
  }
};

const char* const NOTHING_DISALLOWED = "template=\"false\" textFormat=\"false\" dos=\"false\"";

// A field element; disallowed is the attribute text of "disallowedSymbols", sounds an optional last element.
std::string FieldXml(const std::string& name, int x, int y, int width,
                     const std::string& disallowed = NOTHING_DISALLOWED, const std::string& font = FONT,
                     const std::string& sounds = "") {
  return "<EditControl><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><messageReceiver name=\"" + name + "\"/><width value=\"" + std::to_string(width) + "\"/><font name=\"" +
         font + "\"/><cursor width=\"2\" color=\"#FF0000\"/><disallowedSymbols " + disallowed + "/>" + sounds +
         "</EditControl>";
}

class EditControlTest : public FontFolderFixture {
 protected:
  void SetUp() override {
    FontFolderFixture::SetUp();
    std::string error;
    ASSERT_TRUE(fontmaker::WriteFontFiles(fontmaker::MakeFont(fontmaker::FontStyle()), _folder.File("fonts/"), FONT,
                                          error))
        << error;
    testsupport::AddFontOnce(FONT, 0);
    ControlFactory::RegisterControl("KeySpyControl", &ControlFactory::Construct<KeySpyControl>);
    KeySpyControl::KeyHandled() = -1;
    KeySpyControl::CharHandled() = -1;
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample(REFUSED_SOUND, std::string(REFUSED_SOUND) + ".wav", 1);
    _bass.ClearCalls();
  }

  void TearDown() override {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    // A fresh sound system forgets the sample, so that the next test may load it again.
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    ControlFactory::UnregisterControl("KeySpyControl");
    FontFolderFixture::TearDown();
  }

  // The fields under a spy; the last element is the first in the event order.
  void Load(const std::string& fields) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();  // its receivers' names are free again
    ObjectSmartPointer<XmlElement> xe =
        testsupport::ParseElement("<ControlContainer><KeySpyControl><position x=\"0\" y=\"0\"/><children>" + fields +
                                  "</children></KeySpyControl></ControlContainer>");
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(xe));
    xe->CheckAllVisited();
  }

  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }
  static EditControl& Field(const std::string& name) {
    return *MessageServer::GetReceiver(name).DynamicCast<EditControl>().operator->();
  }
  static void Key(int code) { Root().AcceptMessage(Message("KeyPress", std::to_string(-code))); }
  static void Type(unsigned char c) { Root().AcceptMessage(Message("KeyPress", std::to_string(c))); }
  static void Type(const std::string& text) {
    for (char c : text) {
      Type(static_cast<unsigned char>(c));
    }
  }
  static int Width(const std::string& text) { return Render::device.GetStringWidth(text, FONT); }
  // Playbacks started since the last question; the refusal sound is the only sample loaded.
  int Playbacks() {
    int started = 0;
    for (const std::string& call : _bass.Calls()) {
      started += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    _bass.ClearCalls();
    return started;
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(EditControlTest, TypedLettersGoInAtTheCaretWhichTheLeftKeyMoves) {
  Load(FieldXml("field", 400, 300, 200));
  Type("abc");
  Key(VK_LEFT);
  Type('x');
  EXPECT_EQ(MessageServer::SendMessageReply("field", "get value"), "abxc");
  EXPECT_EQ(Field("field").GetCursorPos(), 3);
  EXPECT_EQ(KeySpyControl::CharHandled(), 1);
}

TEST_F(EditControlTest, TheSixCaretAndDeletionKeysAreAlwaysHandledAndNoOtherKeyIs) {
  Load(FieldXml("field", 400, 300, 200));
  struct Row {
    int caret;  // set by Home and Right presses before the key
    int key;
    const char* value;
    int caretAfter;
    bool handled;
  };
  const Row rows[] = {
      {2, VK_BACK, "acd", 1, true},    {0, VK_BACK, "abcd", 0, true}, {2, VK_DELETE, "abd", 2, true},
      {4, VK_DELETE, "abcd", 4, true}, {1, VK_END, "abcd", 4, true},  {3, VK_HOME, "abcd", 0, true},
      {0, VK_LEFT, "abcd", 0, true},   {2, VK_LEFT, "abcd", 1, true}, {4, VK_RIGHT, "abcd", 4, true},
      {1, VK_RIGHT, "abcd", 2, true},  {2, VK_UP, "abcd", 2, false},  {2, 'A', "abcd", 2, false},
  };
  for (const Row& row : rows) {
    MessageServer::SendMessage("field", "set value abcd");
    Key(VK_HOME);
    for (int i = 0; i < row.caret; ++i) {
      Key(VK_RIGHT);
    }
    ASSERT_EQ(Field("field").GetCursorPos(), row.caret);
    Key(row.key);
    EXPECT_EQ(Field("field").GetValue(), row.value) << "key " << row.key << " at " << row.caret;
    EXPECT_EQ(Field("field").GetCursorPos(), row.caretAfter) << "key " << row.key << " at " << row.caret;
    EXPECT_EQ(KeySpyControl::KeyHandled(), row.handled ? 1 : 0) << "key " << row.key << " at " << row.caret;
  }
}

TEST_F(EditControlTest, RefusedCharactersPassOnUnhandledAndTooWideOnesAreSwallowed) {
  struct Row {
    const char* disallowed;
    int width;
    unsigned char c;
    bool inserted;
    bool handled;
  };
  const std::string none = "template=\"false\" textFormat=\"false\" dos=\"false\"";
  const std::string dos = "template=\"false\" textFormat=\"false\" dos=\"true\"";
  const std::string all = "template=\"true\" textFormat=\"true\" dos=\"true\" extra=\"q\"";
  const Row rows[] = {
      {dos.c_str(), 200, ':', false, false},         {dos.c_str(), 200, '\\', false, false},
      {dos.c_str(), 200, '/', false, false},         {dos.c_str(), 200, '|', false, false},
      {dos.c_str(), 200, '[', true, true},           {none.c_str(), 200, ':', true, true},
      {all.c_str(), 200, '[', false, false},         {all.c_str(), 200, ']', false, false},
      {all.c_str(), 200, '#', false, false},         {all.c_str(), 200, '{', false, false},
      {all.c_str(), 200, '}', false, false},         {all.c_str(), 200, 'q', false, false},
      {all.c_str(), 200, 'w', true, true},           {none.c_str(), 200, 8, false, false},
      {none.c_str(), 200, 13, false, false},         {none.c_str(), 200, CYRILLIC_DJE, false, false},
      {none.c_str(), 200, CYRILLIC_ZHE, true, true},
  };
  for (const Row& row : rows) {
    Load(FieldXml("field", 400, 300, row.width, row.disallowed));
    Type("ab");
    Type(row.c);
    const std::string expected = row.inserted ? std::string("ab") + static_cast<char>(row.c) : "ab";
    EXPECT_EQ(Field("field").GetValue(), expected) << row.disallowed << " char " << int(row.c);
    EXPECT_EQ(KeySpyControl::CharHandled(), row.handled ? 1 : 0) << row.disallowed << " char " << int(row.c);
  }
  // Exactly as wide as "ab" plus one letter: a second letter is swallowed.
  Load(FieldXml("field", 400, 300, Width("abc")));
  Type("abc");
  EXPECT_EQ(Field("field").GetValue(), "abc");
  Type('d');
  EXPECT_EQ(Field("field").GetValue(), "abc");
  EXPECT_EQ(Field("field").GetCursorPos(), 3);
  EXPECT_EQ(KeySpyControl::CharHandled(), 1);
}

// Typed text brings a letter the code page cannot hold as its refusal byte: the first field swallows it
// without a trace in its text, so the field after it takes nothing either, and sounds its refusal when
// it names one, full or not.
TEST_F(EditControlTest, ALetterOutsideTheCodePageIsRefusedAloudAndTakenByNoField) {
  const std::string sounds = "<sounds refusedId=\"" + std::string(REFUSED_SOUND) + "\"/>";
  struct Row {
    const char* what;
    std::string sounds;
    int width;
    int playbacks;
  };
  const Row rows[] = {{"with a refusal sound", sounds, 200, 1},
                      {"full, with a refusal sound", sounds, Width("ab"), 1},
                      {"without a sounds element", "", 200, 0}};
  for (const Row& row : rows) {
    Load(FieldXml("second", 400, 200, 200) +
         FieldXml("first", 400, 300, row.width, NOTHING_DISALLOWED, FONT, row.sounds));
    Type("ab");
    ASSERT_EQ(Playbacks(), 0) << row.what;
    Type(platform::NOT_IN_CODE_PAGE);
    EXPECT_EQ(Field("first").GetValue(), "ab") << row.what;
    EXPECT_EQ(Field("first").GetCursorPos(), 2) << row.what;
    EXPECT_EQ(Field("second").GetValue(), "") << row.what;
    EXPECT_EQ(KeySpyControl::CharHandled(), 1) << row.what;
    EXPECT_EQ(Playbacks(), row.playbacks) << row.what;
  }
  // The letters either side of a refused one go in as typed.
  Load(FieldXml("field", 400, 300, 200, NOTHING_DISALLOWED, FONT, sounds));
  Type(std::string("Zo") + static_cast<char>(platform::NOT_IN_CODE_PAGE) + " \xC6\xE0\xED\xED\xE0");
  EXPECT_EQ(Field("field").GetValue(), "Zo \xC6\xE0\xED\xED\xE0");
  EXPECT_EQ(Playbacks(), 1);
}

TEST_F(EditControlTest, SetValueBypassesTheWidthAndTheRefusalsAndPutsTheCaretAtTheEnd) {
  Load(FieldXml("field", 400, 300, 10, "template=\"false\" textFormat=\"false\" dos=\"true\""));
  MessageServer::SendMessage("field", "set value a:b/c wide text");
  EXPECT_EQ(MessageServer::SendMessageReply("field", "get value"), "a:b/c wide text");
  EXPECT_EQ(Field("field").GetCursorPos(), 15);
  Key(VK_BACK);
  Type('x');
  EXPECT_EQ(Field("field").GetValue(), "a:b/c wide tex") << "typing stays refused while the text is too wide";
  MessageServer::SendMessage("field", "set value ");
  EXPECT_EQ(Field("field").GetValue(), "");
  EXPECT_EQ(Field("field").GetCursorPos(), 0);
}

// "abcd" centred on x 400: the caret goes to the boundary nearest the held mouse, the left one on a tie.
TEST_F(EditControlTest, TheHeldMousePlacesTheCaretAtTheNearestBoundary) {
  Load(FieldXml("field", 400, 300, 200));
  MessageServer::SendMessage("field", "set value abcd");
  const int left = 400 - Width("abcd") / 2;
  std::vector<int> boundary;
  for (int i = 0; i <= 4; ++i) {
    boundary.push_back(left + Width(std::string("abcd").substr(0, i)));
  }
  ASSERT_EQ((boundary[2] - boundary[1]) % 2, 0) << "the tie needs an even gap";
  const int tie = (boundary[1] + boundary[2]) / 2;

  Root().MouseMove(boundary[3], 305);
  EXPECT_EQ(Field("field").GetCursorPos(), 4) << "hovering alone moves nothing";
  Root().MouseDown(boundary[3] + 1, 305);
  EXPECT_TRUE(Root().IsMouseCaptured());
  EXPECT_EQ(Field("field").GetCursorPos(), 3);
  struct Row {
    int x;
    int caret;
  };
  const Row rows[] = {
      {tie, 1},         {tie + 1, 2}, {boundary[0] - 50, 0}, {boundary[4] + 90, 4}, {boundary[2] - 1, 2},
      {boundary[0], 0}, {500, 4}};
  for (const Row& row : rows) {
    Root().MouseMove(row.x, 400);  // off the field: the press is held all the same
    EXPECT_EQ(Field("field").GetCursorPos(), row.caret) << "x " << row.x;
  }
  Root().MouseUp(tie, 305);
  EXPECT_FALSE(Root().IsMouseCaptured());
  Root().MouseMove(boundary[4], 305);
  EXPECT_EQ(Field("field").GetCursorPos(), 1) << "the release leaves the caret where it was";
  EXPECT_EQ(Field("field").GetValue(), "abcd");
}

// The area is the field's width centred on the position, from it up one font height.
TEST_F(EditControlTest, APressIsTakenOnlyOnTheFieldsArea) {
  Load(FieldXml("field", 400, 300, 100));
  const int height = Render::device.GetFontHeight(FONT);
  struct Row {
    int x, y;
    bool taken;
  };
  const Row rows[] = {{350, 300, true},  {449, 300 + height - 1, true}, {349, 305, false}, {450, 305, false},
                      {400, 299, false}, {400, 300 + height, false}};
  for (const Row& row : rows) {
    Root().MouseDown(row.x, row.y);
    EXPECT_EQ(Root().IsMouseCaptured(), row.taken) << row.x << ", " << row.y;
    Root().MouseUp(row.x, row.y);
  }
}

TEST_F(EditControlTest, TheFirstFieldInTheEventOrderTakesTheTyping) {
  Load(FieldXml("second", 400, 200, 200) + FieldXml("first", 400, 300, 200));
  Type("ab");
  Key(VK_LEFT);
  Key(VK_BACK);
  EXPECT_EQ(Field("first").GetValue(), "b");
  EXPECT_EQ(Field("first").GetCursorPos(), 0);
  EXPECT_EQ(Field("second").GetValue(), "");
  EXPECT_EQ(Field("second").GetCursorPos(), 0);
  // A character the first field refuses reaches the second.
  Load(FieldXml("second", 400, 200, 200) +
       FieldXml("first", 400, 300, 200, "template=\"false\" textFormat=\"false\" dos=\"true\""));
  Type(':');
  EXPECT_EQ(Field("first").GetValue(), "");
  EXPECT_EQ(Field("second").GetValue(), ":");
}

TEST_F(EditControlTest, DrawsTheTextCentredAndACaretThatFadesInAndOutOnceASecond) {
  Load(FieldXml("field", 400, 300, 200));
  MessageServer::SendMessage("field", "set value abcd");
  Key(VK_LEFT);
  const int left = 400 - Width("abcd") / 2;
  const int caretX = left + Width("abc");
  const int height = Render::device.GetFontHeight(FONT);
  struct Row {
    float dt;
    int alpha;  // of the caret, 0..255
  };
  const Row rows[] = {{0.25f, 127}, {0.25f, 255}, {0.125f, 191}, {0.375f, 0}, {0.75f, 127}};
  for (const Row& row : rows) {
    Root().Update(row.dt);
    _log->Clear();
    Root().Draw();
    std::vector<DeviceVertex> quad = LastQuad();
    ASSERT_EQ(quad.size(), 4u);
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const DeviceVertex& v : quad) {
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(minX, caretX);
    EXPECT_EQ(maxX, caretX + 2);
    EXPECT_EQ(minY, 300);
    EXPECT_EQ(maxY, 300 + height);
    EXPECT_NEAR(static_cast<int>(quad[0].diffuse >> 24), row.alpha, 1) << Field("field").GetCursorTime();
    EXPECT_EQ(quad[0].diffuse & 0xFFFFFF, 0xFF0000u);
  }
  MessageServer::SendMessage("field", "disable cursor");
  _log->Clear();
  Root().Draw();
  std::vector<DeviceVertex> text = LastQuad();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0].diffuse, 0xFFFFFFFFu) << "the last quad is the text's";
  MessageServer::SendMessage("field", "enable cursor");
  Root().Draw();
}

TEST_F(EditControlTest, MisusedMessagesAndBadElementsEndTheProcess) {
  Load(FieldXml("field", 400, 300, 200));
  EXPECT_EXIT(MessageServer::SendMessage("field", "enable cursor"), ::testing::ExitedWithCode(1), "!_isCursorEnabled");
  EXPECT_EXIT(
      {
        MessageServer::SendMessage("field", "disable cursor");
        MessageServer::SendMessage("field", "disable cursor");
      },
      ::testing::ExitedWithCode(1), "_isCursorEnabled");
  EXPECT_EXIT(MessageServer::SendMessage("field", "set value"), ::testing::ExitedWithCode(1), "не обработано");
  EXPECT_EXIT(MessageServer::SendMessageReply("field", "get"), ::testing::ExitedWithCode(1), "не обработано");
  EXPECT_EXIT(Load(FieldXml("other", 0, 0, 10, NOTHING_DISALLOWED, "nofont")),
              ::testing::ExitedWithCode(1),
              "Error: The attribute \"name\" of <font> is \"nofont\": it must be the name of a font");
  EXPECT_EXIT(Load(FieldXml("other", 0, 0, 10, "template=\"false\" textFormat=\"false\"")),
              ::testing::ExitedWithCode(1), "Error: Required attribute \"dos\" of <disallowedSymbols> not found");
  // A width is never negative: the field's box is a rectangle.
  EXPECT_EXIT(Load(FieldXml("other", 0, 0, -1)), ::testing::ExitedWithCode(1),
              "Error: The attribute \"value\" of <width> is \"-1\": it must be between 0 and 100000");
}

}  // namespace
