// GamePanelControl: the mode lists, hiding on every message, following the player's variables, and drawing a picture or a text.
#include "game/match3/GamePanelControl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "MatchThreeListFixture.h"
#include "MatchThreePictures.h"
#include "app/BitmapFont.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

// The chip at rest, 42 × 42, is every item's picture.
const char* const PICTURE = "animation_frame:chip_anim2/0";

// Builds panels from XML through the control factory, drives them with messages to the name
// "panel" and with values in the permanent storage, and checks the result in the items or in the
// pixels read back. Build keeps the new panel in _control and returns a reference into it, so the
// reference from an earlier Build is dead once Build runs again. A value put into the storage
// reaches an item's text at the next Update, and pixels can be compared only after Draw and then
// ReadBack.
class GamePanelControlTest : public MatchThreeListFixture {
 protected:
  ~GamePanelControlTest() noexcept override {}
  void SetUp() override {
    MatchThreeListFixture::SetUp();
    // Render::device is a global, so a font from an earlier test may still be registered; the
    // check keeps "boom" from being added twice.
    if (!Render::device.DoesFontExist("boom")) {
      ObjectSmartPointer<BitmapFont> font(new BitmapFont("boom", 1));
      Render::device.AddFont(font._object);
    }
  }
  void TearDown() override {
    // The panel goes first, while the device and the resources that the base class set up are
    // still there.
    _control = ObjectSmartPointer<Control>();
    MatchThreeListFixture::TearDown();
  }

  // A panel at (100, 50) named "panel" with the given items and mode lists, built as the factory
  // builds it (every part of the element must have been read).
  GamePanelControl& Build(const std::string& items, const std::string& silverOnly, const std::string& both) {
    // The arguments are pasted in as raw XML, so the items must be well-formed elements and the
    // lists must hold no quotes.
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        "<GamePanelControl><position x=\"100\" y=\"50\"/><messageReceiver name=\"panel\"/><items>" + items +
        "</items><modes silverOnly=\"" + silverOnly + "\" both=\"" + both + "\"/></GamePanelControl>");
    // Emptied before the factory runs: a plain assignment would destroy the old panel only after
    // the new one was built, and for that time two receivers would be named "panel".
    _control = ObjectSmartPointer<Control>();
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    // _control stays the owner; the reference is good until the next Build or TearDown.
    return *_control.DynamicCast<GamePanelControl>()._object;
  }

  // Four items without variables, each with the picture.
  GamePanelControl& BuildFour(const std::string& silverOnly, const std::string& both) {
    std::string items;
    // The places are x = 30, 90, 150 and 210 within the panel, and the items have the indices 0 to
    // 3 that the mode lists refer to.
    for (int i = 0; i < 4; ++i) {
      items += "<item x=\"" + std::to_string(30 + 60 * i) + "\" y=\"30\" textureId=\"" + PICTURE + "\"/>";
    }
    return Build(items, silverOnly, both);
  }

  // Copies the flags in item order, so a test can compare the whole panel with one vector and
  // entry i belongs to item i.
  static std::vector<bool> Shown(const GamePanelControl& panel) {
    std::vector<bool> shown;
    for (const GamePanelItem& item : panel.GetItems()) {
      shown.push_back(item.shown);
    }
    return shown;
  }

  // Pixels other than the clear colour in the box of 40 × 30 around (x, y).
  int InkAround(int x, int y) const {
    int ink = 0;
    // The drawing test puts its items 60 pixels apart and a picture reaches 21 to each side, so a
    // neighbour's picture begins 39 pixels away, outside the 20 that are searched here.
    for (int row = y - 15; row <= y + 15; ++row) {
      for (int column = x - 20; column <= x + 20; ++column) {
        ink += At(column, row) != GREY ? 1 : 0;
      }
    }
    return ink;
  }

  ObjectSmartPointer<Control> _control;
};

