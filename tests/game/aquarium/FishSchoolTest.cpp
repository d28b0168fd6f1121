// FishControl schools: starting a school, joining and refusing, the way's legs, the raced leg and the school speed rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FishPlaces.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using fishtest::F;
using fishtest::FishElement;
using fishtest::SavedFish;
using tanktest::Journal;
using testsupport::CaptureFailure;

// The goldfish template with its "school" and "race" chances.
std::string SchoolFish(const std::string& school, const std::string& race) {
  // The race chance is found by its exact text, so FishElement must go on writing race="0.3". If
  // that text is missing, find returns npos and replace throws std::out_of_range rather than
  // quietly keeping the old chance.
  std::string element = FishElement("goldfish", false, false, school);
  const std::string raceText = "race=\"0.3\"";
  return element.replace(element.find(raceText), raceText.size(), "race=\"" + race + "\"");
}

// A tank item of the goldfish kind that accepts or refuses a school as told and keeps what it was given.
class SchoolItem : public tanktest::TestItem {
 public:
  SchoolItem(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : TestItem(parent, xe), _accepts(xe->GetBoolAttribute("accepts")) {}
  // Notes the call before answering, so a refusal shows in the journal too, and copies the times
  // and points even when it refuses. Each call overwrites the copies, so they describe the latest
  // offer.
  bool JoinSchool(int order, const std::vector<float>& legTimes, const std::vector<FishPoint>& wayPoints) override {
    Note("join " + std::to_string(order));
    _times = legTimes;
    _way = wayPoints;
    return _accepts;
  }
  void LeaveSchool() override { Note("leave"); }

  bool _accepts;
  std::vector<float> _times;
  std::vector<FishPoint> _way;
};

// The accepts attribute written here is the one SchoolItem's constructor reads back.
std::string SchoolItemElement(const std::string& id, bool accepts) {
  return "<SchoolItem id=\"" + id + "\" kind=\"goldfish\" x=\"" + F(0.0f) + "\" y=\"" + F(0.0f) + "\" depth=\"" +
         F(0.5f) + "\" accepts=\"" +
         (accepts ? "true" : "false") + "\"><position x=\"0\" y=\"0\"/></SchoolItem>";
}

class FishSchoolTest : public fishtest::FishTest {
 protected:
  void SetUp() override {
    FishTest::SetUp();
    // The name must equal the element name that SchoolItemElement writes, or the layout could not
    // build these items. TearDown takes the registration back so that it does not outlive the
    // fixture.
    ControlFactory::RegisterControl("SchoolItem", &ControlFactory::Construct<SchoolItem>);
    // A fixed seed makes the chances and the random ways repeat from run to run.
    math::SeedRandom(7);
  }
  void TearDown() override {
    FishTest::TearDown();
    ControlFactory::UnregisterControl("SchoolItem");
  }
  // A tank holding goldfish items that accept as listed.
  void LoadTankWith(const std::vector<bool>& accepts) {
    std::string items;
    for (size_t i = 0; i < accepts.size(); ++i) {
      // Ids follow the index, so "item2" in the journal is the fish that got accepts[2].
      items += SchoolItemElement("item" + std::to_string(i), accepts[i]);
    }
    StoreLayout(items);
    LoadTank("gameMode=\"true\"");
    // Entries noted while loading would otherwise count as part of the test.
    Journal().clear();
  }
  static SchoolItem& SchoolItemAt(size_t index) { return Item<SchoolItem>(index); }
};

// With two candidates the journal stays empty: no fish is even asked. With three or more, they are
// asked in turn, and if fewer than three accept, those that joined are told to leave again, in the
// order they joined.
TEST_F(FishSchoolTest, ASchoolFormsOnlyWithThreeAcceptingFishAndOtherwiseTheJoinedOnesLeave) {
  struct Case {
    const char* name;
    std::vector<bool> accepts;
    std::vector<std::string> journal;
  };
  // The order number advances only when a fish accepts. In the "one refusing" case item0 takes
  // order 0, item1 is offered 1 and refuses, and item2 is offered 1 again. That makes two members,
  // one short of three, so item0 and item2 leave while item1, which never joined, hears nothing
  // more.
  const Case cases[] = {
      {"two fish of the kind", {true, true}, {}},
      {"three accepting", {true, true, true}, {"item0 join 0", "item1 join 1", "item2 join 2"}},
      {"three, one refusing", {true, false, true}, {"item0 join 0", "item1 join 1", "item2 join 1", "item0 leave", "item2 leave"}},
      {"four, two accepting",
       {false, true, false, true},
       {"item0 join 0", "item1 join 0", "item2 join 1", "item3 join 1", "item1 leave", "item3 leave"}},
  };
  for (const Case& c : cases) {
    LoadTankWith(c.accepts);
    FishControl& starter = MakeFish(SchoolFish("1.0", "0.0"));
    Journal().clear();
    starter.TryStartSchool();
    EXPECT_EQ(c.journal, Journal()) << c.name;
    // Each case loads its own tank, so the starter and the old tank go first. The starter
    // reference must not be used after this.
    _fish.clear();
    DropTank();
  }
}

TEST_F(FishSchoolTest, TheSchoolChanceDecidesWhetherAFishTriesAtAll) {
  struct Case {
    const char* school;
    int tries;
    int started;
  };
  // "school" 1.0 tries every time, 0 never.
  const Case cases[] = {{"1.0", 20, 20}, {"0.0", 20, 0}};
  for (const Case& c : cases) {
    LoadTankWith({true, true, true});
    FishControl& starter = MakeFish(SchoolFish(c.school, "0.0"));
    Journal().clear();
    for (int i = 0; i < c.tries; ++i) {
      starter.TryStartSchool();
    }
    // All three items accept, so each started school adds three joins and no leave: 20 tries at
    // chance 1.0 give 60 entries, and at 0 none.
    EXPECT_EQ(static_cast<size_t>(3 * c.started), Journal().size()) << c.school;
    _fish.clear();
    DropTank();
  }
}

// A leg's time is its horizontal distance divided by the cruising speed of 40, so 400 pixels take
// 10 s. The first time is a fixed 2 s, and a race halves the time at index 1 alone: the same 400
// pixels would then take 5 s.
TEST_F(FishSchoolTest, TheWayHasTwentyPointsWithLegTimesAtCruisingSpeedAndARaceHalvesTheSecondLeg) {
  struct Case {
    const char* race;
    float secondLegShare;
  };
  const Case cases[] = {{"1.0", 0.5f}, {"0.0", 1.0f}};
  for (const Case& c : cases) {
    LoadTankWith({true, true, true});
    FishControl& starter = MakeFish(SchoolFish("1.0", c.race));
    // Every round offers a new way to the same items, so ten rounds check 200 points against the
    // bounds for each race chance.
    for (int round = 0; round < 10; ++round) {
      starter.TryStartSchool();
      const SchoolItem& item = SchoolItemAt(0);
      ASSERT_EQ(20u, item._way.size());
      ASSERT_EQ(20u, item._times.size());
      EXPECT_EQ(2.0f, item._times[0]);
      for (size_t i = 1; i < 20; ++i) {
        // Only x enters the distance; changes of height or depth do not lengthen a leg's time.
        float leg = std::fabs(item._way[i].x - item._way[i - 1].x) / 40.0f;
        EXPECT_NEAR(i == 1 ? leg * c.secondLegShare : leg, item._times[i], 1e-4f) << c.race << " leg " << i;
      }
      for (const FishPoint& point : item._way) {
        EXPECT_TRUE(50.0f <= point.x && point.x <= 750.0f) << point.x;
        EXPECT_TRUE(100.0f <= point.y && point.y <= 500.0f) << point.y;
        EXPECT_TRUE(40 <= point.z && point.z <= 200) << point.z;
      }
    }
    _fish.clear();
    DropTank();
  }
}

// At a speed of 1 a leg's time equals its distance in pixels, which gives the longest times:
// crossing from x 50 to 750 takes 700 s. Such times must still pass the way's range checks for the
// offer to reach the items.
TEST_F(FishSchoolTest, ASchoolOfTheSlowestKindLaysOutLegsThatEveryMemberTakes) {
  LoadTankWith({true, true, true});
  std::string element = SchoolFish("1.0", "0.0");
  const std::string speed = "minSpeed=\"40.0\"";
  // The slowest cruising speed a kind may have: its legs last their length in seconds.
  FishControl& starter = MakeFish(element.replace(element.find(speed), speed.size(), "minSpeed=\"1.0\""));
  starter.TryStartSchool();
  const SchoolItem& item = SchoolItemAt(0);
  ASSERT_EQ(20u, item._times.size());
  EXPECT_EQ(2.0f, item._times[0]);
  for (size_t i = 1; i < 20; ++i) {
    EXPECT_FLOAT_EQ(std::fabs(item._way[i].x - item._way[i - 1].x), item._times[i]) << i;
  }
}

// The saved state carries the SCHOOLING flag without any way behind it, so restoring has to drop
// the flag; what follows shows that the fish then picks destinations by itself.
TEST_F(FishSchoolTest, AFishRestoredFromASchoolSwimsItsNextLegsAlone) {
  LoadTank("gameMode=\"true\"");
  // Saved while it followed a way, which is never saved; its leg ends 20 pixels ahead.
  FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING | FishStates::SCHOOLING, {580.0f, 300.0f, 120},
                                         {600.0f, 300.0f, 120}, {150.0f, 300.0f, 120}));
  EXPECT_FALSE(fish.HasState(FishStates::SCHOOLING));
  int legs = 0;
  float dest = fish.GetCurrentDest().x;
  // 600 steps of 0.1 s make the minute named in the failure message. A change of the destination's
  // x counts as a new leg, and the loop ends early at the third.
  for (int step = 0; step < 600 && legs < 3; ++step) {
    fish.Update(0.1f);
    if (fish.GetCurrentDest().x != dest) {
      dest = fish.GetCurrentDest().x;
      ++legs;
    }
  }
  EXPECT_EQ(3, legs) << "three legs of its own in a minute";
  EXPECT_FALSE(fish.HasState(FishStates::SCHOOLING));
}

