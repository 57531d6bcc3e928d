// The thick surface, split, sew surface and close surface commands driven
// through the frame: the thickness rule and OK's sensitivity, remembered
// offsets and their journal, one arrow per face at its parametric middle
// against Open CASCADE's evaluation, the refused picks, lost elements in
// edition, the side clicks and their journal, and the solids against Open
// CASCADE's splitter, sewing and primitives.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PrismCommandFixture.h"
#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLCell.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtSurfaceCommandServices.h"
#include "ZYLPrtClose.h"
#include "ZYLPrtCreateCloseCom.h"
#include "ZYLPrtCreateOffsetCom.h"
#include "ZYLPrtCreateSuSplitCom.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtOffset.h"
#include "ZYLPrtOffsetEdit.h"
#include "ZYLPrtSuSplitEdit.h"

// The surface results of these tests: form features named "Skin..." and
// wireframe planes answer ZYLIMfBiDimResult, as a surface feature's result
// and a datum plane do.
namespace surface_commands {
int NamedSkin(ZYLBaseUnknown* iObject, const IID*) {
  ZYLISpecObject_var feature(iObject);
  return feature && std::string(feature->GetName().ConvertToChar()).rfind("Skin", 0) == 0 ? 1 : 0;
}
class TstSkinResult : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
class TstPlaneResult : public ZYLBaseUnknown {
  ZYLDeclareClass;
};
ZYLImplementClass(TstSkinResult, ZYLBaseUnknown, ZYLDataExtension, "MfFormFeature", "SolidFeaturesUITests");
ZYLBindInterfaceIf(ZYLIMfBiDimResult, TstSkinResult, &NamedSkin);
ZYLImplementClass(TstPlaneResult, ZYLBaseUnknown, ZYLDataExtension, "RefPlane", "SolidFeaturesUITests");
ZYLBindInterface(ZYLIMfBiDimResult, TstPlaneResult);
}  // namespace surface_commands

