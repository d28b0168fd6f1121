// INI files read and written through the Win32-shaped calls, the emulated screensaver switch, short paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/Win32Profile.h"
#include "support/TempFolder.h"

namespace {

// Runs the INI, screensaver and short path calls against real files in a temporary folder. SetUp
// makes that folder the system folder, so the bare name "system.ini" leads there, while a full
// path is used as given. Tests write a file, call the Win32-shaped function and compare the
// returned value or the whole file. The system folder is a global setting, so TearDown replaces it
// before the temporary folder goes away.
class Win32ProfileTest : public testing::Test {
 protected:
  void SetUp() override { platform::SetSystemFolder(_folder.Path().c_str()); }
  void TearDown() override { platform::SetSystemFolder(""); }

  // The buffer starts full of x, so the terminator found at the returned length must have been
  // written by the call. That length leaves the terminator out, and "none" shows that the key was
  // not found.
  std::string Read(const char* section, const char* key, DWORD size = 64) {
    std::string buffer(size, 'x');
    DWORD length = GetPrivateProfileStringA(section, key, "none", &buffer[0], size, "system.ini");
    EXPECT_EQ(buffer[length], '\0');
    return buffer.substr(0, length);
  }

  testsupport::TempFolder _folder;
};

TEST_F(Win32ProfileTest, ValuesAreFoundBySectionAndKeyWithoutRegardToCaseAndMissingOnesGiveTheDefault) {
  _folder.Write("system.ini", "[boot]\r\nshell=explorer.exe\r\n SCRNSAVE.EXE = old.scr\r\n[other]\r\nkey=1\r\n");
  EXPECT_EQ(Read("BOOT", "scrnsave.exe"), "old.scr");
  EXPECT_EQ(Read("boot", "key"), "none");
  EXPECT_EQ(Read("missing", "key"), "none");
  EXPECT_EQ(Read("other", "key"), "1");
  // Five bytes hold four characters and the terminator, hence "expl".
  EXPECT_EQ(Read("boot", "shell", 5), "expl") << "cut to the buffer";
}

TEST_F(Win32ProfileTest, WritingReplacesTheValueInItsSectionAndAddsMissingSectionsAndKeys) {
  _folder.Write("system.ini", "[boot]\r\nshell=explorer.exe\r\nSCRNSAVE.EXE=old.scr\r\n[other]\r\nkey=1\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", "new.scr", "system.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("other", "added", "2", "system.ini"));
  EXPECT_TRUE(WritePrivateProfileStringA("third", "key", "", "system.ini"));
  // The whole file is compared, so untouched lines must keep their place: a changed value stays on
  // its line, a new key ends its section and a new section ends the file.
  EXPECT_EQ(_folder.Read("system.ini"),
            "[boot]\r\nshell=explorer.exe\r\nSCRNSAVE.EXE=new.scr\r\n[other]\r\nkey=1\r\nadded=2\r\n[third]\r\nkey=\r\n");
  EXPECT_TRUE(WritePrivateProfileStringA("x", "y", "z", _folder.File("elsewhere.ini").c_str()));
  EXPECT_EQ(_folder.Read("elsewhere.ini"), "[x]\r\ny=z\r\n");
  // A missing file is created, as just above, but a missing folder is not.
  EXPECT_FALSE(WritePrivateProfileStringA("x", "y", "z", _folder.File("no/such/folder.ini").c_str()));
}

TEST_F(Win32ProfileTest, TheScreensaverSwitchIsOffUntilSetAndKeptInTheSystemFile) {
  // Starts as TRUE so that the FALSE below must come from the call.
  BOOL active = TRUE;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  // Setting passes the new state in the second argument; getting returns it through the pointer.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_TRUE(active);
  EXPECT_EQ(Read("Desktop", "ScreenSaveActive"), "1");
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0));
  EXPECT_FALSE(active);
  EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, nullptr, 0));
}

TEST_F(Win32ProfileTest, AnExistingFileIsItsOwnShortPathAndAMissingOneHasNone) {
  _folder.Write("Long Name.scr", "");
  std::string path = _folder.Path() + "Long Name.scr";
  // Without a buffer the result is the size needed, terminator included; a successful call returns
  // the length without it. A path of 20 characters gives 21 and then 20.
  DWORD size = GetShortPathNameA(path.c_str(), nullptr, 0);
  EXPECT_EQ(size, path.size() + 1);
  std::string buffer(size, 'x');
  EXPECT_EQ(GetShortPathNameA(path.c_str(), &buffer[0], size), path.size());
  EXPECT_EQ(buffer.c_str(), path);
  // One byte short gives the needed size again, so a result not below the buffer's size means that
  // the path did not fit.
  EXPECT_EQ(GetShortPathNameA(path.c_str(), &buffer[0], size - 1), size) << "too small a buffer";
  EXPECT_EQ(GetShortPathNameA((_folder.Path() + "missing.scr").c_str(), nullptr, 0), 0u);
}

}  // namespace