TEST_F(GamePanelControlTest, AModeShowsOnlyTheItemsOfItsList) {
  struct Case {
    const char* silverOnly;
    const char* both;
    // Sent in this order to one panel; an empty list checks the state straight after building, in
    // which every item is hidden.
    std::vector<const char*> messages;
    std::vector<bool> shown;
  };
  // The rows with two messages show that a mode replaces the one before: after "Both" with 1,2,3
  // and then "Silver only" with 0,2, items 1 and 3 are hidden again. A comma at the end adds no
  // entry, so "1," means item 1 alone, and an empty list shows nothing.
  const Case cases[] = {
      {"0,2", "1,2,3", {}, {false, false, false, false}},
      {"0,2", "1,2,3", {"Silver only"}, {true, false, true, false}},
      {"0,2", "1,2,3", {"Both"}, {false, true, true, true}},
      {"0,2", "1,2,3", {"Both", "Silver only"}, {true, false, true, false}},
      {"1,", "3", {"Silver only"}, {false, true, false, false}},
      {"", "3", {"Both", "Silver only"}, {false, false, false, false}},
      {"2", "", {"Silver only", "Both"}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    GamePanelControl& panel = BuildFour(c.silverOnly, c.both);
    for (const char* message : c.messages) {
      // The panel is reached by its receiver name and not by a call on the object, so this also
      // needs the name from the XML to be registered.
      MessageServer::SendMessage("panel", message);
    }
    EXPECT_EQ(Shown(panel), c.shown) << c.silverOnly << " / " << c.both << " after " << c.messages.size();
  }
}

TEST_F(GamePanelControlTest, AnyOtherMessageHidesEveryItemBeforeItIsReportedAsNotHandled) {
  GamePanelControl& panel = BuildFour("0,1,2,3", "1");
  // Shows all four items first; without this the flags would be false anyway and the last check
  // would prove nothing.
  MessageServer::SendMessage("panel", "Silver only");
  // The failure is caught rather than ending the test, so the panel's state after it can still be
  // examined.
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([] { MessageServer::SendMessage("panel", "Pause"); });
  EXPECT_TRUE(failure.failed);
  EXPECT_NE(failure.message.find("Pause"), std::string::npos) << failure.message;
  EXPECT_NE(failure.message.find("panel"), std::string::npos) << failure.message;
  EXPECT_EQ(Shown(panel), std::vector<bool>(4, false));
}

TEST_F(GamePanelControlTest, AListEntryThatIsNoIndexIsReportedWhenThePanelIsRead) {
  // In turn: a letter, a leading space, an empty entry between commas, the first index past four
  // items, a negative index, and a number too large for 32 bits.
  for (const char* list : {"0,x", " 1", "0,,1", "4", "-1", "99999999999"}) {
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { BuildFour(list, ""); });
    // The report quotes the list as written, and the 3 in its range is the last index of the four
    // items.
    EXPECT_EQ(failure.Head(), std::string("Error: The attribute \"silverOnly\" of <modes> is \"") + list +
                                  "\": it must be item indices from 0 to 3, parted by commas")
        << list;
  }
}

