// The exported properties table and the property answers of exported
// elements, on test objects (points of a container).
#include <gtest/gtest.h>

#include <memory>

#include "ZYLGeoFactory.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartExportedProperty.h"
#include "ZYLPartTrace.h"
#include "ZYLPoint.h"
#include "ZYLTestScratch.h"
#include "ZYLTrace.h"

namespace {

// The flags set the kinds apart in the tests below: the edge reads an entry's second colour, the
// shell gives no label for an empty name, and the face traces its colour reads.
const ZYLPartExportedKind kFace = {"ZYLPartExportedFace", "ZYLFace", 0, 0, 0, 1};
const ZYLPartExportedKind kEdge = {"ZYLPartExportedEdge", "ZYLEdge", 1, 0, 0};
const ZYLPartExportedKind kShell = {"ZYLPartExportedShell", "ZYLShell", 0, 1, 0};
const ZYLPartExportedKind kPoint = {"ZYLPartExportedCartesianPoint", "ZYLCartesianPoint", 0, 0, 1};

class ExportedPropertiesTest : public ::testing::Test {
 protected:
  // The table is shared by the whole process, so it is dropped after each test;
  // NoTableGivesTheDefaults relies on finding none.
  void TearDown() override { DeleteExportedProperties(); }
  ZYLBaseUnknown_var Object(double x) { return ZYLBaseUnknown_var(factory.CreateCartesianPoint(ZYLMathPoint(x, 0, 0))); }
  static std::string Label(ZYLPartExportedProperty& p, const ZYLBaseUnknown_var& o) {
    // The caller owns the returned array. A null label becomes "(none)", which keeps it distinct
    // from an empty one.
    std::unique_ptr<char[]> label(p.GetLabel(o));
    return label ? std::string(label.get()) : std::string("(none)");
  }
  ZYLGeoFactoryKRN factory;
};

TEST_F(ExportedPropertiesTest, NoTableGivesTheDefaults) {
  ZYLBaseUnknown_var o = Object(1);
  for (const ZYLPartExportedKind* kind : {&kFace, &kEdge, &kShell, &kPoint}) {
    ZYLPartExportedProperty p(*kind);
    double r = 0, g = 0, b = 0;
    EXPECT_EQ(S_OK, p.GetColor(o, r, g, b));
    // With no table the default white comes back as 255, whereas a stored 255 is read as 1.0.
    EXPECT_EQ(255.0, r);
    EXPECT_EQ(255.0, b);
    EXPECT_EQ(1, p.GetShow(o));
    EXPECT_EQ(kind == &kShell ? "(none)" : "", Label(p, o));
    // The 42 is a marker: a refused GetType must leave its argument untouched.
    int type = 42;
    EXPECT_EQ(E_NOINTERFACE, p.GetType(type));
    EXPECT_EQ(42, type);
    EXPECT_EQ(nullptr, p.GetName());
  }
}

TEST_F(ExportedPropertiesTest, OnlyTheFaceTracesItsColourRead) {
  {
    ScopedEnv on("ZYLTRACE", "PartTrace");
    // The switches are read again once the variable is set, before the trace is created.
    ZYLTrace::ReadSwitches();
    std::unique_ptr<ZYLTrace> trace(ZYLPartNewTrace());
    SetPartTrace(trace.get());
    ZYLBaseUnknown_var o = Object(1);
    double r = 0, g = 0, b = 0;
    for (const ZYLPartExportedKind* kind : {&kFace, &kEdge}) {
      testing::internal::CaptureStderr();
      ZYLPartExportedProperty(*kind).GetColor(o, r, g, b);
      // Flushed before the capture ends, so that buffered trace text lands in the captured string.
      trace->TraFlush();
      const std::string text = testing::internal::GetCapturedStderr();
      EXPECT_EQ(kind == &kFace, text.find("dans getcolor de ZYLPartExportedFace\n") != std::string::npos);
    }
    // Unhooked while the trace still exists; the unique_ptr frees it at the end of this block.
    SetPartTrace(nullptr);
  }
  ZYLTrace::ReadSwitches();
}

TEST_F(ExportedPropertiesTest, ColoursAreStoredOverTwoHundredFiftyFive) {
  AllocateExportedProperties();
  ZYLBaseUnknown_var o = Object(1);
  // The numbers are the first colour, the show flag, then the second colour: red, hidden, green.
  SetExportedProperties(o, 255, 0, 0, 0, 0, 255, 0, ZYLUnicodeString("red"));
  ZYLPartExportedProperty point(kPoint);
  double r = 0, g = 0, b = 0;
  point.GetColor(o, r, g, b);
  EXPECT_DOUBLE_EQ(1.0, r);
  EXPECT_EQ(0.0, g);
  EXPECT_EQ(0, point.GetShow(o));
  EXPECT_EQ("red", Label(point, o));
  ZYLPartExportedProperty edge(kEdge);
  // With a null support, the edge's own entry is used.
  edge.ReportProperties(NULL_var, o);
  edge.GetColor(o, r, g, b);
  EXPECT_DOUBLE_EQ(1.0, g);  // the second colour
  // An empty handler adds nothing.
  SetExportedProperties(NULL_var, 1, 1, 1, 1, 1, 1, 1, ZYLUnicodeString(""));
  EXPECT_EQ(1, ZYLExportedPropertiesCount());
}

TEST_F(ExportedPropertiesTest, LastDuplicateWinsAndRanksOutOfRangeChangeNothing) {
  AllocateExportedProperties();
  ZYLBaseUnknown_var o = Object(1);
  SetExportedProperties(o, 0, 0, 0, 1, 0, 0, 0, ZYLUnicodeString("first"));
  SetExportedProperties(o, 0, 0, 0, 1, 0, 0, 0, ZYLUnicodeString("second"));
  int rank = 0;
  GetExportedRank(o, rank);
  // Ranks start at 1, so the second of two entries for one object has rank 2.
  EXPECT_EQ(2, rank);
  double v[7] = {9, 9, 9, 9, 9, 9, 9};
  ZYLUnicodeString name("kept");
  // With two entries, 0 and 3 lie just outside the valid ranks 1 to 2; the 9s and "kept" must
  // survive.
  for (int bad : {0, 3}) {
    GetExportedProperties(bad, v[0], v[1], v[2], v[3], v[4], v[5], v[6], name);
    EXPECT_EQ(9, v[0]);
    EXPECT_EQ("kept", name.Std());
  }
}

TEST_F(ExportedPropertiesTest, SupportEntryComesBeforeTheElementsOwn) {
  AllocateExportedProperties();
  ZYLBaseUnknown_var body = Object(1), face = Object(2), other = Object(3);
  // The face takes rank 1 and the body rank 2; other has no entry.
  SetExportedProperties(face, 0, 0, 0, 1, 0, 0, 0, ZYLUnicodeString("face"));
  SetExportedProperties(body, 0, 0, 0, 1, 0, 0, 0, ZYLUnicodeString("body"));
  ZYLPartExportedProperty p(kFace);
  p.ReportProperties(body, face);
  EXPECT_EQ("body", Label(p, face));
  ZYLPartExportedProperty q(kFace);
  // The support has no entry here, so the face's own rank 1 is taken.
  q.ReportProperties(other, face);
  EXPECT_EQ("face", Label(q, face));
  // A rank already set stays when neither has an entry.
  q.ReportProperties(other, other);
  EXPECT_EQ("face", Label(q, face));
}

TEST_F(ExportedPropertiesTest, SecondAllocateStartsEmptyAndFreesTheFirst) {
  AllocateExportedProperties();
  SetExportedProperties(Object(1), 0, 0, 0, 1, 0, 0, 0, ZYLUnicodeString("a"));
  AllocateExportedProperties();  // the leak checker watches the first table
  EXPECT_EQ(0, ZYLExportedPropertiesCount());
  DeleteExportedProperties();
  // Deleting with no table must do nothing, since TearDown deletes once more after this.
  DeleteExportedProperties();
  EXPECT_FALSE(ZYLExportedPropertiesExist());
}

}  // namespace
