// Shared pieces of the tests that use the storage: a loaded storage in a temporary data folder, and
// listeners that count.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataFolder.h"
#include "storage/PermanentStorage.h"
#include "storage/PlayerChangeListener.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

// The storage's private state, as far as tests need it.
struct PermanentStorageTestPeer {
  // The storage as a test left it is thrown away without saving.
  static void Discard() {
    PermanentStorage::ClearSets();
    PermanentStorage::_activePlayerName.clear();
    PermanentStorage::_isLoaded = false;
  }
  static PermanentVariableSet& Globals() { return PermanentStorage::_globals; }
};

namespace storagetest {

// A value listener that counts OnValueChanged.
class CountingValueListener : public PermanentValueListener {
 public:
  void OnValueChanged() override { ++_changes; }
  int _changes = 0;
};

// A player-change listener that writes each notification into a shared journal.
class JournalListener : public PlayerChangeListener {
 public:
  JournalListener(std::vector<std::string>* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  ~JournalListener() noexcept(false) override { BeforeDestruction(); }
  void BeforePlayerChange() override { _journal->push_back(_tag + " before " + PermanentStorage::GetActivePlayerName()); }
  void AfterPlayerChange() override { _journal->push_back(_tag + " after " + PermanentStorage::GetActivePlayerName()); }

  std::vector<std::string>* _journal;
  std::string _tag;
};

inline void DiscardStorage() { PermanentStorageTestPeer::Discard(); }

// The writer may end its lines with LF or with CR LF (the file is written in text mode); the
// text must otherwise match byte for byte.
inline ::testing::AssertionResult IsSavedText(const std::string& actual, const std::string& expected) {
  std::string crlf;
  for (char c : expected) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  if (actual == expected || actual == crlf) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "saved:\n" << actual << "\nexpected:\n" << expected;
}

inline const char* MinimalStorage() {
  return "<Storage><Globals/><ActivePlayer name=\"Ann\"/></Storage>";
}

// A data folder of its own holding "Storage.xml" (and optionally "GameInfo.xml"), loaded.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DiscardStorage();
    Core::dataFolder = _folder.Path();
  }
  void TearDown() override {
    DiscardStorage();
    Core::dataFolder = testsupport::RunFolder();
  }
  void LoadText(const std::string& storageXml) {
    _folder.Write("Storage.xml", storageXml);
    PermanentStorage::Load();
  }
  void LoadMinimal() { LoadText(MinimalStorage()); }

  testsupport::TempFolder _folder;
};

}  // namespace storagetest
