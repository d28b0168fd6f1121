// The failure reporter: exit path, catch scopes, unwinding, and the message form.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/FailureContext.h"
#include "core/ObjectSmartPointer.h"
#include "core/ReadingContext.h"
#include "platform/LocalTime.h"
#include "support/FailureCapture.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

// Checks what a failure does in each state of the process. With no catch scope open it writes the
// log, shows the box and exits with code 1. Inside a scope it logs and throws, and while another
// exception unwinds it returns quietly unless a newer scope has been opened. The tests share
// global state: the data folder, the clock hook, the scope depth and the box count. The fixture
// therefore points the log at a temporary folder and freezes the clock before each test, then puts
// both back. Exits are observed in death test children.
class AssertionFailedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Core::dataFolder = _folder.Path();
    // The frozen time lets a whole log entry be compared as text: 2008, 3, 5, 9, 7, 3 comes out as
    // 05.03.2008 - 09:07:03, day first and with single digits padded.
    platform::SetLocalTimeHook([] { return platform::LocalTime{2008, 3, 5, 9, 7, 3}; });
  }
  void TearDown() override {
    platform::SetLocalTimeHook(nullptr);
    Core::dataFolder = testsupport::RunFolder();
  }
  testsupport::TempFolder _folder;
};

// The log is HTML, so the > of the failed expression is stored as an entity, while the line feeds
// of the message stay as they are.
const char* const EXPECTED_ERROR_ENTRY =
    "<B><Font Size = 2 Color = DarkGreen Face = Verdana><05.03.2008 - 09:07:03> \n"
    "</Font></B><B><Font Size = 2 Color = Red Face = Verdana>ERROR : </B></Font>"
    "<Font Size = 2 Color = Black Face = Verdana>Assertion failed: a &gt; 0\n\nFile, line 7</Font><BR>";

// A death test child re-runs the test from its start with a fixture of its own, so the parent's
// folder travels to it through the environment.
void ShareFolderWithDeathTestChild(const std::string& folder) {
  // The flag is empty only in the parent. Without this test a re-run child would overwrite the
  // variable with the path of its own folder, and the parent would look for the log in the wrong
  // place.
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
    setenv("QUENBOR_DEATH_FOLDER", folder.c_str(), 1);
  }
}
// ShareFolderWithDeathTestChild must have run earlier in the test: getenv gives null for an unset
// variable, and a string cannot be made from null.
void UseFolderFromEnvironment() { Core::dataFolder = std::getenv("QUENBOR_DEATH_FOLDER"); }

TEST_F(AssertionFailedTest, OutsideAScopeLogsShowsTheBoxAndExitsWithOne) {
  std::string logFile = _folder.File("log.htm");
  ShareFolderWithDeathTestChild(_folder.Path());
  // The pattern is anchored at both ends, so the message must be all that the child writes to
  // stderr; a call that came back would add the line "returned" and also miss the exit code.
  EXPECT_EXIT(
      {
        UseFolderFromEnvironment();
        AssertionFailed("Assertion failed", "a > 0", "File", 7);
        std::fprintf(stderr, "returned\n");
      },
      ::testing::ExitedWithCode(1), "^Assertion failed: a > 0\n\nFile, line 7\n$");
  // The child wrote this entry and is gone by now; the parent can read it because both used the
  // same folder.
  EXPECT_EQ(testsupport::ReadWholeFile(logFile), EXPECTED_ERROR_ENTRY);
}

TEST_F(AssertionFailedTest, TheCheckMacroReportsTheExpressionTextFileAndLine) {
  int value = 0;
  // The line is matched as a number without a leading zero, so the test may move within the file.
  // The expression must appear as source text, "value > 0", not as its value.
  EXPECT_EXIT(Assert(value > 0), ::testing::ExitedWithCode(1),
              "^Assertion failed: value > 0\n\ntests/core/AssertionFailedTest.cpp, line [1-9][0-9]*\n");
}

