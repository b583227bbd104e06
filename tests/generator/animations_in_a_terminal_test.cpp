// The generator's animations as a terminal shows them: whole runs on the scripted host, each frame
// drawn by the text presenter for a terminal that shifts rows (ICH, DCH) into a model terminal.
// At every frame the model must show what a fresh presenter draws of that frame whole: the
// title's band rotating, and a form's logo sliding while its frames change shade and colour.
#include <gtest/gtest.h>

#include <string>

#include "generator/app/program_sequence.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/present/terminal/text_presenter.h"
#include "pc/program_runner.h"
#include "tests/pc/terminal_model.h"

namespace {

using pc_test::TerminalModel;

const pc::TerminalCaps kShifting{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, "", true};

// Whether the bytes hold a control sequence ESC [ digits final.
bool HasSequence(const std::string& bytes, char final_byte) {
  for (std::size_t i = bytes.find("\x1b["); i != std::string::npos;
       i = bytes.find("\x1b[", i + 1)) {
    std::size_t end = i + 2;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end < bytes.size() && bytes[end] == final_byte) return true;
  }
  return false;
}

class ModelTerminalHost : public pc::ScriptedHost {
 public:
  void PresentText(const pc::TextScreen& screen) override {
    ScriptedHost::PresentText(screen);
    std::string out;
    presenter_.Render(screen, true, {}, out);
    terminal_.Feed(out);
    shifts += HasSequence(out, '@') && HasSequence(out, 'P');
    ++frames;
    std::string whole;
    pc::TextPresenter(kShifting).Render(screen, true, {}, whole);
    TerminalModel expected(pc::kTextColumns, pc::kTextRows);
    expected.Feed(whole);
    for (int row = 0; row < pc::kTextRows; ++row) {
      for (int column = 0; column < pc::kTextColumns; ++column) {
        const pc_test::ModelCell& shown = terminal_.At(column, row);
        const pc_test::ModelCell& drawn = expected.At(column, row);
        const bool same = shown.glyph == drawn.glyph && shown.bg == drawn.bg &&
                          (drawn.glyph == U' ' || shown.fg == drawn.fg);
        if (!same && wrong_cells++ < 5) {
          ADD_FAILURE() << "frame " << frames << ": cell " << column << ", " << row;
        }
      }
    }
    if (!terminal_.faults.empty()) ADD_FAILURE() << "frame " << frames << ": "
                                                 << terminal_.faults.front();
    terminal_.faults.clear();
  }

  int frames = 0;
  int shifts = 0;  // frames that moved cells with ICH and DCH
  int wrong_cells = 0;

 private:
  pc::TextPresenter presenter_{kShifting};
  TerminalModel terminal_{pc::kTextColumns, pc::kTextRows};
};

TEST(AnimationsInATerminalTest, EveryFrameShowsTheScreenWhenRowsAreShifted) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"the title's band", "2x"},
      {"the personal form idling", std::string("2x \0P\r", 6)},  // role, load, title key, form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelTerminalHost host;
    host.Type(c.keys).LimitTime(4'000'000);
    try {
      pc::RunProgram(host, GeneratorMain);
    } catch (const pc::ScriptExhausted&) {
    }
    EXPECT_GT(host.frames, 250);
    EXPECT_GT(host.shifts, 100) << "the slid rows are shifted";
    EXPECT_EQ(host.wrong_cells, 0);
  }
}

}  // namespace
