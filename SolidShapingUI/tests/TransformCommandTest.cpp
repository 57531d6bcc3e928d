// Mirrors and scalings made as a user does: the planes and points picked,
// the journal, the panels, edition by double-click, Cancel, close and
// interruption, and the solids against Open CASCADE's transformed copies.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <fstream>

#include "DraftCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMOScripting.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtCreateMirrorCom.h"
#include "ZYLPrtCreateScalingCom.h"
#include "ZYLPrtMirrorEdit.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtScalingEdit.h"
#include "ZYLStateEngine.h"
#include "ZYLUndoDocument.h"

namespace {

const ZYLCallArgument& Arg(const ZYLICallTrac2_var& iRecord, int iIndex) { return *iRecord->GetArgument(iIndex); }

// The feature a journal argument refers to (null for a null reference).
ZYLBaseUnknown* Referred(const ZYLCallArgument& iArgument) {
  auto* reference = dynamic_cast<ZYLMOReference*>(iArgument._object.Get());
  return reference ? reference->GetElement() : nullptr;
}

const void* Same(ZYLBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  ZYLBaseUnknown* impl = iObject->GetImpl(0);
  return impl ? impl : iObject;
}

// A shared command that waits: started over another, it deactivates it
// and resumes it when it ends.
class PeekCommand : public ZYLStateCommand {
 public:
  PeekCommand() : ZYLStateCommand("Peek", 0, ZYLCommandModeShared), _wait(new ZYLDialogAgent("Wait")) {}
  ~PeekCommand() override { _wait->Release(); }
  void BuildGraph() override {
    ZYLDialogState* waiting = GetInitialState("Waiting");
    waiting->AddDialogAgent(_wait);
    AddTransition(waiting, nullptr, IsOutputSetCondition(_wait));
  }

 private:
  ZYLDialogAgent* _wait;
};

class TransformCommandTest : public DraftCommandTest {
 protected:
  void SetUp() override {
    DraftCommandTest::SetUp();
    for (const auto& [id, cls] : {std::pair{"Mirror", "ZYLPrtCreateMirrorCom"},
                                  std::pair{"Scaling", "ZYLPrtCreateScalingCom"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
    // The messages the commands show, each its key.
    char folder[] = "/tmp/transfocmdXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _catalogs = folder;
    std::ofstream out(_catalogs / "ZYLPrtErrorMsg.ZYLMsg");
    out << "PrtInt3 = \"PrtInt3\";\nPrtContextuelInp2 = \"PrtContextuelInp2\";\n";
    out.close();
    setenv("ZYLMsgCatalogPath", _catalogs.c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
  }
  void TearDown() override {
    DraftCommandTest::TearDown();
    std::filesystem::remove_all(_catalogs);
  }
  // A plane feature x = iX.
  ZYLISpecObject_var PlaneX(double iX, const char* iName = "Plane.X") {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(iX, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)),
                               ZYLUnicodeString(iName));
  }
  // A pick of the box's vertex at that point.
  ZYLHandler<ZYLPathElement> VertexPath(const ZYLMathPoint& iAt) {
    ZYLListPtrZYLCell vertices;
    Result(box.Get())->GetAllCells(vertices, 0);
    ZYLCell* found = nullptr;
    for (ZYLCell* vertex : vertices)
      if (static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint().DistanceTo(iAt) < 1e-9) found = vertex;
    EXPECT_NE(found, nullptr);
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({found}, box), ZYLAdopt);
    return BodyPathTo(access.Get());
  }
  // A B-rep feature that names nothing of the part: never resolved.
  ZYLISpecObject_var LostBRep() {
    const std::string name = "Face:(Brp:(Nowhere.1;0:(1));None)";
    ZYLISpecObject_var lost = part->CreateBRepFeature(ZYLUnicodeString(name.c_str()), MfPermanentBody);
    EXPECT_FALSE(ZYLIMfBRep_var(lost.Get()) && ZYLIMfBRep_var(lost.Get())->IsSolvable());
    return lost;
  }
  // The part's mirrors ("Mirror") or scalings (any other name).
  std::vector<ZYLSpecObject*> OfKind(const char* iType) {
    std::vector<ZYLSpecObject*> found;
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    if (tool)
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (std::string(iType) == "Mirror" ? bool(ZYLIMirror_var(static_cast<ZYLBaseUnknown*>(f)))
                                           : bool(ZYLIScaling_var(static_cast<ZYLBaseUnknown*>(f))))
          found.push_back(f);
    return found;
  }
  ZYLPrtCreateMirrorCom* MirrorCreation() {
    return dynamic_cast<ZYLPrtCreateMirrorCom*>(ZYLFrameDriver::CurrentCommand());
  }
  template <class C>
  C* Leaf() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<C*>(running ? running->GetActiveLeaf() : nullptr);
  }
  static int Count(const char* iMessage) {
    const std::vector<std::string> shown = Messages();
    return static_cast<int>(std::count(shown.begin(), shown.end(), iMessage));
  }
  static int Recorded(const char* iMethod) {
    const std::vector<std::string> methods = Methods();
    return static_cast<int>(std::count(methods.begin(), methods.end(), iMethod));
  }
  // The volume of the feature's result, its lumps, and whether it is valid.
  struct Solid {
    double volume = 0;
    int solids = 0;
    bool valid = false;
    std::string failure;
  };
  Solid Measure(ZYLBaseUnknown* iFeature) {
    Solid solid;
    ZYLBody* body = Result(iFeature);
    if (!body) {
      solid.failure = "no result";
      return solid;
    }
    const PeerConversion shape = PeerShapeOfBody(body);
    solid.failure = shape.failure;
    if (!shape.failure.empty()) return solid;
    solid.volume = PeerVolume(shape.shape);
    for (TopExp_Explorer e(shape.shape, TopAbs_SOLID); e.More(); e.Next()) ++solid.solids;
    solid.valid = PeerValid(shape.shape);
    return solid;
  }
  static TopoDS_Shape PeerBoxShape() { return BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 20, 20, 20).Shape(); }
  double ScalingDefault() {
    ZYLIShape_var shape(OfKind("Scaling").empty() ? nullptr : static_cast<ZYLBaseUnknown*>(OfKind("Scaling")[0]));
    double value = -1;
    const ZYLUnicodeString name((std::string(strScaling.ConvertToChar()) + "_" + strFactor.ConvertToChar()).c_str());
    if (shape) shape->GetDefaultValue(name, value);
    return value;
  }