// A way whose first point is a steep leg ahead of a fish heading right to (500, 300, 100).
std::vector<FishPoint> SteepWay() {
  std::vector<FishPoint> way;
  for (int i = 0; i < 20; ++i) {
    // x runs from 750 down to 560 while y stays at 400, so only the step from (500, 300) to the
    // first point is steep. Depth cycles through 100, 101 and 102.
    way.push_back(FishPoint(750.0f - 10.0f * i, 400.0f, 100 + i % 3));
  }
  return way;
}

std::vector<float> LegTimes() {
  std::vector<float> times;
  for (int i = 0; i < 20; ++i) {
    // The times run 2, 3, up to 21, all different, so a leg time read back tells which leg it
    // belongs to.
    times.push_back(2.0f + i);
  }
  return times;
}

// Each refusing case differs from the accepting one in a single respect. A refusal must leave the
// fish without the SCHOOLING flag and without any stored points.
TEST_F(FishSchoolTest, AFishRefusesWhileTurningOrCourtingOrWhenTheWayStartsBehindOrLevel) {
  LoadTank("gameMode=\"true\"");
  const std::string study = "studyStartSpeed=\"" + F(40.0f) + "\" studyStartDist=\"" + F(200.0f) + "\" waiting=\"false\"";
  struct Case {
    const char* name;
    int state;
    std::string attributes;
    FishPoint first;
    bool joins;
  };
  // The first point is measured from the fish's current destination (500, 300, 100), not from its
  // position at x 300. So 750 is 250 ahead and 699 is 199 ahead, just too near; y 400 is 100 off
  // and steep, y 310 is 10 off and too level; depth 125 is 25 levels away.
  const Case cases[] = {
      {"swimming toward a steep first point ahead", FishStates::SWIMMING, "", FishPoint(750, 400, 110), true},
      {"turning", FishStates::TURNING, "", FishPoint(750, 400, 110), false},
      {"courting", FishStates::STUDYING, study, FishPoint(750, 400, 110), false},
      {"the first point behind", FishStates::SWIMMING, "", FishPoint(250, 400, 110), false},
      {"the first point not steep", FishStates::SWIMMING, "", FishPoint(750, 310, 110), false},
      {"the first point 199 pixels ahead", FishStates::SWIMMING, "", FishPoint(699, 400, 110), false},
      {"the first point 25 levels away", FishStates::SWIMMING, "", FishPoint(750, 400, 125), false},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(SavedFish(c.state, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}, c.attributes));
    std::vector<FishPoint> way = SteepWay();
    way[0] = c.first;
    EXPECT_EQ(c.joins, fish.JoinSchool(0, LegTimes(), way)) << c.name;
    EXPECT_EQ(c.joins, fish.HasState(FishStates::SCHOOLING)) << c.name;
    EXPECT_EQ(c.joins ? 20u : 0u, fish.GetSchoolWay().size()) << c.name;
  }
  FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
  ASSERT_TRUE(fish.JoinSchool(0, LegTimes(), SteepWay()));
  EXPECT_FALSE(fish.JoinSchool(1, LegTimes(), SteepWay())) << "a fish already on a way";
}

