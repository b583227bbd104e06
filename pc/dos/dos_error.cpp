// errno -> DOS error numbers; see dos_error.h.
#include "pc/dos/dos_error.h"

#include <cerrno>

namespace pc {
namespace {

struct ErrnoMapping {
  int error_number;
  int dos_error;
};

// Each errno value appears once, so the order of the rows does not matter to the search.
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, kDosPathNotFound},        {ENOTDIR, kDosPathNotFound},
    {ENAMETOOLONG, kDosPathNotFound},  {ELOOP, kDosPathNotFound},
    {EINVAL, kDosPathNotFound},        {EILSEQ, kDosPathNotFound},
    {EMFILE, kDosTooManyOpenFiles},    {ENFILE, kDosTooManyOpenFiles},
    {EACCES, kDosAccessDenied},        {EPERM, kDosAccessDenied},
    {EROFS, kDosAccessDenied},         {EISDIR, kDosAccessDenied},
    {ETXTBSY, kDosAccessDenied},       {EEXIST, kDosAccessDenied},
    {EBUSY, kDosAccessDenied},         {ENOSPC, kDosDiskWriteError},
    {EDQUOT, kDosDiskWriteError},      {EFBIG, kDosDiskWriteError},
    {EIO, kDosDiskWriteError},
};

}  // namespace

// The operation counts only for values missing from the table: ENOSPC gives 101 even when
// creating, while ENOMEM, which is not listed, gives 5 when creating and 101 when writing or
// closing. Zero is not treated as success; it gets the same fallback, so call this only after a
// failure.
int DosErrorFromErrno(int error_number, FileOperation operation) {
  for (const auto& mapping : kErrnoTable) {
    if (mapping.error_number == error_number) return mapping.dos_error;
  }
  return operation == FileOperation::Create ? kDosAccessDenied : kDosDiskWriteError;
}

// Returns string literals, so the caller frees nothing, and a number outside the enum still gets a
// text.
const char* DosErrorText(int dos_error) {
  switch (dos_error) {
    case kDosPathNotFound: return "Path not found";
    case kDosTooManyOpenFiles: return "Too many open files";
    case kDosAccessDenied: return "File access denied";
    case kDosDiskWriteError: return "Disk write error";
    default: return "File error";
  }
}

}  // namespace pc
