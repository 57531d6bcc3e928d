// Replacing the inputs of sketch-based features: which elements an axis
// and a centre curve accept under a pad-like and a rib-like father, what
// the replacement sets (the axis reversed when the new line runs against
// the pad), the father's own result refused, a centre curve that cannot
// name a picked edge without its father's input, and the selection that
// falls back from the picked feature to its B-rep element.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SketchFixture.h"
#include "ZYLCkeParm.h"
#include "ZYLMfBRep.h"
#include "ZYLSpecLiteral.h"
#include "ZYLIPrtLimit.h"
#include "TestPeerBodies.h"
#include "ZYLIMfGeom.h"
#include "ZYLLine.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIReplace.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLKRNObject.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLSpecObjectExt.h"

namespace inputreplacetest {
// Both test fathers return this as their model resolution, and the pad-like one also uses it as
// the limit under which a z part counts as zero.
constexpr double kTolerance = 1e-6;
}  // namespace inputreplacetest

// A pad-like father: its direction is +z; a direction or a plane normal
// with no z part is refused.
class ReplTestPrism : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int IsFirstInTool() { return 0; }
  double GetModelResolution() { return inputreplacetest::kTolerance; }
  // The signed z part goes out in oW, while the answer looks only at its size. (0, 0, -1) gives oW
  // = -1 and returns 1, so a line running against the pad stays acceptable and only the sign tells
  // it apart; (1, 0, 0) gives oW = 0 and returns 0.
  int TestDirectionValidity(const ZYLMathVector& iDirection, double& oW) {
    oW = iDirection.GetZ();
    return std::abs(oW) > inputreplacetest::kTolerance ? 1 : 0;
  }
  // The normal is tested, not the plane's own directions: z = 0 has a normal along z and passes,
  // while x = 0 has its normal along x, so its z part is 0 and it is refused.
  int TestPlaneValidity(const ZYLMathPlane& iPlane) {
    return std::abs(ZYLMathVector(iPlane.GetNormal()).GetZ()) > inputreplacetest::kTolerance ? 1 : 0;
  }
  // What the replacement does not ask of a pad.
  void ModifySym(int) {}
  void ModifyInnerSide(int) {}
  void ModifyDirection(ZYLISpecObject_var) {}
  void ModifyDirection(const ZYLMathVector&) {}
  void ReverseDirection() {}
  void ModifyEndType(int) {}
  void ModifyEndOffset(double) {}
  void ModifyEndInit(ZYLISpecObject_var) {}
  void ModifyEndOffsetFromSurface(double) {}
  void ModifyStartType(int) {}
  void ModifyStartOffset(double) {}
  void ModifyStartInit(ZYLISpecObject_var) {}
  void ModifyStartOffsetFromSurface(double) {}
  ZYLISpecObject_var GetSketch() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetProfile() { return ZYLISpecObject_var(); }
  int GetSym() { return 0; }
  int GetInnerSide() { return 0; }
  ZYLISpecObject_var GetAxis() { return ZYLISpecObject_var(); }
  ZYLMathVector GetDirection() { return ZYLMathVector(0, 0, 1); }
  ZYLISpecObject_var GetReferenceDir() { return ZYLISpecObject_var(); }
  int IsDirectionReversed() { return 0; }
  ZYLISpecObject_var GetEndLimit() { return ZYLISpecObject_var(); }
  int GetEndType() { return -1; }
  double GetEndOffset() { return 0.0; }
  ZYLISpecObject_var GetEndInit() { return ZYLISpecObject_var(); }
  double GetEndOffsetFromSurface() { return 0.0; }
  ZYLISpecObject_var GetStartLimit() { return ZYLISpecObject_var(); }
  int GetStartType() { return -1; }
  double GetStartOffset() { return 0.0; }
  ZYLISpecObject_var GetStartInit() { return ZYLISpecObject_var(); }
  double GetStartOffsetFromSurface() { return 0.0; }
  int IsDirNormal() { return 0; }
  ZYLMathDirection GetNormalDir() { return ZYLMathDirection(0, 0, 1); }
  ZYLMathVector SetDirNormal() { return ZYLMathVector(0, 0, 1); }
  int GetLimitFromParam(ZYLBaseUnknown*) { return 0; }
  void StoreEndOffsetDefaultValue() {}
  void RetrieveEndOffsetDefaultValue() {}
  void StoreEndTypeDefaultValue() {}
  void RetrieveEndTypeDefaultValue() {}
  int TestDimValidity() { return 1; }
  ZYLBody* UpdateShape() { return nullptr; }
  void UpdateDim() {}
};
// The quoted type name must stay equal to the startup name used in SetUp, since that name is what
// ties instances of the startup to this class and to the interfaces bound below.
ZYLImplementClass(ReplTestPrism, ZYLSpecObjectExt, ZYLDataExtension, "ReplTestPrism", "SolidFeaturesTests");
ZYLBindInterface(ZYLIPrism, ReplTestPrism);
ZYLBindInterface(ZYLIPrtPrism, ReplTestPrism);

