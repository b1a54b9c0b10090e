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
#define ZWEIGANT_SDL_RESOLVE(name) && Resolve(library, "SDL_" #name, f.name, e)
  loaded.ok = true ZWEIGANT_SDL_AUDIO_FUNCTIONS(ZWEIGANT_SDL_RESOLVE);
#undef ZWEIGANT_SDL_RESOLVE
  // Never unloaded: SDL's audio thread and its sound server client live in it.
  return loaded;
}

void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

const TSdlAudioLibrary* LoadSdlAudio(const char** error) {
  static const TLoaded loaded = Load();
  if (error) *error = loaded.error.c_str();
  return loaded.ok ? &loaded.functions : nullptr;
}

void SilenceAlsaMessages() {
  static const bool done = [] {
    // Kept loaded, so that SDL's ALSA backend gets this same library, handler set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;  // no ALSA, no messages from it
    using THandler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(THandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&Quiet);
    return true;
  }();
  (void)done;
}

}  // namespace platform
