// XML files: the safe save, the unread report, reading with ".bak" recovery and settings-file loading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/DataFolder.h"
#include "core/LoadXmlFile.h"
#include "core/XmlOutText.h"
#include "core/XmlText.h"
#include "support/FailureCapture.h"
#include "support/Leftovers.h"
#include "support/ResourceLimits.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace {

using testsupport::TempFolder;

// Files are written in text mode: every line feed is stored as CR LF.
std::string OnDisk(const std::string& text) {
  std::string stored;
  for (char c : text) {
    // A carriage return already in the text stays, so "a\nb" becomes "a\r\nb", but "a\r\nb" would
    // become "a\r\r\nb". Expected texts are therefore passed in with plain line feeds.
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return stored;
}

// Runs in a fresh folder that is also the current directory and the data folder (for the log).
class XmlFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a null buffer getcwd allocates the result itself, which is why it is copied into the
    // string and then freed.
    char* cwd = getcwd(nullptr, 0);
    _previousDirectory = cwd;
    free(cwd);
    ASSERT_EQ(chdir(_folder.Path().c_str()), 0);
    // Logs and the copies of unread reports go to the data folder, so tests that look for them
    // find them in this test's own folder.
    Core::dataFolder = _folder.Path();
  }
  void TearDown() override {
    // The data folder is set back first, because a failed ASSERT returns at once and would skip
    // whatever follows it. Both steps come before the fixture's temporary folder is destroyed with
    // its members.
    Core::dataFolder = testsupport::RunFolder();
    ASSERT_EQ(chdir(_previousDirectory.c_str()), 0);
  }

  // Builds the smallest document that can be told apart by its content: one element whose
  // attribute "v" holds the value, stored as <Storage v="new"/> for "Storage" and "new".
  ObjectSmartPointer<XmlDocument> Document(const std::string& rootName, const std::string& value) {
    ObjectSmartPointer<XmlElement> root(new XmlElement(rootName));
    root->SetStringAttribute("v", value);
    return ObjectSmartPointer<XmlDocument>(new XmlDocument(root));
  }

  // The complete message of the failure that reading the file ends with, or "" when it reads.
  std::string ReadFailure(const std::string& name) {
    // The scope turns the final failure into an exception. A failure that the reader recovers from
    // by taking the backup does not show here: the result is then empty.
    AssertionCatchScope scope;
    try {
      ObjectSmartPointer<XmlDocument> d(new XmlDocumentRead(_folder.File(name)));
      // These tests look at how the reading ends and not at the content, so the whole tree is
      // marked before it is destroyed.
      d->GetRoot()->MarkAllVisited();
    } catch (const AssertionFailedException& e) {
      return e.Message();
    }
    return std::string();
  }

  // Opens no catch scope, so a file that cannot be read, nor its backup, ends the program. Reading
  // "v" marks it, which suits files whose root has that attribute and nothing else.
  std::string ReadValue(const std::string& name) {
    XmlDocumentRead d(_folder.File(name));
    return d.GetRoot()->GetStringAttribute("v");
  }

  TempFolder _folder;
  std::string _previousDirectory;
};

TEST_F(XmlFile, SavingFromEachStartingStateLeavesTheNewFileAndThePreviousTextAsBackup) {
  struct Start {
    const char* name;
    bool file;
    bool backup;
  };
  // The four starts cover each combination of file and backup. With both present, the old file
  // becomes the backup and the older backup text is lost; with only a backup, that one stays; with
  // neither, none appears.
  for (const Start& start : {Start{"F only", true, false}, Start{"F and backup", true, true},
                             Start{"backup only", false, true}, Start{"nothing", false, false}}) {
    const std::string f = "Storage.xml";
    // Clears what the previous start left. Removing a file that is not there just fails, and the
    // result is ignored.
    std::remove(_folder.File(f).c_str());
    std::remove(_folder.File(f + ".bak").c_str());
    if (start.file) _folder.Write(f, "<Storage v=\"file\"/>");
    if (start.backup) _folder.Write(f + ".bak", "<Storage v=\"backup\"/>");
    // A ".new" left by a save cut short is removed before the save writes its own.
    _folder.Write(f + ".new", "<Storage v=\"cut");
    Document("Storage", "new")->Save(_folder.File(f));
    EXPECT_EQ(_folder.Read(f), "<Storage v=\"new\"/>") << start.name;
    EXPECT_FALSE(_folder.Exists(f + ".new")) << start.name;
    if (start.file) {
      EXPECT_EQ(_folder.Read(f + ".bak"), "<Storage v=\"file\"/>") << start.name;
    } else if (start.backup) {
      EXPECT_EQ(_folder.Read(f + ".bak"), "<Storage v=\"backup\"/>") << start.name;
    } else {
      EXPECT_FALSE(_folder.Exists(f + ".bak")) << start.name;
    }
  }
}

