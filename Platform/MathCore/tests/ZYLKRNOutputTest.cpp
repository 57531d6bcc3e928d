/*
 * Checks on a string stream how the output class formats numbers and points, and when it writes
 * nothing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ZYLKRNOutput.h"

TEST(ZYLKRNOutput, WritesTextAndNumbersAndCanBeSwitched) {
  std::ostringstream text;
  ZYLKRNOutput out(&text);
  out << "tag " << 42 << ' ' << -7L << ' ' << 3000000000u << ' ' << 0.1 << ' ' << ZYLMathPoint(1, 2.5, -3) << "\n";
  EXPECT_EQ(text.str(), "tag 42 -7 3000000000 0.1 (1, 2.5, -3)\n");
  text.str("");
  out.SetPrecision(12);
  out << 1.0 / 3.0;
  EXPECT_EQ(text.str(), "0.333333333333");
  out.SetActive(false);
  out << "hidden";
  out.SetActive(true);
  out.SetStream(nullptr);
  out << "nowhere";
  EXPECT_EQ(text.str(), "0.333333333333");
  // With its stream taken away the output counts as inactive, although SetActive(true) was called
  // last.
  EXPECT_FALSE(out.IsActive());
  EXPECT_NE(&ZYLKRNOutput::GetStandardOutput(), &ZYLKRNOutput::GetErrorOutput());
}
