// The generator's one block of global state, the Application record, and the fixed role table.
// Everything the applicant enters lives here for the whole run; the save step reads it at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kAnswerCount = 10;

// One line of the skill form: its markup prompt, the column of its marker, the longest answer.
struct SkillQuestion {
  std::string Prompt;
  std::uint8_t Column = 0;
  std::uint8_t MaxLength = 0;
};

struct ApplicationRecord {
  std::uint8_t IdleCycle = 0;
  std::uint8_t IdlePhase = 0;
  std::uint8_t IdleStep = 0;
  std::uint8_t DelayDivisor = 0;
  std::uint8_t Role = 0;  // 1..6 once chosen
  std::array<std::string, kAnswerCount> PersonalAnswers{};  // entry n at index n - 1
  std::array<std::string, kAnswerCount> SkillAnswers{};
  std::array<SkillQuestion, kAnswerCount> SkillQuestions{};
};

// The single instance, seen by every step of the run.
extern ApplicationRecord Application;

// Puts the whole block back to its zero start.
void ResetApplication();

enum RoleNumber : std::uint8_t {
  AnsiArtist = 1,
  Coder = 2,
  Musician = 3,
  VgaArtist = 4,
  LitWriter = 5,
  Courier = 6,
};

struct RoleEntry {
  const char* MenuLabel;          // as listed at role selection
  const char* ConfirmationWords;  // markup written after "... as a"
  const char* FileSuffix;
};

// Row r - 1 describes role r.
extern const std::array<RoleEntry, 6> RoleTable;

const RoleEntry& CurrentRole();