TEST_F(XmlFile, ASavedTreeIsStoredWithTextModeLineEndsAndReadsBack) {
  ObjectSmartPointer<XmlElement> root(new XmlElement("a"));
  root->AddChildNode(ObjectSmartPointer<XmlNode>(new XmlElement("b")));
  // The value holds a carriage return, a line feed and a control character. They must be stored as
  // character references: as raw bytes the line end would be altered by text mode and then not
  // read back the same.
  root->SetStringAttribute("v", "typed\r\nby a player\x01");
  ObjectSmartPointer<XmlDocument>(new XmlDocument(root))->Save(_folder.File("t.xml"));
  // The line feeds here are the layout's own and become CR LF on disk, while those of the value
  // stay inside references.
  EXPECT_EQ(_folder.Read("t.xml"), OnDisk("<a v=\"typed&#x0D;&#x0A;by a player&#x01;\">\n\t<b/>\n</a>"));
  XmlDocumentRead d(_folder.File("t.xml"));
  EXPECT_EQ(d.GetRoot()->GetStringAttribute("v"), "typed\r\nby a player\x01");
  // Fetching the child marks it, so nothing in the tree is left unread when the document goes.
  d.GetRoot()->GetFirstChildElement("b");
}

// A node whose writing fails after it has put out part of its text.
class FailingNode : public XmlNode {
 public:
  // The node counts as read from the start, so that only its writing can fail.
  FailingNode() { _isVisited = true; }
  void Write(WeakObjectSmartPointer<XmlOutText> out) override {
    out->PutString("<partial");
    // The raw control character is refused by the output, after "<partial" has already been put
    // out. The save is thus broken off in the middle of its text.
    out->PutChar('\x01');
  }
  ObjectSmartPointer<XmlNode> Clone() override { return ObjectSmartPointer<XmlNode>(); }
};

TEST_F(XmlFile, ASaveThatFailsWhileWritingLeavesThePreviousTextInPlace) {
  const std::string f = _folder.File("Storage.xml");
  // No file exists before this save, so it makes no backup; the backup found further down comes
  // from the save that fails.
  Document("Storage", "old")->Save(f);
  ObjectSmartPointer<XmlDocument> broken = Document("Storage", "broken");
  broken->GetRoot()->AddChildNode(ObjectSmartPointer<XmlNode>(new FailingNode));
  {
    AssertionCatchScope scope;
    EXPECT_THROW(broken->Save(f), AssertionFailedException);
  }
  // The file still holds its whole text. The backup holds the same text, so the failed save had
  // already made it.
  EXPECT_EQ(_folder.Read("Storage.xml"), "<Storage v=\"old\"/>");
  EXPECT_EQ(_folder.Read("Storage.xml.bak"), "<Storage v=\"old\"/>");
  // A later save must not be hindered by what the failed one left: it succeeds, backs up the text
  // "old" again and leaves no temporary.
  Document("Storage", "next")->Save(f);
  EXPECT_EQ(ReadValue("Storage.xml"), "next");
  EXPECT_EQ(_folder.Read("Storage.xml.bak"), "<Storage v=\"old\"/>");
  EXPECT_FALSE(_folder.Exists("Storage.xml.new"));
}

// A disk that fills while the new text is written (a file that may not grow past 4 KiB stands for
// it): the report names the file and the reason in words, and the previous text keeps its name.
TEST_F(XmlFile, AFullDiskAtSaveNamesTheFileAndTheCauseAndKeepsThePreviousText) {
  const std::string f = _folder.File("Storage.xml");
  // Saved before the limit is set, so that there is a previous text to keep.
  Document("Storage", "old")->Save(f);
  std::string message;
  {
    // The limit holds for this block alone; the checks and the reading after it run without it.
    testsupport::FileSizeLimit full(4096);
    AssertionCatchScope scope;
    try {
      // The value alone is 65536 bytes, sixteen times what the file may grow to, so the write must
      // fail on the way.
      Document("Storage", std::string(64 * 1024, 'n'))->Save(f);
    } catch (const AssertionFailedException& e) {
      message = e.Message();
    }
  }
  EXPECT_EQ(message.substr(0, message.find("\n\n")),
            "Error: Cannot write " + f + ".new: File too large; the previous " + f + " is kept as it was");
  EXPECT_EQ(ReadValue("Storage.xml"), "old");
}

