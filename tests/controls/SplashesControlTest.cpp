// The splash-screen control: its pictures from "..\screenbranding", the fade clock, presses, the veil, and the splash flag.
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SamplePictures.h"
#include "app/Application.h"
#include "controls/SplashesControl.h"
#include "core/DirectoryListing.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "support/RenderDeviceFixture.h"
#include "support/RunFolder.h"
#include "support/SharedApplication.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using testsupport::SharedApplication;

class SplashesControlTest : public RenderDeviceFixture {
 protected:
  // The control is gone by TearDown; its pointer's destructor may not throw here.
  ~SplashesControlTest() noexcept override {}
  void SetUp() override {
    RenderDeviceFixture::SetUp();
    Core::appInstance = &SharedApplication();
    // Building a control pauses the running game clock.
    if (!SharedApplication()._timer._isStarted) {
      SharedApplication()._timer.Start();
    }
    SharedApplication()._splashes = true;
    // The pictures lie beside the current directory.
    ASSERT_EQ(mkdir(_folder.File("game").c_str(), 0755), 0);
    ASSERT_EQ(chdir(_folder.File("game").c_str()), 0);
    CreateDevice();
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    Core::appInstance = nullptr;
    EXPECT_EQ(chdir(testsupport::RunFolder().c_str()), 0);
    RenderDeviceFixture::TearDown();
  }

  // The pictures: b.jpg 100 × 60 and a.jpg 64 × 64, with a file of another kind beside them.
  void WritePictures() {
    ASSERT_EQ(mkdir(_folder.File("screenbranding").c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(samples::WriteJpeg(_folder.File("screenbranding/b.jpg"), samples::TestPicture(), error)) << error;
    ASSERT_TRUE(samples::WriteJpeg(_folder.File("screenbranding/a.jpg"), samples::AtlasPicture(), error)) << error;
    _folder.Write("screenbranding/notes.txt", "not a picture");
  }

  // The control as the factory builds it from its element.
  void Build() {
    const std::string text = "<SplashesControl><position x=\"10\" y=\"20\"/></SplashesControl>";
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot());
    document->GetRoot()->CheckAllVisited();
    _splashes = _control.DynamicCast<SplashesControl>().operator->();
    _log->Clear();
  }

  // The picture sizes in the order the folder listing gives the files.
  static Lines ListedSizes() {
    Lines sizes;
    for (const std::string& name : DirectoryListing("..\\screenbranding\\*.jpg", FileAttributesCondition(0, 0))) {
      sizes.push_back(name == "b.jpg" ? "100x60" : "64x64");
    }
    return sizes;
  }

  // What one Draw puts on the screen: each quad as "width x height" at its lower-left corner, a
  // veil with its alpha byte.
  Lines Drawn() {
    _log->Clear();
    _control->Draw();
    Lines lines;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name != "DrawPrimitiveUP") {
        continue;
      }
      std::vector<DeviceVertex> quad = call.VerticesAs<DeviceVertex>();
      float left = quad[0].x, right = quad[0].x, bottom = quad[0].y, top = quad[0].y;
      for (const DeviceVertex& v : quad) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        bottom = std::min(bottom, v.y), top = std::max(top, v.y);
      }
      std::string size = std::to_string(int(right - left)) + "x" + std::to_string(int(top - bottom)) + " at " +
                         std::to_string(int(left)) + "," + std::to_string(int(bottom));
      lines.push_back(size.substr(0, 7) == "800x600" ? "veil " + std::to_string(quad[0].diffuse >> 24) : size);
    }
    return lines;
  }

  void Press() {
    ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
    _control->MouseDown(WeakObjectSmartPointer<MouseDownEvent>(press));
    EXPECT_FALSE(press->IsMouseCaptured());
  }

  ObjectSmartPointer<Control> _control;
  SplashesControl* _splashes = nullptr;
};

