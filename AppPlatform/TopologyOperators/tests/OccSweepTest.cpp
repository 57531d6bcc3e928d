// The sweep operator against Open CASCADE's pipe of the same profile along
// the same center curve, its journal, set-up record and refusals.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <ElSLib.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "OccPeerMeasures.h"
#include "WireBodyFixture.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopSweepOperator.h"

namespace {

class OccSweepTest : public WireBodyTest {
 public:
  // The square [-h, h]^2 of the plane through at, normal n, x along x, as
  // a face body, with a square hole of half side hole when not 0.
  ZYLBody* Square(const gp_Pnt& at, const gp_Dir& n, const gp_Dir& x, double h, double hole = 0) {
    const gp_Ax3 frame(at, n, x);
    const auto square = [&](double s, bool reversed) {
      BRepBuilderAPI_MakePolygon polygon;
      const double corners[4][2] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
      for (int k = 0; k < 4; ++k) {
        const auto& c = corners[reversed ? 3 - k : k];
        polygon.Add(ElSLib::Value(c[0], c[1], gp_Pln(frame)));
      }
      polygon.Close();
      return polygon.Wire();
    };
    BRepBuilderAPI_MakeFace face(gp_Pln(frame), square(h, false));
    if (hole > 0) face.Add(square(hole, true));
    ZYLOccShapeConverter converter(&factory);
    return converter.ToBody(face.Face());
  }
  // Open CASCADE's pipe of the converted profile along the converted curve.
  TopoDS_Shape TheirPipe(ZYLBody* profile, ZYLBody* curve, const gp_Dir* binormal) {
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape face = TopExp_Explorer(converter.ToShape(profile), TopAbs_FACE).Current();
    const TopoDS_Wire spine = TopoDS::Wire(TopExp_Explorer(converter.ToShape(curve), TopAbs_WIRE).Current());
    TopoDS_Shape solid;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
      BRepOffsetAPI_MakePipeShell pipe(spine);
      if (binormal) pipe.SetMode(*binormal); else pipe.SetMode(false);
      pipe.Add(w.Current(), false, false);
      pipe.Build();
      pipe.MakeSolid();
      solid = solid.IsNull() ? pipe.Shape() : BRepAlgoAPI_Cut(solid, pipe.Shape()).Shape();
    }
    return solid;
  }
};

// Straight and curved center curves, a profile with a hole, a pulling
// direction as binormal: volume, counts, validity and Euler characteristic
// as Open CASCADE's pipe.
TEST_F(OccSweepTest, SweepsAsOpenCascade) {
  const struct {
    const char* name;
    bool arc;
    double hole;
    bool binormal;
    double volume;  // 0: not known in closed form
  } rows[] = {
      {"square along a line", false, 0, false, 40},
      {"square with a hole along a line", false, 0.5, false, (4 - 1) * 10},
      {"square along a quarter circle", true, 0, false, 4 * M_PI / 2 * 10},
      {"square along a quarter circle, binormal z", true, 0, true, 4 * M_PI / 2 * 10},
  };
  for (const auto& row : rows) {
    NewBody();
    ZYLBody* profile = nullptr;
    if (row.arc) {
      Wire({Arc(0, 0, 10, 0, M_PI / 2, Vertex(10, 0), Vertex(0, 10))});
      profile = Square(gp_Pnt(10, 0, 0), gp_Dir(0, 1, 0), gp_Dir(1, 0, 0), 1, row.hole);
    } else {
      Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
      profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1, row.hole);
    }
    ZYLBody* curve = bodyItf;
    std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, nullptr, nullptr, profile));
    const gp_Dir z(0, 0, 1);
    if (row.binormal) op->SetPullingDirection(ZYLMathVector(0, 0, 1));
    ZYLError** errors = nullptr;
    ASSERT_EQ(op->CheckInput(errors), 0) << row.name;
    op->SetLimit(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    op->SetLimit(1, 0, 1, 0, nullptr, nullptr, 0, 0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr) << row.name;
    const TopoDS_Shape theirs = TheirPipe(profile, curve, row.binormal ? &z : nullptr);
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape ours = converter.ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours)) << row.name;
    EXPECT_NEAR(OccVolume(ours), OccVolume(theirs), 1e-6 * OccVolume(theirs)) << row.name;
    EXPECT_NEAR(OccVolume(ours), row.volume, 1e-6 * row.volume) << row.name;
    EXPECT_EQ(OccCount(ours), OccCount(theirs)) << row.name;
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs)) << row.name;
  }
}