// What a save can find under its temporary's name, and a backup's name taken by a folder: the save
// never writes through what it finds, the file outside the folder stays as it was, the new text is
// whole under the file's name, and a backup that cannot be made is said, not hidden.
TEST_F(XmlFile, ASaveWritesItsOwnTemporaryWhateverStandsUnderTheNamesItUses) {
  using testsupport::Leftover;
  struct Case {
    Leftover fresh;   // under "Storage.xml.new"
    bool bakFolder;   // "Storage.xml.bak" is a folder with a file in it
    // The text that Save returns: empty when the backup was made, otherwise the reason why it was
    // not. The save itself succeeds in each of these cases.
    const char* backupFailure;
  };
  const Case cases[] = {
      {Leftover::FILE, false, ""},          {Leftover::LINK_ELSEWHERE, false, ""},
      {Leftover::DANGLING_LINK, false, ""}, {Leftover::EMPTY_FOLDER, false, ""},
      {Leftover::FOLDER_WITH_ENTRY, false, ""}, {Leftover::NONE, true, "Is a directory"},
  };
  TempFolder outside;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(testsupport::LeftoverName(c.fresh)) + (c.bakFolder ? ", a folder as the backup" : ""));
    TempFolder folder;
    const std::string f = folder.File("Storage.xml");
    outside.Write("elsewhere.xml", "<Elsewhere/>");
    folder.Write("Storage.xml", "<Storage v=\"old\"/>");
    // The dangling link points to "gone.xml", which is not created anywhere in the test. If the
    // save wrote through the link the file would appear, and the check below would find it.
    const std::string elsewhere = outside.File(c.fresh == Leftover::DANGLING_LINK ? "gone.xml" : "elsewhere.xml");
    ASSERT_TRUE(testsupport::MakeLeftover(c.fresh, f + ".new", elsewhere));
    if (c.bakFolder) {
      ASSERT_TRUE(testsupport::MakeLeftover(Leftover::FOLDER_WITH_ENTRY, f + ".bak", ""));
    }
    // A folder in the backup's place does not stop the save: the cause comes back as the result,
    // and the new text still takes the file's name.
    EXPECT_EQ(Document("Storage", "new")->Save(f), c.backupFailure);
    EXPECT_EQ(folder.Read("Storage.xml"), "<Storage v=\"new\"/>");
    // With a folder as the backup, its entry must still hold "kept"; otherwise the backup holds
    // the text from before the save.
    EXPECT_EQ(c.bakFolder ? folder.Read("Storage.xml.bak/entry") : folder.Read("Storage.xml.bak"),
              c.bakFolder ? "kept" : "<Storage v=\"old\"/>");
    EXPECT_EQ(outside.Read("elsewhere.xml"), "<Elsewhere/>");
    EXPECT_FALSE(outside.Exists("gone.xml"));
    EXPECT_TRUE(testsupport::LeftoverIsSettled(c.fresh, f + ".new"));
    // When ".new" is a folder that holds files, the save goes on to the next name, ".new1". That
    // temporary must have been renamed to the file by the end.
    EXPECT_FALSE(folder.Exists("Storage.xml.new1")) << "a temporary is left";
  }
}

// A text editor may put a byte-order mark before the first '<': the file still reads, and its
// backup is not taken in its place.
TEST_F(XmlFile, AByteOrderMarkBeforeTheFirstTagIsReadPast) {
  _folder.Write("Storage.xml", "\xEF\xBB\xBF<Storage v=\"edited\"/>");
  _folder.Write("Storage.xml.bak", "<Storage v=\"backup\"/>");
  EXPECT_EQ(ReadValue("Storage.xml"), "edited");
  // A recovery would have moved the backup to the file's name, so finding it unchanged shows that
  // the edited file itself was read.
  EXPECT_EQ(_folder.Read("Storage.xml.bak"), "<Storage v=\"backup\"/>");
  _folder.Write("mark.xml", "\xEF\xBB\xBF\xEF\xBB\xBF<Storage/>");
  EXPECT_NE(ReadFailure("mark.xml").find("Ошибка в строке 1 файла "), std::string::npos) << "only one mark is read past";
}

