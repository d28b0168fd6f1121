// Fish tests: the sample fish pictures and resource list in a tank test's folder, and fish elements from text.
#pragma once

#include <sys/stat.h>

#include <string>

#include "AquariumPictures.h"
#include "BitmapFontMaker.h"
#include "FishShopPictures.h"
#include "FishWishPictures.h"
#include "TankFixture.h"
#include "core/XmlDocument.h"
#include "game/aquarium/FishControl.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "support/TempFolder.h"

namespace fishtest {

// The fishInfo of the tests' fish kind; "hippocampus" and "school" vary.
inline std::string FishInfo(const std::string& kind, bool hippocampus, const std::string& school = "0.5") {
  return "<fishInfo templateId=\"" + kind + "\" hippocampus=\"" + (hippocampus ? "true" : "false") +
         "\" acceleration=\"150.0\" accTime=\"1.0\" maxAngle=\"0.25\" maxPause=\"5.0\" minPause=\"2.0\" "
         "minAction=\"10\" minSpeed=\"40.0\" school=\"" + school + "\" race=\"0.3\" curiosity=\"0.3\"/>";
}

// A fish template of the sample goldfish pictures (the hippocampus's with "jump" when jump is set).
inline std::string FishElement(const std::string& kind = "goldfish", bool hippocampus = false, bool jump = false,
                               const std::string& school = "0.5", const std::string& state = "") {
  const std::string pictures = hippocampus || jump ? "hippocampus" : "goldfish";
  return "<FishControl><position x=\"0\" y=\"0\"/><animations side=\"" + pictures + "_side\" front=\"" + pictures +
         "_front\" back=\"" + pictures + "_back\"" + (jump ? " jump=\"hippocampus_jump\"" : "") + " shadow=\"" +
         pictures + "_shadow\"/>" + FishInfo(kind, hippocampus, school) + state + "</FishControl>";
}

// The tank fixture with the sample fish pictures and the sample list "aquarium.xml" loaded, the
// player's required variables set, the fish's particle effects known and every depth level free.
class FishTest : public tanktest::TankTest {
 protected:
  void SetUp() override {
    TankTest::SetUp();
    ASSERT_EQ(::mkdir(_folder.File("textures").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(_folder.File("textures/aquarium").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(_folder.File("textures/shop").c_str(), 0755), 0);
    std::string error;
    samples::NamedPictures pictures = samples::AquariumPictures();
    for (const samples::NamedPictures& more : {samples::FishWishPictures(), samples::FishShopPictures()}) {
      pictures.insert(pictures.end(), more.begin(), more.end());
    }
    for (const auto& picture : pictures) {
      if (picture.first.find("background") == std::string::npos) {
        ASSERT_TRUE(fontmaker::WritePng(_folder.File("textures/" + picture.first), picture.second.width,
                                        picture.second.height, picture.second.pixels, error))
            << error;
      }
    }
    _folder.Write("aquarium.xml", testsupport::ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/resources/aquarium.xml"));
    CreateDevice();
    Core::resourceManager.LoadFromFile("aquarium.xml");
    for (const char* effect : {"BubblesFishPath", "FastHearts", "LoveIsEffect"}) {
      Core::particleLibrary.effects[effect] = ParticleEffect();
    }
    PermanentStorage::SetLocalBool("Want tutorial", false);
    PermanentStorage::SetLocalBool("inLove", false);
    FishTrajectory::ClearUsedDepths();
  }
  void TearDown() override {
    _fish.clear();
    DropTank();
    Core::resourceManager.Clear();
    Core::particleLibrary.Clear();
    TankTest::TearDown();
  }

  // A fish built from the element with the tank as parent, kept by the test outside the tank's list.
  FishControl& MakeFish(const std::string& element) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(element);
    ObjectSmartPointer<Control> fish = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(&Tank()), xe);
    _fish.push_back(fish);
    return *fish.DynamicCast<FishControl>().operator->();
  }
  // The fish's saved element, marked read so that the test may drop it at will (null stays null).
  static ObjectSmartPointer<XmlElement> Saved(FishControl& fish) {
    ObjectSmartPointer<XmlElement> saved = fish.SaveToXml();
    if (saved != NULL) {
      saved->MarkAllVisited();
    }
    return saved;
  }
  // The written text of an element.
  static std::string Text(const ObjectSmartPointer<XmlElement>& element) {
    return XmlNodeToString(WeakObjectSmartPointer<XmlNode>(element));
  }

  std::vector<ObjectSmartPointer<Control>> _fish;
};

}  // namespace fishtest
