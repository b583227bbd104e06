# The whole application typed in an 80 x 24 terminal, as a stock xterm or a tmux pane in an
# 80 x 25 window has: every prompt, the menu's selection and each answer are on the screen when
# they are used, and the file saved is the same as at 80 x 25.
source "$(dirname "$0")/tmux_driver.bash"
source "$(dirname "$0")/tmux_application.bash"
e2e_start_shell 80 24
fill_whole_application
check_application_file
echo "ok"