// Reads from memory, where there is no backup to try. A failed check comes out as it is, without
// the caption, line and file that reading a file puts around it.
ObjectSmartPointer<XmlDocument> ParseText(const std::string& text) {
  return ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
}

TEST_F(XmlFile, CheckAllVisitedWritesTheMarkedReportAndFails) {
  ObjectSmartPointer<XmlDocument> d = ParseText("<r a='1' b='2'>\n\t<seen/>\n\t<missed/>\n\ttext\n</r>");
  WeakObjectSmartPointer<XmlElement> r = d->GetRoot();
  r->ClearAllVisited();
  // These two calls mark the attribute "a" and the element <seen>. Unread remain "b", <missed> and
  // the text, and the report names the first of them in document order.
  r->GetAttribute("a");
  r->GetFirstChildElement("seen");
  {
    AssertionCatchScope scope;
    try {
      r->CheckAllVisited();
      ADD_FAILURE() << "no report";
    } catch (const AssertionFailedException& e) {
      EXPECT_EQ(e.Message().rfind("Error: the attribute \"b\" of <r> was not read; every unread part is marked << and "
                                  ">> in " + _folder.File("not-visited-marked.xml") + "\n\n"
                                  "core/XmlElementUnreadReport.cpp, line ",
                                  0),
                0u)
          << e.Message();
    }
  }
  // The copy shows the unread parts between << and >>. The read attribute "a" keeps its single
  // quotes, while the marked "b" is written with double ones.
  EXPECT_EQ(_folder.Read("not-visited-marked.xml"),
            OnDisk("<r a='1' <<b=\"2\">>>\n\t<seen/>\n\t<<missed/>> <<\n\ttext\n>> </r>"));
  // Writing the report marked the unread element and text; the attribute is still unread.
  EXPECT_FALSE(r->IsAllVisited());
  r->GetAttribute("b");
  // The first copy is removed so that the last line can tell whether the second check, now with
  // nothing unread, writes another.
  std::remove(_folder.File("not-visited-marked.xml").c_str());
  r->CheckAllVisited();
  EXPECT_FALSE(_folder.Exists("not-visited-marked.xml"));
}

TEST_F(XmlFile, CheckAllVisitedEndsTheProgramOutsideACatchScope) {
  // The statement runs in a child process, so the exit and the cleared marks do not touch this
  // one.
  EXPECT_EXIT(
      {
        ObjectSmartPointer<XmlDocument> d = ParseText("<r><x/></r>");
        d->GetRoot()->ClearAllVisited();
        d->GetRoot()->CheckAllVisited();
      },
      ::testing::ExitedWithCode(1),
      testsupport::Pattern("Error: the element <x> was not read; every unread part is marked << and >> in " +
                           _folder.File("not-visited-marked.xml")));
}

// The first element at or after the node, without marks; null when none.
XmlElement* ElementFrom(WeakObjectSmartPointer<XmlNode> node) {
  // White space between tags is a node of its own, so the walk passes texts until the cast
  // succeeds. The pointer returned is a plain one: the tree goes on owning the element.
  while (node != NULL && dynamic_cast<XmlElement*>(node._object) == nullptr) {
    node = node->NextNodeUnmarked();
  }
  return node != NULL ? dynamic_cast<XmlElement*>(node._object) : nullptr;
}
XmlElement* FirstChildElement(XmlElement& element) { return ElementFrom(element.FirstChildUnmarked()); }
// Starts at the node after the element; from the element itself the search would return it again.
XmlElement* NextElement(XmlElement& element) { return ElementFrom(element.NextNodeUnmarked()); }

