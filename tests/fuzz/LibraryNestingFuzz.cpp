// libFuzzer target: the scan of a particle or effect library never counts fewer levels of elements than
// TinyXML enters when it parses the same text, and exactly as many when TinyXML reads it without error.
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
  const particles::LibraryNesting nesting = particles::MeasureNesting(text);
  if (!nesting.followed) {
    return 0;  // the game leaves such a text out: the reader would read past its end
  }
  TiXmlDocument document;
  document.Parse(text.c_str());
  const int reached = particles::ReaderTreeDepth(document);
  // Fewer levels than the reader entered would let a deep text through. More are safe, but the scan
  // goes on only where the reader stopped at an error: a text read without one must count the same.
  if (reached > nesting.depth || (!document.Error() && reached != nesting.depth)) {
    std::abort();
  }
  return 0;
}
