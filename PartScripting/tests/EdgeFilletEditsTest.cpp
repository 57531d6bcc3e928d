// A variable edge fillet edited as a script does: edges added with their
// own radius and withdrawn, imposed vertices added, read and withdrawn, and
// the references it cannot use refused without change (the solid against
// Open CASCADE's fillet of the same radii); the references a fillet's
// collection enumerates are references a handler holds.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptBlockCells.h"
#include "ScriptPartFixture.h"
#include "TestPeerSolids.h"
#include "ZYLIPrtDressUpFeatures.h"

namespace {

class EdgeFilletEdits : public ScriptPartTest {
 protected:
  void SetUp() override {
    ScriptPartTest::SetUp();
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  }
  void TearDown() override {
    pad = nullptr;
    ScriptPartTest::TearDown();
  }
  ZYLMOReference_var TopEdgeAtY(double iY) {
    return ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 10), ScriptAt(1, iY)));
  }
  template <class I>
  static ZYLISpecObject_var FeatureOf(const ZYLHandler<I>& iObject) {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iObject.Get()));
  }
  static int32_t Count(ZYLMOReferences* iCollection) {
    int32_t n = -1;
    EXPECT_EQ(iCollection->get_Count(&n), S_OK);
    return n;
  }
  static VARIANT Position(int32_t iPosition) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = iPosition;
    return index;
  }
  // A reference to an element that is no feature (does not convert).
  static ZYLMOReference_var Unconvertible() {
    ZYLBaseUnknown_var element(new ZYLBaseUnknown, ZYLAdopt);
    return ZYLMOReference_var(new ZYLMOReference(element.Get()), ZYLAdopt);
  }
  ZYLMOPad_var pad;
};

// The peer's block with its top edges along x at y = 0 and y = 10 rounded
// with these radii.
double PeerRounded(double iRadiusAt0, double iRadiusAt10) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(a.Z() - 10) > 1e-9 || std::abs(b.Z() - 10) > 1e-9 || std::abs(a.Y() - b.Y()) > 1e-9) continue;
    if (std::abs(a.Y()) < 1e-9) fillet.Add(iRadiusAt0, edge);
    if (std::abs(a.Y() - 10) < 1e-9) fillet.Add(iRadiusAt10, edge);
  }
  fillet.Build();
  return fillet.IsDone() ? PeerVolume(fillet.Shape()) : -1;
}

}  // namespace

TEST_F(EdgeFilletEdits, AVariableFilletTakesAnEdgeWithItsOwnRadiusAndGivesItBack) {
  ZYLMOVarRadEdgeFillet_var fillet;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(TopEdgeAtY(0).Get(), 1, 1, 3.0, fillet.Out()), S_OK);
  ZYLIEdgeFillet_var feature(FeatureOf(fillet).Get());
  ASSERT_TRUE(feature);
  ZYLMOReferences_var edges, vertices;
  ASSERT_EQ(fillet->get_EdgesToFillet(edges.Out()), S_OK);
  ASSERT_EQ(fillet->get_ImposedVertices(vertices.Out()), S_OK);
  ASSERT_EQ(Count(edges.Get()), 1);
  ASSERT_EQ(Count(vertices.Get()), 2);

  // Two references to the other top edge, picked on the block.
  const ZYLMOReference_var other = TopEdgeAtY(10), otherAgain = TopEdgeAtY(10);
  ASSERT_EQ(fillet->AddEdgeToFillet(other.Get(), 2.0), S_OK);
  EXPECT_EQ(Count(edges.Get()), 2);
  ASSERT_EQ(Count(vertices.Get()), 4);
  // Each vertex's live radius: 3 on the first edge's ends, 2 on the added one's.
  std::vector<double> radii;
  for (int32_t i = 1; i <= 4; ++i) {
    ZYLMOReference_var vertex;
    ASSERT_EQ(vertices->Item(Position(i), vertex.Out()), S_OK);
    ZYLMOLength_var radius;
    ASSERT_EQ(fillet->ImposedVertexRadius(vertex.Get(), radius.Out()), S_OK);
    double value = 0;
    ASSERT_EQ(radius->get_Value(&value), S_OK);
    radii.push_back(value);
  }
  std::sort(radii.begin(), radii.end());
  EXPECT_EQ(radii, (std::vector<double>{2.0, 2.0, 3.0, 3.0}));
  FeatureOf(fillet)->Update();
  const PeerConversion ours = PeerShapeOfBody(part->GetBRepContainer()->GetCurrentBody());
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double peer = PeerRounded(3.0, 2.0);
  EXPECT_NEAR(peer, 1000 - 10 * (9 - 9 * M_PI / 4) - 10 * (4 - M_PI), 1e-6 * 1000);
  EXPECT_NEAR(PeerVolume(ours.shape), peer, 1e-6 * peer);

  // Withdrawn through a fresh reference to the same edge: its radii go
  // with it, and the probe does not stay in the part.
  const int bReps = FeaturesOfType("MfBRepFeature");
  ASSERT_EQ(fillet->WithdrawEdgeToFillet(otherAgain.Get()), S_OK);
  EXPECT_EQ(Count(edges.Get()), 1);
  EXPECT_EQ(Count(vertices.Get()), 2);
  EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bReps);
}