// A rib-like father.
class ReplTestRib : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  int IsFirstInTool() { return 0; }
  double GetModelResolution() { return inputreplacetest::kTolerance; }
  // What the replacement does not ask of a rib.
  void SetProfile(ZYLISpecObject_var) {}
  void SetCenterCurve(ZYLISpecObject_var) {}
  void SetReferenceSurface(ZYLISpecObject_var) {}
  void SetLimit(int, const ZYLUnicodeString&) {}
  void SetPullingDirection(ZYLISpecObject_var) {}
  void SetPullingDirection(double, double, double) {}
  void UnsetPullingDirection() {}
  ZYLISpecObject_var GetProfile() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetCenterCurve() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetReferenceSurface() { return ZYLISpecObject_var(); }
  ZYLUnicodeString GetLimit(int) { return ZYLUnicodeString(); }
  void GetPullingDirection(ZYLISpecObject_var&) {}
  void GetPullingDirection(ZYLMathDirection&) {}
  int HasPullingDirection() { return 0; }
};
ZYLImplementClass(ReplTestRib, ZYLSpecObjectExt, ZYLDataExtension, "ReplTestRib", "SolidFeaturesTests");
// The kind of a father shows in the interfaces it answers: this type is bound to ZYLISweep and to
// neither of the two prism interfaces, so the z tests of the pad-like father do not apply to it.
ZYLBindInterface(ZYLISweep, ReplTestRib);

// A rib-like father that is a shape feature (its type derives from the
// form features): it has an input feature.
class ReplTestShapeRib : public ReplTestRib {
  // There is nothing to add here: the methods come from ReplTestRib, and the class exists to give
  // them to a second type name.
  ZYLDeclareClass;
};
// This name differs from the class name and must match the startup that the centre curve test
// creates. ZYLISweep is not bound again for it; that test asserts that an instance still answers
// the interface.
ZYLImplementClass(ReplTestShapeRib, ReplTestRib, ZYLDataExtension, "ReplTestShapeRibType", "SolidFeaturesTests");

// A plane feature (its type derives from the form features): its geometry
// is the plane z = 0.
class ReplTestPlaneFeature : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // Each call creates a new plane in the geometric container of the part that holds the feature.
  // Its two directions are x and y, so the normal lies along z and the pad-like father accepts it.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(GetSpecObject()->GetFeatContainer()));
    oGeometry.push_back(part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                                   ZYLMathVector(0, 1, 0)));
    return S_OK;
  }
};
ZYLImplementClass(ReplTestPlaneFeature, ZYLSpecObjectExt, ZYLDataExtension, "ReplTestPlaneType", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, ReplTestPlaneFeature);

// A line element along its "DX", "DY", "DZ" through the origin.
class ReplTestLine : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  // The three attributes are read at each call, so a line has to be given its direction before it
  // is offered as an element. The sign is kept: DZ = 1 and DZ = -1 give the same segment run in
  // opposite directions, which is what separates the "along" and "against" rows.
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLSpecObject* feature = GetSpecObject();
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    const ZYLMathVector direction(feature->GetDouble("DX"), feature->GetDouble("DY"), feature->GetDouble("DZ"));
    oGeometry.push_back(
        part->GetGeometricContainer()->CreateLine(ZYLMathPoint(0, 0, 0), direction, ZYLCrvLimits(-1.0, 1.0)));
    return S_OK;
  }
};
ZYLImplementClass(ReplTestLine, ZYLSpecObjectExt, ZYLDataExtension, "ReplTestLine", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, ReplTestLine);

