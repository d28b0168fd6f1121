// End-to-end runs on broken copies of the sample data: each broken or missing file, and a folder or a pipe
// in a file's place, ends the game with code 1 and a report that names the file and the line (and, for a
// level, the level and its Line, for a part no loader reads, the part, for what is no file, the cause);
// the player's saved data is left as it was and nothing is written into the data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BrokenDataRun.h"

using brokendata::BrokenDataEndToEndTest;
using brokendata::BrokenLibraryEndToEndTest;

namespace {

using namespace brokendata;

// The lines a cut font description keeps (its header and part of its glyphs); the next is reported.
constexpr int FONT_LINES_KEPT = 100;

// The first lines of the text, each with its line end.
std::string FirstLines(const std::string& text, int count) {
  size_t end = 0;
  for (int i = 0; i < count; ++i) {
    end = text.find('\n', end);
    if (end == std::string::npos) {
      return text;
    }
    ++end;
  }
  return text.substr(0, end);
}

// A true-colour TGA header that claims 65535 × 65535 pixels, and four pixels.
std::string LargestTga() {
  const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8};
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(16, '\x7F');
}

// Every level's first Line eight cells longer: the first level's becomes 16 cells wide.
std::string WiderFirstLines(const std::string& levels) {
  std::string text = levels;
  for (size_t at = text.find("<Line>"); at != std::string::npos; at = text.find("<Line>", text.find("</Level>", at))) {
    text.insert(at + 6, "aaaaaaaa");
  }
  return text;
}

// Six more Lines at the end of every level, on the line of its end tag: the first level gets 14.
std::string TallerLevels(const std::string& levels) {
  std::string text = levels;
  const std::string sixLines = "<Line>aaaaaaaa</Line><Line>aaaaaaaa</Line><Line>aaaaaaaa</Line>"
                               "<Line>aaaaaaaa</Line><Line>aaaaaaaa</Line><Line>aaaaaaaa</Line>";
  for (size_t at = text.find("</Level>"); at != std::string::npos; at = text.find("</Level>", at + sixLines.size() + 1)) {
    text.insert(at, sixLines);
  }
  return text;
}


