// Holes through the part factory: the hole types and limit, the
// preferences a first hole reads, the five forms on faces of real solids
// (anchor, sketch origin and normal against Open CASCADE's outward normal
// and projection of the same solid), the constraints recorded, the
// refusals, and a creation that fails half way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCircle.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLExecLog.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLIMfFedge.h"
#include "ZYLIMfGeom.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIOrientation.h"
#include "ZYLISlaveGeometry.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFHole.h"
#include "ZYLPrtHole.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLSurface.h"

namespace {
// What each test element stands for, by feature.
std::map<const ZYLSpecObject*, ZYLCell*>& TestCells() {
  // The maps hold plain pointers and own nothing. They live as long as the program, so TearDown
  // clears them before the next test can meet a reused address. Looking up an unknown feature with
  // operator[] adds a null entry, which the extensions below read as "nothing registered".
  static std::map<const ZYLSpecObject*, ZYLCell*> cells;
  return cells;
}
// Filled by Element() for the wireframe features alone; faces and edges go through their cells in
// TestCells() instead.
std::map<const ZYLSpecObject*, ZYLGeometry*>& TestGeometry() {
  static std::map<const ZYLSpecObject*, ZYLGeometry*> geometry;
  return geometry;
}
// One map serves two relations: for a face feature the entry is the feature whose body the face
// bounds, for a slave feature it is the master. A face on slave geometry is therefore resolved in
// two steps, face to slave and slave to solid.
std::map<const ZYLSpecObject*, ZYLSpecObject*>& TestSolids() {
  static std::map<const ZYLSpecObject*, ZYLSpecObject*> solids;
  return solids;
}
}  // namespace

// A face of a solid standing for the part's B-rep faces: its surface, its
// cell and the feature whose body it bounds.
class HoleTestFace : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Static, so that a test can set the answer without reaching the extension object behind the
  // feature. This class does not read it; the oriented class below does, and needs a value there
  // before its first call.
  static std::optional<int> orientation;  // its answer when it has one
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    // A cast of a null pointer gives null, so a feature that was never registered and one
    // registered with a cell that is no face both end in E_FAIL, with the output list untouched.
    auto* face = dynamic_cast<ZYLFace*>(TestCells()[GetSpecObject()]);
    if (!face) return E_FAIL;
    // The null argument leaves out how the face is turned against its surface. The surface alone
    // is handed over, so the outward side has to be found from the body or from ZYLIOrientation.
    oGeometry.push_back(face->GetSurface(nullptr));
    return S_OK;
  }
  // Answers the direct owner, which may itself be slave geometry. Going on to the master is left
  // to the code under test.
  ZYLISpecObject_var GetSupport() { return ZYLPrtFHandler(TestSolids()[GetSpecObject()]); }
  // The list is allocated anew on each call and is not kept here. It holds the cell when one is
  // registered and is empty otherwise, but the pointer itself is not null.
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char*) override {
    auto* values = new ZYLListValZYLBaseUnknown_var;
    if (ZYLCell* cell = TestCells()[GetSpecObject()]) values->Append(ZYLBaseUnknown_var(cell));
    return values;
  }
};
// The fourth argument is the feature type the extension goes onto, the same string that Instance()
// is given. If the two differ, the feature is made without these interfaces.
ZYLImplementClass(HoleTestFace, ZYLSpecObjectExt, ZYLDataExtension, "HoleTestFace", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, HoleTestFace);
ZYLBindInterface(ZYLIMfFsur, HoleTestFace);
std::optional<int> HoleTestFace::orientation;

// A face that tells its orientation in its body.
class HoleTestOrientedFace : public HoleTestFace {
  ZYLDeclareClass;

 public:
  // Dereferences the optional unchecked, so HoleTestFace::orientation has to be set before a hole
  // is made on such a face. The cell passed in plays no part.
  int GetOrientation(const ZYLBaseUnknown_var&) { return *orientation; }
};
ZYLImplementClass(HoleTestOrientedFace, HoleTestFace, ZYLDataExtension, "HoleTestOrientedFace", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, HoleTestOrientedFace);
ZYLBindInterface(ZYLIMfFsur, HoleTestOrientedFace);
ZYLBindInterface(ZYLIOrientation, HoleTestOrientedFace);

// A face owner that is slave geometry: its master carries the body.
class HoleTestSlave : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // A null entry in TestSolids() stands for a slave that lost its master; two tests put one there
  // on purpose.
  ZYLISpecObject_var GetMaster() { return ZYLPrtFHandler(TestSolids()[GetSpecObject()]); }
};
ZYLImplementClass(HoleTestSlave, ZYLSpecObjectExt, ZYLDataExtension, "HoleTestSlave", "SolidFeaturesTests");
ZYLBindInterface(ZYLISlaveGeometry, HoleTestSlave);

// An edge of a solid.
class HoleTestEdge : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Answers one cell with orientation 1 and appends without a check, so the feature has to be
  // registered first, as Edge() does before it hands the feature out.
  HRESULT GetCellsAndOrientations(ZYLListPtrZYLCell& oCells, ZYLList<int>& oOrientations) {
    oCells.Append(TestCells()[GetSpecObject()]);
    oOrientations.Append(1);
    return S_OK;
  }
};
ZYLImplementClass(HoleTestEdge, ZYLSpecObjectExt, ZYLDataExtension, "HoleTestEdge", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfFedge, HoleTestEdge);

// A wireframe element: a point, a line or a plane of the geometric container.
class HoleTestElement : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // As with the faces, a feature without an entry answers E_FAIL. The kind of geometry is not
  // looked at, so the same class stands for points, lines and circles.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLGeometry* geometry = TestGeometry()[GetSpecObject()];
    if (!geometry) return E_FAIL;
    oGeometry.push_back(geometry);
    return S_OK;
  }
};
ZYLImplementClass(HoleTestElement, ZYLSpecObjectExt, ZYLDataExtension, "HoleTestElement", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, HoleTestElement);

