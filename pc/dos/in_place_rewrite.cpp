// The checks before an in-place rewrite; see in_place_rewrite.h.
#include "pc/dos/in_place_rewrite.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdint>

#include "pc/dos/dos_error.h"

namespace pc {
namespace {

constexpr std::uint64_t kStatBlockBytes = 512;  // the unit of st_blocks

bool FitsFileSizeLimit(std::uint64_t new_size) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  return limit.rlim_cur == RLIM_INFINITY || new_size <= limit.rlim_cur;
}

// Whether the blocks the new contents need beyond those the file holds are free for us. A file
// system that gives no figures is taken to have no room.
bool FitsFreeSpace(int fd, const struct stat& file, std::uint64_t new_size) {
  struct statvfs figures {};
  if (::fstatvfs(fd, &figures) != 0) return false;
  const std::uint64_t block = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  if (block == 0) return false;
  const std::uint64_t needed = (new_size + block - 1) / block * block;
  const std::uint64_t held = static_cast<std::uint64_t>(file.st_blocks) * kStatBlockBytes;
  return needed <= held || needed - held <= static_cast<std::uint64_t>(figures.f_bavail) * block;
}

// Reserves the blocks for new_size bytes, past the end of the file if need be, which keeps its
// size and contents: then no quota and no other program can take them before the write. Returns
// 0 or an errno value; a file system that cannot reserve is left to the free-space check.
int ReserveSpace(int fd, std::uint64_t new_size) {
  if (new_size == 0) return 0;
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(new_size)) != 0) {
    if (errno == EINTR) continue;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
  }
  return 0;
}

}  // namespace

int PrepareRewriteInPlace(int fd, std::size_t new_size) {
  return PrepareRewriteInPlace(fd, new_size, ReserveSpace);
}

int PrepareRewriteInPlace(int fd, std::size_t new_size, SpaceReservation reserve) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return DosErrorFromErrno(errno, FileOperation::Write);
  if (!FitsFileSizeLimit(new_size) || !FitsFreeSpace(fd, file, new_size)) {
    return kDosDiskWriteError;
  }
  if (const int error = reserve(fd, new_size); error != 0) {
    return DosErrorFromErrno(error, FileOperation::Write);
  }
  const mode_t bits = file.st_mode & 07777;
  if ((bits & ~kKeptPermissionBits) != 0 && ::fchmod(fd, bits & kKeptPermissionBits) != 0) {
    return kDosAccessDenied;
  }
  return 0;
}

}  // namespace pc
