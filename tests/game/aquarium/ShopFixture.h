// Shop tests: the sample shop screen built headless from the data folder, with recorded sounds and drawing, driven by mouse events.
#pragma once

#include <unistd.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "TankFixture.h"
#include "support/FontFolderFixture.h"
#include "app/SoundSystem.h"
#include "game/aquarium/ExtendedWaterPlantControl.h"
#include "game/aquarium/ItemIconDispatcherControl.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"

namespace shoptest {

const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";

// The tank fixture in the sample data folder, with the sample resource lists that the shop needs
// loaded on the recording device and the recording sound layer, and the player "Tester" with 100
// coins who does not want the tutorial.
class ShopTest : public tanktest::TankTest {
 protected:
  ~ShopTest() noexcept override {}

  void SetUp() override {
    TankTest::SetUp();
    ASSERT_EQ(::chdir(DATA_FOLDER.c_str()), 0);
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    CreateDevice();
    // The device keeps its fonts for the process's life: the sample font is given once, and the main
    // list is read without its fonts.
    testsupport::AddFontOnce("boom", 1);
    for (const char* alias : {"title", "money23", "white_text_14"}) {
      if (!Render::device.DoesFontExist(alias)) {
        Render::device.AddFontAlias(alias, "boom");
      }
    }
    const std::string main = testsupport::ReadWholeFile(DATA_FOLDER + "/resources/resources.xml");
    _folder.Write("resources.xml", WithoutElements(main, "Fonts"));
    Core::resourceManager.LoadFromFile(_folder.File("resources.xml"));
    for (const char* list : {"tank.xml", "aquarium.xml", "economy.xml", "shop.xml", "comfort_flow.xml"}) {
      Core::resourceManager.LoadFromFile(std::string("resources\\") + list);
    }
    Core::particleLibrary.effects["burst"] = ParticleEffect();
    PermanentStorage::SetLocalInt("Money", 100);
    PermanentStorage::SetLocalBool("Want tutorial", false);
    PermanentStorage::SetLocalString("Current Tank", "1");
    // Each load is followed by the query of the handle it gave.
    std::string loaded;
    for (const std::string& call : _bass.Calls()) {
      const std::string load = "BASS_SampleLoad(0, \"sound\\";
      if (call.compare(0, load.size(), load) == 0) {
        loaded = call.substr(load.size(), call.find(".wav") - load.size());
      } else if (call.compare(0, 19, "BASS_SampleGetInfo(") == 0 && !loaded.empty()) {
        _sampleNames[call.substr(19, call.size() - 20)] = loaded;
        loaded.clear();
      }
    }
    _bass.ClearCalls();
  }

  void TearDown() override {
    DropTank();
    Core::resourceManager.Clear();
    Core::resourceManager._frameAnimations.Clear();
    Core::resourceManager._oldAnimations.Clear();
    Core::resourceManager._strings.clear();
    Core::particleLibrary.Clear();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    TankTest::TearDown();
  }

  // The sample shop screen without its scenery and fish kinds, which the shop does not need, but with
  // its generated content; what it tells the script goes to the receiver "script" instead.
  void LoadShop() {
    std::string screen = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/shop.xml");
    // The part files go, but for the generated content, read from a copy whose scripts are replaced too.
    const std::string content = "screens\\parts\\shop_content.xml";
    screen = WithoutElements(screen, "XmlFileControl", content);
    screen.replace(screen.find(content), content.size(), _folder.File("shop_content.xml"));
    _folder.Write("shop_content.xml",
                  ToScript(testsupport::ReadWholeFile(DATA_FOLDER + "/screens/parts/shop_content.xml")));
    screen = ToScript(screen);
    _folder.Write("shop.xml", screen);
    LoadControlTree(_folder.File("shop.xml"));
  }

  // The text without the elements of that name (none nested in another of its name), but for those
  // that hold the text keep, when it is given.
  static std::string WithoutElements(std::string text, const std::string& name, const std::string& keep = "") {
    const std::string end = "</" + name + ">";
    for (size_t at = text.find("<" + name + ">"); at != std::string::npos; at = text.find("<" + name + ">", at)) {
      const size_t length = text.find(end, at) + end.size() - at;
      if (!keep.empty() && text.substr(at, length).find(keep) != std::string::npos) {
        at += length;
      } else {
        text.erase(at, length);
      }
    }
    return text;
  }

  // The text with every script receiver ("lua:" or "post:lua:" and a function) replaced by "script".
  static std::string ToScript(std::string text) {
    for (const std::string head : {"\"post:lua:", "\"lua:"}) {
      for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at)) {
        text.replace(at + 1, text.find('"', at + 1) - at - 1, "script");
      }
    }
    return text;
  }

  // Mouse events through the screen's container, in game coordinates.
  static void MoveTo(int x, int y) { Core::rootContainer->MouseMove(x, y); }
  static void PressAt(int x, int y) { Core::rootContainer->MouseDown(x, y); }
  static void ReleaseAt(int x, int y) { Core::rootContainer->MouseUp(x, y); }
  static void Step(float dt) { Core::rootContainer->Update(dt); }
  // Updates in steps of a tenth of a second.
  static void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.1f) {
      Step(0.1f);
    }
  }

  static ItemIconDispatcherControl& Icon(const std::string& item) {
    return *MessageServer::GetReceiver(item + " dispatcher").DynamicCast<ItemIconDispatcherControl>().operator->();
  }
  static int Money() { return PermanentStorage::GetLocalInt("Money"); }
  static int Amount(const std::string& item) { return PermanentStorage::GetLocalIntOrDef(item + " amount", 0); }
  static float Beauty() { return PermanentStorage::GetLocalFloatOrDef("1 Beauty indicator value", 0.0f); }
  static std::vector<ExtendedWaterPlantControl*> Plants() {
    std::vector<ExtendedWaterPlantControl*> plants;
    for (const ObjectSmartPointer<ZOrderClientControl>& item : Tank().GetChildren()) {
      if (item.InstanceOf<ExtendedWaterPlantControl>()) {
        plants.push_back(item.DynamicCast<ExtendedWaterPlantControl>()._object);
      }
    }
    return plants;
  }

  // The files of the samples played since the last clear, in order, each with its pan.
  std::vector<std::string> Played() const {
    std::vector<std::string> played;
    for (const std::string& call : _bass.Calls()) {
      if (call.compare(0, 18, "BASS_SamplePlayEx(") == 0) {
        const std::string handle = call.substr(18, call.find(',') - 18);
        const auto name = _sampleNames.find(handle);
        const std::string pan = call.substr(call.rfind(", ", call.rfind(", ") - 1) + 2);
        played.push_back((name == _sampleNames.end() ? handle : name->second) + " " + pan.substr(0, pan.find(',')));
      }
    }
    return played;
  }
  // The screen position of a control that is a named receiver.
  static Point PositionOf(const std::string& receiver) {
    return MessageServer::GetReceiver(receiver).DynamicCast<Control>()->GetAbsolutePosition();
  }

  tanktest::TestTarget _script{"script"};
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
  std::map<std::string, std::string> _sampleNames;  // handle -> file name without ".wav"
};

}  // namespace shoptest
