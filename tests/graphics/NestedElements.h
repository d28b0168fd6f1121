// Texts of deeply nested elements for the tests of the libraries' depth limit.
#pragma once

#include <string>

// depth levels of "<a>" with their end tags around inside.
inline std::string NestedElements(int depth, const std::string& inside = "") {
  std::string open;
  std::string close;
  for (int level = 0; level < depth; ++level) {
    open += "<a>";
    close += "</a>";
  }
  return open + inside + close;
}
