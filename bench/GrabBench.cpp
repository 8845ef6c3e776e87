// A full desktop shot of the primary screen into the 24-bit pixel store, as the resident
// program takes it (one connection, the shared-memory segment reused), through shared memory
// and through the socket; and `import -window root` writing raw pixels beside them.
// Needs a display; bench/compare-grabs runs it in a private session and prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "capture/ScreenGrabber.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11ScreenPixels.h"
#include "platform/x11/X11WindowSystem.h"

namespace {

using namespace morvane;

void GrabDesktop(benchmark::State& state, X11ScreenPixels::Transport transport) {
  X11Display display;
  X11WindowSystem windows(display);
  X11ScreenPixels screen(display, transport);
  TScreenGrabber shot(windows, screen);
  shot.IncludeMouseCursor = false;
  for (auto _ : state) {
    TBitmap image = shot.TakeShot();
    if (image.isEmpty()) state.SkipWithError("the desktop shot is empty");
    benchmark::DoNotOptimize(image.pixelStore().data());
  }
}
BENCHMARK_CAPTURE(GrabDesktop, SharedMemory, X11ScreenPixels::Transport::SharedMemory)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GrabDesktop, Socket, X11ScreenPixels::Transport::Socket)
    ->Unit(benchmark::kMillisecond);

void ImportWindowRoot(benchmark::State& state) {
  for (auto _ : state) {
    if (std::system("import -window root rgb:/dev/null") != 0) {
      state.SkipWithError("import -window root failed");
    }
  }
}
BENCHMARK(ImportWindowRoot)->Unit(benchmark::kMillisecond);

}  // namespace
