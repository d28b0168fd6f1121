// Routes through the sample game for drive files: from the splash to the screens the tests look at, and
// the clicks on the way. Each route is named by where it leads; the lines after it count from that
// screen's first frame.
#pragma once

#include <string>

#include "DriveLines.h"
#include "ScreenGeometry.h"
#include "support/GameLaunch.h"

namespace gamerun {

// Skips the splash picture as soon as it shows, so that the main script runs; the lines after it count
// from the main menu's first frame.
inline const std::string TO_THE_MAIN_MENU =
    ScreenShown("splash") + Line(1, "down left") + Line(2, "up left") + ScreenShown("main_menu");

// Drive lines for a click on the middle of the main menu's button whose lower edge stands at game y.
inline std::string ClickMainMenuButton(int frame, int y) {
  return Click(frame, MAIN_MENU_X + MAIN_MENU_WIDTH / 2, y + MAIN_MENU_HEIGHT / 2);
}

// Drive lines for a click on the first screen's link at the given game y.
inline std::string ClickLink(int frame, int y) { return Click(frame, LINK_X, y); }

// From the splash through the main menu's "Gallery" to the gallery's first screen.
inline const std::string TO_THE_GALLERY = TO_THE_MAIN_MENU + ClickMainMenuButton(1, GALLERY_Y) + ScreenShown("first");
// From the splash through the first screen's link "Match three" to the field.
inline const std::string TO_THE_FIELD = TO_THE_GALLERY + ClickLink(1, MATCH_THREE_LINK_Y) + ScreenShown("match3");
// From the main menu through its "Match three" clicked at the given frame to the field.
inline std::string FromTheMainMenuToTheField(int frame) {
  return ClickMainMenuButton(frame, MATCH_THREE_Y) + ScreenShown("match3");
}
// From the splash through the main menu's "Match three" to the field.
inline const std::string TO_THE_FIELD_THROUGH_THE_MAIN_MENU = TO_THE_MAIN_MENU + FromTheMainMenuToTheField(1);
// From the splash to the menu of sample screens.
inline const std::string TO_THE_MENU = TO_THE_GALLERY + ClickLink(1, SAMPLES_LINK_Y) + ScreenShown("menu");

// Drive lines for a click on the middle of a button of the sample menu or a sample screen whose
// lower-left corner stands at game position (x, y).
inline std::string ClickSampleButton(int frame, int x, int y) {
  return Click(frame, x + SAMPLE_BUTTON_WIDTH / 2, y + SAMPLE_BUTTON_HEIGHT / 2);
}

// From the menu of samples through its button to the named screen (see SAMPLE_MENU), clicked at the
// given frame of the menu's section; the lines after it count from that screen's first frame.
inline std::string FromTheMenuTo(const std::string& screen, int frame = 1) {
  for (const SampleMenuButton& button : SAMPLE_MENU) {
    if (screen == button.screen) {
      return ClickSampleButton(frame, button.x, button.y) + ScreenShown(screen);
    }
  }
  // A line the driver refuses, naming the screen: the run ends there with it.
  return "no button of the sample menu opens the screen " + screen + "\n";
}
// The frames each sample screen is looked at before its "Back" is pressed: by then it has come in and
// settled (the credits have rolled on a while, the title has shown its picture).
struct SampleStop {
  const char* screen;
  int stay;
};
constexpr SampleStop SAMPLE_STOPS[] = {{"textures", 20},
                                       {"settings", 35},
                                       {"frames", 20},
                                       {"lists", 30},
                                       {"tooltips", 30},
                                       {"effects", 40},
                                       {"zoom", 30},
                                       {"progress", 30},
                                       {"intro", 30},
                                       {"credits", 2 * gamelaunch::FRAMES_PER_SECOND},
                                       {"title", 5 * gamelaunch::FRAMES_PER_SECOND},
                                       {"motion", 60},
                                       {"motion_next", 30},
                                       {"money", 20}};
// The named sample screen's stay; 0 for a screen that has none.
inline int SampleStay(const std::string& screen) {
  for (const SampleStop& stop : SAMPLE_STOPS) {
    if (screen == stop.screen) {
      return stop.stay;
    }
  }
  return 0;
}

// Drive lines for a click on the "Back" of a sample screen that stands it at the right, which leads to
// the menu of samples (or, from the intro, home).
inline std::string FromTheSampleBack(int frame) { return ClickSampleButton(frame, SAMPLE_BACK_X, SAMPLE_BACK_Y); }
// From the splash through the menu of samples to the named screen.
inline std::string ToTheSample(const std::string& screen) { return TO_THE_MENU + FromTheMenuTo(screen); }

// From the splash through the menu of samples to the aquarium.
inline const std::string TO_THE_AQUARIUM = ToTheSample("aquarium");
// On to a hundred earned in the aquarium and its shop.
inline const std::string TO_THE_SHOP_WITH_A_HUNDRED = TO_THE_AQUARIUM +
                                                      ClickSampleButton(10, AQUARIUM_EARN_X, AQUARIUM_EARN_Y) +
                                                      Click(20, AQUARIUM_SHOP_X, AQUARIUM_SHOP_Y) + ScreenShown("shop");

}  // namespace gamerun
