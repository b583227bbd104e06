// The forms' idle animation: while a form waits for a key, the block-letter logo in rows 2 to 6
// slides 40 columns right and back, the frames swap their dark and bright shades every fifth
// step, and after every third sweep all of them change to the next colour pair (blue, red,
// magenta, grey, blue again).
//
// Its state is Application.IdlePhase (1 right, 2 left, 3 colour step, anything else: start
// afresh), IdleStep (the next step of the phase, 1..41) and IdleCycle (sweeps done, mod 12), so a
// call that returns for a key resumes where it stopped on the next call.
#pragma once

// Runs until a key (or a break request) is waiting and returns without reading it. The keyboard
// is looked at after each step, so a step once begun is always finished: a key is noticed within
// one shift (ten 1 ms pauses at divisor 7) plus one recolouring pass.
void IdleAnimation();

// Puts the animation at its start: logo in place, blue on screen, the first right shift next.
// Called each time a form opens, right after its stored screen is drawn.
void ResetIdleAnimation();
