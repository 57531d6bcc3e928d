// The analysis result files read back: fixed columns, sections, merging by
// identifier, colour values.
#include "PpdTestSupport.h"
#include "ZYLPpdAnalyzeResults.h"

#include <type_traits>

namespace {

using ppdtest::ScratchFolder;
using ppdtest::WriteText;

// The reader owns its lists: a copy would share them.
static_assert(!std::is_copy_constructible_v<ZYLPpdAnalyzeResults>);
// Assignment is ruled out separately, because deleting the copy constructor alone would still
// leave it available.
static_assert(!std::is_copy_assignable_v<ZYLPpdAnalyzeResults>);

// Lists count from 1 and include Size() as an index, so the loop runs from 1 to Size(). The copy
// into plain strings lets a whole list be compared in one expectation.
std::vector<std::string> TestPpdResultsStrings(const ZYLListValZYLUnicodeString& iList) {
  std::vector<std::string> out;
  for (int i = 1; i <= iList.Size(); ++i) out.push_back(iList[i].Std());
  return out;
}

using Strings = std::vector<std::string>;

TEST(PpdResults, TextFilesGolden) {
  ScratchFolder folder;
  // With the 9 columns in front this makes a line of 99 characters. The first 79 count, which
  // leaves 79 - 9 = 70 of the x in the text.
  const std::string longText(90, 'x');
  // A node line holds the name in its first 8 columns, one column between, and the text from the
  // 10th character on. Lines with the same name add their texts to one entry.
  WriteText(folder / "node.lbl",
            "N1       V=1.00 pu\n"
            "N2       first\n"
            "N1       I=2.00 A\r\n"           // a CR line end is no part of the text
            "N3      x\n"                      // 9 characters: the entry, no text
            "N3       later\n"
            "        orphan\n"                 // no name: ignored
            "N1       " + longText + "\n"      // only 79 characters are taken
            "N4       after the long line");   // last line without line end
  // A branch line has two names of 8 columns, from and to, so its text starts at the 18th
  // character. Both names are needed for an entry.
  WriteText(folder / "branch.lbl",
            "A       B        P=3 kW\n"
            "A               blank to field\n"  // ignored
            "B       A        reverse\n"
            "A       B       \n"                // 16 characters: no text added
            "N1->N2  X        other\n");
  ZYLPpdAnalyzeResults results(folder.Path().c_str());
  ASSERT_EQ(results.AnalyzeTextAnnotation(), 0);
  // Nodes come before branches, both in the order they first appear. A->B and B->A stay two
  // entries because direction counts. The 20 characters cut off the long line must not show up as
  // a name of their own.
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfNodesBranches(1)),
            (Strings{"N1", "N2", "N3", "N4", "A->B", "B->A", "N1->N2->X"}));
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfTxtResults("N1")),
            (Strings{"V=1.00 pu", "I=2.00 A", std::string(79 - 9, 'x')}));
  // The first N3 line made the entry without a text, so "later" is its first text and no empty one
  // stands before it.
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfTxtResults("N3")), (Strings{"later"}));
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfTxtResults("N4")), (Strings{"after the long line"}));
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfTxtResults("A->B")), (Strings{"P=3 kW"}));
  // An empty identifier finds nothing, even though the file holds a line with a blank name.
  EXPECT_TRUE(TestPpdResultsStrings(results.GetListOfTxtResults("")).empty());
  // Identifiers are compared exactly, so blanks around the arrow make a different name.
  EXPECT_TRUE(TestPpdResultsStrings(results.GetListOfTxtResults("A -> B")).empty());
  // Type 1 lists the text results and type 2 the colour results; another type gives an empty list.
  EXPECT_TRUE(TestPpdResultsStrings(results.GetListOfNodesBranches(3)).empty());
}

TEST(PpdResults, MissingTextFileEmptiesEarlierResults) {
  ScratchFolder folder;
  WriteText(folder / "node.lbl", "N1       text\n");
  // An empty branch file is still a readable one, so the first analysis succeeds.
  WriteText(folder / "branch.lbl", "");
  ZYLPpdAnalyzeResults results(folder.Path().c_str());
  ASSERT_EQ(results.AnalyzeTextAnnotation(), 0);
  ASSERT_EQ(results.GetListOfNodesBranches(1).Size(), 1);
  std::filesystem::remove(folder / "branch.lbl");
  EXPECT_EQ(results.AnalyzeTextAnnotation(), 1);
  // node.lbl is still there and still names N1, yet the list is empty: one missing file fails the
  // whole reading and nothing partial or old remains.
  EXPECT_EQ(results.GetListOfNodesBranches(1).Size(), 0);
  // A reader made without a folder reports failure for both kinds of analysis.
  ZYLPpdAnalyzeResults noFolder;
  EXPECT_EQ(noFolder.AnalyzeTextAnnotation(), 1);
  EXPECT_EQ(noFolder.AnalyzeColorAnnotation(), 1);
}

