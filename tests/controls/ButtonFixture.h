// Button tests: the button looks in a resource list, samples on the recording mixer, a message receiver, button elements.
#pragma once

#include <map>
#include <new>
#include <string>
#include <vector>

#include "TextureControlFixture.h"
#include "app/SoundSystem.h"
#include "controls/ButtonControl.h"
#include "platform/BassRecorder.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace buttontest {

// A button that the test disables and enables, as subclasses do.
class DisablingButton : public ButtonControl {
 public:
  DisablingButton(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : ButtonControl(parent, xe) {}
  void Disable() {
    Assert(_disabledTexture != NULL);
    _state = DISABLED_STATE;
    _textureChanger->ChangeTexture(_disabledTexture.GetPointer());
  }
  void Enable() { SetNormalState(); }
  void SetStateForTest(int state) { _state = state; }
};

// The four looks "normal", "active", "pressed", "disabled" (ButtonPicture, 120 x 40 with cut
// corners) on the device; the
// samples "button_active", "button_pressed", "hover" and "push" on the recording mixer.
class ButtonTest : public texturetest::TextureControlTest {
 protected:
  // The control is gone by TearDown; its pointer's destructor may not throw here.
  ~ButtonTest() noexcept override {}
  void SetUp() override {
    texturetest::TextureControlTest::SetUp();
    ControlFactory::RegisterControl("DisablingButton", &ControlFactory::Construct<DisablingButton>);
    _folder.Write("buttons.xml",
                  "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">"
                  "<texture id=\"normal\" path=\"textures\\button_normal.png\"/>"
                  "<texture id=\"active\" path=\"textures\\button_active.png\"/>"
                  "<texture id=\"pressed\" path=\"textures\\button_pressed.png\"/>"
                  "<texture id=\"disabled\" path=\"textures\\button_disabled.png\"/>"
                  "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("buttons.xml");
    _previousBass = platform::SetBassBackend(&_bass);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    // Each sample's handle is read back from one playback of it.
    for (const char* name : {"button_active", "button_pressed", "hover", "push"}) {
      Sound::soundSystem.LoadSample(name, std::string(name) + ".wav", 64);
      _bass.ClearCalls();
      Sound::soundSystem.PlaySample(name);
      const std::string call = _bass.Calls().at(0);
      _sampleNames[call.substr(0, call.find(','))] = name;
    }
    _bass.ClearCalls();
  }
  void TearDown() override {
    _control = ObjectSmartPointer<Control>();
    // A fresh sound system forgets the names, so that the next test may load them again.
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previousBass);
    ControlFactory::UnregisterControl("DisablingButton");
    texturetest::TextureControlTest::TearDown();
  }

  // The samples played since the last question, in order; each with the sample's own pan, once.
  std::vector<std::string> Sounds() {
    std::vector<std::string> played;
    for (const std::string& call : _bass.Calls()) {
      if (call.compare(0, 18, "BASS_SamplePlayEx(") == 0) {
        played.push_back(_sampleNames.at(call.substr(0, call.find(','))));
        EXPECT_EQ(call.substr(call.size() - 10), ", -101, 0)") << call;
      }
    }
    _bass.ClearCalls();
    return played;
  }

  // The colour drawn at (x, y) once every cross-fade has ended.
  D3DCOLOR LookAt(int x, int y) {
    // Each queued cross-fade takes its own period.
    for (int step = 0; step < 8; ++step) {
      Root().Update(0.25f);
    }
    Root().Draw();
    ReadBack();
    return At(x, y);
  }

  // Builds one control without a parent, as the factory builds it from its element, and keeps it.
  template <class T = ButtonControl>
  T& Build(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    _control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    xe->CheckAllVisited();
    return *_control.DynamicCast<T>().operator->();
  }
  // One event delivered to the kept control alone; the event afterwards.
  template <class Event = MouseMoveEvent, class... More>
  ObjectSmartPointer<MouseMoveEvent> Move(int x, int y, bool captured, bool handledAbove, More... more) {
    ObjectSmartPointer<MouseMoveEvent> event(new Event(x, y, captured, more...));
    if (handledAbove) {
      event->SetMouseHandled();
    }
    _control->MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(event));
    return event;
  }
  bool Press(bool captured) {
    ObjectSmartPointer<MouseDownEvent> event(new MouseDownEvent(captured));
    _control->MouseDown(WeakObjectSmartPointer<MouseDownEvent>(event));
    return event->IsMouseCaptured();
  }
  bool Release(bool captured) {
    ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(captured));
    _control->MouseUp(WeakObjectSmartPointer<MouseUpEvent>(event));
    return event->IsMouseCaptured();
  }

  ObjectSmartPointer<Control> _control;
  platform::BassRecorder _bass;
  platform::BassBackend* _previousBass = nullptr;
  std::map<std::string, std::string> _sampleNames;  // "BASS_SamplePlayEx(<handle>" to the name
};

// A button element of the class at (x, y); parts are the elements after "textures", which names the
// four looks unless textures says otherwise.
inline std::string ButtonElement(const std::string& className, int x, int y, const std::string& parts = "",
                                 const std::string& textures =
                                     "normalId=\"normal\" activeId=\"active\" pressedId=\"pressed\" "
                                     "disabledId=\"disabled\"") {
  return "<" + className + "><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\"/><textures " + textures + "/>" + parts + "</" + className + ">";
}

inline const char* const CLICK_MESSAGE = "<message value=\"clicked\" receiver=\"clicks\"/>";

}  // namespace buttontest