// A data file with one part left unread: the report names the file, the line and the part, and the
// marked copy goes to the data folder (not the current folder, where the installed data lies); a copy
// that cannot be written is said, and the part is still named.
TEST_F(XmlFile, TheUnreadReportNamesTheFileTheLineAndThePartAndWritesItsCopyInTheDataFolder) {
  struct Case {
    const char* name;
    const char* text;
    std::function<void(XmlElement& root)> unread;  // unmarks one part of the fully read tree
    std::string reported;                           // after "<file>, line "
    bool copyBlocked;                                // a folder stands at the copy's name
  };
  const Case cases[] = {
      {"an attribute of the root", "<ControlContainer colour=\"red\">\n\t<x/>\n</ControlContainer>\n",
       [](XmlElement& root) { root.FirstAttributeUnmarked()->_isVisited = false; },
       "1: the attribute \"colour\" of <ControlContainer> was not read", false},
      {"an attribute of a nested element",
       "<Screen>\n\t<Panel>\n\t\t<position x=\"1\" z=\"1\"/>\n\t</Panel>\n</Screen>\n",
       [](XmlElement& root) {
         // Goes from the root to <Panel>, on to <position> and there to the second attribute, "z".
         // Unmarked steps are used because marking ones would disturb what is being set up.
         FirstChildElement(*FirstChildElement(root))->FirstAttributeUnmarked()->NextAttributeUnmarked()->_isVisited = false;
       },
       "3: the attribute \"z\" of <position> was not read", false},
      {"an element", "<Screen>\n\t<Panel/>\n\t<Extra/>\n</Screen>\n",
       [](XmlElement& root) { NextElement(*FirstChildElement(root))->_isVisited = false; },
       "3: the element <Extra> was not read", false},
      {"a text", "<Screen>\n\t<Caption>\n\t\tHello\n\t</Caption>\n</Screen>\n",
       [](XmlElement& root) { FirstChildElement(root)->FirstChildUnmarked()->_isVisited = false; },
       "2: a text inside <Caption> was not read", false},
      {"a copy that cannot be written", "<Screen>\n\t<Panel/>\n\t<Extra/>\n</Screen>\n",
       [](XmlElement& root) { NextElement(*FirstChildElement(root))->_isVisited = false; },
       "3: the element <Extra> was not read", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder is a fresh one here, apart from the current directory, so that a copy
    // written to the wrong one of the two is noticed.
    TempFolder user;
    Core::dataFolder = user.Path();
    if (c.copyBlocked) {
      // A folder under the copy's name makes its writing fail with "Is a directory".
      ASSERT_EQ(mkdir(user.File("not-visited-marked.xml").c_str(), 0700), 0);
    }
    _folder.Write("screen.xml", c.text);
    ObjectSmartPointer<XmlDocument> d(new XmlDocumentRead(_folder.File("screen.xml")));
    // First all is marked, then the case unmarks a single part, so the report has exactly one
    // thing to name.
    d->GetRoot()->MarkAllVisited();
    c.unread(*d->GetRoot().operator->());
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { d->GetRoot()->CheckAllVisited(); });
    d->GetRoot()->MarkAllVisited();  // an unread part may not go with its tree
    const std::string copy = user.File("not-visited-marked.xml");
    const std::string ending = c.copyBlocked ? "; the copy with every unread part marked << and >> could not be "
                                               "written to " + copy + " (Is a directory)"
                                             : "; every unread part is marked << and >> in " + copy;
    EXPECT_EQ(failure.Head(), "Error: " + _folder.File("screen.xml") + ", line " + c.reported + ending);
    // In the blocked case the name belongs to a folder and reading it yields no text; in the
    // others the copy must have content.
    EXPECT_EQ(user.Read("not-visited-marked.xml").empty(), c.copyBlocked);
    EXPECT_FALSE(_folder.Exists("not-visited-marked.xml")) << "nothing is written into the current folder";
  }
  // The data folder of the last case has been removed with its TempFolder, so the fixture's own is
  // set again.
  Core::dataFolder = _folder.Path();
}

// Ten temporary names all taken by folders that hold files: the save says so, and keeps the file.
TEST_F(XmlFile, ASaveWhoseTemporaryNamesAreAllTakenSaysSoAndKeepsThePreviousText) {
  const std::string f = _folder.File("Storage.xml");
  Document("Storage", "old")->Save(f);
  // The empty suffix stands for ".new" itself and the digits for ".new1" to ".new9", ten names in
  // all. The folders hold a file because an empty one would be cleared out of the way by the save.
  for (const std::string suffix : {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
    ASSERT_TRUE(testsupport::MakeLeftover(testsupport::Leftover::FOLDER_WITH_ENTRY, f + ".new" + suffix, ""));
  }
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Document("Storage", "new")->Save(f); });
  EXPECT_EQ(failure.Head(), "Error: Cannot write " + f + ": the temporary names " + f + ".new to " + f +
                                ".new9 are all taken (folders that hold files); the previous " + f + " is kept as it was");
  EXPECT_EQ(ReadValue("Storage.xml"), "old");
}