// A sketch whose sketcher cannot make the hole point.
class HoleTestFailingSketcher : public ZYLI2DWFFactory {
 public:
  // The journal depth is noted before the throw, because by the time the test catches the error
  // the depth has been put back to 0. It is the one trace left of the state in which the point was
  // asked for.
  ZYLI2DPoint* CreatePoint(double, double) override {
    journalDepth = ZYLExecLogJournal::GetForbiddenDepth();
    ZYLThrow(new ZYLPrtInternalError(0x20002, "PrtInt2", ZYLPrtErrorCatalog));
  }
  ZYLI2DElement* CreateLine(ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateArc(ZYLI2DPoint*, ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateArcAbout(ZYLI2DPoint*, ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  ZYLI2DElement* CreateCircle(ZYLI2DPoint*, double) override { return nullptr; }
  void CreateConstraint(int, const std::vector<ZYLI2DElement*>&, const std::vector<int>&) override {}
  ZYLI2DCurve* CreateAxis(ZYLI2DPoint*, ZYLI2DPoint*) override { return nullptr; }
  void Connect(ZYLBaseUnknown_var&, const ZYLBaseUnknown_var&, int, int) override {}
  // Stays at -1 until CreatePoint is called, so the expected 1 also proves that the creation got
  // as far as the sketcher.
  int journalDepth = -1;
};

// Answers 0 points, like an empty sketch, so that creating a hole on it goes on to open the
// edition and ask the sketcher for the hole point. The two places that can raise are OpenEdition,
// when openRaises is set, and the sketcher's CreatePoint.
class HoleTestFailingSketch : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPlane* GetSupport() { return nullptr; }
  ZYLPlane* GetPlane() { return nullptr; }
  void GetAbsoluteAxisData(ZYLMathPoint&, ZYLMathVector&, ZYLMathVector&) {}
  void OpenEdition() {
    // Raises before the edition is marked open, so a failed opening leaves edition at 0 and there
    // is nothing to close.
    if (openRaises) ZYLThrow(new ZYLPrtInternalError(0x20002, "PrtInt2", ZYLPrtErrorCatalog));
    edition = 1;
  }
  void CloseEdition() { edition = 0; }
  int IsInEdition() { return edition; }
  ZYLI2DWFFactory* GetFactory() { return &sketcher; }
  const std::vector<ZYLSketchConstraint>& GetConstraints() { return constraints; }
  int GetPointCount() { return 0; }
  ZYLI2DCurve* GetAxis() { return nullptr; }
  const std::vector<ZYLSketchConnection>& GetConnections() { return connections; }
  ZYLBody* Update() { return nullptr; }
  ZYLBody* GetBody() { return nullptr; }

  // Static, like the two members below, because the test reads and sets them by class name and not
  // through the sketch instance. They keep their values from one test to the next, so whoever
  // changes openRaises has to put it back.
  static int edition;
  static int openRaises;
  static HoleTestFailingSketcher sketcher;
  std::vector<ZYLSketchConstraint> constraints;
  std::vector<ZYLSketchConnection> connections;
};
int HoleTestFailingSketch::edition = 0;
int HoleTestFailingSketch::openRaises = 0;
HoleTestFailingSketcher HoleTestFailingSketch::sketcher;

// HoleTestFailingSketch does not derive from ZYLISketch. This template supplies the interface's
// virtual methods and passes each call to the target's method of the same name, so a signature
// changed on one side has to be changed on the other.
template <class T>
class TIEHoleTestSketch : public ZYLTie<ZYLISketch, T> {
 public:
  using ZYLTie<ZYLISketch, T>::ZYLTie;
  ZYLPlane* GetSupport() override { return this->Target()->GetSupport(); }
  ZYLPlane* GetPlane() override { return this->Target()->GetPlane(); }
  void GetAbsoluteAxisData(ZYLMathPoint& o, ZYLMathVector& h, ZYLMathVector& v) override {
    this->Target()->GetAbsoluteAxisData(o, h, v);
  }
  void OpenEdition() override { this->Target()->OpenEdition(); }
  void CloseEdition() override { this->Target()->CloseEdition(); }
  int IsInEdition() override { return this->Target()->IsInEdition(); }
  ZYLI2DWFFactory* GetFactory() override { return this->Target()->GetFactory(); }
  const std::vector<ZYLSketchConstraint>& GetConstraints() override { return this->Target()->GetConstraints(); }
  int GetPointCount() override { return this->Target()->GetPointCount(); }
  ZYLI2DCurve* GetAxis() override { return this->Target()->GetAxis(); }
  const std::vector<ZYLSketchConnection>& GetConnections() override { return this->Target()->GetConnections(); }
  ZYLBody* Update() override { return this->Target()->Update(); }
  ZYLBody* GetBody() override { return this->Target()->GetBody(); }
};
// Named apart from the late type it extends (a startup named as a class
// would take that class).
ZYLImplementClass(HoleTestFailingSketch, ZYLBaseUnknown, ZYLDataExtension, "HoleFailingSketch", "SolidFeaturesTests");
// Bound through its own forwarder (the sketcher's is its library's own).
static ZYLFillDictionary holeTestFailingSketchBinding("ZYLISketch", "HoleTestFailingSketch",
                                                      &ZYLMakeTie<TIEHoleTestSketch, HoleTestFailingSketch>);

namespace {

std::string Text(const ZYLUnicodeString& iText) { return iText.ConvertToChar(); }

// A null feature and a feature without the attribute both give null, which lets the tests compare
// the result with nullptr to state that nothing is held there.
ZYLSpecObject* Value(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key ? iFeature->GetSpecObject(key) : nullptr;
}
// An attribute that is missing and one that exists without a value both read as -999. The tests
// expect 0 or 1, so neither case can pass for a real setting.
int Integer(ZYLSpecObject* iFeature, const char* iName) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(iName)) : nullptr;
  return key && iFeature->TestAttributeValue(key) ? iFeature->GetInteger(key) : -999;
}
// A parameter's name and stored value, -999 when there is none.
std::pair<std::string, double> Parameter(ZYLSpecObject* iFeature, const char* iName) {
  // The name returned is the parameter's own, which need not be that of the attribute holding it:
  // the attribute ThreadDepth holds a parameter called ThreadingDepth, and BottomAngle one called
  // Angle.
  ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(Value(iFeature, iName));
  return parm ? std::pair{parm->GetName(), parm->GetValueStored()} : std::pair{std::string(), -999.0};
}
// A parameter's manipulator: low, low kind, high, high kind, step.
std::vector<double> Manipulator(ZYLSpecObject* iFeature, const char* iName) {
  // Without a parameter or without a manipulator the result is an empty vector, which matches none
  // of the five-number ranges expected by the tests.
  ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(Value(iFeature, iName));
  ZYLIParmManipulator* manipulator = parm ? parm->GetManipulator() : nullptr;
  if (!manipulator) return {};
  double low = 0, high = 0;
  int lowKind = 0, highKind = 0;
  manipulator->AccurateRange(low, lowKind, high, highKind);
  // The two kinds are widened to double so that the whole range compares as one vector. An angle
  // from 0 to 180 in steps of 10, with kind 2 at both ends, reads {0, 2, 180, 2, 10}.
  return {low, double(lowKind), high, double(highKind), manipulator->Step()};
}

// Open CASCADE's answer at a point of the solid's boundary: the point of
// the face under it and that face's outward normal.
struct PeerAnswer {
  // Point and normal mean something only when found is true; otherwise they are just
  // default-constructed.
  gp_Pnt point;
  gp_Dir normal;
  bool found = false;
};
// The first face whose surface passes within the tolerance wins. The projection is made on the
// untrimmed surface, so the point should lie inside one face and away from the planes of the
// others. At the centre of a box face the nearest other plane is at least 10 away, far beyond the
// 1e-6 used.
PeerAnswer PeerFaceAt(const TopoDS_Shape& iSolid, const ZYLMathPoint& iPoint, double iTolerance) {
  PeerAnswer answer;
  const gp_Pnt point(iPoint.GetX(), iPoint.GetY(), iPoint.GetZ());
  for (TopExp_Explorer faces(iSolid, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face& face = TopoDS::Face(faces.Current());
    GeomAPI_ProjectPointOnSurf projection(point, BRep_Tool::Surface(face));
    // The count is tested first because LowerDistance raises when the projection found no point.
    if (projection.NbPoints() == 0 || projection.LowerDistance() > iTolerance) continue;
    double u = 0, v = 0;
    projection.LowerDistanceParameters(u, v);
    // Both BRep_Tool::Surface and the adaptor take the face's location into account, so the u and
    // v found on the one are valid on the other.
    BRepAdaptor_Surface surface(face);
    BRepLProp_SLProps props(surface, u, v, 1, 1e-9);
    if (!props.IsNormalDefined()) continue;
    gp_Dir normal = props.Normal();
    // The normal computed so far is that of the surface and knows nothing of the face. In a valid
    // solid a reversed face has its material on the other side, so the turn makes the normal point
    // outward.
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    answer = {projection.NearestPoint(), normal, true};
    return answer;
  }
  return answer;
}

class HoleTest : public ::testing::Test {
 protected:
  // The session has to exist before the document, and the document's part before the factory taken
  // from it. The journal is reset last, so that a test starts without what the set-up itself may
  // have recorded.
  void SetUp() override {
    // The call returns the former setting, which TearDown puts back so that the check does not
    // stay on for other fixtures.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    // Set before the session is created and the catalogue opened. The 1 makes setenv replace a
    // value already in the environment.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLExecLogJournal::Reset();
  }
  // Goes from users to owners: the factory handle is released and the maps of plain pointers are
  // emptied before the models they refer to are deleted, and the session goes after them.
  void TearDown() override {
    factory = NULL_var;
    TestCells().clear();
    TestGeometry().clear();
    TestSolids().clear();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // Google Test runs TearDown even when an assertion in SetUp failed, so there may be no session
    // to delete.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLExecLogJournal::Reset();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLGeoFactory* Geometry() { return part->GetGeometricContainer(); }
  ZYLSpecObject* Holder() { return part->GetDefaultValueHolder(); }
  // The startup is made on the first request for a type and found again on later ones. A type with
  // no extension class, such as HoleTestPlain, gives a bare feature that answers none of the
  // geometric interfaces.
  ZYLSpecObject* Instance(const char* iType, const char* iName) {
    ZYLSpecObject* startup = part->LocateStartUp(ZYLUnicodeString(iType));
    if (!startup) startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), part);
    return startup->Instanciate(ZYLUnicodeString(iName), part);
  }
  // A solid feature whose result is the body.
  ZYLSpecObject* Solid(ZYLBody* iBody) {
    ZYLSpecObject* solid =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Solid"), part);
    // An EXPECT and not an ASSERT, because the fatal assertions of Google Test can only stand in
    // functions returning void.
    EXPECT_EQ(ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(solid))->SetBodyOUT(iBody), S_OK);
    return solid;
  }
  // Each call makes a new feature, even for the same cell, and Living() counts it. Faces meant for
  // a test that compares counts have to be made before the first count is taken.
  ZYLISpecObject_var Face(ZYLSpecObject* iSolid, ZYLCell* iFace, const char* iType = "HoleTestFace") {
    ZYLSpecObject* face = Instance(iType, "Face");
    TestCells()[face] = iFace;
    TestSolids()[face] = iSolid;
    return ZYLPrtFHandler(face);
  }
  ZYLISpecObject_var Edge(ZYLCell* iEdge) {
    ZYLSpecObject* edge = Instance("HoleTestEdge", "Edge");
    TestCells()[edge] = iEdge;
    return ZYLPrtFHandler(edge);
  }
  // Pass a null geometry to nobody's benefit: the feature would then answer E_FAIL like an
  // unregistered one.
  ZYLISpecObject_var Element(ZYLGeometry* iGeometry) {
    ZYLSpecObject* element = Instance("HoleTestElement", "Element");
    TestGeometry()[element] = iGeometry;
    return ZYLPrtFHandler(element);
  }
  // An empty sketch on the plane z = 0, with its axes along X and Y and hence its normal along +Z.
  // It lies on no face, which is what the sketch form of CreateHole is tried with.
  ZYLISpecObject_var Sketch() {
    return ZYLISketchFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
        ->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  // The faces of the body, in its shells' order.
  static std::vector<ZYLFace*> Faces(ZYLBody* iBody) {
    std::vector<ZYLFace*> faces;
    ZYLListPtrZYLCell cells;
    // The 2 asks for cells of dimension two, which makes the static cast to ZYLFace below valid.
    // These lists count from 1, unlike the vector filled from them.
    iBody->GetAllCells(cells, 2);
    for (int i = 1; i <= cells.Size(); ++i) faces.push_back(static_cast<ZYLFace*>(cells[i]));
    return faces;
  }
  // The face of the body on a horizontal plane at that height.
  static ZYLFace* PlaneFaceAt(ZYLBody* iBody, double iZ) {
    // Comparing heights alone is not enough, since the plane of a vertical face may also have its
    // origin at that height. The Z part of the normal rules those out, and its absolute value is
    // taken because a horizontal plane may face down. The result is null when no face fits.
    for (ZYLFace* face : Faces(iBody))
      if (auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr));
          plane && std::fabs(plane->GetOrigin().GetZ() - iZ) < 1e-9 &&
          std::fabs((plane->GetFirstDirection() ^ plane->GetSecondDirection()).GetZ()) > 0.5)
        return face;
    return nullptr;
  }
  // Types of the living features (not the startups) of the container, counted.
  std::map<std::string, int> Living() {
    // Counts by type rather than keeping pointers, so two snapshots can be compared after a failed
    // creation. Startups are left out because a type's first use may add one without that being a
    // leftover.
    std::map<std::string, int> types;
    for (ZYLSpecObject* feature : part->GetInstanceList(0))
      if (feature && !feature->IsAStartUp()) ++types[Text(feature->GetTypeName())];
    return types;
  }
  // Works in both states a preference can be in: absent, when it is first added as a real, or
  // already added without a value by an earlier hole, when only the value is written.
  void SetPreference(const ZYLUnicodeString& iName, double iValue) {
    ZYLSpecAttribute* key = Holder()->GetAttrKeyPtr(iName);
    if (!key) key = Holder()->AddAttribute(iName, tk_real, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
    Holder()->SetDouble(key, iValue);
  }

  static constexpr const char* kSession = "hole session";
  // A member of the fixture is built before SetUp and destroyed after TearDown, so the plug-in is
  // there for the whole life of the session.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;

 private:
  int _previousCheck = 0;
};

