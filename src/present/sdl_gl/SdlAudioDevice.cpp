#include "present/sdl_gl/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include "present/audio/AudioClip.h"

namespace romp {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// With no sound card ALSA prints a dozen lines of its own to stderr, none saying more than the
// one error SDL hands back. Its error handler belongs to the library (one per process), so the
// copy SDL is about to load gets a silent one first; the library stays loaded, as SDL keeps it.
// Without ALSA there is nothing to silence.
void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) SilenceAlsa();
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() { SDL_CloseAudioDevice(id_); }

int SdlAudioDevice::queuedFrames() const {
  return static_cast<int>(SDL_GetQueuedAudioSize(id_) / sizeof(float));
}

void SdlAudioDevice::Submit(const float* frames, int count) {
  SDL_QueueAudio(id_, frames, static_cast<Uint32>(count) * sizeof(float));
}

void SdlAudioDevice::SetPaused(bool paused) { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

}  // namespace romp
