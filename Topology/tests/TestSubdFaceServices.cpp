// The subdivision face's services on the square [0, 10]^2 with the hole
// [2, 4]^2 and on a face without loops: the work handed to the loops, the
// operations a plain face refuses, the touched state, the pick mark, the
// complexity and the debug output.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const PlanarRing SubdFaceServicesOuter{1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
const PlanarRing SubdFaceServicesHole{-1, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}};

class SubdFaceServicesTest : public ::testing::Test {
 protected:
  ZYLSubdFace* Square() {
    ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLFace* face = faces.Face(plane, {SubdFaceServicesOuter, SubdFaceServicesHole});
    return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace();
  }
  static ZYLCXEdgeDomain* Loop(ZYLSubdFace* face, int32_t i) { return face->GetDomains()[i]->CastToLoop(); }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLSubdFace bare;  // a plain face: no class, no surface, no loop
};

TEST_F(SubdFaceServicesTest, WorkHandedToTheLoops) {
  // A face without domains refuses the marked operations at once and has
  // nothing to hand over for the others. A face with loops hands each one
  // to every loop: the coupling of an untouched square and the display do
  // nothing, flattening waits (0x20011); the answers of the loops' cut
  // operations are theirs (not read here).
  struct Case {
    const char* name;
    std::function<void(ZYLSubdFace*)> run;
    uint32_t withoutDomains;
    std::optional<uint32_t> withLoops;
  };
  const std::vector<Case> cases = {
      {"Flatten", [](ZYLSubdFace* f) { f->Flatten(); }, ZYLSubdErrAbort, 0},
      {"AdjacentDisconnectBoundary", [](ZYLSubdFace* f) { f->AdjacentDisconnectBoundary(); }, ZYLSubdErrAbort, {}},
      {"AdjacentReport", [](ZYLSubdFace* f) { f->AdjacentReport(nullptr, nullptr); }, ZYLSubdErrAbort, 0},
      {"CleanBoundaryTwin", [](ZYLSubdFace* f) { f->CleanBoundaryTwin(ZYLSubdTrue); }, ZYLSubdErrAbort, {}},
      {"CleanBoundaryOfBoundaryTwin", [](ZYLSubdFace* f) { f->CleanBoundaryOfBoundaryTwin(); }, ZYLSubdErrAbort, {}},
      {"CalculateTouched", [](ZYLSubdFace* f) { f->CalculateTouched(); }, ZYLSubdErrAbort, {}},
      {"DisconnectBoundary", [](ZYLSubdFace* f) { f->DisconnectBoundary(); }, 0, {}},
      {"UpdateRefToVertices", [](ZYLSubdFace* f) { f->UpdateRefToVertices(); }, 0, {}},
      {"UpdateMacroPoints", [](ZYLSubdFace* f) { f->UpdateMacroPoints(); }, 0, {}},
      {"Visu", [](ZYLSubdFace* f) { f->Visu(1, 2, 3); }, 0, 0},
  };
  ZYLSubdFace* square = Square();
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedId([&] { c.run(&bare); }), c.withoutDomains) << c.name;
    if (c.withLoops) {
      EXPECT_EQ(RaisedId([&] { c.run(square); }), *c.withLoops) << c.name;
    }
  }
}

TEST_F(SubdFaceServicesTest, VisuSwitchesImplicitEventsBackOff) {
  const int before = ZYLKRNDebug::EventsOnImplicit();
  EXPECT_EQ(RaisedId([&] { Square()->Visu(0, 0, 15); }), 0u);
  EXPECT_EQ(ZYLKRNDebug::EventsOnImplicit(), before);
}

