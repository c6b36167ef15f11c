#include "platform/mixer/speaker_line.h"

#include <gtest/gtest.h>

namespace lumo::mixer {
namespace {

TEST(SpeakerLine, MutingWorksOrFailsQuietlyWithoutAMixer) {
  AlsaSpeakerLine line;
  const bool muted = line.SetMuted(true);
  // Where the machine has a master switch both calls succeed; where it has
  // none both report false, and nothing else happens.
  EXPECT_EQ(line.SetMuted(false), muted);
}

}  // namespace
}  // namespace lumo::mixer