 private:
  std::filesystem::path _catalogs;
};

// --- mirror -----------------------------------------------------------------

// A plane selected before the command: the mirror is made at once about
// it, with no object, journaled with the plane in 1 and the mirror out in
// 2; OK builds the box united with its image, as Open CASCADE's mirrored
// copy fused: clear of the box (two lumps) and about its own face (one).
TEST_F(TransformCommandTest, APreselectedPlaneOrAFaceMirrorsTheBoxAsThePeerDoes) {
  const struct {
    const char* name;
    double x;
    bool face;
    int solids;
  } rows[] = {{"plane 5 from the box", 25, false, 2}, {"the box's own face", 20, true, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
    ASSERT_NE(undo, nullptr);
    const int32_t mark = undo->NewTransaction();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLISpecObject_var plane = row.face ? ZYLISpecObject_var() : PlaneX(row.x);
    ZYLFrameDriver::Pick(row.face ? FacePath(AtX(row.x)).Get() : PathTo(plane.Get()).Get());
    ZYLFrameDriver::StartCommand("Mirror");
    auto* modify = Leaf<ZYLPrtModifyMirrorCommand>();
    ASSERT_NE(modify, nullptr);
    ZYLISpecObject_var mirror = modify->GiveMyFeature();
    ASSERT_TRUE(mirror);
    ZYLIMirror_var itf(mirror.Get());
    ASSERT_TRUE(itf->GetPlane());
    if (!row.face) {
      EXPECT_EQ(Same(itf->GetPlane().Get()), Same(plane.Get()));
    }
    std::unique_ptr<ZYLPrtSpecList> objects(itf->GetObject());
    EXPECT_TRUE(!objects || objects->Size() == 0);
    EXPECT_EQ(modify->GetPanel()->GetSelector()->GetFeature().Get() != nullptr, true);
    const auto& records = ZYLExecLogJournal::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetMethodName(), "AddNewMirror");
    EXPECT_EQ(records[0]->GetCount(), 2);
    EXPECT_EQ(records[0]->GetInterfaceName(), ZYLMOShapeFactoryName);
    ASSERT_EQ(records[0]->GetArgumentCount(), 1);
    EXPECT_EQ(Arg(records[0], 1)._position, 1);
    EXPECT_EQ(Same(Referred(Arg(records[0], 1))), Same(itf->GetPlane().Get()));
    ASSERT_TRUE(records[0]->HasResult());
    EXPECT_EQ(records[0]->GetResult()._position, 2);
    auto* out = dynamic_cast<ZYLMODispatch*>(records[0]->GetResult()._object.Get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetInterfaceName(), ZYLMOMirrorName);
    EXPECT_EQ(Same(out->GetObject()), Same(mirror.Get()));
    EXPECT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    ZYLExecLogJournal::StopRecording();
    gp_Trsf reflection;
    reflection.SetMirror(gp_Ax2(gp_Pnt(row.x, 0, 0), gp_Dir(1, 0, 0)));
    const TopoDS_Shape image = BRepBuilderAPI_Transform(PeerBoxShape(), reflection, true).Shape();
    const double expected = PeerVolume(BRepAlgoAPI_Fuse(PeerBoxShape(), image).Shape());
    EXPECT_NEAR(expected, 16000.0, 1e-6 * 16000.0);
    const Solid ours = Measure(mirror.Get());
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(ours.valid);
    EXPECT_NEAR(ours.volume, expected, 1e-6 * expected);
    EXPECT_EQ(ours.solids, row.solids);
    ZYLExecLogJournal::Reset();
    // Undone for the next row.
    undo->AbortTransaction(mark);
    EXPECT_TRUE(OfKind("Mirror").empty());
  }
}

