// The per-player play log: its header once, a row per won level with its times and money, its time stamp, and player names made safe for a file name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include "SavedFieldFixture.h"

namespace {

using savedfieldtest::SavedField;
using savedfieldtest::SavedFieldTest;

// The row's values after the time stamp, split at "; ".
std::vector<std::string> Columns(const std::string& row) {
  // Only text followed by "; " becomes a column: "a; b; \n" gives "a" and "b", and the line break
  // after the last separator is dropped.
  std::vector<std::string> columns;
  size_t start = 0;
  for (size_t end = row.find("; "); end != std::string::npos; end = row.find("; ", start)) {
    columns.push_back(row.substr(start, end - start));
    start = end + 2;
  }
  return columns;
}

// Each 'd' of the shape a decimal digit, every other character itself.
bool HasShape(const std::string& text, const std::string& shape) {
  // Comparing the sizes first keeps shape[i] in range in the loop, and makes "3.2.2009" fail
  // against "dd.dd.dddd" at once.
  if (text.size() != shape.size()) {
    return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !isDigit : text[i] != shape[i]) {
      return false;
    }
  }
  return true;
}

// Each line keeps its line break, so that a caller can check how it ends. A last line without one
// is not returned but fails the expectation below; an empty text gives no lines and passes.
std::vector<std::string> CsvLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "every line ends in a line break";
  return lines;
}

// SetUp puts the level's figures into the field, and SetSettlementVariables puts the rest into the
// active player's storage. A test that changes the player has to call the latter again.
class PlayLogTest : public SavedFieldTest {
 protected:
  void SetUp() override {
    SavedFieldTest::SetUp();
    PermanentStorage::SetGlobalBool("betaLog", true);
    SavedField& field = BuildSaved();
    field._levelName = "L7";
    field._levelTime = 90;
    // The bar at 0.25 gives the row its 75, as 100 × (1 - 0.25), and, with no time multiplier set,
    // its 68, as (1 - 0.25) × 90 = 67.5.
    field.Timer().SetProgress(0.25f);
    field._pieceScoreSum = 10.25f;
    field._lockScoreSum = 3.0f;
    field._lightningCount = 4;
    field._reshuffleCount = 2;
    SetSettlementVariables();
  }
  // What the settlement of the won level has just written for the active player.
  void SetSettlementVariables() {
    for (int tank = 1; tank <= 3; ++tank) {
      PermanentStorage::SetLocalString(std::to_string(tank) + " Cup", "None");
    }
    PermanentStorage::SetLocalFloat("LevelScoreBonusMul", 2.0f);
    PermanentStorage::SetLocalFloat("goldenCountMul", 1.5f);
    PermanentStorage::SetLocalInt("goldenCountInt", 3);
    PermanentStorage::SetLocalFloat("silverCountMul", 0.7f);
    PermanentStorage::SetLocalInt("silverCountInt", 4);
    PermanentStorage::SetLocalFloat("TimeCountMul", 2.0f);
    PermanentStorage::SetLocalInt("Level money", 123);
    PermanentStorage::SetLocalInt("Levels lost", 2);
  }
  std::string LogFile() { return _folder.Path() + "Tester.csv"; }
  bool Exists(const std::string& path) {
    // A failure of stat counts as "not there". Links are followed, so a link to nothing does not
    // exist here either.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
  }
};

TEST_F(PlayLogTest, WithoutBetaLogNothingIsWritten) {
  PermanentStorage::SetGlobalBool("betaLog", false);
  Saved().WritePlayLogRow();
  EXPECT_FALSE(Exists(LogFile()));
}

TEST_F(PlayLogTest, TheFirstRowComesAfterTheHeaderAndLaterRowsFollowWithoutASecondHeader) {
  Saved().WritePlayLogRow();
  // Nothing else changes between the two calls, so the second row's other times come from this
  // multiplier.
  PermanentStorage::SetLocalFloat("Time Multiplier", 3.0f);
  Saved().WritePlayLogRow();
  const std::vector<std::string> lines = CsvLines(_folder.Read("Tester.csv"));
  ASSERT_EQ(lines.size(), 3u);

  const std::vector<std::string> titles = Columns(lines[0]);
  ASSERT_EQ(titles.size(), 13u);
  EXPECT_EQ(titles[0], "\xe2\xf0\xe5\xec\xff \xed\xe0\xf7\xe0\xeb\xe0") << "the first title in Windows-1251";
  EXPECT_EQ(titles[12], "\xed\xe5\xf3\xe4\xe0\xf7\xed\xfb\xf5 \xef\xee\xef\xfb\xf2\xee\xea");
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "; \n");

  std::vector<std::string> first = Columns(lines[1]);
  ASSERT_EQ(first.size(), 13u);
  EXPECT_TRUE(HasShape(first[0], "dd.dd.dddd - dd:dd:dd")) << first[0];
  // The stamp is the clock at the time of writing, so its shape is checked and its value dropped.
  // From here the indexes of first are one lower than those of second: the 75 at first[2] is
  // second[3].
  first.erase(first.begin());
  // ceil(2 × 10.25) = 21; ceil(2 × 3) + ceil(1.5 × 3) + ceil(0.7 × 4) = 6 + 5 + 3; ceil(2 × 25) = 50.
  EXPECT_EQ(first, (std::vector<std::string>{"L7", "90", "75", "68", "4", "21", "14", "50", "0", "123", "2", "2"}));
  EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "; \n");

  std::vector<std::string> second = Columns(lines[2]);
  ASSERT_EQ(second.size(), 13u);
  EXPECT_EQ(second[2], "66") << "0.9^3 × 90 = 65.61";
  EXPECT_EQ(second[3], "75");
  EXPECT_EQ(second[4], "74") << "(1 - 0.729 × 0.25) × 90 = 73.6";
}

