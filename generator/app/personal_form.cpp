// The personal form; see personal_form.h.
#include "generator/app/personal_form.h"

#include <array>

#include "generator/app/application.h"
#include "generator/app/form_fields.h"

namespace {

// The marker stands on the screen's middle dot behind each label. An answer may reach column 36
// in the upper box (fields 1 to 5) and column 75 in the lower box (fields 6 to 10).
constexpr std::array<FormField, kAnswerCount> kPersonalFields = {{
    {10, 11, 24},  // Alias
    {11, 15, 20},  // Real Name
    {12, 19, 16},  // Date of Birth
    {13, 11, 24},  // Phone
    {14, 14, 21},  // Data/BBS
    {18, 13, 61},  // Address
    {19, 16, 58},  // City State
    {20, 23, 51},  // Do you run a BBS?
    {21, 35, 39},  // If so, list the name & number
    {22, 36, 38},  // How long have you been BBSing?
}};

}  // namespace

void PersonalForm() { RunFormFields(kPersonalFields, Application.PersonalAnswers); }
