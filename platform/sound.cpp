/*
 * Chooses the sound player, which is an installed one when set and otherwise the SDL player, and
 * holds the on-off switch for notices.
 */
#include "platform/sound.h"

#include <atomic>

#include "platform/sdl_sound.h"

namespace platform {

namespace {
TSoundSystem* Installed = nullptr;
std::atomic<bool> Notices{true};
}

TSoundSystem& SystemSound() {
  if (Installed) return *Installed;
  return SdlSoundSystem();
}

// Passing null puts the SDL player back.
void InstallSoundSystem(TSoundSystem* sound) { Installed = sound; }

void SetSoundNotices(bool on) { Notices = on; }
bool SoundNotices() { return Notices; }

}  // namespace platform
