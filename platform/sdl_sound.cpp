#include "platform/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/sdl_library.h"
#include "platform/wave_format.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
static_assert(StreamRate == DeviceRate, "the stream is mixed as it is, without resampling");
// Small, so that our own part of the delay before a tone stays at 23 ms.
constexpr int DeviceFrames = 1024;
// Converted samples kept from play to play: one second's worth.
constexpr size_t KeptSamples = size_t(DeviceRate) * DeviceChannels;
// A sound output that is missing or was lost is tried again when a sound is
// to play, and at most this often.
constexpr auto RetryInterval = 1s;
// Nothing heard for this long: the device is closed, so that neither we nor
// the sound server keep streaming silence, and it is opened again for the
// next sound.
constexpr auto IdleBeforeClose = 2s;
// A server that has just been asked for a stream may take this long to start
// it (an idle null sink sleeps up to two seconds).
constexpr auto StartAllowance = 3s;
// How long a synchronous play waits for the device to open, and the ending
// process for the device to close.
constexpr auto OpenAllowance = 5s;
constexpr auto QuitAllowance = 2s;
// The stream's clock waits this long for a device being opened, and for a
// device whose mixer stopped calling (a sound server that hangs), before it
// goes on in real time.
constexpr auto StreamOpenGrace = 1s;
constexpr auto StreamStallAllowance = 1s;

