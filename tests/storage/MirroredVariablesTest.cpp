// Mirrored global and per-player settings, plain variables, and int variables seen as text.
#include <gtest/gtest.h>

#include "storage/IntImageVariable.h"
#include "storage/PermanentGlobalLocalVariable.h"
#include "storage/SimpleVariable.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

typedef ObjectSmartPointer<Variable<bool>> BoolVariable;

// Hands the mirrored variable out as a plain Variable<bool>, so the tests reach it through the
// general interface. One name serves as the key of both the global and the player's value.
BoolVariable Mirrored(const std::string& name, bool defaultValue) {
  return BoolVariable(new PermanentGlobalLocalVariable<bool>(name, defaultValue));
}

TEST_F(StorageTest, AMirroredSettingStoresItsDefaultForBoth) {
  LoadMinimal();
  BoolVariable setting = Mirrored("isCursorCustom", false);
  // Neither value is stored yet, so this read writes the default to both places, where the checks
  // below find it.
  EXPECT_FALSE(setting->GetValue());
  EXPECT_FALSE(PermanentStorage::GetGlobalBool("isCursorCustom"));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("isCursorCustom"));
  EXPECT_FALSE(setting->HasChanged());
}

TEST_F(StorageTest, ThePlayersOwnValueWinsOverTheGlobalOne) {
  LoadMinimal();
  PermanentStorage::SetGlobalBool("isFullScreen", true);
  PermanentStorage::SetLocalBool("isFullScreen", false);
  BoolVariable setting = Mirrored("isFullScreen", true);
  // The read takes the player's false over the global true and copies it to the global side, so
  // the two agree afterwards.
  EXPECT_FALSE(setting->GetValue());
  EXPECT_FALSE(PermanentStorage::GetGlobalBool("isFullScreen"));
  // A change of the global value by another route is undone at the next read.
  PermanentStorage::SetGlobalBool("isFullScreen", true);
  EXPECT_TRUE(setting->HasChanged());
  EXPECT_FALSE(setting->GetValue());
  EXPECT_FALSE(PermanentStorage::GetGlobalBool("isFullScreen"));
}

TEST_F(StorageTest, SettingAMirroredValueWritesBothAndReadsBackWithoutWriting) {
  LoadMinimal();
  BoolVariable setting = Mirrored("flag", false);
  setting->GetValue();
  setting->SetValue(true);
  EXPECT_TRUE(PermanentStorage::GetGlobalBool("flag"));
  EXPECT_TRUE(PermanentStorage::GetLocalBool("flag"));
  EXPECT_TRUE(setting->HasChanged());
  // A write to the global flag would drop the watcher's cache. That the cache is still valid after
  // setting has been read shows that reading two equal values writes nothing.
  ObjectSmartPointer<CommonPermanentVariable<Global, bool>> watcher(new PermanentVariable<Global, bool>("flag"));
  watcher->GetValue();
  EXPECT_TRUE(setting->GetValue());
  EXPECT_TRUE(watcher->_isCachedValueValid);
}

TEST_F(StorageTest, AMirroredValueFollowsPlayerSwitches) {
  LoadMinimal();
  PermanentStorage::SetLocalBool("flag", false);
  PermanentStorage::CreatePlayer("Bob");
  PermanentStorage::SetLocalBool("flag", true);
  PermanentStorage::SetActivePlayer("Ann");
  // Ann holds false and Bob true, so the same variable has to change its value with the switch.
  BoolVariable setting = Mirrored("flag", false);
  EXPECT_FALSE(setting->GetValue());
  PermanentStorage::SetActivePlayer("Bob");
  EXPECT_TRUE(setting->HasChanged());
  EXPECT_TRUE(setting->GetValue());
  EXPECT_TRUE(PermanentStorage::GetGlobalBool("flag"));
  // Cid has no flag of his own. The read takes the global true that Bob's value left there, not
  // the default false, and stores it for Cid.
  PermanentStorage::CreatePlayer("Cid");
  EXPECT_TRUE(setting->GetValue());
  EXPECT_TRUE(PermanentStorage::GetLocalBool("flag"));
}

