// A scripted host that keeps every VGA frame it is shown, with its virtual time, and remembers
// whether the last thing presented was the text screen; and the frame number of a virtual time,
// for counting retraces.
#pragma once

#include <vector>

#include "pc/host/scripted/scripted_host.h"
#include "pc/vga/retrace_clock.h"

namespace intro_test {

struct ShownFrame {
  pc::Micros at = 0;
  pc::VgaState vga{};
};

class RecordingHost : public pc::ScriptedHost {
 public:
  void PresentVga(const pc::VgaState& vga) override {
    ScriptedHost::PresentVga(vga);
    frames.push_back(ShownFrame{NowMicros(), vga});
    text_shown_last = false;
  }
  void PresentText(const pc::TextScreen& screen) override {
    ScriptedHost::PresentText(screen);
    text_shown_last = true;
  }
  // The retrace the clock stands in now.
  std::int64_t Frame() { return pc::FrameAt(NowMicros()); }

  std::vector<ShownFrame> frames;
  bool text_shown_last = false;
};

}  // namespace intro_test
