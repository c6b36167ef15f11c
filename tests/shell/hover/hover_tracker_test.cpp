/*
 * Checks HoverTracker. It remembers the owner address it was last entered with and whether the
 * pointer is inside, and calls the paint callbacks with the "in" text on entering and the "out"
 * text on leaving. Entering the current owner again paints nothing. Entering another owner first
 * leaves the old one, then enters the new one. Owners are compared by address, never by their
 * texts.
 */
#include "shell/hover/hover_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo::shell {
namespace {

class HoverTrackerTest : public ::testing::Test {
 protected:
  // Movement over `owner` with the texts its handler gives.
  void Move(const int& owner, const std::string& in, const std::string& out) {
    // The same callback serves for entering and leaving, so painted_ holds both kinds of text in
    // the order they came.
    tracker_.Enter(&owner, paint_, paint_, in, out);
  }

  HoverTracker tracker_;
  std::vector<std::string> painted_;
  HoverTracker::Callback paint_ = [this](const text::Text& t) { painted_.push_back(t); };
  // Three distinct ints; only their addresses matter as owners.
  const int bar_ = 0, box_ = 0, button_ = 0;
};

TEST_F(HoverTrackerTest, RepeatedMovementInsidePaintsOnce) {
  for (int i = 0; i < 5; ++i) Move(bar_, "bar in", "bar out");
  EXPECT_EQ(painted_, (std::vector<std::string>{"bar in"}));
  EXPECT_TRUE(tracker_.Inside());
  EXPECT_EQ(tracker_.owner(), &bar_);
}

TEST_F(HoverTrackerTest, AnotherOwnerWithTheSameTextsLeavesAndEntersAgain) {
  Move(bar_, "bar in", "bar out");
  // The texts are equal but the addresses differ, so this paints "bar out" then "bar in".
  Move(box_, "bar in", "bar out");
  EXPECT_EQ(painted_, (std::vector<std::string>{"bar in", "bar out", "bar in"}));
}

TEST_F(HoverTrackerTest, BoxToButtonThenBackground) {
  Move(box_, "bar in", "bar out");
  Move(button_, "button in", "button out");
  Move(button_, "button in", "button out");
  tracker_.Leave();
  // The second Leave finds nothing inside and paints nothing.
  tracker_.Leave();
  EXPECT_EQ(painted_, (std::vector<std::string>{"bar in", "bar out", "button in", "button out"}));
  EXPECT_FALSE(tracker_.Inside());
}

TEST_F(HoverTrackerTest, LeaveWithoutEnterDoesNothing) {
  tracker_.Leave();
  EXPECT_TRUE(painted_.empty());
  EXPECT_FALSE(tracker_.Inside());
  EXPECT_EQ(tracker_.owner(), nullptr);
}

TEST_F(HoverTrackerTest, BackOntoTheSameOwnerAfterLeavingEntersAgain) {
  Move(button_, "button in", "button out");
  tracker_.Leave();
  // After Leave the owner is kept but Inside is false, so moving onto it again paints the "in"
  // text once more.
  EXPECT_EQ(tracker_.owner(), &button_);  // remembered
  Move(button_, "button in", "button out");
  EXPECT_EQ(painted_, (std::vector<std::string>{"button in", "button out", "button in"}));
}

TEST_F(HoverTrackerTest, MissingCallbacksAreSkipped) {
  // With null callbacks no painting happens, yet Inside still turns on and off.
  tracker_.Enter(&bar_, nullptr, nullptr, "in", "out");
  EXPECT_TRUE(tracker_.Inside());
  tracker_.Leave();
  EXPECT_FALSE(tracker_.Inside());
  EXPECT_TRUE(painted_.empty());
}

}  // namespace
}  // namespace lumo::shell