TEST_F(HoleTest, HoleTypesAndLimitGetTheirParametersFromThePreferences) {
  // Kinds 0 and 5 stand just outside the valid range of 1 to 4 and have to give a null handle
  // rather than an error.
  const struct {
    int kind;
    const char* type;  // null: no type
    std::vector<std::pair<const char*, double>> parameters;
  } rows[] = {
      {0, nullptr, {}},
      {1, "HoleTaperedType", {{"Angle", 90.0}}},
      {2, "HoleCounterBoredType", {{"Diameter", 15.0}, {"Depth", 5.0}}},
      {3, "HoleCounterSunkType", {{"Angle", 90.0}, {"Depth", 5.0}}},
      {4, "HoleCounterDrilledType", {{"Diameter", 15.0}, {"Depth", 5.0}, {"Angle", 90.0}}},
      {5, nullptr, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    ZYLISpecObject_var type = factory->CreateHoleType(row.kind);
    ASSERT_EQ(static_cast<bool>(type), row.type != nullptr);
    if (!type) continue;
    ZYLSpecObject* feature = type->GetSpecObject();
    EXPECT_EQ(Text(feature->GetTypeName()), row.type);
    for (auto [name, value] : row.parameters) {
      EXPECT_EQ(Parameter(feature, name), (std::pair{std::string(name), value})) << name;
      const bool angle = std::string(name) == "Angle";
      // Angles and lengths have different manipulators: an angle runs from 0 to 180 in steps of
      // 10, a length starts at 0, carries kind 0 at its upper end and moves in steps of 1.
      EXPECT_EQ(Manipulator(feature, name),
                (angle ? std::vector<double>{0, 2, 180, 2, 10} : std::vector<double>{0, 2, 0, 0, 1}))
          << name;
    }
  }
  // Valued preferences are taken.
  SetPreference(strHole_CSAngle, 45.0);
  SetPreference(strHole_CBDiameter, 12.5);
  // The counterdrilled type shows that the preferences are shared between types: its angle comes
  // from the preference set to 45, its diameter from the one set to 12.5. Its depth, for which
  // nothing was set, stays at the default of 5.
  ZYLSpecObject* drilled = factory->CreateHoleType(4)->GetSpecObject();
  EXPECT_EQ(Parameter(drilled, "Angle").second, 45.0);
  EXPECT_EQ(Parameter(drilled, "Diameter").second, 12.5);
  EXPECT_EQ(Parameter(drilled, "Depth").second, 5.0);

  ZYLIHoleLimit_var limit = factory->CreateHoleLimit();
  ASSERT_TRUE(limit);
  // The limit's interface handle is turned into one on the feature behind it, so that the
  // attributes can be checked as well as the answers of the interface.
  ZYLSpecObject* feature = ZYLISpecObject_var(limit.Get())->GetSpecObject();
  EXPECT_EQ(Text(feature->GetTypeName()), "HoleLimit");
  EXPECT_EQ(limit->GetOffsetParm()->GetName(), "Depth");
  EXPECT_EQ(limit->GetOffset(), 0.0);
  EXPECT_EQ(ZYLCkeParm::FromLiteral(Value(feature, "Type"))->GetName(), "HoleLimitType");
  // Starts at 0, so a call that leaves its argument alone cannot pass for the expected 120.
  double angle = 0;
  limit->GetBottomAngle(angle);
  EXPECT_EQ(angle, 120.0);
  EXPECT_EQ(Parameter(feature, "BottomAngle").first, "Angle");
  EXPECT_EQ(Manipulator(feature, "BottomAngle"), (std::vector<double>{0, 2, 180, 2, 10}));
}

TEST_F(HoleTest, AFirstHoleTakesTheDefaultsAndAddsThePreferencesUnvalued) {
  ZYLISpecObject_var sketch = Sketch();
  // The form on an existing sketch: the first argument is left empty and so is the last, the
  // direction. The sketch comes in the middle and has no hole point yet.
  ZYLISpecObject_var hole = factory->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
  ASSERT_TRUE(hole);
  ZYLSpecObject* feature = hole->GetSpecObject();
  EXPECT_EQ(Text(feature->GetTypeName()), "Hole");
  EXPECT_EQ(Parameter(feature, "Diameter"), (std::pair{std::string("Diameter"), 10.0}));
  EXPECT_EQ(Parameter(feature, "ThreadDepth"), (std::pair{std::string("ThreadingDepth"), 10.0}));
  EXPECT_EQ(Manipulator(feature, "Diameter"), (std::vector<double>{0, 2, 0, 0, 1}));
  ZYLIHoleLimit_var start(static_cast<ZYLBaseUnknown*>(Value(feature, "StartLimit")));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->GetOffset(), 10.0);
  double angle = 0;
  start->GetBottomAngle(angle);
  EXPECT_EQ(angle, 120.0);
  EXPECT_EQ(start->GetExtentType(), 0);
  // The two ends differ in type: the start limit answers ZYLIHoleLimit and carries the depth and
  // bottom angle, while the end is a SimpleLimit.
  ZYLSpecObject* end = Value(feature, "EndLimit");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(Text(end->GetTypeName()), "SimpleLimit");
  EXPECT_EQ(Value(feature, "Sketch"), sketch->GetSpecObject());
  // No direction was given, so none is stored; the last test of the file shows the attribute
  // filled when a line is passed.
  EXPECT_EQ(Value(feature, "Direction"), nullptr);
  for (const char* name : {"Rev"}) EXPECT_EQ(Integer(feature, name), 1) << name;
  for (const char* name : {"BottomType", "ThreadType", "AnchorType"}) EXPECT_EQ(Integer(feature, name), 0) << name;
  // The hole point went into the empty sketch.
  EXPECT_EQ(ZYLISketch_var(sketch.Get())->GetPointCount(), 1);
  // The hole is not only created but also put at the end of the part's main tool.
  EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetLastFeature(), feature);
  // The nine preferences, added unvalued.
  for (const ZYLUnicodeString* name : {&strHole_Type, &strHole_LimitType, &strHole_BottomType, &strHole_ThreadType,
                                       &strHole_AnchorType, &strHole_Diameter, &strHole_Depth, &strHole_BottomAngle,
                                       &strHole_THDepth}) {
    // The key has to exist and yet have no value: the hole used its defaults of 10 and 120 without
    // writing them into the preferences. SetPreference later finds such a key and only has to fill
    // it.
    ZYLSpecAttribute* key = Holder()->GetAttrKeyPtr(*name);
    ASSERT_NE(key, nullptr) << Text(*name);
    EXPECT_FALSE(Holder()->TestAttributeValue(key)) << Text(*name);
  }
  // A sketch that has its point gets no other.
  ASSERT_TRUE(factory->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var()));
  EXPECT_EQ(ZYLISketch_var(sketch.Get())->GetPointCount(), 1);
}

