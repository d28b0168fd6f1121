// The installed template reader.
#include "graphics/TemplateReader.h"

#include "core/AssertionFailed.h"

namespace {

TemplateReader* installedReader = nullptr;

}  // namespace

// Replaces the reader set before; only the pointer is kept, so the reader must outlive its use.
void SetTemplateReader(TemplateReader* reader) { installedReader = reader; }

TemplateReader& GetTemplateReader() {
  Assert(installedReader != nullptr);
  return *installedReader;
}
