// The solid features' names: the values a stored part depends on.
#include <gtest/gtest.h>

#include "ZYLPrtNames.h"

namespace {

// Pins the exact text behind each constant where the identifier misleads: strOffset and strLength
// are both "Length", strOpeningList is "FaceList", and strThruNext contains a space. Changing a
// value would break the link to parts already stored with it.
TEST(PrtNames, TrapsOfTheVocabulary) {
  const struct {
    const ZYLUnicodeString& name;
    const char* value;
  } rows[] = {
      {strUpToLast, "Up To Last "},   {strOffset, "Length"},        {strLength, "Length"},
      {strDraftAngle, "Angle"},       {strAngle, "Angle"},          {strDraftMode, "Mode"},
      {strMode, "Mode"},              {strDraftPropagation, "Propagation"}, {strPropagation, "Propagation"},
      {StrDir, "Direction"},          {strDirection, "Direction"},  {StrLength1, "Length1"},
      {strLength1, "Length1"},        {strThick, "Thickness"},      {strThickSurface, "ThickSurface"},
      {strRelationSym, "RelationSymetric"}, {strHoleCBType, "HoleCounterBoredType"}, {strOpeningList, "FaceList"},
      {strCenterCrv, "CenterCurve"},  {StrCircPatt, "CircPattern"}, {strThruNext, "Thru Next"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.name, ZYLUnicodeString(row.value)) << row.value;
  // The trailing space counts: ten characters for "Up To Last" plus one make 11.
  EXPECT_EQ(strUpToLast.GetLengthInChar(), 11);
  // Comparison ignores neither the trailing space nor, in the next check, the case of a letter.
  EXPECT_FALSE(strUpToLast == ZYLUnicodeString("Up To Last"));
  EXPECT_FALSE(strPrism == ZYLUnicodeString("prism"));
}

}  // namespace