TEST_F(HoleTest, TheThreadIsNeverDeeperThanTheHole) {
  // The cut applies between two preferences that both have a value: 25 against a depth of 12 gives
  // 12, and 8 against 8 stays 8. A thread of 4 under the default depth of 10 is kept. Without a
  // thread preference the thread is 10, even where the depth preference says 5.
  const struct {
    std::optional<double> thread, depth;
    double expected;
  } rows[] = {{25.0, 12.0, 12.0}, {4.0, std::nullopt, 4.0}, {std::nullopt, 5.0, 10.0}, {8.0, 8.0, 8.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.expected);
    // The hole of the row before has added both keys, and the row may have given them values. They
    // are removed until the lookup finds none, so that an empty optional in a row really means an
    // absent preference.
    ZYLSpecAttribute* key;
    while ((key = Holder()->GetAttrKeyPtr(strHole_THDepth))) Holder()->RemoveAttribute(key);
    while ((key = Holder()->GetAttrKeyPtr(strHole_Depth))) Holder()->RemoveAttribute(key);
    if (row.thread) SetPreference(strHole_THDepth, *row.thread);
    if (row.depth) SetPreference(strHole_Depth, *row.depth);
    ZYLSpecObject* hole = factory->CreateHole(ZYLISpecObject_var(), Sketch(), ZYLISpecObject_var())->GetSpecObject();
    EXPECT_EQ(Parameter(hole, "ThreadDepth").second, row.expected);
    // The depth of the hole is the offset of its start limit. It follows the preference alone and
    // is not changed by the thread.
    EXPECT_EQ(ZYLIHoleLimit_var(static_cast<ZYLBaseUnknown*>(Value(hole, "StartLimit")))->GetOffset(),
              row.depth.value_or(10.0));
  }
}

