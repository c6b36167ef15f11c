// The speakers' master line of the system mixer, which the player mutes
// and unmutes for every program.
#pragma once

namespace lumo::mixer {

class SpeakerLine {
 public:
  virtual ~SpeakerLine() = default;
  // Switches the line off (muted) or on. False where the machine has no
  // mixer or no master switch; nothing else happens then.
  virtual bool SetMuted(bool muted) = 0;
};

// ALSA's default card, control "Master".
class AlsaSpeakerLine : public SpeakerLine {
 public:
  bool SetMuted(bool muted) override;
};

}  // namespace lumo::mixer
