#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WireBodyFixture.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLMfBRep.h"
#include "ZYLMathStream.h"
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

namespace {

// A feature rebuilt again and again: each build's report takes the place of
// the last, and the body it stored leaves the container with what only it
// held; a body another report stores, or a scope report of the peer
// history, stays whole; a later report's journal that named the gone body's
// cells writes them as gone and reads back.
class RebuiltReportTest : public ExtrusionReportTest {
 protected:
  ZYLBody* Build(double iHeight) {
    if (ZYLMfProcReport* former = history.Find("Pad.1")) history.LetGo(former->GetResult());
    ZYLMfProcReport* report = history.CreateReport("Pad.1", {"Sketch.1"}, {MfKeyExtrudedFrom});
    std::unique_ptr<ZYLTopPrism> op(
        ZYLTopCreatePrism(&factory, Wire(), ZYLMathVector(0, 0, 1), 0, iHeight, report->GetJournal()));
    op->SetWireProfile();
    op->Run();
    report->StoreBody(op->GetResult());
    history.RemoveLetGoBodies();
    return op->GetResult();
  }
  // One profile for every build.
  ZYLBody* Wire() {
    if (!_wire) _wire = SquareWire();
    return _wire;
  }
  int Bodies() const {
    std::vector<ZYLKRNObject*> objects;
    factory.GetContainer()->ListObjects(objects);
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
      return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
    }));
  }
  size_t Objects() const { return factory.GetContainer()->GetObjectCount(); }

 private:
  ZYLBody* _wire = nullptr;
};

TEST_F(RebuiltReportTest, ARebuiltReportsFormerBodyLeavesTheContainer) {
  Build(20);
  const int bodies = Bodies();
  const size_t objects = Objects();
  for (int i = 1; i <= 5; ++i) {
    ZYLBody* body = Build(20 + i);
    EXPECT_EQ(Bodies(), bodies) << i;
    EXPECT_EQ(Objects(), objects) << i;
    EXPECT_EQ(history.GetCurrentBody(), body);
  }
  // Let go but still stored: the body stays.
  ZYLMfProcReport* pad = history.Find("Pad.1");
  ZYLBody* kept = pad->GetResult();
  history.LetGo(kept);
  EXPECT_EQ(history.RemoveLetGoBodies(), 0);
  EXPECT_FALSE(ZYLKRNObject::FromInterface(kept)->IsDeleted());
  // Closed and let go: it goes.
  ZYLMfCloseReport(history, pad);
  history.LetGo(kept);
  EXPECT_EQ(history.RemoveLetGoBodies(), 1);
  EXPECT_EQ(Bodies(), bodies - 1);
  // Removed meanwhile by another: kept whole until the history lets it be freed.
  ZYLBody* other = Build(40);
  history.LetGo(other);
  ZYLMfCloseReport(history, history.Find("Pad.1"));
  factory.Remove(static_cast<ZYLBaseUnknown*>(other));
  EXPECT_TRUE(ZYLKRNObject::FromInterface(other)->IsDeleted());
  EXPECT_EQ(history.RemoveLetGoBodies(), 0);
}

TEST_F(RebuiltReportTest, ABodyStillStoredOrUsedStays) {
  const struct {
    const char* what;
    int holder;  // 0: a later report, 1: a scope report of the peer
  } rows[] = {{"later report", 0}, {"scope report", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ZYLMfReportHistory scopes;
    scopes.SetRemovesBodies(false);
    history.SetPeer(&scopes);
    ZYLBody* first = Build(20);
    ZYLKRNObject* object = ZYLKRNObject::FromInterface(first);
    if (row.holder == 0) history.CreateReport("Pocket.1", {"Pad.1"}, {MfKeyNone})->StoreBody(first);
    if (row.holder == 1) scopes.CreateReport("Pad.1", {}, {MfKeyNone})->StoreBody(first);
    Build(30);
    EXPECT_FALSE(object->IsDeleted());
    EXPECT_EQ(object->GetContainer(), factory.GetContainer());
    if (ZYLMfProcReport* pocket = history.Find("Pocket.1")) ZYLMfCloseReport(history, pocket);
    if (ZYLMfProcReport* scope = scopes.Find("Pad.1")) ZYLMfCloseReport(scopes, scope);
    history.SetPeer(nullptr);
  }
}

TEST_F(RebuiltReportTest, ALaterJournalNamingTheGoneBodysCellsWritesAndReadsBack) {
  ZYLBody* first = Build(20);
  // A later report whose journal keeps a face of the first body.
  ZYLMfProcReport* later = history.CreateReport("Fillet.1", {"Pad.1"}, {MfKeyNone});
  ZYLCell* face = FaceNumbered(*history.Find("Pad.1"), ZYLTopExtrudeEndNumber);
  ASSERT_NE(face, nullptr);
  ASSERT_NE(first, nullptr);
  later->GetJournal()->ReportKeeping(face);
  history.LetGo(first);  // the fillet rebuilt on the new pad
  ZYLBody* second = Build(30);
  later->StoreBody(second);
  // Gone from the container, still whole for the journal.
  EXPECT_TRUE(ZYLKRNObject::FromInterface(face)->IsDeleted());
  EXPECT_EQ(later->GetJournal()->GetNumberOfEntries(), 1);
  ZYLMathStream stream;
  history.Write(stream);
  ZYLMfReportHistory read;
  ZYLMathStream back(stream.GetData(), stream.GetSize());
  ASSERT_EQ(read.Read(back, *factory.GetContainer()), S_OK);
  ASSERT_NE(read.Find("Fillet.1"), nullptr);
  EXPECT_EQ(read.Find("Fillet.1")->GetResult(), second);
}

}  // namespace
