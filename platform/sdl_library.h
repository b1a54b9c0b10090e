#pragma once
// SDL's audio functions, loaded when the first sound plays. Loading SDL with
// the program would put it and its thirty-odd video and codec libraries into
// the symbol scope that every later library of the toolkit is resolved
// through; loaded on its own, it costs only itself.

#include <SDL.h>

namespace platform {

struct TSdlAudioLibrary {
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_GetError) GetError;
  decltype(&::SDL_AudioInit) AudioInit;
  decltype(&::SDL_AudioQuit) AudioQuit;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&::SDL_NewAudioStream) NewAudioStream;
  decltype(&::SDL_AudioStreamPut) AudioStreamPut;
  decltype(&::SDL_AudioStreamFlush) AudioStreamFlush;
  decltype(&::SDL_AudioStreamAvailable) AudioStreamAvailable;
  decltype(&::SDL_AudioStreamGet) AudioStreamGet;
  decltype(&::SDL_AudioStreamClear) AudioStreamClear;
  decltype(&::SDL_FreeAudioStream) FreeAudioStream;
};

// The loaded functions, or null (with the reason in *error) when SDL 2 is not
// installed or lacks one of them. Loaded once; the library stays loaded.
const TSdlAudioLibrary* LoadSdlAudio(const char** error);

}  // namespace platform
