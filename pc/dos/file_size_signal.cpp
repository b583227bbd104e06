// SIGXFSZ ignored while files are written; see file_size_signal.h.
#include "pc/dos/file_size_signal.h"

#include <signal.h>

namespace pc {
namespace {

int g_holders = 0;
struct sigaction g_found {};

}  // namespace

FileSizeSignalIgnored::FileSizeSignalIgnored() {
  if (g_holders++ > 0) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &g_found);
}

FileSizeSignalIgnored::~FileSizeSignalIgnored() {
  if (--g_holders == 0) ::sigaction(SIGXFSZ, &g_found, nullptr);
}

}  // namespace pc