namespace {

using Faces = std::vector<ZYLCell*>;
using FaceTest = std::function<bool(const ZYLMathPoint&)>;

class SurfaceCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    const char* folder = std::getenv("ZYLMsgCatalogPath");
    ASSERT_NE(folder, nullptr);
    std::ofstream out(std::filesystem::path(folder) / "ZYLPrtErrorMsg.ZYLMsg", std::ios::app);
    for (const char* key : {"PrtOffsetInp1", "PrtShellInp2", "PrtFilletInp7", "PrtThicknessInp1", "PrtCloseInp1"})
      out << key << " = \"" << key << "\";\n";
    out.close();
    ZYLMsgCatalog::ResetCatalogs();
    for (const auto& [id, cls] : {std::pair{"ThickSurface", "ZYLPrtCreateOffsetCom"},
                                  std::pair{"Split", "ZYLPrtCreateSplitCom"},
                                  std::pair{"SewSurface", "ZYLPrtCreateSewingCom"},
                                  std::pair{"CloseSurface", "ZYLPrtCreateCloseCom"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
    box = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    box = ZYLISpecObject_var();
    _tools.clear();
    ZYLDlgNotify::Reset();
    PrismCommandTest::TearDown();
  }
  ZYLISpecObject_var MainBody() {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeature()));
  }
  ZYLISpecObject_var NewBody(const std::string& iName) {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(ZYLMfCreateTool(part, ZYLUnicodeString(iName.c_str()))));
  }
  // A feature of the body whose report holds that body, its cells reported.
  ZYLISpecObject_var Holding(ZYLBody* iBody, const std::string& iName, const ZYLISpecObject_var& iTool) {
    ZYLSpecObject* feature =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName.c_str()));
    ZYLIMechanicalTool_var tool(iTool.Get());
    if (ZYLSpecObject* last = tool->GetLastFeature())
      ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(feature))->SetInputFeature(ZYLPrtFHandler(last));
    feature->SetOwnerTable(ZYLPrtFFeature(iTool));
    tool->AppendFeature(feature);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iName.c_str(), {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      iBody->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(iBody);
    _tools[iName] = iTool;
    return ZYLPrtFHandler(feature);
  }
  ZYLISpecObject_var Solid(const PeerSolid& iSolid, const std::string& iName, const ZYLISpecObject_var& iTool) {
    return Holding(BuildPeerBody(*part->GetGeometricContainer(), iSolid), iName, iTool);
  }
  // A surface result of its own body: the shell of the faces.
  ZYLISpecObject_var Skin(const Faces& iFaces, const std::string& iName) {
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(part->GetGeometricContainer(), iFaces, nullptr));
    shell->Run();
    return Holding(shell->GetResult(), iName, NewBody(iName + ".body"));
  }
  // The faces of a solid of another body whose vertices all pass the test.
  Faces FacesOf(const ZYLISpecObject_var& iFeature, const std::vector<FaceTest>& iTests) {
    Faces found;
    ZYLListPtrZYLCell faces;
    if (ZYLBody* body = Result(iFeature.Get())) body->GetAllCells(faces, 2);
    for (const FaceTest& test : iTests)
      for (ZYLCell* face : faces) {
        ZYLListPtrZYLCell vertices;
        face->GetAllCells(vertices, 0);
        bool all = vertices.Size() > 0;
        for (ZYLCell* vertex : vertices) all = all && test(static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint());
        if (all) found.push_back(face);
      }
    return found;
  }
  static FaceTest At(int iAxis, double iValue) {
    return [=](const ZYLMathPoint& p) { return std::abs(p[iAxis] - iValue) < 1e-9; };
  }
  // The paths a user picks: a feature in its body, a face of a feature.
  ZYLHandler<ZYLPathElement> FeaturePath(const ZYLISpecObject_var& iFeature) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    const auto tool = _tools.find(iFeature->GetName().ConvertToChar());
    if (tool != _tools.end())
      path->AddChildElement(tool->second.Get());
    else if (ZYLIMechanicalFeature_var mechanical{iFeature.Get()})
      if (ZYLSpecObject* father = mechanical->GetMechanicalFather()) path->AddChildElement(ZYLPrtFHandler(father).Get());
    path->AddChildElement(iFeature.Get());
    return path;
  }
  ZYLHandler<ZYLPathElement> FacePath(const ZYLISpecObject_var& iFeature, ZYLCell* iFace) {
    auto path = FeaturePath(iFeature);
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({iFace}, iFeature), ZYLAdopt);
    path->AddChildElement(access.Get());
    return path;
  }
  ZYLISpecObject_var Plane(double iZ) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                               ZYLUnicodeString(""));
  }
  ZYLStateCommand* Leaf() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return current ? current->GetActiveLeaf() : nullptr;
  }
  // The features of a kind in the part's bodies.
  template <class Itf>
  int CountOf() {
    int n = 0;
    for (ZYLSpecObject* f : part->GetPrtPart()->GetMainTool()->GetFeatures())
      n += ZYLHandler<Itf>(static_cast<ZYLBaseUnknown*>(f)) ? 1 : 0;
    return n;
  }
  static int Count(const std::vector<std::string>& iAll, const std::string& iOne) {
    return static_cast<int>(std::count(iAll.begin(), iAll.end(), iOne));
  }
  // A surface result away from the box: one half of a cylinder's round
  // face (a single face, not planar).
  ZYLISpecObject_var HalfTube() {
    ZYLISpecObject_var source = Solid(PeerSplitCylinder(40, 5, 0, 5, 10, 2), "Tube", NewBody("Tube.body"));
    ZYLListPtrZYLCell faces;
    Result(source.Get())->GetAllCells(faces, 2);
    for (ZYLCell* face : faces)
      if (!dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr))) return Skin({face}, "SkinHalfTube");
    return ZYLISpecObject_var();
  }
  static int HighlightCount() { return ZYLFrameDriver::Editor()->GetHSO()->GetSize(); }
  static void Cancel() {
    if (ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand()) current->End(ZYLStateEndCancel, nullptr);
    ZYLFrameDriver::Pump();
  }
  ZYLISpecObject_var box;
  std::map<std::string, ZYLISpecObject_var> _tools;
};

ZYLPrtModifyOffsetCom* ModifyOffset(ZYLStateCommand* iLeaf) { return dynamic_cast<ZYLPrtModifyOffsetCom*>(iLeaf); }
ZYLPrtModifySplitCommand* ModifySplit(ZYLStateCommand* iLeaf) {
  return dynamic_cast<ZYLPrtModifySplitCommand*>(iLeaf);
}

double Volume(ZYLBody* iBody) {
  PeerConversion converted = PeerShapeOfBody(iBody);
  EXPECT_TRUE(converted.failure.empty()) << converted.failure;
  return converted.shape.IsNull() ? -1 : PeerVolume(converted.shape);
}

