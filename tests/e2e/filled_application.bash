# The whole generator driven as an applicant would, for the end-to-end tests of every terminal
# size: the role, the title, both forms filled field by field from the menu, the abbreviation and
# the last key; every prompt, the menu's selection and each answer typed must be on the screen
# when it is used. Source it after tmux_driver.bash and start the shell first; then call
# fill_whole_application, and check_application_file for the file on disk.
command -v iconv >/dev/null || { echo "iconv missing: skipped"; exit 77; }

personal=("Pale Heron" "Sam Pale" "03/14/1976" "(612) 555-0199" "Heron's Roost"
          "12 Birch Lane" "Duluth, MN" "Yes" "Heron's Roost (612) 555-0101" "Four years")
skill=("None" "Six years" "Two weeks" "Forty hours" "Demos and intros" "Pascal and assembly"
       "Ask Tarnwick, he has seen my code." "I want to release with a real group." ""
       "Greets to all!")

# Types each answer into its field: Enter edits, Enter ends the edit, Down goes to the next.
# Each answer must show on the screen as it is typed.
fill_form() {
  for answer in "$@"; do
    e2e_keys Enter
    if [ -n "$answer" ]; then
      e2e_type "$answer"
      e2e_wait_for "$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$answer")" >/dev/null ||
        fail "the answer '$answer' was not shown"
    fi
    e2e_keys Enter Down
  done
  sleep 0.3  # let Escape stand alone, not as the start of an escape sequence
  e2e_keys Escape
  sleep 0.3
}

fill_whole_application() {
  e2e_run "$GENERATOR"
  e2e_wait_for 'Your selection \(1 - 6\) \?' || fail "no role prompt"
  e2e_type "2"
  e2e_wait_for 'Press any key to load the program\.' || fail "no confirmation"
  e2e_keys Space
  e2e_wait_for 'Press a key to Continue' || fail "no title"
  e2e_keys Space
  e2e_wait_for 'UP, .* DOWN, .* SELECT' || fail "no menu"
  e2e_wait_for '» Info File «' || fail "no selection on the first entry"

  e2e_keys Down
  e2e_wait_for '» Personal Infoform «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'Use the Arrow Keys' || fail "no personal form"
  fill_form "${personal[@]}"
  e2e_wait_for 'Personal Infoform \[Mandatory\]: Filled' || fail "personal form not marked filled"

  e2e_keys Down
  e2e_wait_for '» Skill Infoform «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'Write any references' || fail "no skill form"
  fill_form "${skill[@]}"
  e2e_wait_for 'Skill Infoform \[Mandatory\]: Filled' || fail "skill form not marked filled"

  e2e_keys Down
  e2e_wait_for '» Exit «' || fail "the selection did not move"
  e2e_keys Enter
  e2e_wait_for 'What abbreviation do you choose\?' || fail "no abbreviation prompt"
  e2e_type "ph"
  e2e_wait_for 'What abbreviation do you choose\? ph' || fail "the abbreviation was not shown"
  e2e_keys Enter
  e2e_wait_for 'file PH-CODER\.APP, and' || fail "closing screen does not name the file"
  e2e_wait_for 'Press a key to return to DOS\.' || fail "no last prompt"
  e2e_keys Space
  code="$(e2e_exit_code)"
  [ "$code" = 0 ] || fail "exit code $code"
}

# The application file on disk must match the answers byte for byte.
check_application_file() {
  local expected="$E2E_WORK_DIR/expected"
  sed 's/$/\r/' <<'TEXT' | iconv -f UTF-8 -t CP437 >"$expected"

 Marrowlight, membership application
   Generated with KESTO v1.1, coded by Tarnwick.
   Notice (18 January 1994): Corvantis is an affiliate of MLT.
   Notice (18 January 1994): this form belongs to Marrowlight.

 -────────────────---────────────────---────────────────---────────────────--
   Alias                           - Pale Heron
   Real Name                       - Sam Pale
   Age                             - 03/14/1976
   Phone                           - (612) 555-0199
   Data/BBS                        - Heron's Roost
   Address                         - 12 Birch Lane
   City, State                     - Duluth, MN
   Do you run a BBS?               - Yes
   If so, List the Name and Number - Heron's Roost (612) 555-0101
   How long have you been BBSing?  - Four years
 -────────────────---────────────────---────────────────---────────────────--
   Other current affiliations                   - None
   How long have you been coding?               - Six years
   Average time spent coding each program?      - Two weeks
   Average time spent coding per month?         - Forty hours
   What type of programs do you usually write?  - Demos and intros
   What languages do you code in?               - Pascal and assembly
   Write any references, why you want to join, & other relevant info. below
   - Ask Tarnwick, he has seen my code.
   - I want to release with a real group.
   - 
   - Greets to all!
 -────────────────---────────────────---────────────────---────────────────--

   NOTE TO APPLICANT: Please upload this file in a message to one of the
                      Senior Members of MLT at our World Headquarters, the
                      Vellmarsh BBS.
                      You may upload it to the transfer section also.
                      If Vellmarsh is long distance to you, then you will
                      have to get it to one of the members listed above at one
                      our other distribution sites.  Here are the BBS Numbers:

     Vellmarsh .............. (612) 555-0143 ... WHQ
     Cindervault ............ (708) 555-0188 ... Distribution Site
     Oakhollow .............. (313) 555-0127 ... Member Board

                                 -──-- EOF -──--
TEXT
  cmp "$expected" "$E2E_WORK_DIR/ph-CODER.APP" || {
    diff <(iconv -f CP437 -t UTF-8 "$expected") <(iconv -f CP437 -t UTF-8 "$E2E_WORK_DIR/ph-CODER.APP")
    fail "the application file differs"
  }
}
