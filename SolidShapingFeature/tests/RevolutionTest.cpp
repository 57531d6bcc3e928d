// Shafts and grooves on part documents: their solids against Open
// CASCADE's revolutions and booleans of the same profiles, the errors of
// their build in a preview and in an update, the temporary angle
// dimensions, and the names of their end faces across a change of angle and
// a reload.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FeatureTypesFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIRevol.h"
#include "ZYLIShape.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLPoint.h"
#include "ZYLIDocumentInterfaces.h"
#include "DimConstraintFixture.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtRevolExt.h"
#include "ZYLSketchFeature.h"

namespace revolution {
using namespace feature_types;

constexpr double kPi = 3.14159265358979323846;

using Drawing = std::function<void(ZYLI2DWFFactory&)>;
using Corners = std::vector<std::pair<double, double>>;

// The sketches lie in the plane z = 0 (H along x, V along y); their axis,
// when drawn, is the x axis.
void Polygon(ZYLI2DWFFactory& f, const Corners& iCorners, bool iAxis = true) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
  if (iAxis) f.CreateAxis(f.CreatePoint(-5, 0), f.CreatePoint(20, 0));
}

const Corners kOnAxis{{0, 0}, {10, 0}, {10, 4}, {0, 4}};
const Corners kRing{{0, 2}, {10, 2}, {10, 5}, {0, 5}};
const Corners kCylinder{{0, 0}, {10, 0}, {10, 5}, {0, 5}};
const Corners kGroove{{3, 4}, {6, 4}, {6, 7}, {3, 7}};

// Open CASCADE's face of the polygon, turned about the x axis from -start
// to end degrees.
TopoDS_Shape PeerRevol(const Corners& iCorners, double iStart, double iEnd) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : iCorners) polygon.Add(gp_Pnt(h, v, 0));
  polygon.Close();
  TopoDS_Shape face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  const double low = std::min(-iStart, iEnd) * kPi / 180, high = std::max(-iStart, iEnd) * kPi / 180;
  const gp_Ax1 axis(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0));
  gp_Trsf turn;
  turn.SetRotation(axis, low);
  face.Move(TopLoc_Location(turn));
  return BRepPrimAPI_MakeRevol(face, axis, high - low).Shape();
}

