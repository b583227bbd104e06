// The checks before a file is rewritten in place, where its directory takes no new file. DOS
// truncates the file and writes on, so a full disk or a file-size limit leaves it cut short; here
// the new contents are written only once they are known to fit, and a refusal leaves the earlier
// file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace pc {

// The permission bits a replaced file keeps: read and write, never set-id, sticky or execute.
inline constexpr mode_t kKeptPermissionBits = 0666;

// For the regular file open for writing on fd, about to receive new_size bytes from its start:
// checks the file-size limit and the file system's free space, reserves the space where the file
// system can, and drops every permission bit but kKeptPermissionBits. Returns 0, or the DOS error
// to refuse with (101 for no room, 5 for bits that cannot be dropped), the contents untouched.
int PrepareRewriteInPlace(int fd, std::size_t new_size);

// Reserves the blocks for new_size bytes from the start of the file open on fd, keeping its size
// and contents. Returns 0 once they are reserved or when the file system cannot reserve (which
// leaves the free-space check alone to judge), or else an errno value.
using SpaceReservation = int (*)(int fd, std::uint64_t new_size);

// As above, with the space reserved by reserve rather than by fallocate, so that the free-space
// check can be seen to refuse on its own, as it must where the file system cannot reserve.
int PrepareRewriteInPlace(int fd, std::size_t new_size, SpaceReservation reserve);

}  // namespace pc
