// The concrete shell's boolean services that need no cut: a one-face
// planar shell aside a box, the self-intersection check that puts the
// session back, the questions that need a composite, and a disconnection
// that has nothing to do.
#include <gtest/gtest.h>

#include <functional>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// A shell of the unit square on the plane z = 0, and optionally the unit
// square on x = 0 beside it.
struct ShellBooleanSquares {
  explicit ShellBooleanSquares(int faceCount) {
    shell = dynamic_cast<ZYLCXShell*>(faces.bodyItf->CreateShell(1)->GetImpl());
    const PlanarRing square{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    ZYLFace* floor = faces.Face(faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                                {square});
    shell->AddCellImpl(dynamic_cast<ZYLCXCell*>(floor->GetImpl()), 1);
    if (faceCount > 1) {
      ZYLFace* wall = faces.Face(
          faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), {square});
      shell->AddCellImpl(dynamic_cast<ZYLCXCell*>(wall->GetImpl()), 1);
    }
  }
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLCXShell* shell = nullptr;
};

// A one-face planar shell is aside a box its plane misses; touching or
// crossing the box, two faces, or the NoAside switch make it not aside.
TEST(CXShellBoolean, OneFacePlanarShellIsAsideABoxItsPlaneMisses) {
  const struct {
    const char* name;
    int faces;
    double zLow, zHigh;
    bool noAside;
    ZYLSubdBoolean aside;
  } rows[] = {
      {"box above the plane", 1, 1, 2, false, ZYLSubdTrue},
      {"box below the plane", 1, -3, -1, false, ZYLSubdTrue},
      {"box crossed by the plane", 1, -1, 1, false, ZYLSubdFalse},
      {"box touching the plane", 1, 0, 1, false, ZYLSubdFalse},
      {"two faces", 2, 1, 2, false, ZYLSubdFalse},
      {"switch NoAside on", 1, 1, 2, true, ZYLSubdFalse},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ShellBooleanSquares squares(row.faces);
    ZYLTrace* noAside = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchNoAside);
    const int previous = *noAside->GetOnOffPointer();
    *noAside->GetOnOffPointer() = row.noAside ? 1 : 0;
    ZYLSubdBoundingBoxXYZ box(ZYLMathBox(ZYLMathPoint(5, 5, row.zLow), ZYLMathPoint(6, 6, row.zHigh)));
    const ZYLSubdBoolean aside = squares.shell->Aside(&box);
    *noAside->GetOnOffPointer() = previous;
    EXPECT_EQ(aside, row.aside);
  }
}

// The self-intersection check runs in a scratch body and puts the active
// body back; a shell without container is refused with the session as it
// was.
TEST(CXShellBoolean, SelfIntersectionCheckPutsTheActiveBodyBack) {
  ShellBooleanSquares squares(1);
  squares.run.Get().SetActiveBody(squares.faces.body);
  ZYLSubdBoolean answer = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { answer = squares.shell->CheckSelfIntersection(nullptr, 0); }), 0u);
  EXPECT_EQ(answer, ZYLSubdFalse);
  EXPECT_EQ(squares.run.Get().GetActiveBody(), squares.faces.body);
  EXPECT_EQ(squares.run.Get().GetSubdSession(), ZYLSubdFalse);
  auto* loose = new ZYLCXShell;
  EXPECT_EQ(RaisedId([&] { loose->CheckSelfIntersection(nullptr, 0); }), ZYLSubdErrAbort);
  delete loose;
  EXPECT_EQ(squares.run.Get().GetActiveBody(), squares.faces.body);
}

// Without composite, the questions handed to it are refused.
TEST(CXShellBoolean, QuestionsForTheCompositeNeedOne) {
  ShellBooleanSquares squares(1);
  ZYLCXShell* shell = squares.shell;
  ZYLSubdArrayOccurenceP plus(1), minus(1);
  ZYLSubdArrayIntersectionSkinP skins(1);
  const struct {
    const char* name;
    std::function<void()> ask;
    uint32_t raised;
  } rows[] = {
      {"orientation", [&] { shell->CalculateOrientation(); }, ZYLSubdErrLinkBroken},
      {"position against the disconnector", [&] { shell->RetrievePositionVs3DDisconnector(); }, ZYLSubdErrLinkBroken},
      {"graph objects", [&] { shell->Create3DGraphObjects(nullptr, nullptr); }, ZYLSubdErrLinkBroken},
      {"skins", [&] { shell->RetrieveIS(skins); }, ZYLSubdErrLinkBroken},
      {"adjacent federators", [&] { shell->IdentifyAdjacentFederators(plus, minus); }, ZYLSubdErrAbort},
      {"used faces", [&] { shell->UnlinkUsedFaces(1); }, ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId(row.ask), row.raised);
  }
}

// An untouched shell disconnected without the flag stays as it is: same
// faces, no composite; the session's active shell is put back.
TEST(CXShellBoolean, UntouchedShellDisconnectedWithoutFlagIsLeftAlone) {
  ShellBooleanSquares squares(2);
  EXPECT_EQ(RaisedId([&] { squares.shell->Disconnect(0); }), 0u);
  EXPECT_EQ(squares.shell->GetNbFaces(), 2);
  EXPECT_EQ(squares.shell->GetComposite(), nullptr);
  EXPECT_EQ(squares.run.Get().GetActiveShell(), nullptr);
  EXPECT_EQ(squares.shell->EvaluateComplexity() > 0, true);
}

}  // namespace