class RevolutionTest : public FeatureTypesTest {
 protected:
  ZYLISpecObject_var DrawnSketch(const Drawing& iDraw) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        sketches->CreateSketch(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  // A shaft (or groove) of that drawing turned from -start to end.
  ZYLISpecObject_var Revol(bool iGroove, const Drawing& iDraw, double iEnd, double iStart = 0) {
    ZYLISpecObject_var sketch = DrawnSketch(iDraw);
    ZYLISpecObject_var made = iGroove ? Factory()->CreateGroove(sketch) : Factory()->CreateShaft(sketch);
    EXPECT_TRUE(made);
    ZYLIRevol_var revol(made.Get());
    EXPECT_TRUE(revol);
    revol->ModifyEndAngle(iEnd);
    revol->ModifyStartAngle(iStart);
    return made;
  }
  // Builds the feature: "" or the error's key ("update: " and the
  // diagnostic for an update error).
  static std::string Build(const ZYLISpecObject_var& iFeature) {
    try {
      if (const int status = iFeature->Build()) return "status " + std::to_string(status);
    } catch (ZYLErrorException& e) {
      return ErrorKey(e);
    }
    return "";
  }
  static std::string Preview(const ZYLISpecObject_var& iFeature) {
    try {
      ZYLIPrtPreview_var(iFeature.Get())->BuildPreviewShape();
    } catch (ZYLErrorException& e) {
      return ErrorKey(e);
    }
    return "";
  }
  static std::string ErrorKey(ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    if (error->IsAKindOf(ZYLMfErrUpdate::ClassName())) return std::string("update: ") + error->GetMessageText();
    return error->GetMsgId();
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  size_t Objects() { return part->GetGeometricContainer()->GetContainer()->GetObjectCount(); }
  // The bodies of the part's geometry, and those not among iBefore.
  std::vector<ZYLBody*> Bodies() {
    std::vector<ZYLKRNObject*> objects;
    part->GetGeometricContainer()->GetContainer()->ListObjects(objects);
    std::vector<ZYLBody*> bodies;
    for (ZYLKRNObject* object : objects)
      if (auto* body = dynamic_cast<ZYLBody*>(object->GetInterface())) bodies.push_back(body);
    return bodies;
  }
  std::vector<ZYLBody*> NewBodies(const std::vector<ZYLBody*>& iBefore) {
    std::vector<ZYLBody*> made;
    for (ZYLBody* body : Bodies())
      if (std::find(iBefore.begin(), iBefore.end(), body) == iBefore.end()) made.push_back(body);
    return made;
  }
  // Our body against the peer's shape: volume, validity, Euler per shell.
  static void ExpectPeer(ZYLBody* iOurs, const TopoDS_Shape& iPeer, double iVolume) {
    ASSERT_NE(iOurs, nullptr);
    const PeerConversion ours = PeerShapeOfBody(iOurs);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(iPeer);
    EXPECT_NEAR(expected, iVolume, 1e-6 * iVolume);
    EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
    EXPECT_TRUE(PeerValid(ours.shape));
    EXPECT_EQ(PeerBodyCharacteristics(iOurs), PeerShapeCharacteristics(iPeer));
  }
};

TEST_F(RevolutionTest, FirstShaftsAgreeWithThePeersRevolutions) {
  const struct {
    const char* name;
    Corners corners;
    double end, start, volume;
    PeerCounts counts;
  } rows[] = {
      {"360 of a rectangle on the axis", kOnAxis, 360, 0, kPi * 16 * 10, {3, 3, 2}},
      {"90 of it", kOnAxis, 90, 0, kPi * 16 * 10 / 4, {5, 9, 6}},
      {"end -30 with start 10 turns 20", kOnAxis, -30, 10, kPi * 16 * 10 * 20 / 360, {5, 9, 6}},
      {"an off-axis ring", kRing, 360, 0, kPi * (25 - 4) * 10, {4, 6, 4}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var shaft = Revol(false, [&](ZYLI2DWFFactory& f) { Polygon(f, row.corners); }, row.end, row.start);
    const std::vector<ZYLBody*> before = Bodies();
    EXPECT_EQ(Build(shaft), "");
    ZYLBody* body = Result(shaft);
    ExpectPeer(body, PeerRevol(row.corners, row.start, row.end), row.volume);
    if (body) {
      EXPECT_EQ(PeerCountBody(body), row.counts);
    }
    EXPECT_EQ(PeerCountShape(PeerRevol(row.corners, row.start, row.end)), row.counts);
    // The profile's face went: the one body the build left is its result.
    EXPECT_EQ(NewBodies(before), std::vector<ZYLBody*>{body});
  }
}

TEST_F(RevolutionTest, AGrooveRemovesItsRevolutionFromTheShaft) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kCylinder); }, 360);
  ASSERT_EQ(Build(shaft), "");
  ZYLISpecObject_var groove = Revol(true, [](ZYLI2DWFFactory& f) { Polygon(f, kGroove); }, 360);
  EXPECT_EQ(Build(groove), "");
  const TopoDS_Shape expected =
      PeerBoolean(PeerOperation::Diff, PeerRevol(kCylinder, 0, 360), PeerRevol(kGroove, 0, 360));
  ExpectPeer(Result(groove), expected, kPi * 25 * 10 - kPi * (25 - 16) * 3);
  EXPECT_EQ(ZYLIShapeFeatureProperties_var(groove.Get())->GetPolarity(), ZYLUnicodeString("Remove"));
  EXPECT_EQ(ZYLIShapeFeatureProperties_var(shaft.Get())->GetPolarity(), ZYLUnicodeString("Add"));
}

