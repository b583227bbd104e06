// Mounted file systems for the failure tests: a tiny tmpfs that fills up, and a read-only one.
// Mounting needs root; without it the tests that need them are skipped.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

class SmallFilesystem {
 public:
  // size like "8k"; read_only remounts it read-only after prepare has filled it.
  explicit SmallFilesystem(const std::string& size) {
    char pattern[] = "/tmp/scene-mount-XXXXXX";
    path_ = mkdtemp(pattern);
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }
  ~SmallFilesystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  bool Mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

}  // namespace test_support