TEST_F(SplashesControlTest, TwoPicturesFadeInStandAndFadeOutAndTheFlagClearsAtNineSeconds) {
  WritePictures();
  Build();
  Lines sizes = ListedSizes();
  ASSERT_EQ(sizes.size(), 2u);
  const std::string first = sizes[0] + " at 0,0", second = sizes[1] + " at 0,0";
  ASSERT_EQ(_splashes->GetPictureCount(), 2);
  // Steps of 0.25 s add up exactly; the row is the state after the update ending at that time.
  struct Row {
    float time;
    Lines drawn;
    bool splashes;
  };
  const Row rows[] = {
      {0.0f, {first, "veil 255"}, true},    {0.25f, {first, "veil 127"}, true}, {0.5f, {first}, true},
      {3.75f, {first}, true},               {4.0f, {first, "veil 0"}, true},    {4.25f, {first, "veil 127"}, true},
      {4.5f, {second, "veil 255"}, true},   {5.0f, {second}, true},             {8.25f, {second}, true},
      {8.75f, {second, "veil 127"}, true},  {9.0f, {second, "veil 255"}, false}, {20.0f, {second, "veil 255"}, false},
  };
  float time = 0;
  for (const Row& row : rows) {
    while (time < row.time) {
      EXPECT_EQ(SharedApplication()._splashes, time < 9.0f) << time;
      _control->Update(0.25f);
      time += 0.25f;
    }
    EXPECT_THAT(Drawn(), ::testing::ElementsAreArray(row.drawn)) << row.time;
    EXPECT_EQ(SharedApplication()._splashes, row.splashes) << row.time;
  }
}

TEST_F(SplashesControlTest, APressSkipsThePictureWithoutAJumpInTheVeil) {
  WritePictures();
  Build();
  _control->Update(0.25f);
  ASSERT_EQ(_splashes->GetState(), SplashesControl::FADING_IN);
  Lines before = Drawn();
  Press();
  EXPECT_EQ(_splashes->GetState(), SplashesControl::FADING_OUT);
  EXPECT_FLOAT_EQ(_splashes->GetTime(), 0.25f);
  EXPECT_EQ(Drawn(), before) << "half dark before and after the press";
  // A press during a fade-out changes nothing.
  Press();
  EXPECT_EQ(_splashes->GetState(), SplashesControl::FADING_OUT);
  EXPECT_FLOAT_EQ(_splashes->GetTime(), 0.25f);
  _control->Update(0.25f);
  EXPECT_EQ(_splashes->GetIndex(), 1);
  EXPECT_EQ(_splashes->GetState(), SplashesControl::FADING_IN);
  // While showing, a press starts the fade-out at once.
  _control->Update(0.5f);
  ASSERT_EQ(_splashes->GetState(), SplashesControl::SHOWING);
  Press();
  EXPECT_EQ(_splashes->GetState(), SplashesControl::FADING_OUT);
  EXPECT_EQ(_splashes->GetTime(), 0.0f);
  _control->Update(0.5f);
  EXPECT_FALSE(SharedApplication()._splashes);
}

TEST_F(SplashesControlTest, WithoutPicturesNothingIsDrawnAndTheFirstUpdateEndsThePhase) {
  for (bool withFolder : {false, true}) {
    if (withFolder) {
      ASSERT_EQ(mkdir(_folder.File("screenbranding").c_str(), 0755), 0);
      _folder.Write("screenbranding/notes.txt", "not a picture");
    }
    SharedApplication()._splashes = true;
    Build();
    EXPECT_EQ(_splashes->GetPictureCount(), 0);
    EXPECT_THAT(Drawn(), IsEmpty()) << withFolder;
    _control->Update(0.01f);
    EXPECT_FALSE(SharedApplication()._splashes) << withFolder;
    EXPECT_THAT(Drawn(), IsEmpty()) << withFolder;
  }
}

TEST_F(SplashesControlTest, ThePicturesAreUploadedWhenBuiltAndReleasedWithTheControl) {
  WritePictures();
  _log->Clear();
  Build();
  _log->Clear();
  _control = ObjectSmartPointer<Control>();
  EXPECT_EQ(_log->Count("IDirect3DTexture8::Release"), 2u);
}

}  // namespace
