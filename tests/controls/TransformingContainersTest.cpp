// Zoom, rotation, singleton and alpha containers on the recording device: where a child point is drawn,
// where the mouse reaches a child, the alpha it is drawn with, the zoom and alpha changes, and the checks.
#include <gtest/gtest.h>

#include <string>

#include "TextureControlFixture.h"
#include "app/RenderDevice.h"
#include "controls/AlphaControls.h"
#include "controls/CommonZoomControl.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"
#include "support/RenderDeviceFixture.h"

namespace {

// The texture tests' probe that also keeps the exact position its last move reached it at, and the
// world matrix and alpha byte it was last drawn with.
class SpotControl : public texturetest::ProbeControl {
 public:
  using ProbeControl::ProbeControl;

  // Keeps the float position before the base class handles the move, so a test can check the
  // mapped point to a fraction of a pixel as well as the whole-number GetLastMousePos.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override {
    _fMouse = event->GetFMousePos();
    ProbeControl::MouseMove(event);
  }
  void Draw() override {
    // The matrix is read inside Draw because that is when the transforms of the containers around
    // this control are in force.
    Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &_world);
    // The alpha is the top byte of the device's 32-bit colour, so shifting by 24 leaves just that:
    // 0x7FFFFFFF gives 127.
    _alphaByte = static_cast<int>(Render::device.GetCurrentColor() >> 24);
    ++_draws;
    ProbeControl::Draw();
  }

  // Where a point that this control drew appeared on the screen in the last drawing.
  FPoint Shown(float x, float y) const {
    // Direct3D multiplies a row vector by the matrix, so the translation sits in _41 and _42; z is
    // taken as 0 and w as 1. With a zoom of 2 about (100, 100), _11 and _22 are 2 and _41 and _42
    // are -100, so (110, 105) gives (120, 110).
    return FPoint(x * _world._11 + y * _world._21 + _world._41, x * _world._12 + y * _world._22 + _world._42);
  }

  int _draws = 0;
  // No alpha byte can be -1, so a spot that was never drawn fails every comparison, even the one
  // that expects 0.
  int _alphaByte = -1;
  FPoint _fMouse;
  // Holds meaningful values only after a Draw, because the default constructor of D3DXMATRIX
  // leaves its elements unset. Call Shown only after drawing the tree.
  D3DXMATRIX _world;
};

// Every probe of these trees is a spot.
SpotControl& Spot(const std::string& id) { return static_cast<SpotControl&>(texturetest::Probe(id)); }