namespace inputreplacetest {

constexpr double kSize = 10.0;

// A part whose "Pad.1" made a box (every face and edge reported), and the
// startups of the inputs, the test fathers and the lines.
class InputReplaceTest : public SketchPartTest {
 protected:
  // The order matters: the box is built first, then its cells are reported under "Pad.1", and then
  // a feature of that same name is created. The shared name links the feature to its report, so
  // changing one of the two strings alone would leave edges picked on the pad without a report to
  // be named from.
  void SetUp() override {
    SketchPartTest::SetUp();
    body = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(0, 0, 0, kSize, kSize, kSize));
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone});
    // Dimension 1 gives the edges and dimension 2 the faces. Both are needed, because the axis and
    // centre curve tests pick an edge while the limit test picks a face.
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    pad = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
    // Being in the main tool makes the pad a member of the part's body, which the "same body" and
    // "another body" rows of the limit test depend on.
    part->GetPrtPart()->GetMainTool()->AppendFeature(pad);
    StartUp("Direction", {{"DX", tk_real}, {"DY", tk_real}, {"DZ", tk_real}});
    StartUp("Axis1", {{"OX", tk_real}, {"OY", tk_real}, {"OZ", tk_real}, {"Direction", tk_specobject},
                      {"Rev", tk_integer}});
    StartUp("CenterCurve", {{"Item", tk_specobject}});
    StartUp("Profile", {{"ProfileList", tk_specobject}}, true);
    StartUp("ReplTestLine", {{"DX", tk_real}, {"DY", tk_real}, {"DZ", tk_real}});
    StartUp("SimpleLimit", {{"Type", tk_specobject}, {"Init", tk_specobject}, {"Length", tk_specobject},
                            {"BottomAngle", tk_specobject}});
    // The input is held as a component, so it belongs to its father and the father can be reached
    // back from it, as FatherOf does.
    for (const char* father : {"ReplTestPrism", "ReplTestRib"}) StartUp(father, {{"Input", tk_component}});
  }
  // A simple limit of that extent type (3: up to a plane, 4: up to a
  // surface) under a new pad-like father, in the part's body or not.
  ZYLSpecObject* Limit(int iType, bool iFatherInBody) {
    ZYLSpecObject* limit = Input("SimpleLimit", "ReplTestPrism");
    // This puts the father in the same tool as "Pad.1". Without it the father is in no body with
    // the pad, and a face of the pad counts as a face of another body.
    if (iFatherInBody) part->GetPrtPart()->GetMainTool()->AppendFeature(FatherOf(limit));
    ZYLCkeParmFactory* factory =
        ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))->GetFactory();
    // iType is a zero-based index into this list, so 3 is "Up To Plane" and 4 is "Up To Surface".
    // The entries must keep their order, because the limit test asserts that GetExtentType gives
    // back the same number.
    const std::vector<std::string> kinds = {"Dimension", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface"};
    limit->SetSpecObject("Type", factory->CreateEnum("Type", kinds, iType)->GetLiteral());
    return limit;
  }
  // An input of that type under a new father of that type.
  ZYLSpecObject* Input(const char* iType, const char* iFather) {
    // Father and input are both new at each call, so no row of a table sees what an earlier
    // replacement has set. Only the input is returned; the father is found again through FatherOf.
    ZYLSpecObject* father = part->LocateStartUp(ZYLUnicodeString(iFather))->Instanciate();
    ZYLSpecObject* input = part->LocateStartUp(ZYLUnicodeString(iType))->Instanciate();
    father->SetSpecObject("Input", input);
    return input;
  }
  ZYLSpecObject* Line(double iX, double iY, double iZ) {
    ZYLSpecObject* line = part->LocateStartUp(ZYLUnicodeString("ReplTestLine"))->Instanciate();
    line->SetDouble("DX", iX);
    line->SetDouble("DY", iY);
    line->SetDouble("DZ", iZ);
    return line;
  }
  // A plane element: a bare sketch, whose geometry is its plane (x = 0,
  // or z = 0 when iAcross).
  ZYLSpecObject* Plane(bool iAcross = false) {
    // The returned sketch is not used: the call is made for what it leaves in the part before the
    // sketch startup is located on the next line.
    Sketch(nullptr);
    ZYLSpecObject* plane = part->LocateStartUp(ZYLUnicodeString(ZYLSketchType))->Instanciate();
    ZYLList<double> axis;
    // The nine values are an origin and two directions of the plane. With iAcross these are x and
    // y, so the normal is along z and a pad along z crosses the plane; otherwise they are y and z,
    // the normal is along x and the plane runs along the pad.
    const std::vector<double> values = iAcross ? std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}
                                               : std::vector<double>{0, 0, 0, 0, 1, 0, 0, 0, 1};
    for (double value : values) axis.Append(value);
    plane->SetListDouble(plane->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute)), axis);
    return plane;
  }
  // The box's vertical edge at the origin picked on iScope's result (one
  // reference held).
  ZYLIBRepAccess_var VerticalEdge(ZYLSpecObject* iScope) {
    // The edge goes from (0, 0, 0) to (0, 0, 10), parallel to the pad's direction, so a pad-like
    // father has no reason to refuse it for its direction. When it is refused, the scope is the
    // cause.
    ZYLCell* edge = PeerEdgeOfBody(body, ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, kSize));
    auto* access = new ZYLMfBRepAccess({edge}, ZYLISpecObject_var(iScope));
    // The handle takes its own reference before the one from new is released, which leaves the
    // handle as the only owner. Releasing first would destroy the object before it could be held.
    ZYLIBRepAccess_var held(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return held;
  }
  // The box's bottom face picked on iScope's result (one reference held).
  ZYLIBRepAccess_var BottomFace(ZYLSpecObject* iScope) {
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      // Two edges that meet at the origin, one along x and one along y, belong together to one
      // face of the box only, the one in z = 0. Locate gives 0 for an edge that is not in the
      // list, so a face lacking either of them is skipped.
      if (!edges.Locate(PeerEdgeOfBody(body, ZYLMathPoint(0, 0, 0), ZYLMathPoint(kSize, 0, 0))) ||
          !edges.Locate(PeerEdgeOfBody(body, ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, kSize, 0))))
        continue;
      auto* access = new ZYLMfBRepAccess({face}, ZYLISpecObject_var(iScope));
      ZYLIBRepAccess_var held(static_cast<ZYLBaseUnknown*>(access));
      access->Release();
      return held;
    }
    // With no matching face the handle is empty; the limit test asserts on its element before
    // using it.
    return ZYLIBRepAccess_var();
  }
  static ZYLSpecObject* FatherOf(ZYLSpecObject* iInput) { return iInput->GetFatherObject(); }

  // The pickers take their cells from this one box whatever scope they are given, so an "own" and
  // an "other" edge are the same cell and differ only in the feature they are said to be picked
  // on.
  ZYLBody* body = nullptr;
  ZYLSpecObject* pad = nullptr;
};

