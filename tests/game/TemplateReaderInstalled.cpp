// The resource lists these tests load fill their templates through the template library, as in the game.
#include "gui/TemplateReaderRegistration.h"

namespace {

const bool registered = (RegisterTemplateReader(), true);

}  // namespace