// A face picked on the current body is imported under the new thick
// surface, created with side 0 and offsets 1.0 and 0.0; Cancel leaves no
// thick surface.
TEST_F(SurfaceCommandTest, AFaceOfTheCurrentBodyIsImportedUnderTheThickSurface) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ThickSurface");
  ASSERT_EQ(ZYLFrameDriver::Pick(FacePath(box, FacesOf(box, {At(2, 10)}).at(0)).Get()), 1);
  ZYLPrtModifyOffsetCom* modify = ModifyOffset(Leaf());
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetMode(), 1);
  ZYLIOffset_var offset(modify->GiveMyFeature().Get());
  ASSERT_TRUE(offset);
  ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), 1u);
  const ZYLICallTrac2_var& created = ZYLExecLogJournal::GetRecords()[0];
  EXPECT_EQ(created->GetMethodName(), "AddNewThickSurface");
  EXPECT_EQ(created->GetArgument(2)->_integer, 0);
  EXPECT_DOUBLE_EQ(created->GetArgument(3)->_real, 1.0);
  EXPECT_DOUBLE_EQ(created->GetArgument(4)->_real, 0.0);
  ZYLISpecObject_var surface = offset->GetSurfaceOffset();
  ASSERT_TRUE(ZYLIMfBRep_var(surface.Get()));
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(modify->GiveMyFeature().Get())->ListChildren("ZYLIMfBRep", children);
  ASSERT_EQ(children.Size(), 1);
  EXPECT_TRUE(ZYLPrtSurfSame(children[1].Get(), surface.Get()));
  EXPECT_EQ(modify->GetManipulator()->GetCount(), 1);
  ZYLFrameDriver::PressCancel("OffsetPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(CountOf<ZYLIOffset>(), 0);
}

// The thickness rule on the offsets typed in the panel: a sum above the
// model's resolution keeps OK and Apply sensitive, any other shows
// "PrtShellInp2" and makes them insensitive until a valid change; OK then
// makes the thick surface.
TEST_F(SurfaceCommandTest, TheOffsetsSumMustExceedTheResolution) {
  ZYLFrameDriver::StartCommand("ThickSurface");
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(HalfTube()).Get()), 1);
  ZYLPrtModifyOffsetCom* modify = ModifyOffset(Leaf());
  ASSERT_NE(modify, nullptr);
  ZYLIOffset_var offset(modify->GiveMyFeature().Get());
  const struct {
    double first, second;
    bool valid;
  } rows[] = {{2, 0, true}, {0, 0, false}, {1.5, -1.5, false}, {3, 1, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.first) + " " + std::to_string(row.second));
    ZYLDlgNotify::Reset();
    modify->GetPanel()->GetFirstOffsetEditor()->GetSpinner()->Spin(row.first);
    modify->GetPanel()->GetSecondOffsetEditor()->GetSpinner()->Spin(row.second);
    ZYLFrameDriver::Pump();
    EXPECT_DOUBLE_EQ(offset->GetTopOffset(), row.first);
    EXPECT_DOUBLE_EQ(offset->GetBotOffset(), row.second);
    EXPECT_EQ(modify->GetPanel()->GetOKSensitivity(), row.valid ? ZYLDlgSensitive : ZYLDlgInsensitive);
    EXPECT_EQ(modify->GetPanel()->GetApplySensitivity(), row.valid ? ZYLDlgSensitive : ZYLDlgInsensitive);
    EXPECT_EQ(modify->IsInputValid(), row.valid ? 1 : 0);
    // A valid sum previews without error; a refused one is shown.
    if (row.valid) {
      EXPECT_TRUE(Messages().empty());
    } else {
      EXPECT_GE(Count(Messages(), "PrtShellInp2"), 1);
    }
  }
  ZYLFrameDriver::PressOK("OffsetPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(CountOf<ZYLIOffset>(), 1);
  ZYLISpecObject_var made = ZYLPrtFHandler(part->GetPrtPart()->GetMainTool()->GetLastFeature());
  EXPECT_NE(Result(made.Get()), nullptr);
}