const BrokenFile CASES[] = {
    {"AnIntAttributeThatIsNoNumberInAScreen", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "<position x=\"400\" y=\"590\"/>", "<position x=\"abc\" y=\"590\"/>"); },
     Route::FIRST_SCREEN, "x=\"abc\"", {"Error: \"abc\" is not an int", "<position>"}},
    {"AnUnknownControlNameInAScreen", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(Replaced(t, "<ReminderControl>", "<ReminderKontrol>"), "</ReminderControl>", "</ReminderKontrol>");
     },
     Route::FIRST_SCREEN, "<ReminderKontrol>", {"Error: Control or definition <ReminderKontrol> not found"}},
    {"AnUnknownChangesAttributeInATemplate", "screens/main_menu.xml",
     [](const std::string& t) { return Replaced(t, "<changes/>", "<changes colour=\"red\"/>"); }, Route::FIRST_SCREEN,
     "<changes colour=\"red\"/>",
     {"Error: Text parameter \"[colour]\" not found: the attribute \"colour\" of <changes> defines it, but the "
      "template does not hold it"}},
    {"AScreenWhoseRootIsNoControlContainer", "screens/main_menu.xml",
     [](const std::string& t) {
       return Replaced(Replaced(t, "<ControlContainer>", "<Screen>"), "</ControlContainer>", "</Screen>");
     },
     Route::FIRST_SCREEN, "<Screen>", {"Error: The root of a control tree is <Screen>: it must be <ControlContainer>"}},
    {"AFileThatHoldsItself", "screens/parts/fish_databases.xml",
     [](const std::string& t) {
       return Replaced(t, "<children>",
                       "<children><XmlFileControl><position x=\"0\" y=\"0\"/>"
                       "<file name=\"screens\\parts\\fish_databases.xml\"/></XmlFileControl>");
     },
     Route::FIRST_SCREEN, "<file name=\"screens\\parts\\fish_databases.xml\"/>",
     {"Error: The attribute \"name\" of <file> is \"screens\\parts\\fish_databases.xml\": it must be a file not being "
      "built already, as screens\\parts\\fish_databases.xml includes it here"}},
    {"AnUnclosedSpanInATextLine", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "#active-player-name#{/span}", "#active-player-name#"); },
     Route::FIRST_SCREEN, "#active-player-name#</line>",
     {"Error: The text line's mark-up \"Visit #local-int:visits/0# of #active-player-name#\" does not close {span} "
      "with {/span}"}},
    {"AControlWithoutARequiredChildInAScreen", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "<messageReceiver name=\"ticker list\"/>", ""); },
     Route::FIRST_SCREEN, "<MutableChildrenListControl>",
     {"Error: <MutableChildrenListControl> holds no <messageReceiver>"}},
    {"AScreenThatIsNoXml", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "</StaticTextControl>", "</StaticTextKontrol>"); },
     Route::FIRST_SCREEN, "</StaticTextKontrol>",
     {"StaticTextKontrol", "Error: Ошибка чтения XML документа\n[\nError: Ошибка в строке "}},
    // A button's message: one the receiver "null" would refuse is refused as the screen is read; one its
    // receiver refuses, when the button is clicked, names the message, the receiver and the button's place.
    {"AMessageTheReceiverNullRefusesOnAButton", "screens/main_menu.xml",
     [](const std::string& t) {
       return Replaced(t, "value=\"first\" receiver=\"post:lua:ShowScreen\"", "value=\"null-\" receiver=\"null\"");
     },
     Route::MAIN_MENU, "value=\"null-\"",
     {"Error: The attribute \"value\" of <message> is \"null-\": it must be \"null\" when the receiver is "
      "\"null\"",
      "While reading <message> in \"screens\\main_menu.xml\""}},
    {"AButtonMessageItsReceiverRefuses", "screens/main_menu.xml",
     [](const std::string& t) {
       return Replaced(t, "receiver=\"post:lua:ShowScreen\"", "receiver=\"post:Menu Aquarium bottom\"");
     },
     Route::FIRST_SCREEN, "receiver=\"post:Menu Aquarium bottom\"",
     {"Error: Сообщение first не обработано получателем Menu Aquarium bottom",
      "While delivering \"first\" to \"Menu Aquarium bottom\", posted from \"screens\\main_menu.xml\", line "}},
    {"ALevelWiderThanFifteen", "VmLevels.xml", WiderFirstLines, Route::MATCH_THREE, "<Line>aaaaaaaaAAAAAAAA</Line>",
     {"The number of cells of Line 1 of level \"1\" of \"VmLevels.xml\" is 16: it must be 15 or less"}},
    {"ALevelTallerThanThirteen", "VmLevels.xml", TallerLevels, Route::MATCH_THREE, "</Line><Line>",
     {"The number of Lines of level \"1\" of \"VmLevels.xml\" is 14 or more: it must be 13 or less"}},
    {"AnUnknownCellLetter", "VmLevels.xml",
     [](const std::string& t) { return Replaced(t, "<Line>aadaadaa</Line>", "<Line>aadaaqaa</Line>"); },
     Route::MATCH_THREE, "<Line>aadaaqaa</Line>",
     {"Column 6 of Line 3 of level \"1\" of \"VmLevels.xml\" is \"q\": it must be a cell: 0, a to i or A to I"}},
    {"ALevelFileWithoutLevels", "VmLevels.xml",
     [](const std::string& t) { return t.substr(0, t.find("<Levels>")) + "<Levels/>\n"; }, Route::MATCH_THREE,
     "<Levels/>", {"<Levels> holds no element", "<Levels>"}},
    {"ALineLongerThanTheFirst", "VmLevels.xml",
     [](const std::string& t) { return Replaced(t, "<Line>adddddda</Line>", "<Line>addddddaa</Line>"); },
     Route::MATCH_THREE, "<Line>addddddaa</Line>",
     {"The number of cells of Line 4 of level \"1\" of \"VmLevels.xml\" is 9: it must be 8, as many as Line 1 holds"}},
    {"GarbageSettings", "settings.ini", [](const std::string&) { return std::string("\x01garbage\xfe\n\n"); },
     Route::START, "garbage",
     {"Error: Expected the setting \"path = <folder>\" on this line, found \"\\x01garbage\xfe\""}},
    {"RandomBytesAsTheSettings", "settings.ini",
     [](const std::string&) { return std::string("\x8f\x13garbage\rz\xc4\x00\xfe\x7f\n\xd1\r\n", 19); }, Route::START,
     "garbage", {"Error: A carriage return stands inside a line, not right before its line feed"}},
    {"AUseAppDataThatIsNoBool", "settings.ini",
     [](const std::string& t) { return Replaced(t, "useAppData = true", "useAppData = maybe"); }, Route::START,
     "useAppData = maybe", {"Error: \"maybe\" is not a bool: a bool is \"true\" or \"false\""}},
    {"AFontDescriptionWithABadValue", "fonts/boom.txt",
     [](const std::string& t) { return Replaced(t, "ascent = 21\n", "ascent = 2100\n"); }, Route::FIRST_SCREEN,
     "ascent = 2100",
     {"Error: The value \"ascent\" is 2100: it must be between 1 and 255", "While reading \"fonts\\boom.txt\""}},
    {"ACutFontDescription", "fonts/boom.txt", [](const std::string& t) { return FirstLines(t, FONT_LINES_KEPT); },
     Route::FIRST_SCREEN, "",
     {"Error: Expected \"char = \" here, found the end of the line",
      "While reading \"fonts\\boom.txt\", line " + std::to_string(FONT_LINES_KEPT + 1) + "\n"}},
    {"AMissingFontDescription", "fonts/boom.txt", nullptr, Route::FIRST_SCREEN, "",
     {"Error: Не удалось открыть файл fonts\\boom.txt в режиме r\nNo such file or directory",
      "While reading \"fonts\\boom.txt\"\n"},
     Stand::MISSING},
    {"ATgaClaimingTheLargestSize", "textures/startup_bar.tga", [](const std::string&) { return LargestTga(); },
     Route::FIRST_SCREEN, "", {"textures\\startup_bar.tga - unsupported image size 65535x65535"}, Stand::TEXT,
     "resources/startup.xml",
     [](const std::string& t) { return Replaced(t, "textures\\startup_bar.png", "textures\\startup_bar.tga"); }},
    // The sample resource list: each fault is said in words at its element's line.
    {"AnUnknownSectionInTheResourceList", RESOURCE_LIST,
     [](const std::string& t) { return Replaced(Replaced(t, "<Music>", "<Musik>"), "</Music>", "</Musik>"); },
     Route::FIRST_SCREEN, "<Musik>",
     {"Error: <Musik> may not stand in <Resources>, which holds <Fonts>, <Textures>, <Animations>, <Music>, ",
      "While reading <Musik>"}},
    {"AnUnknownElementInTheFonts", RESOURCE_LIST,
     [](const std::string& t) { return Replaced(t, "<font name=\"money23\"", "<typeface name=\"money23\""); },
     Route::FIRST_SCREEN, "<typeface", {"Error: <typeface> may not stand in <Fonts>, which holds <font>"}},
    {"ATextureIdUsedTwice", RESOURCE_LIST,
     [](const std::string& t) { return Replaced(t, "<texture id=\"background\"", "<texture id=\"test_picture\""); },
     Route::FIRST_SCREEN, "<texture id=\"test_picture\" path=\"textures\\background.png\"",
     {"Error: Texture id \"test_picture\" is used twice", "While reading <texture>"}},
    {"AnAliasOfNoTexture", RESOURCE_LIST,
     [](const std::string& t) { return Replaced(t, "aliasOf=\"test_picture\"", "aliasOf=\"test_pictures\""); },
     Route::FIRST_SCREEN, "aliasOf=\"test_pictures\"",
     {"Error: Texture \"picture\" is an alias of \"test_pictures\", which names no texture loaded before it"}},
    {"ATextureRepeatingItsSectionsUpload", RESOURCE_LIST,
     [](const std::string& t) {
       return Replaced(t, "<texture id=\"atlas\" path=", "<texture id=\"atlas\" upload=\"refcount\" path=");
     },
     Route::FIRST_SCREEN, "<texture id=\"atlas\"",
     {"Error: Attribute \"upload\" is used twice by the texture \"atlas\" and its <Textures> section"}},
    {"ARenamedRootOfTheResourceList", RESOURCE_LIST,
     [](const std::string& t) {
       return ReplacedLast(Replaced(t, "<Resources>", "<Resource>"), "</Resources>", "</Resource>");
     },
     Route::FIRST_SCREEN, "<Resource>", {"Error: The root of a resource list is <Resource>: it must be <Resources>"}},
    // A part that no loader reads: the report names the file, the line and the part.
    {"AnUnknownAttributeInAScreen", "screens/splash.xml",
     [](const std::string& t) { return Replaced(t, "<ControlContainer>", "<ControlContainer colour=\"red\">"); },
     Route::FIRST_SCREEN, "colour=\"red\"", {"the attribute \"colour\" of <ControlContainer> was not read"}},
    {"AnUnknownAttributeInAPosition", "screens/main_menu.xml",
     [](const std::string& t) { return Replaced(t, "<position x=\"0\" y=\"0\"/>", "<position x=\"0\" y=\"0\" z=\"1\"/>"); },
     Route::FIRST_SCREEN, "z=\"1\"", {"the attribute \"z\" of <position> was not read"}},
    // Something that is no file under a name the game reads ends the start naming it and the cause.
    {"AFolderAsTheSettings", "settings.ini", nullptr, Route::START, "", {"settings.ini в режиме r\nIs a directory"},
     Stand::FOLDER},
    {"APipeAsTheSettings", "settings.ini", nullptr, Route::START, "", {"settings.ini в режиме r\nNot a regular file"},
     Stand::PIPE},
    {"AFolderAsAFontDescription", "fonts/boom.txt", nullptr, Route::FIRST_SCREEN, "",
     {"fonts\\boom.txt в режиме r\nIs a directory", "While reading \"fonts\\boom.txt\"\n"}, Stand::FOLDER},
    {"APipeAsAFontDescription", "fonts/boom.txt", nullptr, Route::FIRST_SCREEN, "",
     {"fonts\\boom.txt в режиме r\nNot a regular file", "While reading \"fonts\\boom.txt\"\n"}, Stand::PIPE},
    {"AFolderAsAPicture", "textures/startup_bar.png", nullptr, Route::FIRST_SCREEN, "",
     {"Cannot open file textures\\startup_bar.png\nIs a directory"}, Stand::FOLDER},
    {"APipeAsAPicture", "textures/startup_bar.png", nullptr, Route::FIRST_SCREEN, "",
     {"Cannot open file textures\\startup_bar.png\nNot a regular file"}, Stand::PIPE},
    {"AFolderAsASound", "sound/click.wav", nullptr, Route::FIRST_SCREEN, "",
     {"Cannot load sound\\click.wav\nIs a directory"}, Stand::FOLDER},
    {"APipeAsASound", "sound/click.wav", nullptr, Route::FIRST_SCREEN, "",
     {"Cannot load sound\\click.wav\nNot a regular file"}, Stand::PIPE},
    {"BytesThatAreNoSound", "sound/click.wav",
     [](const std::string&) { return std::string("\x13\x9e\x00\xf1 noise", 10); }, Route::FIRST_SCREEN, "",
     {"Cannot load sound\\click.wav\nNot a WAV file: it does not begin with a RIFF WAVE header"}},
    // A slip in the XML or a number no data may hold: said in words at its line, never by a bare check.
    {"ANonFiniteStoredFloatInAScreen", "screens/first.xml",
     [](const std::string& t) { return Replaced(t, "initial=\"0.5\"", "initial=\"inf/0x7F800000\""); },
     Route::FIRST_SCREEN, "initial=\"inf/0x7F800000\"",
     {"Error: \"inf/0x7F800000\" is not a float: its bits are not a finite number", "While reading <times>"}},
    {"AnAttributeGivenTwiceInAScreen", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(t, "<texture textureId=\"picture\"/>",
                       "<texture textureId=\"picture\" textureId=\"picture\"/>");
     },
     Route::FIRST_SCREEN, "textureId=\"picture\" textureId",
     {"Error: The attribute \"textureId\" is given twice in <texture>"}},
    {"AMissingEqualsSignInTheResourceList", RESOURCE_LIST,
     [](const std::string& t) {
       return Replaced(t, "<font name=\"money23\" track=\"1\"/>", "<font name=\"money23\" track \"1\"/>");
     },
     Route::FIRST_SCREEN, "track \"1\"", {"Error: Expected \"=\", found '\"'"}},
    {"AFileCutInsideAComment", "screens/main_menu.xml",
     [](const std::string& t) { return t.substr(0, t.find("<!-- The fish tables") + 20); }, Route::MAIN_MENU,
     "<!-- The fish tables", {"Error: The file ends inside a comment"}},
    {"ACharacterReferenceAbove255InTheResourceList", RESOURCE_LIST,
     [](const std::string& t) {
       return Replaced(t, "textures\\background.png", "textures\\background&#300;.png");
     },
     Route::FIRST_SCREEN, "&#300;",
     {"Error: The character reference \"&#300\" is above 255: a reference stands for one byte"}},
    {"AHugeCoordinateInAScreen", "screens/first.xml",
     [](const std::string& t) {
       return Replaced(t, "<position x=\"400\" y=\"590\"/>", "<position x=\"100000000\" y=\"590\"/>");
     },
     Route::FIRST_SCREEN, "x=\"100000000\"",
     {"Error: The attribute \"x\" of <position> is \"100000000\": it must be between -16777216 and 16777216",
      "While reading <position>"}},
};