TEST_F(InputReplaceTest, ElementsTheAxisAndTheCentreCurveAccept) {
  enum class Element { LineUp, LineDown, LineFlat, Plane, OwnEdge, OtherEdge, Pad };
  // The two expected answers are kept apart because they can differ: in the last row the element
  // is valid and the replacement still fails.
  const struct {
    const char* name;
    const char* input;
    const char* father;
    Element element;
    int valid;
    HRESULT replaced;
    int rev;  // the axis's "Rev" after the replacement (-1: not an axis)
  } rows[] = {
      {"pad axis, line along", "Axis1", "ReplTestPrism", Element::LineUp, 1, S_OK, 0},
      {"pad axis, line against: reversed once", "Axis1", "ReplTestPrism", Element::LineDown, 1, S_OK, 1},
      {"pad axis, line across", "Axis1", "ReplTestPrism", Element::LineFlat, 0, E_FAIL, 0},
      {"pad axis, plane", "Axis1", "ReplTestPrism", Element::Plane, 0, E_FAIL, 0},
      {"pad axis, edge of its own result", "Axis1", "ReplTestPrism", Element::OwnEdge, 0, E_FAIL, 0},
      {"pad axis, edge of another feature", "Axis1", "ReplTestPrism", Element::OtherEdge, 1, S_OK, 0},
      {"pad axis, a feature giving no geometry", "Axis1", "ReplTestPrism", Element::Pad, 0, E_FAIL, 0},
      {"rib axis, plane", "Axis1", "ReplTestRib", Element::Plane, 1, S_OK, 0},
      {"rib axis, line across", "Axis1", "ReplTestRib", Element::LineFlat, 1, S_OK, 0},
      {"rib centre curve, line", "CenterCurve", "ReplTestRib", Element::LineFlat, 1, S_OK, -1},
      {"rib centre curve, edge of its own result", "CenterCurve", "ReplTestRib", Element::OwnEdge, 0, E_FAIL, -1},
      // Valid, but the father has no input feature to name the edge on.
      {"rib centre curve, edge without input feature", "CenterCurve", "ReplTestRib", Element::OtherEdge, 1, E_FAIL,
       -1},
  };
  for (const auto& row : rows) {
    ZYLSpecObject* input = Input(row.input, row.father);
    ZYLSpecObject* father = FatherOf(input);
    ASSERT_TRUE(father) << row.name;
    ZYLBaseUnknown_var element;
    switch (row.element) {
      case Element::LineUp: element = Line(0, 0, 1); break;
      case Element::LineDown: element = Line(0, 0, -1); break;
      case Element::LineFlat: element = Line(1, 0, 0); break;
      case Element::Plane: element = Plane(); break;
      case Element::OwnEdge: element = VerticalEdge(father); break;
      case Element::OtherEdge: element = VerticalEdge(pad); break;
      case Element::Pad: element = pad; break;
    }
    // The std::string makes this a comparison of characters; comparing the two const char pointers
    // would compare addresses.
    const ZYLUnicodeString role(row.input == std::string("Axis1") ? "Direction" : "Item");
    ZYLIReplace_var replace(input);
    ASSERT_TRUE(replace) << row.name;
    ZYLUnicodeString message;
    // Starting from -1, which is neither answer, makes the check fail if the call leaves the
    // result unset. It is put back before the second question for the same reason.
    int valid = -1;
    EXPECT_EQ(replace->IsElementValidForReplace(role, element.Get(), message, valid, nullptr), S_OK) << row.name;
    EXPECT_EQ(valid, row.valid) << row.name;
    // Another role of the input accepts nothing.
    valid = -1;
    replace->IsElementValidForReplace(ZYLUnicodeString("Rev"), element.Get(), message, valid, nullptr);
    EXPECT_EQ(valid, 0) << row.name;

    ZYLBaseUnknown* replaced = element.Get();
    EXPECT_EQ(replace->Replace(role, replaced, nullptr), row.replaced) << row.name;
    // The attribute was empty before the call, so having a value now can only come from the
    // replacement.
    const bool set = input->TestAttributeValue(input->GetAttrKeyPtr(role));
    EXPECT_EQ(set, row.replaced == S_OK) << row.name << ": nothing changed on failure";
    // A picked edge is left out of this comparison because what is stored for it is a feature
    // naming the edge, not the picked object itself.
    if (set && !ZYLIBRepAccess_var(element.Get())) {
      EXPECT_EQ(input->GetSpecObject(input->GetAttrKeyPtr(role)), ZYLISpecObject_var(element.Get())->GetSpecObject())
          << row.name;
    }
    // Refused rows are checked too, and must still read 0. For the line against the pad, the z
    // part of -1 leads to 1; the rib rows stay at 0, as a rib-like father gives no direction to
    // compare with.
    if (row.rev >= 0) {
      EXPECT_EQ(ZYLIPrtAxis1_var(input)->IsReversed(), row.rev) << row.name;
    }
  }
}

