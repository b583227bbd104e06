// A preload library for measuring a window's pace from outside: it wraps the ways a window shows
// a frame, SDL_RenderPresent, SDL_UpdateWindowSurface and SDL_UpdateWindowSurfaceRects (a frame
// of which only a band changed), notes the monotonic time of every call, and at exit writes the
// times (microseconds, one per line) to the file named by PRESENT_TIMES_FILE. The program itself
// is unchanged; bench/intro_figures.py and bench/generator_window_figures.py load it with
// LD_PRELOAD.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Never destroyed, so that it outlives the writer at exit.
std::vector<long long>& Times() {
  static auto* times = new std::vector<long long>();
  return *times;
}

long long NowMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

struct WriteAtExit {
  ~WriteAtExit() {
    const char* path = std::getenv("PRESENT_TIMES_FILE");
    if (path == nullptr) return;
    if (FILE* out = std::fopen(path, "w")) {
      for (long long t : Times()) std::fprintf(out, "%lld\n", t);
      std::fclose(out);
    }
  }
} write_at_exit;

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
  using Present = void (*)(void*);
  static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  Times().push_back(NowMicros());
  next(renderer);
}

extern "C" int SDL_UpdateWindowSurface(void* window) {
  using Update = int (*)(void*);
  static const auto next = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  Times().push_back(NowMicros());
  return next(window);
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  using Update = int (*)(void*, const void*, int);
  static const auto next =
      reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  Times().push_back(NowMicros());
  return next(window, rects, count);
}