TEST_P(BrokenDataEndToEndTest, TheGameEndsWithCodeOneNamingTheFileAndTheLineAndKeepsTheSavedPlayer) {
  const BrokenFile& broken = GetParam();
  SeedKeeper();
  const std::string seeded = Storage();
  const std::string text = BreakCopy(broken);
  const bool inSave = broken.stand == Stand::SAVE;
  ASSERT_NE(text, inSave ? seeded : testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/" + broken.file))
      << "the file is broken";
  const std::string before = Storage();

  const std::vector<std::string> dataEntries = Entries(_dataFolder);

  ASSERT_EQ(RunCapturingErrors(DriveTo(broken)), 1) << _errors << Log();
  EXPECT_EQ(Entries(_dataFolder), dataEntries) << "the game wrote into its data folder";
  const std::string fileName = fs::path(broken.missedIn == nullptr ? broken.file : broken.missedIn).filename().string();
  EXPECT_NE(_errors.find(fileName), std::string::npos) << _errors;
  if (!broken.lineMarker.empty()) {
    const int line = LineOf(text, broken.lineMarker);
    ASSERT_GT(line, 0) << broken.lineMarker;
    const std::string place = fileName + "\", line " + std::to_string(line) + "\n";
    const std::string unreadPlace = fileName + ", line " + std::to_string(line) + ": ";
    const std::string parseFailure = "Ошибка в строке " + std::to_string(line) + " файла ";
    EXPECT_TRUE(_errors.find(place) != std::string::npos || _errors.find(unreadPlace) != std::string::npos ||
                _errors.find(parseFailure) != std::string::npos)
        << "line " << line << ":\n" << _errors;
  }
  for (const std::string& part : broken.reported) {
    EXPECT_NE(_errors.find(part), std::string::npos) << part << "\n" << _errors;
  }
  EXPECT_EQ(_errors.find("Assertion failed"), std::string::npos) << "a bare check:\n" << _errors;
  const std::string after = Storage();
  EXPECT_TRUE(after == before || StorageKeepsThePlayer()) << after;
}

INSTANTIATE_TEST_SUITE_P(EachBrokenFile, BrokenDataEndToEndTest, ::testing::ValuesIn(CASES), CaseName<BrokenFile>);

// The run that meets the level file, on the sound data, reaches the match-three screen and ends well:
// each broken run above fails where its file is read, not on the way.
TEST_F(BrokenDataRun, TheRouteThroughTheFirstScreenToTheLevelEndsWellOnTheSampleData) {
  SeedKeeper();
  ASSERT_EQ(RunCapturingErrors(Route::MATCH_THREE), 0) << _errors << Log();
  EXPECT_TRUE(StorageKeepsThePlayer());
}


// Levels of nested elements far beyond what the reader can take: 100,000 "<a>", about 300 KB.
std::string FarTooDeep() {
  std::string nested;
  for (int level = 0; level < 100000; ++level) {
    nested += "<a>";
  }
  return nested;
}

// The library with a node whose quote opens nothing, then elements far too deep, right after its root
// tag; the quote's partner stands in an attribute further on.
std::function<std::string(const std::string&)> HiddenQuoteAfter(const std::string& rootTag) {
  return [rootTag](const std::string& text) { return Replaced(text, rootTag, rootTag + "<1 \">" + FarTooDeep()); };
}

// Below a root element, 1998 levels of elements around 8000 empty ones at level 2000, whose levels
// alone add up to 16,000,000, and the elements around them more.
std::string LeavesTooDeepInAll() {
  std::string open;
  std::string close;
  for (int level = 0; level < 1998; ++level) {
    open += "<a>";
    close += "</a>";
  }
  std::string leaves;
  for (int leaf = 0; leaf < 8000; ++leaf) {
    leaves += "<a/>";
  }
  return open + leaves + close;
}

// The library's text replaced by another.
std::function<std::string(const std::string&)> Becomes(const std::string& text) {
  return [text](const std::string&) { return text; };
}

// What the log says of a library the reader left without a root element.
const char* const NO_ROOT = "' could not be read: it has no root element";

// The particle systems and the effects the game reads at its start, and the fish effects its main menu
// reads: each reaches the main menu, those the match-three field runs (its start and its timer) the
// match-three screen. A library whose numbers are refused is read without them, and the refusal logged.
const BrokenLibrary LIBRARIES[] = {
    {"DeepParticles", "particles.xml",
     [](const std::string& text) { return Replaced(text, "</", FarTooDeep() + "</"); }, Route::MATCH_THREE},
    {"HiddenQuoteInParticles", "particles.xml", HiddenQuoteAfter("<Particles>"), Route::MAIN_MENU},
    {"HiddenQuoteInFishEffects", "fishEffects.xml", HiddenQuoteAfter("<Effects>"), Route::MAIN_MENU},
    {"HiddenQuoteInEffects", "effects.xml", HiddenQuoteAfter("<Effects>"), Route::MAIN_MENU},
    {"HiddenQuoteInTimerEffects", "timerEffects.xml", HiddenQuoteAfter("<Effects>"), Route::MAIN_MENU},
    {"HiddenQuoteInMatchThreeParticles", "match3Particles.xml", HiddenQuoteAfter("<Particles>"), Route::MAIN_MENU},
    {"ACommentAloneAsParticles", "particles.xml", Becomes("<!-- nothing -->"), Route::MAIN_MENU, NO_ROOT},
    {"ADeclarationAloneAsEffects", "effects.xml", Becomes("<?xml version=\"1.0\"?>\n"), Route::MAIN_MENU, NO_ROOT},
    {"ADoctypeAndTextAsTimerEffects", "timerEffects.xml", Becomes("<!DOCTYPE Effects>\ntext\n"), Route::MATCH_THREE,
     NO_ROOT},
    {"AnEmptyFileAsMatchThreeParticles", "match3Particles.xml", Becomes(""), Route::MATCH_THREE,
     "' could not be read: Error document empty."},
    {"InfAsALifeInTimerParticles", "timerParticles.xml",
     [](const std::string& t) { return Replaced(t, "lifeInitial=\"2.5\"", "lifeInitial=\"inf\""); }, Route::MATCH_THREE,
     "', line 5: The attribute \"lifeInitial\" of &lt;ParticleSystem&gt; is \"inf\": it must be 0, or a number whose "
     "size is from 1e-06 to 1e+06"},
    {"NanAsALifeAndASpeedInMatchThreeParticles", "match3Particles.xml",
     [](const std::string& t) {
       const std::string life = Replaced(t, "lifeVariation=\"0.0\"", "lifeVariation=\"nan\"");
       return Replaced(life, "<Param name=\"v\" initial=\"60\"/>", "<Param name=\"v\" initial=\"nan\"/>");
     },
     Route::MATCH_THREE,
     "', line 25: The attribute \"initial\" of &lt;Param&gt; is \"nan\": it must be 0, or a number whose size is from "
     "1e-06 to 1e+06 (2 numbers of the file were refused in all)"},
    {"LeavesTooDeepInAllInFishEffects", "fishEffects.xml",
     [](const std::string& text) { return Replaced(text, "<Effects>", "<Effects>" + LeavesTooDeepInAll()); },
     Route::MAIN_MENU, "' could not be read: the levels of its nodes add up to more than 8000000"},
};


// The library is logged and left out at once, and the game plays on and ends well.
TEST_P(BrokenLibraryEndToEndTest, TheLibraryIsLoggedAndLeftOutAndTheGamePlaysOn) {
  const BrokenLibrary& broken = GetParam();
  SeedKeeper();
  const std::string text = BreakCopy(BrokenFile{broken.name, broken.file, broken.breakIt, broken.route, "", {}});
  ASSERT_NE(text, testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/" + broken.file)) << "the library is broken";
  ASSERT_EQ(RunCapturingErrors(broken.route), 0) << _errors << Log();
  EXPECT_NE(Log().find(broken.file + broken.logged), std::string::npos) << Log();
  EXPECT_TRUE(StorageKeepsThePlayer());
}

INSTANTIATE_TEST_SUITE_P(EachBrokenLibrary, BrokenLibraryEndToEndTest, ::testing::ValuesIn(LIBRARIES),
                         CaseName<BrokenLibrary>);

// One element with that many attributes, each named apart.
std::string ElementWithAttributes(int count) {
  std::string element = "<e";
  for (int index = 0; index < count; ++index) {
    element += " a" + std::to_string(index) + "=''";
  }
  return element + "/>";
}

// The reader compares each new attribute of an element with every earlier one, which took half a minute
// for 80,000: the scan leaves the library out before, and the start takes at most a second more CPU time
// than a plain start measured beside it.
TEST_F(BrokenDataRun, ALibraryElementWithEightyThousandAttributesIsLeftOutWithinASecondOfAPlainStart) {
  SeedKeeper();
  CopyData();
  const double plain = MainMenuCpuSeconds();
  ASSERT_GT(plain, 0.0) << _errors << Log();
  Rewrite("particles.xml", [](const std::string& t) {
    return Replaced(t, "<Particles>", "<Particles>" + ElementWithAttributes(80000));
  });
  const double broken = MainMenuCpuSeconds();
  ASSERT_GT(broken, 0.0) << _errors << Log();
  EXPECT_LT(broken, plain + 1.0);
  EXPECT_NE(Log().find("particles.xml' could not be read: an element holds more than 64 attributes"), std::string::npos)
      << Log();
  EXPECT_TRUE(StorageKeepsThePlayer());
}

// A home folder that names no absolute folder ends the start with code 1 and a report that says what
// is wrong; before the player's folder is known, nothing is written into the data the game started in.
TEST_F(BrokenDataRun, AHomeThatIsNoAbsoluteFolderEndsTheStartSayingWhyAndWritesNothing) {
  const struct {
    std::string home;
    const char* told;
  } cases[] = {
      {"h", "The home folder is unknown: the variable HOME must name a folder by its absolute path (one that starts "
            "with /), not \"h\"."},
      {gamerun::UNSET, "The home folder is unknown: the variable HOME is not set."},
  };
  CopyData();
  const std::vector<std::string> dataEntries = Entries(_dataFolder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    ASSERT_EQ(RunCapturingErrors(Route::START, {{"HOME", c.home}, {"XDG_DATA_HOME", gamerun::UNSET}}), 1) << _errors;
    EXPECT_NE(_errors.find(c.told), std::string::npos) << _errors;
    EXPECT_EQ(_errors.find("Assertion failed"), std::string::npos) << _errors;
    EXPECT_EQ(Entries(_dataFolder), dataEntries) << "the game wrote into its data folder";
  }
}

// The marked copy of a data file that was not read whole is made afresh in place of a second name of
// a file elsewhere, which stays as it was.
TEST_F(BrokenDataRun, TheMarkedCopyIsNeverWrittenThroughASecondName) {
  SeedKeeper();
  BreakCopy(BrokenFile{"UnreadAttribute", "screens/splash.xml",
                       [](const std::string& t) {
                         return Replaced(t, "<ControlContainer>", "<ControlContainer colour=\"red\">");
                       },
                       Route::FIRST_SCREEN, "", {}});
  _home.Write("elsewhere.xml", "kept");
  ASSERT_EQ(link(_home.File("elsewhere.xml").c_str(), GameFile("not-visited-marked.xml").c_str()), 0);
  ASSERT_EQ(RunCapturingErrors(Route::FIRST_SCREEN), 1) << _errors;
  EXPECT_NE(_errors.find("every unread part is marked << and >> in " + GameFile("not-visited-marked.xml")),
            std::string::npos)
      << _errors;
  EXPECT_EQ(_home.Read("elsewhere.xml"), "kept");
  EXPECT_NE(testsupport::ReadWholeFile(GameFile("not-visited-marked.xml")).find("<<colour=\"red\">>"),
            std::string::npos);
}

}  // namespace