TEST_F(StorageTest, AMirroredValueWithoutDefaultNeedsTheGlobalValue) {
  LoadMinimal();
  ObjectSmartPointer<Variable<float>> volume(new PermanentGlobalLocalVariable<float>("Sound Volume"));
  // With no default and nothing stored there is no value to give, so the read ends the program.
  // Once a global value exists, it is given and copied to the player.
  EXPECT_EXIT(volume->GetValue(), ::testing::ExitedWithCode(1), "Error: Float variable Sound Volume does not exist");
  PermanentStorage::SetGlobalFloat("Sound Volume", 0.75f);
  EXPECT_EQ(volume->GetValue(), 0.75f);
  EXPECT_EQ(PermanentStorage::GetLocalFloat("Sound Volume"), 0.75f);
}

TEST_F(StorageTest, ARuledMirroredValueMirrorsWhatKeepsTheRuleAndTellsWhatBreaksIt) {
  LoadMinimal();
  PermanentStorage::SetGlobalFloat("Music Volume", 0.5f);
  PermanentStorage::SetLocalFloat("Music Volume", 0.25f);
  ObjectSmartPointer<Variable<float>> volume(
      new RuledPermanentGlobalLocalVariable("Music Volume", Between(0.0f, 1.0f)));
  // Both stored values keep the rule, so the player's 0.25 wins and replaces the global 0.5.
  EXPECT_EQ(volume->GetValue(), 0.25f);
  EXPECT_EQ(PermanentStorage::GetGlobalFloat("Music Volume"), 0.25f);
  // Either stored value, the player's or the global one, is held to the rule when it is read.
  const struct {
    void (*set)(const std::string&, float);
    float value;
  } BROKEN[] = {{&PermanentStorage::SetLocalFloat, 3.4028235e38f}, {&PermanentStorage::SetLocalFloat, -1.0f},
                {&PermanentStorage::SetGlobalFloat, 1.5f}};
  // Each row breaks one side and then puts 0.25 back through the same setter, so the next row
  // meets a single broken value. The global 1.5 is refused although the player's 0.25 would win
  // over it.
  for (const auto& broken : BROKEN) {
    broken.set("Music Volume", broken.value);
    EXPECT_EXIT(volume->GetValue(), ::testing::ExitedWithCode(1),
                "Error: The value \"Music Volume\" is \"[^\"]+\": it must be between 0 and 1")
        << broken.value;
    broken.set("Music Volume", 0.25f);
  }
}

TEST(SimpleVariable, ChangedUntilReadAndOnlyByDifferentValues) {
  ObjectSmartPointer<Variable<std::string>> text(new SimpleVariable<std::string>("a"));
  EXPECT_TRUE(text->HasChanged());
  EXPECT_EQ(text->GetValue(), "a");
  EXPECT_FALSE(text->HasChanged());
  text->SetValue("a");
  EXPECT_FALSE(text->HasChanged());
  text->SetValue("b");
  EXPECT_TRUE(text->HasChanged());
  EXPECT_EQ(text->GetValue(), "b");
  ObjectSmartPointer<Variable<float>> number(new SimpleVariable<float>(0.0f));
  number->GetValue();
  // 0.0f and -0.0f compare equal, so this counts as no change although their bits differ.
  number->SetValue(-0.0f);
  EXPECT_FALSE(number->HasChanged());
}

TEST(IntImageVariable, ShowsAndParsesDecimalText) {
  ObjectSmartPointer<Variable<int>> number(new SimpleVariable<int>(-5));
  ObjectSmartPointer<Variable<std::string>> image(new IntImageVariable(number));
  EXPECT_TRUE(image->HasChanged());
  EXPECT_EQ(image->GetValue(), "-5");
  EXPECT_FALSE(image->HasChanged());
  // Setting the image parses the text and sets the int variable behind it, which then gives 42.
  image->SetValue("42");
  EXPECT_TRUE(image->HasChanged());
  EXPECT_EQ(number->GetValue(), 42);
  // The leading zero alone makes this text invalid: "42" was taken above.
  EXPECT_EXIT(image->SetValue("042"), ::testing::ExitedWithCode(1), "Error: \"042\" is not an int");
}

}  // namespace