TEST_F(SubdFaceServicesTest, OperationsOfOtherKindsOfFace) {
  struct Case {
    const char* name;
    std::function<void(ZYLSubdFace*)> run;
    uint32_t id;
  };
  const std::vector<Case> cases = {
      {"RetrieveTransfo2D", [](ZYLSubdFace* f) { f->RetrieveTransfo2D(); }, ZYLSubdErrVirtualMethodCallIllegal},
      {"ReportConfusedFace", [](ZYLSubdFace* f) { f->ReportConfusedFace(nullptr); }, ZYLSubdErrVirtualMethodCallIllegal},
      {"BuildCutEdges", [](ZYLSubdFace* f) { f->BuildCutEdges(nullptr, nullptr, nullptr); },
       ZYLSubdErrVirtualMethodCallIllegal},
      {"CloneBoundary", [](ZYLSubdFace* f) { f->CloneBoundary(); }, ZYLSubdErrVirtualMethodCallIllegal},
      {"CloseBoundary", [](ZYLSubdFace* f) { f->CloseBoundary(); }, ZYLSubdErrCopyOrEqualOpIllegal},
      {"UnsetCutting", [](ZYLSubdFace* f) { f->UnsetCutting(); }, ZYLSubdErrVirtualMethodCallIllegal},
  };
  // A plain subdivision face; the face surface has its own CloneBoundary,
  // CloseBoundary and BuildCutEdges.
  for (const Case& c : cases) EXPECT_EQ(RaisedId([&] { c.run(&bare); }), c.id) << c.name;
}

TEST_F(SubdFaceServicesTest, UntouchClearsTheTouchedLoops) {
  ZYLSubdFace* square = Square();
  Loop(square, 1)->SetTouched(1);
  ASSERT_EQ(square->IsTouched(), ZYLSubdTrue);
  square->Untouch();
  EXPECT_EQ(Loop(square, 0)->ZYLKRNObject::IsTouched(), 0);
  EXPECT_EQ(Loop(square, 1)->ZYLKRNObject::IsTouched(), 0);
  EXPECT_EQ(square->IsTouched(), ZYLSubdFalse);
  EXPECT_NO_THROW(bare.Untouch());
}

TEST_F(SubdFaceServicesTest, HighlightTogglesThePickMarkOfTheClass) {
  ZYLSubdFace* square = Square();
  ZYLCXCell* face = square->GetClass();
  ASSERT_EQ(face->IsPickable(), 1);
  square->Highlight();
  EXPECT_EQ(face->IsPickable(), 0);
  square->Unhighlight();
  EXPECT_EQ(face->IsPickable(), 1);
  EXPECT_EQ(RaisedId([&] { bare.Highlight(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { bare.Unhighlight(); }), ZYLSubdErrAbort);
}

TEST_F(SubdFaceServicesTest, ComplexityNeedsTheSurfaceAndTheLoops) {
  EXPECT_EQ(RaisedId([&] { bare.EvaluateComplexity(); }), ZYLSubdErrAbort);
  EXPECT_EQ(bare.GetSurface(), nullptr);
  ZYLPlane* plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLSubdFace lone(plane);
  EXPECT_EQ(lone.GetSurface(), plane);
  EXPECT_EQ(lone.EvaluateComplexity(), 1);  // one patch, no loop
  // The patch, then one span for each side of the square and of the hole.
  EXPECT_EQ(Square()->EvaluateComplexity(), 9);
}

TEST_F(SubdFaceServicesTest, VisuFaceDrawsTheBoxThenFlushesItsColour) {
  constexpr int colour = 4;
  ZYLSubdFace* square = Square();
  // A bad colour refuses before the box is computed.
  EXPECT_EQ(RaisedId([&] { square->VisuFace("bad", 10, 1, 2, 3); }), ZYLSubdErrAbort);
  EXPECT_EQ(Loop(square, 0)->HasAlreadyBox(), nullptr);
  GetVisuGarbage(colour)->Add(factory.CreateCartesianPoint(ZYLMathPoint(1, 2, 3)));
  square->VisuFace("square", colour, 1, 2, 3);
  EXPECT_EQ(GetVisuGarbage(colour)->GetCount(), 0);
  EXPECT_NE(Loop(square, 0)->HasAlreadyBox(), nullptr);  // the outer loop keeps the box
  EXPECT_EQ(square->GetBox(), nullptr);
  // Without loop there is no box to show.
  EXPECT_EQ(RaisedId([&] { bare.VisuFace("bare", colour, 1, 2, 3); }), ZYLSubdErrAbort);
}

TEST_F(SubdFaceServicesTest, DumpNamesTheFaceThenItsLoops) {
  ZYLSubdFace* square = Square();
  std::ostringstream address;
  address << "Face=" << static_cast<const void*>(square) << "\n";
  OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
  square->DumpSubd();
  const std::string text = capture.text.str();
  EXPECT_EQ(text.rfind(address.str(), 0), 0u);
  EXPECT_GT(text.size(), address.str().size());  // the two loops follow
}

}  // namespace
