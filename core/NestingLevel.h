// The depth of the nested building of data, held so that data naming itself ends in words.
#pragma once

// While alive, one level of the nested building of data: controls, definitions, text blocks. Data may
// name itself (a template that instantiates itself, a file that holds itself), and would then build
// until the stack runs out; a level past MAX_LEVELS is reported instead.
class NestingLevel {
 public:
  static constexpr int MAX_LEVELS = 256;

  NestingLevel() { ++_levels; }
  ~NestingLevel() { --_levels; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

  // Reports and answers true when this level is one too many.
  bool IsTooDeep() const;

 private:
  static int _levels;  // the levels alive
};
