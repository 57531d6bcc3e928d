// The naming filter: two candidates of the title's length, blank-padded,
// never naming another folder.
#include "ZYLLGXNamingFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// One title, the count expected and the two candidates without their padding. Both texts must have
// the same length, as the test takes n from the first alone.
struct Case {
  const char* title;
  int count;
  const char* first;   // the first n bytes of each candidate
  const char* second;
};

TEST(NamingFilter, CandidatesFromTitles) {
  const Case cases[] = {
      {"PART1                ", 2, "PART1", "part1"},
      {"My Part 2", 2, "My Part 2", "my_part_2"},
      {"../etc/passwd", 2, ".._etc_passwd", ".._etc_passwd"},
      {"A:B\\C|D\tE", 2, "A_B_C_D_E", "a_b_c_d_e"},
      {"      ", 0, "", ""},
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    char out[2 * ZYLLGXNameSize];
    // The filler shows whether the filter wrote: a refused title must leave the first byte an x.
    std::memset(out, 'x', sizeof out);
    ASSERT_EQ(ZYLLGXNamingFilter(c.title, out), c.count) << c.title;
    if (c.count == 0) {
      EXPECT_EQ(out[0], 'x') << "nothing written for " << c.title;
      continue;
    }
    const size_t n = std::strlen(c.first);
    for (int k = 0; k < 2; ++k) {
      // The second candidate starts 81 bytes after the first, past its 80 characters and its zero
      // byte.
      const char* candidate = out + k * ZYLLGXNameSize;
      EXPECT_EQ(std::string(candidate, n), k == 0 ? c.first : c.second) << c.title;
      // The rest up to byte 80 must be blanks: 75 of them after PART1.
      EXPECT_EQ(std::string(candidate + n, ZYLLGXTitleLength - n), std::string(ZYLLGXTitleLength - n, ' '));
      EXPECT_EQ(candidate[ZYLLGXTitleLength], '\0');
    }
  }
}

TEST(NamingFilter, LongTitleIsCutAtEightyBytesAndNullIsRefused) {
  std::string title(100, 'Q');
  char out[2 * ZYLLGXNameSize];
  ASSERT_EQ(ZYLLGXNamingFilter(title.c_str(), out), 2);
  // Building the string up to the zero byte also checks that each candidate ends after exactly 80
  // of the 100 characters.
  EXPECT_EQ(std::string(out), std::string(80, 'Q'));
  EXPECT_EQ(std::string(out + ZYLLGXNameSize), std::string(80, 'q'));
  EXPECT_EQ(ZYLLGXNamingFilter(nullptr, out), 0);
  EXPECT_EQ(ZYLLGXNamingFilter("T", nullptr), 0);
}
}  // namespace