std::string PositionXml(int x, int y) {
  return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
// The children go inside the spot's own element, which is how a "floor" comes to lie under a
// container. An empty string leaves out the <children> element altogether.
std::string SpotXml(const std::string& id, int x, int y, int width = 20, int height = 10,
                    const std::string& children = "") {
  return "<SpotControl id=\"" + id + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">" + PositionXml(x, y) +
         (children.empty() ? "" : "<children>" + children + "</children>") + "</SpotControl>";
}
// A container of the class at (x, y) with the attributes, the elements after its children, and the children.
std::string ContainerXml(const std::string& className, int x, int y, const std::string& attributes,
                         const std::string& elements, const std::string& children) {
  // The extra elements are written as given, so a caller can pass a wrong or incomplete set to
  // provoke a failure.
  return "<" + className + (attributes.empty() ? "" : " " + attributes) + ">" + PositionXml(x, y) +
         "<children>" + children + "</children>" + elements + "</" + className + ">";
}
// The container stands at (100, 100), which is also the point the zoom leaves in place.
// std::to_string writes six decimals, so a zoom of 0 becomes "0.000000", the very text that the
// failure messages quote.
std::string ZoomXml(float zoom, const std::string& children) {
  return ContainerXml("ZoomControl", 100, 100, "zoom=\"" + std::to_string(zoom) + "\"", "", children);
}
// The centre counts from the container's position: (100, 100) plus (50, 0) puts the pivot at (150,
// 100) on the screen. The value is passed as text so that each test chooses its exact spelling and
// unit.
std::string RotationXml(const std::string& value, const std::string& units, const std::string& children) {
  return ContainerXml("RotationControl", 100, 100, "",
                      "<center x=\"50\" y=\"0\"/><angle value=\"" + value + "\" units=\"" + units + "\"/>", children);
}
// Starts at zoom 1 and moves 2 per second, so an update of 0.25 seconds changes the zoom by 0.5.
// Messages reach it under the receiver name "zoom".
std::string ZoomChangeXml(const std::string& children) {
  return ContainerXml("ZoomChangeControl", 100, 100, "zoom=\"1.0\" speed=\"2.0\"",
                      "<messageReceiver name=\"zoom\"/><namedZooms><zoom name=\"big\" value=\"2.0\"/>"
                      "<zoom name=\"small\" value=\"1.0\"/></namedZooms>",
                      children);
}
// Gives no "start" attribute, so the fade begins at its default alpha of 0. Messages reach it
// under the receiver name "fade".
std::string AlphaChangeXml(const std::string& speed, const std::string& children) {
  return ContainerXml("AlphaChangeControl", 0, 0, "", "<messageReceiver name=\"fade\"/><speed value=\"" + speed + "\"/>",
                      children);
}

class TransformingContainersTest : public RenderDeviceFixture {
 protected:
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    CreateDevice();
    // SpotControl must be known to the factory before any Load, since the trees name it only as an
    // XML element.
    ControlFactory::RegisterControl("SpotControl", &ControlFactory::Construct<SpotControl>);
  }
  void TearDown() override {
    // The tree goes first, while the SpotControl class is still registered and the base fixture
    // has not yet begun its own teardown.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    ControlFactory::UnregisterControl("SpotControl");
    RenderDeviceFixture::TearDown();
  }

  // Makes the tree of one root element current, as a screen file does.
  void Load(const std::string& rootElement) {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();  // its receivers' names are free again
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement("<ControlContainer>" + rootElement +
                                                                  "</ControlContainer>");
    // The right-hand side is built in full before the assignment lets go of the old pointer.
    // Without the reset above, two trees would exist at once, both with a receiver named "zoom" or
    // "fade".
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(xe));
    // This has to follow the construction, because the constructors are what visit the attributes
    // and elements. It fails on anything in the test's XML that no control has read.
    xe->CheckAllVisited();
  }
  static ControlContainer& Root() { return *Core::rootContainer.operator->(); }
  static void Draw() {
    Render::device.Begin2D();
    Root().Draw();
    Render::device.End2D();
  }
  // Sends the press and the release to the same point, so that a capture taken by the press does
  // not last into the next step of the test.
  static void Click(int x, int y) {
    Root().MouseDown(x, y);
    Root().MouseUp(x, y);
  }
  // Splits the time into equal steps, count times dt seconds in total. Tests use surplus steps to
  // show that a value stops at its target.
  static void Updates(int count, float dt) {
    for (int i = 0; i < count; ++i) {
      Root().Update(dt);
    }
  }
  // Finds a control of the current tree by its receiver name and casts it to T. The reference is
  // good only until the next Load, which destroys that tree, so it must be fetched again
  // afterwards.
  template <class T>
  static T& Receiver(const std::string& name) {
    return *MessageServer::GetReceiver(name).DynamicCast<T>().operator->();
  }
};

// The tolerance absorbs rounding in the transforms. The angle 1.570796 is about 3e-7 short of a
// quarter turn, which moves a point 50 pixels from the pivot by less than 0.0001.
void ExpectNear(const FPoint& actual, float x, float y, const std::string& what) {
  EXPECT_NEAR(actual.GetX(), x, 1e-3) << what;
  EXPECT_NEAR(actual.GetY(), y, 1e-3) << what;
}