// OK stores the offsets for the next thick surface, which the journal
// shows created with 1.0 and 0.0 and then given the remembered values;
// a cancelled one remembers nothing.
TEST_F(SurfaceCommandTest, TheNextThickSurfaceStartsWithTheConfirmedOffsets) {
  ZYLFrameDriver::StartCommand("ThickSurface");
  ZYLFrameDriver::Pick(FeaturePath(HalfTube()).Get());
  ASSERT_NE(ModifyOffset(Leaf()), nullptr);
  ModifyOffset(Leaf())->GetPanel()->GetFirstOffsetEditor()->GetSpinner()->Spin(4);
  ModifyOffset(Leaf())->GetPanel()->GetSecondOffsetEditor()->GetSpinner()->Spin(1);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::PressOK("OffsetPanel");
  ASSERT_EQ(CountOf<ZYLIOffset>(), 1);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ThickSurface");
  ZYLFrameDriver::Pick(FacePath(box, FacesOf(box, {At(0, 0)}).at(0)).Get());
  ASSERT_NE(ModifyOffset(Leaf()), nullptr);
  ZYLIOffset_var offset(ModifyOffset(Leaf())->GiveMyFeature().Get());
  EXPECT_DOUBLE_EQ(offset->GetTopOffset(), 4.0);
  EXPECT_DOUBLE_EQ(offset->GetBotOffset(), 1.0);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewThickSurface", "put_Value", "put_Value"}));
  const auto& records = ZYLExecLogJournal::GetRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_DOUBLE_EQ(records[0]->GetArgument(3)->_real, 1.0);
  EXPECT_DOUBLE_EQ(records[0]->GetArgument(4)->_real, 0.0);
  EXPECT_DOUBLE_EQ(records[1]->GetArgument(1)->_real, 4.0);
  EXPECT_DOUBLE_EQ(records[2]->GetArgument(1)->_real, 1.0);
  ModifyOffset(Leaf())->GetPanel()->GetFirstOffsetEditor()->GetSpinner()->Spin(7);
  ZYLFrameDriver::PressCancel("OffsetPanel");
  EXPECT_EQ(CountOf<ZYLIOffset>(), 1);
  double remembered = 0;
  ZYLIOffset_var(ZYLPrtFHandler(part->GetPrtPart()->GetMainTool()->GetLastFeature()).Get())
      ->GetDefaultValue(strTopOffset, remembered);
  EXPECT_DOUBLE_EQ(remembered, 4.0);
}

// A surface of three faces: one arrow per face at the middle of its
// parameter box along its normal, as Open CASCADE evaluates the same
// faces (BRepTools::UVBounds, BRepAdaptor_Surface::D1); a reversal by the
// panel's button or by a click on an arrow turns all three and journals
// "swap_OffsetSide".
TEST_F(SurfaceCommandTest, AThreeFaceSurfaceHasAnArrowAtEachFacesParametricMiddle) {
  ZYLISpecObject_var cap = Solid(PeerBox(20, 0, 0, 10, 10, 10), "Cap", NewBody("Cap.body"));
  ZYLISpecObject_var skin = Skin(FacesOf(cap, {At(2, 10), At(0, 30), At(1, 10)}), "SkinCorner");
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ThickSurface");
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(skin).Get()), 1);
  ZYLPrtModifyOffsetCom* modify = ModifyOffset(Leaf());
  ASSERT_NE(modify, nullptr);
  ZYLPrtOffsetMultiAxis* arrows = modify->GetManipulator();
  ASSERT_EQ(arrows->GetCount(), 3);
  // The same faces of Open CASCADE's box, each evaluated at the middle of
  // its parameter box.
  std::vector<std::pair<gp_Pnt, gp_Vec>> expected;
  const TopoDS_Shape peer = BuildPeerShape(PeerBox(20, 0, 0, 10, 10, 10));
  for (TopExp_Explorer faces(peer, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face face = TopoDS::Face(faces.Current());
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    gp_Pnt point;
    gp_Vec du, dv;
    BRepAdaptor_Surface(face).D1((u0 + u1) / 2, (v0 + v1) / 2, point, du, dv);
    gp_Vec normal = du.Crossed(dv).Normalized();
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    if (std::abs(point.Z() - 10) < 1e-9 || std::abs(point.X() - 30) < 1e-9 || std::abs(point.Y() - 10) < 1e-9)
      expected.emplace_back(point, normal);
  }
  ASSERT_EQ(expected.size(), 3u);
  const auto check = [&](double iSign) {
    for (int i = 0; i < 3; ++i) {
      const ZYLMathPoint& origin = arrows->GetOrigins()[static_cast<size_t>(i)];
      const ZYLMathVector& direction = arrows->GetDirections()[static_cast<size_t>(i)];
      bool matched = false;
      for (const auto& [point, normal] : expected)
        if (point.Distance(gp_Pnt(origin.GetX(), origin.GetY(), origin.GetZ())) < 1e-9) {
          matched = true;
          EXPECT_NEAR(direction.GetX(), iSign * normal.X(), 1e-9);
          EXPECT_NEAR(direction.GetY(), iSign * normal.Y(), 1e-9);
          EXPECT_NEAR(direction.GetZ(), iSign * normal.Z(), 1e-9);
        }
      EXPECT_TRUE(matched) << "arrow " << i;
    }
  };
  check(1);
  // The three faces of the corner point out of the cap: the face centres.
  for (const ZYLMathPoint& origin : arrows->GetOrigins()) {
    const int onFace = (std::abs(origin.GetZ() - 10) < 1e-9) + (std::abs(origin.GetX() - 30) < 1e-9) +
                       (std::abs(origin.GetY() - 10) < 1e-9);
    EXPECT_EQ(onFace, 1);
  }
  ZYLFrameDriver::Push("PshRev");
  EXPECT_EQ(ZYLIOffset_var(modify->GiveMyFeature().Get())->GetIsensOffset(), 1);
  check(-1);
  arrows->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLIOffset_var(modify->GiveMyFeature().Get())->GetIsensOffset(), 0);
  check(1);
  EXPECT_EQ(Count(Methods(), "swap_OffsetSide"), 2);
  // A new surface on the reversed side: its arrows point the other way.
  ZYLFrameDriver::Push("PshRev");
  ZYLISpecObject_var other = Skin(FacesOf(cap, {At(2, 0), At(0, 20), At(1, 0)}), "SkinOtherCorner");
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(other).Get()), 1);
  EXPECT_EQ(Methods().back(), "put_Surface");
  EXPECT_EQ(arrows->GetCount(), 3);
  for (size_t i = 0; i < 3; ++i) {
    const ZYLMathPoint& origin = arrows->GetOrigins()[i];
    const ZYLMathVector& direction = arrows->GetDirections()[i];
    // Reversed: into the cap, whose centre is (25, 5, 5).
    const ZYLMathVector toCentre = ZYLMathPoint(25, 5, 5) - origin;
    EXPECT_GT(direction * toCentre, 0) << i;
  }
  Cancel();
}