// The sketch of a hole: its origin and normal, its points, its constraint
// kinds and what each binds, in order ("hole": the hole point, drawn with
// symbol 7 at the origin; "centre": another point; "R1", "R2": the
// references given, seen as elements outside the sketch).
struct SketchSeen {
  ZYLMathPoint origin;
  ZYLMathVector normal;
  int points = 0;
  std::vector<int> kinds;
  std::vector<std::string> operands;
};
// The hole point can be told by its coordinates because the sketch has its origin at the hole. The
// comparison with 0 is exact, and a point at the origin without its symbol gets a name of its own
// so that the difference shows in the failure text.
std::string Operand(const ZYLI2DElement* iElement, const std::vector<ZYLISpecObject_var>& iReferences) {
  if (const auto* point = dynamic_cast<const ZYLI2DPoint*>(iElement)) {
    // Starts away from the origin, so that a point that fails to give its coordinates is not taken
    // for the hole point.
    double h = 1, v = 1;
    point->GetCoordinates(h, v);
    if (h == 0 && v == 0) return point->GetSymbol() == 7 ? "hole" : "hole without symbol";
    return "centre";
  }
  // References are matched by feature and not by handle, as separate handles can stand for the
  // same feature. The number is the place in the list plus one, and empty references are passed
  // over without shifting the others.
  if (const auto* outside = dynamic_cast<const ZYLI2DReference*>(iElement)) {
    ZYLISpecObject_var element(outside->GetElement().Get());
    for (size_t i = 0; element && i < iReferences.size(); ++i)
      if (iReferences[i] && element->GetSpecObject() == iReferences[i]->GetSpecObject())
        return "R" + std::to_string(i + 1);
  }
  // Reached by an outside element that is not in the list given and by any other kind of sketch
  // element. It matches no expected operand.
  return "?";
}
// A hole without a sketch gives the default SketchSeen, with no points and no constraints.
// Otherwise everything is read back from the finished hole's Sketch attribute, not from the
// arguments the hole was made with.
SketchSeen SeeSketch(ZYLSpecObject* iHole, const std::vector<ZYLISpecObject_var>& iReferences = {}) {
  SketchSeen seen;
  ZYLISketch_var sketch(static_cast<ZYLBaseUnknown*>(Value(iHole, "Sketch")));
  if (!sketch) return seen;
  ZYLMathVector h, v;
  sketch->GetAbsoluteAxisData(seen.origin, h, v);
  // The order of the product matters: horizontal by vertical gives the side the sketch faces, the
  // other order its opposite.
  seen.normal = h ^ v;
  seen.points = sketch->GetPointCount();
  for (const ZYLSketchConstraint& constraint : sketch->GetConstraints()) {
    seen.kinds.push_back(constraint.kind);
    // Checked here once for every constraint of every sketch looked at, so the tests themselves
    // compare only kinds and operands.
    EXPECT_EQ(constraint.values, (std::vector<int>{0, 1}));
    std::string operands;
    // Operands are joined with blanks in the order the constraint holds them, so "hole R1" and "R1
    // hole" are different results.
    for (const ZYLI2DElement* element : constraint.elements)
      operands += (operands.empty() ? "" : " ") + Operand(element, iReferences);
    seen.operands.push_back(operands);
  }
  return seen;
}

// Used for lengths, for the components of unit normals and as the search distance of PeerFaceAt.
constexpr double kResolution = 1e-6;

void ExpectNear(const ZYLMathPoint& iOurs, const gp_Pnt& iPeer) {
  EXPECT_NEAR(iOurs.GetX(), iPeer.X(), kResolution);
  EXPECT_NEAR(iOurs.GetY(), iPeer.Y(), kResolution);
  EXPECT_NEAR(iOurs.GetZ(), iPeer.Z(), kResolution);
}

