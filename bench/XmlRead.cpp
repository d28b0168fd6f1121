// Reading a generated 5 MB data file (and optionally a file named on the command line) with our
// strict reader, with TinyXML and with pugixml: the first read of a process, the tree's memory, and
// steady reading with destruction.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>
#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/XmlAttributeRead.h"
#include "core/XmlComment.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElementRead.h"
#include "core/XmlTextRead.h"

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

// The inputs of this run: the generated file, then the file named on the command line, if any.
struct Input {
  std::string name;
  std::string text;
};

std::vector<Input>& Inputs() {
  static std::vector<Input> inputs;
  return inputs;
}

// Bytes the heap has handed out (small blocks and mapped ones); the pools take their chunks from it.
std::size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The resident set, which also sees memory taken from the system past the heap.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t LiveObjects() {
  std::size_t count = 0;
  for (Object* o = Object::Root()._nextObject; o != &Object::Root(); o = o->_nextObject) {
    ++count;
  }
  return count;
}

double Milliseconds(std::chrono::steady_clock::time_point begin, std::chrono::steady_clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - begin).count();
}

// One library's way to build a tree from the text and to drop it again.
struct Reader {
  const char* name;
  std::function<void*(const std::string&)> parse;
  std::function<void(void*)> destroy;
};

const std::vector<Reader>& Readers() {
  static const std::vector<Reader> readers = {
      {"Ours",
       [](const std::string& text) -> void* {
         auto* document = new ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
         (*document)->GetRoot()->MarkAllVisited();
         return document;
       },
       [](void* document) { delete static_cast<ObjectSmartPointer<XmlDocument>*>(document); }},
      {"TinyXml",
       [](const std::string& text) -> void* {
         auto* document = new TiXmlDocument;
         document->Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
         return document->Error() ? nullptr : document;
       },
       [](void* document) { delete static_cast<TiXmlDocument*>(document); }},
      {"PugiXml",
       [](const std::string& text) -> void* {
         auto* document = new pugi::xml_document;
         if (!document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments)) {
           delete document;
           return nullptr;
         }
         return document;
       },
       [](void* document) { delete static_cast<pugi::xml_document*>(document); }},
  };
  return readers;
}

// The first read of a fresh process, in a child forked before any tree was built, so that each
// library meets an untouched heap and pays for its own page faults. The tree's memory is the heap's
// growth while the tree is alive (the pools' chunks included) and, beside it, the resident growth.
void ReportFirstRead(const Input& input, const Reader& reader) {
  std::fflush(stdout);
  pid_t child = fork();
  if (child != 0) {
    int status = 0;
    waitpid(child, &status, 0);
    return;
  }
  const std::size_t heapBefore = HeapInUse();
  const std::size_t residentBefore = ResidentBytes();
  const std::size_t objectsBefore = LiveObjects();
  auto begin = std::chrono::steady_clock::now();
  void* tree = reader.parse(input.text);
  auto parsed = std::chrono::steady_clock::now();
  if (tree == nullptr) {
    std::printf("%-8s %-12s parse failed\n", reader.name, input.name.c_str());
    std::fflush(stdout);
    _exit(1);
  }
  const std::size_t heap = HeapInUse() - heapBefore;
  const std::size_t resident = ResidentBytes() - residentBefore;
  const std::size_t objects = LiveObjects() - objectsBefore;
  auto destroyBegin = std::chrono::steady_clock::now();
  reader.destroy(tree);
  auto destroyed = std::chrono::steady_clock::now();
  const double size = static_cast<double>(input.text.size());
  std::printf("%-8s %-12s first read %8.2f ms, destroy %7.2f ms; tree heap %7.2f MB (%5.2f x text), resident +%7.2f MB",
              reader.name, input.name.c_str(), Milliseconds(begin, parsed), Milliseconds(destroyBegin, destroyed),
              static_cast<double>(heap) / 1e6, static_cast<double>(heap) / size, static_cast<double>(resident) / 1e6);
  if (objects > 0) {
    std::printf(", %zu objects, %.1f heap bytes each", objects, static_cast<double>(heap) / static_cast<double>(objects));
  }
  std::printf("\n");
  std::fflush(stdout);
  _exit(0);
}

void ReportSizes() {
  std::printf("sizeof: Object %zu, LinkInfo %zu, XmlNode %zu, XmlAttribute %zu, node barrier %zu, attribute barrier %zu,\n"
              "        XmlElement %zu, XmlElementRead %zu, XmlAttributeRead %zu, XmlText %zu, XmlTextRead %zu, XmlComment %zu\n",
              sizeof(Object), sizeof(LinkInfo), sizeof(XmlNode), sizeof(XmlAttribute), sizeof(XmlElement::XmlNodeBarrier),
              sizeof(XmlElement::XmlAttributeBarrier), sizeof(XmlElement), sizeof(XmlElementRead), sizeof(XmlAttributeRead),
              sizeof(XmlText), sizeof(XmlTextRead), sizeof(XmlComment));
}

// Steady reading: the tree is built and destroyed again and again in one warm process.
void SteadyRead(benchmark::State& state, const Input* input, const Reader* reader) {
  for (auto _ : state) {
    void* tree = reader->parse(input->text);
    if (tree == nullptr) {
      state.SkipWithError("parse failed");
      break;
    }
    benchmark::DoNotOptimize(tree);
    reader->destroy(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input->text.size()));
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Inputs().push_back({"generated", MakeDataFile(5 * 1024 * 1024)});
  // A file named on the command line (anything not a benchmark flag) is read as well.
  std::vector<char*> flags;
  for (int i = 0; i < argc; ++i) {
    std::string argument = argv[i];
    if (i == 0 || argument.rfind("--", 0) == 0) {
      flags.push_back(argv[i]);
      continue;
    }
    Input file{argument.substr(argument.find_last_of('/') + 1), std::string()};
    if (!ReadWholeFile(argument, file.text)) {
      std::fprintf(stderr, "cannot read %s\n", argument.c_str());
      return 1;
    }
    Inputs().push_back(file);
  }

  ReportSizes();
  for (const Input& input : Inputs()) {
    std::printf("%s: %zu bytes\n", input.name.c_str(), input.text.size());
    for (const Reader& reader : Readers()) {
      ReportFirstRead(input, reader);
    }
  }

  for (const Input& input : Inputs()) {
    for (const Reader& reader : Readers()) {
      benchmark::RegisterBenchmark((std::string(reader.name) + "/" + input.name).c_str(), SteadyRead, &input, &reader)
          ->Unit(benchmark::kMillisecond);
    }
  }
  int flagCount = static_cast<int>(flags.size());
  benchmark::Initialize(&flagCount, flags.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