// References the variable fillet cannot use change nothing: an edge it
// cannot featurize is E_FAIL whatever the reason; a vertex reference
// naming nothing E_INVALIDARG (its conversion's S_FALSE would report the
// edit as done), one that is no feature the conversion's E_FAIL; the
// radius output is left as it was.
TEST_F(EdgeFilletEdits, ReferencesTheVariableFilletCannotUseChangeNothing) {
  ZYLMOVarRadEdgeFillet_var fillet;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(TopEdgeAtY(0).Get(), 1, 1, 3.0, fillet.Out()), S_OK);
  ZYLMOReferences_var edges, vertices;
  ASSERT_EQ(fillet->get_EdgesToFillet(edges.Out()), S_OK);
  ASSERT_EQ(fillet->get_ImposedVertices(vertices.Out()), S_OK);
  ZYLMOReference_var sketch;
  ASSERT_EQ(GetReferenceFromSpec(SketchFeature(kSquare), sketch.Out()), S_OK);
  const ZYLMOReference_var none = GetNullReference(), bad = Unconvertible();
  const int bReps = FeaturesOfType("MfBRepFeature");
  struct Row {
    const char* what;
    std::function<HRESULT()> call;
    HRESULT expected;
  };
  const Row rows[] = {
      {"edge naming nothing", [&] { return fillet->AddEdgeToFillet(none.Get(), 1.0); }, E_FAIL},
      {"edge that is no feature", [&] { return fillet->AddEdgeToFillet(bad.Get(), 1.0); }, E_FAIL},
      {"edge from a sketch", [&] { return fillet->AddEdgeToFillet(sketch.Get(), 1.0); }, E_FAIL},
      {"withdrawn edge naming nothing", [&] { return fillet->WithdrawEdgeToFillet(none.Get()); }, E_FAIL},
      {"withdrawn edge that is no feature", [&] { return fillet->WithdrawEdgeToFillet(bad.Get()); }, E_FAIL},
      {"vertex naming nothing", [&] { return fillet->AddImposedVertex(none.Get(), 1.0); }, E_INVALIDARG},
      {"vertex that is no feature", [&] { return fillet->AddImposedVertex(bad.Get(), 1.0); }, E_FAIL},
      {"withdrawn vertex naming nothing", [&] { return fillet->WithdrawImposedVertex(none.Get()); }, E_INVALIDARG},
      {"withdrawn vertex that is no feature", [&] { return fillet->WithdrawImposedVertex(bad.Get()); }, E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.call(), row.expected);
    EXPECT_EQ(Count(edges.Get()), 1);
    EXPECT_EQ(Count(vertices.Get()), 2);
    EXPECT_EQ(FeaturesOfType("MfBRepFeature"), bReps);
  }
  for (const auto& [reference, expected] : {std::pair{none, E_INVALIDARG}, {bad, E_FAIL}}) {
    ZYLMOLength* const untouched = reinterpret_cast<ZYLMOLength*>(fillet.Get());
    ZYLMOLength* radius = untouched;
    EXPECT_EQ(fillet->ImposedVertexRadius(reference.Get(), &radius), expected);
    EXPECT_EQ(radius, untouched);
  }
}