TEST_F(HoleTest, HolesOnFacesOfSolidsLieOnTheFaceAlongItsOutwardNormal) {
  // The three bodies stand 100 apart along X, so a coordinate tells at once which one a hole
  // belongs to. The box is centred on (20, 15, 10) and the side of the cylinder has its axis at x
  // = 100.
  ZYLBody* box = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, 40, 30, 20));
  ZYLBody* cylinder = BuildPeerBody(*Geometry(), PeerCylinder(100, 0, 0, 10, 30));
  ZYLBody* cap = BuildPeerBody(*Geometry(), PeerSplitCylinder(200, 0, 0, 10, 30, 2));
  // The bottom face turned round in its body: its normal, against its
  // plane's, still points out of the box.
  ZYLFace* bottom = PlaneFaceAt(box, 0);
  ASSERT_NE(bottom, nullptr);
  dynamic_cast<ZYLCXFace*>(bottom->GetImpl())->SetGeometryOrientation(-1);
  ZYLSpecObject* boxSolid = Solid(box);
  ZYLSpecObject* cylinderSolid = Solid(cylinder);
  ZYLSpecObject* capSolid = Solid(cap);
  // Converted only after the bottom face has been turned, so that both sides describe the same
  // body.
  const PeerConversion boxPeer = PeerShapeOfBody(box), cylinderPeer = PeerShapeOfBody(cylinder);
  ASSERT_TRUE(boxPeer.failure.empty() && cylinderPeer.failure.empty()) << boxPeer.failure << cylinderPeer.failure;
  // The outward normals read from the peer shape depend on its faces being oriented consistently,
  // which holds only for a valid solid.
  ASSERT_TRUE(PeerValid(boxPeer.shape));

  // Support form on every face of the box: at the face's centre, along its
  // outward normal, whichever way its plane turns.
  int reversed = 0;
  for (ZYLFace* face : Faces(box)) {
    auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr));
    ASSERT_NE(plane, nullptr);
    ZYLISpecObject_var hole = factory->CreateHole(Face(boxSolid, face), ZYLISpecObject_var());
    ASSERT_TRUE(hole);
    const SketchSeen seen = SeeSketch(hole->GetSpecObject());
    // Searching at our own origin checks two things at once: that some face lies there at all, and
    // which way is out of the solid at that place.
    const PeerAnswer peer = PeerFaceAt(boxPeer.shape, seen.origin, kResolution);
    ASSERT_TRUE(peer.found);
    ExpectNear(seen.origin, peer.point);
    EXPECT_NEAR(seen.normal.GetX(), peer.normal.X(), kResolution);
    EXPECT_NEAR(seen.normal.GetY(), peer.normal.Y(), kResolution);
    EXPECT_NEAR(seen.normal.GetZ(), peer.normal.Z(), kResolution);
    // GetSurface reports through its argument how the face is turned against its surface, with -1
    // for against. The count is checked after the loop.
    short onPlane = 1;
    face->GetSurface(&onPlane);
    reversed += onPlane == -1;
    // The centre: the mean of the face's corners.
    const double x = seen.origin.GetX(), y = seen.origin.GetY(), z = seen.origin.GetZ();
    // A face centre agrees with the box's centre (20, 15, 10) in exactly two coordinates. The top
    // gives (20, 15, 20), which matches in x and y but not in z; a corner would match in none.
    EXPECT_EQ(int(std::fabs(x - 20) < kResolution) + int(std::fabs(y - 15) < kResolution) +
                  int(std::fabs(z - 10) < kResolution),
              2);
    // With no reference given, the sketch holds the hole point alone and nothing ties it.
    EXPECT_EQ(seen.points, 1);
    EXPECT_TRUE(seen.kinds.empty());
  }
  // Exactly the bottom face is turned. Without this check the loop could pass without having met a
  // reversed face.
  EXPECT_EQ(reversed, 1);
  // The face's own answer, when it gives one, turns the plane's normal.
  ZYLFace* top = PlaneFaceAt(box, 20);
  ASSERT_NE(top, nullptr);
  // The plane of the top face points up. Only -1 turns it to -Z; an answer of 0 counts like 1 and
  // leaves it at +Z.
  for (const auto& [answer, z] : {std::pair{-1, -1.0}, std::pair{0, 1.0}, std::pair{1, 1.0}}) {
    SCOPED_TRACE(answer);
    HoleTestFace::orientation = answer;
    ZYLISpecObject_var hole = factory->CreateHole(Face(boxSolid, top, "HoleTestOrientedFace"), ZYLISpecObject_var());
    EXPECT_NEAR(SeeSketch(hole->GetSpecObject()).normal.GetZ(), z, kResolution);
  }

  // Point form on the cylinder's side: projected unless kept.
  ZYLFace* side = nullptr;
  for (ZYLFace* face : Faces(cylinder))
    if (!dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr))) side = face;
  ASSERT_NE(side, nullptr);
  // Seen from the axis at (100, 0) the point is off by (15, 3), a distance of about 15.3. Brought
  // back to the radius of 10 it lands near (109.806, 1.961), still at height 12.
  const double outside[3] = {115, 3, 12};
  ZYLSpecObject* projected =
      factory->CreateHole(outside, Face(cylinderSolid, side), ZYLISpecObject_var(), 0)->GetSpecObject();
  const SketchSeen onSide = SeeSketch(projected);
  TopoDS_Face peerSide;
  // The side is the one face of the peer shape whose surface is a cylinder; the two ends are
  // planes.
  for (TopExp_Explorer faces(cylinderPeer.shape, TopAbs_FACE); faces.More(); faces.Next())
    if (BRepAdaptor_Surface(TopoDS::Face(faces.Current())).GetType() == GeomAbs_Cylinder)
      peerSide = TopoDS::Face(faces.Current());
  GeomAPI_ProjectPointOnSurf peerProjection(gp_Pnt(115, 3, 12), BRep_Tool::Surface(peerSide));
  ExpectNear(onSide.origin, peerProjection.NearestPoint());
  const PeerAnswer sidePeer = PeerFaceAt(cylinderPeer.shape, onSide.origin, kResolution);
  ASSERT_TRUE(sidePeer.found);
  EXPECT_NEAR(onSide.normal.GetX(), sidePeer.normal.X(), kResolution);
  EXPECT_NEAR(onSide.normal.GetY(), sidePeer.normal.Y(), kResolution);
  EXPECT_NEAR(onSide.normal.GetZ(), sidePeer.normal.Z(), kResolution);
  // The sketch lies on a plane feature of its own, tangent there, that the
  // hole holds; a planar support is the sketch's support itself.
  ZYLISketch_var onSideSketch(static_cast<ZYLBaseUnknown*>(Value(projected, "Sketch")));
  ZYLISpecObject_var tangent = onSideSketch->GetSupportFeature();
  ASSERT_TRUE(tangent);
  EXPECT_EQ(Text(tangent->GetSpecObject()->GetTypeName()), "RefPlane");
  ZYLListVal<ZYLISpecObject_var> holeChildren;
  ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(projected))->ListChildren(nullptr, holeChildren);
  // Counted rather than just looked for, so a plane listed twice among the hole's children would
  // fail too.
  int heldByTheHole = 0;
  for (int i = 1; i <= holeChildren.Size(); ++i)
    heldByTheHole += holeChildren[i]->GetSpecObject() == tangent->GetSpecObject();
  EXPECT_EQ(heldByTheHole, 1);
  std::vector<ZYLGeometry*> tangentGeometry;
  ASSERT_EQ(ZYLIMfGeom_var(tangent)->GetGeometry(tangentGeometry), S_OK);
  auto* tangentPlane = dynamic_cast<ZYLPlane*>(tangentGeometry.at(0));
  ASSERT_NE(tangentPlane, nullptr);
  const ZYLMathVector tangentNormal = tangentPlane->GetFirstDirection() ^ tangentPlane->GetSecondDirection();
  // For unit normals a product of 1 means the same direction; a plane turned to the inside would
  // give -1.
  EXPECT_NEAR(tangentNormal * onSide.normal, 1.0, kResolution);
  EXPECT_NEAR((tangentPlane->GetOrigin() - onSide.origin).Norm(), 0.0, kResolution);
  // Moved along the side, the hole's reference plane is the tangent plane
  // at the new place, as its sketch.
  ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(projected))->SetOrigin(ZYLMathPoint(115, -3, 14));
  // The new point mirrors the first one in y and lies 2 higher, so it lands near (109.806, -1.961,
  // 14). The hole's normal has to change with it, not just its origin.
  const SketchSeen moved = SeeSketch(projected);
  GeomAPI_ProjectPointOnSurf movedProjection(gp_Pnt(115, -3, 14), BRep_Tool::Surface(peerSide));
  ExpectNear(moved.origin, movedProjection.NearestPoint());
  // Read from the hole again after the move, so that the check is on the plane the hole refers to
  // now.
  ZYLISpecObject_var reference(static_cast<ZYLBaseUnknown*>(Value(projected, "RefPlane")));
  ASSERT_TRUE(reference);
  std::vector<ZYLGeometry*> movedGeometry;
  ASSERT_EQ(ZYLIMfGeom_var(reference)->GetGeometry(movedGeometry), S_OK);
  auto* movedPlane = dynamic_cast<ZYLPlane*>(movedGeometry.at(0));
  ASSERT_NE(movedPlane, nullptr);
  EXPECT_NEAR((movedPlane->GetOrigin() - moved.origin).Norm(), 0.0, kResolution);
  EXPECT_NEAR((movedPlane->GetFirstDirection() ^ movedPlane->GetSecondDirection()) * moved.normal, 1.0, kResolution);
  // The handle is kept so that the sketch's support can be compared with this very feature; a
  // second call of Face() would make a different one.
  ZYLISpecObject_var squareFace = Face(boxSolid, top);
  ZYLISpecObject_var onSquare = factory->CreateHole(squareFace, ZYLISpecObject_var());
  EXPECT_EQ(ZYLISketch_var(static_cast<ZYLBaseUnknown*>(Value(onSquare->GetSpecObject(), "Sketch")))
                ->GetSupportFeature()
                ->GetSpecObject(),
            squareFace->GetSpecObject());
  ZYLSpecObject* kept =
      factory->CreateHole(outside, Face(cylinderSolid, side), ZYLISpecObject_var(), 1)->GetSpecObject();
  // The flag of 1 asks to keep the point at (115, 3, 12), 5.3 off the surface, yet the origin
  // expected is the projected one.
  const SketchSeen keptSeen = SeeSketch(kept);
  ExpectNear(keptSeen.origin, peerProjection.NearestPoint());  // the sketch lies on the surface all the same

  // Point form on a planar cap of two half circles: at their centre; on a
  // square face, at the point given, even not kept, brought onto the face
  // along its normal (the sketch lies on its support).
  ZYLFace* capTop = PlaneFaceAt(cap, 30);
  ASSERT_NE(capTop, nullptr);
  // Off the centre by 3 and 2 and above the cap by 5. The round outline decides, and the hole goes
  // to (200, 0, 30) instead of under the point.
  const double offCentre[3] = {203, 2, 35};
  const SketchSeen centred =
      SeeSketch(factory->CreateHole(offCentre, Face(capSolid, capTop), ZYLISpecObject_var(), 0)->GetSpecObject());
  ExpectNear(centred.origin, gp_Pnt(200, 0, 30));
  ZYLFace* square = top;
  // Lies 5 above the top of the box. On a straight-edged face x and y are kept and only the height
  // changes, from 25 to 20.
  const double above[3] = {5, 5, 25};
  const SketchSeen given =
      SeeSketch(factory->CreateHole(above, Face(boxSolid, square), ZYLISpecObject_var(), 0)->GetSpecObject());
  ExpectNear(given.origin, gp_Pnt(5, 5, 20));

  // Reference-point form: the point projected unless kept, tied by kind 7.
  ZYLISpecObject_var point = Element(Geometry()->CreateCartesianPoint(ZYLMathPoint(5, 5, 25)));
  // The reference is passed to SeeSketch as well, so that the operand can be recognised as R1.
  const SketchSeen onFace =
      SeeSketch(factory->CreateHole(point, Face(boxSolid, square), ZYLISpecObject_var(), 0)->GetSpecObject(), {point});
  ExpectNear(onFace.origin, gp_Pnt(5, 5, 20));
  EXPECT_EQ(onFace.kinds, std::vector<int>{7});
  EXPECT_EQ(onFace.operands, std::vector<std::string>{"R1 hole"});
  // With the point kept the origin is still on the face, as the sketch has to lie on its support.
  const SketchSeen keptPoint = SeeSketch(factory->CreateHole(point, Face(boxSolid, square), ZYLISpecObject_var(), 1)->GetSpecObject());
  ExpectNear(keptPoint.origin, gp_Pnt(5, 5, 20));
}