// Picks the thick surface refuses: each shows its error once and leaves
// the command waiting, with no feature, the highlighted set and the
// journal as they were.
TEST_F(SurfaceCommandTest, RefusedThickSurfacePicksChangeNothing) {
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 20, 20, 20, 5), "Slab", NewBody("Slab.body"));
  ZYLISpecObject_var flat = Skin(FacesOf(slab, {At(2, 20)}), "SkinFlat");
  ZYLISpecObject_var plane = Plane(30);
  ZYLISpecObject_var other = Solid(PeerBox(40, 0, 0, 10, 10, 10), "Other", NewBody("Other.body"));
  const struct {
    const char* name;
    ZYLHandler<ZYLPathElement> path;
    const char* key;
  } rows[] = {{"a datum plane", ZYLMake<ZYLPathElement>(PartFeature()), "PrtOffsetInp1"},
              {"a single planar face", FeaturePath(flat), "PrtOffsetInp1"},
              {"another body's face", FacePath(other, FacesOf(other, {At(2, 10)}).at(0)), "PrtFilletInp7"}};
  rows[0].path->AddChildElement(plane.Get());
  ZYLExecLogJournal::StartRecording();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLFrameDriver::StartCommand("ThickSurface");
    ZYLDlgNotify::Reset();
    const int highlighted = HighlightCount();
    ZYLFrameDriver::Pick(row.path.Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{row.key});
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "InitialState");
    EXPECT_EQ(CountOf<ZYLIOffset>(), 0);
    EXPECT_EQ(HighlightCount(), highlighted);
    EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
    Cancel();
  }
}

// Editing a thick surface whose surface no longer resolves: the surface
// is shown, taken out of the feature, and "PrtThicknessInp1" is shown
// before the panel.
TEST_F(SurfaceCommandTest, AThickSurfaceWhoseSurfaceIsLostIsEditedWithout) {
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var lost =
      breps->CreateBRepFeature(ZYLUnicodeString("Face:(Brp:(MainBox;MfKeyNone:(99));MainBox)"), MfPermanentBody);
  ASSERT_TRUE(lost);
  ZYLISpecObject_var thick = Factory()->CreateOffset(lost, 0, 1.0, 0.0);
  ASSERT_TRUE(thick);
  ZYLDlgNotify::Reset();
  ASSERT_NE(ZYLFrameDriver::DoubleClick(FeaturePath(thick).Get()), nullptr);
  ZYLFrameDriver::Pump();
  ZYLPrtModifyOffsetCom* modify = ModifyOffset(Leaf());
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetMode(), 0);
  const std::vector<std::string> shown = Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "PrtThicknessInp1");
  EXPECT_FALSE(ZYLIOffset_var(thick.Get())->GetSurfaceOffset());
  EXPECT_EQ(modify->GetDisplayerCount(), 1);
  EXPECT_EQ(ZYLFrameDriver::Find("OffsetPanel")->GetVisibility(), ZYLDlgShow);
  ZYLFrameDriver::PressCancel("OffsetPanel");
}

