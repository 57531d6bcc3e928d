#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXShell.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdArray.h"
#include "ZYLSubd3DBar.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

using Link = ZYLSubdAdjacentLink;

// The triangle's shell with a second face along e0, and spare edge curves
// of e0 that belong to no face.
class EdgeCurveTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    second = body->CreateFaceInContainer();
    ZYLCXLoop* secondLoop = body->CreateLoopInContainer(1);
    second->AddBoundingCellImpl(edges[0], -1, secondLoop);
    shell->AddCellImpl(second, 1);
    inTriangle = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(face, 2));
    inSecond = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(second, 2));
    other = Of<ZYLCXBody>(factory.CreateBody());
    otherShell = other->CreateShellInContainer(3);
    previousShell = GetParameters()->GetActiveShell();
  }
  void TearDown() override {
    GetParameters()->SetActiveShell(previousShell);
    TriangleTest::TearDown();
  }
  // A twin edge curve of e0 with a known orientation against it.
  std::unique_ptr<ZYLSubdEdgeCurve> Twin(short orientation = 1) {
    auto curve = std::make_unique<ZYLSubdEdgeCurve>(ZYLSubdTrue);
    curve->SetOriVsClass(orientation);
    return curve;
  }
  ZYLCXFace* second = nullptr;
  ZYLSubdEdgeCurve* inTriangle = nullptr;
  ZYLSubdEdgeCurve* inSecond = nullptr;
  ZYLCXBody* other = nullptr;
  ZYLCXShell* otherShell = nullptr;
  ZYLCXShell* previousShell = nullptr;
};

TEST_F(EdgeCurveTest, AdjacentEdgeFromItsLinksOrTheBestCandidate) {
  ASSERT_NE(inTriangle, nullptr);
  EXPECT_EQ(inTriangle->GetAdjacentEdge(nullptr, 1), nullptr);
  EXPECT_EQ(inTriangle->GetAdjacentEdge(shell, 1), inSecond);  // built
  EXPECT_EQ(inSecond->GetAdjacentEdge(shell, 0), inTriangle);  // stored

  // In a shell of its own per row without links: the curves of e0 in class
  // order are the two uses of the fixture (outside the shell: no side in
  // it), then the uses of e0 in faces made for the row: a, b, c and the
  // probe, each the only use of its face's loop with the side it is given;
  // a face of unknown side (U) is left out of the shell. The sides are
  // read in the shell as the loops stand: turning a's loop after the faces
  // were made turns a's side.
  constexpr short U = 0;
  const struct {
    short probe, a, b;
    bool aLinked, aTurned;
    const char* expected;  // "a", "b" or "-"
  } rows[] = {
      {1, 1, -1, false, false, "b"},  // the opposite side wins over an earlier one
      {1, -1, 1, false, false, "a"},  // even over a later same-side one
      {1, 1, 1, false, false, "b"},   // else the last of known side
      {1, 1, 1, false, true, "a"},    // a's loop turned: a on the opposite side
      {-1, U, U, false, false, "-"},  // unknown sides are never taken
      {1, -1, 1, true, false, "b"},   // a candidate with a partner is passed over
  };
  for (const auto& row : rows) {
    ZYLCXShell* inShell = body->CreateShellInContainer(3);
    const auto use = [&](short side, ZYLCXEdgeDomain** loopOut = nullptr) {
      ZYLCXFace* made = body->CreateFaceInContainer();
      ZYLCXLoop* ring = body->CreateLoopInContainer(1);
      made->AddBoundingCellImpl(edges[0], side == U ? short{1} : side, ring);
      if (side != U) inShell->AddCellImpl(made, 1);
      if (loopOut) *loopOut = ring;
      return static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(made, 2));
    };
    ZYLCXEdgeDomain* aLoop = nullptr;
    ZYLSubdEdgeCurve* a = use(row.a, &aLoop);
    ZYLSubdEdgeCurve* b = use(row.b);
    ZYLSubdEdgeCurve* c = use(U);
    ZYLSubdEdgeCurve* probe = use(row.probe);
    ASSERT_TRUE(a && b && c && probe);
    if (row.aTurned) aLoop->Invert();
    if (row.aLinked) Link::Insert(a, c, inShell);
    GetParameters()->SetActiveShell(shell);
    ZYLSubdEdgeCurve* found = probe->GetAdjacentEdge(inShell, 0);
    const std::string name = found == a ? "a" : found == b ? "b" : found ? "?" : "-";
    EXPECT_EQ(name, row.expected) << row.probe << " " << row.a << " " << row.b << " " << row.aTurned;
    EXPECT_EQ(GetParameters()->GetActiveShell(), shell);  // left as found
  }
  // A use whose loop's sense is unknown has no side: passed over, not
  // raised on.
  ZYLCXShell* inShell = body->CreateShellInContainer(3);
  inShell->AddCellImpl(face, 1);
  inShell->AddCellImpl(second, 1);
  ZYLCXEdgeDomain* secondLoop = inSecond->RetrieveEdgeDomain();
  const short sense = secondLoop->GetOriVsFace();
  secondLoop->SetOriVsFace(2);
  ZYLSubdEdgeCurve* found = nullptr;
  EXPECT_EQ(RaisedId([&] { found = inTriangle->GetAdjacentEdge(inShell, 0); }), 0u);
  EXPECT_EQ(found, nullptr);
  secondLoop->SetOriVsFace(sense);
  EXPECT_EQ(inTriangle->GetAdjacentEdge(inShell, 0), inSecond);
}