// Up to a plane: a plane the pad's direction crosses; up to a surface: a
// face of a feature of the father's own body, or any surface.
TEST_F(InputReplaceTest, ElementsASimpleLimitAccepts) {
  enum class Element { PlaneAlong, PlaneAcross, OwnFace, PadFace };
  // The rows vary extent type, father's body and element one against another: the same face of the
  // pad is accepted for type 4 with the father in the body, and refused for type 4 outside it or
  // for type 3.
  const struct {
    const char* name;
    int type;
    bool fatherInBody;
    Element element;
    int valid;
    HRESULT replaced;
  } rows[] = {
      {"up to a plane across the pad", 3, false, Element::PlaneAcross, 1, S_OK},
      {"up to a plane along the pad", 3, false, Element::PlaneAlong, 0, E_FAIL},
      {"up to a plane, a face of its own result", 3, true, Element::OwnFace, 0, E_FAIL},
      {"up to a plane, a planar face across the pad", 3, false, Element::PadFace, 0, E_FAIL},
      {"up to a surface, a face of the same body", 4, true, Element::PadFace, 1, S_OK},
      {"up to a surface, a face of another body", 4, false, Element::PadFace, 0, E_FAIL},
      {"up to a surface, a plane", 4, false, Element::PlaneAlong, 1, S_OK},
      {"up to next: nothing to replace", 1, false, Element::PlaneAcross, 0, S_OK},
  };
  for (const auto& row : rows) {
    ZYLSpecObject* limit = Limit(row.type, row.fatherInBody);
    ASSERT_EQ(ZYLIPrtSimpleLimit_var(limit)->GetExtentType(), row.type) << row.name;
    ZYLBaseUnknown_var element;
    switch (row.element) {
      case Element::PlaneAlong: element = Plane(); break;
      case Element::PlaneAcross: element = Plane(true); break;
      // The cell still comes from the box of the pad; giving the limit's own father as the scope
      // is what makes it count as the father's result.
      case Element::OwnFace: element = BottomFace(FatherOf(limit)); break;
      case Element::PadFace: element = BottomFace(pad); break;
    }
    ASSERT_TRUE(element) << row.name;
    ZYLIReplace_var replace(limit);
    ZYLUnicodeString message;
    int valid = -1;
    EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString("Init"), element.Get(), message, valid, nullptr),
              S_OK)
        << row.name;
    EXPECT_EQ(valid, row.valid) << row.name;
    ZYLBaseUnknown* replaced = element.Get();
    EXPECT_EQ(replace->Replace(ZYLUnicodeString("Init"), replaced, nullptr), row.replaced) << row.name;
    const ZYLISpecObject_var init = ZYLIPrtSimpleLimit_var(limit)->GetInit();
    // The test follows the validity and not the returned status, because the up-to-next row
    // returns S_OK and yet leaves "Init" empty.
    EXPECT_EQ(static_cast<bool>(init), row.valid == 1) << row.name << ": set only when accepted";
    // A face cannot be stored as it is picked, so "Init" must hold a feature that answers
    // ZYLIMfBRep.
    if (init && row.element == Element::PadFace) {
      EXPECT_TRUE(ZYLIMfBRep_var(init.Get())) << row.name << ": named";
    }
  }
}

