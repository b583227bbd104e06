// The skill form: one question common to every role, five of the applicant's role and four free
// lines for references and remarks, answered into Application.SkillAnswers.
#pragma once

// Sets Application.SkillQuestions for the current role, writes the six questions and the
// references heading over SkillFormScreen, then runs the form's marker-and-edit loop until
// Escape. The caller has just shown SkillFormScreen and reset the idle animation.
void SkillForm();