// A face whose owner is slave geometry is seen from its master's solid.
TEST_F(HoleTest, ASlaveFaceOwnerGivesWayToItsMaster) {
  ZYLBody* box = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, 40, 30, 20));
  ZYLFace* bottom = PlaneFaceAt(box, 0);
  ASSERT_NE(bottom, nullptr);
  // The slave feature has no body of its own. The face names it as owner, so a body can be reached
  // only through its entry in TestSolids().
  ZYLSpecObject* slave = Instance("HoleTestSlave", "Slave");
  TestSolids()[slave] = Solid(box);
  ZYLISpecObject_var hole = factory->CreateHole(Face(slave, bottom), ZYLISpecObject_var());
  ASSERT_TRUE(hole);
  // The outward side of the bottom face is down. To know that, the box's body had to be found
  // through the master.
  EXPECT_NEAR(SeeSketch(hole->GetSpecObject()).normal.GetZ(), -1.0, kResolution);
  // Without its master it has no body: nothing is made.
  TestSolids()[slave] = nullptr;
  // Made before the count is taken, because the face is itself a feature and would otherwise show
  // up as a difference.
  ZYLISpecObject_var orphan = Face(slave, bottom);
  const std::map<std::string, int> before = Living();
  EXPECT_THROW(factory->CreateHole(orphan, ZYLISpecObject_var()), ZYLErrorException);
  EXPECT_EQ(Living(), before);
}

// A top limit up to a face stops on the body of the face's owner, or of
// its master when the owner is slave geometry.
TEST_F(HoleTest, ATopLimitFaceOnSlaveGeometryStopsOnTheMastersBody) {
  ZYLBody* box = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, 40, 30, 20));
  ZYLFace* top = PlaneFaceAt(box, 20);
  ASSERT_NE(top, nullptr);
  ZYLSpecObject* boxSolid = Solid(box);
  // The slave carries no body: its master's is the one taken.
  ZYLSpecObject* slave = Instance("HoleTestSlave", "Slave");
  TestSolids()[slave] = boxSolid;
  // The handles are made once, while the slave still has its master. The solid's own handle serves
  // as a feature that is no face.
  const struct {
    const char* name;
    ZYLISpecObject_var face;
    ZYLBody* body;
  } rows[] = {
      {"a face of a solid", Face(boxSolid, top), box},
      {"a face of slave geometry", Face(slave, top), box},
      {"no face", ZYLPrtFHandler(boxSolid), nullptr},
      {"nothing", ZYLISpecObject_var(), nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Compares pointers: the body wanted is the very one set on the solid, not an equal copy.
    EXPECT_EQ(ZYLPrtHoleTopFaceBody(row.face), row.body);
  }
  // Slave geometry that lost its master is seen as itself: no body.
  TestSolids()[slave] = nullptr;
  EXPECT_EQ(ZYLPrtHoleTopFaceBody(Face(slave, top)), nullptr);
}

TEST_F(HoleTest, ConstraintFormTiesTheHolePointToItsReferences) {
  ZYLBody* box = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, 40, 30, 20));
  ZYLBody* cap = BuildPeerBody(*Geometry(), PeerSplitCylinder(200, 0, 0, 10, 30, 2));
  ZYLSpecObject* boxSolid = Solid(box);
  ZYLSpecObject* capSolid = Solid(cap);
  ZYLFace* boxTop = PlaneFaceAt(box, 20);
  ZYLFace* capTop = PlaneFaceAt(cap, 30);
  ASSERT_TRUE(boxTop && capTop);
  ZYLListPtrZYLCell boxEdges, capEdges;
  // The 1 asks for the bounding cells of dimension one, the edges. The cap's outline is split in
  // two half circles, and the check on its size lets the rows below use capEdges[1] and
  // capEdges[2].
  boxTop->GetBoundingCells(boxEdges, 1);
  capTop->GetBoundingCells(capEdges, 1);
  ASSERT_EQ(capEdges.Size(), 2);
  ZYLISpecObject_var boxFace = Face(boxSolid, boxTop), capFace = Face(capSolid, capTop);
  ZYLISpecObject_var line = Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 20), ZYLMathPoint(40, 0, 20)));
  ZYLISpecObject_var circle = Element(Geometry()->CreateCircle(ZYLMathPoint(200, 0, 30), ZYLMathVector(1, 0, 0),
                                                                ZYLMathVector(0, 1, 0), 10.0, ZYLCrvLimits(0, 1)));
  // A straight reference gives kind 1 with the hole point first, a circular one on its own gives
  // kind 3 with the reference first. Two circles need a centre point each: the hole is tied to
  // each centre by kind 1 and the centre to its edge by kind 3. That makes four constraints and 1
  // + 2 = 3 points.
  const struct {
    const char* name;
    ZYLISpecObject_var first, second, support;
    std::vector<int> kinds;
    std::vector<std::string> operands;
    int points;
    double z;  // the support's plane: the sketch lies on it
  } rows[] = {
      {"straight edge", Edge(boxEdges[1]), ZYLISpecObject_var(), boxFace, {1}, {"hole R1"}, 1, 20},
      {"circle edge on a plane", Edge(capEdges[1]), ZYLISpecObject_var(), capFace, {3}, {"R1 hole"}, 1, 30},
      {"two circle edges", Edge(capEdges[1]), Edge(capEdges[2]), capFace, {1, 3, 1, 3},
       {"hole centre", "centre R1", "hole centre", "centre R2"}, 3, 30},
      {"two straight edges", Edge(boxEdges[1]), Edge(boxEdges[2]), boxFace, {1, 1}, {"hole R1", "hole R2"}, 1, 20},
      {"a line", line, ZYLISpecObject_var(), boxFace, {1}, {"hole R1"}, 1, 20},
      {"a circle on a plane", circle, ZYLISpecObject_var(), capFace, {3}, {"R1 hole"}, 1, 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The same point serves both supports. On the cap it already lies in the plane; for the box it
    // comes down from 30 to 20. It ends at x = 202 although the box stops at 40, so the face gives
    // the plane but does not bound the position.
    const double at[3] = {202, 1, 30};
    ZYLISpecObject_var hole = factory->CreateHole(at, row.first, row.second, row.support, ZYLISpecObject_var());
    ASSERT_TRUE(hole);
    // The second reference may be an empty handle; it still takes its place in the list, and
    // Operand passes over it.
    const SketchSeen seen = SeeSketch(hole->GetSpecObject(), {row.first, row.second});
    EXPECT_EQ(seen.kinds, row.kinds);
    EXPECT_EQ(seen.operands, row.operands);
    EXPECT_EQ(seen.points, row.points);
    ExpectNear(seen.origin, gp_Pnt(202, 1, row.z));
  }
}

