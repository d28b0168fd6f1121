// Static-text tests: the sample font under two names per test, recorded sounds and draws, a message receiver, controls from text.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "gui/ControlFactory.h"
#include "gui/StaticTextControl.h"
#include "gui/StaticTextLink.h"
#include "gui/StaticTextSpan.h"
#include "platform/BassRecorder.h"
#include "support/FailureCapture.h"
#include "support/FontFolderFixture.h"
#include "support/ParsedXml.h"
#include "support/RecordingReceiver.h"

namespace statictext {

// One PrintString as recorded: where the device moved to and how many glyphs it drew.
struct PrintedText {
  float x;
  float y;
  size_t glyphs;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fonts "<test>_a" (the sample font) and "<test>_b" (the same with a wider track): the device keeps
// every font (and the sound system every sample) for the process's life, so each test names its
// own. "$A" and "$B" in a mark-up text stand for them, "$E" and "$P" for the sounds "enter" and
// "press" on the recording mixer.
class StaticTextTest : public FontFolderFixture {
 protected:
  void SetUp() override {
    FontFolderFixture::SetUp();
    _a = TestName() + "_a";
    _b = TestName() + "_b";
    for (const std::string& name : {_a, _b, std::string("boom")}) {
      CopySampleFont(name);
    }
    testsupport::AddFontOnce(_a, 0);
    testsupport::AddFontOnce(_b, 4);
    _previousBass = platform::SetBassBackend(&_recorder);
    Sound::soundSystem.Init(FAKE_WINDOW);
    Sound::soundSystem.LoadSample(_a + "_enter", "enter.wav", 16);
    Sound::soundSystem.LoadSample(_a + "_press", "press.wav", 16);
    _recorder.ClearCalls();
  }

  void TearDown() override {
    _controls.clear();
    Sound::soundSystem.Free();
    platform::SetBassBackend(_previousBass);
    FontFolderFixture::TearDown();
  }

  static std::string TestName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

  // The text with "$A" and "$B" replaced by the test's font names.
  std::string Fonts(std::string text) const {
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
      const char which = text[at + 1];
      const std::string name = which == 'A' ? _a : which == 'B' ? _b : which == 'E' ? _a + "_enter" : _a + "_press";
      text.replace(at, 2, name);
      at += name.size();
    }
    return text;
  }

  ObjectSmartPointer<TextFormat> Format(const std::string& align = "left") const {
    return ObjectSmartPointer<TextFormat>(new TextFormat(_a, 1.0f, 1.0f, align));
  }

  // A static-text control at (x, y) around the divs, kept until the test ends.
  StaticTextControl& Control(const std::string& divs, int x = 400, int y = 300) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(
        Fonts("<StaticTextControl><position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>" +
              divs + "</StaticTextControl>"));
    ObjectSmartPointer<::Control> control = ControlFactory::CreateControl(WeakObjectSmartPointer<::Control>(), xe);
    xe->MarkAllVisited();
    _controls.push_back(control);
    return *control.DynamicCast<StaticTextControl>()._object;
  }

  // The failure reported while building such a control, or "" when none was.
  std::string ControlFailure(const std::string& divs) {
    return testsupport::CaptureFailure([&] { Control(divs); }).Head();
  }

  // The PrintString calls recorded since the last Clear: the translation the device multiplied in
  // first after saving the matrix, and the glyph quads drawn.
  std::vector<PrintedText> Printed() const {
    std::vector<PrintedText> printed;
    bool pushed = false;
    PrintedText next{0, 0, 0};
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "GetTransform") {
        pushed = true;
      } else if (call.name == "MultiplyTransform" && pushed) {
        next.x = call.values.at(12);
        next.y = call.values.at(13);
        pushed = false;
      } else if (call.name == "DrawPrimitiveUP") {
        next.glyphs = call.VerticesAs<DeviceVertex>().size() / 6;
        printed.push_back(next);
      }
    }
    return printed;
  }

  // How often a loaded sound played since the last question ("enter" is sample 1, "press" 2).
  int Plays(const std::string& sound) {
    std::string prefix = sound == "enter" ? "BASS_SamplePlayEx(1," : "BASS_SamplePlayEx(2,";
    int count = 0;
    for (const std::string& call : _recorder.Calls()) {
      count += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    _recorder.ClearCalls();
    return count;
  }

  // The span of a line's run (a link's shown span is reached by drawing).
  static StaticTextSpan& SpanOf(StaticTextControl& control, size_t line, size_t run) {
    auto lines = control.GetDivs().front()->GetLines();
    auto l = std::next(lines.begin(), static_cast<long>(line));
    auto spans = l->DynamicCast<StaticTextLine>()->GetSpans();
    return *std::next(spans.begin(), static_cast<long>(run))->DynamicCast<StaticTextSpan>()._object;
  }

  std::string _a;
  std::string _b;
  platform::BassRecorder _recorder;
  platform::BassBackend* _previousBass = nullptr;
  std::vector<ObjectSmartPointer<::Control>> _controls;
};

}  // namespace statictext