// The offset shifts x and y but leaves the depth alone. Order 4 gets the same offset as order 0,
// so the pattern repeats after four members.
TEST_F(FishSchoolTest, MembersTakeTheWayAtOffsetsByTheirOrderAndTheFirstLegFromJoining) {
  LoadTank("gameMode=\"true\"");
  const float s = 64.0f * 0.25f;
  const float offsets[][2] = {{s, s}, {0, 2 * s}, {-s, s}, {0, 0}, {s, s}};
  for (int order = 0; order < 5; ++order) {
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
    ASSERT_TRUE(fish.JoinSchool(order, LegTimes(), SteepWay())) << order;
    const FishPoint first = fish.GetSchoolWay().front().first;
    EXPECT_EQ(750.0f + offsets[order][0], first.x) << order;
    EXPECT_EQ(400.0f + offsets[order][1], first.y) << order;
    EXPECT_EQ(100, first.z) << order;
    EXPECT_EQ(2.0f, fish.GetLegTime()) << order;
    // The first leg counts from joining: 200 pixels are left from x 300 to the current destination
    // at 500, then the stretch to the first point. For order 0 that is 200 + (766 - 500) = 466.
    EXPECT_EQ(200.0f + (first.x - 500.0f), fish.GetLegDistance()) << order;
  }
}