// A curve of e0 on a face of another shell of the body (as when an edge
// of the other operand is merged into this one's) is no partner: a face
// alone along e0 in its own shell has no adjacent edge there, though the
// triangle's uses lie on both sides; the triangle's pair is unchanged.
TEST_F(EdgeCurveTest, AdjacentEdgeLiesInTheShellAsked) {
  ZYLCXFace* apartFace = body->CreateFaceInContainer();
  ZYLCXLoop* apartLoop = body->CreateLoopInContainer(1);
  apartFace->AddBoundingCellImpl(edges[0], 1, apartLoop);
  ZYLCXShell* apart = body->CreateShellInContainer(3);
  apart->AddCellImpl(apartFace, 1);
  auto* inApart = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(apartFace, 2));
  ASSERT_NE(inApart, nullptr);
  ASSERT_EQ(inTriangle->GetSide(shell, 0) * inSecond->GetSide(shell, 0), -1);
  EXPECT_EQ(inApart->GetAdjacentEdge(apart, 0), nullptr);
  EXPECT_EQ(inTriangle->GetAdjacentEdge(shell, 0), inSecond);
  EXPECT_EQ(inSecond->GetAdjacentEdge(shell, 0), inTriangle);
}

TEST_F(EdgeCurveTest, CheckSwitchRefusesALinkOutsideItsShell) {
  ZYLTrace* check = GetSubdDebug()->GetTrace(ZYLSubdDebug::SwitchCheck);
  const int previous = *check->GetOnOffPointer();
  *check->GetOnOffPointer() = 1;
  EXPECT_EQ(inTriangle->GetAdjacentEdge(shell, 1), inSecond);
  Link::Insert(inTriangle, inSecond, otherShell);
  const char* kind = nullptr;
  uint32_t id = 0;
  std::string said;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    id = RaisedId([&] { inTriangle->GetAdjacentEdge(otherShell, 0); }, &kind);
    said = out.text.str();
  }
  *check->GetOnOffPointer() = previous;
  EXPECT_EQ(id, 0x20009u);
  EXPECT_STREQ(kind, "ZYLSubdCheckIntError");
  EXPECT_EQ(said, " WRONG Adjacent Links (Bad Shell)\n");
}