// The split's side: each click on an arrow turns the arrows, flips the
// side and journals "put_SplittingSide" (1, then 0); a new splitting
// element sets the side back to 0; a selection in the panel's list changes
// nothing; the kept half is Open CASCADE's splitter's piece of that side.
TEST_F(SurfaceCommandTest, SplitSideClicksAndTheKeptHalf) {
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 3, 20, 20, 4), "Slab", NewBody("Slab.body"));
  ZYLIPrtManagement_var(PartFeature())->SetCurrentFeature(box);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Split");
  // A face of the body in work is no splitting element.
  const int highlighted = HighlightCount();
  EXPECT_EQ(ZYLFrameDriver::Pick(FacePath(box, FacesOf(box, {At(2, 10)}).at(0)).Get()), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelSupportState");
  EXPECT_EQ(HighlightCount(), highlighted);
  EXPECT_TRUE(Methods().empty());
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(Plane(5)).Get()), 1);
  ZYLPrtModifySplitCommand* modify = ModifySplit(Leaf());
  ASSERT_NE(modify, nullptr);
  ZYLISuSplit_var split(modify->GiveMyFeature().Get());
  ASSERT_TRUE(split);
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewSplit"});
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetArgument(2)->_integer, 0);
  ZYLPrtSplitMultiAxis* arrows = modify->GetManipulator();
  ASSERT_EQ(arrows->GetCount(), 1);
  EXPECT_NEAR(arrows->GetOrigins()[0].GetZ(), 5, 1e-12);
  EXPECT_NEAR(arrows->GetDirections()[0].GetZ(), 1, 1e-12);
  for (int expected : {1, 0}) {
    arrows->ActivateMan(nullptr, nullptr, nullptr);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(split->GetSplitType(), expected);
    EXPECT_EQ(arrows->GetSide(), expected);
    EXPECT_NEAR(arrows->GetDirections()[0].GetZ(), expected ? -1 : 1, 1e-12);
    ASSERT_EQ(Methods().back(), "put_SplittingSide");
    EXPECT_EQ(ZYLExecLogJournal::GetRecords().back()->GetArgument(1)->_integer, expected);
  }
  // Flipped, then a new element: side 0 again, the arrow not turned.
  arrows->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(split->GetSplitType(), 1);
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(Plane(3)).Get()), 1);
  EXPECT_EQ(split->GetSplitType(), 0);
  EXPECT_EQ(arrows->GetSide(), 0);
  EXPECT_NEAR(arrows->GetOrigins()[0].GetZ(), 3, 1e-12);
  EXPECT_NEAR(arrows->GetDirections()[0].GetZ(), 1, 1e-12);
  EXPECT_EQ(Methods().back(), "put_Surface");
  // The list's selection: an agent is valued, nothing else.
  const size_t records = ZYLExecLogJournal::GetRecords().size();
  ASSERT_EQ(modify->GetPanel()->GetSelector()->GetEditor()->UserSelect(0), 1);
  EXPECT_EQ(modify->GetElementFieldAgent()->IsOutputSet(), 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), records);
  EXPECT_EQ(ModifySplit(Leaf()), modify);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "NulState");
  EXPECT_EQ(split->GetSplitType(), 0);
  // A face of another body: featurized, one arrow per face.
  ASSERT_EQ(ZYLFrameDriver::Pick(FacePath(slab, FacesOf(slab, {At(2, 3)}).at(0)).Get()), 1);
  EXPECT_TRUE(ZYLIMfBRep_var(split->GetPlane().Get()));
  EXPECT_EQ(arrows->GetCount(), 1);
  EXPECT_NEAR(arrows->GetDirections()[0].GetZ(), -1, 1e-12);
  EXPECT_EQ(Methods().back(), "put_Surface");
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(Plane(3)).Get()), 1);
  // Side 1 kept: the piece below z = 3.
  arrows->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  ZYLISpecObject_var made = modify->GiveMyFeature();
  ZYLFrameDriver::PressOK("SplitPanel");
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments, tools;
  arguments.Append(BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)));
  tools.Append(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 3), gp_Dir(0, 0, 1)), -50, 50, -50, 50).Face());
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.Build();
  ASSERT_TRUE(splitter.IsDone());
  double below = -1;
  for (TopExp_Explorer solids(splitter.Shape(), TopAbs_SOLID); solids.More(); solids.Next()) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(solids.Current(), props);
    if (props.CentreOfMass().Z() < 3) below = props.Mass();
  }
  ASSERT_GT(below, 0);
  ASSERT_NE(Result(made.Get()), nullptr);
  EXPECT_NEAR(Volume(Result(made.Get())), below, 1e-6 * below);
}

