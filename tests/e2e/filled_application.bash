# The application both end-to-end fills type: the answers of the two forms, the way a form is
# filled field by field, and the application file those answers must give, byte for byte.
# Source it from a test script.

APPLICATION_PERSONAL=("Pale Heron" "Sam Pale" "03/14/1976" "(612) 555-0199" "Heron's Roost"
                      "12 Birch Lane" "Duluth, MN" "Yes" "Heron's Roost (612) 555-0101"
                      "Four years")
APPLICATION_SKILL=("None" "Six years" "Two weeks" "Forty hours" "Demos and intros"
                   "Pascal and assembly" "Ask Tarnwick, he has seen my code."
                   "I want to release with a real group." "" "Greets to all!")

# Types each answer into its field with the given key and text functions: Enter edits, Enter ends
# the edit, Down goes to the next; Escape returns to the menu. The caller waits for the menu
# before its next key, so in a terminal nothing follows the Escape soon enough to be taken as the
# rest of an escape sequence.
#   fill_form KEYS_FUNCTION TYPE_FUNCTION ANSWER...
fill_form() {
  local keys="$1" type="$2"
  shift 2
  for answer in "$@"; do
    "$keys" Enter
    [ -n "$answer" ] && "$type" "$answer"
    "$keys" Enter Down
  done
  "$keys" Escape
}

# Writes the application file the answers give (PH-CODER.APP for the abbreviation ph) to a file.
write_expected_application() {
  sed 's/$/\r/' <<'TEXT' | iconv -f UTF-8 -t CP437 >"$1"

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
}
