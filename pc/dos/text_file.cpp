// Text-file output with the I/O check and replace-by-rename; see text_file.h.
#include "pc/dos/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "pc/cp437.h"
#include "pc/dos/dos_error.h"
#include "pc/machine.h"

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
    if (!temporary_path_.empty()) ::unlink(temporary_path_.c_str());
    fd_ = -1;
  }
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

  // An earlier file that we may not replace is refused, as DOS refuses a read-only file.
  struct stat existing {};
  const bool exists = ::stat(path_.c_str(), &existing) == 0;
  if (exists && (S_ISDIR(existing.st_mode) || ::access(path_.c_str(), W_OK) != 0)) {
    Fail(kDosAccessDenied);
  }

  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_path_ = "." + path_ + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt) + ".tmp";
    fd_ = ::open(temporary_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (exists && errno == EACCES) {
      // A directory that takes no new file but holds a writable one of this name: the file is
      // written in place, as DOS does.
      OpenInPlace();
      return;
    }
    if (errno != EEXIST || attempt == 100) Fail(DosErrorFromErrno(errno, FileOperation::Create));
  }
  if (exists) ::fchmod(fd_, existing.st_mode & 07777);
}

void TextFile::OpenInPlace() {
  temporary_path_.clear();
  fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0) Fail(DosErrorFromErrno(errno, FileOperation::Create));
}

void TextFile::WriteLine(std::string_view bytes) {
  std::string line(bytes);
  line += "\r\n";
  if (const int error = WriteAll(fd_, line); error != 0) {
    Fail(DosErrorFromErrno(error, FileOperation::Write));
  }
}

void TextFile::Close() {
  if (::fsync(fd_) != 0 && errno != EINVAL) Fail(DosErrorFromErrno(errno, FileOperation::Close));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int error = errno;
    if (!temporary_path_.empty()) ::unlink(temporary_path_.c_str());
    Fail(DosErrorFromErrno(error, FileOperation::Close));
  }
  if (temporary_path_.empty()) return;  // written in place
  if (::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_path_.c_str());
    Fail(DosErrorFromErrno(error, FileOperation::Close));
  }
}

}  // namespace pc