// Each container maps a child point to the screen and the screen mouse back by inverse transforms.
TEST_F(TransformingContainersTest, AChildPointIsDrawnWhereTheMouseReachesTheChildAsThatPoint) {
  struct Row {
    const char* what;
    std::string tree;
    float childX, childY;  // a screen point as the spot sees it
    float shownX, shownY;  // where it is drawn, and where the mouse reaches the spot as that point
  };
  // Zoom 2 about (100, 100) takes (110, 105) to 100 + 2 * 10 = 120 and 100 + 2 * 5 = 110. The
  // quarter turn takes (x, y) to (150 - (y - 100), 100 + (x - 150)), so (160, 100) lands on (150,
  // 110). The singleton adds its position: 15 + 200 = 215 and 15 + 100 = 115.
  const Row rows[] = {
      {"zoom 2", ZoomXml(2, SpotXml("s", 10, 5)), 110, 105, 120, 110},
      {"zoom 0.5 keeps its own position", ZoomXml(0.5f, SpotXml("s", 0, 0)), 100, 100, 100, 100},
      {"zoom 0.5", ZoomXml(0.5f, SpotXml("s", 0, 0)), 140, 120, 120, 110},
      {"x 1, y 0.5 squeezes toward its own y",
       ContainerXml("XYZoomControl", 100, 100, "xZoom=\"1.0\" yZoom=\"0.5\"", "", SpotXml("s", 0, 0)), 130, 140, 130,
       120},
      {"90 degrees about (150, 100)", RotationXml("90.0", "degrees", SpotXml("s", 0, 0)), 150, 150, 100, 100},
      {"90 degrees, another point", RotationXml("90.0", "degrees", SpotXml("s", 0, 0)), 160, 100, 150, 110},
      {"a quarter turn in radians", RotationXml("1.570796", "radians", SpotXml("s", 0, 0)), 150, 150, 100, 100},
      {"singleton at (200, 100)", ContainerXml("SingletonAdapterControl", 200, 100, "", "", SpotXml("s", 10, 10)), 15,
       15, 215, 115},
  };
  for (const Row& row : rows) {
    Load(row.tree);
    // The mouse moves before the first drawing of the tree, so the mapping back to the child may
    // not depend on anything a drawing leaves behind. The shown coordinates are whole numbers, so
    // the casts lose nothing.
    Root().MouseMove(static_cast<int>(row.shownX), static_cast<int>(row.shownY));
    Draw();
    ExpectNear(Spot("s").Shown(row.childX, row.childY), row.shownX, row.shownY, row.what);
    ExpectNear(Spot("s")._fMouse, row.childX, row.childY, row.what);
    // The whole-number position has to agree too, so a float such as 149.99999 may not be cut down
    // to 149 on its way to the child.
    EXPECT_EQ(Spot("s").GetLastMousePos(), Point(static_cast<int>(row.childX), static_cast<int>(row.childY)))
        << row.what;
  }
}

TEST_F(TransformingContainersTest, ASingletonsChildrenCountFromItsOriginButAppearAtItsRealPlace) {
  // The spot believes it covers (10, 10) to (30, 20), while on the screen it covers (210, 110) to
  // (230, 120). The click at (215, 115) falls in the second area only and arrives as (15, 15).
  Load(SpotXml("floor", 0, 0, 800, 600,
               ContainerXml("SingletonAdapterControl", 200, 100, "", "", SpotXml("s", 10, 10, 20, 10))));
  EXPECT_EQ(Spot("s").GetAbsolutePosition(), Point(10, 10));
  Draw();
  ExpectNear(Spot("s").Shown(10, 10), 210, 110, "drawn at the adapter's real place");
  Click(215, 115);
  EXPECT_EQ(Spot("s")._presses, 1);
  EXPECT_EQ(Spot("s").GetLastMousePos(), Point(15, 15));
}

// A 40 x 20 spot at the container's position under a floor: a click reaches the spot where it is
// drawn, and the floor where the spot would be without the transform.
TEST_F(TransformingContainersTest, PressesAreJudgedWhereTheChildIsDrawn) {
  struct Row {
    const char* what;
    std::string container;
    int x, y;
    bool pressesSpot;
  };
  // Untransformed, this spot covers (100, 100) to (140, 120). Zoom 2 draws it up to (180, 140) and
  // zoom 0.5 up to (120, 110). So (170, 135) hits only with the zoom applied, 181 is just past the
  // right edge, and (130, 105) would hit only if the zoom were ignored.
  const std::string spot = SpotXml("s", 0, 0, 40, 20);
  const std::string turned = SpotXml("s", 40, 40, 20, 20);  // around (150, 150), drawn around (100, 100)
  const Row rows[] = {
      {"zoom 2, drawn part", ZoomXml(2, spot), 170, 135, true},
      {"zoom 2, beyond the drawn part", ZoomXml(2, spot), 181, 130, false},
      {"zoom 0.5, the unzoomed part only", ZoomXml(0.5f, spot), 130, 105, false},
      {"zoom 0.5, drawn part", ZoomXml(0.5f, spot), 115, 104, true},
      {"rotation, drawn place", RotationXml("90.0", "degrees", turned), 100, 100, true},
      {"rotation, unturned place", RotationXml("90.0", "degrees", turned), 150, 150, false},
  };
  for (const Row& row : rows) {
    // Every row gets a new tree, so both press counts start at 0 and exactly one of the two probes
    // must end at 1.
    Load(SpotXml("floor", 0, 0, 800, 600, row.container));
    Draw();
    Click(row.x, row.y);
    EXPECT_EQ(Spot("s")._presses, row.pressesSpot ? 1 : 0) << row.what;
    EXPECT_EQ(Spot("floor")._presses, row.pressesSpot ? 0 : 1) << row.what;
    // Whichever probe took the press, the release must have ended the capture.
    EXPECT_FALSE(Root().IsMouseCaptured()) << row.what;
  }
}

