// Text-file output with the I/O check and replace-by-rename; see text_file.h.
#include "pc/dos/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "pc/dos/dos_error.h"
#include "pc/dos/in_place_rewrite.h"
#include "pc/machine.h"
#include "pc/text/cp437.h"

namespace pc {
namespace {

bool StaysInCurrentDirectory(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Writes all bytes, retrying short writes and interrupted calls. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

void WriteReport(std::string_view text) {
  for (char c : text) WriteCharacter(Text(), static_cast<std::uint8_t>(c));
}

}  // namespace

TextFile::~TextFile() { Abandon(); }

void TextFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!InPlace()) ::unlink(temporary_path_.c_str());
    fd_ = -1;
  }
  in_place_bytes_.clear();
  file_size_signal_ignored_.reset();
}

void TextFile::Fail(int dos_error) {
  Abandon();
  WriteReport("\r\nRuntime error " + std::to_string(dos_error) + ": " + DosErrorText(dos_error) +
              " (" + cp437_name_ + ").\r\n");
  Exit(dos_error);
}

void TextFile::Rewrite(std::string_view cp437_name) {
  Abandon();
  cp437_name_ = cp437_name;
  if (!StaysInCurrentDirectory(cp437_name)) Fail(kDosPathNotFound);
  path_ = Cp437ToUtf8(cp437_name);

  // What holds the name itself, not what a symlink there points to. Only a regular file or a
  // symlink may be replaced, and a regular file only if we may write it, as DOS refuses a
  // read-only file.
  struct stat earlier {};
  const bool exists = ::lstat(path_.c_str(), &earlier) == 0;
  const bool regular = exists && S_ISREG(earlier.st_mode);
  if (exists && !regular && !S_ISLNK(earlier.st_mode)) Fail(kDosAccessDenied);
  if (regular && ::access(path_.c_str(), W_OK) != 0) Fail(kDosAccessDenied);

  file_size_signal_ignored_.emplace();
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_path_ = "." + path_ + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt) + ".tmp";
    fd_ = ::open(temporary_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (regular && errno == EACCES) {
      // A directory that takes no new file but holds a writable one of this name: the file is
      // rewritten in place.
      OpenInPlace();
      return;
    }
    if (errno != EEXIST || attempt == 100) Fail(DosErrorFromErrno(errno, FileOperation::Create));
  }
  if (regular) ::fchmod(fd_, earlier.st_mode & kKeptPermissionBits);
}

void TextFile::OpenInPlace() {
  temporary_path_.clear();
  // The regular file itself, whatever may have taken the name since it was looked at: never
  // through a symlink (ELOOP), never waiting for the reader of a FIFO or for a device. A file
  // with other names (hard links), perhaps outside this directory, is not rewritten either.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    Fail(errno == ELOOP ? kDosAccessDenied : DosErrorFromErrno(errno, FileOperation::Create));
  }
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
    Fail(kDosAccessDenied);
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

void TextFile::WriteLine(std::string_view bytes) {
  std::string line(bytes);
  line += "\r\n";
  if (InPlace()) {
    in_place_bytes_ += line;
  } else if (const int error = WriteAll(fd_, line); error != 0) {
    Fail(DosErrorFromErrno(error, FileOperation::Write));
  }
}

void TextFile::WriteInPlace() {
  if (const int dos_error = PrepareRewriteInPlace(fd_, in_place_bytes_.size()); dos_error != 0) {
    Fail(dos_error);
  }
  if (const int error = WriteAll(fd_, in_place_bytes_); error != 0) {
    Fail(DosErrorFromErrno(error, FileOperation::Write));
  }
  if (::ftruncate(fd_, static_cast<off_t>(in_place_bytes_.size())) != 0) {
    Fail(DosErrorFromErrno(errno, FileOperation::Write));
  }
}

void TextFile::Close() {
  if (InPlace()) WriteInPlace();
  if (::fsync(fd_) != 0 && errno != EINVAL) Fail(DosErrorFromErrno(errno, FileOperation::Close));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int error = errno;
    if (!InPlace()) ::unlink(temporary_path_.c_str());
    Fail(DosErrorFromErrno(error, FileOperation::Close));
  }
  if (!InPlace() && ::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_path_.c_str());
    Fail(DosErrorFromErrno(error, FileOperation::Close));
  }
  Abandon();  // nothing is open now: this only ends the time with SIGXFSZ ignored
}

}  // namespace pc