TEST_F(AssertionFailedTest, InsideAScopeThrowsTheExactMessageAndStillLogs) {
  // Compared with the depth after the catch, so the test asks for a restored depth rather than for
  // zero.
  int depthBefore = assertionCatchDepth;
  std::string caught;
  try {
    // The scope lives inside the try block, so unwinding destroys it before the handler starts;
    // that is how the depth is already back when it is checked below.
    AssertionCatchScope scope;
    AssertionFailed("Assertion failed", "a > 0", "File", 7);
    FAIL() << "returned from a failure inside a catch scope";
  } catch (const AssertionFailedException& e) {
    caught = e.Message();
    EXPECT_STREQ(e.what(), caught.c_str());
  }
  EXPECT_EQ(caught, "Assertion failed: a > 0\n\nFile, line 7");
  EXPECT_EQ(assertionCatchDepth, depthBefore);
  EXPECT_EQ(openMessageBoxCount, 0);
  // The entry equals the one of the exit path, so logging does not depend on whether the failure
  // then exits or throws.
  EXPECT_EQ(_folder.Read("log.htm"), EXPECTED_ERROR_ENTRY);
}

TEST_F(AssertionFailedTest, NestedScopesRestoreTheDepthAsTheyUnwind) {
  // A fatal check, since the numbers below are absolute depths and mean nothing from another
  // start.
  ASSERT_EQ(assertionCatchDepth, 0);
  try {
    AssertionCatchScope outer;
    try {
      AssertionCatchScope inner;
      EXPECT_EQ(assertionCatchDepth, 2);
      ReportError("Message receiver 'x' not found");
    } catch (const AssertionFailedException& e) {
      // The inner scope has ended by the time its handler runs, and the outer one still lives: 2
      // has become 1.
      EXPECT_EQ(assertionCatchDepth, 1);
      // rfind with position 0 tests for a prefix; the file and line that follow are left open.
      EXPECT_EQ(e.Message().rfind("Error: Message receiver 'x' not found\n\n", 0), 0u);
      // Passing the same exception on unwinds the outer scope too, which brings the depth to 0 in
      // the next handler.
      throw;
    }
  } catch (const AssertionFailedException&) {
    EXPECT_EQ(assertionCatchDepth, 0);
  }
  EXPECT_EQ(assertionCatchDepth, 0);
}

// The flag turns true only if AssertionFailed returns, which tells a silent failure from a thrown
// one.
struct CheckingInDestructor {
  bool* completed;
  // Destructors are noexcept by default, and a failure thrown from one would then end the process
  // through std::terminate; noexcept(false) lets it leave when nothing else is unwinding.
  ~CheckingInDestructor() noexcept(false) {
    AssertionFailed("Assertion failed", "false", "File", 1);
    *completed = true;
  }
};

TEST_F(AssertionFailedTest, AFailureWhileUnwindingIsSilent) {
  bool completed = false;
  try {
    AssertionCatchScope scope;
    // Declared after the scope and so destroyed before it: the failure happens at depth 1, yet it
    // must not throw, because a second exception leaving a destructor during unwinding terminates
    // the process.
    CheckingInDestructor check{&completed};
    // Thrown directly and not through AssertionFailed, so it logs nothing itself; a log file at
    // the end could come only from the destructor.
    throw AssertionFailedException("first");
  } catch (const AssertionFailedException& e) {
    EXPECT_EQ(e.Message(), "first");
  }
  EXPECT_TRUE(completed);
  EXPECT_FALSE(_folder.Exists("log.htm"));
}