TEST_F(TransformingContainersTest, AZoomChangeMovesAtItsSpeedTowardTheNamedZoomAndStays) {
  Load(ZoomChangeXml(SpotXml("s", 10, 5)));
  ZoomChangeControl& zoom = Receiver<ZoomChangeControl>("zoom");
  // The message only sets the target; the zoom itself moves in the updates that follow, from 1 by
  // 2 * 0.25 to 1.5.
  MessageServer::SendMessage("zoom", "change zoom to big");
  Updates(1, 0.25f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 1.5f);
  Updates(1, 0.25f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 2);
  // These updates would carry the zoom to 3.5 if it did not stop at the target.
  Updates(3, 0.25f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 2);
  EXPECT_FLOAT_EQ(zoom.GetXZoom(), 2);
  EXPECT_FLOAT_EQ(zoom.GetYZoom(), 2);
  Draw();
  ExpectNear(Spot("s").Shown(110, 105), 120, 110, "drawn at the reached zoom");
  // Back at the same rate; a second message while changing retargets.
  MessageServer::SendMessage("zoom", "change zoom to small");
  Updates(1, 0.25f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 1.5f);
  // The zoom turns round from where it stands, not from either named zoom: 1.5 + 2 * 0.125 = 1.75.
  MessageServer::SendMessage("zoom", "change zoom to big");
  Updates(1, 0.125f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 1.75f);
  MessageServer::SendMessage("zoom", "change zoom to small");
  // One second at this speed is a way of 2, while only 0.75 is left to go, so the zoom must stop
  // at 1 and not pass below it.
  Updates(10, 0.1f);
  EXPECT_FLOAT_EQ(zoom.GetCurrentZoom(), 1);
  EXPECT_FLOAT_EQ(zoom.GetXZoom(), 1);
}

TEST_F(TransformingContainersTest, AlphaContainersMultiplyTheAlphaTheirChildrenAreDrawnWith) {
  struct Row {
    const char* what;
    std::string tree;
    int alphaByte;
  };
  // The product is cut down, not rounded: 0.5 * 255 = 127.5 is expected as 127, and a quarter,
  // 63.75, as 63.
  const Row rows[] = {
      {"zero", ContainerXml("ZeroAlphaControl", 0, 0, "", "", SpotXml("s", 0, 0)), 0},
      {"fixed 0.5", ContainerXml("FixedAlphaControl", 0, 0, "alphaMul=\"0.5\"", "", SpotXml("s", 0, 0)), 127},
      {"0.5 inside 0.5",
       ContainerXml("FixedAlphaControl", 0, 0, "alphaMul=\"0.5\"", "",
                    ContainerXml("FixedAlphaControl", 0, 0, "alphaMul=\"0.5\"", "", SpotXml("s", 0, 0))),
       63},
      {"a fade at its start 1", ContainerXml("AlphaChangeControl", 0, 0, "start=\"1.0\"",
                                             "<messageReceiver name=\"fade\"/><speed value=\"1.0\"/>", SpotXml("s", 0, 0)),
       255},
      {"a fade at its default start", AlphaChangeXml("1.0", SpotXml("s", 0, 0)), 0},
  };
  for (const Row& row : rows) {
    Load(row.tree);
    Draw();
    EXPECT_EQ(Spot("s")._alphaByte, row.alphaByte) << row.what;
    // The child is drawn once even at alpha 0, so a container may not skip the drawing of children
    // that cannot be seen.
    EXPECT_EQ(Spot("s")._draws, 1) << row.what;
  }
}

TEST_F(TransformingContainersTest, AnInvisibleChildStillTakesClicks) {
  // The positions add up to (100, 100), so the spot covers (100, 100) to (120, 110) and the click
  // at (105, 105) is inside it. Alpha 0 must not let the press fall through to the floor.
  Load(SpotXml("floor", 0, 0, 800, 600, ContainerXml("ZeroAlphaControl", 50, 50, "", "", SpotXml("s", 50, 50))));
  Draw();
  Click(105, 105);
  EXPECT_EQ(Spot("s")._presses, 1);
  EXPECT_EQ(Spot("floor")._presses, 0);
}

