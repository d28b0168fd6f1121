// The shape cases of the sweep: an XML text's structure changed one way at a time, at the first place of
// each kind of element (its parent's name and its own).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "SweepCases.h"

namespace sweep {

// The labels of the shape cases, and what each writes.
inline const char* const UNKNOWN_ATTRIBUTE = "unknown attribute";  // ` sweepUnknown="1"` after its name
inline const char* const UNKNOWN_CHILD = "unknown child";          // `<sweepUnknown/>` as its first child
inline const char* const TWICE = "twice";                          // a copy of it right after it
inline const char* const LEFT_OUT = "left out";                    // it and all it holds taken out
inline const char* const ROOT_RENAMED = "root renamed";            // the root's name made "SweepRoot"

// Whether a case changes what no reader may take without a word: a part that no loader reads, or a
// root of another name, in a file whose format does not leave it unread (the save's variables, the
// field's hint texts and a few more read only what they name). A file the game reads must tell it; the
// others may also run.
bool MustBeTold(const Case& sweepCase);

// The shape cases of a text: for each kind of element (its parent's name and its own) not among the
// kinds seen in the texts before, at its first place, an unknown attribute, an unknown child, the element
// twice and the element left out (the root is neither doubled nor left out), and the root renamed. An
// element's place runs from its start tag's line to the line of the change (for a copy, its last line);
// a child left out is placed from its parent's start tag. Nothing for a text that does not read as XML. seen gains the text's kinds.
std::vector<Case> ShapeCasesOf(const std::string& file, bool inSave, const std::string& text,
                               std::set<std::string>& seen);

}  // namespace sweep
