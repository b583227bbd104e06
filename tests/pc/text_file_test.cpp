// Text-file output: lines with CR LF, replace by rename, and failures that keep an earlier file.
#include "pc/dos/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "pc/dos/in_place_rewrite.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"
#include "tests/support/small_filesystem.h"
#include "tests/support/unprivileged_child.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;

// Writes a file of the given lines; returns the exit code, or -1 when nothing failed.
int WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  try {
    pc::TextFile file;
    file.Rewrite(name);
    for (const std::string& line : lines) file.WriteLine(line);
    file.Close();
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::Boot(host_); }
  pc::ScriptedHost host_;
  test_support::TemporaryDirectory directory_;
};

TEST_F(TextFileTest, WritesLinesWithCrLfAndNothingAfterTheLast) {
  EXPECT_EQ(WriteLines("A.TXT", {"one", "", "\xE9three"}), -1);
  EXPECT_EQ(ReadFile("A.TXT"), "one\r\n\r\n\xE9three\r\n");
  EXPECT_EQ(WriteLines("A.TXT", {"new"}), -1);
  EXPECT_EQ(ReadFile("A.TXT"), "new\r\n") << "an earlier file is replaced";
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST_F(TextFileTest, NameReachesLinuxAsTheUtf8OfItsGlyphs) {
  EXPECT_EQ(WriteLines("\x82-CODER.APP", {"x"}), -1);
  EXPECT_EQ(ReadFile("é-CODER.APP"), "x\r\n");
}

TEST_F(TextFileTest, NamesThatLeaveTheDirectoryAreRefusedAsPathNotFound) {
  fs::create_directory("sub");
  for (const std::string& name :
       {std::string("sub/-CODER.APP"), std::string("/-CODER.APP"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteLines(name, {"x"}), 3);
  }
  EXPECT_TRUE(fs::is_empty("sub"));
  EXPECT_NE(test_support::RowText(pc::Text(), 2, 1, 20).find("Runtime error 3"), std::string::npos);
}

TEST_F(TextFileTest, ADirectoryOfThatNameIsAccessDenied) {
  fs::create_directory("X.APP");
  EXPECT_EQ(WriteLines("X.APP", {"x"}), 5);
}

TEST_F(TextFileTest, AReadOnlyFileSystemIsAccessDeniedAndKeepsTheEarlierFile) {
  test_support::SmallFilesystem filesystem("64k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::ofstream(filesystem.Path() / "A.APP", std::ios::binary) << "earlier\r\n";
  ASSERT_TRUE(filesystem.MakeReadOnly());
  fs::current_path(filesystem.Path());
  EXPECT_EQ(WriteLines("A.APP", {"new"}), 5);
  EXPECT_EQ(WriteLines("B.APP", {"new"}), 5);
  EXPECT_EQ(ReadFile("A.APP"), "earlier\r\n");
  fs::current_path(directory_.Path());
}

TEST_F(TextFileTest, AFullDiskIsError101AndKeepsTheEarlierFile) {
  test_support::SmallFilesystem filesystem("8k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  fs::current_path(filesystem.Path());
  std::ofstream("A.APP", std::ios::binary) << "earlier\r\n";
  std::ofstream("filler", std::ios::binary) << std::string(4096, 'f');
  const std::string long_line(2000, 'x');
  EXPECT_EQ(WriteLines("A.APP", {long_line, long_line, long_line}), 101);
  EXPECT_EQ(ReadFile("A.APP"), "earlier\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 2) << "the temporary file is removed";
  fs::current_path(directory_.Path());
}

// Where the file system cannot reserve space, the free-space figures alone must refuse what does
// not fit, before a byte is written: the stand-in reserves nothing, as such a file system does.
TEST_F(TextFileTest, WhereNoSpaceCanBeReservedTheFreeSpaceAloneRefusesAnInPlaceRewrite) {
  const pc::SpaceReservation cannot_reserve = [](int, std::uint64_t) { return 0; };
  struct Case {
    const char* what;
    std::size_t new_size;
    int dos_error;
  };
  const auto prepare = [&](const Case& c) {
    SCOPED_TRACE(c.what);
    const int fd = ::open("A.APP", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pc::PrepareRewriteInPlace(fd, c.new_size, cannot_reserve), c.dos_error);
    ::close(fd);
    EXPECT_EQ(ReadFile("A.APP"), "earlier\r\n") << "every earlier byte kept";
  };

  std::ofstream("A.APP", std::ios::binary) << "earlier\r\n";
  prepare({"a petabyte, more than any disk has free", std::size_t{1} << 50, 101});

  test_support::SmallFilesystem filesystem("16k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  fs::current_path(filesystem.Path());
  std::ofstream("A.APP", std::ios::binary) << "earlier\r\n";
  std::ofstream("filler", std::ios::binary) << std::string(8192, 'f');
  // Four pages in all: the earlier file holds one and the filler two, which leaves one free.
  const Case cases[] = {
      {"within the page the file holds", 4096, 0},
      {"that page and the free one", 8192, 0},
      {"a byte more than those two pages", 8193, 101},
      {"four pages", 16384, 101},
  };
  for (const Case& c : cases) prepare(c);
  fs::current_path(directory_.Path());
}

// ---------------------------------------------------------------- what may hold the name

// The child's exit code when SIGXFSZ is not back to its default once the file is written.
constexpr int kSignalNotRestored = 99;

// About the size of an application file: 40 lines of 75 characters, 3,080 bytes with CR LF.
const std::vector<std::string> kNewLines(40, std::string(75, 'n'));

// Writes kNewLines to name in folder as the unprivileged child, under the given file-size limit.
// Returns the writer's exit code, 0 when it ended none.
int WriteAsChild(const fs::path& folder, const std::string& name,
                 rlim_t file_size_limit = RLIM_INFINITY) {
  return test_support::RunAsUnprivilegedChild([&] {
    if (::chdir(folder.c_str()) != 0) return test_support::kChildSetupFailed;
    const rlimit limit{file_size_limit, file_size_limit};
    if (file_size_limit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return test_support::kChildSetupFailed;
    }
    const int code = WriteLines(name, kNewLines);
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    if (now.sa_handler != SIG_DFL) return kSignalNotRestored;
    return code == -1 ? 0 : code;
  });
}

std::string NewContents() {
  std::string contents;
  for (const std::string& line : kNewLines) contents += line + "\r\n";
  return contents;
}

// Every entry under the current directory, symlinks not followed: its kind and permission bits
// in octal, then a regular file's bytes or a symlink's target.
using Tree = std::map<std::string, std::string>;
Tree Snapshot() {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    char mode[16];
    std::snprintf(mode, sizeof mode, "%07o ", static_cast<unsigned>(status.st_mode));
    std::string what = mode;
    if (S_ISREG(status.st_mode)) what += ReadFile(entry.path());
    if (S_ISLNK(status.st_mode)) what += fs::read_symlink(entry.path()).string();
    tree[entry.path().string()] = what;
  }
  return tree;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

void WriteFileWithMode(const fs::path& path, const std::string& contents, mode_t mode) {
  std::ofstream(path, std::ios::binary) << contents;
  ASSERT_TRUE(test_support::GiveToChildUser(path));
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);  // after the owner, which clears set-id bits
}

// A tree for the writer run as a user whom permissions bind: `open`, a folder of the child's own;
// `locked`, one that takes no new file from it (mode 555, not the child's when the tests run as
// root); and `outside/victim.txt`, a file the child may write, where nothing may ever change.
class TextFileFaultTest : public TextFileTest {
 protected:
  void SetUp() override {
    TextFileTest::SetUp();
    fs::permissions(".", fs::perms(0755));
    for (const char* folder : {"open", "locked", "outside"}) fs::create_directory(folder);
    ASSERT_TRUE(test_support::GiveToChildUser("open"));
    WriteFileWithMode("outside/victim.txt", "victim\n", 0666);
  }
  void TearDown() override { fs::permissions("locked", fs::perms(0755)); }
  void Lock() { fs::permissions("locked", fs::perms(0555)); }
};

struct FaultCase {
  const char* what;
  const char* folder;
  std::function<void(const fs::path& name)> prepare;
  rlim_t file_size_limit;
  int exit_code;
  bool needs_root = false;  // for what only root can set up: a device, a file of another user
};

void PrintTo(const FaultCase& fault, std::ostream* os) { *os << fault.what; }

class TextFileRefusalTest : public TextFileFaultTest,
                            public ::testing::WithParamInterface<FaultCase> {};

// Whatever holds the name, a refusal changes nothing anywhere: the earlier file keeps its bytes
// and bits, nothing outside the folder is touched, no temporary file is left, and a FIFO or device
// is refused at once instead of blocking.
TEST_P(TextFileRefusalTest, ChangesNothingAnywhere) {
  const FaultCase& fault = GetParam();
  if (fault.needs_root && ::geteuid() != 0) GTEST_SKIP() << "only root can set this up";
  const fs::path name = fs::path(fault.folder) / "A.APP";
  fault.prepare(name);
  Lock();
  const Tree before = Snapshot();
  EXPECT_EQ(WriteAsChild(fault.folder, "A.APP", fault.file_size_limit), fault.exit_code);
  EXPECT_EQ(Snapshot(), before);
}

const std::string kEarlier(250, 'e');
const rlim_t kNoLimit = RLIM_INFINITY;

// The FIFO, socket and device files are made writable for everyone, so that only their kind can
// refuse them.
void Symlink(const fs::path& name) { fs::create_symlink("../outside/victim.txt", name); }
void Fifo(const fs::path& name) {
  ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
}
void Socket(const fs::path& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
}
void Device(const fs::path& name) {
  ASSERT_EQ(::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // like /dev/null
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
}
void HardLink(const fs::path& name) { fs::create_hard_link("outside/victim.txt", name); }
void ChildsFile(const fs::path& name) { WriteFileWithMode(name, kEarlier, 0644); }
void RootsExecutable(const fs::path& name) {
  std::ofstream(name, std::ios::binary) << kEarlier;
  ::chmod(name.c_str(), 0777);
}

const FaultCase kFaultCases[] = {
    {"symlink to a writable file outside a locked folder", "locked", Symlink, kNoLimit, 5},
    {"hard link to a writable file outside a locked folder", "locked", HardLink, kNoLimit, 5},
    {"FIFO in a locked folder", "locked", Fifo, kNoLimit, 5},
    {"FIFO in an open folder", "open", Fifo, kNoLimit, 5},
    {"socket in a locked folder", "locked", Socket, kNoLimit, 5},
    {"socket in an open folder", "open", Socket, kNoLimit, 5},
    {"device in a locked folder", "locked", Device, kNoLimit, 5, true},
    {"device in an open folder", "open", Device, kNoLimit, 5, true},
    {"file in a locked folder, new one over the file size limit", "locked", ChildsFile, 1000, 101},
    {"file in an open folder, new one over the file size limit", "open", ChildsFile, 1000, 101},
    {"writable file of another user with execute bits, in a locked folder", "locked",
     RootsExecutable, kNoLimit, 5, true},
};

std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, TextFileRefusalTest, ::testing::ValuesIn(kFaultCases), FaultName);

TEST_F(TextFileFaultTest, AWritableFileInALockedFolderIsRewrittenInPlaceWithItsReadWriteBits) {
  WriteFileWithMode("locked/A.APP", std::string(5000, 'e'), 04766);
  Lock();
  Tree expected = Snapshot();
  EXPECT_EQ(WriteAsChild("locked", "A.APP"), 0);
  EXPECT_EQ(ReadFile("locked/A.APP"), NewContents()) << "cut to the new length";
  EXPECT_EQ(ModeOf("locked/A.APP"), 0666);
  expected["./locked/A.APP"] = "0100666 " + NewContents();
  EXPECT_EQ(Snapshot(), expected);

  EXPECT_EQ(WriteAsChild("locked", "B.APP"), 5) << "the locked folder takes no new file";
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(TextFileFaultTest, ASymlinkInAnOpenFolderIsReplacedByAPlainFileNeverWrittenThrough) {
  fs::create_symlink("../outside/victim.txt", "open/A.APP");
  ASSERT_EQ(::chmod("outside/victim.txt", 04755), 0);
  const Tree before = Snapshot();
  EXPECT_EQ(WriteAsChild("open", "A.APP"), 0);
  EXPECT_FALSE(fs::is_symlink("open/A.APP"));
  EXPECT_EQ(ReadFile("open/A.APP"), NewContents());
  EXPECT_EQ(ModeOf("open/A.APP") & ~0666u, 0u) << "no set-id or execute bits from the target";
  Tree after = Snapshot();
  after.erase("./open/A.APP");
  Tree expected = before;
  expected.erase("./open/A.APP");
  EXPECT_EQ(after, expected);
}

TEST_F(TextFileFaultTest, AReplacedFileKeepsOnlyItsReadWriteBits) {
  struct Modes {
    mode_t earlier, replaced;
  };
  for (const Modes modes : {Modes{04755, 0644}, Modes{02770, 0660}, Modes{0600, 0600}}) {
    SCOPED_TRACE(modes.earlier);
    WriteFileWithMode("open/A.APP", kEarlier, modes.earlier);
    EXPECT_EQ(WriteAsChild("open", "A.APP"), 0);
    EXPECT_EQ(ReadFile("open/A.APP"), NewContents());
    EXPECT_EQ(ModeOf("open/A.APP"), modes.replaced);
  }
}

TEST_F(TextFileFaultTest, AFullDiskRefusesAnInPlaceRewriteAndKeepsTheEarlierFile) {
  test_support::SmallFilesystem filesystem("16k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  fs::current_path(filesystem.Path());
  WriteFileWithMode("A.APP", kEarlier, 0644);
  std::ofstream("filler", std::ios::binary) << std::string(8192, 'f');
  fs::permissions(".", fs::perms(0555));
  const Tree before = Snapshot();
  // Four pages in all: the earlier file holds one and the filler two; the new file needs three.
  const std::vector<std::string> lines(100, std::string(98, 'n'));
  EXPECT_EQ(test_support::RunAsUnprivilegedChild([&] { return WriteLines("A.APP", lines); }), 101);
  EXPECT_EQ(Snapshot(), before);
  fs::current_path(directory_.Path());
}

}  // namespace
