#include "present/sdl_gl/SdlAudioDevice.h"

#include <SDL.h>

#include "present/audio/AudioClip.h"

namespace romp {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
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