TEST_F(EdgeCurveTest, TwinOnlyOperationsRefusePlainCurves) {
  ZYLSubdEdgeCurve plain;
  ZYLSubdBoolean orientation = ZYLSubdTrue;
  const std::function<void()> calls[] = {
      [&] { plain.GetLeft(); },
      [&] { plain.SetRight(nullptr); },
      [&] { plain.GetTwin(); },
      [&] { plain.LinkTwin(nullptr); },
      [&] { plain.SetPositionVs3DDisconnector(ZYLSubdPosIn); },
      [&] { plain.GetInter(); },
      [&] { plain.RetrieveLeft(orientation); },
      [&] { plain.Retrieve3DDisconnector(); },
      [&] { plain.IsToSimplify(); },
      [&] { plain.Link3DConnector(nullptr); },
      [&] { plain.CopyIntersectionLinks(nullptr, ZYLSubdTrue); },
  };
  for (const auto& call : calls) EXPECT_EQ(RaisedId(call), ZYLSubdErrLinkBroken);
  EXPECT_EQ(orientation, ZYLSubdTrue);
  // Its own answers without twin data.
  EXPECT_EQ(plain.RetrieveShared(), nullptr);
  EXPECT_EQ(RaisedId([&] { plain.BuildScar(); }), 0u);
  EXPECT_EQ(RaisedId([] { ZYLSubdEdgeCurve bad(ZYLSubdFalse); }), ZYLSubdErrInvalidBoolean);
  ZYLSubdEdgeCurve twin(ZYLSubdTrue);
  ASSERT_NE(twin.GetTwinData(), nullptr);
  EXPECT_EQ(twin.GetTwinData()->GetEdgeCurve(), &twin);
  EXPECT_EQ(twin.IsModifiable(), ZYLSubdTrue);
  EXPECT_EQ(twin.IsToSimplify(), ZYLSubdTrue);
  EXPECT_EQ(twin.GetPositionVs3DDisconnector(), ZYLSubdPosUnset);
  plain.BecomeTwin();
  EXPECT_NE(plain.GetTwinData(), nullptr);
}

TEST_F(EdgeCurveTest, LinkTwinIsMutualAndChecksBeforeChanging) {
  auto a = Twin(), b = Twin(), c = Twin();
  a->SetClass(edges[0]);
  a->LinkTwin(b.get());
  EXPECT_EQ(a->GetTwin(), b.get());
  EXPECT_EQ(b->GetTwin(), a.get());
  EXPECT_EQ(b->GetClass(), edges[0]);  // the lone concrete edge is shared
  a->LinkTwin(c.get());
  EXPECT_EQ(b->GetTwin(), nullptr);
  EXPECT_EQ(c->GetTwin(), a.get());
  a->LinkTwin(nullptr);
  EXPECT_EQ(a->GetTwin(), nullptr);
  EXPECT_EQ(c->GetTwin(), nullptr);

  // Refusals: another concrete edge, an unknown orientation, a plain curve.
  auto d = Twin(), e = Twin(2);
  d->SetClass(edges[1]);
  a->LinkTwin(b.get());
  ZYLSubdEdgeCurve plain;
  for (ZYLSubdEdgeCurve* refused : {d.get(), e.get(), &plain, a.get()}) {
    EXPECT_EQ(RaisedId([&] { a->LinkTwin(refused); }), ZYLSubdErrAbort);
    EXPECT_EQ(a->GetTwin(), b.get());
    EXPECT_EQ(b->GetTwin(), a.get());
  }
  EXPECT_EQ(e->GetClass(), nullptr);
}