TEST_F(XmlFile, AFileErrorNamesTheLineAndTheFile) {
  struct Case {
    std::string text;
    int line;
    std::string check;
  };
  const Case cases[] = {
      {"<a>\n<b>\n</c>\n</a>", 3, "Error: Имя закрывающего тега c\nне соответствует имени открывающего тега b"},
      {"<a>\r\n<b>\r\n</c>\r\n</a>", 3, "Error: Имя закрывающего тега c"},
      {"<a>\r<b>\r</c>\r</a>", 3, "Error: Имя закрывающего тега c"},
      {"<a\n\nx='1'y='2'/>", 3, "Error: Expected white space, found \"y\""},
      {"<a>\n</a>\n\n<b/>", 4, "Error: Expected only white space and comments after the root element, found \"<\""},
      {"<a>\n\n\n\n", 5, "Error: The file ends inside a text"},
  };
  for (const Case& c : cases) {
    _folder.Write("bad.xml", c.text);
    std::string message = ReadFailure("bad.xml");
    // The report holds one bracketed part for each try: first the file with its line and the
    // failed check, then the backup, which does not exist here and fails at opening.
    std::string head = "Error: Ошибка чтения XML документа\n[\nError: Ошибка в строке " + std::to_string(c.line) +
                       " файла " + _folder.File("bad.xml") + "\n" + c.check;
    EXPECT_EQ(message.substr(0, head.size()), head) << message;
    std::string second = "\n]\n[\nError: Не удалось открыть файл " + _folder.File("bad.xml.bak") + " в режиме rb";
    EXPECT_NE(message.find(second), std::string::npos) << message;
    EXPECT_EQ(_folder.Read("bad.xml"), c.text);  // nothing is touched when both fail
  }
}

TEST_F(XmlFile, ABrokenFileIsReplacedByItsSoundBackupAndTheLogKeepsTheFirstFailure) {
  struct Case {
    const char* broken;
  };
  // The last two fail only after the root is complete: that unread root must not spoil the recovery.
  for (const char* broken : {"", "<Storage v='x'>\n</Other>", "<Storage v='x'", "<Storage v='x'>\n\t<p a='1'/>\n</Storage>\n<extra/>",
                             "<Storage v='x'/>trailing"}) {
    _folder.Write("Storage.xml", broken);
    _folder.Write("Storage.xml.bak", "<Storage v=\"backup\"/>");
    // The log is removed in each round, so the failure found in it below belongs to this broken
    // text and not to an earlier one.
    std::remove(_folder.File("log.htm").c_str());
    EXPECT_EQ(ReadValue("Storage.xml"), "backup") << broken;
    // The recovery moves the backup to the file's name, which is why no backup is left afterwards.
    EXPECT_EQ(_folder.Read("Storage.xml"), "<Storage v=\"backup\"/>");
    EXPECT_FALSE(_folder.Exists("Storage.xml.bak"));
    EXPECT_NE(_folder.Read("log.htm").find("Ошибка в строке"), std::string::npos) << broken;
  }
}

// Something that stands under the file's name but cannot be read as its text is no damaged text:
// the report names it and the cause, and neither it nor its sound backup is touched.
TEST_F(XmlFile, AFileThatIsThereButCannotBeReadIsNamedAndNothingIsTouched) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    // A cause that starts with a line feed belongs to a file that opens but is refused at reading;
    // the others belong to a failed opening and start with the open mode. The expected head below
    // is built on this difference.
    std::string cause;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& f) { ASSERT_EQ(mkdir(f.c_str(), 0700), 0); }, "в режиме rb\nIs a directory"},
      {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "в режиме rb\nNot a regular file"},
      {"a device", [](const std::string& f) { ASSERT_EQ(symlink("/dev/zero", f.c_str()), 0); },
       "в режиме rb\nNot a regular file"},
      // Sparse: the size is there without the disk space.
      {"a file of 2 GiB",
       [](const std::string& f) {
         // Creates an empty file, which truncate then extends to one byte more than the reader
         // accepts.
         std::ofstream(f.c_str());
         ASSERT_EQ(truncate(f.c_str(), XmlInText::MAX_FILE_SIZE + 1), 0);
       },
       "\nFile too large"},
  };
  const std::string f = _folder.File("Storage.xml");
  for (const Case& c : cases) {
    // Removes what the previous case made. For the device that is only the link: remove_all does
    // not follow it to /dev/zero.
    std::filesystem::remove_all(f);
    c.make(f);
    _folder.Write("Storage.xml.bak", "<Storage v=\"backup\"/>");
    const std::string message = ReadFailure("Storage.xml");
    const std::string head = std::string("Error: Не удалось ") +
                             (c.cause[0] == '\n' ? "прочитать файл " : "открыть файл ") + f +
                             (c.cause[0] == '\n' ? "" : " ") + c.cause + "\n\n";
    EXPECT_EQ(message.substr(0, head.size()), head) << c.what << "\n" << message;
    // The backup is sound and would read, so its name must not turn up in the report: it is tried
    // for a missing or damaged file, not for these.
    EXPECT_EQ(message.find(".bak"), std::string::npos) << c.what << ": the backup was tried\n" << message;
    // symlink_status looks at the link itself, so for the device it is the link that must still be
    // there and not merely its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(f))) << c.what;
    EXPECT_EQ(_folder.Read("Storage.xml.bak"), "<Storage v=\"backup\"/>") << c.what;
  }
  // The 2 GiB file of the last case still stands. Outside a catch scope the same failure ends the
  // program.
  EXPECT_EXIT({ XmlDocumentRead d(f); }, ::testing::ExitedWithCode(1), "Не удалось прочитать файл .*\nFile too large");
}

