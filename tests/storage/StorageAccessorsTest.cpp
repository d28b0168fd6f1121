// The typed accessors of the global and the active player's scope.
#include <gtest/gtest.h>

#include <functional>

#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

// One failing call with the regular expression its error output must contain. The lambdas take no
// argument, since the accessors are static and work on the one loaded storage.
struct AccessorFailure {
  const char* name;
  std::function<void()> call;
  const char* failure;
};

TEST_F(StorageTest, AccessorsReportMissingVariablesAndWrongKinds) {
  LoadMinimal();
  PermanentStorage::SetGlobalInt("i", 1);
  PermanentStorage::SetLocalString("s", "x");
  // "x" is defined in neither scope, while "i" is a global int and "s" a local string. The
  // accessors with a default also fail on these two, because a default replaces a missing value
  // only and never one of another kind.
  const AccessorFailure cases[] = {
      {"global int", [] { PermanentStorage::GetGlobalInt("x"); }, "Error: Int variable x does not exist"},
      {"global bool", [] { PermanentStorage::GetGlobalBool("x"); }, "Error: Bool variable x does not exist"},
      {"global float", [] { PermanentStorage::GetGlobalFloat("x"); }, "Error: Float variable x does not exist"},
      {"global string", [] { PermanentStorage::GetGlobalString("x"); }, "Error: String variable x does not exist"},
      {"local int", [] { PermanentStorage::GetLocalInt("x"); }, "Error: Int variable x does not exist"},
      {"local bool", [] { PermanentStorage::GetLocalBool("x"); }, "Error: Bool variable x does not exist"},
      {"local float", [] { PermanentStorage::GetLocalFloat("x"); }, "Error: Float variable x does not exist"},
      {"local string", [] { PermanentStorage::GetLocalString("x"); }, "Error: String variable x does not exist"},
      {"local xml", [] { PermanentStorage::GetLocalXml("x"); }, "Error: XML variable x does not exist"},
      {"int as float", [] { PermanentStorage::GetGlobalFloat("i"); },
       "Error: The type of the variable \"i\" is int: it must be float, as it is read"},
      {"int as string default", [] { PermanentStorage::GetGlobalStringOrDef("i", "d"); },
       "Error: The type of the variable \"i\" is int: it must be string, as it is read"},
      {"string as bool", [] { PermanentStorage::GetLocalBool("s"); },
       "Error: The type of the variable \"s\" is string: it must be bool, as it is read"},
      {"string as int default", [] { PermanentStorage::GetLocalIntOrDef("s", 1); },
       "Error: The type of the variable \"s\" is string: it must be int, as it is read"},
      {"undefine global", [] { PermanentStorage::UndefGlobalName("x"); }, "i != _variables.end\\(\\)"},
      {"undefine local", [] { PermanentStorage::UndefLocalName("x"); }, "i != _variables.end\\(\\)"},
  };
  for (const AccessorFailure& c : cases) {
    // Each call ends a child process, so all cases start from the same two variables.
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1), c.failure) << c.name;
  }
  // The failed accessors have not created the name.
  EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("x"));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("x"));
}

TEST_F(StorageTest, EveryAccessorNeedsTheStorageLoaded) {
  // The fixture does not load the storage by itself, so these calls meet it unloaded. Questions
  // and accessors with a default must assert as well, rather than answer "not defined" or store
  // into nothing.
  const std::function<void()> calls[] = {
      [] { PermanentStorage::IsGlobalNameDefined("x"); }, [] { PermanentStorage::SetGlobalInt("x", 1); },
      [] { PermanentStorage::GetLocalIntOrDef("x", 1); }, [] { PermanentStorage::IsLocalNameDefined("x"); },
      [] { PermanentStorage::Save(); },                    [] { PermanentStorage::Commit(); },
      [] { PermanentStorage::Unload(); },
  };
  for (const auto& call : calls) {
    EXPECT_EXIT(call(), ::testing::ExitedWithCode(1), "Assertion failed: _isLoaded");
  }
}

