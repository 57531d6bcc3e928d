/*
 * Checks the bookkeeping between subdivision occurrences (vertex, edge, face, volume), their
 * containers and the topology cells they stand for. Links are made from one side and then read
 * from the other, and objects are deleted in both orders to see that neither side keeps a stale
 * pointer. Refused operations run inside a lambda given to RaisedId, whose result is compared with
 * the expected error id. The debug switches, the packed edge flag and the bounding boxes are
 * tested on their own, without a body. Only the last test needs real cells, which its fixture
 * takes from a factory-made body.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

TEST(SubdDebug, TwentyFourSwitchesEachOnItsOwnTrace) {
  std::set<std::string> names;
  // The set drops duplicates, so two switches sharing a trace name would leave 23 names and fail
  // the size check.
  for (int i = 0; i < ZYLSubdDebug::SwitchCount; ++i)
    names.insert(ZYLSubdDebug::GetTraceName(static_cast<ZYLSubdDebug::Switch>(i)));
  EXPECT_EQ(ZYLSubdDebug::SwitchCount, 24);
  EXPECT_EQ(names.size(), 24u);
  EXPECT_TRUE(names.count("ZYLSubdVisuHT"));

  const char* previous = std::getenv("ZYLTRACE");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string saved = previous ? previous : "";
  setenv("ZYLTRACE", "ZYLSubdInter", 1);
  ZYLTrace::ReadSwitches();  // channels of the same name made before
  {
    // Built only after the variable is set and the switches are read again, and destroyed before
    // the environment is restored.
    ZYLSubdDebug debug;
    EXPECT_EQ(debug.GetInter(), 1);
    EXPECT_EQ(debug.GetCheck(), 0);
    EXPECT_EQ(debug.GetDump(), 0);
    EXPECT_EQ(debug.GetVisuHT(), 0);
    EXPECT_DOUBLE_EQ(debug.GetMaxMergeTol(), 0.1);
  }
  if (previous)
    setenv("ZYLTRACE", saved.c_str(), 1);
  else
    unsetenv("ZYLTRACE");
  // Read once more after the restore, otherwise the channels would keep the test's setting for the
  // tests that follow.
  ZYLTrace::ReadSwitches();
}

TEST(SubdOccurence, IsoDimContentsLinkAndUnlink) {
  ZYLSubdBoundingVertex a, b, c;
  EXPECT_EQ(a.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(a.GetIsoDimContents(), nullptr);
  EXPECT_EQ(RaisedId([&] { a.UnlinkIsoDimContent(&b); }), ZYLSubdErrAbort);  // no array yet

  a.LinkIsoDimContent(&b);
  a.LinkIsoDimContent(&c);
  EXPECT_EQ(a.GetIsoDimContentsCount(), 2);
  EXPECT_EQ(b.GetContainer(), &a);
  EXPECT_EQ(b.GetContainerDimension(), 0);
  EXPECT_EQ(b.GetIsoDimContainer(), ZYLSubdTrue);

  a.UnlinkIsoDimContent(&b);
  EXPECT_EQ(a.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(b.GetContainer(), nullptr);
  // The dimension goes back to -1, not 0, because 0 is the valid dimension of a vertex container.
  EXPECT_EQ(b.GetContainerDimension(), -1);
  // Not held and not lying on the container.
  EXPECT_EQ(RaisedId([&] { a.UnlinkIsoDimContent(&b); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { a.LinkIsoDimContent(&a); }), ZYLSubdErrAbort);

  a.Isolate();  // unlinks every content
  EXPECT_EQ(a.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(c.GetContainer(), nullptr);
}

TEST(SubdOccurence, OperationsNotProvidedRaise) {
  ZYLSubdBoundingVertex vertex;
  ZYLSubdVolume volume;
  const char* kind = nullptr;
  // The optional second argument receives the name of the error's class, so both the id and the
  // kind can be checked.
  EXPECT_EQ(RaisedId([&] { vertex.GetBox(); }, &kind), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_STREQ(kind, "ZYLSubdInternalError");
  EXPECT_EQ(RaisedId([&] { vertex.LinkLowerDimContent(&volume); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(RaisedId([&] { volume.RetrieveIntersector(); }), ZYLSubdErrVirtualMethodCallIllegal);
  EXPECT_EQ(RaisedId([&] { volume.GetOriVsClass(); }), ZYLSubdErrCopyOrEqualOpIllegal);
  EXPECT_EQ(vertex.CheckLocation(ZYLSubdLocationInside), 1);
  EXPECT_EQ(vertex.IsLyingOn(), ZYLSubdFalse);
  EXPECT_EQ(vertex.GetDimension(), 0);
  EXPECT_EQ(volume.GetDimension(), 3);
}

TEST(SubdOccurence, LowerContentsOfAnEdge) {
  // Allocated on the heap so that the test decides whether the content or the container dies
  // first.
  auto* edge = new ZYLSubdEdgeCurve();
  auto* cut = new ZYLSubdBoundingVertex();
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(RaisedId([&] { edge->UnlinkLowerDimContent(cut); }), ZYLSubdErrAbort);
  edge->LinkLowerDimContent(cut);
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 1);
  EXPECT_EQ(cut->GetContainer(), edge);
  EXPECT_EQ(cut->GetContainerDimension(), 1);
  // A vertex (dimension 0) in an edge (dimension 1) is a lower content, unlike the vertex in a
  // vertex above, which answers true.
  EXPECT_EQ(cut->GetIsoDimContainer(), ZYLSubdFalse);
  // A content deleted first leaves its container's array.
  delete cut;
  EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
  // A container deleted first leaves its contents without container.
  auto* other = new ZYLSubdBoundingVertex();
  edge->LinkLowerDimContent(other);
  delete edge;
  EXPECT_EQ(other->GetContainer(), nullptr);
  delete other;
}

TEST(SubdOccurence, AdjacentAndConfusedLinksStaySymmetric) {
  ZYLSubdBoundingVertex a, b, c;
  a.LinkAdjacentVertex(&b);
  EXPECT_EQ(b.GetAdjacentVertex(), &a);
  // A vertex has one adjacent vertex at a time. Relinking b must also clear a's side, or a would
  // still name a vertex that now names c.
  c.LinkAdjacentVertex(&b);  // b leaves a
  EXPECT_EQ(a.GetAdjacentVertex(), nullptr);
  EXPECT_EQ(b.GetAdjacentVertex(), &c);

  auto* v1 = new ZYLSubdVolume();
  auto* v2 = new ZYLSubdVolume();
  v1->LinkConfusedVolume(v2);
  EXPECT_EQ(v2->RetrieveConfusedOccurence(), v1);
  delete v1;  // the partner forgets it
  EXPECT_EQ(v2->GetConfusedVolume(), nullptr);
  delete v2;
}

// One value given to SetIsModifiable and the value IsModifiable must then return. The four named
// values come back unchanged, while 7 reads back as unset.
struct FlagRow {
  ZYLSubdBoolean written, read;
};

TEST(SubdEdgeCurve, ModifiableFlagInFourBits) {
  const FlagRow rows[] = {{ZYLSubdTrue, ZYLSubdTrue},
                          {ZYLSubdFalse, ZYLSubdFalse},
                          {ZYLSubdUndetermined, ZYLSubdUndetermined},
                          {ZYLSubdUnset, ZYLSubdUnset},
                          {static_cast<ZYLSubdBoolean>(7), ZYLSubdUnset}};
  // The same edge serves every row, so each write has to replace the bits of the previous one
  // rather than add to them.
  ZYLSubdEdgeCurve edge;
  edge.SetFlag(0, ZYLSubdTrue);  // a neighbouring field is kept
  for (const FlagRow& row : rows) {
    edge.SetIsModifiable(row.written);
    EXPECT_EQ(edge.IsModifiable(), row.read) << row.written;
    EXPECT_EQ(edge.GetFlag(0), ZYLSubdTrue);
  }
  // Checked after the out-of-range 7 was written: nothing may have spilled into bit 16 or above.
  EXPECT_EQ(edge.GetFlagWord() >> 16, 0u);
  EXPECT_EQ(edge.IsEdgeCurve(), ZYLSubdTrue);
  EXPECT_EQ(edge.GetDimension(), 1);
}

TEST(SubdBoxes, KindsAndOwnership) {
  ZYLSubdBoundingBoxS s;
  EXPECT_EQ(s.GetS(), &s);
  EXPECT_EQ(s.GetUV(), nullptr);
  EXPECT_EQ(s.GetXYZ(), nullptr);  // no UV box: no error

  auto* uv = new ZYLSubdBoundingBoxUV(ZYLSurLimits(0, 0, 1, 2), nullptr);
  s.SetUV(uv);
  EXPECT_EQ(s.GetUV(), uv);
  EXPECT_EQ(RaisedId([&] { uv->GetS(); }), ZYLSubdErrVirtualMethodCallIllegal);
  // The tolerance widens the upper limit 1 to 1.1, so 1.05 is inside and 1.2 below is outside.
  EXPECT_EQ(uv->Contains(ZYLSurParam(1.05, 1), 0.1), ZYLSubdTrue);
  EXPECT_EQ(uv->Contains(ZYLSurParam(1.2, 1), 0.1), ZYLSubdFalse);
  // Each side moves out by 0.5, giving -0.5 to 1.5 and -0.5 to 2.5, so (-0.4, 2.4) is inside even
  // with no tolerance.
  uv->Increase(0.5);
  EXPECT_EQ(uv->Contains(ZYLSurParam(-0.4, 2.4), 0.0), ZYLSubdTrue);
  // The box s holds its UV box and deletes it on replacement, so uv must not be used from here on.
  s.SetUV(new ZYLSubdBoundingBoxUV());  // the first UV box is deleted

  ZYLSubdBoundingBoxUV empty;
  EXPECT_EQ(empty.IsEmpty(), ZYLSubdTrue);
  empty.Increase(1.0);  // an empty rectangle does not become infinite
  EXPECT_EQ(empty.IsEmpty(), ZYLSubdTrue);
  EXPECT_EQ(empty.GetXYZ(), nullptr);

  ZYLMathBox math;
  // One point is enough to give the XYZ box a math box; a default-made one returns null.
  math.AddInside(ZYLMathPoint(0, 0, 0));
  ZYLSubdBoundingBoxXYZ xyz(math);
  EXPECT_NE(xyz.GetMathBox(), nullptr);
  EXPECT_EQ(ZYLSubdBoundingBoxXYZ().GetMathBox(), nullptr);
  EXPECT_EQ(RaisedId([&] { xyz.GetUV(); }), ZYLSubdErrVirtualMethodCallIllegal);
  // Copying compiles but raises at run time.
  EXPECT_EQ(RaisedId([&] { ZYLSubdBoundingBoxXYZ copy(xyz); }), ZYLSubdErrCopyOrEqualOpIllegal);
}

// Gives each test a fresh body and switches the upward link check on for its duration.
class SubdClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call returns the former setting, which TearDown puts back. GoogleTest runs TearDown even
    // when the assertion below fails, so the change does not leak into other tests.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    body = factory.CreateBody();
    ASSERT_NE(body, nullptr);
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }
  template <class T>
  ZYLCXCell* Impl(T* itf) {
    // Gives null when the implementation is not a ZYLCXCell; itf itself is dereferenced and must
    // not be null.
    return dynamic_cast<ZYLCXCell*>(itf->GetImpl());
  }

  ZYLGeoFactoryKRN factory;
  ZYLBody* body = nullptr;

 private:
  int _previousCheck = 0;
};

TEST_F(SubdClassTest, OccurrencesOfACellHoldIt) {
  ZYLCXCell* vertex = Impl(body->CreateVertex());
  ZYLCXCell* edge = Impl(body->CreateEdge());
  ASSERT_NE(vertex, nullptr);
  // Later counts are compared with this starting value, as the cell may already be in use
  // elsewhere.
  const uint32_t uses = vertex->GetUseCount();

  auto* occurrence = new ZYLSubdBoundingVertex();
  EXPECT_EQ(RaisedId([&] { occurrence->SetClass(edge); }), ZYLSubdErrAbort);  // not a vertex
  occurrence->SetClass(vertex);
  EXPECT_EQ(vertex->GetNbOccurences(), 1);
  EXPECT_EQ(vertex->GetOccurence(0), occurrence);
  // SetClass works on both sides: the cell lists the occurrence, and the occurrence adds one use
  // to the cell.
  EXPECT_EQ(vertex->GetUseCount(), uses + 1);
  EXPECT_EQ(occurrence->RetrieveClass(), vertex);

  // Outside a subdivision run isolation only drops the backward link.
  occurrence->Isolate();
  EXPECT_EQ(vertex->GetNbOccurences(), 0);
  EXPECT_FALSE(vertex->IsDeleted());
  delete occurrence;
  // The use added by SetClass is given back by the time the occurrence is deleted.
  EXPECT_EQ(vertex->GetUseCount(), uses);
  EXPECT_EQ(RaisedId([&] { vertex->GetOccurence(0); }), ZYLTopErrOutOfRange);

  auto* face = new ZYLSubdFaceSurface();
  // A face needs its class to answer, whereas the edge curve tested above answers from its own
  // flag without one.
  EXPECT_EQ(RaisedId([&] { face->IsModifiable(); }), ZYLSubdErrLinkBroken);
  face->SetClass(Impl(body->CreateFace()));
  EXPECT_EQ(face->IsModifiable(), ZYLSubdTrue);
  EXPECT_EQ(face->GetDomains().GetOwner(), face->GetClass());
  delete face;
}

}  // namespace