// The shape for edition: the revolved body alone in the build state, no
// report.
TEST_F(RevolutionTest, UpdateShapeLeavesTheRevolutionInTheBuildState) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 90);
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  ZYLBody* body = ZYLIPrtRevol_var(shaft.Get())->UpdateShape();
  ExpectPeer(body, PeerRevol(kOnAxis, 0, 90), kPi * 40);
  EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
  ZYLIPrtManageFeatBuild_var state(shaft.Get());
  state->SetBody(ZYLBody_var());
  // The angle test comes first.
  ZYLIRevol_var(shaft.Get())->ModifyEndAngle(0);
  std::string raised;
  try {
    ZYLIPrtRevol_var(shaft.Get())->UpdateShape();
  } catch (ZYLErrorException& e) {
    raised = e.Peek()->GetMsgId();
  }
  EXPECT_EQ(raised, "PrtRevolInp1");
}

// Under a body that removes, a shaft removes: a cylinder through a box.
TEST_F(RevolutionTest, AShaftInABodyThatRemovesRemoves) {
  const PeerSolid box = PeerBox(-5, -10, -10, 20, 20, 20);
  ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
  part->GetPrtPart()->GetMainTool()->AppendFeature(base);
  part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(
      BuildPeerBody(*part->GetGeometricContainer(), box));
  const Corners through{{-10, 0}, {20, 0}, {20, 4}, {-10, 4}};
  ZYLISpecObject_var shaft = Revol(false, [&](ZYLI2DWFFactory& f) { Polygon(f, through); }, 360);
  ZYLSpecObject* father =
      part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
  ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
  father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), shaft->GetSpecObject());
  EXPECT_EQ(Build(shaft), "");
  ExpectPeer(Result(shaft), PeerBoolean(PeerOperation::Diff, BuildPeerShape(box), PeerRevol(through, 0, 360)),
             8000 - kPi * 16 * 20);
}

// The build's errors: raised as they are by a preview, as the feature's
// update error in an update; nothing of the failed build stays.
TEST_F(RevolutionTest, BuildErrorsInAPreviewAndInAnUpdate) {
  const struct {
    const char* name;
    double end, start;
    bool axis;
    Corners corners;
    const char* key;
  } rows[] = {
      {"no turn", 0, 0, true, kOnAxis, "PrtRevolInp1"},
      {"a total of 400", 200, 200, true, kOnAxis, "PrtRevolInp4"},
      {"no axis", 360, 0, false, kOnAxis, "PrtRevolInp2"},
      // The operator refuses it, after the profile's face was made.
      {"a profile across the axis", 360, 0, true, {{0, -2}, {10, -2}, {10, 4}, {0, 4}}, "InvalidInput"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var shaft =
        Revol(false, [&](ZYLI2DWFFactory& f) { Polygon(f, row.corners, row.axis); }, row.end, row.start);
    const size_t before = Objects();
    const int reports = part->GetBRepContainer()->GetNumberOfReports();
    ZYLIUpdateError_var error(shaft.Get());
    ASSERT_TRUE(error);
    EXPECT_EQ(Preview(shaft), row.key);
    EXPECT_EQ(error->GetUpdateError(), nullptr);
    EXPECT_EQ(Objects(), before);
    const std::string update = Build(shaft);
    EXPECT_EQ(update.rfind("update: ", 0), 0u) << update;
    EXPECT_NE(error->GetUpdateError(), nullptr);
    // Nothing of the failed build stays: no body, no report.
    EXPECT_EQ(Objects(), before);
    EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
    EXPECT_EQ(Result(shaft), nullptr);
  }
}

// Without the sketch's axis the shaft's axis is the default line, whatever
// line was given.
TEST_F(RevolutionTest, AShaftWithoutSketchAxisAnswersTheDefaultLine) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis, false); }, 360);
  ZYLMathLine axis(ZYLMathPoint(1, 2, 3), ZYLMathVector(0, 0, 1));
  ZYLIPrtRevol_var(shaft.Get())->GetAxis(axis);
  EXPECT_NEAR(axis.GetOrigin().GetX() + axis.GetOrigin().GetY() + axis.GetOrigin().GetZ(), 0, 1e-12);
  EXPECT_NEAR(axis.GetDirection().GetX(), 1, 1e-12);
}

