// The sell basket: the lid over a drag, the icons, the flight into the basket, the help panel and the checks.
#include "game/aquarium/BasketControl.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "app/SoundSystem.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"
#include "storage/PermanentStorage.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace {

using Texts = std::vector<std::string>;

// The help panel: journals its construction.
class HelpPanel : public MouseTransparentControl {
 public:
  HelpPanel(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe) {
    // The count is static because the tests never hold the panel itself, and it has to outlive
    // each panel so that a second construction shows. SetUp puts it back to 0.
    ++built;
  }
  void Draw() override {}
  void Update(float) override {}
  static int built;
};
int HelpPanel::built = 0;

// Each argument replaces one part of the element, so a test can break a single value and keep the
// rest valid. The defaults open the lid in 0.5 seconds and let the icon fly for 1 second, passing
// behind the front after 0.4.
std::string BasketElement(const std::string& animation = "animationId=\"lid\" time=\"0.5\"",
                          const std::string& placing = "wholeTime=\"1.0\" range=\"0.4\"",
                          const std::string& keys = "<key time=\"1.0\" x=\"10.0\" y=\"2.0\" size=\"0.75\"/>") {
  return "<BasketControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"Sell target\"/><animation " +
         animation + "/><textures backId=\"back\" frontId=\"front\"/><placing " + placing + ">" + keys +
         "</placing><help templateName=\"basket help\"/></BasketControl>";
}

// A basket at (100, 50) over the 32 x 16 back, the 20 x 10 front and the 5-frame lid "lid" (frame i
// is i + 1 wide); the icon "icon" is 12 x 12. The sound layer records the plays.
class BasketControlTest : public scenerytest::SceneryTest {
 protected:
  static constexpr int ICON = 12;

  ~BasketControlTest() noexcept override {}

  void SetUp() override {
    SceneryTest::SetUp();
    Picture("front.png", 20, 10);
    Picture("icon.png", ICON, ICON);
    const std::string folder = _folder.Path();
    // Both animations use the same picture files. "lid" has the five frames that the tests count,
    // and "lid1" has a single frame, which the basket refuses as a lid.
    _folder.Write("basket.xml", "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                                "<texture id=\"front\" path=\"" + folder + "front.png\"/>"
                                "<texture id=\"icon\" path=\"" + folder + "icon.png\"/>"
                                "</Textures><Animations><TextureSetAnimation id=\"lid\" start=\"0\" step=\"1\" count=\"5\">"
                                "<texture upload=\"always\" storage=\"memory-keeping\" path=\"" + folder +
                                "crab[frameId].png\"/></TextureSetAnimation>"
                                "<TextureSetAnimation id=\"lid1\" start=\"0\" step=\"1\" count=\"1\">"
                                "<texture upload=\"always\" storage=\"memory-keeping\" path=\"" + folder +
                                "crab[frameId].png\"/></TextureSetAnimation></Animations></Resources>");
    Core::resourceManager.LoadFromFile(_folder.File("basket.xml"));
    ControlFactory::RegisterControl("HelpPanel", &ControlFactory::Construct<HelpPanel>);
    // The template carries the name that the <help> element gives, so the basket finds this panel
    // when it is told to show its help.
    TemplateLib::AddTemplate("basket help", testsupport::ParseElement("<HelpPanel><position x=\"0\" y=\"0\"/></HelpPanel>"));
    HelpPanel::built = 0;
    // The recorder has to be in place before Init, so that the sound system makes its very first
    // calls on it. The backend it replaces is kept for TearDown.
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("basket_open", "basket_open.wav", 4);
    // The calls made by starting up and loading the sample are dropped, so the record starts with
    // what the basket does.
    _bass.ClearCalls();
    // The basket refuses its help during the tutorial, so the tests start with the tutorial off.
    PermanentStorage::SetLocalBool("Want tutorial", false);
  }

  void TearDown() override {
    // The basket goes first, while its template, the panel class and the sound system still exist.
    _control = ObjectSmartPointer<Control>();
    TemplateLib::RemoveTemplate("basket help");
    ControlFactory::UnregisterControl("HelpPanel");
    Sound::soundSystem.Free();
    // The sound system is a global object, so it is destroyed and built again in the same place.
    // The next test then starts with fresh members, and every reference to the global stays good.
    // The recorder is still the backend at this point; the previous one returns after that.
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    SceneryTest::TearDown();
  }

  // The cast is not checked, so a test has to build a basket before it calls this or one of the
  // mouse helpers.
  BasketControl& Basket() { return *_control.DynamicCast<BasketControl>().operator->(); }

  // A mouse move at the screen position, during a drag or not.
  void Move(int x, int y, bool captured = true) {
    ObjectSmartPointer<MouseMoveEvent> event(new MouseMoveEvent(x, y, captured));
    Basket().MouseMove(event);
  }
  // The back covers 32 x 16 pixels from (100, 50), so (110, 55) lies on it and (300, 300) far
  // outside.
  void Over() { Move(110, 55); }
  void Away() { Move(300, 300); }

