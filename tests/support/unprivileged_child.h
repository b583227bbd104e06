// Runs part of a test in a child process as a user whom permissions bind, so that a directory
// that takes no new file refuses one in the test as it does for an applicant: as `nobody` when
// the tests run as root (as in CI), where root's rights would pass every check, and as the same
// user otherwise.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace test_support {

inline constexpr int kChildSetupFailed = 120;

struct ChildUser {
  uid_t uid;
  gid_t gid;
};

inline ChildUser UnprivilegedUser() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? ChildUser{nobody->pw_uid, nobody->pw_gid} : ChildUser{65534, 65534};
}

// Makes the child's user the owner of path itself (a symlink is not followed).
inline bool GiveToChildUser(const std::filesystem::path& path) {
  const ChildUser user = UnprivilegedUser();
  return ::lchown(path.c_str(), user.uid, user.gid) == 0;
}

// Runs body() in a child process as UnprivilegedUser() and returns the child's exit code, or 128
// plus the number of the signal that ended it. After timeout_seconds the child gets SIGALRM, so
// that a call that blocks fails the test instead of hanging it.
template <typename Body>
int RunAsUnprivilegedChild(Body body, unsigned timeout_seconds = 10) {
  const ChildUser user = UnprivilegedUser();
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::alarm(timeout_seconds);
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
      ::_exit(kChildSetupFailed);
    }
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace test_support