// A shaft whose profile is missing answers the profile's error, by whether
// it has a sketch.
TEST_F(RevolutionTest, AMissingProfileRaisesTheProfilesError) {
  ZYLISpecObject_var bare = Factory()->CreateShaft(ZYLISpecObject_var());
  ASSERT_TRUE(bare);
  ZYLSpecObject* feature = bare->GetSpecObject();
  feature->UnsetAttributeValue(FtKey(feature, "Profile"));
  EXPECT_EQ(Preview(bare), "PrtProfileInp3");
  ZYLISpecObject_var sketched = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 360);
  // A profile left empty, beside a sketch that is not in it.
  ZYLIPrtProfile_var(ZYLIRevol_var(sketched.Get())->GetProfile().Get())->RemoveAllElements();
  ZYLSpecObject* holder = sketched->GetSpecObject();
  holder->SetSpecObject(FtKey(holder, "Sketch"), DrawnSketch([](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); })->GetSpecObject());
  EXPECT_EQ(Preview(sketched), "PrtSketchInp1");
}

TEST_F(RevolutionTest, TemporaryAngleDimensions) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 400, 30);
  ZYLIRevol_var revol(shaft.Get());
  ZYLPrtRevolDim dim(shaft.Get());
  const struct {
    const char* name;
    double end;
    bool endParm;
    double firstAngle, secondAngle, sign;  // the points' angles about x, in degrees
  } rows[] = {
      {"end 400 drawn as 40", 400, true, 0, 40, 1},
      {"end 200 reversed", 200, true, 0, 200, -1},
      {"start 30 turned first", 400, false, -30, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    revol->ModifyEndAngle(row.end);
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    dim.GetQuickTempDimension(row.endParm ? revol->GetEndAngleParm() : revol->GetStartAngleParm(), constraint,
                              geometry, 3);
    EXPECT_EQ(constraint.GetType(), 7);
    // The profile's centre is (5, 2, 0): the reference point (5, 0.4, 0).
    auto at = [](double iDegrees) {
      const double a = iDegrees * kPi / 180;
      return ZYLMathPoint(5, 0.4 * std::cos(a), 0.4 * std::sin(a));
    };
    ZYLMathPoint first, second;
    ASSERT_TRUE(geometry.GetPoint(1, first) && geometry.GetPoint(2, second));
    EXPECT_LT((first - at(row.firstAngle)).Norm(), 1e-9);
    EXPECT_LT((second - at(row.secondAngle)).Norm(), 1e-9);
    EXPECT_NEAR(geometry.GetDefaultOffset(), 2.2 * 2, 1e-12);
    ZYLMathVector direction;
    ASSERT_TRUE(geometry.GetDirection(2, direction));
    EXPECT_LT((direction - (at(row.secondAngle) - ZYLMathPoint(5, 0, 0)) * (row.sign / 0.4)).Norm(), 1e-9);
  }
  // A huge angle is normalised at once.
  EXPECT_DOUBLE_EQ(ZYLPrtRevolDim::NormalizeAngle(1e300), 360);
  EXPECT_DOUBLE_EQ(ZYLPrtRevolDim::NormalizeAngle(720), 360);
  EXPECT_DOUBLE_EQ(ZYLPrtRevolDim::NormalizeAngle(-400), -40);
  EXPECT_DOUBLE_EQ(ZYLPrtRevolDim::NormalizeAngle(-360), -360);
}

