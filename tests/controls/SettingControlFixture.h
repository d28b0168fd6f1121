// Tests of the controls bound to stored settings: their looks in a resource list, a second player, recorded sounds, a journal receiver.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "TextureControlFixture.h"
#include "app/SoundSystem.h"
#include "gui/MessageReceiver.h"
#include "platform/BassRecorder.h"
#include "storage/PermanentStorage.h"

namespace settingtest {

// A receiver that writes every message it gets into Journal().
class JournalReceiverControl : public MouseTransparentControl, public MessageReceiver {
 public:
  JournalReceiverControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}
  void Draw() override {}
  void Update(float) override {}
  void AcceptMessage(const std::string& message) override { Journal().push_back(message); }

  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
};

inline std::string JournalElement(const std::string& name) {
  return "<JournalReceiverControl><position x=\"0\" y=\"0\"/><messageReceiver name=\"" + name +
         "\"/></JournalReceiverControl>";
}

// The sample pictures of the tab pages, the check box and the slider under the ids of the sample data;
// the players "Tester" (active) and "Other"; the samples "tab_change" and "checkbox_change" on the
// recording sound layer.
class SettingControlTest : public texturetest::TextureControlTest {
 protected:
  void SetUp() override {
    TextureControlTest::SetUp();
    ControlFactory::RegisterControl("JournalReceiverControl", &ControlFactory::Construct<JournalReceiverControl>);
    JournalReceiverControl::Journal().clear();
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* name :
         {"tab1_front", "tab1_rear", "tab1_active", "tab2_front", "tab2_rear", "tab2_active", "tab3_front", "tab3_rear",
          "tab3_active", "checkbox_unchecked", "checkbox_unchecked_active", "checkbox_checked",
          "checkbox_checked_active", "slider_back", "slider_back_active", "slider_front", "slider_front_active",
          "slider_button", "slider_button_active"}) {
      list += std::string("<texture id=\"") + name + "\" path=\"textures\\" + name + ".png\"/>";
    }
    _folder.Write("settings.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("settings.xml");
    PermanentStorage::CreatePlayer("Other");
    PermanentStorage::SetActivePlayer("Tester");
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("tab_change", "tab_change.wav", 2);
    Sound::soundSystem.LoadSample("checkbox_change", "checkbox_change.wav", 2);
    _bass.ClearCalls();
  }
  void TearDown() override {
    // The controls go first: a tab set stores its order as it goes.
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    ControlFactory::UnregisterControl("JournalReceiverControl");
    TextureControlTest::TearDown();
  }

  // How many samples have been played since the set-up.
  int Plays() const {
    int plays = 0;
    for (const std::string& call : _bass.Calls()) {
      plays += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    return plays;
  }

  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

}  // namespace settingtest
