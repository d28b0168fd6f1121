// The resource lists these tests load keep their templates in the recording reader.
#include "RecordingTemplateReader.h"

namespace {

const bool installed = (SetTemplateReader(&graphicstest::TheTemplateReader()), true);

}  // namespace