TEST_F(XmlFile, AFileWhoseContentDoesNotLoadGivesWayToItsBackup) {
  _folder.Write("Storage.xml", "<Storage>\n\t<p v='abc'/>\n</Storage>");
  _folder.Write("Storage.xml.bak", "<Storage>\n\t<p v='7'/>\n</Storage>");
  int loads = 0, value = 0;
  // The loader runs within the reading, and a check that fails in it counts like a broken file.
  // The first call stops at "abc" after counting itself and leaves value at 0; the second gets the
  // backup's root and sets 7.
  XmlDocumentRead::Loader load = [&](WeakObjectSmartPointer<XmlElement> root) {
    ++loads;
    value = root->GetFirstChildElement("p")->GetIntAttribute("v");
    root->MarkAllVisited();
  };
  XmlDocumentRead document(_folder.File("Storage.xml"), load);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(loads, 2);
  // The single quotes and plain line feeds are those of the backup: its bytes were moved, not
  // written anew, which would have stored CR LF.
  EXPECT_EQ(_folder.Read("Storage.xml"), "<Storage>\n\t<p v='7'/>\n</Storage>");
  EXPECT_FALSE(_folder.Exists("Storage.xml.bak"));
}

TEST_F(XmlFile, WhenNeitherLoadsOneReportNamesBothFilesAndWhereEachFailed) {
  _folder.Write("Storage.xml", "<Storage>\n\t<p v='abc'/>\n</Storage>");
  _folder.Write("Storage.xml.bak", "<Storage>\n\n\t<q/>\n</Storage>");
  XmlDocumentRead::Loader load = [](WeakObjectSmartPointer<XmlElement> root) {
    root->GetFirstChildElement("p")->GetIntAttribute("v");
    root->MarkAllVisited();
  };
  std::string message;
  {
    AssertionCatchScope scope;
    try {
      XmlDocumentRead document(_folder.File("Storage.xml"), load);
    } catch (const AssertionFailedException& e) {
      message = e.Message();
    }
  }
  const std::string f = _folder.File("Storage.xml");
  EXPECT_EQ(message.rfind("Error: Ошибка чтения XML документа\n[\nError: \"abc\" is not an int: ", 0), 0u) << message;
  const std::size_t first = message.find("While reading <p> in \"" + f + "\", line 2\n]\n[\n");
  EXPECT_NE(first, std::string::npos) << message;
  // No "p" in the backup: the null check names the root's place.
  EXPECT_NE(message.find("While reading <Storage> in \"" + f + ".bak\", line 1\n]", first), std::string::npos)
      << message;
  // With no sound text to put in its place, the broken file stays, and so does its backup.
  EXPECT_EQ(_folder.Read("Storage.xml"), "<Storage>\n\t<p v='abc'/>\n</Storage>");
  EXPECT_EQ(_folder.Read("Storage.xml.bak"), "<Storage>\n\n\t<q/>\n</Storage>");
}

TEST_F(XmlFile, AMissingFileWithABackupReadsTheBackup) {
  _folder.Write("Storage.xml.bak", "<Storage v=\"backup\"/>");
  // A file that does not exist is recovered like a damaged one, by moving the backup to its name.
  EXPECT_EQ(ReadValue("Storage.xml"), "backup");
  EXPECT_EQ(_folder.Read("Storage.xml"), "<Storage v=\"backup\"/>");
  EXPECT_FALSE(_folder.Exists("Storage.xml.bak"));
}

