/*
 * Mutes or unmutes the "Master" playback switch of ALSA's default mixer, opening, loading and
 * closing a mixer on each call.
 */
#include "platform/mixer/speaker_line.h"

#include <alsa/asoundlib.h>

#include <memory>

namespace lumo::mixer {
namespace {

struct MixerCloser {
  void operator()(snd_mixer_t* mixer) const { snd_mixer_close(mixer); }
};

// ALSA reports its errors on stderr by default; a machine without sound is
// not an error worth printing.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool AlsaSpeakerLine::SetMuted(bool muted) {
  // Set before the open, so even a failing open prints nothing.
  snd_lib_error_set_handler(QuietAlsaErrors);
  snd_mixer_t* raw = nullptr;
  if (snd_mixer_open(&raw, 0) < 0) return false;
  // Closes the mixer on every return below, the failing ones too.
  std::unique_ptr<snd_mixer_t, MixerCloser> mixer(raw);
  if (snd_mixer_attach(raw, "default") < 0 ||
      snd_mixer_selem_register(raw, nullptr, nullptr) < 0 || snd_mixer_load(raw) < 0)
    return false;
  snd_mixer_selem_id_t* id = nullptr;
  snd_mixer_selem_id_alloca(&id);
  snd_mixer_selem_id_set_index(id, 0);
  snd_mixer_selem_id_set_name(id, "Master");
  snd_mixer_elem_t* master = snd_mixer_find_selem(raw, id);
  if (!master || !snd_mixer_selem_has_playback_switch(master)) return false;
  // A playback switch of 0 is off, so muting writes 0 on every channel.
  return snd_mixer_selem_set_playback_switch_all(master, muted ? 0 : 1) >= 0;
}

}  // namespace lumo::mixer