TEST_F(TransformingContainersTest, AnAlphaChangeFadesAtItsSpeedOrJumpsAtSpeedZero) {
  Load(AlphaChangeXml("2.0", SpotXml("s", 0, 0)));
  AlphaChangeControl& fade = Receiver<AlphaChangeControl>("fade");
  MessageServer::SendMessage("fade", "change alpha to 1.0");
  // With a speed above zero the message alone changes nothing; the alpha moves only in Update,
  // here by 2 * 0.25 = 0.5.
  EXPECT_EQ(fade.GetCurrentAlpha(), 0);
  Updates(1, 0.25f);
  EXPECT_FLOAT_EQ(fade.GetCurrentAlpha(), 0.5f);
  Draw();
  EXPECT_EQ(Spot("s")._alphaByte, 127);
  // One of these three updates covers the remaining 0.5, and the other two show that the alpha
  // stays at 1.
  Updates(3, 0.25f);
  EXPECT_FLOAT_EQ(fade.GetCurrentAlpha(), 1);
  MessageServer::SendMessage("fade", "change alpha to 0.0");
  Updates(1, 0.125f);
  EXPECT_FLOAT_EQ(fade.GetCurrentAlpha(), 0.75f);

  // This destroys the control behind the reference fade, which is why the lines below look the
  // receiver up again.
  Load(AlphaChangeXml("0.0", SpotXml("s", 0, 0)));
  MessageServer::SendMessage("fade", "change alpha to 0.5");
  // At speed 0 the message itself sets the alpha, so the new value is there before any update.
  EXPECT_FLOAT_EQ(Receiver<AlphaChangeControl>("fade").GetCurrentAlpha(), 0.5f);
  Updates(2, 0.5f);
  EXPECT_FLOAT_EQ(Receiver<AlphaChangeControl>("fade").GetCurrentAlpha(), 0.5f);
}

