// The code page table: every letter windows-1251 holds maps to its byte, everything else is refused.
#include "platform/CodePage1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(CodePage1251Test, EveryCharacterOfTheCodePageMapsToItsByteAndOthersAreRefused) {
  struct Row {
    uint32_t character;
    int byte;  // -1: refused
  };
  const Row rows[] = {
      {'A', 'A'},      {'z', 'z'},      {0x7F, 0x7F},     {0x0410, 0xC0},  // А
      {0x0416, 0xC6},  {0x0439, 0xE9},  {0x044F, 0xFF},                    // Ж, й, я
      {0x0401, 0xA8},  {0x0451, 0xB8},                                     // Ё, ё
      {0x0402, 0x80},  {0x0403, 0x81},  {0x0453, 0x83},   {0x0409, 0x8A},  // Ђ, Ѓ, ѓ, Љ
      {0x040A, 0x8C},  {0x040C, 0x8D},  {0x040B, 0x8E},   {0x040F, 0x8F},  // Њ, Ќ, Ћ, Џ
      {0x0452, 0x90},  {0x0459, 0x9A},  {0x045A, 0x9C},   {0x045C, 0x9D},  // ђ, љ, њ, ќ
      {0x045B, 0x9E},  {0x045F, 0x9F},  {0x040E, 0xA1},   {0x045E, 0xA2},  // ћ, џ, Ў, ў
      {0x0408, 0xA3},  {0x0490, 0xA5},  {0x0404, 0xAA},   {0x0407, 0xAF},  // Ј, Ґ, Є, Ї
      {0x0406, 0xB2},  {0x0456, 0xB3},  {0x0491, 0xB4},   {0x00B5, 0xB5},  // І, і, ґ, µ
      {0x0454, 0xBA},  {0x0458, 0xBC},  {0x0405, 0xBD},   {0x0455, 0xBE},  // є, ј, Ѕ, ѕ
      {0x0457, 0xBF},  {0x20AC, 0x88},  {0x2116, 0xB9},   {0x00A0, 0xA0},  // ї, €, №, no-break space
      {0x00EB, -1},    {0x00E9, -1},    {0x0098, -1},     {0x0080, -1},    // ë, é, two C1 controls
      {0x0400, -1},    {0x0450, -1},    {0x0460, -1},     {0x00D6, -1},    // Ѐ, ѐ, Ѡ, Ö
      {0x4E2D, -1},    {0x1F41F, -1},                                      // a CJK letter, a fish
  };
  for (const Row& row : rows) {
    unsigned char byte = 0;
    EXPECT_EQ(platform::ToWindows1251(row.character, byte), row.byte >= 0) << std::hex << row.character;
    if (row.byte >= 0) {
      EXPECT_EQ(byte, row.byte) << std::hex << row.character;
    }
  }
}

TEST(CodePage1251Test, EachByteButTheUndefinedOneComesFromExactlyOneCharacter) {
  // The code page lies in the Basic Multilingual Plane; the alphabet А..я takes 0xC0..0xFF in order.
  std::vector<int> sources(256, 0);
  for (uint32_t character = 0; character < 0x10000; ++character) {
    unsigned char byte = 0;
    if (platform::ToWindows1251(character, byte)) {
      ++sources[byte];
      if (character >= 0x0410 && character <= 0x044F) {
        EXPECT_EQ(byte, 0xC0 + (character - 0x0410)) << std::hex << character;
      }
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(sources[byte], byte == platform::NOT_IN_CODE_PAGE ? 0 : 1) << std::hex << byte;
  }
}

}  // namespace
