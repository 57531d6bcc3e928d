// What scripted dress-up and transformation features make and hand out,
// beside Open CASCADE: a shell opened at the block's top as the peer's
// thick solid, mirrors about planes away from, touching and beside the
// block as the peer's mirrored copy fused with it (the same solid, not only
// the same volume), pattern directions that cannot be featurized, the
// journal of the fillets' collections and a shell type without face
// list, thicknesses and scalings as the peer's boxes, a shell and a
// thickness made without face.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ScriptBlockCells.h"
#include "ScriptPartFixture.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLBody.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttribute.h"
#include "ZYLIPrtPattern.h"
#include "ZYLMathPlane.h"
#include "ZYLMfProcReport.h"

namespace {

// The peer's 10 x 10 x 10 block.
TopoDS_Shape PeerBlock() { return BRepPrimAPI_MakeBox(10, 10, 10).Shape(); }

class ScriptedShapes : public ScriptPartTest {
 protected:
  void SetUp() override {
    ScriptPartTest::SetUp();
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    Build(pad.Get());
  }
  void TearDown() override {
    pad = nullptr;
    ScriptPartTest::TearDown();
  }
  static void Build(ZYLBaseUnknown* iObject) { ZYLISpecObject_var(iObject)->Update(); }
  template <class I>
  static ZYLISpecObject_var FeatureOf(const ZYLHandler<I>& iObject) {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iObject.Get()));
  }
  // The part's current solid in Open CASCADE (empty, with a failure, when
  // it cannot be converted).
  TopoDS_Shape Current() {
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    EXPECT_NE(body, nullptr);
    if (!body) return TopoDS_Shape();
    PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return ours.shape;
  }
  // Ours and the peer's are the same solid: equal volumes, and nothing of
  // either outside the other.
  static void ExpectSameSolid(const TopoDS_Shape& iOurs, const TopoDS_Shape& iPeer) {
    ASSERT_FALSE(iOurs.IsNull());
    ASSERT_FALSE(iPeer.IsNull());
    const double volume = PeerVolume(iPeer);
    EXPECT_NEAR(PeerVolume(iOurs), volume, 1e-6 * volume);
    for (const PeerOperation outside : {PeerOperation::Diff, PeerOperation::ReverseDiff}) {
      const TopoDS_Shape rest = PeerBoolean(outside, iOurs, iPeer);
      EXPECT_TRUE(rest.IsNull() || PeerIsEmpty(rest) || PeerVolume(rest) < 1e-6 * volume)
          << (outside == PeerOperation::Diff ? "ours outside the peer's: " : "the peer's outside ours: ")
          << PeerVolume(rest);
    }
  }
  // A plane through the point, spanned by the two directions.
  ZYLISpecObject_var Plane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iU, const ZYLMathVector& iV) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(iOrigin, iU, iV), ZYLUnicodeString(""));
  }
  static ZYLMOReference_var ReferenceOf(const ZYLISpecObject_var& iFeature) {
    ZYLMOReference_var reference;
    EXPECT_EQ(GetReferenceFromSpec(iFeature, reference.Out()), S_OK);
    return reference;
  }
  ZYLMOPad_var pad;
};

}  // namespace

// The top face picked on the block, 1 inside, nothing outside: the peer's
// thick solid of the block open at its top, 1000 - 8 x 8 x 9.
TEST_F(ScriptedShapes, AShellOpenAtTheTopIsThePeersThickSolid) {
  ZYLMOShell_var shell;
  ASSERT_EQ(ShapeFactory()->AddNewShell(ScriptCellReference(part, 2, ScriptAt(2, 10)).Get(), 1.0, 0.0, shell.Out()),
            S_OK);
  Build(shell.Get());
  const TopoDS_Shape block = PeerBlock();
  TopTools_ListOfShape open;
  for (TopExp_Explorer e(block, TopAbs_FACE); e.More(); e.Next()) {
    Bnd_Box box;
    TopExp_Explorer v(e.Current(), TopAbs_VERTEX);
    bool top = true;
    for (; v.More(); v.Next()) top = top && std::abs(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Z() - 10) < 1e-9;
    if (top) open.Append(e.Current());
  }
  ASSERT_EQ(open.Extent(), 1);
  BRepOffsetAPI_MakeThickSolid peer;
  peer.MakeThickSolidByJoin(block, open, -1.0, 1e-6, BRepOffset_Skin, false, false, GeomAbs_Intersection);
  ASSERT_TRUE(peer.IsDone());
  EXPECT_NEAR(PeerVolume(peer.Shape()), 424.0, 424e-6);
  ExpectSameSolid(Current(), peer.Shape());
}

