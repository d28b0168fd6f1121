// A 40-line static text with stored-variable fields, laid out and drawn every frame on the OpenGL device.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDevice.h"
#include "app/BitmapFont.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/StaticTextControl.h"
#include <GL/gl.h>

namespace {

void CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
}

// The sample font, once for the process, read from a copy in the data folder.
void LoadFontOnce() {
  static bool loaded = false;
  if (loaded) {
    return;
  }
  bench::OpenBenchDevice("StaticText");
  std::string fonts = Core::dataFolder + "fonts";
  ::mkdir(fonts.c_str(), 0755);
  CopyFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.png", fonts + "/boom.png");
  CopyFile(std::string(QUENBOR_SOURCE_DIR) + "/data/fonts/boom.txt", fonts + "/boom.txt");
  if (::chdir(Core::dataFolder.c_str()) != 0) {
    std::abort();
  }
  ObjectSmartPointer<BitmapFont> font(new BitmapFont("boom", 0));
  Render::device.AddFont(font._object);
  loaded = true;
}

// Forty lines at 60 % of the font's height, each with the player's name and a stored counter; the
// counter of line 0 changes every frame, so one span is rebuilt and measured per frame.
std::string ScreenText() {
  std::string text = "<StaticTextControl><position x=\"400\" y=\"590\"/>"
                     "<div fontName=\"boom\" heightScale=\"0.5\" fontScale=\"0.5\">";
  for (int line = 0; line < 40; ++line) {
    text += "<line>Line " + std::to_string(line) + ": #active-player-name# has #local-int:count" +
            std::to_string(line) + "/0# points{span dy=\"2\"} and more{/span}</line>";
  }
  return text + "</div></StaticTextControl>";
}

struct Screen {
  Screen() {
    LoadFontOnce();
    std::string text = ScreenText();
    document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
    control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot())
                  .DynamicCast<StaticTextControl>();
    document->GetRoot()->CheckAllVisited();
  }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<StaticTextControl> control;
};

// Layout alone: every line's runs prepared and their boxes collected, with one field changing.
void BM_StaticTextLayoutOf40Lines(benchmark::State& state) {
  Screen screen;
  std::vector<FPoint> points;
  int frame = 0;
  for (auto _ : state) {
    PermanentStorage::SetLocalInt("count0", ++frame);
    points.clear();
    screen.control->CollectPoints(points);
    benchmark::DoNotOptimize(points.data());
  }
  state.SetLabel("one pass of Prepare and corner collection per frame");
}
BENCHMARK(BM_StaticTextLayoutOf40Lines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A frame: the mouse-move pass and the draw pass, finished on the GPU.
void BM_StaticTextFrameOf40Lines(benchmark::State& state) {
  Screen screen;
  int frame = 0;
  for (auto _ : state) {
    PermanentStorage::SetLocalInt("count0", ++frame);
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.EnableAlphaBlend(true);
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(frame % 800, 300, false));
    screen.control->MouseMove(move);
    screen.control->Draw();
    Render::device.End2D();
    Render::device.EndScene();
    glFinish();
  }
  state.SetLabel("one mouse move and one draw per frame, with glFinish");
}
BENCHMARK(BM_StaticTextFrameOf40Lines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