TEST_F(GamePanelControlTest, APlaceBeyondTheCoordinatesIsReportedWhenThePanelIsRead) {
  struct Row {
    const char* item;
    const char* head;
  };
  // The first two rows use the largest and the smallest 32-bit integer, the third lies just one
  // past the limit of 100000.
  const Row rows[] = {
      {"<item x=\"2147483647\" y=\"0\"/>",
       "Error: The attribute \"x\" of <item> is \"2147483647\": it must be between -100000 and 100000"},
      {"<item x=\"0\" y=\"-2147483648\"/>",
       "Error: The attribute \"y\" of <item> is \"-2147483648\": it must be between -100000 and 100000"},
      {"<item x=\"0\" y=\"0\" effectY=\"100001\"/>",
       "Error: The attribute \"effectY\" of <item> is \"100001\": it must be between -100000 and 100000"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(testsupport::CaptureFailure([&] { Build(row.item, "", ""); }).Head(), row.head) << row.item;
  }
}

TEST_F(GamePanelControlTest, AVariableIsMadeOnlyForTheTypesIntAndStringAndAnotherIsReported) {
  struct Case {
    const char* attributes;
    bool fails;
    bool intVariable;
    bool stringVariable;
  };
  // The failing rows are a variable without a type, a variable of a type that is neither int nor
  // string, and an int variable without a font to write it in.
  const Case cases[] = {
      {"variable=\"coins\" type=\"int\" font=\"boom\"", false, true, false},
      {"variable=\"name\" type=\"string\" font=\"boom\"", false, false, true},
      {"textureId=\"animation_frame:chip_anim2/0\"", false, false, false},
      {"variable=\"coins\" textureId=\"animation_frame:chip_anim2/0\"", true, false, false},
      {"variable=\"coins\" type=\"float\" font=\"boom\"", true, false, false},
      {"variable=\"coins\" type=\"int\"", true, false, false},
  };
  for (const Case& c : cases) {
    // Stays null when Build fails, because the failure leaves the lambda before the assignment.
    GamePanelControl* panel = nullptr;
    testsupport::ReportedFailure failure = testsupport::CaptureFailure(
        [&] { panel = &Build(std::string("<item x=\"1\" y=\"2\" ") + c.attributes + "/>", "0", "0"); });
    EXPECT_EQ(failure.failed, c.fails) << c.attributes << ": " << failure.message;
    if (!c.fails && panel != nullptr) {
      const GamePanelItem& item = panel->GetItems().at(0);
      EXPECT_EQ(item.intVariable != NULL, c.intVariable) << c.attributes;
      EXPECT_EQ(item.stringVariable != NULL, c.stringVariable) << c.attributes;
      // An effect place that the element doesn't give is 0.
      EXPECT_EQ(item.effectX, 0);
      EXPECT_FALSE(item.shown);
    }
  }
}

TEST_F(GamePanelControlTest, TextsFollowTheirVariablesOnTheNextUpdateAlsoWhileHidden) {
  // Stored before the panel is built, so the first text is already "12" without an Update.
  PermanentStorage::SetLocalInt("coins", 12);
  GamePanelControl& panel =
      Build("<item x=\"0\" y=\"0\" effectY=\"5\" effectX=\"6\" variable=\"coins\" type=\"int\" font=\"boom\"/>"
            "<item x=\"0\" y=\"0\" variable=\"title\" type=\"string\" font=\"boom\"/>"
            "<item x=\"0\" y=\"0\" textureId=\"animation_frame:chip_anim2/0\"/>",
            "0", "0");
  const std::vector<GamePanelItem>& items = panel.GetItems();
  EXPECT_EQ(items[0].text, "12");
  EXPECT_EQ(items[0].effectX, 6);
  EXPECT_EQ(items[0].effectY, 5);
  EXPECT_EQ(items[1].text, "");
  EXPECT_EQ(PermanentStorage::GetLocalString("title"), "");  // the default is stored on the first read

  PermanentStorage::SetLocalInt("coins", 40);
  PermanentStorage::SetLocalString("title", "Level 3");
  // Storing a value doesn't touch the text by itself; the item keeps "12" until the panel is
  // updated.
  EXPECT_EQ(items[0].text, "12");
  // No mode message has been sent, so the items are still hidden while their texts change.
  panel.Update(0.02f);
  EXPECT_EQ(items[0].text, "40");
  EXPECT_EQ(items[1].text, "Level 3");
  EXPECT_EQ(items[2].text, "");
}

TEST_F(GamePanelControlTest, AnEmptyZeroOrX0ValueShowsThePictureAndAnyOtherTheText) {
  struct Case {
    const char* type;
    const char* value;
    bool withPicture;
    bool picture;
  };
  // The value is compared as text: "00" is not "0" and is written out. Without a picture even 0
  // and "x0" are written, as there is nothing to show instead.
  const Case cases[] = {
      {"int", "0", true, true},      {"int", "7", true, false},      {"int", "0", false, false},
      {"string", "", true, true},    {"string", "0", true, true},    {"string", "x0", true, true},
      {"string", "x2", true, false}, {"string", "00", true, false},  {"string", "x0", false, false},
  };
  std::string items;
  std::string all;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Each row gets a variable of its own, so all nine values can stand in one panel.
    std::string name = "value " + std::to_string(i);
    if (std::string(c.type) == "int") {
      PermanentStorage::SetLocalInt(name, std::stoi(c.value));
    } else {
      PermanentStorage::SetLocalString(name, c.value);
    }
    items += "<item x=\"" + std::to_string(30 + 60 * i) + "\" y=\"40\" variable=\"" + name + "\" type=\"" + c.type +
             "\" font=\"boom\"" + (c.withPicture ? std::string(" textureId=\"") + PICTURE + "\"" : "") + "/>";
    // Grows to "0,1,2,3,4,5,6,7,8", the list that lets "Both" show every item.
    all += (i == 0 ? "" : ",") + std::to_string(i);
  }
  GamePanelControl& panel = Build(items, "", all);
  panel.Update(0.02f);
  // Nothing is drawn of hidden items.
  panel.Draw();
  ReadBack();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(InkAround(100 + 30 + 60 * static_cast<int>(i), 90), 0) << i;
  }
  MessageServer::SendMessage("panel", "Both");
  panel.Draw();
  ReadBack();

  // The picture every item refers to, as pixels to compare with.
  const samples::Picture chip = samples::ChipFrame(2, 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The item's centre, on the screen; a picture's lower-left corner lies half its size below and left.
    const int x = 100 + 30 + 60 * static_cast<int>(i);
    const int y = 50 + 40;
    // The probe lies 30 right of and 15 above the picture's lower-left corner (21 + 9 and 21 − 6),
    // where a drawn chip has its own colour.
    const bool chipAtCentre = At(x + 9, y - 6) == samples::ChipColor(2);
    if (c.picture) {
      ExpectPicture(x - 21, y - 21, chip);
    } else {
      EXPECT_FALSE(chipAtCentre) << i;
      // The shapes of the letters are not compared; more than 10 coloured pixels are enough to
      // tell that a text was drawn.
      EXPECT_GT(InkAround(x, y), 10) << i;
    }
  }
}

}  // namespace
