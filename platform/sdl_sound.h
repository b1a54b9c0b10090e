#pragma once
// The real player: SDL2 audio, reaching PipeWire, PulseAudio or ALSA.

#include "platform/sound.h"

namespace platform {

// The process's one SDL player; the device is opened on first use.
TSoundSystem& SdlSoundSystem();

}  // namespace platform
