// The templates' reader for the resource lists and texture sets of the layer below.
#pragma once

// Installs it; the program calls this at start-up, before any resource list loads. Calling it again
// changes nothing.
void RegisterTemplateReader();
