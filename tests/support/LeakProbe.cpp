// Sanitizer builds: a program that loses memory on purpose, so that a test can show leaks are found.
#include <cstdio>
#include <cstring>

#include "core/Int.h"

int main() {
  // A plain heap block whose only pointer is dropped, made by our own code as a forgotten delete would be.
  char* block = new char[64];
  std::strcpy(block, Int::ToString(64).c_str());
  std::printf("lost %s bytes\n", block);
  block = nullptr;
  return 0;
}
