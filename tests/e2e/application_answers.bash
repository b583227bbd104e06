# The answers the end-to-end runs type into the two forms, in field order, as bash arrays; read
# by the tmux runs (source it) and the door run (tests/e2e/door_caller.py).
personal=("Pale Heron" "Sam Pale" "03/14/1976" "(612) 555-0199" "Heron's Roost"
          "12 Birch Lane" "Duluth, MN" "Yes" "Heron's Roost (612) 555-0101" "Four years")
skill=("None" "Six years" "Two weeks" "Forty hours" "Demos and intros" "Pascal and assembly"
       "Ask Tarnwick, he has seen my code." "I want to release with a real group." ""
       "Greets to all!")
