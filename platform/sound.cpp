#include "platform/sound.h"

#include "platform/sdl_sound.h"

namespace platform {

namespace {
TSoundSystem* Installed = nullptr;
}

TSoundSystem& SystemSound() {
  if (Installed) return *Installed;
  return SdlSoundSystem();
}

void InstallSoundSystem(TSoundSystem* sound) { Installed = sound; }

}  // namespace platform
