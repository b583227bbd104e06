# The real generator in an 80 x 25 tmux terminal, driven as an applicant would: the role, the
# title, both forms filled field by field from the menu, the abbreviation and the last key. The
# application file on disk must match byte for byte, and the exit code must be 0.
source "$(dirname "$0")/tmux_driver.bash"
source "$(dirname "$0")/tmux_application.bash"
e2e_start_shell
fill_whole_application
check_application_file
echo "ok"
