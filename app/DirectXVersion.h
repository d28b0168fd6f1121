// The start-up check that the installed DirectX is version 8 or later.
#pragma once

#include <string>

// True when the version text ("major.minor.…") names 4.08 or later. Both parts must be one or
// more decimal digits and no greater than 65536; a text without two points fails.
bool IsDirectXVersionSufficient(const std::string& text);

// True when the installed DirectX is at least version 8. Here the device is our own Direct3D 8
// layer over OpenGL, so the query always succeeds; GL problems surface when the device is made.
bool CheckDirectXVersion();

// The version text this port answers the query with: the one that DirectX 8.1 reports.
extern const char INSTALLED_DIRECTX_VERSION[];
