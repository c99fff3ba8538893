// Where terminal descriptions are looked for, and the entries that must not
// be opened: a FIFO would keep setupterm waiting for a writer.
#include "console/terminal/terminfo_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zquad {
namespace {

namespace fs = std::filesystem;

TEST(TerminfoDirectories, InTheOrderNcursesSearches) {
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  auto with = [&](std::vector<std::string> first) {
    first.insert(first.end(), system.begin(), system.end());
    return first;
  };
  EXPECT_EQ(TerminfoDirectories({}), system);
  EXPECT_EQ(TerminfoDirectories({"", "", ""}), system);
  EXPECT_EQ(TerminfoDirectories({"/t", "/h", "/a:/b"}), with({"/t", "/h/.terminfo", "/a", "/b"}));
  EXPECT_EQ(TerminfoDirectories({nullptr, nullptr, ":/a::"}),
            with({"/usr/share/terminfo", "/a", "/usr/share/terminfo", "/usr/share/terminfo"}));
}

class TerminfoEntries : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zquad-terminfoXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* d : {"first/f", "second/f"}) fs::create_directories(root_ / d);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> Directories() const { return {(root_ / "first").string(), (root_ / "second").string()}; }
  fs::path Entry(const char* directory, const char* name) const { return root_ / directory / "f" / name; }
  static void MakeFile(const fs::path& path) { std::ofstream(path) << "entry"; }

  fs::path root_;
};

TEST_F(TerminfoEntries, OnlyRegularFilesMayBeOpened) {
  MakeFile(Entry("first", "file"));
  MakeFile(Entry("second", "ff"));
  ASSERT_EQ(::mkfifo(Entry("first", "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Entry("second", "fifo-later").c_str(), 0600), 0);
  MakeFile(Entry("first", "fifo-later"));
  fs::create_directory(Entry("first", "folder"));
  fs::create_symlink(Entry("first", "file"), Entry("first", "flink-to-file"));
  fs::create_symlink(Entry("first", "fifo"), Entry("first", "flink-to-fifo"));
  fs::create_symlink("/dev/null", Entry("first", "fdevice"));
  fs::create_symlink(root_ / "nowhere", Entry("first", "fdangling"));
  const struct {
    const char* type;
    bool files;
  } cases[] = {
      {"file", true},           {"ff", true},       {"fnone", true},       {"flink-to-file", true},
      {"fdangling", true},      {"fifo", false},    {"fifo-later", false}, {"folder", false},
      {"flink-to-fifo", false}, {"fdevice", false}, {"f/../fifo", true},  // never looked up
  };
  for (const auto& c : cases) EXPECT_EQ(EntriesAreFiles(c.type, Directories()), c.files) << c.type;
}

}  // namespace
}  // namespace zquad
