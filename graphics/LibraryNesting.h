// The limits of the leniently read particle and effect libraries, their text as the XML reader (TinyXML
// 2.6) takes it, and the scan that measures how deep the reader would nest, and how much work it would
// do, before it sees the text.
#pragma once

#include <cstddef>
#include <string>

#include "core/XmlInText.h"

class TiXmlNode;

namespace particles {

// The largest library file read, in bytes.
constexpr std::size_t MAX_LIBRARY_BYTES = std::size_t{4} << 20;
// The deepest nesting of elements read: the reader recurses once per level, so a deeper text could
// exhaust the stack. The depth is the one the engine's own reader accepts.
constexpr int MAX_LIBRARY_DEPTH = XmlInText::MAX_DEPTH;
// The most attributes the reader adds to one element: it compares each new attribute's name with those
// of every earlier one, so its time grows with their square (80,000 in one element take it half a
// minute). Whole files of elements that hold this many each read about as fast as plain ones.
constexpr int MAX_LIBRARY_ATTRIBUTES = 64;
// The most levels of all the reader's nodes added up (a root element and its siblings are at level 1,
// what they hold at level 2, and so on). The reader looks its document up from every node it makes
// through each element above it, so its time grows with this sum: 4 MiB of small nodes 2000 levels
// deep take it half a minute, this many less than a fifth of a second.
constexpr int MAX_LIBRARY_LEVELS = 8000000;

// The file's bytes as the reader's file loader hands them to its parser: CR LF and a lone CR become LF,
// and nothing from the first zero byte on is kept.
std::string ReaderText(const std::string& bytes);

// How the reader would go through a text. Each count stops one past its limit, and so does the scan:
// the counts after the first that passes its limit are those up to there.
struct LibraryNesting {
  // The deepest level of elements the reader enters (a root element is level 1), up to one level past
  // MAX_LIBRARY_DEPTH.
  int depth = 0;
  // The most attributes the reader adds to one element, up to one past MAX_LIBRARY_ATTRIBUTES.
  int attributes = 0;
  // The levels of every node the reader makes added up, up to past MAX_LIBRARY_LEVELS.
  int levels = 0;
  // False when the reader, decoding UTF-8, would take a character that runs past the text's end and
  // read beyond it: the counts then go only up to there.
  bool followed = true;
};

// Follows the reader over the text (as ReaderText gives it) without recursion. The estimate is safe:
// the scan takes each construct exactly where and as the reader does, so it never counts fewer levels,
// attributes or nodes than the reader makes; where the reader stops at an error the scan may go on and
// count more.
LibraryNesting MeasureNesting(const std::string& text);

// Why a library file of fileBytes bytes, whose text is as ReaderText gives it, must not go to the
// reader, in words; empty when it may.
std::string LibraryShapeFault(std::size_t fileBytes, const std::string& text);

// The counts of a tree the reader built, which MeasureNesting is held to: its deepest element, its most
// attributes of one element and the levels of its nodes added up. The reader links every node into its
// parent even when the node's parse failed, so a partial tree still shows how far the reader went. It
// drops a text node that is only white space once read, which the scan counts.
LibraryNesting ReaderTreeNesting(const TiXmlNode& document);

}  // namespace particles
