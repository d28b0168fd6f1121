// Files read with a limit: a file of more bytes is refused unread, and reading stops at the element one
// past the most; a file at the limit reads whole.
#include <gtest/gtest.h>

#include <string>

#include "core/XmlDocumentRead.h"
#include "support/FailureCapture.h"

namespace {

// A kind of file that may hold 64 bytes and five elements.
constexpr XmlFileLimit SMALL{64, 5, "a small file"};

// A root and that many empty elements in it, padded with spaces before the root's end tag to the given
// size.
std::string Elements(int inside, std::size_t size = 0) {
  std::string text = "<r>";
  for (int i = 0; i < inside; ++i) {
    text += "<b/>";
  }
  text += std::string(size > text.size() + 4 ? size - text.size() - 4 : 0, ' ');
  return text + "</r>";
}

class XmlFileLimitTest : public testsupport::LogInTempFolder {
 protected:
  // The failure of reading the text from a file with the limit; empty when it reads.
  std::string ReadingFailure(const std::string& text) {
    _folder.Write("limited.xml", text);
    const std::string name = _folder.File("limited.xml");
    testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] {
      ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(name, SMALL));
      document->GetRoot()->MarkAllVisited();
    });
    return failure.message;
  }
};

TEST_F(XmlFileLimitTest, AFileAtTheLimitReadsAndOneByteOrOneElementPastItIsRefused) {
  const std::string file = _folder.File("limited.xml");
  const std::string ELEMENTS = "Error: The file holds more than 5 elements, the most that a small file may hold";
  struct Case {
    const char* name;
    std::string text;
    std::string failure;  // a part of the report; empty: the file reads
  };
  const Case cases[] = {
      {"bytes at the limit", Elements(0, 64), ""},
      {"a byte past", Elements(0, 65),
       "Error: The file " + file + " is 65 bytes long, more than the 64 that a small file may hold"},
      {"elements at the limit", Elements(4), ""},
      {"an element past", Elements(5), ELEMENTS},
      {"nested elements past", "<r><a><b><c><d><e/></d></c></b></a></r>", ELEMENTS},
  };
  for (const Case& c : cases) {
    const std::string failure = ReadingFailure(c.text);
    if (c.failure.empty()) {
      EXPECT_EQ(failure, "") << c.name;
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << c.name << ": " << failure;
    }
  }
}

// The reading stops at the element past the limit, with its line, and the copy ".bak" is held to the
// limit too.
TEST_F(XmlFileLimitTest, TheRefusalNamesTheLineAndHoldsForTheBackupToo) {
  _folder.Write("limited.xml.bak", Elements(5));
  const std::string failure = ReadingFailure("<r>\n<b/>\n<b/>\n<b/>\n<b/>\n<b/>\n</r>");
  EXPECT_NE(failure.find("Ошибка в строке 6 файла " + _folder.File("limited.xml")), std::string::npos) << failure;
  EXPECT_NE(failure.find("Ошибка в строке 1 файла " + _folder.File("limited.xml.bak")), std::string::npos) << failure;
  EXPECT_TRUE(_folder.Exists("limited.xml"));
}

// A file read without a limit takes what a limited one may not.
TEST_F(XmlFileLimitTest, AFileReadWithoutALimitHoldsAnyNumberOfElements) {
  _folder.Write("plain.xml", Elements(100, 1000));
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(_folder.File("plain.xml")));
  int count = 0;
  for (WeakObjectSmartPointer<XmlElement> b = document->GetRoot()->GetFirstChildElement(); b != NULL;
       b = b->GetNextElement()) {
    ++count;
  }
  EXPECT_EQ(count, 100);
  document->GetRoot()->MarkAllVisited();
}

}  // namespace
