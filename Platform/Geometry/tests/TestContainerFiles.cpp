/*
 * Tests saving, loading and cloning of geometry containers against one shared model that holds
 * many linked kinds of object. Most tests build the model, turn it into bytes or a file, load it
 * into a second factory and compare objects found by their persistent tags. Others edit the bytes
 * to imitate an older layout, a cut file or damaged data. The last one copies objects through
 * clone and transformation managers and compares the images with the mapped originals. Factories
 * obtained from a load or from ZYLCreateKRNContainer are closed by hand.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "ZYLCircle.h"
#include "ZYLCloneManager.h"
#include "ZYLCylinder.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLEllipse.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLLine.h"
#include "ZYLMathLine.h"
#include "ZYLMacroPoint.h"
#include "ZYLNurbsCurve.h"
#include "ZYLNurbsSurface.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLCloudOfPoints.h"
#include "ZYLOffsetSurface.h"
#include "ZYLProceduralSurface.h"
#include "ZYLRevolutionSurface.h"
#include "ZYLRuledSurface.h"
#include "ZYLSplineCurve.h"
#include "ZYLSweepSurface.h"
#include "ZYLTabulatedCylinder.h"

namespace {

// One object of every kind, with references between them.
struct Model {
  // Initialized before the constructor body runs, so the body can use it at once to create the
  // other members.
  ZYLGeoFactoryKRN* factory = ZYLCreateKRNContainer();
  ZYLCartesianPoint* point;
  ZYLLine* line;
  ZYLCircle* circle;
  ZYLPlane* plane;
  ZYLCylinder* cylinder;
  ZYLPLine* pline;
  ZYLPCircle* pcircle;
  ZYLSimCurve* sim;
  ZYLMergedCurve* merged;
  ZYLPointOnEdgeCurve* poec;
  ZYLMacroPoint* macro;
  ZYLEllipse* ellipse;
  ZYLNurbsCurve* nurbs;
  ZYLCone* cone;
  ZYLSphere* sphere;
  ZYLTorus* torus;
  ZYLNurbsSurface* nurbsSurface;
  ZYLPNurbs* pnurbs;
  ZYLPointOnCurve* poc;
  ZYLPointOnSurface* pos;
  // The kinds made over others, and the periodic and through-points ones.
  ZYLSplineCurve* spline;
  ZYLNurbsCurve* ring;
  ZYLCloudOfPoints* cloud;
  ZYLRevolutionSurface* revolution;
  ZYLTabulatedCylinder* tabulated;
  ZYLRuledSurface* ruled;
  ZYLOffsetSurface* offset;
  ZYLSweepSurface* sweep;
  ZYLProceduralSurface* procedural;
  // Objects are created in dependency order, as each call needs the objects it refers to. The
  // first ones fit together: a cylinder of radius 1 and height 4, a plane at its top, and a line
  // up its side from (1, 0, 0) to (1, 0, 4).
  Model() {
    ZYLGeoFactoryKRN& f = *factory;
    point = f.CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
    line = f.CreateLine(ZYLMathPoint(1, 0, 0), ZYLMathPoint(1, 0, 4));
    circle = f.CreateCircle(ZYLMathPoint(0, 0, 4), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 1,
                            ZYLCrvLimits(0, ZYL2PI));
    plane = f.CreatePlane(ZYLMathPoint(0, 0, 4), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                          ZYLSurLimits(-2, -2, 2, 2));
    cylinder = f.CreateCylinder(ZYLMathPoint(), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 1,
                                ZYLSurLimits(0, 0, ZYL2PI, 4));
    // Starts at (u, v) = (0, 4) and runs along u, so it follows the cylinder's top rim. It comes
    // from the implicit factory, which is why the round trip expects IsExplicit to be 0.
    pline = f.GetImplicitGeoFactory()->CreatePLine(cylinder, ZYLSurParam(0, 4), 1, 0, ZYLCrvLimits(0, ZYL2PI));
    // Centre (0, 0) and radius 1 in the plane at z = 4 give the same rim as the pline, so the
    // merged curve below joins two descriptions of one circle over equal ranges.
    pcircle = f.CreatePCircle(plane, ZYLSurParam(0, 0), 1, ZYLCrvLimits(0, ZYL2PI));
    sim = f.CreateSimCurve(line);
    merged = f.CreateMergedCurve(pcircle, ZYLCrvParam(0), ZYLCrvParam(ZYL2PI), pline, ZYLCrvParam(0),
                                 ZYLCrvParam(ZYL2PI), 0.002);
    poec = f.CreatePointOnEdgeCurve(merged, ZYLCrvParam(0));
    macro = f.CreateMacroPoint();
    macro->Append(poec);
    // Parameter 4 on the line is its end (1, 0, 4), which is also the rim at parameter 0. Both
    // points of the macro point therefore coincide.
    macro->Append(f.CreatePointOnEdgeCurve(sim, ZYLCrvParam(4)));
    const ZYLMathVector X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    ellipse = f.CreateEllipse(ZYLMathPoint(0, 0, 1), X, Y, 3, 2, ZYLCrvLimits(0, 2));
    // The multiplicities add up to 7, which is 4 poles + degree 2 + 1. The limits start at 0.5,
    // inside the knot range 0 to 2, so limits differing from the full range are saved as well.
    nurbs = f.CreateNurbsCurve(ZYLKnotVector(2, {0, 1, 2}, {3, 1, 3}),
                               {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 2, 0), ZYLMathPoint(2, 0, 1), ZYLMathPoint(3, 1, 1)},
                               {1, 0.5, 2, 1}, ZYLCrvLimits(0.5, 2));
    // The vector Z * 2 is not unit length, unlike the Z given to the sphere and the torus.
    cone = f.CreateCone(ZYLMathPoint(0, 0, 1), Z * 2, X, Y, 1, 0.4, ZYLSurLimits(0, 0, ZYL2PI, 1));
    sphere = f.CreateSphere(ZYLMathPoint(0, 0, 2), Z, X, Y, 2, ZYLSurLimits(0, -1, ZYL2PI, 1));
    torus = f.CreateTorus(ZYLMathPoint(0, 0, 3), Z, X, Y, 3, 1, ZYLSurLimits(0, 0, ZYL2PI, ZYL2PI));
    std::vector<ZYLMathPoint> grid;
    // Fills a 3 by 2 grid with the second index fastest, the order surface poles are given in. The
    // product i * j bends it out of a plane: the corner at i = 2, j = 1 is (2, 1, 1).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) grid.emplace_back(i, j, i * j * 0.5);
    // Multiplicities of 6 along u match 3 poles of degree 2, and 4 along v match 2 poles of degree
    // 1. The middle row has weight 2, so the surface is truly rational.
    nurbsSurface = f.CreateNurbsSurface(ZYLKnotVector(2, {0, 1}, {3, 3}), ZYLKnotVector(1, {0, 1}, {2, 2}), grid,
                                        {1, 1, 2, 2, 1, 1});
    // The empty weight list makes this curve non-rational.
    pnurbs = f.CreatePNurbs(nurbsSurface, ZYLKnotVector(1, {0, 1}, {2, 2}),
                            {ZYLMathPoint2D(0.1, 0.1), ZYLMathPoint2D(0.9, 0.8)}, {});
    poc = f.CreatePointOnCurve(nurbs, ZYLCrvParam(1.5));
    pos = f.CreatePointOnSurface(torus, ZYLSurParam(1, 2));
    spline = f.CreateSplineCurve({ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 0), ZYLMathPoint(2, 0, 1)}, 1);
    // The final 1 makes the knot vector periodic. Four single knots then need only 3 poles,
    // because the last knot repeats the first.
    ring = f.CreateNurbsCurve(ZYLKnotVector(2, {0, 1, 2, 3}, {1, 1, 1, 1}, 1),
                              {ZYLMathPoint(1, 0, 0), ZYLMathPoint(0, 1, 0), ZYLMathPoint(-1, 0, 1)}, {1, 2, 1});
    cloud = f.CreateCloudOfPoints({ZYLMathPoint(1, 2, 3), ZYLMathPoint(-1, 0, 2)}, 0.01);
    revolution = f.CreateRevolutionSurface(nurbs, ZYLMathPoint(0, 0, -1), Z, 0.2, 3);
    // X + Z has length about 1.414, so creation has to normalize it; the v range -1 to 2 lies on
    // both sides of the ellipse.
    tabulated = f.CreateTabulatedCylinder(ellipse, X + Z, -1, 2);
    ruled = f.CreateRuledSurface(ellipse, nurbs);
    offset = f.CreateOffsetSurface(0.3, nurbsSurface);
    // Only the two curves are passed. The NURBS form is one more object of the container, and the
    // round trip looks it up by its own tag.
    sweep = f.CreateSweepSurface(circle, line);
    procedural = f.CreateProceduralSurface("ZYLDraftSurfaceKRN", ZYLKnotVector(2, {0, 1}, {3, 3}),
                                           ZYLKnotVector(1, {0, 1}, {2, 2}), grid, {});
    // One different state on each of three objects, so the round trip can tell whether each kind
    // of state is kept.
    circle->SetFrozen(1);
    plane->Completed(1, "done");
    line->SetTouched(1);
  }
  ~Model() { KRNCloseRootContainer(factory); }
};

// Uses EXPECT and not ASSERT, because a googletest ASSERT needs a function returning void. The
// bytes are copied, so they outlive the stream.
std::vector<uint8_t> SaveBytes(ZYLGeoFactory* f) {
  ZYLKRNStream out;
  EXPECT_EQ(ZYLSaveKRNContainer(f, out), S_OK);
  return {out.GetData(), out.GetData() + out.GetSize()};
}

// Finds the loaded counterpart by persistent tag, which saving keeps. The result is null if the
// tag is absent or the object has another type, so callers assert or compare it.
template <class T>
T* Same(ZYLGeoFactory* loaded, const T* original) {
  return dynamic_cast<T*>(loaded->FindObjectFromTag(original->GetPersistentTag()));
}

TEST(ContainerFiles, EveryKindStreamsOutAndBackEqual) {
  Model m;
  const std::vector<uint8_t> bytes = SaveBytes(m.factory);
  ZYLKRNStream in(bytes.data(), bytes.size());
  ZYLGeoFactoryKRN* loaded = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(in, loaded), S_OK);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetContainer()->GetObjectCount(), m.factory->GetContainer()->GetObjectCount());
  EXPECT_EQ(loaded->GetResolution(), m.factory->GetResolution());

  ZYLMacroPoint* macro = Same(loaded, m.macro);
  ZYLMergedCurve* merged = Same(loaded, m.merged);
  ZYLPLine* pline = Same(loaded, m.pline);
  ZYLCircle* circle = Same(loaded, m.circle);
  ZYLPlane* plane = Same(loaded, m.plane);
  ASSERT_TRUE(macro && merged && pline && circle && plane && Same(loaded, m.point) && Same(loaded, m.cylinder));
  ExpectNear(Same(loaded, m.point)->GetMathPoint(), ZYLMathPoint(1, 2, 3));
  ASSERT_EQ(macro->GetNumberOfPoints(), 2);
  ExpectNear(macro->GetPoint(1)->GetMathPoint(), m.macro->GetPoint(1)->GetMathPoint());
  // The known end of the line, not the original's value, so an error shared by both models would
  // show as well.
  ExpectNear(macro->GetPoint(2)->GetMathPoint(), ZYLMathPoint(1, 0, 4));
  EXPECT_EQ(merged->GetOrientation(pline), 1);
  EXPECT_EQ(pline->GetSurface(), Same(loaded, m.cylinder));
  EXPECT_EQ(pline->IsExplicit(), 0);
  EXPECT_EQ(circle->IsFrozen(), 1);
  EXPECT_EQ(plane->IsPermanentFrozen(), 1);
  EXPECT_EQ(Same(loaded, m.line)->IsTouched(), 1);
  EXPECT_EQ(plane->GetLimits(), m.plane->GetLimits());
  // Equal use counts show that loading registers each reference again, neither dropping nor
  // doubling one.
  for (ZYLKRNObject* o : {static_cast<ZYLKRNObject*>(m.cylinder), static_cast<ZYLKRNObject*>(m.merged),
                          static_cast<ZYLKRNObject*>(m.sim), static_cast<ZYLKRNObject*>(m.poec)})
    EXPECT_EQ(loaded->FindObjectFromTag(o->GetPersistentTag())->GetUseCount(), o->GetUseCount());
  for (double t : {0.0, 1.0, 2.5})
    ExpectNear(merged->Eval(ZYLCrvParam(t)), m.merged->Eval(ZYLCrvParam(t)));
  // The newer kinds: same evaluations, limits, boxes and supports.
  for (const ZYLCurve* c : {static_cast<const ZYLCurve*>(m.ellipse), static_cast<const ZYLCurve*>(m.nurbs),
                            static_cast<const ZYLCurve*>(m.pnurbs), static_cast<const ZYLCurve*>(m.spline),
                            static_cast<const ZYLCurve*>(m.ring)}) {
    SCOPED_TRACE(c->IsA());
    const auto* same = dynamic_cast<const ZYLCurve*>(loaded->FindObjectFromTag(c->GetPersistentTag()));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetType(), c->GetType());
    EXPECT_EQ(same->GetLimits(), c->GetLimits());
    // Both values suit every curve in the list: the nurbs starts at 0.5 and the pnurbs knots end
    // at 1.
    for (double t : {0.6, 0.9}) {
      ZYLCrvDerivs a, b;
      c->EvalAt(t, a), same->EvalAt(t, b);
      // Tolerance 0 asks for identical numbers, which holds only if the file keeps full doubles.
      // The third derivative would show a small difference in the definition that the point might
      // hide.
      ExpectNear(b.P, a.P, 0), ExpectNear(b.D3, a.D3, 0);
    }
  }
  for (const ZYLSurface* s : {static_cast<const ZYLSurface*>(m.cone), static_cast<const ZYLSurface*>(m.sphere),
                              static_cast<const ZYLSurface*>(m.torus), static_cast<const ZYLSurface*>(m.nurbsSurface),
                              static_cast<const ZYLSurface*>(m.revolution), static_cast<const ZYLSurface*>(m.tabulated),
                              static_cast<const ZYLSurface*>(m.ruled), static_cast<const ZYLSurface*>(m.offset),
                              static_cast<const ZYLSurface*>(m.sweep), static_cast<const ZYLSurface*>(m.procedural)}) {
    SCOPED_TRACE(s->IsA());
    const auto* same = dynamic_cast<const ZYLSurface*>(loaded->FindObjectFromTag(s->GetPersistentTag()));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetType(), s->GetType());
    EXPECT_EQ(same->GetLimits(), s->GetLimits());
    ZYLSurDerivs a, b;
    s->EvalAt(0.3, 0.7, a), same->EvalAt(0.3, 0.7, b);
    // Duvv is a third-order derivative, so the loaded definition is tested well beyond the
    // position.
    ExpectNear(b.P, a.P, 0), ExpectNear(b.Duvv, a.Duvv, 0);
    ZYLMathBox ba, bb;
    s->GetBoundingBox(ba), same->GetBoundingBox(bb);
    ExpectNear(bb.GetLow(), ba.GetLow(), 0), ExpectNear(bb.GetHigh(), ba.GetHigh(), 0);
  }
  EXPECT_EQ(Same(loaded, m.pnurbs)->GetSurface(), Same(loaded, m.nurbsSurface));
  EXPECT_EQ(Same(loaded, m.poc)->GetCurve(), Same(loaded, m.nurbs));
  EXPECT_EQ(Same(loaded, m.pos)->GetSurface(), Same(loaded, m.torus));
  ExpectNear(Same(loaded, m.pos)->GetMathPoint(), m.pos->GetMathPoint(), 0);
  ExpectNear(Same(loaded, m.poc)->GetMathPoint(), m.poc->GetMathPoint(), 0);
  // Indices start at 1 here: the weights were 1, 0.5, 2, 1.
  EXPECT_EQ(Same(loaded, m.nurbs)->GetWeight(3), 2.0);
  EXPECT_EQ(Same(loaded, m.ring)->GetKnotVector(), m.ring->GetKnotVector());
  EXPECT_EQ(Same(loaded, m.cloud)->GetPoints(), m.cloud->GetPoints());
  EXPECT_EQ(Same(loaded, m.cloud)->GetTolerance(), 0.01);
  EXPECT_EQ(Same(loaded, m.revolution)->GetProfile(), Same(loaded, m.nurbs));
  EXPECT_EQ(Same(loaded, m.tabulated)->GetDirectrix(), Same(loaded, m.ellipse));
  EXPECT_EQ(Same(loaded, m.ruled)->GetSecondCurve(), Same(loaded, m.nurbs));
  EXPECT_EQ(Same(loaded, m.offset)->GetBasis(), Same(loaded, m.nurbsSurface));
  // The sweep must point at the loaded copy of its form, not at a form computed anew.
  EXPECT_EQ(Same(loaded, m.sweep)->GetNurbsSurface(), Same(loaded, m.sweep->GetNurbsSurface()));
  EXPECT_STREQ(Same(loaded, m.procedural)->IsA(), "ZYLDraftSurfaceKRN");
  EXPECT_EQ(loaded->GetModelSize(), ZYLGeoModelSize);
  // Same bytes again.
  EXPECT_EQ(SaveBytes(loaded), bytes);
  KRNCloseRootContainer(loaded);
}

// The model size goes with the file; a file of the former layout (magic
// "ZGEO", no model size) still loads, with the default size.
TEST(ContainerFiles, ModelSizeIsKeptAndOldFilesTakeTheDefault) {
  Model m;
  m.factory->SetModelSize(1000);
  EXPECT_EQ(m.factory->GetImplicitGeoFactory()->GetModelSize(), 1000);
  // 1e-4 is positive and finite but still refused, so the lower bound lies above zero.
  for (const double bad : {0.0, -5.0, 1e-4, std::numeric_limits<double>::infinity()})
    EXPECT_EQ(RaisedId([&] { m.factory->SetModelSize(bad); }), ZYLKRNError::InvalidInput) << bad;
  // The refused calls must leave the earlier value in place.
  EXPECT_EQ(m.factory->GetModelSize(), 1000);
  const std::vector<uint8_t> bytes = SaveBytes(m.factory);
  ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "ZGE2");
  ZYLKRNStream in(bytes.data(), bytes.size());
  ZYLGeoFactoryKRN* loaded = nullptr;
  ASSERT_EQ(ZYLLoadKRNContainer(in, loaded), S_OK);
  EXPECT_EQ(loaded->GetModelSize(), 1000);
  EXPECT_EQ(SaveBytes(loaded), bytes);
  KRNCloseRootContainer(loaded);

  // Rebuilds the former layout from the new one. The first 12 bytes stay, the magic's last letter
  // turns "ZGE2" into "ZGEO", and bytes 12 to 19, the 8-byte model size, are left out. The result
  // is 8 bytes shorter.
  std::vector<uint8_t> old(bytes.begin(), bytes.begin() + 12);
  old[3] = 'O';
  old.insert(old.end(), bytes.begin() + 20, bytes.end());
  ZYLKRNStream oldIn(old.data(), old.size());
  ASSERT_EQ(ZYLLoadKRNContainer(oldIn, loaded), S_OK);
  EXPECT_EQ(loaded->GetModelSize(), ZYLGeoModelSize);
  EXPECT_EQ(loaded->GetContainer()->GetObjectCount(), m.factory->GetContainer()->GetObjectCount());
  KRNCloseRootContainer(loaded);
  // A model size not above the resolution is a bad header.
  std::vector<uint8_t> bad = bytes;
  const double tiny = 1e-6;
  // Overwrites the model size in place at offset 12, leaving the rest of the file valid, so the
  // failure can only come from that value.
  std::memcpy(bad.data() + 12, &tiny, sizeof tiny);
  ZYLKRNStream badIn(bad.data(), bad.size());
  EXPECT_EQ(ZYLLoadKRNContainer(badIn, loaded), E_FAIL);
}

// Files written before the model size and the newer kinds (the fuzz
// target's seeds) still load, with the default model size; the seed of
// today's layout keeps its model size and every kind.
TEST(ContainerFiles, StoredFilesOfBothLayoutsLoad) {
  const char* dir = std::getenv("ZYL_TEST_SOURCE_DIR");
  // The stored files are found relative to this directory, so without the variable the test is
  // skipped and not failed.
  if (!dir) GTEST_SKIP() << "run through ctest";
  const struct {
    const char* name;
    double modelSize;
    int32_t kind;  // one kind the file holds
  } seeds[] = {
      {"every-kind.geo", ZYLGeoModelSize, ZYLGeoTypeNurbsSurface},
      {"model.geo", ZYLGeoModelSize, 0},
      {"every-kind-v2.geo", 1000, ZYLGeoTypeSweepSurface},
  };
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed.name);
    ZYLGeoFactoryKRN* loaded = nullptr;
    ASSERT_EQ(KRNLoadRootContainer((std::string(dir) + "/../fuzz/corpus/" + seed.name).c_str(), loaded), S_OK);
    EXPECT_EQ(loaded->GetModelSize(), seed.modelSize);
    std::vector<ZYLKRNObject*> objects;
    loaded->GetContainer()->ListObjects(objects);
    // A kind of 0 means that no particular kind is looked for; the file only has to load with the
    // right model size.
    EXPECT_TRUE(seed.kind == 0 || std::any_of(objects.begin(), objects.end(),
                                              [&](ZYLKRNObject* o) { return o->GetType() == seed.kind; }));
    KRNCloseRootContainer(loaded);
  }
}

TEST(ContainerFiles, FilesRoundTripAndBadFilesFail) {
  Model m;
  // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters in
  // place.
  char dir[] = "/tmp/zylgeoXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/model.geo";
  ASSERT_EQ(ZYLSaveKRNContainer(m.factory, path.c_str()), S_OK);
  ZYLGeoFactoryKRN* loaded = nullptr;
  ASSERT_EQ(KRNLoadRootContainer(path.c_str(), loaded), S_OK);
  EXPECT_EQ(loaded->GetContainer()->GetObjectCount(), m.factory->GetContainer()->GetObjectCount());
  KRNCloseRootContainer(loaded);

  ZYLGeoFactoryKRN* none = nullptr;
  EXPECT_EQ(ZYLLoadKRNContainer((std::string(dir) + "/missing.geo").c_str(), none), E_FAIL);
  // A failed load must leave the caller's pointer null, so there is nothing to close.
  EXPECT_EQ(none, nullptr);
  // The file goes first, as rmdir removes only an empty directory.
  std::remove(path.c_str());
  rmdir(dir);
}

// A read into a factory made beforehand takes the file's resolution, and
// refuses a factory that already holds objects; the resolution of an empty
// factory must be positive and finite.
TEST(ContainerFiles, ReadIntoAFactoryMadeBefore) {
  Model m;
  const std::vector<uint8_t> bytes = SaveBytes(m.factory);
  // Starts with four times the file's resolution, so the equality below shows that the value was
  // really taken from the file.
  ZYLGeoFactoryKRN target(m.factory->GetResolution() * 4);
  ZYLKRNStream in(bytes.data(), bytes.size());
  ZYLReadKRNContainer(in, target);
  EXPECT_EQ(target.GetResolution(), m.factory->GetResolution());
  EXPECT_EQ(target.GetContainer()->GetObjectCount(), m.factory->GetContainer()->GetObjectCount());
  // A fresh stream at its start, so the refusal comes from the objects already in the target and
  // not from input that has been read to its end.
  ZYLKRNStream again(bytes.data(), bytes.size());
  EXPECT_EQ(RaisedId([&] { ZYLReadKRNContainer(again, target); }), ZYLKRNError::InvalidInput);
  ZYLGeoFactoryKRN empty;
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(RaisedId([&] { empty.SetResolution(bad); }), ZYLKRNError::InvalidInput) << bad;
  // After the four refused values the default must still be in force.
  EXPECT_EQ(empty.GetResolution(), ZYLGeoResolution);
  empty.SetResolution(0.5);
  EXPECT_EQ(empty.GetResolution(), 0.5);
  // The implicit factory has to follow the change and must not keep the resolution it started
  // with.
  EXPECT_EQ(empty.GetImplicitGeoFactory()->GetResolution(), 0.5);
}

TEST(ContainerFiles, TruncatedOrCorruptedStreamsFailWithoutCrash) {
  Model m;
  const std::vector<uint8_t> bytes = SaveBytes(m.factory);
  // Every truncation fails.
  for (size_t n = 0; n < bytes.size(); n += 3) {
    // Tries lengths 0, 3, 6 and so on, stopping short of the full size, so a load that succeeds
    // here has missed absent data.
    ZYLKRNStream in(bytes.data(), n);
    ZYLGeoFactoryKRN* loaded = nullptr;
    EXPECT_EQ(ZYLLoadKRNContainer(in, loaded), E_FAIL) << n;
    EXPECT_EQ(loaded, nullptr);
  }
  // Flipped bytes either load or fail; they never crash or leak.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::vector<uint8_t> bad = bytes;
    // The mask depends on the position, so different bits are flipped along the file. It wraps at
    // 8 bits: at i = 166 it is 0 and the file stays intact, which the test allows since either
    // outcome is accepted.
    bad[i] ^= static_cast<uint8_t>(0x5A + i);
    ZYLKRNStream in(bad.data(), bad.size());
    ZYLGeoFactoryKRN* loaded = nullptr;
    if (ZYLLoadKRNContainer(in, loaded) == S_OK) {
      ASSERT_NE(loaded, nullptr);
      // Damage that still loads gives a real container, which has to be closed or each such pass
      // would leak one.
      KRNCloseRootContainer(loaded);
    } else {
      EXPECT_EQ(loaded, nullptr);
    }
  }
}

TEST(ContainerFiles, CloneAndTransformationManagers) {
  Model m;
  // Same container, no transformation: unreferenced objects are shared,
  // added ones copied along with what they need.
  {
    // The source factory is also the target, which allows objects that were not added to stand as
    // their own images.
    ZYLCloneManager clone(m.factory);
    clone.Add(m.merged);
    clone.Run();
    auto* copy = dynamic_cast<ZYLMergedCurve*>(clone.ReadImage(m.merged));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, m.merged);
    // The point was not added and is its own image, while the merged curve above got a new object.
    EXPECT_EQ(clone.ReadImage(m.point), m.point);
    EXPECT_EQ(copy->GetCurve(1), m.pcircle);  // shared component
    ExpectNear(copy->Eval(ZYLCrvParam(1)), m.merged->Eval(ZYLCrvParam(1)));
  }
  // Into another container through a rotation and a mirror.
  ZYLGeoFactoryKRN* target = ZYLCreateKRNContainer();
  const ZYLMathTransformation rotation(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), ZYLPIBY2);
  // Nine matrix values come first, then the translation: a point at z = 4 goes to -4 + 10 = 6.
  double mirrorCoefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 10};  // z -> 10 - z
  const ZYLMathTransformation mirror(mirrorCoefs);
  for (const ZYLMathTransformation* t : {&rotation, &mirror}) {
    ZYLTransfoManager transfo(target, *t);
    // No Add or Run here: asking for an image is enough to create it, together with the objects it
    // refers to.
    auto* macro = transfo.ReadImageAs(m.macro);
    auto* cylinder = transfo.ReadImageAs(m.cylinder);
    ASSERT_TRUE(macro && cylinder);
    EXPECT_EQ(macro->GetContainer(), target->GetContainer());
    for (int i = 1; i <= 2; ++i) ExpectNear(macro->GetPoint(i)->GetMathPoint(), *t * m.macro->GetPoint(i)->GetMathPoint());
    for (double u : {0.0, 1.0, 4.0}) {
      const ZYLSurParam p(u, 2);
      ExpectNear(cylinder->EvalPoint(p), *t * m.cylinder->EvalPoint(p));
      // A mirror reverses the cross product of the two tangents, so the mapped normal must be
      // multiplied by the orientation change, -1 for the mirror, to match the image's own normal.
      ExpectNear(cylinder->EvalNormal(p), ZYLMathVector(*t * m.cylinder->EvalNormal(p)) * transfo.GetOrientationChange());
    }
    const ZYLMathTransformation1D* parameters = nullptr;
    transfo.RetrieveTransfoW(m.line, parameters);
    ASSERT_NE(parameters, nullptr);
    // Both maps keep lengths, so a parameter on the line means the same on its image.
    EXPECT_TRUE(parameters->IsIdentity());
  }
  // The newer kinds through a rotation and a mirror: images evaluate as the
  // transformed originals at the same parameters.
  for (const ZYLMathTransformation* t : {&rotation, &mirror}) {
    // A new manager for each map, because images already made belong to one transformation. They
    // all add to the same target container.
    ZYLTransfoManager transfo(target, *t);
    for (const ZYLCurve* c : {static_cast<const ZYLCurve*>(m.ellipse), static_cast<const ZYLCurve*>(m.nurbs),
                              static_cast<const ZYLCurve*>(m.pnurbs), static_cast<const ZYLCurve*>(m.spline),
                              static_cast<const ZYLCurve*>(m.ring)}) {
      const ZYLCurve* image = transfo.ReadImageAs(c);
      ExpectNear(image->Eval(ZYLCrvParam(0.7)), *t * c->Eval(ZYLCrvParam(0.7)));
    }
    for (const ZYLSurface* s : {static_cast<const ZYLSurface*>(m.cone), static_cast<const ZYLSurface*>(m.sphere),
                                static_cast<const ZYLSurface*>(m.torus),
                                static_cast<const ZYLSurface*>(m.nurbsSurface),
                                static_cast<const ZYLSurface*>(m.revolution), static_cast<const ZYLSurface*>(m.tabulated),
                                static_cast<const ZYLSurface*>(m.ruled), static_cast<const ZYLSurface*>(m.offset),
                                static_cast<const ZYLSurface*>(m.sweep), static_cast<const ZYLSurface*>(m.procedural)}) {
      SCOPED_TRACE(s->IsA());
      const ZYLSurface* image = transfo.ReadImageAs(s);
      const ZYLSurParam p(0.4, 0.6);
      // Comparing at the same (u, v) demands more than equal shapes: the image must also keep the
      // original's parametrization.
      ExpectNear(image->EvalPoint(p), *t * s->EvalPoint(p));
      ExpectNear(image->EvalNormal(p), ZYLMathVector(*t * s->EvalNormal(p)) * transfo.GetOrientationChange());
    }
    ExpectNear(transfo.ReadImageAs(m.pos)->GetMathPoint(), *t * m.pos->GetMathPoint());
    ExpectNear(transfo.ReadImageAs(m.cloud)->GetPoint(1), *t * m.cloud->GetPoint(1));
    // The type name is data of the procedural surface, so the copy has to take it along.
    EXPECT_STREQ(transfo.ReadImageAs(m.procedural)->IsA(), "ZYLDraftSurfaceKRN");
    ExpectNear(transfo.ReadImageAs(m.poc)->GetMathPoint(), *t * m.poc->GetMathPoint());
  }
  EXPECT_EQ(ZYLTransfoManager(target, mirror).GetOrientationChange(), -1);
  // A non-uniform scaling cannot carry a circle.
  double stretch[12] = {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  ZYLTransfoManager stretched(target, ZYLMathTransformation(stretch));
  // Doubling x turns the circle of radius 1 into an ellipse with half axes 2 and 1, which the
  // circle type cannot hold. The sphere is refused below for the same reason, whereas a line stays
  // a line.
  EXPECT_EQ(RaisedId([&] { stretched.ReadImage(m.circle); }), ZYLKRNError::InvalidInput);
  EXPECT_NE(stretched.ReadImage(m.line), nullptr);
  EXPECT_EQ(RaisedId([&] { stretched.ReadImage(m.sphere); }), ZYLKRNError::InvalidInput);
  // NURBS follow any affine map through their poles.
  const ZYLNurbsCurve* image = stretched.ReadImageAs(m.nurbs);
  // Moving the poles and keeping the weights gives the mapped curve exactly, even for a rational
  // curve, so the comparison can use the tight default tolerance.
  ExpectNear(image->Eval(ZYLCrvParam(1.2)), ZYLMathTransformation(stretch) * m.nurbs->Eval(ZYLCrvParam(1.2)));
  // Closed last, because the images compared above live in this container.
  KRNCloseRootContainer(target);
}

}  // namespace