TEST_F(PlayLogTest, TheTimeStampHasTwoDigitsForAllButTheYear) {
  std::tm time{};
  time.tm_mday = 3;
  // tm_mon counts from 0 and tm_year from 1900, so 1 and 109 give "02.2009".
  time.tm_mon = 1;
  time.tm_year = 109;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  EXPECT_EQ(RifGameFieldControl::FormatPlayLogTime(time), "03.02.2009 - 09:05:07");
  time.tm_mday = 31;
  time.tm_mon = 11;
  time.tm_hour = 23;
  time.tm_min = 59;
  time.tm_sec = 10;
  EXPECT_EQ(RifGameFieldControl::FormatPlayLogTime(time), "31.12.2009 - 23:59:10");
}

TEST_F(PlayLogTest, TheSettlementWritesTheTriesBeforeTheyGoBackToZero) {
  PermanentStorage::SetLocalInt("Money", 0);
  // SetUp leaves two lost tries. The first settlement writes them and then sets the count to 0,
  // which the second row shows; with the reset before the writing, both rows would hold 0.
  Saved().SettleWonLevel();
  Saved().SettleWonLevel();
  const std::vector<std::string> lines = CsvLines(_folder.Read("Tester.csv"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Columns(lines[1])[12], "2") << "two lost tries before the win";
  EXPECT_EQ(Columns(lines[2])[12], "0");
  EXPECT_EQ(Columns(lines[1])[10], std::to_string(PermanentStorage::GetLocalInt("Level money")));
}

TEST_F(PlayLogTest, APlayersNameBecomesASafeFileName) {
  struct Row {
    const char* name;
    const char* file;
  };
  const Row rows[] = {
      {"Anna", "Anna"},
      {"Tester 2", "Tester 2"},
      {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd"},
      {"../../etc/passwd", "etcpasswd"},
      {"..\\..\\boot", "boot"},
      {"a..b", "ab"},
      {".../x", ".x"},
      {"C:name", "Cname"},
      {"tab\there\n", "tabhere"},
      {"what?<>|*\"", "what"},
      {"", "player"},
      {"..", "player"},
      {"...", "player"},
      {"/", "player"},
      {" ", "player"},
  };
  for (const Row& row : rows) {
    // Separators, control characters and signs such as ? and * go, and so do pairs of dots:
    // ".../x" loses its slash and one pair and leaves ".x". A name of which nothing, a single dot
    // or a blank is left becomes "player". The bytes of Cyrillic letters stay.
    EXPECT_EQ(RifGameFieldControl::SafeFileName(row.name), row.file) << row.name;
  }
}

TEST_F(PlayLogTest, APlayerNamedWithAPathWritesItsLogInsideTheDataFolder) {
  PermanentStorage::CreatePlayer("../outside");
  // The new player is now the active one and has none of the values that SetUp stored for the
  // player before.
  SetSettlementVariables();
  SavedField& field = Saved();
  field._levelTime = 90;
  field.WritePlayLogRow();
  EXPECT_TRUE(Exists(_folder.Path() + "outside.csv"));
  EXPECT_FALSE(Exists(_folder.Path() + "../outside.csv"));
}

// What stood under the log's name before the first row: the log is a file of its own that starts with
// the header, and what a link led to, or a second name shared, stays as it was.
TEST_F(PlayLogTest, ALogMadeInPlaceOfALinkAPipeOrAnEmptyFileStartsWithTheHeader) {
  struct Case {
    const char* name;
    // Returns 0 on success. The lambdas capture nothing, which is what lets them convert to this
    // plain function pointer.
    int (*make)(const char* elsewhere, const char* log);
  };
  const Case cases[] = {
      {"a link", [](const char* elsewhere, const char* log) { return ::symlink(elsewhere, log); }},
      {"a link to nothing", [](const char*, const char* log) { return ::symlink("/nonexistent-quenbor/x.csv", log); }},
      {"a second name", [](const char* elsewhere, const char* log) { return ::link(elsewhere, log); }},
      {"a pipe", [](const char*, const char* log) { return ::mkfifo(log, 0600); }},
      {"an empty file", [](const char*, const char* log) { return ::close(::creat(log, 0600)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so that no case starts from what an earlier one left.
    _folder.Write("elsewhere.csv", "kept\n");
    ::unlink(LogFile().c_str());
    // The name has to be free by now, as symlink, link and mkfifo fail on one that exists. A
    // failed creat shows here too, since close(-1) does not return 0.
    ASSERT_EQ(c.make(_folder.File("elsewhere.csv").c_str(), LogFile().c_str()), 0);
    Saved().WritePlayLogRow();
    const std::vector<std::string> lines = CsvLines(_folder.Read("Tester.csv"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Columns(lines[0]).at(0), "\xe2\xf0\xe5\xec\xff \xed\xe0\xf7\xe0\xeb\xe0") << "the header first";
    EXPECT_EQ(Columns(lines[1]).at(1), "L7");
    // A row written through the link, or into the file that the second name shares, would have
    // changed this text.
    EXPECT_EQ(_folder.Read("elsewhere.csv"), "kept\n");
  }
}

TEST_F(PlayLogTest, ALogThatCannotBeOpenedWritesNothingAndIsReported) {
  // A directory that bears the log's name cannot be opened for writing.
  ASSERT_EQ(::mkdir(LogFile().c_str(), 0755), 0);
  Saved().WritePlayLogRow();
  EXPECT_NE(LogText().find("cannot be opened"), std::string::npos);
}

}  // namespace
