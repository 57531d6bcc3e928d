// Records of the previous generation's files: a record written in two or
// more parts is the record of the parts joined, and reads back whole or in
// two parts.
#include "ZYLLGXFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

class LGXRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyllgxrecordsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _folder = pattern;
  }
  void TearDown() override {
    for (const char* name : {"/one", "/two"}) std::remove((_folder + name).c_str());
    rmdir(_folder.c_str());
  }
  // Writes the records with iWrite into a new file; its bytes.
  std::string Write(const char* iName, const std::function<void(ZYLLGXFile*)>& iWrite) {
    char header[ZYLLGXHeaderBytes] = "HEAD";
    int real = 2, codePage = 60;
    ZYLLGXFile* file = nullptr;
    const std::string path = _folder + iName;
    EXPECT_EQ(ZYLLGXOpen(path.c_str(), "NEW", file, header, real, codePage), 0);
    iWrite(file);
    int rc = -1;
    ZYLLGXClose(file, rc);
    EXPECT_EQ(rc, 0);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ZYLLGXFile* Open(const char* iName) {
    char header[ZYLLGXHeaderBytes] = {};
    int real = 0, codePage = 0;
    ZYLLGXFile* file = nullptr;
    EXPECT_EQ(ZYLLGXOpen((_folder + iName).c_str(), "SHR", file, header, real, codePage), 0);
    return file;
  }
  std::string _folder;
};

TEST_F(LGXRecords, TwoPartsMakeTheRecordOfThePartsJoined) {
  const std::string joined = Write("/one", [](ZYLLGXFile* f) {
    EXPECT_EQ(ZYLLGXWrite(f, "abcdefgh12345678", 16), 0);
    EXPECT_EQ(ZYLLGXWrite(f, "xy", 2), 0);
  });
  const std::string parts = Write("/two", [](ZYLLGXFile* f) {
    EXPECT_EQ(ZYLLGXWriteTwo(f, "abcdefgh", 8, "12345678", 8), 0);
    EXPECT_EQ(ZYLLGXWriteTwo(f, "xy", 2, nullptr, 0), 0);
  });
  EXPECT_EQ(parts, joined);

  // Read back in two parts, then whole.
  ZYLLGXFile* file = Open("/two");
  char first[8] = {}, second[8] = {};
  // A split that does not add up to the record's length reads nothing.
  EXPECT_EQ(ZYLLGXReadTwo(file, first, 8, second, 7), ZYLLGXErrFile);
  ASSERT_EQ(ZYLLGXReadTwo(file, first, 8, second, 8), 0);
  EXPECT_EQ(std::string(first, 8), "abcdefgh");
  EXPECT_EQ(std::string(second, 8), "12345678");
  char last[2] = {};
  ASSERT_EQ(ZYLLGXRead(file, last, 2), 0);
  EXPECT_EQ(std::string(last, 2), "xy");
  EXPECT_EQ(ZYLLGXReadTwo(file, first, 1, second, 1), ZYLLGXErrFile);
  int rc = -1;
  ZYLLGXClose(file, rc);
}

TEST_F(LGXRecords, TwoPartsRefuseBadArguments) {
  Write("/one", [](ZYLLGXFile* f) {
    EXPECT_EQ(ZYLLGXWriteTwo(f, nullptr, 4, "x", 1), ZYLLGXErrFile);
    EXPECT_EQ(ZYLLGXWriteTwo(f, "x", 1, nullptr, 4), ZYLLGXErrFile);
    EXPECT_EQ(ZYLLGXWriteTwo(f, "x", -1, "x", 1), ZYLLGXErrFile);
    EXPECT_EQ(ZYLLGXWriteTwo(nullptr, "x", 1, "x", 1), ZYLLGXErrFile);
  });
  ZYLLGXFile* file = Open("/one");
  char byte = 0;
  EXPECT_EQ(ZYLLGXReadTwo(file, &byte, 1, nullptr, 0), ZYLLGXErrFile);  // no record left
  int rc = -1;
  ZYLLGXClose(file, rc);
}

// Records written from many parts, small ones through the stream's buffer
// and large ones gathered from where the parts lie, between records written
// whole: the file is the one the parts joined make, byte for byte.
TEST_F(LGXRecords, ManyPartsMakeTheRecordOfThePartsJoined) {
  struct Case {
    const char* what;
    size_t parts;
    size_t partBytes;
  };
  const Case cases[] = {
      {"no part", 0, 0},
      {"small parts", 5, 7},
      {"large record in few parts", 3, 70000},
      {"large record in more parts than one gathered write takes", 2600, 41},
      {"large record of empty parts and full ones", 3000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Part k holds partBytes bytes (every third one none when partBytes is
    // 0, else 100 bytes), all different.
    std::vector<std::string> parts;
    for (size_t k = 0; k < c.parts; ++k) {
      const size_t bytes = c.partBytes ? c.partBytes : (k % 3 == 0 ? 0 : 100);
      std::string part(bytes, '\0');
      for (size_t b = 0; b < bytes; ++b) part[b] = static_cast<char>('a' + (k * 7 + b) % 26);
      parts.push_back(part);
    }
    std::string joined;
    std::vector<ZYLLGXPart> pieces;
    for (const std::string& part : parts) {
      joined += part;
      pieces.push_back({part.empty() ? nullptr : part.data(), part.size()});
    }
    const std::string whole = Write("/one", [&](ZYLLGXFile* f) {
      EXPECT_EQ(ZYLLGXWrite(f, "before", 6), 0);
      EXPECT_EQ(ZYLLGXWrite(f, joined.data(), static_cast<long>(joined.size())), 0);
      EXPECT_EQ(ZYLLGXWrite(f, "after", 5), 0);
    });
    const std::string inParts = Write("/two", [&](ZYLLGXFile* f) {
      EXPECT_EQ(ZYLLGXWrite(f, "before", 6), 0);
      EXPECT_EQ(ZYLLGXWriteParts(f, pieces.data(), pieces.size()), 0);
      EXPECT_EQ(ZYLLGXWrite(f, "after", 5), 0);
    });
    EXPECT_EQ(inParts, whole);
  }
}

TEST_F(LGXRecords, ManyPartsRefuseBadArgumentsAndWriteNothing) {
  const std::string none = Write("/one", [](ZYLLGXFile*) {});
  const std::string refused = Write("/two", [](ZYLLGXFile* f) {
    const ZYLLGXPart missing[] = {{"x", 1}, {nullptr, 4}};
    EXPECT_EQ(ZYLLGXWriteParts(f, missing, 2), ZYLLGXErrFile);
    EXPECT_EQ(ZYLLGXWriteParts(f, nullptr, 1), ZYLLGXErrFile);
    const ZYLLGXPart tooLong[] = {{"x", UINT32_MAX}, {"x", 1}};
    EXPECT_EQ(ZYLLGXWriteParts(f, tooLong, 2), ZYLLGXErrFile);
    EXPECT_EQ(ZYLLGXWriteParts(nullptr, missing, 1), ZYLLGXErrFile);
  });
  EXPECT_EQ(refused, none);
}

}  // namespace