// A support's normal frames the profile: a square along a line lying on a
// planar support.
TEST_F(OccSweepTest, SupportAsNormal) {
  Wire({Line(Vertex(0, 0, 0), Vertex(10, 0, 0))});
  ZYLBody* curve = bodyItf;
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0), gp_Dir(0, 1, 0), 1);
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* support = converter.ToBody(BRepBuilderAPI_MakeFace(gp_Pln(), -1, 11, -5, 5).Face());
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, curve, support, nullptr, profile));
  op->Run();
  ZYLOccShapeConverter back(&factory);
  const TopoDS_Shape ours = back.ToShape(op->GetResult());
  EXPECT_TRUE(OccValid(ours));
  EXPECT_NEAR(OccVolume(ours), 40, 40e-6);
  EXPECT_EQ(OccCount(ours), (OccCounts{6, 12, 8}));
}

// The journal of a square along a line: four side faces from their edges
// numbered 1, the start and end faces from the profile face under the
// reserved numbers; the set-up calls in order.
TEST_F(OccSweepTest, JournalAndSetUp) {
  Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1);
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, bodyItf, nullptr, nullptr, profile, &journal));
  op->SetOldShapeRequested(1);
  op->SetBothMode(0);
  op->SetBooleanType(1);
  op->SetLimit(0, 0, 0, 0, nullptr, nullptr, 0, 0);
  op->SetLimit(1, 2, 1, 0, nullptr, nullptr, 0, 0);
  op->Run();
  EXPECT_EQ(op->GetSetUpCalls(),
            (std::vector<std::string>{"SetOldShapeRequested", "SetBothMode", "SetBooleanType", "SetLimit", "SetLimit"}));
  EXPECT_EQ(op->GetLimit(1).code, 2);
  int sides = 0, starts = 0, ends = 0;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != ZYLKRNJournalItem::Creation || !item->GetInfo()) continue;
    if (!dynamic_cast<ZYLFace*>(item->GetNewObjects()[1])) continue;
    const int32_t number = item->GetInfo()->GetNumber();
    const bool fromEdge = dynamic_cast<ZYLEdge*>(item->GetOldObjects()[1]) != nullptr;
    const bool fromFace = dynamic_cast<ZYLFace*>(item->GetOldObjects()[1]) != nullptr;
    sides += number == 1 && fromEdge;
    starts += number == ZYLTopExtrudeStartNumber && fromFace;
    ends += number == ZYLTopExtrudeEndNumber && fromFace;
  }
  EXPECT_EQ(sides, 4);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
}

// A wire profile is not supported; no center curve is refused by the
// check and by the run; nothing is left in the factory.
TEST_F(OccSweepTest, Refusals) {
  Wire({Line(Vertex(0, 0, 0), Vertex(0, 0, 10))});
  ZYLBody* profile = Square(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0), 1);
  const size_t before = Objects();
  const auto caught = [](const std::function<void()>& run) {
    try {
      run();
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      const uint32_t id = error->GetId();
      const bool internal = error->IsAKindOf("ZYLTopOpIntError");
      error->Flush();
      return std::make_pair(internal, id);
    }
    return std::make_pair(false, 0u);
  };
  EXPECT_EQ(caught([&] {
              std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, bodyItf, nullptr, nullptr, profile));
              op->SetWireProfile();
              op->Run();
            }),
            std::make_pair(true, static_cast<uint32_t>(ZYLTopOpIntError::NotSupported)));
  std::unique_ptr<ZYLTopSweep> op(ZYLTopCreateSweep(&factory, nullptr, nullptr, nullptr, profile));
  ZYLError** errors = nullptr;
  ASSERT_EQ(op->CheckInput(errors), 1);
  EXPECT_TRUE(errors[0]->IsAKindOf("ZYLTopOpInError"));
  errors[0]->Flush();
  EXPECT_EQ(caught([&] { op->Run(); }), std::make_pair(false, static_cast<uint32_t>(ZYLTopOpInError::InvalidInput)));
  EXPECT_EQ(Objects(), before);
}

}  // namespace