// In a destructor that unwinding runs, a scope of its own catches what fails inside it, while a
// failure outside that scope, or in a destructor that the scope's own throw runs, stays silent.
struct ReadingInDestructor {
  std::string* caught;
  bool* innerSilent;
  ~ReadingInDestructor() noexcept(false) {
    try {
      AssertionCatchScope scope;
      // Destroyed by the throw on the next line, before the scope above it, so its own failure
      // meets an unwinding that began inside this scope.
      CheckingInDestructor inner{innerSilent};
      // This may throw although an outer exception is in flight, because the handler below catches
      // it before it can leave the destructor.
      AssertionFailed("Error", "inside", "File", 2);
      *caught = "returned";
    } catch (const AssertionFailedException& e) {
      *caught = e.Message();
    }
    // The scope is closed again here and the outer unwinding goes on, so this call has to return.
    AssertionFailed("Error", "outside", "File", 3);
  }
};

TEST_F(AssertionFailedTest, AScopeOpenedWhileUnwindingCatchesTheFailuresInsideIt) {
  std::string caught;
  bool innerSilent = false;
  // Starts at -1, a depth no scope can give, so a skipped assignment would show.
  int depthInside = -1;
  try {
    AssertionCatchScope scope;
    ReadingInDestructor reading{&caught, &innerSilent};
    depthInside = assertionCatchDepth;
    throw AssertionFailedException("first");
  } catch (const AssertionFailedException& e) {
    // The exception that started the unwinding arrives unchanged, although another was thrown and
    // caught on the way.
    EXPECT_EQ(e.Message(), "first");
  }
  EXPECT_EQ(depthInside, 1);
  EXPECT_EQ(caught, "Error: inside\n\nFile, line 2");
  EXPECT_TRUE(innerSilent) << "the destructor run by the inner throw completed";
  EXPECT_EQ(assertionCatchDepth, 0);
  // Only the caught failure is logged: neither the silent one nor the one outside the inner scope.
  const std::string log = _folder.Read("log.htm");
  EXPECT_NE(log.find("Error: inside"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error: outside"), std::string::npos) << log;
  EXPECT_EQ(log.find("Assertion failed: false"), std::string::npos) << log;
}

TEST_F(AssertionFailedTest, AfterAScopeOpenedWhileUnwindingEndsFailuresOutsideAreSilentAgain) {
  struct TwoScopes {
    int* thrown;
    ~TwoScopes() noexcept(false) {
      // The second round shows that the first scope left the state as it found it, so a new scope
      // catches again.
      for (int i = 0; i < 2; ++i) {
        try {
          AssertionCatchScope scope;
          AssertionFailed("Error", "again", "File", 4);
        } catch (const AssertionFailedException&) {
          ++*thrown;
        }
      }
      // No scope is open anywhere at this point. Outside of unwinding this call would exit the
      // process, so reaching the checks below is itself part of the result.
      AssertionFailed("Error", "outside", "File", 5);
    }
  };
  int thrown = 0;
  try {
    TwoScopes scopes{&thrown};
    throw std::runtime_error("not a failure");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(thrown, 2);
  EXPECT_EQ(assertionCatchDepth, 0);
}

// A failure context's line: the text its subject is.
std::string SubjectText(const void* subject) { return *static_cast<const std::string*>(subject); }

TEST_F(AssertionFailedTest, EachLivingFailureContextAddsItsLineAfterTheDataPlaceInnermostFirst) {
  const std::string outerLine = "While doing the outer thing";
  const std::string innerLine = "While doing the inner thing";
  const auto fail = [] { AssertionFailed("Error", "broken", "File", 3); };
  std::string message;
  {
    FailureContext outer(&SubjectText, &outerLine);
    // Built between the two contexts, yet its line comes before both in the message: the data
    // place is not sorted in with the contexts, which run from the newest to the oldest.
    ReadingContext place("levels.xml", 7);
    FailureContext inner(&SubjectText, &innerLine);
    message = testsupport::CaptureFailure(fail).message;
  }
  EXPECT_EQ(message,
            "Error: broken\n\nFile, line 3\nWhile reading \"levels.xml\", line 7\nWhile doing the inner thing\n"
            "While doing the outer thing");
  EXPECT_EQ(testsupport::CaptureFailure(fail).message, "Error: broken\n\nFile, line 3") << "the contexts are gone";
}

// A line that no context of SubjectText has.
std::string OtherText(const void*) { return "While doing something else"; }

// The describer function serves as the key of the search. The result is the address of the
// subject, not its text, and null when no living context uses that describer.
TEST_F(AssertionFailedTest, TheInnermostSubjectOfADescriberIsTheOneOfItsInnermostLivingContext) {
  const std::string outerLine = "outer";
  const std::string innerLine = "inner";
  EXPECT_EQ(FailureContext::InnermostSubject(&SubjectText), nullptr);
  {
    FailureContext outer(&SubjectText, &outerLine);
    EXPECT_EQ(FailureContext::InnermostSubject(&SubjectText), &outerLine);
    {
      FailureContext inner(&SubjectText, &innerLine);
      // The newest context, but of another describer, so the search must step over it. Its null
      // subject does no harm, as OtherText ignores its argument.
      FailureContext other(&OtherText, nullptr);
      EXPECT_EQ(FailureContext::InnermostSubject(&SubjectText), &innerLine) << "past a context of another describer";
    }
    EXPECT_EQ(FailureContext::InnermostSubject(&SubjectText), &outerLine);
  }
  EXPECT_EQ(FailureContext::InnermostSubject(&SubjectText), nullptr);
}

// An engine object that owns the words of a failure context.
class WordsOwner : public Interface {
 public:
  explicit WordsOwner(std::string words) : words(std::move(words)) {}
  std::string words;
};

// A subject that points to its words and, when kept, to its own copy of them.
struct KeptWords {
  // Points first into an object owned elsewhere and, once kept, at the copy beside it. From then
  // on the struct must not be copied or moved, or the pointer would still lead to the old one.
  const std::string* words;
  std::string copy;
  int keeps = 0;
};

std::string KeptWordsText(const void* subject) { return *static_cast<const KeptWords*>(subject)->words; }

// The copy has to be taken before the pointer is turned, and while the owner of the words still
// exists; the other order would assign the copy to itself.
void KeepWords(void* subject) {
  KeptWords& kept = *static_cast<KeptWords*>(subject);
  kept.copy = *kept.words;
  kept.words = &kept.copy;
  ++kept.keeps;
}

TEST_F(AssertionFailedTest, ContextsWithAKeeperCopyTheirSubjectsOnceWhenAnObjectDiesWhileTheyLive) {
  ObjectSmartPointer<WordsOwner> outerOwner(new WordsOwner("While doing the outer thing, named at length"));
  ObjectSmartPointer<WordsOwner> innerOwner(new WordsOwner("While doing the inner thing, named at length"));
  ObjectSmartPointer<WordsOwner> bystander(new WordsOwner("nobody's words"));
  KeptWords outerWords{&outerOwner->words, "", 0};
  KeptWords innerWords{&innerOwner->words, "", 0};
  const std::string plainLine = "While doing a thing whose words outlive it";
  const auto fail = [] { AssertionFailed("Error", "broken", "File", 3); };
  std::string message;
  {
    FailureContext outer(&KeptWordsText, &KeepWords, &outerWords);
    // This context has no keeper, so its subject must outlive it, as the local string does.
    FailureContext plain(&SubjectText, &plainLine);
    EXPECT_EQ(outerWords.keeps, 0) << "nothing is copied while nothing dies";
    // Drops the last reference, so the owner dies while the outer context still refers to its
    // words; the count of 1 below shows that they were kept in time.
    outerOwner = ObjectSmartPointer<WordsOwner>();
    EXPECT_EQ(outerWords.keeps, 1);
    FailureContext inner(&KeptWordsText, &KeepWords, &innerWords);
    // The second death must keep the inner words but leave the outer ones alone, whose pointer
    // already leads to their own copy.
    innerOwner = ObjectSmartPointer<WordsOwner>();
    bystander = ObjectSmartPointer<WordsOwner>();
    // Both owners are gone, so the text of the two kept contexts can come only from the copies.
    message = testsupport::CaptureFailure(fail).message;
  }
  EXPECT_EQ(outerWords.keeps, 1) << "a context keeps its subject once";
  EXPECT_EQ(innerWords.keeps, 1);
  EXPECT_EQ(message,
            "Error: broken\n\nFile, line 3\nWhile doing the inner thing, named at length\n" + plainLine +
                "\nWhile doing the outer thing, named at length");
}

TEST_F(AssertionFailedTest, LineNumbersHaveNoPaddingOrSign) {
  for (int line : {7, 120, 100000}) {
    try {
      AssertionCatchScope scope;
      AssertionFailed("Error", "t", "f.cpp", line);
    } catch (const AssertionFailedException& e) {
      EXPECT_EQ(e.Message(), "Error: t\n\nf.cpp, line " + std::to_string(line));
    }
  }
}

TEST_F(AssertionFailedTest, MessageBoxesUseTheOwnerAndCountWhileOpen) {
  EXPECT_EQ(*GetOpenMessageBoxCountAddress(), 0);
  SetMessageBoxOwner(nullptr);
  EXPECT_EQ(*GetMessageBoxOwnerAddress(), nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox(nullptr, "text", "TGA", MB_OK), IDOK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TGA: text\n");
  EXPECT_EQ(openMessageBoxCount, 0);
  // The accessor must give the address of the global itself; a pointer to a copy would miss later
  // changes.
  EXPECT_EQ(GetAssertionCatchDepthAddress(), &assertionCatchDepth);
}

// A zero byte of data no longer cuts the report, nor does an escape reach the terminal: the log, the box
// on stderr and the exception all hold the same escaped text.
TEST_F(AssertionFailedTest, ControlCharactersOfTheTextAreEscapedOnEveryPath) {
  // The length 25 is needed because the text holds a zero byte: without it the string would end
  // after the 11 characters up to the letter A.
  const std::string text = std::string("The text \"A\0B\x1B[2J\" is bad", 25);
  const char* const ESCAPED = "Error: The text \"A\\0B\\x1B[2J\" is bad\n\nFile, line 5";
  std::string caught;
  try {
    AssertionCatchScope scope;
    AssertionFailed("Error", text, "File", 5);
  } catch (const AssertionFailedException& e) {
    caught = e.Message();
  }
  EXPECT_EQ(caught, ESCAPED);
  // substr(7) drops the heading "Error: ", so the text is sought by itself. The double quotes must
  // stand in the log unchanged for this to match.
  EXPECT_NE(_folder.Read("log.htm").find(std::string(ESCAPED).substr(7)), std::string::npos) << _folder.Read("log.htm");
  EXPECT_EXIT(AssertionFailed("Error", text, "File", 5), ::testing::ExitedWithCode(1),
              "^" + testsupport::Pattern(std::string(ESCAPED) + "\n") + "$");
  ::testing::internal::CaptureStderr();
  // Called directly, without a failure, to show that the box escapes both its title and its text.
  ShowMessageBox(nullptr, "bell\x07", "cap\x1B", MB_OK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "cap\\x1B: bell\\x07\n");
}

// The log that cannot be written is told before the box, once.
TEST_F(AssertionFailedTest, AnUnwritableLogChangesNothingAndTheBoxStillShows) {
  // The folder does not exist, so the log cannot be opened; the last check shows that it is not
  // created either.
  Core::dataFolder = _folder.Path() + "missing/";
  EXPECT_EXIT(AssertionFailed("Error", "no log", "File", 3), ::testing::ExitedWithCode(1),
              "^" + testsupport::Pattern("Cannot write the log " + Core::dataFolder +
                                         "log.htm: No such file or directory; the game goes on without it\n"
                                         "Error: no log\n\nFile, line 3"));
  EXPECT_FALSE(_folder.Exists("missing"));
}

}  // namespace