// The sew surface sews a patch across the cube and keeps the side its
// normal points to (below: the patch is a slab's bottom face): the solid
// Open CASCADE sews from the kept faces and the patch.
TEST_F(SurfaceCommandTest, TheSewSurfaceKeepsThePatchsSide) {
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", NewBody("Slab.body"));
  ZYLISpecObject_var patch = Skin(FacesOf(slab, {At(2, 5)}), "SkinPatch");
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("SewSurface");
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(patch).Get()), 1);
  ZYLPrtModifySplitCommand* modify = ModifySplit(Leaf());
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetKind(), 1);
  EXPECT_NE(dynamic_cast<ZYLPrtSelector*>(ZYLFrameDriver::Find("ObjectFrameSewing")), nullptr);
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewSewSurface"});
  // A face is no sewing element.
  ZYLFrameDriver::Pick(FacePath(box, FacesOf(box, {At(2, 10)}).at(0)).Get());
  EXPECT_EQ(Methods().size(), 1u);
  // Two clicks: back on side 0, journaled on the sew surface.
  for (int i = 0; i < 2; ++i) {
    modify->GetManipulator()->ActivateMan(nullptr, nullptr, nullptr);
    ZYLFrameDriver::Pump();
  }
  EXPECT_EQ(Count(Methods(), "put_SewingSide"), 2);
  ZYLISpecObject_var made = modify->GiveMyFeature();
  ZYLFrameDriver::PressOK("SplitPanel");
  ASSERT_NE(Result(made.Get()), nullptr);
  BRepBuilderAPI_Sewing sewing;
  const TopoDS_Shape lower = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 5).Shape();
  for (TopExp_Explorer faces(lower, TopAbs_FACE); faces.More(); faces.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(faces.Current(), props);
    if (std::abs(props.CentreOfMass().Z() - 5) > 1e-9) sewing.Add(faces.Current());
  }
  BRepBuilderAPI_MakePolygon square;
  for (const auto& [x, y] : kSquare) square.Add(gp_Pnt(x, y, 5));
  square.Close();
  sewing.Add(BRepBuilderAPI_MakeFace(square.Wire()).Face());
  sewing.Perform();
  TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
  ASSERT_TRUE(shells.More());
  const TopoDS_Shape peer = BRepBuilderAPI_MakeSolid(TopoDS::Shell(shells.Current())).Solid();
  EXPECT_NEAR(Volume(Result(made.Get())), std::abs(PeerVolume(peer)), 1e-6 * 500);
  EXPECT_EQ(PeerCountBody(Result(made.Get())), PeerCountShape(peer));
}

