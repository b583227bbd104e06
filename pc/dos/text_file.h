// Sequential text-file output in the current directory, as the DOS programs know it: create or
// replace a file by name, write lines ended by CR LF, close. Each operation is followed by the I/O
// check: a failure writes a short report on the console and ends the program with the DOS error
// number as exit code.
//
// Unlike DOS, a failure never destroys an earlier file of the same name: the new file is written
// beside it under a temporary name and renamed into place once complete and closed; on failure
// the temporary file is removed. Only where the directory takes no new file but holds a writable
// regular file of that name is that file rewritten in place, and then only once the new contents
// are complete and known to fit (see in_place_rewrite.h). A name that would leave the current
// directory (a '/' or a NUL in it) is refused as DOS refuses a bad path, with error 3; a name
// held by a directory, FIFO, socket or device is refused with 5 and never opened. A symlink at
// the name is replaced by the new file, never written through; where the directory takes no new
// file it is refused with 5, as is a file with other names (hard links). A replaced file keeps its
// read and write permission bits only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/dos/file_size_signal.h"

namespace pc {

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();  // a file still open is abandoned: its temporary file is removed

  // Creates the file; the name is code page 437 bytes and reaches Linux as their UTF-8 glyphs.
  void Rewrite(std::string_view cp437_name);
  // Writes the bytes as they are, then CR LF.
  void WriteLine(std::string_view bytes);
  // Makes the file durable and puts it in place of any earlier file of that name.
  void Close();

 private:
  [[noreturn]] void Fail(int dos_error);
  void Abandon();
  void OpenInPlace();
  void WriteInPlace();
  bool InPlace() const { return temporary_path_.empty(); }

  int fd_ = -1;
  std::string cp437_name_;
  std::string path_;
  std::string temporary_path_;  // empty when writing in place
  std::string in_place_bytes_;  // when writing in place, the new contents until Close
  std::optional<FileSizeSignalIgnored> file_size_signal_ignored_;  // while the file is open
};

}  // namespace pc