TEST_F(EdgeCurveTest, IsolateChecksBackLinksThenClearsEveryLink) {
  auto owner = std::make_unique<ZYLSubdEdgeCurve>();
  owner->SetOriVsClass(1);
  owner->SetClass(edges[0]);
  EXPECT_EQ(edges[0]->GetIsScar(), ZYLSubdFalse);
  owner->BecomeTwin();  // the twin data marks the concrete edge as a scar
  EXPECT_EQ(edges[0]->GetIsScar(), ZYLSubdTrue);
  auto left = Twin(), right = Twin(), twin = Twin();
  owner->LinkTwin(twin.get());
  owner->SetLeft(left.get());
  owner->SetRight(right.get());
  left->SetRight(owner.get());
  // A right curve that does not name it back: refused, nothing changed.
  EXPECT_EQ(RaisedId([&] { owner->GetTwinData()->Isolate(); }), ZYLSubdErrAbort);
  EXPECT_EQ(left->GetRight(), owner.get());
  EXPECT_EQ(twin->GetTwin(), owner.get());
  EXPECT_EQ(edges[0]->GetIsScar(), ZYLSubdTrue);

  right->SetLeft(owner.get());
  owner->GetTwinData()->Isolate();
  EXPECT_EQ(left->GetRight(), nullptr);
  EXPECT_EQ(right->GetLeft(), nullptr);
  EXPECT_EQ(twin->GetTwin(), nullptr);
  EXPECT_EQ(owner->GetLeft(), nullptr);
  EXPECT_EQ(owner->GetRight(), nullptr);
  EXPECT_EQ(owner->GetTwin(), nullptr);
  EXPECT_EQ(edges[0]->GetIsScar(), ZYLSubdFalse);

  // The curve's own isolation drops its twin data.
  owner->LinkTwin(twin.get());
  owner->Isolate();
  EXPECT_EQ(owner->GetTwinData(), nullptr);
  EXPECT_EQ(twin->GetTwin(), nullptr);
}

TEST_F(EdgeCurveTest, LeftAndRightWithTheirOrientation) {
  auto owner = Twin(-1), side = Twin(1), unknown = Twin(2);
  ZYLSubdBoolean orientation = ZYLSubdTrue;
  EXPECT_EQ(owner->RetrieveLeft(orientation), nullptr);
  EXPECT_EQ(orientation, ZYLSubdUnset);
  owner->SetLeft(side.get());
  EXPECT_EQ(owner->RetrieveLeft(orientation), side.get());
  EXPECT_EQ(orientation, ZYLSubdFalse);
  owner->SetRight(unknown.get());
  EXPECT_EQ(RaisedId([&] { owner->RetrieveRight(orientation); }), ZYLSubdErrInvalidBoolean);
  ZYLSubdBoundingEdge *left = nullptr, *right = nullptr;
  owner->GetTwinData()->RetrieveLeftRight(nullptr, left, right, 0);
  EXPECT_EQ(left, side.get());
  EXPECT_EQ(right, unknown.get());
}

TEST_F(EdgeCurveTest, ClonesKeepOrientationDomainAndTwinness) {
  inTriangle->SetOriVsClass(1);
  std::unique_ptr<ZYLSubdOccurence> plainClone(inTriangle->CloneSelf());
  auto* plain = dynamic_cast<ZYLSubdEdgeCurve*>(plainClone.get());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetTwinData(), nullptr);
  EXPECT_EQ(plain->IsModifiable(), ZYLSubdTrue);
  EXPECT_EQ(plain->GetSupportCurve(), inTriangle->GetSupportCurve());
  EXPECT_EQ(plain->RetrieveEdgeDomain(), inTriangle->RetrieveEdgeDomain());
  EXPECT_EQ(plain->GetOriVsEdgeDomain(), inTriangle->GetOriVsEdgeDomain());

  auto twin = Twin(-1);
  twin->SetPositionVs3DDisconnector(ZYLSubdPosOut);
  std::unique_ptr<ZYLSubdOccurence> twinClone(twin->CloneSelf());
  auto* copy = dynamic_cast<ZYLSubdEdgeCurve*>(twinClone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetTwinData(), nullptr);
  EXPECT_EQ(copy->GetOriVsClass(), -1);
  EXPECT_EQ(copy->GetPositionVs3DDisconnector(), ZYLSubdPosOut);
}