// A centre curve whose father has an input feature takes an edge picked on
// that feature's result named relative to it.
TEST_F(InputReplaceTest, ACentreCurveNamesAPickedEdgeRelativeToItsFathersInput) {
  // Deriving the new type from the form features is what lets its instances answer
  // ZYLIShapeInOutAccess and so receive an input feature.
  ZYLSpecObject* form = part->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLSpecObject* ribType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ReplTestShapeRibType"),
                                                        ZYLUnicodeString("ReplTestShapeRibType"), part, form);
  // SetUp gives "Input" only to the two plain fathers, so this type needs the attribute added
  // before an instance can own the curve.
  ribType->AddAttribute(ZYLUnicodeString("Input"), tk_component);
  ZYLSpecObject* rib = ribType->Instanciate(ZYLUnicodeString("Rib.1"));
  ASSERT_TRUE(ZYLISweep_var(static_cast<ZYLBaseUnknown*>(rib)));
  // The input feature has to be the one the edge is picked on, and has to be set before the
  // replacement. With no input feature the same request ends in E_FAIL, as the last row of the
  // first table shows.
  ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(rib))->SetInputFeature(ZYLISpecObject_var(pad));
  ZYLSpecObject* curve = part->LocateStartUp(ZYLUnicodeString("CenterCurve"))->Instanciate();
  rib->SetSpecObject("Input", curve);
  ZYLIBRepAccess_var edge = VerticalEdge(pad);
  ZYLBaseUnknown* replaced = edge.Get();
  ASSERT_EQ(ZYLIReplace_var(curve)->Replace(ZYLUnicodeString("Item"), replaced, nullptr), S_OK);
  ZYLSpecObject* item = curve->GetSpecObject("Item");
  ASSERT_TRUE(item && ZYLIMfBRep_var(static_cast<ZYLBaseUnknown*>(item)));
  // The stored name must be marked as relative, and the next check asks that it can also be
  // solved, so a name that is merely present does not pass.
  EXPECT_EQ(item->GetInteger(ZYLMfBRepRelativeAttribute), 1);
  EXPECT_EQ(ZYLIMfBRep_var(static_cast<ZYLBaseUnknown*>(item))->IsSolvable(), 1);
}