// A pick that gives no plane (a face of no feature of the part, an edge of
// the box): "PrtInt3", no mirror, the pick waits again.
TEST_F(TransformCommandTest, APickGivingNoPlaneMakesNoMirror) {
  ZYLBody* alone = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(50, 0, 0, 1, 1, 1));
  ZYLListPtrZYLCell faces;
  alone->GetAllCells(faces, 2);
  auto stray = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[1]}, ZYLISpecObject_var()), ZYLAdopt);
  ZYLListPtrZYLCell edges;
  Result(box.Get())->GetAllCells(edges, 1);
  auto edgeAccess = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({edges[1]}, box), ZYLAdopt);
  ZYLISpecObject_var edge = ZYLIFeaturize_var(static_cast<ZYLBaseUnknown*>(edgeAccess.Get()))->Featurize(MfPermanentBody);
  ASSERT_TRUE(edge);
  const struct {
    const char* name;
    ZYLHandler<ZYLPathElement> path;
  } rows[] = {{"a stray face", BodyPathTo(stray.Get())}, {"an edge feature", PathTo(edge.Get())}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Mirror");
    ASSERT_NE(MirrorCreation(), nullptr);
    ZYLFrameDriver::Pick(row.path.Get());
    EXPECT_EQ(Count("PrtInt3"), 1);
    EXPECT_TRUE(OfKind("Mirror").empty());
    EXPECT_EQ(Recorded("AddNewMirror"), 0);
    ASSERT_NE(MirrorCreation(), nullptr);
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelSupportState");
    // The pick is armed again: a plane now makes the mirror.
    ZYLFrameDriver::Pick(PathTo(PlaneX(30).Get()).Get());
    EXPECT_EQ(OfKind("Mirror").size(), 1u);
    EXPECT_NE(Leaf<ZYLPrtModifyMirrorCommand>(), nullptr);
    ZYLFrameDriver::PressCancel("MirrorPanel");
    EXPECT_TRUE(OfKind("Mirror").empty());
  }
}

