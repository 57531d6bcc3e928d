#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WireBodyFixture.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLTopPrism.h"
#include "ZYLTopRevol.h"

namespace {

// Features whose reports journal a real extrusion: the end faces are named
// by their place, the side faces by the profile they come from.
class ExtrusionReportTest : public WireBodyTest {
 protected:
  // The square [0, 10]^2 (a revolution turns it about the y axis).
  ZYLBody* SquareWire() {
    NewBody();
    Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    return bodyItf;
  }
  // The end faces of the report's journal: the face created under number.
  static ZYLCell* FaceNumbered(const ZYLIMfProcReport& report, int32_t number) {
    const ZYLKRNJournalList* journal = report.GetJournal();
    for (int i = 0; i < journal->GetNumberOfEntries(); ++i) {
      auto* item = journal->GetEntry(i)->CastToReportItem();
      if (item && item->GetInfo() && item->GetInfo()->GetNumber() == number)
        return dynamic_cast<ZYLCell*>(item->GetNewObjects()[1]);
    }
    return nullptr;
  }
  ZYLMfReportHistory history;
};

TEST_F(ExtrusionReportTest, PrismEndFacesReadAsBottomAndTop) {
  ZYLMfProcReport* report = history.CreateReport("Pad.1", {"Sketch.1"}, {MfKeyExtrudedFrom});
  std::unique_ptr<ZYLTopPrism> op(
      ZYLTopCreatePrism(&factory, SquareWire(), ZYLMathVector(0, 0, 1), 0, 20, report->GetJournal()));
  op->SetWireProfile();
  op->Run();
  report->StoreBody(op->GetResult());
  EXPECT_EQ(report->GetKey(ZYLTopExtrudeStartNumber), MfKeyBottom);
  EXPECT_EQ(report->GetKey(ZYLTopExtrudeEndNumber), MfKeyTop);
  EXPECT_EQ(report->GetKey(1), MfKeyExtrudedFrom);
  for (const auto& [number, printable] :
       {std::pair{ZYLTopExtrudeStartNumber, "Face:(Brp:(Pad.1;MfKeyBottom:(1));Pad.1)"},
        std::pair{ZYLTopExtrudeEndNumber, "Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)"}}) {
    ZYLCell* face = FaceNumbered(*report, number);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(ZYLMfPrintable(ZYLMfFeaturize(face, history)), printable);
    EXPECT_EQ(ZYLBRepDecode(printable, history), std::vector<ZYLCell*>{face});
  }
}

// A side face decodes from the profile edge it was extruded from; an edge
// the extrusion was not given, or a key that created nothing, finds none.
TEST_F(ExtrusionReportTest, SideFacesDecodeFromTheirProfileEdges) {
  ZYLMfProcReport* report = history.CreateReport("Pad.1", {"Sketch.1"}, {MfKeyExtrudedFrom});
  ZYLBody* wire = SquareWire();
  ZYLListPtrZYLCell edges;
  wire->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 4);
  std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, wire, ZYLMathVector(0, 0, 1), 0, 20, report->GetJournal()));
  op->SetWireProfile();
  op->Run();
  report->StoreBody(op->GetResult());
  std::vector<ZYLCell*> sides;
  for (int e = 1; e <= edges.Size(); ++e) {
    const std::vector<ZYLCell*> faces = ZYLBRepDecode("Pad.1", MfKeyExtrudedFrom, edges[e], history);
    ASSERT_EQ(faces.size(), 1u) << e;
    EXPECT_EQ(faces[0]->GetDimension(), 2);
    // The face holds the edge's image: it is bounded by an edge of the same ends.
    ZYLListPtrZYLCell bounding;
    faces[0]->GetBoundingCells(bounding, 1);
    EXPECT_EQ(bounding.Size(), 4);
    sides.push_back(faces[0]);
  }
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(std::unique(sides.begin(), sides.end()), sides.end());
  EXPECT_TRUE(ZYLBRepDecode("Pad.1", MfKeyTop, edges[1], history).empty());
  EXPECT_TRUE(ZYLBRepDecode("Pad.2", MfKeyExtrudedFrom, edges[1], history).empty());
  EXPECT_TRUE(ZYLBRepDecode("Pad.1", MfKeyExtrudedFrom, op->GetResult(), history).empty());
}

// A report keyed by a start and an end reads the end faces as those.
TEST_F(ExtrusionReportTest, RevolutionEndFacesReadAsStartAndEnd) {
  ZYLMfProcReport* report = history.CreateReport("Shaft.1", {"Sketch.1"}, {MfKeyExtrudedFrom, MfKeyStart, MfKeyEnd});
  const ZYLMathAxis axis(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  std::unique_ptr<ZYLTopRevol> op(ZYLTopCreateRevol(&factory, SquareWire(), axis, 0, 90, report->GetJournal()));
  op->Run();
  report->StoreBody(op->GetResult());
  EXPECT_EQ(report->GetKey(ZYLTopExtrudeStartNumber), MfKeyStart);
  EXPECT_EQ(report->GetKey(ZYLTopExtrudeEndNumber), MfKeyEnd);
  ZYLCell* start = FaceNumbered(*report, ZYLTopExtrudeStartNumber);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(ZYLMfPrintable(ZYLMfFeaturize(start, history)), "Face:(Brp:(Shaft.1;MfKeyStart:(1));Shaft.1)");
  // The name decodes back to the face, though the key itself created nothing.
  EXPECT_EQ(ZYLBRepDecode("Face:(Brp:(Shaft.1;MfKeyStart:(1));Shaft.1)", history), std::vector<ZYLCell*>{start});
}

}  // namespace
