// Keeps SIGXFSZ ignored while files are being written. The kernel sends it when a write reaches
// the file-size limit (RLIMIT_FSIZE), and by default it ends the program, leaving a temporary
// file behind and the terminal raw; ignored, the write fails with EFBIG instead and takes the
// I/O check's path of "disk write error" like a full disk.
#pragma once

namespace pc {

// While any of these lives SIGXFSZ is ignored; once the last one is gone the disposition found
// when the first was made is back.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored();
  ~FileSizeSignalIgnored();
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
};

}  // namespace pc
