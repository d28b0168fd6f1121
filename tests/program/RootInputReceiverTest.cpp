// The window's input reaching the root of the control tree through the program's receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRoot.h"
#include "app/ScriptMap.h"
#include "gui/MessageServer.h"
#include "program/RootInputReceiver.h"

namespace {

using programtest::RecordingRoot;
using Lines = std::vector<std::string>;

// Each entry in turn, through the receiver or straight into the root.
template <class Target>
void EveryEntry(Target& target) {
  target.MouseMove(10, 20);
  target.MouseDown(10, 20);
  target.MouseUp(10, 20);
  target.MouseDoubleClick(10, 20);
  target.RightButtonDown(1, 2);
  target.RightButtonUp(1, 2);
  target.RightButtonDouble(1, 2);
}

TEST(RootInputReceiverTest, EveryEntryReachesTheRootAsTheRootsOwnCallWould) {
  Lines direct;
  {
    // This block drops the first tree before the second is made, because both use the global
    // Core::rootContainer and the one event list.
    RecordingRoot root;
    EveryEntry(*Core::rootContainer.operator->());
    direct = RecordingRoot::Take();
  }
  RecordingRoot root;
  RootInputReceiver receiver;
  EveryEntry(receiver);
  EXPECT_EQ(RecordingRoot::Take(), direct);
  // Two empty lists would also be equal, so the count is fixed too: the seven entries give 13
  // events, more than one for some of them.
  EXPECT_EQ(direct.size(), 13u);
}

TEST(RootInputReceiverTest, KeysAndWheelStepsReachTheRootAsItsMessages) {
  RecordingRoot root;
  RootInputReceiver receiver;
  // The sign tells the two kinds of key press apart: -65 arrives as key 65, while 198 arrives as
  // character 198.
  receiver.KeyPress(-65);
  receiver.KeyPress(198);
  receiver.MouseWheel(true);
  receiver.MouseWheel(false);
  EXPECT_EQ(RecordingRoot::Take(), (Lines{"key 65", "char 198", "wheel up", "wheel down"}));
}

TEST(RootInputReceiverTest, WithoutAControlTreeTheInputGoesNowhere) {
  // No RecordingRoot is made here, so there is no root; Take is static and can read the list
  // without one.
  RootInputReceiver receiver;
  receiver.MouseMove(10, 20);
  receiver.MouseDown(10, 20);
  receiver.KeyPress(-65);
  receiver.MouseWheel(true);
  EXPECT_TRUE(RecordingRoot::Take().empty());
}

TEST(RootInputReceiverTest, AMessageGoesThroughTheMessageServerToTheScripts) {
  if (ScriptMap::luaState == nullptr) {
    ScriptMap::Open();
  }
  ScriptMap::RunString(
      "said = '' function GameFunc(m) said = m end function Said() if said == 'Screen saver done' then return 1 end "
      "return 0 end");
  RootInputReceiver receiver;
  receiver.SendMessage("post:lua:GameFunc", "Screen saver done");
  // The "post:" message waits until this step runs GameFunc; without it Said would still find the
  // empty text and return 0.
  MessageServer::ProcessPostedMessages();
  EXPECT_EQ(ScriptMap::EvalFloatFunction("Said", 0.0f, Between(0.0, 1.0)), 1.0f);
}

}  // namespace