// Editing a split: a splitting element that no longer resolves shows
// "PrtInt3" and then "PrtThicknessInp1"; an empty one "PrtInt3" only; the
// panel shows the split's selector.
TEST_F(SurfaceCommandTest, EditingASplitChecksItsElement) {
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const struct {
    const char* name;
    ZYLISpecObject_var element;
    std::vector<std::string> shown;
  } rows[] = {
      {"a lost face",
       breps->CreateBRepFeature(ZYLUnicodeString("Face:(Brp:(MainBox;MfKeyNone:(99));MainBox)"), MfPermanentBody),
       {"PrtInt3", "PrtThicknessInp1"}},
      {"no element", ZYLISpecObject_var(), {"PrtInt3"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var split = Factory()->CreateSplit(row.element, 1);
    ASSERT_TRUE(split);
    ZYLDlgNotify::Reset();
    ASSERT_NE(ZYLFrameDriver::DoubleClick(FeaturePath(split).Get()), nullptr);
    ZYLFrameDriver::Pump();
    std::vector<std::string> shown = Messages();
    // The update the edition's end runs may add its own.
    shown.resize(std::min(shown.size(), row.shown.size()));
    EXPECT_EQ(shown, row.shown);
    ASSERT_NE(ModifySplit(Leaf()), nullptr);
    EXPECT_NE(dynamic_cast<ZYLPrtSelector*>(ZYLFrameDriver::Find("ObjectFrameSplit")), nullptr);
    // The side lost its value.
    EXPECT_EQ(ZYLISpecAttrAccess_var(split.Get())->TestAttrName("SplitType") &&
                  ZYLISpecAttrAccess_var(split.Get())->TestAttributeValue(
                      ZYLKeySetSolidShaping::GetKeySplitSplitType(ZYLISpecAttrAccess_var(split.Get()).Get())),
              false);
    ZYLFrameDriver::PressCancel("SplitPanel");
  }
}

// The close surface fills a closed cylindrical patch (its round face and
// caps), united with the box: Open CASCADE's union of the box and the
// cylinder. A single planar face is refused by the pick's filter.
TEST_F(SurfaceCommandTest, TheCloseSurfaceOfAClosedCylindricalPatch) {
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 20, 20, 20, 5), "Slab", NewBody("Slab.body"));
  ZYLISpecObject_var flat = Skin(FacesOf(slab, {At(2, 20)}), "SkinFlat");
  const PeerSolid cylinder = PeerCylinder(10, 5, 2, 4, 6);
  ZYLISpecObject_var source = Solid(cylinder, "Drum", NewBody("Drum.body"));
  ZYLListPtrZYLCell all;
  Result(source.Get())->GetAllCells(all, 2);
  ZYLISpecObject_var drum = Skin(Faces(all.begin(), all.end()), "SkinDrum");
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("CloseSurface");
  EXPECT_EQ(ZYLFrameDriver::Pick(FeaturePath(flat).Get()), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "InitialState");
  EXPECT_TRUE(Methods().empty());
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(drum).Get()), 1);
  auto* modify = dynamic_cast<ZYLPrtModifyCloseCom*>(Leaf());
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewCloseSurface"});
  ZYLISpecObject_var made = modify->GiveMyFeature();
  ZYLFrameDriver::PressOK("ClosePanel");
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_NE(Result(made.Get()), nullptr);
  const TopoDS_Shape expected =
      PeerBoolean(PeerOperation::Union, BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)), BuildPeerShape(cylinder));
  EXPECT_NEAR(Volume(Result(made.Get())), PeerVolume(expected), 1e-6 * PeerVolume(expected));
  // Edited: each new element is journaled once.
  ASSERT_NE(ZYLFrameDriver::DoubleClick(FeaturePath(made).Get()), nullptr);
  ZYLFrameDriver::Pump();
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ASSERT_EQ(ZYLFrameDriver::Pick(FeaturePath(drum).Get()), 1);
  EXPECT_EQ(Methods(), std::vector<std::string>{"put_Surface"});
  ZYLFrameDriver::PressCancel("ClosePanel");
}

// A surface selected before the command starts is taken at once: each
// command makes its feature and shows its panel without a pick.
TEST_F(SurfaceCommandTest, APreselectedElementIsTakenAtOnce) {
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", NewBody("Slab.body"));
  ZYLISpecObject_var patch = Skin(FacesOf(slab, {At(2, 5)}), "SkinPatch");
  ZYLISpecObject_var drum = Solid(PeerCylinder(30, 5, 0, 3, 6), "Drum", NewBody("Drum.body"));
  ZYLListPtrZYLCell all;
  Result(drum.Get())->GetAllCells(all, 2);
  const struct {
    const char* header;
    ZYLHandler<ZYLPathElement> path;
    const char* method;
    const char* panel;
  } rows[] = {{"ThickSurface", FeaturePath(HalfTube()), "AddNewThickSurface", "OffsetPanel"},
              {"Split", FeaturePath(Plane(4)), "AddNewSplit", "SplitPanel"},
              {"SewSurface", FeaturePath(patch), "AddNewSewSurface", "SplitPanel"},
              {"CloseSurface", FeaturePath(Skin(Faces(all.begin(), all.end()), "SkinDrum")), "AddNewCloseSurface",
               "ClosePanel"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.header);
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({row.path.Get()});
    ZYLFrameDriver::StartCommand(row.header);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Methods(), std::vector<std::string>{row.method});
    ASSERT_NE(dynamic_cast<ZYLPrtModifyCmd*>(Leaf()), nullptr);
    EXPECT_EQ(ZYLFrameDriver::Find(row.panel)->GetVisibility(), ZYLDlgShow);
    ZYLFrameDriver::PressCancel(row.panel);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    ZYLFrameDriver::Editor()->GetCSO()->Empty();
  }
}

}  // namespace
