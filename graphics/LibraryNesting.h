// The limits of the leniently read particle and effect libraries, their text as the XML reader (TinyXML
// 2.6) takes it, and the scan that measures how deep the reader would nest before it sees the text.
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

// The file's bytes as the reader's file loader hands them to its parser: CR LF and a lone CR become LF,
// and nothing from the first zero byte on is kept.
std::string ReaderText(const std::string& bytes);

// How the reader would go through a text.
struct LibraryNesting {
  // The deepest level of elements the reader enters (a root element is level 1), counted up to one
  // level past MAX_LIBRARY_DEPTH.
  int depth = 0;
  // False when the reader, decoding UTF-8, would take a character that runs past the text's end and
  // read beyond it: depth then counts only up to there.
  bool followed = true;
};

// Follows the reader over the text (as ReaderText gives it) without recursion. The estimate is safe:
// the scan takes each construct exactly where and as the reader does, so it never counts fewer levels
// than the reader enters; where the reader stops at an error the scan may go on and count more.
LibraryNesting MeasureNesting(const std::string& text);

// Why a library file of fileBytes bytes, whose text is as ReaderText gives it, must not go to the
// reader, in words; empty when it may.
std::string LibraryShapeFault(std::size_t fileBytes, const std::string& text);

// The deepest level of elements in a tree the reader built: the level MeasureNesting is held to. The
// reader links every node into its parent even when the node's parse failed, so a partial tree still
// shows how deep the reader went.
int ReaderTreeDepth(const TiXmlNode& document);

}  // namespace particles
