// The raw baseline of bench/startup.sh: SDL and OpenGL alone open an 800 x 600 window, clear it and
// present one frame, with none of the game. Prints the seconds from the start of main to the end of
// that frame's swap.
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
  auto start = std::chrono::steady_clock::now();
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
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
