// The raw baseline of bench/startup.sh: SDL and OpenGL alone open an 800 x 600 window, clear it and
// present one frame, with none of the game. Prints the seconds from the start of main to the end of
// that frame's swap.
//   first_frame_baseline                     the first frame only
//   first_frame_baseline <frames> [<quads>]  then goes on to <frames> frames in all, each drawing <quads>
//                                            quads (2000 unless given) from client arrays, one draw a
//                                            quad, as the game's device draws; prints the resident memory
//                                            at frame 1000 and at the last frame
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The resident memory in KiB, from /proc/self/status; -1 when it cannot be read.
long ResidentKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return -1;
  }
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kib;
}

// Quads of 8 x 8 pixels spread over the window, as x, y pairs for triangle strips, with a colour each.
void MakeQuads(int quads, std::vector<float>& positions, std::vector<unsigned char>& colors) {
  positions.clear();
  colors.clear();
  for (int i = 0; i < quads; ++i) {
    float x = static_cast<float>((i * 37) % 792), y = static_cast<float>((i * 53) % 592);
    const float corners[8] = {x, y, x + 8, y, x, y + 8, x + 8, y + 8};
    positions.insert(positions.end(), corners, corners + 8);
    for (int corner = 0; corner < 4; ++corner) {
      const unsigned char rgba[4] = {static_cast<unsigned char>(i), static_cast<unsigned char>(i >> 3), 160, 200};
      colors.insert(colors.end(), rgba, rgba + 4);
    }
  }
}

// The frames after the first. The same rule as the game's device: on SDL's offscreen driver a swap does
// nothing, so the frame is finished before it, or the driver's queued draws pile up frame after frame.
void RunFrames(SDL_Window* window, long frames, int quads) {
  const bool finishBeforeSwap = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  std::vector<float> positions;
  std::vector<unsigned char> colors;
  MakeQuads(quads, positions, colors);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 800, 0, 600, -1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  for (long frame = 2; frame <= frames; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < quads; ++i) {
      glVertexPointer(2, GL_FLOAT, 0, &positions[static_cast<size_t>(i) * 8]);
      glColorPointer(4, GL_UNSIGNED_BYTE, 0, &colors[static_cast<size_t>(i) * 16]);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    if (finishBeforeSwap) {
      glFinish();
    }
    SDL_GL_SwapWindow(window);
    if (frame == 1000) {
      std::printf("rss_kib_at_frame_1000 %ld\n", ResidentKib());
    }
  }
  std::printf("frames %ld\nrss_kib_at_end %ld\n", frames, ResidentKib());
}

}  // namespace

int main(int argc, char** argv) {
  auto start = std::chrono::steady_clock::now();
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
  const int quads = argc > 2 ? static_cast<int>(std::strtol(argv[2], nullptr, 10)) : 2000;
  if (frames < 1 || quads < 0) {
    std::fprintf(stderr, "usage: %s [<frames> [<quads per frame>]]\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "%s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  glFinish();
  std::printf("first_frame_seconds %.6f\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (frames > 1) {
    RunFrames(window, frames, quads);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
