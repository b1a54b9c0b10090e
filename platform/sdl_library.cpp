#include "platform/sdl_library.h"

#include <dlfcn.h>

#include <string>

namespace platform {

namespace {

struct TLoaded {
  TSdlAudioLibrary functions{};
  std::string error;
  bool ok = false;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) error = std::string(name) + " fehlt in SDL 2";
  return function != nullptr;
}

TLoaded Load() {
  TLoaded loaded;
  // Local: SDL's own libraries stay out of the program's global symbol scope.
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.error = why ? why : "SDL 2 nicht gefunden";
    return loaded;
  }
  TSdlAudioLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  loaded.ok = Resolve(library, "SDL_SetHint", f.SetHint, e) &&
              Resolve(library, "SDL_GetError", f.GetError, e) &&
              Resolve(library, "SDL_AudioInit", f.AudioInit, e) &&
              Resolve(library, "SDL_AudioQuit", f.AudioQuit, e) &&
              Resolve(library, "SDL_OpenAudioDevice", f.OpenAudioDevice, e) &&
              Resolve(library, "SDL_PauseAudioDevice", f.PauseAudioDevice, e) &&
              Resolve(library, "SDL_CloseAudioDevice", f.CloseAudioDevice, e) &&
              Resolve(library, "SDL_NewAudioStream", f.NewAudioStream, e) &&
              Resolve(library, "SDL_AudioStreamPut", f.AudioStreamPut, e) &&
              Resolve(library, "SDL_AudioStreamFlush", f.AudioStreamFlush, e) &&
              Resolve(library, "SDL_AudioStreamAvailable", f.AudioStreamAvailable, e) &&
              Resolve(library, "SDL_AudioStreamGet", f.AudioStreamGet, e) &&
              Resolve(library, "SDL_AudioStreamClear", f.AudioStreamClear, e) &&
              Resolve(library, "SDL_FreeAudioStream", f.FreeAudioStream, e);
  // Never unloaded: SDL's audio thread and its sound server client live in it.
  return loaded;
}

}  // namespace

const TSdlAudioLibrary* LoadSdlAudio(const char** error) {
  static const TLoaded loaded = Load();
  if (error) *error = loaded.error.c_str();
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace platform
