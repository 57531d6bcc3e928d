/*
 * Checks the converters' text output by comparing it, byte for byte, with literal strings. The
 * file tests work in a scratch folder: they open a writer on a path there, send sections in the
 * order the format wants them, close it, and only then read the file back. The failure tests look
 * at the other side, where a writer that could not open answers -1 and a layout that was never
 * closed leaves nothing on disk.
 */
#include "ConverterTestSupport.h"
#include "ZYLAttributeFile.h"
#include "ZYLConverterNumbers.h"
#include "ZYLLayoutFile.h"

#include <cstdio>

namespace {

class Writers : public ConverterScratch {};

TEST(Numbers, FormatsAsTheCLocale) {
  struct Case {
    double value;
    const char* fixed;
    const char* general;
  } cases[] = {
      {1.0, "1.000000", "1"},          {0.5, "0.500000", "0.5"},
      {-2.25, "-2.250000", "-2.25"},   {25.4, "25.400000", "25.4"},
      {1234567.0, "1234567.000000", "1.23457e+06"}, {0.0001, "0.000100", "0.0001"},
      {0.00001, "0.000010", "1e-05"},  {1.0 / 3.0, "0.333333", "0.333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZYLConvFormatFixed(c.value), c.fixed);
    EXPECT_EQ(ZYLConvFormatGeneral(c.value), c.general);
    char printed[64];
    // printf follows the locale of the process, so this comparison needs the C locale to be in
    // force here; a test that left a comma locale behind would break it.
    snprintf(printed, sizeof printed, "%g", c.value);
    EXPECT_EQ(ZYLConvFormatGeneral(c.value), printed) << "same as printf in the C locale";
  }
}

TEST_F(Writers, AttributeFileGolden) {
  ZYLAttributeFile file;
  std::string vrp = At("out.d/bolt.vrp");
  std::filesystem::create_directories(At("out.d"));
  ASSERT_EQ(file.OpenAttributeFile(vrp), 0);
  EXPECT_EQ(file.Path(), At("out.d/bolt.cmis"));
  // Nine numbers of orientation followed by three of origin. They are written in the general form
  // with six significant digits, so 1234567 is expected as 1.23457e+06.
  const double axis[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 25.4, 0.5, 1234567};
  EXPECT_EQ(file.WriteAttributeAxis(axis, "name", "CS0"), 0);
  // Without a name the block has no name line: the second axis goes straight from its numbers to
  // **endaxis.
  EXPECT_EQ(file.WriteAttributeAxis(axis, nullptr, ""), 0);
  EXPECT_EQ(file.BeginAttributes(), 0);
  // A name is put between backquotes and a backquote inside it is doubled, so a`b becomes `a``b`
  // and a name of two backquotes becomes six in a row. The value follows a tab as it is, even if
  // it holds a tab itself.
  EXPECT_EQ(file.WriteAttribute("a`b", "12"), 0);
  EXPECT_EQ(file.WriteAttribute("``", "x\ty"), 0);
  EXPECT_EQ(file.EndAttributes(), 0);
  EXPECT_EQ(file.CloseAttributeFile(), 0);
  const std::string numbers = "1\n0\n0\n0\n1\n0\n0\n0\n1\n25.4\n0.5\n1.23457e+06\n";
  EXPECT_EQ(Read(At("out.d/bolt.cmis")), "Version 1\n**axis\n" + numbers + "name\tCS0\n**endaxis\n**axis\n" + numbers +
                                             "**endaxis\n**attributes\n`a``b`\t12\n``````\tx\ty\n**endattributes\n");
}

TEST(AttributePath, ReplacesTheNamesExtension) {
  EXPECT_EQ(ZYLAttributeFile::AttributePath("c:\\out\\bolt.vrp"), "c:\\out\\bolt.cmis");
  // The dot in the folder name must not be taken for the start of an extension, so .cmis is added
  // instead of replacing "b/bolt".
  EXPECT_EQ(ZYLAttributeFile::AttributePath("/a.b/bolt"), "/a.b/bolt.cmis");
  EXPECT_EQ(ZYLAttributeFile::AttributePath("/a/x.y.vrp"), "/a/x.y.cmis");
}

TEST_F(Writers, AttributeFileThatCannotOpenRefusesEveryWrite) {
  // A regular file stands where the path needs a folder, which makes the open fail whatever the
  // user's permissions.
  Write(At("plain"), "x");
  ZYLAttributeFile file;
  EXPECT_EQ(file.OpenAttributeFile(At("plain/bolt.vrp")), -1);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.BeginAttributes(), -1);
  EXPECT_EQ(file.WriteAttribute("a", "b"), -1);
  EXPECT_EQ(file.OpenAttributeFile(At(std::string(300, 'n') + ".vrp")), -1) << "an over-long path is not cut";
}

TEST_F(Writers, LayoutFileGoldenAndLocale) {
  ScopedCommaLocale comma(At("locale"));
  if (!comma.Active()) GTEST_SKIP() << "no comma-decimal locale could be built";
  char printed[32];
  snprintf(printed, sizeof printed, "%f", 0.5);
  EXPECT_STREQ(printed, "0,500000") << "the locale is in force";
  ZYLLayoutFile layout;
  ASSERT_EQ(layout.Open(At("top.ZYLPSLayout")), 0);
  layout.WriteHeader();
  layout.WriteRecordStart("Assembly", "top", "none", "/m/top.asm");
  const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // The three matrix calls differ in number format: this one gives 1.000000, WriteUgMatrix gives
  // 0.5 and -3, and WriteUgIdentity gives 1.0 and 0.0.
  layout.WriteProEMatrix(identity);
  layout.WriteAttribs(nullptr);
  layout.WriteRecordStart("Part", "bolt", "top", "/m/bolt.prt");
  const double placed[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 0.5, 2.25, -3};
  layout.WriteUgMatrix(placed);
  layout.WriteLine("**endpart");
  std::string geometry = "/v/bolt.vrp";
  layout.WriteAttribs(&geometry);
  layout.WriteUgIdentity();
  layout.WriteEndAssembly("top");
  ASSERT_EQ(layout.Close(), 0);
  EXPECT_EQ(Read(At("top.ZYLPSLayout")),
            "Version 1\nBeginProductStructure\nAssembly\n**Name\ntop\n**Parent\nnone\n**Filename\n/m/top.asm\n"
            "**XforMatrix\n1.000000\n0.000000\n0.000000\n0.000000\n1.000000\n0.000000\n0.000000\n0.000000\n"
            "1.000000\n0.000000\n0.000000\n0.000000\n**attribs\n**endattribs\n"
            "Part\n**Name\nbolt\n**Parent\ntop\n**Filename\n/m/bolt.prt\n"
            "**XforMatrix\n0\n1\n0\n-1\n0\n0\n0\n0\n1\n0.5\n2.25\n-3\n**endpart\n"
            "**attribs\n**Geometry\n/v/bolt.vrp\n**endattribs\n"
            "**XforMatrix\n1.0\n0.0\n0.0\n0.0\n1.0\n0.0\n0.0\n0.0\n1.0\n0.0\n0.0\n0.0\n"
            "**ENDASM\ntop\nEndOfProductStructure\n");
}

TEST_F(Writers, LayoutFileLeftUnfinishedIsRemoved) {
  {
    // The scope ends without Close or Discard, so it is the destructor that has to remove the
    // file.
    ZYLLayoutFile layout;
    ASSERT_EQ(layout.Open(At("a.ZYLPSLayout")), 0);
    layout.WriteHeader();
  }
  EXPECT_FALSE(Exists(At("a.ZYLPSLayout")));
  ZYLLayoutFile layout;
  ASSERT_EQ(layout.Open(At("b.ZYLPSLayout")), 0);
  layout.Discard();
  EXPECT_FALSE(Exists(At("b.ZYLPSLayout")));
  Write(At("plain"), "x");
  EXPECT_EQ(layout.Open(At("plain/c.ZYLPSLayout")), -1);
  EXPECT_EQ(layout.WriteHeader(), -1);
  EXPECT_EQ(layout.Close(), -1);
}

}  // namespace
