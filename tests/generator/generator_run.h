// Helpers for the generator's whole-program runs on the scripted host: the key codes the screens
// react to, the keys that lead from the start to the menu, and a run that stops where the script
// runs out, keeping the screen as the program left it.
#pragma once

#include <string>

#include "generator/app/program_sequence.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_runner.h"

namespace generator_run {

inline const std::string kUp("\0H", 2);
inline const std::string kDown("\0P", 2);
inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";

inline std::string Repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// Role, the key that loads the program, the title's key: the next key goes to the menu.
inline pc::ScriptedHost& TypeToMenu(pc::ScriptedHost& host, char role = '2') {
  return host.Type(std::string(1, role)).Type("x").Type(" ");
}

// Menu keys that open an entry (1 Info File, 2 Personal, 3 Skill, 4 Exit) from entry 1.
inline std::string OpenEntry(int entry) { return Repeat(kDown, entry - 1) + kEnter; }

struct Run {
  bool ended = false;  // the program ended (rather than the script running out)
  int exit_code = -1;
  pc::TextScreen screen{};
  pc::Micros ended_at = 0;  // virtual time when the run stopped
};

// Runs the generator until it ends or the script runs out.
inline Run RunGenerator(pc::ScriptedHost& host) {
  Run run;
  try {
    run.exit_code = pc::RunProgram(host, GeneratorMain).code;
    run.ended = true;
  } catch (const pc::ScriptExhausted&) {
  }
  run.screen = pc::Text();
  run.ended_at = host.NowMicros();
  return run;
}

}  // namespace generator_run