// What the family's adapters and the dimension registration answer.
TEST_F(RevolutionTest, AdaptersAnswerFromTheProfilesSketchAndAngles) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 90, 30);
  ZYLISpecObject_var groove = Revol(true, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 90);
  ZYLIRevol_var revol(shaft.Get());
  ZYLSpecObject* sketch = revol->GetSketch()->GetSpecObject();
  ASSERT_EQ(ZYLIAncestry_var(shaft.Get())->GetAncestry().Size(), 1);
  EXPECT_EQ(ZYLISpecObject_var(ZYLIAncestry_var(shaft.Get())->GetAncestry()[1].Get())->GetSpecObject(), sketch);
  ZYLIShapeFeatureProperties_var properties(shaft.Get());
  EXPECT_EQ(properties->HasAnAxis(), 1);
  ZYLListVal<ZYLISpecObject_var> breps;
  properties->GiveMeYourBRepSpecifications(breps);
  EXPECT_EQ(breps.Size(), 0);
  // External: the sketch, the end then the start angle; known ones skipped.
  ZYLListVal<ZYLISpecObject_var> known, external;
  ZYLIExternalView_var(shaft.Get())->GetExternalSpecifications(known, external);
  ASSERT_EQ(external.Size(), 3);
  EXPECT_EQ(external[1]->GetSpecObject(), sketch);
  EXPECT_EQ(ZYLICkeParm_var(external[2].Get())->GetName(), "FirstAngle");
  EXPECT_EQ(ZYLICkeParm_var(external[3].Get())->GetName(), "SecondAngle");
  known.Append(revol->GetSketch());
  ZYLListVal<ZYLISpecObject_var> again;
  ZYLIExternalView_var(shaft.Get())->GetExternalSpecifications(known, again);
  EXPECT_EQ(again.Size(), 2);
  // Pasted on the main body: a shaft, not a groove.
  ZYLPathElement onMain(static_cast<ZYLBaseUnknown*>(part->GetMainToolFeature()));
  onMain.AddChildElement(shaft.Get());
  EXPECT_EQ(ZYLIMechanicalCCP_var(shaft.Get())->IsElementValidForPaste(&onMain), 1);
  EXPECT_EQ(ZYLIMechanicalCCP_var(groove.Get())->IsElementValidForPaste(&onMain), 0);
  EXPECT_EQ(ZYLIPrtToPattern_var(shaft.Get())->SpecificPatternNecessity(), 0);
  EXPECT_EQ(ZYLIPrtToPattern_var(shaft.Get())->ValidForUserPattern(), 1);
  // The axis, and the anchor on it under the profile's centre (5, 2, 0).
  ZYLMathLine axis;
  ASSERT_EQ(ZYLIPrtRevol_var(shaft.Get())->GetAxis(axis), S_OK);
  EXPECT_LT(axis.Distance(ZYLMathPoint(7, 0, 0)), 1e-12);
  ZYLMathPoint anchor(9, 9, 9);
  EXPECT_EQ(ZYLICharacteristicGeomElem_var(shaft.Get())->GetAnchorPoint(anchor), S_OK);
  EXPECT_LT((anchor - ZYLMathPoint(5, 0, 0)).Norm(), 1e-12);
  // The angles registered: start, then end.
  ZYLDimLiteProvider provider;
  ZYLPrtRevolDim(shaft.Get()).Register(&provider);
  const std::vector<ZYLDimSolution> dims = provider.GetDimensions(shaft->GetName().ConvertToChar());
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0].parameter, "SecondAngle");
  EXPECT_EQ(dims[0].value, 30);
  EXPECT_EQ(dims[1].parameter, "FirstAngle");
  EXPECT_EQ(dims[1].kind, ZYLDimAngle);
}

std::vector<ZYLCell*> Faces(ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  for (int d = 1; iBody && d <= iBody->GetNbDomains(); ++d) {
    ZYLDomain* domain = iBody->GetDomain(d);
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      ZYLCell* cell = domain->GetCell(c, nullptr);
      if (cell && cell->GetDimension() == 2) faces.push_back(cell);
      ZYLListPtrZYLCell bounding;
      if (cell && cell->GetDimension() == 3) cell->GetBoundingCells(bounding, 2);
      for (int f = 1; f <= bounding.Size(); ++f) faces.push_back(bounding[f]);
    }
  }
  return faces;
}