TEST_F(TransformingContainersTest, BadFactorsAnglesAndMessagesFail) {
  struct Row {
    const char* what;
    std::string tree;
    const char* message;  // sent after the build, if any
    const char* failure;
  };
  const std::string spot = SpotXml("s", 0, 0);
  // Inserts the list of zooms as written, so that rows can pass an empty list, a repeated name or
  // a foreign element.
  auto zoomChange = [&](const std::string& attributes, const std::string& zooms) {
    return ContainerXml("ZoomChangeControl", 0, 0, attributes,
                        "<messageReceiver name=\"zoom\"/><namedZooms>" + zooms + "</namedZooms>", spot);
  };
  const std::string oneZoom = "<zoom name=\"big\" value=\"2.0\"/>";
  // Rows with an empty message must already fail while the tree is built; the others must build
  // and then fail on the message. Values such as 100.5 and 1000.5 lie just past a limit. The
  // Russian text means "not handled" and is expected for a message whose wording the receiver does
  // not know.
  const Row rows[] = {
      {"zoom 0", ZoomXml(0, spot), "",
       "Error: The attribute \"zoom\" of <ZoomControl> is \"0.000000\": it must be between 0.01 and 100"},
      {"negative zoom", ZoomXml(-1, spot), "",
       "Error: The attribute \"zoom\" of <ZoomControl> is \"-1.000000\": it must be between 0.01 and 100"},
      {"huge x zoom", ContainerXml("XYZoomControl", 0, 0, "xZoom=\"100.5\" yZoom=\"1.0\"", "", spot), "",
       "Error: The attribute \"xZoom\" of <XYZoomControl> is \"100.5\": it must be between 0.01 and 100"},
      {"x zoom 0", ContainerXml("XYZoomControl", 0, 0, "xZoom=\"0.0\" yZoom=\"1.0\"", "", spot), "",
       "Error: The attribute \"xZoom\" of <XYZoomControl> is \"0.0\": it must be between 0.01 and 100"},
      {"y zoom 0", ContainerXml("XYZoomControl", 0, 0, "xZoom=\"1.0\" yZoom=\"-2.0\"", "", spot), "",
       "Error: The attribute \"yZoom\" of <XYZoomControl> is \"-2.0\": it must be between 0.01 and 100"},
      {"changing zoom 0", zoomChange("zoom=\"0.0\" speed=\"1.0\"", oneZoom), "",
       "Error: The attribute \"zoom\" of <ZoomChangeControl> is \"0.0\": it must be between 0.01 and 100"},
      {"zoom speed 0", zoomChange("zoom=\"1.0\" speed=\"0.0\"", oneZoom), "",
       "Error: The attribute \"speed\" of <ZoomChangeControl> is \"0.0\": it must be between 0.001 and 1000"},
      {"no named zoom", zoomChange("zoom=\"1.0\" speed=\"1.0\"", ""), "", "Error: <namedZooms> holds no element"},
      {"a named zoom 0", zoomChange("zoom=\"1.0\" speed=\"1.0\"", "<zoom name=\"big\" value=\"0.0\"/>"), "",
       "Error: The attribute \"value\" of <zoom> is \"0.0\": it must be between 0.01 and 100"},
      {"a name twice", zoomChange("zoom=\"1.0\" speed=\"1.0\"", oneZoom + oneZoom), "",
       "Error: The attribute \"name\" of <zoom> is \"big\": it must be a name that no <zoom> before it has"},
      {"another element", zoomChange("zoom=\"1.0\" speed=\"1.0\"", "<size name=\"big\" value=\"2.0\"/>"), "",
       "Error: <size> may not stand in <namedZooms>, which holds <zoom>"},
      {"an unknown zoom", zoomChange("zoom=\"1.0\" speed=\"1.0\"", oneZoom), "change zoom to huge",
       "_zooms.find(destinationName) != _zooms.end()"},
      {"another zoom message", zoomChange("zoom=\"1.0\" speed=\"1.0\"", oneZoom), "zoom to big", "не обработано"},
      {"alpha above 1", ContainerXml("FixedAlphaControl", 0, 0, "alphaMul=\"1.5\"", "", spot), "",
       "Error: The attribute \"alphaMul\" of <FixedAlphaControl> is \"1.5\": it must be between 0 and 1"},
      {"negative alpha", ContainerXml("FixedAlphaControl", 0, 0, "alphaMul=\"-0.5\"", "", spot), "",
       "Error: The attribute \"alphaMul\" of <FixedAlphaControl> is \"-0.5\": it must be between 0 and 1"},
      {"fade start 0.5",
       ContainerXml("AlphaChangeControl", 0, 0, "start=\"0.5\"", "<messageReceiver name=\"fade\"/><speed value=\"1.0\"/>",
                    spot),
       "", "Error: The attribute \"start\" of <AlphaChangeControl> is \"0.5\": it must be 0 or 1"},
      {"negative fade speed", AlphaChangeXml("-1.0", spot), "",
       "Error: The attribute \"value\" of <speed> is \"-1.0\": it must be between 0 and 1000"},
      {"fast fade", AlphaChangeXml("1000.5", spot), "",
       "Error: The attribute \"value\" of <speed> is \"1000.5\": it must be between 0 and 1000"},
      {"another fade message", AlphaChangeXml("1.0", spot), "change alpha 1.0", "не обработано"},
      {"far centre",
       ContainerXml("RotationControl", 100, 100, "",
                    "<center x=\"100001\" y=\"0\"/><angle value=\"1.0\" units=\"degrees\"/>", spot),
       "", "Error: The attribute \"x\" of <center> is \"100001\": it must be between -100000 and 100000"},
      {"zoom speed past a thousand", zoomChange("zoom=\"1.0\" speed=\"1000.5\"", oneZoom), "",
       "Error: The attribute \"speed\" of <ZoomChangeControl> is \"1000.5\": it must be between 0.001 and 1000"},
      {"turns", RotationXml("1.0", "turns", spot), "",
       "Error: The attribute \"units\" of <angle> is \"turns\": it must be \"radians\" or \"degrees\""},
  };
  for (const Row& row : rows) {
    // The block runs in a child process that must exit with code 1, so a failing row leaves this
    // process as it was. A row that does not fail reaches the end of the block, and the test
    // reports that.
    EXPECT_EXIT(
        {
          Load(row.tree);
          if (*row.message != '\0') {
            // The receiver is picked by the class name in the tree. The search is case-sensitive:
            // "ZoomChangeControl" contains "Zoom", while a tree with an AlphaChangeControl does
            // not and gets the name "fade".
            MessageServer::SendMessage(row.tree.find("Zoom") != std::string::npos ? "zoom" : "fade", row.message);
          }
        },
        ::testing::ExitedWithCode(1), testsupport::Pattern(row.failure))
        << row.what;
  }
}

}  // namespace
