// Files written here open in outside compound-file readers: the tree listed
// by "gsf list" (libgsf-bin) and a stream's bytes read by olefile
// (python3-olefile). Each test is skipped only when its tool is missing.
#include <unistd.h>

#include <set>
#include <sstream>

#include "TestStorageSupport.h"
#include "ZYLRunTool.h"

using namespace stgtest;

namespace {

// Builds one compound file through ZYLStorage and has separate programs read it back, so an error
// shared by this library's writer and reader cannot hide. SetUp writes and commits the file anew
// for each test and leaves its path in _file. One test parses the text gsf prints and looks for
// the expected entries; the other runs a Python script that compares stream contents with files
// holding the expected bytes. The names, sizes and Pattern seeds in SetUp are repeated in both
// tests and must change together.
const char* const kStorageOutsideReadersGsf = "/usr/bin/gsf";
const char* const kStorageOutsideReadersPython = "/usr/bin/python3";

int RunTool(const std::vector<std::string>& args, std::string& out) { return ZYLRunTool(args, out); }

class StorageOutsideReaders : public StorageTest {
 protected:
  // The layout of a saved document: root property stream, "ZYLMO1" with its
  // property streams, a container storage and streams of both kinds of sizes.
  void SetUp() override {
    // The base class goes first, since Path is used right after it.
    StorageTest::SetUp();
    _file = Path("document.zyl");
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(_file.c_str(), ZYLStgModeWrite, root), S_OK);
    ZYLStorage* doc = nullptr;
    ASSERT_EQ(root->OpenStorage("ZYLMO1", ZYLStgModeWrite, doc), S_OK);
    ASSERT_EQ(PutStream(doc, "\x03ZYLPropertySets", Pattern(100, 1)), S_OK);
    ASSERT_EQ(PutStream(doc, "\x05ZYLInformations", Pattern(24, 2)), S_OK);
    ASSERT_EQ(PutStream(doc, "Big", Pattern(600 * 1024, 3)), S_OK);
    ASSERT_EQ(PutStream(doc, "Empty", Bytes()), S_OK);
    ZYLStorage* cont = nullptr;
    ASSERT_EQ(doc->OpenStorage("Container", ZYLStgModeWrite, cont), S_OK);
    // 4096 bytes is the smallest size kept in ordinary sectors; the 4095-byte stream below is the
    // largest that still goes into the mini stream. Together they test both sides of the limit.
    ASSERT_EQ(PutStream(cont, "Data", Pattern(4096, 4)), S_OK);
    cont->Close(0);
    doc->Close(0);
    ASSERT_EQ(PutStream(root, "\x03ZYLStorageProperty", Pattern(4095, 5)), S_OK);
    // The nested storages are closed by now, so the commit on the root takes in the whole tree;
    // the tools then read a finished file from disk.
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
  }
  std::string _file;
};

TEST_F(StorageOutsideReaders, GsfListsTheTree) {
  if (::access(kStorageOutsideReadersGsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  std::string out;
  ASSERT_EQ(RunTool({kStorageOutsideReadersGsf, "list", _file}, out), 0) << out;
  std::set<std::string> lines;
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);  // the file name
  while (std::getline(in, line)) {
    // "kind [date time] size name": storages show their modification time.
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    // Counting from the end skips the optional date and time: "d date time 0 ZYLMO1" and "d 0
    // ZYLMO1" both become "d 0 ZYLMO1". This works only while no element name contains a space.
    if (words.size() >= 3) lines.insert(words.front() + " " + words[words.size() - 2] + " " + words.back());
  }
  const std::set<std::string> expected = {
      "d 0 *root*",
      "d 0 ZYLMO1",
      "f 614400 ZYLMO1/Big",
      "f 0 ZYLMO1/Empty",
      "d 0 ZYLMO1/Container",
      "f 4096 ZYLMO1/Container/Data",
      "f 100 ZYLMO1/\x03ZYLPropertySets",
      "f 24 ZYLMO1/\x05ZYLInformations",
      "f 4095 \x03ZYLStorageProperty",
  };
  // Only the expected entries are looked up, so additional lines from gsf do not fail the test.
  for (const auto& e : expected) EXPECT_EQ(lines.count(e), 1u) << e << "\n" << out;
}

TEST_F(StorageOutsideReaders, OlefileReadsTheStreamBytes) {
  std::string out;
  // The interpreter is checked first; the import is tried only if it can be run.
  if (::access(kStorageOutsideReadersPython, X_OK) != 0 || RunTool({kStorageOutsideReadersPython, "-c", "import olefile"}, out) != 0)
    GTEST_SKIP() << "olefile (python3-olefile) is not installed";
  // olefile is told to refuse anything it finds doubtful.
  const char* script =
      "import olefile, sys\n"
      "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_UNSURE)\n"
      "for path in sys.argv[2:]:\n"
      "    name, expected = path.split('=')\n"
      "    data = ole.openstream(name.split('/')).read()\n"
      "    print(name.encode('unicode_escape').decode(), len(data), data == open(expected, 'rb').read())\n"
      "print(sorted('/'.join(p).encode('unicode_escape').decode() for p in ole.listdir(streams=True, storages=True)))\n";
  struct Check {
    std::string stream;
    Bytes bytes;
  };
  const std::vector<Check> checks = {
      {"ZYLMO1/Big", Pattern(600 * 1024, 3)},
      {"ZYLMO1/\x03ZYLPropertySets", Pattern(100, 1)},
      {"ZYLMO1/Container/Data", Pattern(4096, 4)},
      {"\x03ZYLStorageProperty", Pattern(4095, 5)},
      {"ZYLMO1/Empty", Bytes()},
  };
  // After "-c" and the script, Python passes the rest as sys.argv[1] onwards: the compound file
  // first, then one argument per check.
  std::vector<std::string> args = {kStorageOutsideReadersPython, "-c", script, _file};
  for (size_t i = 0; i < checks.size(); ++i) {
    std::string expected = Path("expected" + std::to_string(i));
    WriteFile(expected, checks[i].bytes);
    // The script splits this at "=" into exactly two parts, so neither the stream name nor the
    // test directory's path may contain another "=".
    args.push_back(checks[i].stream + "=" + expected);
  }
  // An exception in the script, such as a defect olefile raises, ends Python with a nonzero status
  // and stops the test here.
  ASSERT_EQ(RunTool(args, out), 0) << out;
  // Stream lines print the escaped name itself, so byte 3 shows as \x03 with one backslash; the
  // final line prints a Python list, whose quoting doubles it. Sorting happens after escaping, and
  // a backslash (0x5C) sorts after "Z" (0x5A), which puts the root property stream last.
  EXPECT_EQ(out,
            "ZYLMO1/Big 614400 True\n"
            "ZYLMO1/\\x03ZYLPropertySets 100 True\n"
            "ZYLMO1/Container/Data 4096 True\n"
            "\\x03ZYLStorageProperty 4095 True\n"
            "ZYLMO1/Empty 0 True\n"
            "['ZYLMO1', 'ZYLMO1/Big', 'ZYLMO1/Container', 'ZYLMO1/Container/Data', 'ZYLMO1/Empty', "
            "'ZYLMO1/\\\\x03ZYLPropertySets', 'ZYLMO1/\\\\x05ZYLInformations', '\\\\x03ZYLStorageProperty']\n");
}

}  // namespace