TEST_F(HoleTest, RefusalsAndLaterErrorsLeaveThePartAsItWas) {
  ZYLBody* box = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, 40, 30, 20));
  ZYLSpecObject* boxSolid = Solid(box);
  ZYLISpecObject_var face = Face(boxSolid, Faces(box).front());
  // A feature type with no extension behind it: it has neither a surface nor a body, and serves
  // both as a bad support and as an owner without a body.
  ZYLISpecObject_var plain = ZYLPrtFHandler(Instance("HoleTestPlain", "Plain"));
  ZYLISpecObject_var point = Element(Geometry()->CreateCartesianPoint(ZYLMathPoint(1, 2, 3)));
  ZYLISpecObject_var sketch = Sketch();
  ZYLBody* cylinder = BuildPeerBody(*Geometry(), PeerCylinder(100, 0, 0, 10, 30));
  ZYLISpecObject_var side;
  for (ZYLFace* cell : Faces(cylinder))
    if (!dynamic_cast<ZYLPlane*>(cell->GetSurface(nullptr))) side = Face(Solid(cylinder), cell);
  ASSERT_TRUE(side);
  // Has a surface but an owner without a body, so it passes the check that refuses the plain
  // feature and fails later, with an internal error instead of an input error.
  ZYLISpecObject_var ownerless = Face(plain->GetSpecObject(), Faces(box).front());
  const double at[3] = {1, 2, 3};
  // The creations are wrapped in functions so that each runs only after its row's counts have been
  // taken. The features they use are made above for the same reason.
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var()> create;
    const char* error;  // the class raised
    const char* key;
  } rows[] = {
      {"support without surface", [&] { return factory->CreateHole(plain, ZYLISpecObject_var()); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"point on a support without surface", [&] { return factory->CreateHole(at, plain, ZYLISpecObject_var(), 0); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"no sketch", [&] { return factory->CreateHole(ZYLISpecObject_var(), ZYLISpecObject_var(), ZYLISpecObject_var()); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"no first reference",
       [&] { return factory->CreateHole(at, ZYLISpecObject_var(), ZYLISpecObject_var(), face, ZYLISpecObject_var()); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"reference giving no constraint",
       [&] { return factory->CreateHole(at, point, ZYLISpecObject_var(), face, ZYLISpecObject_var()); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"reference point that is no point", [&] { return factory->CreateHole(face, face, ZYLISpecObject_var(), 0); },
       ZYLPrtInputError::ClassName(), "PrtInp1"},
      {"direction that is no line (support form)", [&] { return factory->CreateHole(face, point); },
       ZYLPrtInputError::ClassName(), "PrtInt3"},
      {"direction that is no line (curved support: its plane feature goes too)",
       [&] { return factory->CreateHole(side, point); }, ZYLPrtInputError::ClassName(), "PrtInt3"},
      {"face whose owner has no body", [&] { return factory->CreateHole(ownerless, ZYLISpecObject_var()); },
       ZYLPrtInternalError::ClassName(), "PrtInt1"},
      {"direction that is no line (sketch form)",
       [&] { return factory->CreateHole(ZYLISpecObject_var(), sketch, point); }, ZYLPrtInputError::ClassName(),
       "PrtInt3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::map<std::string, int> before = Living();
    // The features of the main tool are counted apart from the living ones, since a refused hole
    // could be gone from the container and still be listed in the tool.
    const size_t tool = part->GetPrtPart()->GetMainTool()->GetFeatures().size();
    std::string raised, key;
    // Both strings stay empty when nothing is raised, so a creation that succeeds fails the
    // comparison below.
    try {
      row.create();
    } catch (ZYLErrorException& e) {
      // A class derived from the expected one is accepted and recorded under the expected name.
      // For another class its real name is recorded, so that the failure message shows what came
      // instead.
      raised = e.Peek()->IsAKindOf(row.error) ? row.error : e.Peek()->IsA();
      key = e.Peek()->GetMsgId();
    }
    EXPECT_EQ(raised, row.error);
    EXPECT_EQ(key, row.key);
    EXPECT_EQ(Living(), before);
    EXPECT_EQ(part->GetPrtPart()->GetMainTool()->GetFeatures().size(), tool);
    // A depth left above 0 would keep the journal off for everything that follows.
    EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  }
  // An error while the hole point is made: the sketch's edition is closed
  // and the journal, off meanwhile, on again; no hole is left.
  ZYLISpecObject_var failing = ZYLPrtFHandler(Instance("HoleFailingSketch", "Failing"));
  const std::map<std::string, int> before = Living();
  std::string key;
  try {
    factory->CreateHole(ZYLISpecObject_var(), failing, ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    key = e.Peek()->GetMsgId();
  }
  EXPECT_EQ(key, "PrtInt2");
  // One level of forbidding was in force when the sketcher was asked for the point.
  EXPECT_EQ(HoleTestFailingSketch::sketcher.journalDepth, 1);
  // OpenEdition had set this to 1 before the point failed, so 0 shows that CloseEdition was called
  // on the way out.
  EXPECT_EQ(HoleTestFailingSketch::edition, 0);
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  EXPECT_EQ(Living(), before);
  // An edition that does not open: the journal is on again all the same.
  HoleTestFailingSketch::openRaises = 1;
  key.clear();
  try {
    factory->CreateHole(ZYLISpecObject_var(), failing, ZYLISpecObject_var());
  } catch (ZYLErrorException& e) {
    key = e.Peek()->GetMsgId();
  }
  // Put back before the checks, as the flag is static and would make a later opening of this
  // sketch raise as well.
  HoleTestFailingSketch::openRaises = 0;
  EXPECT_EQ(key, "PrtInt2");
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  EXPECT_EQ(Living(), before);
  // The caller's sketch outlives the failed hole, without a hole point.
  ASSERT_TRUE(ZYLISketch_var(sketch.Get()));
  // This sketch was passed to the refused creation with a point as direction. It still exists, and
  // the refusal left no hole point in it.
  EXPECT_EQ(ZYLISketch_var(sketch.Get())->GetPointCount(), 0);
  // A direction that is a line is kept.
  ZYLISpecObject_var line = Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 1)));
  // The same face that was refused with a point as direction is accepted with a line, so it was
  // the direction that decided.
  ZYLISpecObject_var hole = factory->CreateHole(face, line);
  ASSERT_TRUE(hole);
  // The attribute refers to the line feature given by the caller, not to a copy.
  EXPECT_EQ(Value(hole->GetSpecObject(), "Direction"), line->GetSpecObject());
}

}  // namespace