TEST_F(EdgeCurveTest, DeletedTwinIsForgotten) {
  auto a = Twin();
  auto b = Twin();
  a->LinkTwin(b.get());
  b.reset();
  EXPECT_EQ(a->GetTwin(), nullptr);
}

TEST_F(EdgeCurveTest, PlainPositionAgainstThe3DDisconnector) {
  ZYLSubdEdgeCurve classless;
  EXPECT_EQ(RaisedId([&] { classless.RetrievePositionVs3DDisconnector(); }), ZYLSubdErrAbort);
  GetParameters()->SetActiveShell(nullptr);
  EXPECT_EQ(RaisedId([&] { inTriangle->RetrievePositionVs3DDisconnector(); }), ZYLSubdErrAbort);
  // A shell of the body without links, where no other use has a known side.
  ZYLCXShell* empty = body->CreateShellInContainer(3);
  GetParameters()->SetActiveShell(empty);
  EXPECT_EQ(inTriangle->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnknown);
  edges[0]->SetIsScar(ZYLSubdTrue);
  GetParameters()->SetActiveShell(nullptr);
  EXPECT_EQ(inTriangle->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnknown);
  edges[0]->SetIsScar(ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { inTriangle->RetrievePositionVs3DDisconnector(); }), ZYLSubdErrInvalidBoolean);
}

TEST_F(EdgeCurveTest, WallsBetweenTwoShells) {
  ZYLSubdFace* triangle = inTriangle->ReturnLoop()->RetrieveFace();
  ASSERT_NE(triangle, nullptr);
  ZYLCXShell* const left = triangle->GetLeftShell();
  ZYLCXShell* const right = triangle->GetRightShell();
  // Without shells: nothing to log against, no wall.
  triangle->SetShells(nullptr, nullptr);
  EXPECT_EQ(inTriangle->MustBeLogged(), ZYLSubdTrue);
  EXPECT_EQ(inTriangle->WallLimits(nullptr), ZYLSubdFalse);
  EXPECT_EQ(inTriangle->GetTwinData(), nullptr);
  // The triangle between shell (where inSecond joins it) and otherShell
  // (where nothing does).
  triangle->SetShells(shell, otherShell);
  Link::Insert(inTriangle, inSecond, shell);
  EXPECT_EQ(inTriangle->MustBeLogged(), ZYLSubdFalse);
  inSecond->BecomeTwin();
  inSecond->SetPositionVs3DDisconnector(ZYLSubdPosIn);
  // Walls from the other curve's shells as well as from its own.
  EXPECT_EQ(inSecond->WallLimits(inTriangle), ZYLSubdTrue);
  ASSERT_NE(inTriangle->GetTwinData(), nullptr);
  EXPECT_EQ(inTriangle->GetPositionVs3DDisconnector(), ZYLSubdPosUnknown);
  EXPECT_EQ(inSecond->GetPositionVs3DDisconnector(), ZYLSubdPosIn);  // a twin already
  triangle->SetShells(left, right);
}