// The angle about x, in degrees, of the face's vertex farthest from x.
double AngleOf(ZYLCell* iFace) {
  ZYLListPtrZYLCell edges;
  iFace->GetBoundingCells(edges, 1);
  ZYLMathPoint far(0, 0, 0);
  for (int e = 1; e <= edges.Size(); ++e) {
    ZYLListPtrZYLCell vertices;
    edges[e]->GetBoundingCells(vertices, 0);
    for (int v = 1; v <= vertices.Size(); ++v) {
      const ZYLMathPoint p = static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint();
      if (p.GetY() * p.GetY() + p.GetZ() * p.GetZ() > far.GetY() * far.GetY() + far.GetZ() * far.GetZ()) far = p;
    }
  }
  return std::atan2(far.GetZ(), far.GetY()) * 180 / kPi;
}

// The end faces keep their names (MfKeyStart, MfKeyEnd) across a change of
// angle, a save and a reload from the file alone.
TEST_F(RevolutionTest, EndFacesKeepTheirNamesAcrossAnAngleChangeAndAReload) {
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 90, 10);
  ASSERT_EQ(Build(shaft), "");
  const std::string name = shaft->GetName().ConvertToChar();
  std::string startText, endText;
  for (ZYLCell* face : Faces(Result(shaft))) {
    const ZYLMfBRepName named = ZYLMfFeaturize(face, *part->GetBRepContainer());
    if (named.key == MfKeyStart) {
      startText = ZYLMfPrintable(named);
      EXPECT_NEAR(AngleOf(face), -10, 1e-9);
    }
    if (named.key == MfKeyEnd) {
      endText = ZYLMfPrintable(named);
      EXPECT_NEAR(AngleOf(face), 90, 1e-9);
    }
  }
  ASSERT_FALSE(startText.empty() || endText.empty());
  // The dimension's second element is the end face.
  ZYLBaseUnknown_var plane, endFace;
  ZYLPrtRevolDim(shaft.Get()).GetElementsWithContainer(ZYLIRevol_var(shaft.Get())->GetEndAngleParm(), plane, endFace);
  ASSERT_TRUE(endFace);
  EXPECT_EQ(ZYLBRepDecode(endText, *part->GetBRepContainer()),
            std::vector<ZYLCell*>{dynamic_cast<ZYLCell*>(endFace.Get())});
  // The cells of a result are the build's: none is held past the next one.
  plane = NULL_var;
  endFace = NULL_var;
  auto expectAngles = [&](double iEnd) {
    const std::vector<ZYLCell*> starts = ZYLBRepDecode(startText, *part->GetBRepContainer());
    const std::vector<ZYLCell*> ends = ZYLBRepDecode(endText, *part->GetBRepContainer());
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(AngleOf(starts[0]), -10, 1e-9);
    EXPECT_NEAR(AngleOf(ends[0]), iEnd, 1e-9);
  };
  ZYLIRevol_var(shaft.Get())->ModifyEndAngle(120);
  ASSERT_EQ(Build(shaft), "");
  expectAngles(120);
  ExpectPeer(Result(shaft), PeerRevol(kOnAxis, 10, 120), kPi * 160 * 130 / 360);

  // Saved and read back from the file alone, then updated again.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("revolution_" + std::to_string(::getpid()) + ".ZYLPart")).string();
  // The file stays while the part reads from it: its geometry loads on
  // first use.
  const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
      &path, [](const std::string* iPath) { std::filesystem::remove(*iPath); });
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  shaft = NULL_var;
  part = nullptr;
  NewSession();
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  part = ZYLPartDocGetPart(reopened);
  ASSERT_NE(part, nullptr);
  for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
    if (ZYLISpecObject_var(feature)->GetName().ConvertToChar() == name) shaft = ZYLISpecObject_var(feature);
  ASSERT_TRUE(shaft);
  ZYLIRevol_var revol(shaft.Get());
  ASSERT_TRUE(revol);
  EXPECT_DOUBLE_EQ(revol->GetEndAngle(), 120);
  EXPECT_DOUBLE_EQ(revol->GetStartAngle(), 10);
  EXPECT_EQ(revol->GetEndAngleParm()->GetName(), "FirstAngle");
  ASSERT_TRUE(revol->GetSketch());
  // The result and its names read back: the end faces decode before any
  // update, and the shaft rebuilds from the sketch's wire read back.
  ASSERT_NE(Result(shaft), nullptr);
  expectAngles(120);
  ASSERT_NE(ZYLISketch_var(revol->GetSketch().Get())->GetBody(), nullptr);
  ASSERT_EQ(Build(shaft), "");
  expectAngles(120);
  ExpectPeer(Result(shaft), PeerRevol(kOnAxis, 10, 120), kPi * 160 * 130 / 360);
  // The part's update: the sketch, then the shaft.
  ZYLISketch_var(revol->GetSketch().Get())->Update();
  ASSERT_EQ(Build(shaft), "");
  expectAngles(120);
  ExpectPeer(Result(shaft), PeerRevol(kOnAxis, 10, 120), kPi * 160 * 130 / 360);
}

