// The errno -> DOS error number table.
#include "pc/dos/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(DosErrorTest, MapsErrnoValuesToDosNumbers) {
  struct Case {
    int error_number;
    pc::FileOperation operation;
    int expected;
  };
  using Op = pc::FileOperation;
  // The operation matters mainly for errors without a number of their own: EXDEV gives 5 on Create
  // but 101 on Write or Close. A full disk is 101 even on Create, so ENOSPC must not fall into
  // that operation's default of 5.
  const Case cases[] = {
      {ENOENT, Op::Create, 3},  {ENOTDIR, Op::Create, 3}, {ENAMETOOLONG, Op::Create, 3},
      {EMFILE, Op::Create, 4},  {ENFILE, Op::Create, 4},  {EACCES, Op::Create, 5},
      {EPERM, Op::Create, 5},   {EROFS, Op::Create, 5},   {EISDIR, Op::Create, 5},
      {ENOSPC, Op::Write, 101}, {EDQUOT, Op::Write, 101}, {EFBIG, Op::Write, 101},
      {EIO, Op::Close, 101},    {ENOSPC, Op::Create, 101},
      // Errors without a DOS counterpart.
      {EXDEV, Op::Create, 5},   {EXDEV, Op::Write, 101},  {EXDEV, Op::Close, 101},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::DosErrorFromErrno(c.error_number, c.operation), c.expected)
        << "errno " << c.error_number;
  }
}

}  // namespace
