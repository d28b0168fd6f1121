// Tests of the progress bar and the message-driven texture controls: their sample pictures, a sample sound and a receiver journal.
#pragma once

#include <string>

#include "SettingControlFixture.h"
#include "gui/MessageServer.h"

namespace progresstest {

// The pictures of the progress bar, the pop-up and the show/hide picture under the ids of the sample
// data, and the sample "beauty_take" on the recording sound layer.
class ProgressFixture : public settingtest::SettingControlTest {
 protected:
  void SetUp() override {
    SettingControlTest::SetUp();
    std::string list = "<Resources><Textures upload=\"always\" storage=\"memory-keeping\">";
    for (const char* name : {"progress_frame", "progress_back", "progress_fill", "progress_shadow", "progress_mask",
                             "progress_line", "popup", "show_hide"}) {
      list += std::string("<texture id=\"") + name + "\" path=\"textures\\" + name + ".png\"/>";
    }
    _folder.Write("progress.xml", list + "</Textures></Resources>");
    Core::resourceManager.LoadFromFile("progress.xml");
    Sound::soundSystem.LoadSample("beauty_take", "beauty_take.wav", 2);
    _bass.ClearCalls();
  }

  static void Send(const std::string& receiver, const std::string& message) {
    MessageServer::SendMessage(receiver, message);
  }
};

}  // namespace progresstest