TEST_F(EdgeCurveTest, ScarsAndIncidentSkinsWithoutSkins) {
  ZYLSubdEdgeCurve classless;
  ZYLSubdArrayIntersectionSkinP skins;
  ZYLSubdArray3DBarP bars;
  EXPECT_EQ(RaisedId([&] { classless.RetrieveIncidentISs(skins); }), ZYLSubdErrLinkBroken);
  EXPECT_EQ(RaisedId([&] { classless.RetrieveIncident3DBars(bars); }), ZYLSubdErrLinkBroken);
  // No curve of e0 is shared: the empty lists are exactly its incident ones.
  EXPECT_EQ(inTriangle->BelongsToIncidentISs(skins), inTriangle);
  EXPECT_EQ(inTriangle->BelongsToIncidentScars(bars), inTriangle);
  // A plain curve is in no scar.
  ZYLSubdBoolean simplify = ZYLSubdUnset;
  EXPECT_EQ(inTriangle->RemoveFromScar(nullptr, simplify), 0);
  EXPECT_EQ(simplify, ZYLSubdUnset);
  EXPECT_EQ(RaisedId([&] { inTriangle->CleanScar(nullptr); }), ZYLSubdErrAbort);
  // A scar needs a skin: refused before the curve changes.
  EXPECT_EQ(RaisedId([&] { inTriangle->AddInScar(nullptr, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(inTriangle->GetTwinData(), nullptr);
  // Without a journal the scar dump says only that.
  std::string said;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    inTriangle->DumpScarEdges();
    said = out.text.str();
  }
  EXPECT_EQ(said, "CZYLSubdEdgeCurve::DumpScarEdges()  NON EXECUTE CAR PAS DE JOURNAL TOPOLOGIQUE \n");
  EXPECT_EQ(RaisedId([&] { classless.RetrieveOriginatingFace(); }), ZYLSubdErrLinkBroken);
}

// The position a face surface asks of an edge curve: a plain piece lies
// on no cut of the face, so out; a plain piece with a confused edge has no
// answer; a twin answers through its intersection edge (none: 0x2000c).
TEST_F(EdgeCurveTest, PositionAskedByAFaceSurface) {
  ZYLSubdFaceSurface* surface = face->GetSubdFace();
  ASSERT_NE(surface, nullptr);
  ZYLSubdPosition position = ZYLSubdPosUnset;
  surface->AskForPosition(inTriangle, position);
  EXPECT_EQ(position, ZYLSubdPosOut);
  EXPECT_EQ(inTriangle->IsPositionnedByFaceSurface(surface), ZYLSubdPosOut);
  ZYLSubdEdgeCurve confused;
  inTriangle->SetConfusedEdge(&confused);
  EXPECT_EQ(RaisedId([&] { inTriangle->IsAskedForPositionByFaceSurface(surface); }), ZYLSubdErrLinkBroken);
  inTriangle->SetConfusedEdge(nullptr);
  const std::unique_ptr<ZYLSubdEdgeCurve> twin = Twin();
  EXPECT_EQ(RaisedId([&] { twin->IsAskedForPositionByFaceSurface(surface); }), ZYLSubdErrLinkBroken);
}

TEST_F(EdgeCurveTest, ScarOfASkin) {
  ZYLSubdIntersectionSkin skin;
  ZYLSubdIntersectionSkin other;
  // Joining the scar makes the curve a twin with the given flag.
  inTriangle->AddInScar(&skin, ZYLSubdFalse);
  ASSERT_NE(inTriangle->GetTwinData(), nullptr);
  EXPECT_EQ(inTriangle->IsToSimplify(), ZYLSubdFalse);
  ASSERT_EQ(skin.GetScar().GetCount(), 1);
  EXPECT_EQ(skin.GetScar()[0], inTriangle);
  // Shared with the skin: its incident skins, and 3D bars once it has one.
  inTriangle->SetShared(&skin);
  ZYLSubdArrayIntersectionSkinP skins;
  inTriangle->RetrieveIncidentISs(skins);
  ASSERT_EQ(skins.GetCount(), 1);
  EXPECT_EQ(skins[0], &skin);
  ZYLSubdArray3DBarP bars;
  inTriangle->RetrieveIncident3DBars(bars);
  EXPECT_EQ(bars.GetCount(), 0);
  ZYLSubd3DBar bar;
  skin.Link3DBar(&bar, ZYLSubdTrue);
  inTriangle->RetrieveIncident3DBars(bars);
  inTriangle->RetrieveIncident3DBars(bars);
  ASSERT_EQ(bars.GetCount(), 1);
  EXPECT_EQ(bars[0], &bar);
  EXPECT_EQ(inTriangle->BelongsToIncidentScars(bars), inTriangle);
  skin.Unlink3DBar(&bar);
  EXPECT_EQ(bar.GetIntersectionSkin(), nullptr);
  // Another skin's removal is refused; this one's answers 1, then 0.
  ZYLSubdBoolean simplify = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { inTriangle->RemoveFromScar(&other, simplify); }), ZYLSubdErrAbort);
  EXPECT_EQ(skin.GetScar().GetCount(), 1);
  EXPECT_EQ(inTriangle->RemoveFromScar(&skin, simplify), 1);
  EXPECT_EQ(simplify, ZYLSubdFalse);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  EXPECT_EQ(inTriangle->RemoveFromScar(&skin, simplify), 0);
  // Cleaning the scar: a twin not in it is refused; in it, it leaves it.
  EXPECT_EQ(RaisedId([&] { inTriangle->CleanScar(&skin); }), ZYLSubdErrAbort);
  inTriangle->AddInScar(&skin, ZYLSubdTrue);
  inTriangle->CleanScar(&skin);
  EXPECT_EQ(skin.GetScar().GetCount(), 0);
  inTriangle->CleanTwin(ZYLSubdFalse);
  EXPECT_EQ(inTriangle->GetTwinData(), nullptr);
}

TEST_F(EdgeCurveTest, BorderAndFlattenedFace) {
  ZYLSubdFace* triangle = inTriangle->ReturnLoop()->RetrieveFace();
  ASSERT_NE(triangle, nullptr);
  EXPECT_EQ(inTriangle->RetrieveBorder(), inTriangle);
  EXPECT_EQ(inTriangle->RetrieveOriVsLimit(), ZYLSubdTrue);
  EXPECT_EQ(inTriangle->NeedCleanTwin(), ZYLSubdTrue);
  ZYLSubdArrayBoundingEdgeP borders;
  inSecond->RetrieveBorderInRef(triangle, &borders);
  EXPECT_EQ(borders.GetCount(), 0);
  inTriangle->RetrieveBorderInRef(triangle, &borders);
  ASSERT_EQ(borders.GetCount(), 1);
  EXPECT_EQ(borders[0], inTriangle);
  // Each flattened edge counts once; the count never goes below 0 nor past
  // 128, and a refusal keeps it.
  const int16_t before = triangle->GetNbFlatten();
  inTriangle->SetFlattenedContainerFace(ZYLSubdTrue);
  EXPECT_EQ(triangle->GetFlattened(), ZYLSubdTrue);
  inTriangle->SetFlattenedContainerFace(ZYLSubdFalse);
  EXPECT_EQ(triangle->GetNbFlatten(), before);
  triangle->SetNbFlatten(0);
  EXPECT_EQ(RaisedId([&] { inTriangle->SetFlattenedContainerFace(ZYLSubdFalse); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { inTriangle->SetFlattenedContainerFace(ZYLSubdUnset); }), ZYLSubdErrAbort);
  triangle->SetNbFlatten(128);
  EXPECT_EQ(RaisedId([&] { inTriangle->SetFlattenedContainerFace(ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(triangle->GetNbFlatten(), 128);
  triangle->SetNbFlatten(before);
  ZYLSubdEdgeCurve alone;
  EXPECT_EQ(RaisedId([&] { alone.SetFlattenedContainerFace(ZYLSubdTrue); }), ZYLSubdErrAbort);
  ZYLMathPoint point;
  ZYLSubdBoolean found = ZYLSubdUnset;
  alone.EvaluateXYZPointOutOfScar(point, found);
  EXPECT_EQ(found, ZYLSubdFalse);
}

// An edge that records what an edge curve asks of it.
class TestEdgeCurveTwinsPartner : public ZYLSubdEdge {
 public:
  ZYLSubdBoolean ConfusionIsCalculatedOnEdge(ZYLSubdEdge* asker, ZYLPointOnEdgeCurve* first,
                                             ZYLPointOnEdgeCurve* second, ZYLPointOnEdgeCurve* third,
                                             ZYLPointOnEdgeCurve* fourth, ZYLSubdIntersectionVertex* vertex,
                                             ZYLSubdConfusionLimitType type, ZYLSubdIntersectionVertex*& end,
                                             ZYLPointOnEdgeCurve*& firstDistance,
                                             ZYLPointOnEdgeCurve*& secondDistance, ZYLSubdBoolean& flag) override {
    asked = asker;
    points[0] = first, points[1] = second, points[2] = third, points[3] = fourth;
    from = vertex;
    askedType = type;
    end = answerEnd;
    firstDistance = distances[0];
    secondDistance = distances[1];
    flag = ZYLSubdFalse;
    return ZYLSubdTrue;
  }
  ZYLSubdPosition IsPositionnedByEdgeCurve(ZYLSubdOccurence* by) override {
    asked = by;
    return ZYLSubdPosOut;
  }
  void IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override {
    mine = this;
    its = by;
  }
  ZYLSubdOccurence* asked = nullptr;
  ZYLPointOnEdgeCurve* points[4] = {};
  ZYLPointOnEdgeCurve* distances[2] = {};
  ZYLSubdIntersectionVertex* from = nullptr;
  ZYLSubdIntersectionVertex* answerEnd = nullptr;
  ZYLSubdConfusionLimitType askedType = ZYLSubdConfusionLimitUnset;
};

TEST_F(EdgeCurveTest, TheOtherEdgeComputesWithRolesExchanged) {
  TestEdgeCurveTwinsPartner partner;
  auto* p = reinterpret_cast<ZYLPointOnEdgeCurve*>(&partner);  // distinct tokens, never read
  ZYLPointOnEdgeCurve* points[4] = {p, p + 1, p + 2, p + 3};
  partner.distances[0] = p + 4;
  partner.distances[1] = p + 5;
  ZYLSubdIntersectionVertex start, startTwin, end, endTwin;
  start.SetInter(&startTwin);
  end.SetInter(&endTwin);
  partner.answerEnd = &end;
  ZYLSubdIntersectionVertex* found = nullptr;
  ZYLPointOnEdgeCurve *d1 = nullptr, *d2 = nullptr;
  ZYLSubdBoolean flag = ZYLSubdUnset;
  EXPECT_EQ(inTriangle->CalculateConfusion(&partner, points[0], points[1], points[2], points[3], &start,
                                           ZYLSubdConfusionLimitMinusPlus, found, d1, d2, flag),
            ZYLSubdTrue);
  EXPECT_EQ(partner.asked, inTriangle);
  EXPECT_EQ(partner.points[0], points[2]);
  EXPECT_EQ(partner.points[1], points[3]);
  EXPECT_EQ(partner.points[2], points[0]);
  EXPECT_EQ(partner.points[3], points[1]);
  EXPECT_EQ(partner.from, &startTwin);
  EXPECT_EQ(partner.askedType, ZYLSubdConfusionLimitTypeSwap(ZYLSubdConfusionLimitMinusPlus));
  EXPECT_EQ(found, &endTwin);
  EXPECT_EQ(d1, partner.distances[1]);
  EXPECT_EQ(d2, partner.distances[0]);
  EXPECT_EQ(flag, ZYLSubdFalse);
  // Position and smartification ask the other occurrence.
  ZYLSubdPosition position = ZYLSubdPosUnset;
  inTriangle->Position(&partner, position);
  EXPECT_EQ(position, ZYLSubdPosOut);
  ZYLSubdOccurence *mine = nullptr, *its = nullptr;
  inTriangle->Smartify(&partner, mine, its);
  EXPECT_EQ(mine, inTriangle);
  EXPECT_EQ(its, &partner);
  inTriangle->Smartify(inSecond, mine, its);
  EXPECT_EQ(mine, inTriangle);
  EXPECT_EQ(its, inSecond);
  for (ZYLSubdIntersectionVertex* v : {&start, &startTwin, &end, &endTwin}) v->SetInter(nullptr);
}

}  // namespace