// A sketch's constraint shows in a view plane holding the axis, turned from
// the sketch's plane into it and into its other half; the shaft's own in a
// plane normal to the axis only.
TEST_F(RevolutionTest, SketchDimensionsTurnIntoTheViewsHoldingTheAxis) {
  testConstraints.clear();
  ZYLISpecObject_var shaft = Revol(false, [](ZYLI2DWFFactory& f) { Polygon(f, kOnAxis); }, 90);
  ASSERT_EQ(Build(shaft), "");
  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"),
                                                     part, nullptr);
  auto constraint = [&](const char* iName, const ZYLISpecObject_var& iHolder, int iType) {
    testConstraints[iName] = {iType, false, {}};
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(iName), part)));
    ZYLMfInsertDescendant(iHolder->GetSpecObject(), made, 0);
  };
  constraint("Own", shaft, 7);
  constraint("Drawn", ZYLIRevol_var(shaft.Get())->GetSketch(), 2);
  // The axis is x, the sketch's plane z = 0.
  const ZYLMathPlane holdingAxis(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));  // normal y
  const ZYLMathPlane acrossAxis(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));   // normal x
  ZYLDimSolution solution;
  solution.flags = M_DIMMATH;
  solution.supports = {holdingAxis, acrossAxis};
  ZYLIDimVisualization_var(shaft.Get())->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 3u);
  // The own one as it is; (0, 0, 5), along the sketch's normal, turned a
  // quarter either way about x: along the view's normal, one copy in each
  // half.
  auto pointOf = [](const ZYLDimMath& iGeometry) {
    ZYLMathPoint point;
    EXPECT_TRUE(iGeometry.GetPoint(1, point));
    return point;
  };
  EXPECT_EQ(solution.placed[0].GetType(), 7);
  EXPECT_NEAR(pointOf(solution.placed[0]).GetZ(), 5, 1e-9);
  std::vector<double> sides;
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(solution.placed[i].GetType(), 2);
    const ZYLMathPoint point = pointOf(solution.placed[i]);
    EXPECT_NEAR(point.GetX(), 0, 1e-9);
    EXPECT_NEAR(point.GetZ(), 0, 1e-9);
    sides.push_back(point.GetY());
  }
  std::sort(sides.begin(), sides.end());
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_NEAR(sides[0], -5, 1e-9);
  EXPECT_NEAR(sides[1], 5, 1e-9);
  testConstraints.clear();
}

}  // namespace revolution