// Editing a mirror whose plane is missing or lost: "PrtInt3", "SymPlane"
// unset, a lost B-rep plane shown in the interactive set; a new plane is
// set and journaled "put_MirroringPlane".
TEST_F(TransformCommandTest, EditingAMirrorWithoutItsPlaneWaitsForANewOne) {
  const struct {
    const char* name;
    bool lost;
  } rows[] = {{"no plane", false}, {"a lost face", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLISpecObject_var lost = row.lost ? LostBRep() : ZYLISpecObject_var();
    if (row.lost) {
      ASSERT_TRUE(lost);
    }
    ZYLISpecObject_var mirror = Factory()->CreateMirror(lost);
    ASSERT_TRUE(mirror);
    ZYLCommand* edit = ZYLFrameDriver::DoubleClick(PathTo(mirror.Get()).Get());
    ASSERT_NE(edit, nullptr);
    auto* modify = Leaf<ZYLPrtModifyMirrorCommand>();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(Count("PrtInt3"), 1);
    EXPECT_FALSE(ZYLIMirror_var(mirror.Get())->GetPlane());
    EXPECT_EQ(modify->GetDisplayerCount(), row.lost ? 1 : 0);
    ZYLExecLogJournal::StartRecording();
    ZYLISpecObject_var plane = PlaneX(40);
    ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
    EXPECT_EQ(Same(ZYLIMirror_var(mirror.Get())->GetPlane().Get()), Same(plane.Get()));
    EXPECT_EQ(modify->GetDisplayerCount(), 0);
    ASSERT_EQ(Recorded("put_MirroringPlane"), 1);
    EXPECT_EQ(Same(Referred(Arg(ZYLExecLogJournal::GetRecords().back(), 1))), Same(plane.Get()));
    ZYLExecLogJournal::StopRecording();
    EXPECT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

// Editing a mirror, a pick that gives no plane (an edge of the box):
// "PrtInt3", the mirror keeps its plane, nothing journaled; the pick is
// armed again and a plane then replaces it.
TEST_F(TransformCommandTest, APickGivingNoPlaneKeepsTheEditedMirrorsPlane) {
  ZYLListPtrZYLCell edges;
  Result(box.Get())->GetAllCells(edges, 1);
  auto edgeAccess = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({edges[1]}, box), ZYLAdopt);
  ZYLISpecObject_var edge = ZYLIFeaturize_var(static_cast<ZYLBaseUnknown*>(edgeAccess.Get()))->Featurize(MfPermanentBody);
  ASSERT_TRUE(edge);
  ZYLISpecObject_var plane = PlaneX(30);
  ZYLISpecObject_var mirror = Factory()->CreateMirror(plane);
  ASSERT_TRUE(mirror);
  ASSERT_NE(ZYLFrameDriver::DoubleClick(PathTo(mirror.Get()).Get()), nullptr);
  ASSERT_NE(Leaf<ZYLPrtModifyMirrorCommand>(), nullptr);
  EXPECT_EQ(Count("PrtInt3"), 0);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(PathTo(edge.Get()).Get());
  EXPECT_EQ(Count("PrtInt3"), 1);
  EXPECT_EQ(Same(ZYLIMirror_var(mirror.Get())->GetPlane().Get()), Same(plane.Get()));
  EXPECT_EQ(Recorded("put_MirroringPlane"), 0);
  ZYLISpecObject_var other = PlaneX(40, "Plane.40");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  EXPECT_EQ(Same(ZYLIMirror_var(mirror.Get())->GetPlane().Get()), Same(other.Get()));
  EXPECT_EQ(Recorded("put_MirroringPlane"), 1);
  ZYLExecLogJournal::StopRecording();
  EXPECT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

// Ending the creation otherwise than by OK leaves no mirror: Cancel, the
// window's close, another command interrupting it.
TEST_F(TransformCommandTest, CancelCloseOrAnInterruptionLeavesNoMirror) {
  const std::function<void()> ends[] = {
      [] { ZYLFrameDriver::PressCancel("MirrorPanel"); },
      [] { ZYLFrameDriver::Close("MirrorPanel"); },
      [] {
        ZYLFrameDriver::StartCommand("Pocket");
        if (ZYLFrameDriver::CurrentCommand()) ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
        ZYLFrameDriver::Pump();
      }};
  for (const auto& end : ends) {
    ZYLFrameDriver::StartCommand("Mirror");
    ZYLFrameDriver::Pick(PathTo(PlaneX(30).Get()).Get());
    ASSERT_EQ(OfKind("Mirror").size(), 1u);
    end();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_TRUE(OfKind("Mirror").empty());
  }
}

// --- scaling ----------------------------------------------------------------

// A preselected plane: a scaling of ratio 1.0 even with a stored factor,
// journaled (reference, 1.0, the scaling out in 3). OK stores the ratio
// spun in the panel as "Scaling_Factor"; a ratio spun and cancelled is
// not stored.
TEST_F(TransformCommandTest, ANewScalingStartsAtOneAndOKStoresItsRatio) {
  ZYLISpecObject_var plane = PlaneX(0, "Plane.0");
  const struct {
    const char* name;
    double spun;
    bool ok;
    double stored;
  } rows[] = {{"OK at 2", 2.0, true, 2.0}, {"Cancel at 3", 3.0, false, 2.0}, {"OK at 0.5", 0.5, true, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
    ZYLFrameDriver::StartCommand("Scaling");
    auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
    ASSERT_NE(modify, nullptr);
    ZYLIScaling_var scaling(modify->GiveMyFeature().Get());
    ASSERT_TRUE(scaling);
    EXPECT_EQ(scaling->GetScalingFactor(), 1.0);
    EXPECT_EQ(Same(scaling->GetSupport().Get()), Same(plane.Get()));
    const auto& records = ZYLExecLogJournal::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetMethodName(), "AddNewScaling");
    EXPECT_EQ(Same(Referred(Arg(records[0], 1))), Same(plane.Get()));
    EXPECT_EQ(records[0]->GetCount(), 3);
    ASSERT_EQ(records[0]->GetArgumentCount(), 2);
    EXPECT_EQ(Arg(records[0], 2)._kind, ZYLCallArgument::Real);
    EXPECT_EQ(Arg(records[0], 2)._position, 2);
    EXPECT_EQ(Arg(records[0], 2)._real, 1.0);
    ASSERT_TRUE(records[0]->HasResult());
    EXPECT_EQ(records[0]->GetResult()._position, 3);
    ZYLExecLogJournal::StopRecording();
    // The ratio editor writes the scaling's ratio at once.
    ASSERT_NE(modify->GetPanel()->GetRatioEditor(), nullptr);
    modify->GetPanel()->GetRatioEditor()->GetSpinner()->Spin(row.spun);
    ZYLFrameDriver::Pump();
    EXPECT_DOUBLE_EQ(scaling->GetScalingFactor(), row.spun);
    const int pressed = row.ok ? ZYLFrameDriver::PressOK("ScalingPanel") : ZYLFrameDriver::PressCancel("ScalingPanel");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_DOUBLE_EQ(ScalingDefault(), row.stored);
  }
}

// A reference that cannot be used (a B-rep feature that names nothing):
// nothing made, nothing journaled, the pick waits again.
TEST_F(TransformCommandTest, AReferenceThatNoLongerResolvesMakesNoScaling) {
  ZYLISpecObject_var lost = LostBRep();
  ASSERT_TRUE(lost);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(PathTo(lost.Get()).Get());
  ZYLFrameDriver::StartCommand("Scaling");
  ASSERT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelSupportState");
  EXPECT_TRUE(OfKind("Scaling").empty());
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
  ZYLFrameDriver::Pick(VertexPath(ZYLMathPoint(0, 0, 0)).Get());
  EXPECT_EQ(OfKind("Scaling").size(), 1u);
  EXPECT_NE(Leaf<ZYLPrtModifyScalingCommand>(), nullptr);
}

// Editing a scaling without reference: "PrtContextuelInp2", the panel
// open all the same; a plane picked becomes the reference, journaled
// "put_ReferenceScalingSupport", OK made sensitive.
TEST_F(TransformCommandTest, EditingAScalingWithoutReferenceTakesANewPlane) {
  ZYLISpecObject_var scaling = Factory()->CreateScaling(ZYLISpecObject_var(), 2.0);
  ASSERT_TRUE(scaling);
  ZYLCommand* edit = ZYLFrameDriver::DoubleClick(PathTo(scaling.Get()).Get());
  ASSERT_NE(edit, nullptr);
  auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(Count("PrtContextuelInp2"), 1);
  EXPECT_EQ(modify->GetPanel()->GetVisibility(), ZYLDlgShow);
  modify->GetPanel()->SetOKSensitivity(ZYLDlgInsensitive);
  ZYLExecLogJournal::StartRecording();
  ZYLISpecObject_var plane = PlaneX(0, "Plane.0");
  ZYLFrameDriver::Pick(PathTo(plane.Get()).Get());
  EXPECT_EQ(Same(ZYLIScaling_var(scaling.Get())->GetSupport().Get()), Same(plane.Get()));
  ASSERT_EQ(Recorded("put_ReferenceScalingSupport"), 1);
  EXPECT_EQ(Same(Referred(Arg(ZYLExecLogJournal::GetRecords().back(), 1))), Same(plane.Get()));
  EXPECT_EQ(modify->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(modify->GetPanel()->GetReferenceField()->GetFeature().Get() != nullptr, true);
}

// Editing a scaling, a reference that cannot be used (a B-rep feature
// that names nothing): the scaling keeps its reference, highlighted again,
// nothing journaled; the pick is armed again for a vertex.
TEST_F(TransformCommandTest, AnUnusableReferenceKeepsTheEditedScalingsReference) {
  ZYLISpecObject_var plane = PlaneX(0, "Plane.0");
  ZYLISpecObject_var scaling = Factory()->CreateScaling(plane, 2.0);
  ASSERT_TRUE(scaling);
  ASSERT_NE(ZYLFrameDriver::DoubleClick(PathTo(scaling.Get()).Get()), nullptr);
  auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
  ASSERT_NE(modify, nullptr);
  ZYLISpecObject_var lost = LostBRep();
  ASSERT_TRUE(lost);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(PathTo(lost.Get()).Get());
  EXPECT_EQ(Same(ZYLIScaling_var(scaling.Get())->GetSupport().Get()), Same(plane.Get()));
  EXPECT_EQ(Recorded("put_ReferenceScalingSupport"), 0);
  ZYLHSO* highlighted = modify->GetHSO();
  ASSERT_NE(highlighted, nullptr);
  ASSERT_EQ(highlighted->GetSize(), 1);
  auto* shown = dynamic_cast<ZYLPathElement*>(highlighted->GetElement(1));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(Same(shown->GetElement(shown->GetSize())), Same(plane.Get()));
  ZYLFrameDriver::Pick(VertexPath(ZYLMathPoint(0, 0, 0)).Get());
  EXPECT_NE(Same(ZYLIScaling_var(scaling.Get())->GetSupport().Get()), Same(plane.Get()));
  EXPECT_EQ(Recorded("put_ReferenceScalingSupport"), 1);
  ZYLExecLogJournal::StopRecording();
}

// The modify command activated again (a command resumed after another
// interrupted it) keeps one set of widgets in its panel.
TEST_F(TransformCommandTest, AResumedScalingPanelKeepsOneSetOfWidgets) {
  ZYLFrameDriver::Pick(PathTo(PlaneX(0, "Plane.0").Get()).Get());
  ZYLFrameDriver::StartCommand("Scaling");
  auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
  ASSERT_NE(modify, nullptr);
  const int widgets = modify->GetPanel()->GetWidgetCount();
  const int children = modify->GetPanel()->GetMainFrame()->GetChildren().Size();
  EXPECT_EQ(widgets, 4);
  // A shared command runs and ends: the scaling resumes where it was.
  // The engine takes the creation reference, the handler one more.
  ZYLHandler<ZYLStateCommand> shared(new PeekCommand);
  ZYLStateEngine::StartCommand(shared.Get());
  EXPECT_EQ(ZYLStateEngine::GetCurrentCommand(), shared.Get());
  shared->End(ZYLStateEndOK, nullptr);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(Leaf<ZYLPrtModifyScalingCommand>(), modify);
  EXPECT_EQ(modify->GetPanel()->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(modify->GetPanel()->GetWidgetCount(), widgets);
  EXPECT_EQ(modify->GetPanel()->GetMainFrame()->GetChildren().Size(), children);
  // Activated again as a resumed nested command is.
  modify->Activate(nullptr, nullptr);
  EXPECT_EQ(modify->GetPanel()->GetWidgetCount(), widgets);
  EXPECT_EQ(modify->GetPanel()->GetMainFrame()->GetChildren().Size(), children);
}

// A scaling of ratio 2 about a vertex of the box, as Open CASCADE's
// SetScale; an interrupted scaling leaves none.
TEST_F(TransformCommandTest, AScalingAboutAPointBuildsThePeersSolid) {
  ZYLFrameDriver::StartCommand("Scaling");
  ZYLFrameDriver::Pick(VertexPath(ZYLMathPoint(20, 20, 20)).Get());
  auto* modify = Leaf<ZYLPrtModifyScalingCommand>();
  ASSERT_NE(modify, nullptr);
  ZYLISpecObject_var scaling = modify->GiveMyFeature();
  modify->GetPanel()->GetRatioEditor()->GetSpinner()->Spin(2.0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::PressOK("ScalingPanel"), 1);
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(20, 20, 20), 2.0);
  const double expected = PeerVolume(BRepBuilderAPI_Transform(PeerBoxShape(), scale, true).Shape());
  EXPECT_NEAR(expected, 64000.0, 1e-6 * 64000.0);
  const Solid ours = Measure(scaling.Get());
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_TRUE(ours.valid);
  EXPECT_NEAR(ours.volume, expected, 1e-6 * expected);
  // Interrupted: no second scaling.
  ZYLFrameDriver::StartCommand("Scaling");
  ZYLFrameDriver::Pick(PathTo(PlaneX(0, "Plane.0").Get()).Get());
  ASSERT_EQ(OfKind("Scaling").size(), 2u);
  ZYLFrameDriver::StartCommand("Pocket");
  if (ZYLFrameDriver::CurrentCommand()) ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(OfKind("Scaling").size(), 1u);
}

}  // namespace
