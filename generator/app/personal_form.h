// The personal form: ten fixed questions (alias, real name, date of birth, phone, Data/BBS,
// address, city and state, whether the applicant runs a board, its name and number, how long
// they have been calling boards), answered into Application.PersonalAnswers.
#pragma once

// Runs the form's marker-and-edit loop until Escape. The caller has just shown
// PersonalFormScreen and reset the idle animation; the screen's labels and dots are the form.
void PersonalForm();
