// The hashed index of a list's identifiers by position: the first position
// of a text wins, the count is of distinct texts, and answers stay right
// while the table grows and after it is reset for another list.
#include "ZYLPpdIdIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct IdIndexTestList {
  std::vector<std::string> texts;
  auto Text() const {
    return [this](int iPosition) { return std::string_view(texts[static_cast<size_t>(iPosition - 1)]); };
  }
  // Appends iText and indexes it; true when the index took it.
  bool Append(ZYLPpdIdIndex& ioIndex, const std::string& iText) {
    texts.push_back(iText);
    return ioIndex.Add(static_cast<int>(texts.size()), Text());
  }
};

TEST(PpdIdIndex, TheFirstPositionOfATextWins) {
  ZYLPpdIdIndex index;
  IdIndexTestList list;
  EXPECT_EQ(index.Find("N1", list.Text()), 0) << "empty";
  const struct {
    const char* text;
    bool added;
  } appends[] = {{"N1", true}, {"N2", true}, {"N1", false}, {"", true}, {"N1->N2", true}, {"", false}};
  for (const auto& a : appends) EXPECT_EQ(list.Append(index, a.text), a.added) << a.text;
  EXPECT_EQ(index.Size(), 4u);
  const struct {
    const char* text;
    int position;
  } finds[] = {{"N1", 1}, {"N2", 2}, {"", 4}, {"N1->N2", 5}, {"N3", 0}, {"N", 0}, {"N1->", 0}};
  for (const auto& f : finds) EXPECT_EQ(index.Find(f.text, list.Text()), f.position) << f.text;
  EXPECT_FALSE(index.Add(0, list.Text())) << "positions count from 1";
}

TEST(PpdIdIndex, AnswersHoldWhileItGrowsAndAfterAReset) {
  constexpr int kCount = 5000;
  for (const size_t expected : {size_t{0}, size_t{kCount}}) {
    SCOPED_TRACE(expected);
    ZYLPpdIdIndex index;
    index.Reset(expected);
    IdIndexTestList list;
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(list.Append(index, "N" + std::to_string(i)));
    for (int i = 0; i < kCount; ++i) ASSERT_FALSE(list.Append(index, "N" + std::to_string(i)));
    EXPECT_EQ(index.Size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(index.Find("N" + std::to_string(i), list.Text()), i + 1);
    EXPECT_EQ(index.Find("N" + std::to_string(kCount), list.Text()), 0);

    index.Reset();
    IdIndexTestList other;
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find("N1", other.Text()), 0);
    EXPECT_TRUE(other.Append(index, "N1"));
    EXPECT_EQ(index.Find("N1", other.Text()), 1);
    EXPECT_EQ(index.Find("N2", other.Text()), 0);
  }
}

}  // namespace
