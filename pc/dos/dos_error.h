// DOS error numbers for failed file operations, and the one table that maps Linux errno values
// to them.
#pragma once

namespace pc {

enum DosError : int {
  kDosPathNotFound = 3,
  kDosTooManyOpenFiles = 4,
  kDosAccessDenied = 5,
  kDosDiskWriteError = 101,
};

enum class FileOperation { Create, Write, Close };

// The DOS error number for an errno value from the given operation. Errors without a DOS
// counterpart become "access denied" when creating and "disk write error" when writing or closing.
int DosErrorFromErrno(int error_number, FileOperation operation);

// A short description of a DOS error number, for the fatal-error report.
const char* DosErrorText(int dos_error);

}  // namespace pc
