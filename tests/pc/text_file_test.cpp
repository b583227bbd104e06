// Text-file output: lines with CR LF, replace by rename, and failures that keep an earlier file.
#include "pc/dos/text_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"
#include "tests/support/small_filesystem.h"

namespace {

using test_support::ReadFile;

// Writes a file of the given lines; returns the exit code, or -1 when nothing failed.
int WriteLines(const std::string& name, std::initializer_list<const char*> lines) {
  try {
    pc::TextFile file;
    file.Rewrite(name);
    for (const char* line : lines) file.WriteLine(line);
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
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST_F(TextFileTest, NameReachesLinuxAsTheUtf8OfItsGlyphs) {
  EXPECT_EQ(WriteLines("\x82-CODER.APP", {"x"}), -1);
  EXPECT_EQ(ReadFile("é-CODER.APP"), "x\r\n");
}

TEST_F(TextFileTest, NamesThatLeaveTheDirectoryAreRefusedAsPathNotFound) {
  std::filesystem::create_directory("sub");
  for (const std::string& name :
       {std::string("sub/-CODER.APP"), std::string("/-CODER.APP"), std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteLines(name, {"x"}), 3);
  }
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
  EXPECT_NE(test_support::RowText(pc::Text(), 2, 1, 20).find("Runtime error 3"), std::string::npos);
}

TEST_F(TextFileTest, ADirectoryOfThatNameIsAccessDenied) {
  std::filesystem::create_directory("X.APP");
  EXPECT_EQ(WriteLines("X.APP", {"x"}), 5);
}

TEST_F(TextFileTest, AReadOnlyFileSystemIsAccessDeniedAndKeepsTheEarlierFile) {
  test_support::SmallFilesystem filesystem("64k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::ofstream(filesystem.Path() / "A.APP", std::ios::binary) << "earlier\r\n";
  ASSERT_TRUE(filesystem.MakeReadOnly());
  std::filesystem::current_path(filesystem.Path());
  EXPECT_EQ(WriteLines("A.APP", {"new"}), 5);
  EXPECT_EQ(WriteLines("B.APP", {"new"}), 5);
  EXPECT_EQ(ReadFile("A.APP"), "earlier\r\n");
  std::filesystem::current_path(directory_.Path());
}

TEST_F(TextFileTest, ALockedDirectoryRefusesNewFilesButAWritableOneIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a locked directory anyway";
  std::filesystem::create_directory("locked");
  std::ofstream("locked/A.APP", std::ios::binary) << "earlier\r\n";
  ASSERT_EQ(::chmod("locked", 0555), 0);
  std::filesystem::current_path("locked");
  EXPECT_EQ(WriteLines("A.APP", {"new"}), -1);
  EXPECT_EQ(ReadFile("A.APP"), "new\r\n");
  EXPECT_EQ(WriteLines("B.APP", {"new"}), 5);
  std::filesystem::current_path(directory_.Path());
}

TEST_F(TextFileTest, AFullDiskIsError101AndKeepsTheEarlierFile) {
  test_support::SmallFilesystem filesystem("8k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::filesystem::current_path(filesystem.Path());
  std::ofstream("A.APP", std::ios::binary) << "earlier\r\n";
  std::ofstream("filler", std::ios::binary) << std::string(4096, 'f');
  const std::string long_line(2000, 'x');
  EXPECT_EQ(WriteLines("A.APP", {long_line.c_str(), long_line.c_str(), long_line.c_str()}), 101);
  EXPECT_EQ(ReadFile("A.APP"), "earlier\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 2) << "the temporary file is removed";
  std::filesystem::current_path(directory_.Path());
}

}  // namespace