// The block mirrored about a plane 5 above it, one touching its top and
// one 5 beside it: the block and its mirror image, as the peer's mirror
// transformation of the block fused with it.
TEST_F(ScriptedShapes, AMirrorIsTheBlockAndItsImageAsThePeers) {
  struct Row {
    const char* what;
    ZYLMathPoint origin;
    ZYLMathVector u, v;
    gp_Ax2 peerPlane;
  };
  const Row rows[] = {
      {"5 above", {0, 0, 15}, {1, 0, 0}, {0, 1, 0}, gp_Ax2(gp_Pnt(0, 0, 15), gp_Dir(0, 0, 1))},
      {"touching the top", {0, 0, 10}, {1, 0, 0}, {0, 1, 0}, gp_Ax2(gp_Pnt(0, 0, 10), gp_Dir(0, 0, 1))},
      {"5 beside", {15, 0, 0}, {0, 1, 0}, {0, 0, 1}, gp_Ax2(gp_Pnt(15, 0, 0), gp_Dir(1, 0, 0))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZYLMOMirror_var mirror;
    ASSERT_EQ(ShapeFactory()->AddNewMirror(ReferenceOf(Plane(row.origin, row.u, row.v)).Get(), mirror.Out()), S_OK);
    Build(mirror.Get());
    const TopoDS_Shape block = PeerBlock();
    gp_Trsf reflection;
    reflection.SetMirror(row.peerPlane);
    const TopoDS_Shape image = BRepBuilderAPI_Transform(block, reflection, true).Shape();
    BRepAlgoAPI_Fuse both(block, image);
    ASSERT_TRUE(both.IsDone());
    EXPECT_NEAR(PeerVolume(both.Shape()), 2000.0, 2e-3);
    ExpectSameSolid(Current(), both.Shape());
    // The next row mirrors the block alone again.
    ZYLScriptRemoveFeature(FeatureOf(mirror));
  }
}

// A pattern's direction: an edge of the block is featurized (a B-rep
// feature of its own, the copies along it), a plane, which cannot be, is
// taken as the plane feature itself.
TEST_F(ScriptedShapes, APatternDirectionThatCannotBeFeaturizedIsTheElementsOwnFeature) {
  const ZYLISpecObject_var plane = Plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ASSERT_FALSE(ZYLIFeaturize_var(plane.Get()));
  const ZYLMOReference_var edge = ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 0), ScriptAt(1, 0)));
  ZYLISpecObject_var edgeFeature;
  ASSERT_EQ(GetSpecFromReference(edge.Get(), edgeFeature), S_OK);
  ZYLMORectPattern_var pattern;
  ASSERT_EQ(ShapeFactory()->AddNewRectPattern(pad.Get(), 3, 1, 20.0, 20.0, 1, 1, edge.Get(),
                                              ReferenceOf(plane).Get(), 1, 1, 0.0, pattern.Out()),
            S_OK);
  ZYLIRectPatt_var rect(FeatureOf(pattern).Get());
  ASSERT_TRUE(rect);
  ASSERT_TRUE(rect->GetDir1());
  EXPECT_NE(rect->GetDir1()->GetSpecObject(), edgeFeature->GetSpecObject()) << "featurized";
  EXPECT_TRUE(ZYLIMfBRep_var(rect->GetDir1().Get())) << rect->GetDir1()->GetType().ConvertToChar();
  ASSERT_TRUE(rect->GetDir2());
  EXPECT_EQ(rect->GetDir2()->GetSpecObject(), plane->GetSpecObject());
  Build(pattern.Get());
  TopoDS_Shape copies = PeerBlock();
  for (double x : {20.0, 40.0}) {
    gp_Trsf shift;
    shift.SetTranslation(gp_Vec(x, 0, 0));
    copies = PeerBoolean(PeerOperation::Union, copies, BRepBuilderAPI_Transform(PeerBlock(), shift, true).Shape());
  }
  EXPECT_NEAR(PeerVolume(copies), 3000.0, 3e-3);
  ExpectSameSolid(Current(), copies);
}