TEST_F(FishSchoolTest, AWayFollowerTakesItsPointsInOrderAndSwimsTheLastLegAsAnOrdinaryFish) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
  // Order 3 has a zero offset, so the points come back exactly as SteepWay made them.
  ASSERT_TRUE(fish.JoinSchool(3, LegTimes(), SteepWay()));
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(fish.HasState(FishStates::SCHOOLING)) << i;
    FishPoint next;
    ASSERT_TRUE(fish.TakeSchoolPoint(next));
    EXPECT_EQ(750.0f - 10.0f * i, next.x) << i;
    if (i == 0) {
      EXPECT_EQ(2.0f, fish.GetLegTime()) << "the first leg keeps what joining set";
      EXPECT_EQ(200.0f + 250.0f, fish.GetLegDistance());
    } else {
      EXPECT_EQ(2.0f + i, fish.GetLegTime()) << i;
      // The fish is not updated here and stays at x 300, so later legs are measured from there:
      // point 1 at 740 gives 440 pixels.
      EXPECT_EQ(std::fabs(300.0f - next.x), fish.GetLegDistance()) << i;
    }
  }
  // Taking the twentieth point ends the schooling, though that leg still got its time and distance
  // above.
  EXPECT_FALSE(fish.HasState(FishStates::SCHOOLING));
  EXPECT_TRUE(fish.GetSchoolWay().empty());
}

TEST_F(FishSchoolTest, ACorruptWayIsCaughtByItsAssertions) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    size_t leg;
    float time;
    const char* text;
  };
  // The two texts tell the separate check of the first time from the one for the later times. -1
  // breaks the lower bound, and 3e9 lies above the largest 32-bit int, 2147483647.
  const Case cases[] = {
      {0, -1.0f, "0 <= time[0] && time[0] < static_cast<float>(Int::MAX_VALUE)"},
      {5, 3e9f, "0 <= time[i] && time[i] < static_cast<float>(Int::MAX_VALUE)"},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
    std::vector<float> times = LegTimes();
    times[c.leg] = c.time;
    testsupport::ReportedFailure failure = CaptureFailure([&] { fish.JoinSchool(0, times, SteepWay()); });
    EXPECT_TRUE(failure.failed);
    EXPECT_NE(std::string::npos, failure.message.find(c.text)) << failure.message;
    EXPECT_FALSE(fish.HasState(FishStates::SCHOOLING)) << "the fish is left as it was";
  }
}

TEST_F(FishSchoolTest, LeavingASchoolDropsTheWay) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
  ASSERT_TRUE(fish.JoinSchool(0, LegTimes(), SteepWay()));
  fish.LeaveSchool();
  EXPECT_FALSE(fish.HasState(FishStates::SCHOOLING));
  EXPECT_TRUE(fish.GetSchoolWay().empty());
  EXPECT_EQ(0.0f, fish.GetLegDistance());
}