// An enumerated member is a reference of its own: a handler made from the
// bare pointer holds it, and it names the fillet's element at its place.
TEST_F(EdgeFilletEdits, TheReferencesAnEnumeratorHandsOutAreReferences) {
  ZYLMOConstRadEdgeFillet_var fillet;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(TopEdgeAtY(0).Get(), 1, 2.0, fillet.Out()), S_OK);
  ASSERT_EQ(fillet->AddObjectToFillet(TopEdgeAtY(10).Get()), S_OK);
  ZYLMOReferences_var objects;
  ASSERT_EQ(fillet->get_ObjectsToFillet(objects.Out()), S_OK);
  ZYLBaseUnknown* made = nullptr;
  ASSERT_EQ(objects->get__NewEnum(&made), S_OK);
  IEnumVARIANT_var members(made);
  if (made) made->Release();
  ASSERT_TRUE(members);
  VARIANT got[2];
  uint32_t fetched = 0;
  ASSERT_EQ(members->Next(2, got, &fetched), S_OK);
  ASSERT_EQ(fetched, 2u);
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> held(ZYLIEdgeFillet_var(FeatureOf(fillet).Get())->GetObject());
  ASSERT_TRUE(held);
  ASSERT_EQ(held->Size(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(got[i].vt, VT_DISPATCH);
    ZYLMOReference_var reference(got[i].pdispVal);
    ASSERT_TRUE(reference);
    EXPECT_EQ(static_cast<ZYLBaseUnknown*>(reference.Get()), got[i].pdispVal);
    EXPECT_TRUE(ZYLMOBase_var(got[i].pdispVal));
    ZYLISpecObject_var element;
    ASSERT_EQ(GetSpecFromReference(reference.Get(), element), S_OK);
    EXPECT_EQ(element->GetSpecObject(), (*held)[i + 1]->GetSpecObject());
    VariantClear(&got[i]);
  }
}

// The scripting object a script is handed for an edge fillet (its
// ZYLMOBase) is its radius-specific object: the operations of its kind are
// reached by name through it, those of the other kind are not.
TEST_F(EdgeFilletEdits, AFilletHandedToAScriptIsItsRadiusSpecificObject) {
  ZYLMOConstRadEdgeFillet_var constant;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(TopEdgeAtY(0).Get(), 1, 2.0, constant.Out()), S_OK);
  ZYLMOVarRadEdgeFillet_var variable;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(TopEdgeAtY(10).Get(), 1, 1, 2.0, variable.Out()), S_OK);
  auto knows = [](ZYLBaseDispatch* iObject, const char* iName) {
    char* names[] = {const_cast<char*>(iName)};
    int32_t id = -1;
    return iObject->GetIDsOfNames(IID_ZYLBaseUnknown, names, 1, 0, &id) == S_OK;
  };
  struct Row {
    const char* what;
    ZYLISpecObject_var feature;
    const char* own;
    const char* other;
    bool constantKind;
  };
  const Row rows[] = {
      {"constant", FeatureOf(constant), "get_Radius", "get_EdgesToFillet", true},
      {"variable", FeatureOf(variable), "get_EdgesToFillet", "get_Radius", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZYLBaseDispatch* handed = nullptr;
    ASSERT_EQ(GetZYLMOBaseAccessFromSpec(row.feature, &handed), S_OK);
    ZYLHandler<ZYLBaseDispatch> held(handed, ZYLAdopt);
    ASSERT_TRUE(held);
    EXPECT_TRUE(knows(held.Get(), row.own));
    EXPECT_TRUE(knows(held.Get(), "get_EdgePropagation"));
    EXPECT_FALSE(knows(held.Get(), row.other));
    EXPECT_EQ(dynamic_cast<ZYLMOConstRadEdgeFillet*>(held.Get()) != nullptr, row.constantKind);
    EXPECT_EQ(dynamic_cast<ZYLMOVarRadEdgeFillet*>(held.Get()) != nullptr, !row.constantKind);
  }
}