TEST_F(XmlFile, BothMissingGiveOneReportNamingBoth) {
  std::string message = ReadFailure("Storage.xml");
  std::string f = _folder.File("Storage.xml");
  EXPECT_EQ(message.rfind("Error: Ошибка чтения XML документа\n[\nError: Не удалось открыть файл " + f +
                              " в режиме rb\nNo such file or directory\n\ncore/FileWrapper.cpp, line ",
                          0),
            0u)
      << message;
  EXPECT_NE(message.find("\n]\n[\nError: Не удалось открыть файл " + f + ".bak в режиме rb\nNo such file or directory\n\ncore/FileWrapper.cpp"),
            std::string::npos);
  // After both bracketed parts the outer report closes with its own place, in the code that made
  // the two tries.
  EXPECT_NE(message.find("\n]\n\ncore/XmlDocumentRead.cpp, line "), std::string::npos);
  EXPECT_EXIT({ XmlDocumentRead d(f); }, ::testing::ExitedWithCode(1), "Ошибка чтения XML документа");
}

TEST_F(XmlFile, ASoundFileIsReadWithoutLookingAtTheBackup) {
  _folder.Write("s.xml", "<s v='file'/>");
  _folder.Write("s.xml.bak", "broken");
  // The backup is no XML at all, so any use of it would show; it also stays where it is, since
  // only a recovery moves it.
  EXPECT_EQ(ReadValue("s.xml"), "file");
  EXPECT_EQ(_folder.Read("s.xml.bak"), "broken");
}

TEST_F(XmlFile, ATextInMemoryReportsOnlyTheFailedCheck) {
  AssertionCatchScope scope;
  try {
    ParseText("<a>\n\n</b>");
    ADD_FAILURE();
  } catch (const AssertionFailedException& e) {
    EXPECT_EQ(e.Message().rfind("Error: Имя закрывающего тега b\nне соответствует имени открывающего тега a\n\n", 0), 0u);
  }
}

TEST_F(XmlFile, ASavedReadDocumentKeepsItsForm) {
  // The source mixes both kinds of quotes, doubled and odd blanks, a character reference and
  // comments outside the root. All of it must come back as written, apart from the empty pair of
  // tags.
  const std::string source =
      "<?xml version='1.0' encoding=\"windows-1251\" ?>\n<!-- players -->\n<Storage  active = 'a&amp;b'>\n"
      "\t<Player name=\"&#65;\"/>\n\t<Empty></Empty>\n</Storage >\n<!-- end -->\n";
  _folder.Write("in.xml", source);
  {
    XmlDocumentRead d(_folder.File("in.xml"));
    d.Save(_folder.File("out.xml"));
  }
  std::string expected = source;
  // The 15 is the length of "<Empty></Empty>". An element written with two tags gets its closing
  // tag on a line of its own, indented like the opening one.
  expected.replace(expected.find("<Empty></Empty>"), 15, "<Empty>\n\t</Empty>");
  EXPECT_EQ(_folder.Read("out.xml"), OnDisk(expected));
}

TEST_F(XmlFile, LoadXmlFileMarksEverythingAndTheRootGettersFallBackToTheirDefaults) {
  _folder.Write("ini.xml", "<ini speed='2.5' count='7' bad='x'><unread a='1'>text</unread></ini>");
  // <unread> is not read by anything below; the tree can still go, because loading has marked it
  // all.
  ObjectSmartPointer<XmlDocument> ini = LoadXmlFile(_folder.File("ini.xml"));
  EXPECT_FLOAT_EQ(GetRootFloatAttributeOrDef(ini, "speed", 1.0f), 2.5f);
  EXPECT_FLOAT_EQ(GetRootFloatAttributeOrDef(ini, "missing", 1.5f), 1.5f);
  EXPECT_EQ(GetRootIntAttributeOrDef(ini, "count", 3), 7);
  EXPECT_EQ(GetRootIntAttributeOrDef(ini, "missing", 3), 3);
  {
    AssertionCatchScope scope;
    // A default replaces a missing attribute only: the value "x" is there but is no int, so the
    // call fails instead of giving 3.
    EXPECT_THROW(GetRootIntAttributeOrDef(ini, "bad", 3), AssertionFailedException);
  }
  ObjectSmartPointer<XmlDocument> none;
  // Without a document the null check of the pointer ends the program; the default is not used for
  // that either.
  EXPECT_EXIT(GetRootIntAttributeOrDef(none, "x", 1), ::testing::ExitedWithCode(1), "_object != NULL");
}

}  // namespace
