// A read-only byte string in eight bytes, for the names and values of the many small XML entries.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "core/Poolable.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the inline tag lives in the pointer's lowest byte");

// Up to seven bytes are kept inside the handle itself (most names and many values of data files);
// longer strings take one pooled block holding their length and bytes. std::string costs 32 bytes
// per entry even when empty, and an XML tree holds hundreds of thousands of entries.
// Layout: byte 0 odd means inline, with the length in its upper seven bits and the bytes after it;
// otherwise the eight bytes are the address of the block (null for the empty string).
// The blocks come from the pools like the entries themselves: a tree is built and dropped as a
// whole, and the heap would spend its time merging hundreds of thousands of small frees.
class XmlCompactString {
 public:
  static constexpr std::size_t INLINE_LIMIT = 7;

  XmlCompactString() { std::memset(_bytes, 0, sizeof(_bytes)); }
  XmlCompactString(const char* text, std::size_t length) { Assign(text, length); }
  XmlCompactString(const std::string& text) : XmlCompactString(text.data(), text.size()) {}
  XmlCompactString(const char* text) : XmlCompactString(text, std::strlen(text)) {}
  XmlCompactString(const XmlCompactString& other) : XmlCompactString(other.data(), other.size()) {}
  XmlCompactString(XmlCompactString&& other) noexcept {
    std::memcpy(_bytes, other._bytes, sizeof(_bytes));
    std::memset(other._bytes, 0, sizeof(other._bytes));
  }
  XmlCompactString& operator=(XmlCompactString other) noexcept {
    char swapped[sizeof(_bytes)];
    std::memcpy(swapped, _bytes, sizeof(_bytes));
    std::memcpy(_bytes, other._bytes, sizeof(_bytes));
    std::memcpy(other._bytes, swapped, sizeof(_bytes));
    return *this;
  }
  ~XmlCompactString() {
    if (!IsInline()) {
      char* block = Block();
      if (block != nullptr) {
        Poolable::operator delete(block, BlockSize(size()));
      }
    }
  }

  std::size_t size() const {
    if (IsInline()) {
      return static_cast<unsigned char>(_bytes[0]) >> 1;
    }
    const char* block = Block();
    if (block == nullptr) {
      return 0;
    }
    uint32_t length;
    std::memcpy(&length, block, sizeof(length));
    return length;
  }
  std::size_t length() const { return size(); }
  bool empty() const { return size() == 0; }
  // The bytes (not terminated): inside the handle when short, so valid only while it lives.
  const char* data() const {
    if (IsInline()) {
      return _bytes + 1;
    }
    const char* block = Block();
    return block == nullptr ? _bytes : block + sizeof(uint32_t);
  }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }

  std::string str() const { return std::string(data(), size()); }
  operator std::string() const { return str(); }

  bool Equals(const char* text, std::size_t length) const {
    return size() == length && std::memcmp(data(), text, length) == 0;
  }
  bool Equals(const XmlCompactString& other) const {
    // Short strings are equal exactly when their handles are (unused bytes are zero); a short and
    // a long one never are.
    if (IsInline() || other.IsInline()) {
      return std::memcmp(_bytes, other._bytes, sizeof(_bytes)) == 0;
    }
    return Equals(other.data(), other.size());
  }

 private:
  // Rounded to 8 bytes, so that the lengths of a file share a few pools.
  static std::size_t BlockSize(std::size_t length) { return (sizeof(uint32_t) + length + 7) & ~std::size_t(7); }
  bool IsInline() const { return (_bytes[0] & 1) != 0; }
  char* Block() const {
    char* block;
    std::memcpy(&block, _bytes, sizeof(block));
    return block;
  }
  void Assign(const char* text, std::size_t length) {
    std::memset(_bytes, 0, sizeof(_bytes));
    if (length == 0) {
      return;
    }
    if (length <= INLINE_LIMIT) {
      // Assembled in a register and stored at once: byte stores read back as one word would stall.
      uint64_t word = (length << 1) | 1;
      for (std::size_t i = 0; i < length; ++i) {
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * (i + 1));
      }
      std::memcpy(_bytes, &word, sizeof(word));
      return;
    }
    // Blocks are at least 8-byte aligned, so their lowest bit is clear.
    char* block = static_cast<char*>(Poolable::operator new(BlockSize(length)));
    uint32_t stored = static_cast<uint32_t>(length);
    std::memcpy(block, &stored, sizeof(stored));
    std::memcpy(block + sizeof(stored), text, length);
    std::memcpy(_bytes, &block, sizeof(block));
  }

  char _bytes[8];
};

inline bool operator==(const XmlCompactString& a, const XmlCompactString& b) { return a.Equals(b); }
inline bool operator==(const XmlCompactString& a, const std::string& b) { return a.Equals(b.data(), b.size()); }
inline bool operator==(const std::string& a, const XmlCompactString& b) { return b.Equals(a.data(), a.size()); }
inline bool operator==(const XmlCompactString& a, const char* b) { return a.Equals(b, std::strlen(b)); }
inline bool operator==(const char* a, const XmlCompactString& b) { return b.Equals(a, std::strlen(a)); }
template <class T>
bool operator!=(const XmlCompactString& a, const T& b) {
  return !(a == b);
}
inline bool operator!=(const std::string& a, const XmlCompactString& b) { return !(b == a); }
inline bool operator!=(const char* a, const XmlCompactString& b) { return !(b == a); }

inline std::string operator+(const XmlCompactString& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const XmlCompactString& a, const char* b) { return a.str() + b; }
inline std::string operator+(const std::string& a, const XmlCompactString& b) {
  return std::string(a).append(b.data(), b.size());
}
inline std::string operator+(const char* a, const XmlCompactString& b) { return std::string(a).append(b.data(), b.size()); }

inline std::ostream& operator<<(std::ostream& out, const XmlCompactString& s) { return out.write(s.data(), s.size()); }