// An up-to-plane limit given a plane feature whose body's first face is
// finite takes that face, featurized; given one whose first face is
// infinite, the feature itself.
TEST_F(InputReplaceTest, AnUpToPlaneLimitTakesAPlaneFeaturesFiniteFace) {
  ZYLSpecObject* form = part->LocateStartUp(ZYLUnicodeString(MfFormFeature));
  ZYLSpecObject* planeType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ReplTestPlaneType"),
                                                          ZYLUnicodeString("ReplTestPlaneType"), part, form);
  // Both passes go through the same steps with a new plane, body and limit; the infinite flag on
  // the face is the only difference, so it alone decides what the limit keeps.
  for (const bool infinite : {false, true}) {
    SCOPED_TRACE(infinite ? "infinite" : "finite");
    ZYLSpecObject* plane = planeType->Instanciate();
    // Its body: a square of the plane, a surface result.
    ZYLGeoFactory* factory = part->GetGeometricContainer();
    ZYLSkinOperator skin(factory,
                         factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                         ZYLSurLimits(0, 0, 1, 1));
    skin.Run();
    ZYLBody* planeBody = skin.GetResult();
    // The body is stored before the report is looked up, since the report is found by the plane
    // feature's name and the test cannot go on without it.
    ASSERT_EQ(ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(plane))->SetBodyOUT(planeBody), S_OK);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(
        ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(plane))->GetName().ConvertToChar());
    ASSERT_NE(report, nullptr);
    ZYLListPtrZYLCell faces;
    planeBody->GetAllCells(faces, 2);
    ASSERT_GT(faces.Size(), 0);
    // The faces are reported so that the finite one can be named when the limit featurizes it.
    for (ZYLCell* face : faces) report->ReportCreation(face, MfKeyNone);
    // The list counts from 1, so this is the first face. The flag is written in both passes, which
    // keeps the test independent of the value a new face starts with.
    ZYLKRNObject::FromInterface(faces[1])->SetInfinite(infinite ? 1 : 0);
    // The father is left out of the body on purpose of the case: type 3 depends on the plane's
    // direction, and z = 0 crosses the pad.
    ZYLSpecObject* limit = Limit(3, false);
    ZYLBaseUnknown* replaced = static_cast<ZYLBaseUnknown*>(plane);
    ASSERT_EQ(ZYLIReplace_var(limit)->Replace(ZYLUnicodeString("Init"), replaced, nullptr), S_OK);
    const ZYLISpecObject_var init = ZYLIPrtSimpleLimit_var(limit)->GetInit();
    ASSERT_TRUE(init);
    if (infinite) {
      EXPECT_EQ(init->GetSpecObject(), plane);
    } else {
      ZYLIMfBRep_var named(init.Get());
      ASSERT_TRUE(named);
      std::vector<ZYLCell*> cells;
      named->GetCells(cells);
      // Solving the name must give exactly one cell, the very face of the plane's body and not an
      // equal copy.
      EXPECT_EQ(cells, std::vector<ZYLCell*>{faces[1]});
    }
  }
}