  static void Send(const std::string& message) { MessageServer::SendMessage("Sell target", message); }

  int Plays() const {
    int plays = 0;
    for (const std::string& call : _bass.Calls()) {
      // 18 is the length of the text "BASS_SamplePlayEx(", so the comparison looks at the start of
      // the recorded call and ignores its arguments.
      plays += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    return plays;
  }

  // The drawn layers named by their widths: "back", "front", "lid" + frame, or "icon".
  Texts Layers() {
    // The names come in drawing order, so a later name lies on top of an earlier one.
    Texts names;
    for (const scenerytest::Quad& quad : Drawn()) {
      const int width = static_cast<int>(quad.Width() + 0.5f);
      // The widths keep the layers apart: 32 is the back, 20 the front, and 1 to 5 a lid frame,
      // with width 5 giving "lid4". Anything else is the icon, which is 12 wide and still 9 when a
      // flight has shrunk it to 0.75.
      names.push_back(width == 32 ? "back" : width == 20 ? "front" : width <= 5 ? "lid" + std::to_string(width - 1)
                                                                                 : "icon");
    }
    return names;
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

TEST_F(BasketControlTest, TheLidOpensInItsTimeWhileADragIsOverAndStaysOpenWhileAnIconIsFrozen) {
  BasketControl& basket = Build<BasketControl>(BasketElement());
  Over();
  // Four steps of 0.125 make up the 0.5 seconds of the lid. These fractions are exact in binary,
  // so the opening can be compared with 1.0 without a tolerance.
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(basket.GetTime(), 1.0f) << i;
    basket.Update(0.125f);
  }
  EXPECT_EQ(basket.GetTime(), 1.0f);
  basket.Update(0.125f);
  // A further step while the drag stays over the basket does not push the opening past 1.
  EXPECT_EQ(basket.GetTime(), 1.0f);
  EXPECT_EQ(Layers(), (Texts{"back", "front", "lid4"}));

  Away();
  basket.Update(0.25f);
  // The lid closes as fast as it opens: 0.25 of 0.5 seconds takes away half the opening.
  EXPECT_EQ(basket.GetTime(), 0.5f);
  basket.Update(0.25f);
  EXPECT_EQ(basket.GetTime(), 0.0f);

  Over();
  basket.Update(0.25f);
  // An icon has to be given before "freeze", which takes over the current icon and ends the
  // process if there is none.
  Send("texture icon");
  Send("freeze");
  Away();
  // A full second would be enough to close the lid twice over, so the unchanged 0.5 shows that the
  // frozen icon holds it.
  basket.Update(1.0f);
  EXPECT_EQ(basket.GetTime(), 0.5f) << "the lid stays while the sell dialog is open";
  Send("unfreeze");
  basket.Update(0.25f);
  EXPECT_EQ(basket.GetTime(), 0.0f);
}

TEST_F(BasketControlTest, AFiveFrameLidShowsItsInnerFramesInThirdsOfTheOpening) {
  const struct {
    float time;
    int frame;
  } rows[] = {{0.0f, 0}, {0.1f, 1}, {0.33f, 1}, {0.34f, 2}, {0.66f, 2}, {0.67f, 3}, {0.99f, 3}, {1.0f, 4}};
  for (const auto& row : rows) {
    _control = ObjectSmartPointer<Control>();
    BasketControl& basket = Build<BasketControl>(BasketElement());
    Over();
    if (row.time > 0.0f) {
      // The lid needs 0.5 seconds for the whole way, so half the wanted opening is the time to
      // pass: 0.1 is reached after 0.05 seconds.
      basket.Update(row.time * 0.5f);
    }
    EXPECT_EQ(basket.GetLidFrame(), row.frame) << row.time;
    EXPECT_EQ(Layers().back(), "lid" + std::to_string(row.frame)) << row.time;
  }
}

TEST_F(BasketControlTest, OnlyADragOverTheBasketActivatesItAndEachEntryPlaysTheSoundOnce) {
  BasketControl& basket = Build<BasketControl>(BasketElement());
  Move(110, 55, false);
  EXPECT_EQ(MessageServer::SendMessageReply("Sell target", "Is active?"), "false") << "no drag, no activation";
  Over();
  // The pointer moves on inside the basket. This is no new entry, so the count below stays at 1.
  Move(120, 60);
  EXPECT_EQ(MessageServer::SendMessageReply("Sell target", "Is active?"), "true");
  EXPECT_EQ(Plays(), 1);
  // The back ends at 100 + 32 = 132, so 133 is just past its right edge. Leaving makes the next
  // move over the basket a new entry with a second sound.
  Move(133, 55);
  EXPECT_FALSE(basket.IsActive()) << "beside the back";
  Over();
  EXPECT_EQ(Plays(), 2);

  ObjectSmartPointer<MouseMoveEvent> handled(new MouseMoveEvent(110, 55, true));
  // The position is over the basket and a drag is on, so the handled mark alone is what switches
  // the basket off.
  handled->SetMouseHandled();
  basket.MouseMove(handled);
  EXPECT_FALSE(basket.IsActive()) << "a move that something above took";
}

TEST_F(BasketControlTest, TheIconIsDrawnUnderThePointerInTheNextIdleDrawOnly) {
  BasketControl& basket = Build<BasketControl>(BasketElement());
  Move(123, 63);
  Send("texture icon");
  EXPECT_TRUE(basket.HasIcon());
  std::vector<scenerytest::Quad> quads = Drawn();
  ASSERT_EQ(quads.size(), 4u);
  // The icon is centred on the pointer: 123 - 6 = 117 and 63 - 6 = 57. It is the fourth quad,
  // above the back, the front and the lid.
  EXPECT_EQ(quads[3].left, 123.0f - ICON / 2);
  EXPECT_EQ(quads[3].bottom, 63.0f - ICON / 2);
  // Drawing uses the icon up, so a drag has to send "texture icon" again for each frame in which
  // it wants to be seen.
  EXPECT_FALSE(basket.HasIcon());
  EXPECT_EQ(Layers(), (Texts{"back", "front", "lid0"}));
}

TEST_F(BasketControlTest, AFlightPassesBehindTheFrontAfterItsRangeAndReportsInTheUpdateThatEndsIt) {
  testsupport::RecordingReceiver seller("Seller");  // what the flight reports
  BasketControl& basket = Build<BasketControl>(BasketElement());
  Move(123, 63);
  // Half a second opens the lid fully, which is why the layers below show "lid4".
  basket.Update(0.5f);
  Send("texture icon");
  Send("freeze");
  // The text after "then" is a receiver and its message, parted by a slash: "Seller" gets "sold"
  // when the flight ends.
  Send("play animation then Seller/sold");
  ASSERT_TRUE(basket.IsFlying());
  std::vector<scenerytest::Quad> quads = Drawn();
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[3].left, 117.0f) << "the flight starts where the frozen icon was";
  EXPECT_EQ(quads[3].bottom, 57.0f);
  // During a flight the lid is drawn before the front, while an idle basket draws it after the
  // front. This leaves room for the icon to slip between the lid and the front later on.
  EXPECT_EQ(Layers(), (Texts{"back", "lid4", "front", "icon"}));
  basket.Update(0.375f);
  EXPECT_EQ(Layers(), (Texts{"back", "lid4", "front", "icon"})) << "at 0.375 the icon is still in front";
  // The flight is now at 0.375 + 0.125 = 0.5 of its 1 second and so past the range of 0.4.
  basket.Update(0.125f);
  EXPECT_EQ(Layers(), (Texts{"back", "lid4", "icon", "front"})) << "past 0.4 it is behind the front";
  basket.Update(0.25f);
  EXPECT_TRUE(seller.messages.empty());
  // The steps add up to exactly 1.0 here. The report belongs to this update; at 0.75 the seller
  // had heard nothing.
  basket.Update(0.25f);
  EXPECT_EQ(seller.messages, (Texts{"sold"}));
  EXPECT_FALSE(basket.IsFlying());
  EXPECT_EQ(Layers(), (Texts{"back", "front", "lid4", "icon"})) << "only the frozen icon, until the seller unfreezes";
  Send("unfreeze");
  EXPECT_EQ(Layers(), (Texts{"back", "front", "lid4"}));
}

TEST_F(BasketControlTest, TheHelpIsShownOncePerPlayerAndNeverDuringTheTutorial) {
  BasketControl& basket = Build<BasketControl>(BasketElement());
  Send("show help");
  Send("show help");
  EXPECT_EQ(HelpPanel::built, 1);
  EXPECT_TRUE(basket.IsHelpShown());
  Send("hide help");
  EXPECT_FALSE(basket.IsHelpShown());
  Send("show help");
  // Hiding the help does not make it new again: the player has seen it, so no second panel is
  // built.
  EXPECT_EQ(HelpPanel::built, 1);

  PermanentStorage::CreatePlayer("Other");
  // The mark is stored for each player, so the new player can get the help although the first one
  // has had it.
  PermanentStorage::SetActivePlayer("Other");
  PermanentStorage::SetLocalBool("Want tutorial", true);
  Send("show help");
  EXPECT_EQ(HelpPanel::built, 1) << "not during the tutorial";
  PermanentStorage::SetLocalBool("Want tutorial", false);
  Send("show help");
  // The refusal during the tutorial did not use up the one showing, so the help still comes once
  // the tutorial is off.
  EXPECT_EQ(HelpPanel::built, 2);
  // The stored name begins with the receiver name of the basket, so baskets with different names
  // keep separate marks.
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Sell target help shown"));
  Send("hide help");
}

TEST_F(BasketControlTest, BrokenDataAndProtocolErrorsEndTheProcess) {
  // The second member is a pattern, so the dots and the plus sign that must match literally are
  // escaped. The rows also fix the rules for the keys: there is at least one, their times rise
  // strictly, and the last one is exactly 1.
  const std::pair<std::string, const char*> elements[] = {
      {BasketElement("animationId=\"lid\" time=\"0.0\""),
       "Error: The attribute \"time\" of <animation> is \"0\\.0\": it must be between 0\\.01 and 60"},
      // A time that divides each step's share: a denormal would overflow it.
      {BasketElement("animationId=\"lid\" time=\"1.401298e-045/0x00000001\""),
       "Error: The attribute \"time\" of <animation> is \"1\\.401298e-045/0x00000001\": it must be between 0\\.01 and "
       "60"},
      {BasketElement("animationId=\"lid1\" time=\"0.5\""),
       "Error: The attribute \"animationId\" of <animation> is \"lid1\": it must be an animation of 2 frames or "
       "more"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"0.0\" range=\"0.4\""),
       "Error: The attribute \"wholeTime\" of <placing> is \"0\\.0\": it must be between 0\\.01 and 60"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.401298e-045/0x00000001\" range=\"0.4\""),
       "Error: The attribute \"wholeTime\" of <placing> is \"1\\.401298e-045/0x00000001\": it must be between "
       "0\\.01 and 60"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"1.0\""),
       "Error: The attribute \"range\" of <placing> is \"1\\.0\": it must be above 0 and below 1"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"",
                     "<key time=\"0.5\" x=\"0.0\" y=\"0.0\" size=\"1.0\"/><key time=\"0.5\" x=\"0.0\" y=\"0.0\" size=\"1.0\"/>"),
       "Error: The attribute \"time\" of <key> is \"0\\.5\": it must be above the time before it"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"",
                     "<key time=\"0.5\" x=\"0.0\" y=\"0.0\" size=\"1.0\"/>"),
       "Error: The attribute \"time\" of <key> is \"0\\.5\": it must be 1 in the last <key>"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"",
                     "<key time=\"1.5\" x=\"0.0\" y=\"0.0\" size=\"1.0\"/>"),
       "Error: The attribute \"time\" of <key> is \"1\\.5\": it must be 1 in the last <key>"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"", ""),
       "Error: <placing> holds no <key>"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"",
                     "<key time=\"1.0\" x=\"0.0\" y=\"0.0\" size=\"0.0\"/>"),
       "Error: The attribute \"size\" of <key> is \"0\\.0\": it must be between 0\\.01 and 10"},
      {BasketElement("animationId=\"lid\" time=\"0.5\"", "wholeTime=\"1.0\" range=\"0.4\"",
                     "<key time=\"1.0\" x=\"3.402823e+038/0x7F7FFFFF\" y=\"0.0\" size=\"1.0\"/>"),
       "Error: The attribute \"x\" of <key> is \"3\\.402823e\\+038/0x7F7FFFFF\": it must be between -2048 and "
       "2048"},
  };
  for (const auto& element : elements) {
    EXPECT_EXIT(Build<BasketControl>(element.first), ::testing::ExitedWithCode(1), element.second) << element.second;
  }

  // In each row the messages before the last are accepted and the last one breaks a rule. The
  // second row sends a new icon before its second "freeze", so that the icon check passes and the
  // check for an icon already frozen is the one that fails.
  const std::pair<Texts, const char*> rows[] = {
      {{"freeze"}, "_iconTexture != NULL"},
      {{"texture icon", "freeze", "texture icon", "freeze"}, "_frozenTexture == NULL"},
      {{"unfreeze"}, "_frozenTexture != NULL"},
      {{"play animation then Seller/sold"}, "_frozenTexture != NULL"},
      {{"texture icon", "freeze", "play animation then Seller"}, "slashPos != std::string::npos"},
      {{"texture icon", "freeze", "play animation then /sold"}, "receiver != \"\""},
      {{"texture icon", "freeze", "play animation then Seller/sold", "play animation then Seller/sold"},
       "_texture == NULL"},
  };
  // One basket serves all rows, because each row runs in a process of its own and its messages
  // leave this basket as it is.
  Build<BasketControl>(BasketElement());
  Move(123, 63);
  for (const auto& row : rows) {
    EXPECT_EXIT(
        {
          for (const std::string& message : row.first) {
            Send(message);
          }
        },
        ::testing::ExitedWithCode(1), row.second)
        << row.second;
  }
}

}  // namespace
