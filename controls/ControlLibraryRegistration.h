// RegisterControlLibrary: enters the control library's classes into the control factory's table.
#pragma once

// Enters every control of this library under its element name. The program calls it once before it
// builds a control tree from XML; a second call finds every name already entered and changes nothing.
void RegisterControlLibrary();