TEST(PpdResults, ColorFileGolden) {
  ScratchFolder folder;
  // After the 9 columns, or 17 in the BRANCH section, comes a value with a skipped first field,
  // the layer name and up to three numbers. The first line of a name wins here, unlike the text
  // files, where lines add up.
  WriteText(folder / "network.clr",
            "N1       x,L1,255,0,0\n"       // node section before any "NODE" line
            "N1       x,L9,1,1,1\n"         // second line of N1: ignored
            "BRANCH\n"
            "A       B        x,L2,0,0,255\n"
            "NODE\r\n"
            "N2       x,L3,5\n"             // one number: blue
            "N3       x,L4\n"               // no second comma
            "N4       x,L5,99999999999,7,\n"  // out of range red; no blue text
            "N5       x,L6,,12,abc\n");     // empty red, unreadable blue
  ZYLPpdAnalyzeResults results(folder.Path().c_str());
  ASSERT_EQ(results.AnalyzeColorAnnotation(), 0);
  // The order is that of first appearance across the sections, so the branch stands between the
  // nodes.
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfNodesBranches(2)),
            (Strings{"N1", "A->B", "N2", "N3", "N4", "N5"}));
  struct Expected {
    const char* id;
    int subType;
    int red, green, blue;
  };
  // Sub type 1 is a node, 2 a branch and 0 an identifier not found. "A" is not found because it
  // occurs only as an end of A->B. A colour part that is missing or unreadable is -1.
  for (const Expected& e : std::vector<Expected>{{"N1", 1, 255, 0, 0},
                                                  {"A->B", 2, 0, 0, 255},
                                                  {"N2", 1, -1, -1, 5},
                                                  {"N3", 1, -1, -1, -1},
                                                  {"N4", 1, -1, 7, -1},
                                                  {"N5", 1, -1, 12, -1},
                                                  {"A", 0, -1, -1, -1},
                                                  {"", 0, -1, -1, -1}}) {
    // The start value is none of the possible answers, so a lookup that finds nothing must still
    // write its 0.
    int subType = -5;
    const EDSA_RGB color = results.GetRGBColor(e.id, subType);
    EXPECT_EQ(subType, e.subType) << e.id;
    EXPECT_EQ(color.red, e.red) << e.id;
    EXPECT_EQ(color.green, e.green) << e.id;
    EXPECT_EQ(color.blue, e.blue) << e.id;
  }
  // A second reading replaces every colour result.
  WriteText(folder / "network.clr", "N9       x,L1,1,2,3\n");
  ASSERT_EQ(results.AnalyzeColorAnnotation(), 0);
  EXPECT_EQ(TestPpdResultsStrings(results.GetListOfNodesBranches(2)), (Strings{"N9"}));
}

// A colour file that cannot be opened is a failure, as missing text files are.
TEST(PpdResults, UnopenableColorFileFails) {
  ScratchFolder folder;
  WriteText(folder / "network.clr", "N1       x,L1,1,2,3\n");
  ZYLPpdAnalyzeResults results(folder.Path().c_str());
  ASSERT_EQ(results.AnalyzeColorAnnotation(), 0);
  std::filesystem::remove(folder / "network.clr");
  EXPECT_EQ(results.AnalyzeColorAnnotation(), 1);
  // The N1 colour from the first reading must go too, although the second one read nothing.
  EXPECT_EQ(results.GetListOfNodesBranches(2).Size(), 0);
}

TEST(PpdResults, ColorValues) {
  struct Case {
    const char* value;
    const char* layer;
    int red, green, blue;
  };
  // The layer counts only when a second comma ends it: "x,L1" gives no layer, ",L1,5" gives L1 and
  // blue 5. The limits of int are accepted, and 2147483648, one above, becomes -1. Blanks and a
  // plus sign around a number are allowed, and a fourth number is ignored.
  const std::vector<Case> cases = {
      {",L1,255,0,0", "L1", 255, 0, 0},
      {",L1,5", "L1", -1, -1, 5},
      {"x,L1", "", -1, -1, -1},
      {"", "", -1, -1, -1},
      {"x,,1,2,3", "", 1, 2, 3},
      {"x,L,2147483647,-2147483648,2147483648", "L", 2147483647, -2147483648, -1},
      {"x,L, 12 ,+3,4,5", "L", 12, 3, 4},
  };
  for (const Case& c : cases) {
    // A new colour for each row keeps a value from the row before out of the comparison.
    EDSA_RGB color;
    const ZYLUnicodeString layer = ZYLPpdResultData::ParseColorAnnotationString(c.value, &color);
    EXPECT_EQ(layer.Std(), c.layer) << c.value;
    EXPECT_EQ(color.red, c.red) << c.value;
    EXPECT_EQ(color.green, c.green) << c.value;
    EXPECT_EQ(color.blue, c.blue) << c.value;
  }
}

TEST(PpdResults, ResultDataAccessors) {
  ZYLPpdResultData branch(1, "A", "B", "text");
  // The old contents show that GetBranch overwrites both names.
  ZYLUnicodeString names[2] = {"stale", "stale"};
  branch.GetBranch(names);
  EXPECT_EQ(names[0].Std(), "A");
  EXPECT_EQ(names[1].Std(), "B");
  EXPECT_EQ(branch.GetResultType(), 1);
  // The type tells text (1) from colour (2); the sub type tells node (1) from branch (2). Two
  // names therefore give sub type 2 in a result of type 1.
  EXPECT_EQ(branch.GetResultSubType(), 2);
  branch.SetTextAnnotationString("note");
  EXPECT_EQ(branch.GetTextAnnotationResult().Std(), "note");
  ZYLPpdResultData color(2, "N1", ",L1,1,2,3");
  color.SetTextAnnotationString("note");
  // A colour result does not take a text: the note set above is not returned, and the layer parsed
  // from its value stays.
  EXPECT_TRUE(color.GetTextAnnotationResult().IsEmpty());
  EXPECT_EQ(color.GetColorAnnotationResultLayerName().Std(), "L1");
  EXPECT_EQ(color.GetListOfTextResults().Size(), 0);
}

}  // namespace
