#pragma once
// SDL's audio functions, loaded when the first sound plays. Loading SDL with
// the program would put it and its thirty-odd video and codec libraries into
// the symbol scope that every later library of the toolkit is resolved
// through; loaded on its own, it costs only itself.

#include <SDL.h>

namespace platform {

// The functions we use, each named once: X(name) for SDL_name.
#define ZWEIGANT_SDL_AUDIO_FUNCTIONS(X) \
  X(SetHint)                            \
  X(GetError)                           \
  X(AudioInit)                          \
  X(AudioQuit)                          \
  X(GetCurrentAudioDriver)              \
  X(OpenAudioDevice)                    \
  X(GetAudioDeviceStatus)               \
  X(PauseAudioDevice)                   \
  X(CloseAudioDevice)                   \
  X(NewAudioStream)                     \
  X(AudioStreamPut)                     \
  X(AudioStreamFlush)                   \
  X(AudioStreamAvailable)               \
  X(AudioStreamGet)                     \
  X(AudioStreamClear)                   \
  X(FreeAudioStream)                    \
  X(TLSCleanup)

struct TSdlAudioLibrary {
#define ZWEIGANT_SDL_POINTER(name) decltype(&::SDL_##name) name;
  ZWEIGANT_SDL_AUDIO_FUNCTIONS(ZWEIGANT_SDL_POINTER)
#undef ZWEIGANT_SDL_POINTER
};

// The loaded functions, or null (with the reason in *error) when SDL 2 is not
// installed or lacks one of them. Loaded once; the library stays loaded.
const TSdlAudioLibrary* LoadSdlAudio(const char** error);

// Keeps the ALSA library, which SDL falls back to when no sound server
// answers, from printing its own complaints (no card, no server) on standard
// error: the player says what matters in one line of its own.
void SilenceAlsaMessages();

}  // namespace platform
