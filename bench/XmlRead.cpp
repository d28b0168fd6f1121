// Reading a generated 5 MB data file with our strict reader, with TinyXML and with pugixml.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <tinyxml.h>

#include <string>

#include "core/XmlDocumentRead.h"

namespace {

// A data file shaped like ours: nested definitions with many attributes, some text, comments and
// windows-1251 bytes, indented with tabs and CR LF line ends.
std::string MakeDataFile(std::size_t targetSize) {
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!-- generated -->\r\n<Resources>\r\n";
  unsigned int seed = 12345;
  auto next = [&seed]() {
    seed = seed * 214013u + 2531011u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int group = 0; text.size() < targetSize; ++group) {
    text += "\t<Group name=\"group" + std::to_string(group) + "\" load=\"true\">\r\n";
    for (int i = 0; i < 20; ++i) {
      text += "\t\t<Control class=\"Button\" name=\"b" + std::to_string(i) + "\" x=\"" + std::to_string(next() % 800) +
              "\" y=\"" + std::to_string(next() % 600) + "\" width=\"120\" height=\"32\" texture=\"buttons\\ok_" +
              std::to_string(next()) + ".png\" message=\"Options &amp; more\" receiver=\"post:Options\" "
              "alpha=\"1.000000e+000/0x3F800000\">\r\n";
      text += "\t\t\t<Text font=\"boom\" color=\"#FF8000\">\xCD\xE0\xF7\xE0\xF2\xFC \xE8\xE3\xF0\xF3 &lt;" +
              std::to_string(next()) + "&gt;</Text>\r\n";
      text += "\t\t\t<Sound pressed=\"click\" over=\"hover\"/>\r\n";
      text += "\t\t</Control>\r\n";
    }
    text += "\t</Group>\r\n";
  }
  text += "</Resources>\r\n";
  return text;
}

const std::string& DataFile() {
  static const std::string text = MakeDataFile(5 * 1024 * 1024);
  return text;
}

void Ours(benchmark::State& state) {
  const std::string& text = DataFile();
  for (auto _ : state) {
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    document->GetRoot()->MarkAllVisited();
    benchmark::DoNotOptimize(document._object);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TinyXml(benchmark::State& state) {
  const std::string& text = DataFile();
  for (auto _ : state) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) {
      state.SkipWithError(document.ErrorDesc());
      break;
    }
    benchmark::DoNotOptimize(document.RootElement());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void PugiXml(benchmark::State& state) {
  const std::string& text = DataFile();
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
    if (!result) {
      state.SkipWithError(result.description());
      break;
    }
    benchmark::DoNotOptimize(document.first_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXml)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiXml)->Unit(benchmark::kMillisecond);
