// Sanitizer builds: a program whose audio callback, run by the mixer on SDL's audio thread, loses
// memory on purpose, so that a test can show that leaks of our own there are found too: every such
// stack passes through SDL and SDL_mixer, which the suppressions must not let through as a whole.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<int> calls{0};

// A block whose only pointer is dropped, as a forgotten delete in a mixing callback would drop it.
void LeakingPostMix(void*, Uint8* stream, int bytes) {
  if (calls.load() == 0) {
    char* volatile block = new char[48];
    std::memset(block, 0, 48);
    std::memcpy(stream, block, static_cast<size_t>(bytes) < 48 ? static_cast<size_t>(bytes) : 48);
    block = nullptr;
  }
  calls.fetch_add(1);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::printf("no audio device: %s\n", SDL_GetError());
    return 1;
  }
  Mix_SetPostMix(&LeakingPostMix, nullptr);
  // The callback runs on the audio thread; wait for it, a few seconds at most.
  for (int waited = 0; calls.load() < 2 && waited < 5000; waited += 10) {
    SDL_Delay(10);
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::printf("the audio callback ran %d times on the driver \"%s\"\n", calls.load(), driver ? driver : "");
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_Quit();
  return calls.load() >= 2 ? 0 : 1;
}
