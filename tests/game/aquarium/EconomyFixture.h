// Money and offer tests: the player "Tester" with money, the money texts and font, recorded sounds, controls built from text.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "platform/BassRecorder.h"
#include "storage/PermanentStorage.h"
#include "support/FontFolderFixture.h"
#include "support/ParsedXml.h"

namespace economytest {

// Journals its construction and destruction by its "id" (the templates' content).
class ShownControl : public MouseTransparentControl {
 public:
  ShownControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : MouseTransparentControl(parent, xe), _id(xe->GetStringAttribute("id")) {
    Journal().push_back("built " + _id);
  }
  ~ShownControl() noexcept(false) override { Journal().push_back("gone " + _id); }
  void Draw() override {}
  void Update(float) override {}

  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }

 private:
  std::string _id;
};

// The recording device with the sample font as "money23", the money texts "$" and " coins", the
// sample "counter" on the recording sound layer and the active player "Tester" with 100 "Money".
class EconomyTest : public FontFolderFixture {
 protected:
  // The control is gone by TearDown.
  ~EconomyTest() noexcept override {}

  void SetUp() override {
    FontFolderFixture::SetUp();
    CopySampleFont("boom");
    testsupport::AddFontOnce("boom", 0);
    if (!Render::device.DoesFontExist("money23")) {
      Render::device.AddFontAlias("money23", "boom");
    }
    Core::resourceManager._strings["MoneyPrefix"] = "$";
    Core::resourceManager._strings["MoneySuffix"] = " coins";
    ControlFactory::RegisterControl("ShownControl", &ControlFactory::Construct<ShownControl>);
    ShownControl::Journal().clear();
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    Sound::soundSystem.LoadSample("counter", "counter.wav", 2);
    _bass.ClearCalls();
    PermanentStorage::SetLocalInt("Money", 100);
  }

  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    TemplateLib::_allTemplates.clear();
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    ControlFactory::UnregisterControl("ShownControl");
    Core::resourceManager._strings.clear();
    FontFolderFixture::TearDown();
  }

  // Builds the control of the element as a screen does, which reads every part of it strictly.
  template <class T>
  T& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.DynamicCast<T>().operator->();
  }

  // How many samples have been played since the set-up.
  int Plays() const {
    int plays = 0;
    for (const std::string& call : _bass.Calls()) {
      plays += call.compare(0, 18, "BASS_SamplePlayEx(") == 0 ? 1 : 0;
    }
    return plays;
  }

  ObjectSmartPointer<Control> _control;
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
};

}  // namespace economytest
