// libFuzzer target: the scan of a particle or effect library that it lets through never counts fewer
// levels of elements, attributes of one element or levels of nodes than TinyXML makes when it parses the
// same text, and as deep and as many attributes when TinyXML reads it without error.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzReports.h"
#include "graphics/LibraryNesting.h"

namespace {

// The largest input tried. An element takes at least three bytes ("<a>"), so the reader nests fewer
// than 1400 levels: its recursion stays far from the stack's end, also under the sanitizers.
constexpr std::size_t MAX_INPUT_BYTES = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::AbortOnUncaughtReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MAX_INPUT_BYTES) {
    return 0;
  }
  const std::string text = particles::ReaderText(std::string(reinterpret_cast<const char*>(data), size));
  if (!particles::LibraryShapeFault(size, text).empty()) {
    return 0;  // the game leaves such a text out: past a limit, or the reader would read past its end
  }
  const particles::LibraryNesting scan = particles::MeasureNesting(text);
  TiXmlDocument document;
  document.Parse(text.c_str());
  const particles::LibraryNesting reader = particles::ReaderTreeNesting(document);
  // Fewer than the reader made would let a text through that passes a limit. More are safe, but the scan
  // goes on only where the reader stopped at an error: a text read without one must measure the same
  // depth and attributes (the reader drops text nodes of white space, which the scan counts).
  if (reader.depth > scan.depth || reader.attributes > scan.attributes || reader.levels > scan.levels) {
    std::abort();
  }
  if (!document.Error() && (reader.depth != scan.depth || reader.attributes != scan.attributes)) {
    std::abort();
  }
  return 0;
}
