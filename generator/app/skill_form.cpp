// The skill form; see skill_form.h.
//
// Every question is drawn from column 6 as blue first letter, light blue second letter, white
// rest and a dark grey middle dot, all on light grey. The dot is the entry's marker cell, so its
// column is 6 plus the question's length, and the answer behind it may reach column 75.
#include "generator/app/skill_form.h"

#include <array>
#include <string>
#include <string_view>

#include "generator/app/application.h"
#include "generator/app/form_fields.h"
#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"

namespace {

constexpr int kRoleQuestionCount = 5;
constexpr int kQuestionColumn = 6;
constexpr int kLastAnswerColumn = 75;
constexpr int kReferencesRow = 19;
constexpr std::uint8_t kFreeLineColumn = 6;
constexpr std::uint8_t kFreeLineLength = 68;

constexpr std::string_view kCommonQuestion = "Other current affiliations";
constexpr std::string_view kReferencesHeading =
    "Write any references, why you want to join, & other relevant info. below";

// Questions 2 to 6, by role.
constexpr std::array<std::array<std::string_view, kRoleQuestionCount>, 6> kRoleQuestions = {{
    {"How long have you been making ANSI's?", "Average time spent on an ANSI?",
     "Average time spent on ANSI art per month?", "Do you do ANSI animation also?",
     "Program(s) used to edit your ANSI's?"},
    {"How long have you been coding?", "Average time spent coding each program?",
     "Average time spent coding per month?", "What type of programs do you usually write?",
     "What languages do you code in?"},
    {"How long have you been making MOD's?", "Average time spent on a MOD?",
     "Average time spent on MOD composing per month?", "What type of music do you usually compose?",
     "Program(s) used to edit your MOD's?"},
    {"How long have you been making VGA Artwork?", "Average time spent on each VGA?",
     "Average time spent on VGA's per month?", "What is your graphics card type and resolution?",
     "Program(s) used to edit your VGA's?"},
    {"How long have you been writing?", "Average time spent on each LIT?",
     "Average time spent on writing per month?",
     "Highest level of english class that you've taken?",
     "Do you do artwork to compliment your writing?"},
    {"Modem type and speed?", "How often do you call LD?", "Do you have InterNet access?",
     "How many area codes do you call?", "What type of boards do you call?"},
}};

// The markup of a question: background light grey, the letters coloured, the dot behind.
std::string QuestionMarkup(std::string_view question) {
  std::string source = "{h}{1}";
  source += question[0];
  source += "{9}";
  source += question[1];
  source += "{F}";
  source += question.substr(2);
  source += "{8}·";
  return Markup(source);
}

SkillQuestion Question(std::string_view question) {
  const int column = kQuestionColumn + static_cast<int>(question.size());
  return {QuestionMarkup(question), static_cast<std::uint8_t>(column),
          static_cast<std::uint8_t>(kLastAnswerColumn - 1 - column)};
}

void SetSkillQuestions() {
  auto& questions = Application.SkillQuestions;
  questions[0] = Question(kCommonQuestion);
  const auto& role_questions = kRoleQuestions[Application.Role - 1];
  for (int k = 0; k < kRoleQuestionCount; ++k) questions[1 + k] = Question(role_questions[k]);
  for (int k = 1 + kRoleQuestionCount; k < kAnswerCount; ++k) {
    questions[k].Column = kFreeLineColumn;
    questions[k].MaxLength = kFreeLineLength;
  }
}

// Entry i (1-based) stands on row 9 + i for the questions and 13 + i for the free lines.
int EntryRow(int entry) { return entry <= 6 ? 9 + entry : 13 + entry; }

}  // namespace

void SkillForm() {
  SetSkillQuestions();
  for (int entry = 1; entry <= 6; ++entry) {
    MoveCursor(kQuestionColumn, EntryRow(entry));
    WriteMarkup(Application.SkillQuestions[entry - 1].Prompt);
  }
  MoveCursor(kQuestionColumn, kReferencesRow);
  WriteMarkup(QuestionMarkup(kReferencesHeading));

  std::array<FormField, kAnswerCount> fields{};
  for (int entry = 1; entry <= kAnswerCount; ++entry) {
    const SkillQuestion& question = Application.SkillQuestions[entry - 1];
    fields[entry - 1] = {EntryRow(entry), question.Column, question.MaxLength};
  }
  RunFormFields(fields, Application.SkillAnswers);
}