TEST_F(FishSchoolTest, AWayFollowerHurriesWhenLateAndSlowsWhenEarly) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    float speed;
    float expected;
  };
  // Joining leaves 1000 s for 466 px; acceleration 150, cruising 40, dt 0.1.
  const Case cases[] = {
      {"late", 0.1f, 15.1f},
      {"early and fast", 300.0f, 300.0f - 26.0f},
      {"early, just above cruising", 50.0f, 49.0f},
      {"early at cruising speed", 40.0f, 40.0f - 3.75f},
      {"early and almost stopped", 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {500, 300, 100}, {100, 250, 100}));
    ASSERT_TRUE(fish.JoinSchool(0, std::vector<float>(20, 1000.0f), SteepWay()));
    ASSERT_EQ(466.0f, fish.GetLegDistance());
    fish.SetSpeed(c.speed);
    fish.ApplySchoolSpeed(0.1f);
    EXPECT_NEAR(c.expected, fish.GetSpeed(), 1e-4f) << c.name;
  }
}

// With nothing queued, a follower takes over its leader's speed of 120 whatever its own was, or
// drops to 0 once at its destination. A queued point lifts that stop.
TEST_F(FishSchoolTest, AFollowerWithAnEmptyQueueStopsWithinABodyLengthOfItsDestination) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    float destX;
    bool queued;
    float share;  // of the leader's speed; -1 for "accelerates"
  };
  const Case cases[] = {
      {"far from its destination", 700.0f, false, 1.0f},
      {"at its destination", 300.0f, false, 0.0f},
      {"with a queued point", 300.0f, true, -1.0f},
  };
  for (const Case& c : cases) {
    FishControl& leader = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {c.destX, 250, 100},
                                             {100, 250, 100}, "", "1.0"));
    leader.SetSpeed(120.0f);
    ASSERT_EQ(3u, leader.GetFollowers().size());
    for (const ObjectSmartPointer<FishControl>& follower : leader.GetFollowers()) {
      ASSERT_TRUE(follower->HasState(FishStates::SCHOOLING));
      follower->SetSpeed(60.0f);
      if (c.queued) {
        follower->QueueFollowerPoint(FishPoint(600.0f, 250.0f, 100));
      }
      follower->ApplySchoolSpeed(0.1f);
      // The accelerating case starts from the follower's own 60 and adds 150 * 0.1, which makes
      // 75.
      float expected = c.share < 0.0f ? 75.0f : c.share * 120.0f;
      EXPECT_NEAR(expected, follower->GetSpeed(), 1e-4f) << c.name;
    }
  }
}

// An empty queue makes TakeSchoolPoint return false and set the speed to 0, so the follower halts
// until its leader's next point is queued. Each queued point can be taken once.
TEST_F(FishSchoolTest, AFollowerTakesItsLeadersDestinationsScatteredByHalfItsSizeAndWaitsWithoutOne) {
  LoadTank("gameMode=\"true\"");
  FishControl& leader = MakeFish(SavedFish(FishStates::SWIMMING, {300, 250, 100}, {600, 250, 100}, {100, 250, 100},
                                           "", "1.0"));
  for (const ObjectSmartPointer<FishControl>& follower : leader.GetFollowers()) {
    follower->SetSpeed(60.0f);
    FishPoint next(-1.0f, -1.0f, -1);
    EXPECT_FALSE(follower->TakeSchoolPoint(next)) << "no point yet";
    EXPECT_EQ(0.0f, follower->GetSpeed()) << "it waits";
    follower->QueueFollowerPoint(FishPoint(200.0f, 300.0f, 90));
    ASSERT_TRUE(follower->TakeSchoolPoint(next));
    // Heading right, the scatter goes back to the left: x within half a width behind, y within half a height up.
    EXPECT_TRUE(200.0f - 32.0f < next.x && next.x <= 200.0f) << next.x;
    EXPECT_TRUE(300.0f <= next.y && next.y < 320.0f) << next.y;
    EXPECT_EQ(90, next.z);
    EXPECT_FALSE(follower->TakeSchoolPoint(next)) << "the queue is used up";
  }
}

}  // namespace