TEST_F(StorageTest, SettersReplaceAndGettersReturnInBothScopes) {
  LoadMinimal();
  PermanentStorage::SetGlobalInt("n", 1);
  PermanentStorage::SetGlobalBool("b", true);
  PermanentStorage::SetGlobalFloat("f", 0.25f);
  PermanentStorage::SetGlobalString("s", "g");
  // The local names repeat the global ones with other values, so an accessor that used the wrong
  // scope would return the wrong number below.
  PermanentStorage::SetLocalInt("n", 2);
  PermanentStorage::SetLocalBool("b", false);
  PermanentStorage::SetLocalFloat("f", 0.5f);
  PermanentStorage::SetLocalString("s", "l");
  EXPECT_EQ(PermanentStorage::GetGlobalInt("n"), 1);
  EXPECT_TRUE(PermanentStorage::GetGlobalBool("b"));
  EXPECT_EQ(PermanentStorage::GetGlobalFloat("f"), 0.25f);
  EXPECT_EQ(PermanentStorage::GetGlobalString("s"), "g");
  EXPECT_EQ(PermanentStorage::GetLocalInt("n"), 2);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("b"));
  EXPECT_EQ(PermanentStorage::GetLocalFloat("f"), 0.5f);
  EXPECT_EQ(PermanentStorage::GetLocalString("s"), "l");
  // A set may change the kind of a global as well: "n" was the int 1 and is now a string.
  PermanentStorage::SetGlobalString("n", "text");
  EXPECT_EQ(PermanentStorage::GetGlobalString("n"), "text");
  PermanentStorage::UndefGlobalName("n");
  // The name has to be undefined in each scope separately, as the two entries are independent.
  PermanentStorage::UndefLocalName("n");
  EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("n"));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("n"));
}

TEST_F(StorageTest, DefaultsAreStoredOnFirstReadPerPlayer) {
  LoadMinimal();
  PermanentStorage::SetLocalInt("level", 9);
  PermanentStorage::CreatePlayer("Bob");
  // Bob is active now and does not see the 9 of the first player, so the default 1 is stored for
  // him. The next read offers 2 and still gets 1.
  EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("level", 1), 1);
  EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("level", 2), 1);
  EXPECT_EQ(PermanentStorage::GetGlobalFloatOrDef("volume", 0.5f), 0.5f);
  EXPECT_EQ(PermanentStorage::GetGlobalBoolOrDef("flag", true), true);
  EXPECT_EQ(PermanentStorage::GetLocalStringOrDef("name", "n"), "n");
  PermanentStorage::SetActivePlayer("Ann");
  // The defaults stored for Bob have left the first player's own level at 9.
  EXPECT_EQ(PermanentStorage::GetLocalInt("level"), 9);
  // Unloading writes the file, so it can be read right afterwards without a separate save.
  PermanentStorage::Unload();
  const std::string saved = _folder.Read("Storage.xml");
  // A float is written as a decimal text with a three-digit exponent, followed by its bit pattern.
  // For 0.5 the pattern is 0x3F000000, which keeps the value exact however the decimal part is
  // rounded.
  EXPECT_NE(saved.find("<Variable name=\"volume\" type=\"float\" value=\"5.000000e-001/0x3F000000\"/>"), std::string::npos);
  EXPECT_NE(saved.find("<Variable name=\"name\" type=\"string\" value=\"n\"/>"), std::string::npos);
}

TEST_F(StorageTest, TemporaryVariablesLiveForTheRunOnly) {
  LoadMinimal();
  PermanentStorage::SetGlobalFloat("temp:Time scale", 2.0f);
  PermanentStorage::SetLocalInt("temp:count", 3);
  EXPECT_EQ(PermanentStorage::GetGlobalFloat("temp:Time scale"), 2.0f);
  PermanentStorage::Commit();
  // Commit leaves temporary variables out of the file but does not remove them from memory.
  EXPECT_EQ(PermanentStorage::GetLocalInt("temp:count"), 3);
  PermanentStorage::Unload();
  EXPECT_EQ(_folder.Read("Storage.xml").find("temp:"), std::string::npos);
  // Loading again builds both scopes from the file alone, so the temporary names are gone.
  PermanentStorage::Load();
  EXPECT_FALSE(PermanentStorage::IsGlobalNameDefined("temp:Time scale"));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("temp:count"));
}

TEST_F(StorageTest, LocalXmlIsTheStoredElementItself) {
  LoadMinimal();
  ObjectSmartPointer<XmlElement> fallback(new XmlElement("Tank"));
  // The name is missing, so the fallback becomes the stored value and the returned pointer refers
  // to the stored element.
  WeakObjectSmartPointer<XmlElement> tank = PermanentStorage::GetLocalXmlOrDef("tank", fallback);
  // The element is changed through the pointer, with no further set call. Listeners of the
  // variable are therefore not involved, yet the next save has to contain the attribute.
  tank->SetStringAttribute("fish", "4");
  PermanentStorage::Commit();
  // The file shows fish="4", so the change reached the stored element and not a copy of it.
  EXPECT_NE(_folder.Read("Storage.xml").find("<Tank fish=\"4\"/>"), std::string::npos);
  EXPECT_EQ(PermanentStorage::GetLocalXml("tank")->GetStringAttribute("fish"), "4");
}

}  // namespace
