#include <gtest/gtest.h>

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Ax2.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <memory>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLKRNJournal.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLMathPlane.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLTopOpErrors.h"

namespace {

class TransformationTest : public ExtrusionTest {};

// The plane x = 12 with its normal along x.
const ZYLMathPlane MirrorPlane(ZYLMathPoint(12, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));

struct TransformationRow {
  const char* name;
  PeerSolid solid;
  int kind;  // 0 a rotation and a translation, 1 the mirror
  double volume;
};

// Each moved copy beside Open CASCADE's copy of the same solid: the same
// volume and counts, a valid solid (a mirrored copy's faces turned so the
// material stays inside), the source left as it was.
TEST_F(TransformationTest, MovedCopiesMeasureAsOpenCascades) {
  const std::vector<TransformationRow> rows = {
      {"box turned and moved", PeerBox(0, 0, 0, 10, 10, 20), 0, 2000},
      {"cylinder turned and moved", PeerCylinder(0, 0, 0, 2, 5), 0, 20 * ZYLPI},
      {"mirrored box", PeerBox(0, 0, 0, 10, 10, 20), 1, 2000},
      {"mirrored cylinder", PeerCylinder(0, 0, 0, 2, 5), 1, 20 * ZYLPI},
      {"mirrored sphere", PeerSphere(1, 2, 3, 2), 1, 32 * ZYLPI / 3},
  };
  for (const TransformationRow& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* body = BuildPeerBody(factory, row.solid);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynTransformationOperator> op(ZYLDynCreateTransformation(&factory, body, &journal));
    op->SetOption(1);
    gp_Trsf move;
    if (row.kind == 0) {
      const ZYLMathTransformation turn(ZYLMathLine(ZYLMathPoint(1, 0, 0), ZYLMathVector(0, 1, 1)), ZYLPI / 3);
      op->SetTransformation(ZYLMathTransformation(ZYLMathVector(3, -4, 5)) * turn);
      gp_Trsf rotation, translation;
      rotation.SetRotation(gp_Ax1(gp_Pnt(1, 0, 0), gp_Dir(0, 1, 1)), ZYLPI / 3);
      translation.SetTranslation(gp_Vec(3, -4, 5));
      move = translation * rotation;
    } else {
      op->SetTransformation(MirrorPlane, -1.0);
      move.SetMirror(gp_Ax2(gp_Pnt(12, 0, 0), gp_Dir(1, 0, 0)));
    }
    ASSERT_EQ(RaisedId<ZYLError>([&] { op->Run(); }), 0u);
    const TopoDS_Shape source = BuildPeerShape(row.solid);
    const TopoDS_Shape peer = BRepBuilderAPI_Transform(source, move, true).Shape();
    ExpectLikePeer(op->GetResult(), peer, row.volume);
    EXPECT_GT(journal.GetNumberOfEntries(), 0);
    const PeerConversion kept = PeerShapeOfBody(body);
    ASSERT_TRUE(kept.failure.empty()) << kept.failure;
    EXPECT_NEAR(PeerVolume(kept.shape), PeerVolume(source), 1e-9 * PeerVolume(source));
  }
}

// A scaling relative to a plane changes the shapes of the geometry: a
// polyhedron is rebuilt from its mapped corners, as Open CASCADE's affinity
// of the same box (curved bodies below); a zero factor and no body are
// input errors.
TEST_F(TransformationTest, PlaneScalingRebuildsPolyhedra) {
  {
    ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 20));
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynTransformationOperator> op(ZYLDynCreateTransformation(&factory, box, &journal));
    op->SetTransformation(MirrorPlane, 2.0);
    op->Run();
    gp_GTrsf stretch;
    stretch.SetAffinity(gp_Ax2(gp_Pnt(12, 0, 0), gp_Dir(1, 0, 0)), 2.0);
    ExpectLikePeer(op->GetResult(), BRepBuilderAPI_GTransform(BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 20)), stretch, true).Shape(),
                   4000);
    EXPECT_EQ(journal.GetNumberOfEntries(), 6);
    // Flattened by -0.5: a mirror and a scaling at once.
    std::unique_ptr<ZYLDynTransformationOperator> flat(ZYLDynCreateTransformation(&factory, box));
    flat->SetTransformation(MirrorPlane, -0.5);
    flat->Run();
    const PeerConversion converted = PeerShapeOfBody(flat->GetResult());
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), 1000, 1e-6 * 1000);
    EXPECT_TRUE(PeerValid(converted.shape));
  }
  ZYLBody* body = BuildPeerBody(factory, PeerCylinder(0, 0, 0, 2, 5));
  std::unique_ptr<ZYLDynTransformationOperator> op(ZYLDynCreateTransformation(&factory, body));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->SetTransformation(MirrorPlane, 0.0); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { delete ZYLDynCreateTransformation(&factory, nullptr); }),
            ZYLTopOpInError::InvalidInput);
}

// Curved bodies scaled relative to a plane (x = 12, factor 2) beside Open
// CASCADE's affinity of the same solid: a cylinder across the normal
// (elliptic), one along it (longer), a sphere (an ellipsoid), a torus
// about the normal; the same volume within 1e-6 relative, counts and a
// valid solid, the journal written from the history.
TEST_F(TransformationTest, PlaneScalingMapsCurvedBodiesExactly) {
  const struct {
    const char* name;
    PeerSolid solid;
    double volume;
  } rows[] = {
      {"a cylinder across the normal", PeerCylinder(0, 0, 0, 2, 5), 2 * ZYLPI * 4 * 5},
      {"a cylinder along the normal", PeerCylinderAlong(0, 0, 0, ZYLMathVector(1, 0, 0), 2, 5), 2 * ZYLPI * 4 * 5},
      {"a sphere", PeerSphere(1, 2, 3, 3), 2 * 4 * ZYLPI * 27 / 3},
      {"a torus about the normal", PeerTorus(0, 0, 0, 5, 1), 2 * 2 * ZYLPI * ZYLPI * 5},
  };
  gp_GTrsf stretch;
  stretch.SetAffinity(gp_Ax2(gp_Pnt(12, 0, 0), gp_Dir(1, 0, 0)), 2.0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* body = BuildPeerBody(factory, row.solid);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynTransformationOperator> op(ZYLDynCreateTransformation(&factory, body, &journal));
    op->SetTransformation(MirrorPlane, 2.0);
    op->Run();
    ASSERT_NE(op->GetResult(), nullptr);
    const TopoDS_Shape theirs = BRepBuilderAPI_GTransform(BuildPeerShape(row.solid), stretch, true).Shape();
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape ours = converter.ToShape(op->GetResult());
    EXPECT_TRUE(OccValid(ours));
    // NURBS faces integrated adaptively: the fixed rule is 1% off.
    const auto volume = [](const TopoDS_Shape& shape) {
      GProp_GProps properties;
      BRepGProp::VolumeProperties(shape, properties, 1e-9);
      return properties.Mass();
    };
    EXPECT_NEAR(volume(ours), row.volume, 1e-6 * row.volume);
    EXPECT_NEAR(volume(theirs), row.volume, 1e-6 * row.volume);
    EXPECT_EQ(OccCount(ours), OccCount(theirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs));
    EXPECT_GT(journal.GetNumberOfEntries(), 0);
  }
}

}  // namespace