int16_t Saturated(int32_t value) { return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

// One line on standard error, unless the process reports in its own words.
void Notice(const char* format, const char* detail = "") {
  if (!SoundNotices()) return;
  std::fprintf(stderr, format, detail);
  std::fflush(stderr);
}

class TSdlSound final : public TSoundSystem {
 public:
  // Ends the keeper, which closes the device. A keeper inside a call to a
  // sound server that stopped answering may never come back: after
  // QuitAllowance it is left to the ending process, and this object, never
  // destroyed, stays valid for it.
  void Shutdown() {
    std::unique_lock lock(FDeviceMutex);
    FQuit = true;
    FDeviceWake.notify_all();
    if (!FKeeper.joinable()) return;
    const bool ended = FDeviceChanged.wait_for(lock, QuitAllowance, [&] { return FKeeperEnded; });
    lock.unlock();
    if (!ended) {
      FKeeper.detach();
      return;
    }
    FKeeper.join();
    if (FStream) FSdl->FreeAudioStream(FStream);
    FStream = nullptr;
  }

  TPlayResult PlaySound(const void* image, uint32_t flags) override {
    std::unique_lock converting(FConvertMutex);
    // Whatever happens below, the old sound is over once we get here.
    Replace(false);
    if (!image) return TPlayResult::Stopped;
    const auto check = ReadWaveImage(image, SIZE_MAX);
    if (!check) {
      Notice("Tonbild abgelehnt: %s.\n", WaveFaultText(check.fault));
      return TPlayResult::Refused;
    }
    const bool loop = (flags & SND_LOOP) != 0;
    const bool synchronous = !loop && !(flags & SND_ASYNC);
    if (!WantDevice(synchronous) || !Convert(*check)) return TPlayResult::NoOutput;
    const double seconds = double(FNext.size() / DeviceChannels) / DeviceRate;
    const uint64_t generation = Replace(loop);
    converting.unlock();
    if (!synchronous) return TPlayResult::Played;
    return WaitUntilPlayedOut(generation, seconds) ? TPlayResult::Played : TPlayResult::NoOutput;
  }

  bool GetDevCaps(uint32_t, TWaveOutCaps& caps) override {
    caps = TWaveOutCaps{};
    caps.dwSupport = WAVECAPS_VOLUME | WAVECAPS_LRVOLUME;
    return true;
  }

  bool GetVolume(uint32_t, uint32_t& volume) override {
    volume = FVolume.load();
    return true;
  }

  bool SetVolume(uint32_t, uint32_t volume) override {
    FVolume.store(volume);
    return true;
  }

  bool IsPlaying() const override {
    std::lock_guard lock(FMutex);
    return !FSound.empty();
  }

  uint64_t QueueStream(const void* samples, size_t frames, TStreamFormat format) override {
    WantDevice(false);
    // Converted before the mixer's lock is taken: the mixer waits for no more than a copy.
    std::lock_guard converting(FStreamConvertMutex);
    FStreamBlock.resize(frames);
    const auto* bytes = static_cast<const uint8_t*>(samples);
    for (size_t i = 0; i < frames; ++i)
      FStreamBlock[i] = format == TStreamFormat::Unsigned8
                            ? int16_t((int32_t(bytes[i]) - 128) * 256)
                            : int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    std::lock_guard lock(FMutex);
    StreamHeard(Clock::now());  // a stream that ran dry starts this block now
    if (FStreamHead > 0 && FStreamHead >= FStreamSamples.size() / 2) {
      FStreamSamples.erase(FStreamSamples.begin(), FStreamSamples.begin() + std::ptrdiff_t(FStreamHead));
      FStreamHead = 0;
    }
    FStreamSamples.insert(FStreamSamples.end(), FStreamBlock.begin(), FStreamBlock.end());
    const uint64_t first = FStreamEnd;
    FStreamEnd += frames;
    return first;
  }

  void ClearStream() override {
    std::lock_guard lock(FMutex);
    const auto now = Clock::now();
    StreamHeard(now);
    FStreamSamples.clear();
    FStreamHead = 0;
    FQuietSince = now;
    // Without a mixer nothing was on its way: the dropped frames are never heard.
    if (!FMixerLive) FHeard = FWallFrame = FStreamEnd, FWallTime = now;
  }

  uint64_t StreamClock() override {
    std::lock_guard lock(FMutex);
    return StreamHeard(Clock::now());
  }

 private:
  // --- The device, kept by its own thread --------------------------------
  //
  // Opening, closing and reopening the device can take a sound server's
  // round trips (or, at a server that hangs, much longer): the keeper thread
  // does all of it, so that a play from the window's tick never waits. A
  // play asks for the device; a synchronous one waits for the answer.

  // Whether a device is open or being opened for this play.
  bool WantDevice(bool wait) {
    std::unique_lock lock(FDeviceMutex);
    if (!StartKeeper()) return false;
    if (FDevice) {
      FCheck = true;  // the keeper looks whether the device is still there
      FDeviceWake.notify_one();
      return true;
    }
    // A failed attempt less than a second ago: this sound is not heard, and
    // the keeper tries again when the second is over.
    const bool due = Clock::now() >= FNextAttempt;
    FRequest = true;
    FDeviceWake.notify_one();
    if (!due) return false;
    MarkOpening();
    if (!wait) return true;  // plays from its start once the device is open
    const uint64_t attempts = FAttempts;
    // Bounded: at a server that accepts the connection but never answers, the open never returns.
    FDeviceChanged.wait_for(lock, OpenAllowance, [&] { return FAttempts != attempts || FDevice != 0; });
    return FDevice != 0;
  }

  // Under FDeviceMutex. Loads SDL and starts the keeper on the first play.
  bool StartKeeper() {
    if (FKeeper.joinable()) return true;
    if (FLibraryMissing) return false;
    const char* error = "";
    FSdl = LoadSdlAudio(&error);
    if (!FSdl) {
      FLibraryMissing = true;
      Notice("Keine Tonausgabe (%s): das Programm bleibt stumm.\n", error);
      return false;
    }
    FSdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    FSdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zweigant");
    // An eighth of a second ahead at a PulseAudio server. Sound that late
    // still belongs to the cross it comes with, and the server wakes us a fifth
    // as often as for one buffer: the stream is most of the program's CPU.
    // Set here, on the playing thread, before any other thread reads it.
    setenv("PULSE_LATENCY_MSEC", "120", 0);
    FPulseLatencyFrames = std::atoi(std::getenv("PULSE_LATENCY_MSEC")) * DeviceRate / 1000;
    FKeeper = std::thread([this] { Keep(); });
    return true;
  }

  void Keep() {
    std::unique_lock lock(FDeviceMutex);
    while (!FQuit) {
      if (FDevice && FCheck) {
        FCheck = false;
        if (FSdl->GetAudioDeviceStatus(FDevice) == SDL_AUDIO_STOPPED) {
          CloseDevice(lock);
          Notice("Tonausgabe verloren: es bleibt still, bis sie wieder antwortet.\n");
          FLostSaid = true;
          FRequest = true;  // try again at once, then once a second while sounds come
          continue;
        }
      }
      const auto now = Clock::now();
      if (!FDevice && FRequest && now >= FNextAttempt) {
        FRequest = false;
        OpenDevice(lock);
        ++FAttempts;
        FDeviceChanged.notify_all();
        continue;
      }
      const auto quiet = QuietSince();
      if (FDevice && quiet && now - *quiet >= IdleBeforeClose) {
        CloseDevice(lock);
        continue;
      }
      if (FDevice)
        FDeviceWake.wait_until(lock, quiet ? *quiet + IdleBeforeClose : now + IdleBeforeClose);
      else if (FRequest)
        FDeviceWake.wait_until(lock, FNextAttempt);
      else
        FDeviceWake.wait(lock);
    }
    if (FDevice) CloseDevice(lock);
    // SDL keeps an error text per thread and frees it itself only on threads
    // it started; this one is ours.
    FSdl->TLSCleanup();
    FKeeperEnded = true;
    FDeviceChanged.notify_all();
  }

  // Keeper only, with lock held on entry and exit; the SDL calls run unlocked.
  void OpenDevice(std::unique_lock<std::mutex>& lock) {
    MarkOpening();
    lock.unlock();
    SilenceAlsaMessages();
    const char* why = nullptr;
    SDL_AudioDeviceID device = 0;
    int bufferFrames = DeviceFrames;
    bool pulse = false;
    // Every attempt starts SDL's audio afresh: the backend chosen last time
    // (or its client of a server that went away) may not be the one that
    // answers now.
    if (FSdl->AudioInit(nullptr) != 0) {
      why = FSdl->GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = DeviceRate;
      want.format = AUDIO_S16SYS;
      want.channels = DeviceChannels;
      want.samples = DeviceFrames;
      want.callback = &TSdlSound::Callback;
      want.userdata = this;
      SDL_AudioSpec have{};
      device = FSdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device) {
        bufferFrames = have.samples;
        const char* driver = FSdl->GetCurrentAudioDriver();
        pulse = driver && std::strcmp(driver, "pulseaudio") == 0;
        FSdl->PauseAudioDevice(device, 0);
      } else {
        why = FSdl->GetError();
        FSdl->AudioQuit();  // nothing of SDL's keeps running while we are silent
      }
    }
    {
      // A sound has been heard once the mixer has gone this far past its end:
      // our buffer and SDL's, and what the server holds (at a PulseAudio
      // server, the latency we asked for).
      std::lock_guard mixing(FMutex);
      FDrainFrames = uint64_t(2 * bufferFrames) + uint64_t(pulse ? FPulseLatencyFrames : bufferFrames);
      // After a call of the mixer, its last buffer is still to come, behind
      // what SDL and the server hold.
      FStreamLatencyFrames = FDrainFrames - uint64_t(bufferFrames);
      FQuietSince = Clock::now();  // idleness counts from here
      FOutput = device ? TOutput::Open : TOutput::None;
      FOutputSign = FQuietSince;
    }
    lock.lock();
    if (device) {
      FDevice = device;
      if (FMissingSaid || FLostSaid) Notice("Tonausgabe wieder da.\n");
      FMissingSaid = FLostSaid = false;
      return;
    }
    FNextAttempt = Clock::now() + RetryInterval;
    if (!FMissingSaid && !FLostSaid) {
      Notice("Keine Tonausgabe (%s): das Programm bleibt stumm, bis eine antwortet.\n", why ? why : "");
      FMissingSaid = true;
    }
    DropSound();  // a sound that waited for this device is not heard
  }

  // Keeper only, as OpenDevice.
  void CloseDevice(std::unique_lock<std::mutex>& lock) {
    // No more mixing from here: a sound that a play starts while the device
    // closes waits, from its start, for the next device.
    FSdl->PauseAudioDevice(FDevice, 1);
    const SDL_AudioDeviceID device = FDevice;
    FDevice = 0;
    lock.unlock();
    FSdl->CloseAudioDevice(device);  // the mixer is not called after this
    FSdl->AudioQuit();
    {
      std::lock_guard mixing(FMutex);
      FOutput = TOutput::None;
      ++FOutputsClosed;
      FEnded.notify_all();
    }
    lock.lock();
  }

  // --- The sound -----------------------------------------------------------

  // The image's frames as interleaved 16-bit stereo at the device rate, into
  // FNext. The stream and both frame buffers are kept from play to play: a
  // tone twice a second would otherwise fault in fresh pages every time.
  bool Convert(const TWaveImageInfo& info) {
    const SDL_AudioFormat format = info.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const TStreamSource source{format, uint8_t(info.channels), int(info.sampleRate)};
    if (FStream && !(source == FStreamSource)) {
      FSdl->FreeAudioStream(FStream);
      FStream = nullptr;
    }
    if (!FStream) {
      FStream = FSdl->NewAudioStream(source.format, source.channels, source.rate, AUDIO_S16SYS,
                                     DeviceChannels, DeviceRate);
      FStreamSource = source;
    }
    if (!FStream) return false;
    const int frameBytes = info.channels * (info.bitsPerSample / 8);
    const int bytes = int(info.Frames()) * frameBytes;
    // The resampler keeps back the last stretch of its input even when
    // flushed: a twentieth of a second of silence behind the sound pushes it
    // all out, and the result is cut to the sound's own length.
    const int padding = info.sampleRate == uint32_t(DeviceRate) ? 0 : int(info.sampleRate / 20) * frameBytes;
    FPadding.assign(size_t(padding), format == AUDIO_U8 ? 0x80 : 0);
    const size_t frames = size_t(uint64_t(info.Frames()) * DeviceRate / info.sampleRate);
    FNext.clear();
    if (FSdl->AudioStreamPut(FStream, info.data, bytes) == 0 &&
        (padding == 0 || FSdl->AudioStreamPut(FStream, FPadding.data(), padding) == 0) &&
        FSdl->AudioStreamFlush(FStream) == 0) {
      FNext.resize(size_t(FSdl->AudioStreamAvailable(FStream)) / sizeof(int16_t));
      const int got = FSdl->AudioStreamGet(FStream, FNext.data(), int(FNext.size() * sizeof(int16_t)));
      FNext.resize(std::min(got > 0 ? size_t(got) / sizeof(int16_t) : 0, frames * DeviceChannels));
    }
    FSdl->AudioStreamClear(FStream);  // nothing of this image leaks into the next
    return true;
  }

  // Makes FNext the sound that plays (an empty one: silence); FNext gets the
  // old sound's buffer back for the next conversion.
  uint64_t Replace(bool loop) {
    std::vector<int16_t> released;  // freed after the lock, not under it
    std::lock_guard lock(FMutex);
    FSound.swap(FNext);
    FNext.clear();
    // A tone's buffer is kept for the next one; a long sound's is given back.
    if (FNext.capacity() > KeptSamples) released.swap(FNext);
    FPosition = 0;
    FLooping = loop;
    FFramesPastEnd = 0;
    if (FSound.empty()) FQuietSince = Clock::now();
    ++FGeneration;
    FEnded.notify_all();
    return FGeneration;
  }

  // Keeper only: the sound that waited for a device that did not open.
  void DropSound() {
    std::lock_guard lock(FMutex);
    FSound.clear();
    FQuietSince = Clock::now();
    ++FGeneration;
    FEnded.notify_all();
  }

  // When the last sound ended, or nothing if one is under way.
  std::optional<Clock::time_point> QuietSince() const {
    std::lock_guard lock(FMutex);
    if (!FSound.empty() || FStreamHead < FStreamSamples.size()) return std::nullopt;
    return FQuietSince;
  }

  // Until the sound's last sample has been heard (or another play replaced
  // it); false if the output went away first, or if its length and the start
  // allowance passed without it: a sound server that hangs stops calling us back.
  bool WaitUntilPlayedOut(uint64_t generation, double seconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(int64_t(seconds * 1000)) + StartAllowance;
    std::unique_lock lock(FMutex);
    const uint64_t closed = FOutputsClosed;
    const bool over = FEnded.wait_until(lock, deadline, [&] {
      return FGeneration != generation || FOutputsClosed != closed ||
             (FSound.empty() && FFramesPastEnd >= FDrainFrames);
    });
    return over && FOutputsClosed == closed;
  }

  static void Callback(void* self, Uint8* stream, int length) {
    static_cast<TSdlSound*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                       length / int(sizeof(int16_t)));
  }

  void Mix(int16_t* out, int samples) {
    const uint32_t volume = FVolume.load();
    const int32_t gain[2] = {int32_t(volume & 0xFFFF), int32_t(volume >> 16)};
    std::lock_guard lock(FMutex);
    int i = 0;
    while (i < samples && !FSound.empty()) {
      if (FPosition == FSound.size()) FPosition = 0;  // only a loop gets here
      out[i] = int16_t(int32_t(FSound[FPosition]) * gain[i & 1] / 65535);
      ++FPosition;
      ++i;
      if (FPosition == FSound.size() && !FLooping) {
        FSound.clear();  // ended: what follows is the silence that pushes it out
        FQuietSince = Clock::now();
      }
    }
    std::memset(out + i, 0, size_t(samples - i) * sizeof(int16_t));
    if (FSound.empty() && FFramesPastEnd < FDrainFrames) {
      FFramesPastEnd += uint64_t(samples - i) / DeviceChannels;
      if (FFramesPastEnd >= FDrainFrames) FEnded.notify_all();
    }
    MixStream(out, samples / DeviceChannels, gain);
  }

  // The stream's next frames added to both channels; the call remembered, so
  // that the clock knows which frames are heard when.
  void MixStream(int16_t* out, int frames, const int32_t gain[2]) {
    const auto now = Clock::now();
    // The first call after a pause of the mixer that the clock went on
    // without: what it remembers of earlier calls no longer counts.
    if (FOutput == TOutput::Open && now - FOutputSign >= StreamStallAllowance) FChunkCount = 0;
    const size_t queued = FStreamSamples.size() - FStreamHead;
    const int taken = int(std::min(queued, size_t(frames)));
    const int16_t* stream = FStreamSamples.data() + FStreamHead;
    for (int f = 0; f < taken; ++f)
      for (int c = 0; c < DeviceChannels; ++c) {
        int16_t& sample = out[f * DeviceChannels + c];
        sample = Saturated(int32_t(sample) + int32_t(stream[f]) * gain[c] / 65535);
      }
    TMixChunk& chunk = FChunks[(FChunkFirst + FChunkCount) % FChunks.size()];
    if (FChunkCount == FChunks.size())
      FChunkFirst = (FChunkFirst + 1) % FChunks.size();
    else
      ++FChunkCount;
    chunk = TMixChunk{FMixed, StreamRead(), uint32_t(frames), uint32_t(taken)};
    FMixed += uint64_t(frames);
    FStreamHead += size_t(taken);
    if (taken > 0 && FStreamHead == FStreamSamples.size()) FQuietSince = now;
    FOutputSign = now;
  }

  // --- The stream's clock (under FMutex) -----------------------------------

  uint64_t StreamRead() const { return FStreamEnd - (FStreamSamples.size() - FStreamHead); }

  // A device is being opened from now (takes FMutex). An open already under
  // way keeps its start: the clock's grace is counted from there.
  void MarkOpening() {
    std::lock_guard mixing(FMutex);
    if (FOutput != TOutput::None) return;
    FOutput = TOutput::Opening;
    FOutputSign = Clock::now();
    FChunkCount = 0;
  }

  bool MixerLive(Clock::time_point now) const {
    switch (FOutput) {
      case TOutput::Opening:
        return now - FOutputSign < StreamOpenGrace;
      case TOutput::Open:
        return now - FOutputSign < StreamStallAllowance;
      case TOutput::None:
        break;
    }
    return false;
  }

  // What the mixer's recent calls say is being heard now: the frame mixed
  // the latency ago, moved on in real time since the last call, at most by
  // that call's length.
  uint64_t MixerHeard(Clock::time_point now) const {
    if (FChunkCount == 0) return FHeard;  // nothing mixed yet: the clock waits
    const TMixChunk& last = FChunks[(FChunkFirst + FChunkCount - 1) % FChunks.size()];
    const double since = std::chrono::duration<double>(now - FOutputSign).count();
    const int64_t moved = std::min(int64_t(since * DeviceRate), int64_t(last.frames));
    const int64_t heard = int64_t(FMixed) - int64_t(FStreamLatencyFrames) + moved;
    for (size_t k = FChunkCount; k-- > 0;) {
      const TMixChunk& chunk = FChunks[(FChunkFirst + k) % FChunks.size()];
      if (heard >= int64_t(chunk.mixed))
        return chunk.stream + std::min(uint64_t(heard) - chunk.mixed, uint64_t(chunk.streamFrames));
    }
    return FChunks[FChunkFirst].stream;
  }

  // The clock at now. Without a live mixer it runs in real time from where
  // it was, over what is queued, and what it passes is dropped unheard.
  uint64_t StreamHeard(Clock::time_point now) {
    const bool live = MixerLive(now);
    uint64_t heard = FHeard;
    if (live) {
      heard = std::max(heard, MixerHeard(now));
    } else {
      if (FMixerLive) FWallFrame = FHeard, FWallTime = now;  // real time from here on
      const auto passed = std::chrono::duration<double>(now - FWallTime).count();
      heard = std::max(heard, std::min(FWallFrame + uint64_t(passed * DeviceRate), FStreamEnd));
      if (heard == FStreamEnd) FWallFrame = FStreamEnd, FWallTime = now;  // dry: a new block starts when queued
      const uint64_t read = StreamRead();
      if (heard > read) {
        FStreamHead += size_t(heard - read);
        if (FStreamHead == FStreamSamples.size()) FQuietSince = now;
      }
    }
    FMixerLive = live;
    FHeard = heard;
    return heard;
  }

  // Conversion, on the playing thread: FNext, FStream, FPadding.
  std::mutex FConvertMutex;
  struct TStreamSource {
    SDL_AudioFormat format;
    uint8_t channels;
    int rate;
    bool operator==(const TStreamSource&) const = default;
  };
  SDL_AudioStream* FStream = nullptr;
  TStreamSource FStreamSource{};
  std::vector<int16_t> FNext;
  std::vector<uint8_t> FPadding;

  // The mixer's state, shared with SDL's audio thread.
  mutable std::mutex FMutex;
  std::condition_variable FEnded;
  std::vector<int16_t> FSound;  // what plays, already at the device's format
  size_t FPosition = 0;
  bool FLooping = false;
  uint64_t FGeneration = 0;
  uint64_t FFramesPastEnd = 0;  // silence mixed since the sound ended
  uint64_t FDrainFrames = 0;
  uint64_t FOutputsClosed = 0;
  Clock::time_point FQuietSince = Clock::now();
  std::atomic<uint32_t> FVolume{0xFFFFFFFFu};  // the device starts at full volume

  // A stream block being converted, kept from block to block.
  std::mutex FStreamConvertMutex;
  std::vector<int16_t> FStreamBlock;

  // The stream, shared with the mixer as well.
  std::vector<int16_t> FStreamSamples;  // queued mono samples, the next one at FStreamHead
  size_t FStreamHead = 0;
  uint64_t FStreamEnd = 0;  // the number of the frame that is queued next
  uint64_t FHeard = 0;      // the clock as last read: it never goes back
  enum class TOutput : uint8_t { None, Opening, Open };
  TOutput FOutput = TOutput::None;
  Clock::time_point FOutputSign{};  // the open began, ended, or the mixer's last call
  bool FMixerLive = false;          // as last judged by the clock
  uint64_t FStreamLatencyFrames = 0;
  // The mixer's recent calls: which stream frames each took.
  struct TMixChunk {
    uint64_t mixed;   // frames the mixer had made before this call
    uint64_t stream;  // the stream's first frame in it
    uint32_t frames, streamFrames;
  };
  std::array<TMixChunk, 32> FChunks{};
  size_t FChunkFirst = 0, FChunkCount = 0;
  uint64_t FMixed = 0;
  // Where the clock runs in real time: at FWallFrame at FWallTime.
  uint64_t FWallFrame = 0;
  Clock::time_point FWallTime{};

  // The device's state, shared with the keeper.
  std::mutex FDeviceMutex;
  std::condition_variable FDeviceWake;     // to the keeper
  std::condition_variable FDeviceChanged;  // from the keeper
  std::thread FKeeper;
  const TSdlAudioLibrary* FSdl = nullptr;
  int FPulseLatencyFrames = 0;
  SDL_AudioDeviceID FDevice = 0;
  bool FQuit = false;
  bool FKeeperEnded = false;
  bool FRequest = false;  // a sound wants the device
  bool FCheck = false;    // look whether the open device is still there
  uint64_t FAttempts = 0;
  Clock::time_point FNextAttempt{};
  bool FLibraryMissing = false;
  bool FMissingSaid = false;
  bool FLostSaid = false;
};

}  // namespace

TSoundSystem& SdlSoundSystem() {
  // Never destroyed (see Shutdown); ended when the process ends.
  static TSdlSound* const sound = new TSdlSound;
  static const bool shutdownAtExit = std::atexit([] { sound->Shutdown(); }) == 0;
  (void)shutdownAtExit;
  return *sound;
}

}  // namespace platform