// Each collection of the two edge fillets journals itself as the fillet's
// property that hands it out, called on the fillet's own object; any other
// object, another collection of the same fillet included, gives no record.
TEST_F(ScriptedShapes, AFilletsCollectionJournalsTheFilletPropertyThatGivesIt) {
  const ZYLMOReference_var edge = ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 10), ScriptAt(1, 0)));
  ZYLMOConstRadEdgeFillet_var constant;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(edge.Get(), 1, 2.0, constant.Out()), S_OK);
  ZYLMOVarRadEdgeFillet_var variable;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(edge.Get(), 1, 1, 2.0, variable.Out()), S_OK);
  ZYLMOReferences_var objects, kept, edges, vertices;
  ASSERT_EQ(constant->get_ObjectsToFillet(objects.Out()), S_OK);
  ASSERT_EQ(constant->get_EdgesToKeep(kept.Out()), S_OK);
  ASSERT_EQ(variable->get_EdgesToFillet(edges.Out()), S_OK);
  ASSERT_EQ(variable->get_ImposedVertices(vertices.Out()), S_OK);
  struct Row {
    ZYLMOReferences* collection;
    ZYLBaseUnknown* other;
    ZYLBaseUnknown* fillet;
    std::string interface, property;
  };
  const Row rows[] = {
      {objects.Get(), kept.Get(), constant.Get(), "ZYLMOConstRadEdgeFillet", "get_ObjectsToFillet"},
      {kept.Get(), objects.Get(), constant.Get(), "ZYLMOConstRadEdgeFillet", "get_EdgesToKeep"},
      {edges.Get(), vertices.Get(), variable.Get(), "ZYLMOVarRadEdgeFillet", "get_EdgesToFillet"},
      {vertices.Get(), edges.Get(), variable.Get(), "ZYLMOVarRadEdgeFillet", "get_ImposedVertices"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.property);
    ZYLIGenTrac_var journal(static_cast<ZYLBaseUnknown*>(row.collection));
    ASSERT_TRUE(journal);
    ZYLICallTrac2_var record(journal->GiveTrace(row.collection), ZYLAdopt);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetInterfaceName(), row.interface);
    EXPECT_EQ(record->GetMethodName(), row.property);
    EXPECT_EQ(record->GetCount(), 1);
    EXPECT_EQ(record->GetObject(), row.fillet);
    ASSERT_TRUE(record->HasResult());
    EXPECT_EQ(record->GetResult()._object.Get(), static_cast<ZYLBaseUnknown*>(row.collection));
    EXPECT_EQ(record->GetResult()._position, 1);
    EXPECT_EQ(record->GetArgumentCount(), 0);
    EXPECT_EQ(journal->GiveTrace(row.other), nullptr);
    EXPECT_EQ(journal->GiveTrace(row.fillet), nullptr);
  }
}

// A feature of the shell's type made without "FaceList" (a startup of
// that type of our own): its faces collection fails every read with E_FAIL
// and leaves the caller's outputs as they were.
TEST_F(ScriptedShapes, AShellWithoutFaceListFailsItsReadsAndLeavesTheOutputs) {
  auto* container = static_cast<ZYLFeatContainer*>(part);
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("BareShell"), ZYLUnicodeString("Shell"), container);
  ASSERT_NE(startup, nullptr);
  ZYLISpecObject_var shell(static_cast<ZYLBaseUnknown*>(startup->Instanciate(ZYLUnicodeString("Bare"), container)));
  ASSERT_TRUE(shell);
  ASSERT_TRUE(shell->IsSubTypeOf("Shell"));
  ASSERT_FALSE(ZYLBaseUnknown_var(shell->GetAttribute("FaceList"), ZYLAdopt));
  ZYLMOReferences_var faces(shell.Get());
  ASSERT_TRUE(faces);
  int32_t count = 77;
  EXPECT_EQ(faces->get_Count(&count), E_FAIL);
  EXPECT_EQ(count, 77);
  ZYLBaseUnknown* const sentinel = shell.Get();
  ZYLBaseUnknown* enumerator = sentinel;
  EXPECT_EQ(faces->get__NewEnum(&enumerator), E_FAIL);
  EXPECT_EQ(enumerator, sentinel);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = 1;
  auto* const untouched = reinterpret_cast<ZYLMOReference*>(sentinel);
  ZYLMOReference* member = untouched;
  EXPECT_EQ(faces->Item(index, &member), E_FAIL);
  EXPECT_EQ(member, untouched);
}