// A profile takes a sketch its father's kind accepts, in the old one's place.
TEST_F(InputReplaceTest, ASketchReplacesAProfilesSketchWhenTheFatherAcceptsIt) {
  enum class Element { Square, Empty, Line };
  const struct {
    const char* name;
    const char* father;
    Element element;
    int valid;
    HRESULT replaced;
  } rows[] = {
      {"pad, square", "ReplTestPrism", Element::Square, 1, S_OK},
      {"pad, empty sketch", "ReplTestPrism", Element::Empty, 0, E_FAIL},
      {"pad, not a sketch", "ReplTestPrism", Element::Line, 0, E_FAIL},
      {"rib, square", "ReplTestRib", Element::Square, 1, S_OK},
  };
  for (const auto& row : rows) {
    ZYLSpecObject* profile = Input("Profile", row.father);
    ZYLSpecAttribute* list = profile->GetAttrKeyPtr(ZYLUnicodeString("ProfileList"));
    ZYLISpecObject_var old = Sketch(SketchSquare);
    // The old sketch is the only entry of the list, so it stands at position 1, the place checked
    // after the replacement.
    profile->SetSpecObject(list, old->GetSpecObject());
    ZYLBaseUnknown_var element;
    switch (row.element) {
      case Element::Square: element = Sketch(SketchSquare); break;
      case Element::Empty: element = Sketch(nullptr); break;
      // A line has geometry but is not a sketch, so this row shows that having geometry is not
      // enough for a profile.
      case Element::Line: element = Line(0, 0, 1); break;
    }
    ZYLIReplace_var replace(profile);
    ZYLUnicodeString message;
    int valid = -1;
    // The old sketch is passed as the element being replaced, unlike in the axis and limit tests,
    // because a list needs to know which entry gives up its place.
    EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString("ProfileList"), element.Get(), message, valid,
                                                old.Get()),
              S_OK)
        << row.name;
    EXPECT_EQ(valid, row.valid) << row.name;
    ZYLBaseUnknown* replaced = element.Get();
    EXPECT_EQ(replace->Replace(ZYLUnicodeString("ProfileList"), replaced, old.Get()), row.replaced) << row.name;
    // After a success the new sketch must be at position 1; had it been appended it would be at 2.
    // After a refusal the old sketch must still be there.
    ZYLSpecObject* now = row.replaced == S_OK ? ZYLISpecObject_var(element.Get())->GetSpecObject() : old->GetSpecObject();
    EXPECT_EQ(profile->GetPosition(list, now), 1) << row.name;
  }
}

// The selection: the picked feature is refused, its B-rep element taken.
TEST_F(InputReplaceTest, ThePickedFeatureRefusedItsBRepElementIsTaken) {
  ZYLSpecObject* axis = Input("Axis1", "ReplTestPrism");
  ZYLIReplaceUI_var selection(axis);
  ASSERT_TRUE(selection);
  ZYLIBRepAccess_var edge = VerticalEdge(pad);
  // The path runs from the feature down to the picked edge. The pad gives no geometry and is
  // refused as an axis, as in the first table, while its edge is accepted under a father other
  // than the pad.
  ZYLPathElement* path = new ZYLPathElement(pad);
  path->AddChildElement(edge);
  ZYLBaseUnknown_var found;
  EXPECT_EQ(selection->FindValidElementForReplace(ZYLUnicodeString("Direction"), path, nullptr, found), S_OK);
  // The comparison is made with the implementation behind the edge handle, so the element found
  // must be the picked object itself.
  EXPECT_TRUE(found && found->IsEqual(edge->GetImpl(0)));
  // Only the feature, refused: the refusal's status, nothing found.
  ZYLPathElement* featureOnly = new ZYLPathElement(pad);
  ZYLBaseUnknown_var none;
  // S_OK comes back here even though nothing is found, so a caller has to test the element and not
  // the status; a null path, below, is what gives E_FAIL.
  EXPECT_EQ(selection->FindValidElementForReplace(ZYLUnicodeString("Direction"), featureOnly, nullptr, none), S_OK);
  EXPECT_FALSE(none);
  EXPECT_EQ(selection->FindValidElementForReplace(ZYLUnicodeString("Direction"), nullptr, nullptr, none), E_FAIL);
  // The paths come from new and are released by hand. The checks made after their creation are
  // EXPECT and not ASSERT, so a failing one does not leave the test before these releases.
  featureOnly->Release();
  path->Release();
}

}  // namespace inputreplacetest