// A thickness of the block's top face and a scaling along a plane's
// normal, as the peer's boxes of the same extent.
TEST_F(ScriptedShapes, AThicknessAndAScalingAreThePeersBoxes) {
  // The top face picked on the block before anything else is made (a
  // removed feature's result stays the part's last one).
  auto thickened = [&](double iOffset) {
    return [this, iOffset, top = ScriptCellReference(part, 2, ScriptAt(2, 10))]() -> ZYLBaseUnknown_var {
      ZYLMOThickness_var thickness;
      EXPECT_EQ(ShapeFactory()->AddNewThickness(top.Get(), iOffset, thickness.Out()), S_OK);
      return ZYLBaseUnknown_var(thickness.Get());
    };
  };
  auto scaled = [&](ZYLMathPoint iOrigin, ZYLMathVector iU, ZYLMathVector iV, double iFactor) {
    return [this, iOrigin, iU, iV, iFactor]() -> ZYLBaseUnknown_var {
      ZYLMOScaling_var scaling;
      EXPECT_EQ(ShapeFactory()->AddNewScaling(ReferenceOf(Plane(iOrigin, iU, iV)).Get(), iFactor, scaling.Out()), S_OK);
      return ZYLBaseUnknown_var(scaling.Get());
    };
  };
  struct Row {
    const char* what;
    std::function<ZYLBaseUnknown_var()> make;
    gp_Pnt corner;
    double dx, dy, dz;
  };
  const Row rows[] = {
      {"the top thickened by 2", thickened(2.0), gp_Pnt(0, 0, 0), 10, 10, 12},
      {"the top thinned by 2", thickened(-2.0), gp_Pnt(0, 0, 0), 10, 10, 8},
      {"scaled by 2 along z from z = 0", scaled({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0), gp_Pnt(0, 0, 0), 10, 10, 20},
      {"scaled by 0.5 along x from x = 5", scaled({5, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5), gp_Pnt(2.5, 0, 0), 5, 10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const ZYLBaseUnknown_var made = row.make();
    ASSERT_TRUE(made);
    Build(made.Get());
    ExpectSameSolid(Current(), BRepPrimAPI_MakeBox(row.corner, row.dx, row.dy, row.dz).Shape());
    // The next row starts from the block again.
    ZYLScriptRemoveFeature(ZYLISpecObject_var(made.Get()));
  }
}

// A face reference naming nothing is no error: the shell and the thickness
// are made with no face, and take faces later.
TEST_F(ScriptedShapes, AShellAndAThicknessWithoutFaceAreMadeEmpty) {
  ZYLMOShell_var shell;
  ASSERT_EQ(ShapeFactory()->AddNewShell(GetNullReference().Get(), 1.0, 0.0, shell.Out()), S_OK);
  ZYLMOThickness_var thickness;
  ASSERT_EQ(ShapeFactory()->AddNewThickness(GetNullReference().Get(), 1.0, thickness.Out()), S_OK);
  ZYLMOReferences_var removed, thickened;
  ASSERT_EQ(shell->get_FacesToRemove(removed.Out()), S_OK);
  ASSERT_EQ(thickness->get_FacesToThicken(thickened.Out()), S_OK);
  for (ZYLMOReferences* faces : {removed.Get(), thickened.Get()}) {
    int32_t count = -1;
    EXPECT_EQ(faces->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
  }
  ASSERT_EQ(shell->AddFaceToRemove(ScriptCellReference(part, 2, ScriptAt(2, 10)).Get()), S_OK);
  int32_t count = -1;
  EXPECT_EQ(removed->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
}

// An edge fillet whose ribbon lists an element that is no B-rep element
// (a plane, which its objects read as an empty place): the enumeration of
// its objects hands out as many entries as get_Count counts, the empty
// place a null VT_DISPATCH after the edge's reference.
TEST_F(ScriptedShapes, AnEnumerationHoldsAnEntryForAMemberThatDoesNotConvert) {
  const ZYLMOReference_var edge = ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 10), ScriptAt(1, 0)));
  ZYLMOConstRadEdgeFillet_var fillet;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(edge.Get(), 1, 2.0, fillet.Out()), S_OK);
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(fillet.Get()));
  ASSERT_TRUE(feature);
  ZYLISpecAttrAccess_var access(feature.Get());
  ASSERT_TRUE(access);
  ZYLISpecObject_var ribbon = access->GetSpecObject("RibbonList", 1);
  ASSERT_TRUE(ribbon);
  ZYLISpecAttribute_var objectList(ZYLBaseUnknown_var(ribbon->GetAttribute("ObjectList"), ZYLAdopt).Get());
  ASSERT_TRUE(objectList);
  const ZYLISpecObject_var plane = Plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  objectList->End();
  objectList->InsertBeforeCurrent(plane.Get());
  ASSERT_EQ(objectList->GetListSize(), 2);
  ZYLMOReferences_var objects;
  ASSERT_EQ(fillet->get_ObjectsToFillet(objects.Out()), S_OK);
  int32_t count = -1;
  ASSERT_EQ(objects->get_Count(&count), S_OK);
  ASSERT_EQ(count, 2);
  ZYLBaseUnknown* made = nullptr;
  ASSERT_EQ(objects->get__NewEnum(&made), S_OK);
  IEnumVARIANT_var members(made);
  made->Release();
  ASSERT_TRUE(members);
  VARIANT got[3];
  uint32_t fetched = 0;
  EXPECT_EQ(members->Next(3, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, static_cast<uint32_t>(count));
  EXPECT_EQ(got[0].vt, VT_DISPATCH);
  EXPECT_TRUE(ZYLMOReference_var(got[0].pdispVal));
  EXPECT_EQ(got[1].vt, VT_DISPATCH);
  EXPECT_EQ(got[1].pdispVal, nullptr);
  for (uint32_t i = 0; i < fetched; ++i) VariantClear(&got[i]);
}
