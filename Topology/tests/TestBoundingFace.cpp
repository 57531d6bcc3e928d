// The bounding face on the unit cube (one shell using the six faces):
// common shells, the deletion journal item, the left and right shell
// update, federators, adjacency, isolation and check, the inventory line,
// and the loops' work against a shared skin.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TestCubeFixture.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

class BoundingFaceTest : public CubeTest {
 protected:
  BoundingFaceTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    run.Get().SetActiveBody(cube->body);
  }
  ZYLSubdFaceSurface* Face(int f) { return cube->faces[f]->GetSubdFace(); }
  // The orientation of face f in shell (0 when the shell does not use it).
  short UseOf(int f, ZYLCXShell* shell) {
    const ZYLCXUpwardFace& uses = Face(f)->GetShellUses();
    for (int32_t i = 0; i < uses.Size(); ++i) {
      short orientation = 0;
      if (uses.Access(i, orientation) == shell) return orientation;
    }
    return 0;
  }
  ZYLSubdParametersScope run;
};

TEST_F(BoundingFaceTest, CommonShellsAreCountedAndTheLastIsGiven) {
  ZYLCXShell* found = nullptr;
  EXPECT_EQ(Face(0)->RetrieveCommonShell(Face(1), found), 1);
  EXPECT_EQ(found, cube->shell);
  // A second shell using faces 0 and 2 (not 1).
  ZYLCXShell* extra = cube->body->CreateShellInContainer(1);
  extra->AddFace(cube->faces[0], ZYLSubdTrue);
  extra->AddFace(cube->faces[2], ZYLSubdFalse);
  found = nullptr;
  EXPECT_EQ(Face(0)->RetrieveCommonShell(Face(2), found), 2);
  EXPECT_EQ(found, extra);
  found = nullptr;
  EXPECT_EQ(Face(2)->RetrieveCommonShell(Face(1), found), 1);
  EXPECT_EQ(found, cube->shell);
  // No common shell leaves the output as it was.
  ZYLSubdBoundingFace alone;
  found = cube->shell;
  EXPECT_EQ(alone.RetrieveCommonShell(Face(0), found), 0);
  EXPECT_EQ(Face(0)->RetrieveCommonShell(&alone, found), 0);
  EXPECT_EQ(found, cube->shell);
  EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveCommonShell(nullptr, found); }), ZYLSubdErrAbort);
}

TEST_F(BoundingFaceTest, DeletionIsJournalledOnlyWhileFacesAre) {
  ZYLKRNJournalList journal;
  ZYLSubdArrayOccurenceP occurrences(1);
  // (journal set, face journalling, items after the call)
  const struct {
    bool journal;
    ZYLSubdBoolean journalling;
    int items;
  } rows[] = {{false, ZYLSubdTrue, 0}, {true, ZYLSubdFalse, 0}, {true, ZYLSubdTrue, 1}};
  for (const auto& row : rows) {
    run.Get().SetJournal(row.journal ? &journal : nullptr);
    run.Get().SetFaceJournalling(row.journalling);
    Face(3)->LogInJournal(cube->body, 99, occurrences);
    EXPECT_EQ(journal.GetNumberOfEntries(), row.items) << row.journal << " " << row.journalling;
  }
  run.Get().SetJournal(nullptr);
  ZYLKRNJournalItem* item = journal.GetEntry(0)->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 26);  // whatever type was given
  ASSERT_EQ(item->GetOldObjects().Size(), 1);
  EXPECT_EQ(item->GetOldObjects()[1], cube->faces[3]->GetCellInterface());
  EXPECT_EQ(item->GetNewObjects().Size(), 0);
  // A face without class has nothing to report.
  run.Get().SetJournal(&journal);
  ZYLSubdBoundingFace bare;
  bare.LogInJournal(cube->body, 26, occurrences);
  run.Get().SetJournal(nullptr);
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
}

TEST_F(BoundingFaceTest, LeftAndRightShellFollowTheUseAndTheMode) {
  const short use = UseOf(0, cube->shell);
  ASSERT_TRUE(use == 1 || use == -1);
  ZYLSubdBoundingFace* face = Face(0);
  // The side the face's use puts the shell on, and the other side.
  auto side = [&] { return use == 1 ? face->GetLeftShell() : face->GetRightShell(); };
  auto other = [&] { return use == 1 ? face->GetRightShell() : face->GetLeftShell(); };
  auto place = [&](ZYLCXShell* shell) {
    if (use == 1) face->SetLeftShell(shell);
    else face->SetRightShell(shell);
  };
  const char* text = use == 1 ? "<*** ZYLSubdBoundingFace::UpdateLeftShell() ambiguity"
                              : "<*** ZYLSubdBoundingFace::UpdateRightShell() ambiguity";
  ZYLCXShell* previous = cube->body->CreateShellInContainer(1);
  // (side already set, mode, error, shell on the side afterwards, line printed)
  const struct {
    bool set;
    int mode;
    uint32_t error;
    bool replaced;
    bool printed;
  } rows[] = {{false, 0, 0, true, false}, {true, 0, 0, false, false}, {true, 2, 0, true, true},
              {true, 1, ZYLSubdErrLinkBroken, false, false}, {false, 1, 0, true, false}};
  for (const auto& row : rows) {
    face->SetShells(nullptr, nullptr);
    if (row.set) place(previous);
    std::string said;
    {
      OutputCapture out(ZYLKRNOutput::GetDebugOutput());
      EXPECT_EQ(RaisedId([&] { face->UpdateLeftRightShell(cube->shell, row.mode); }), row.error)
          << row.set << " " << row.mode;
      said = out.text.str();
    }
    EXPECT_EQ(side(), row.replaced ? cube->shell : previous) << row.set << " " << row.mode;
    EXPECT_EQ(other(), nullptr);
    EXPECT_EQ(said.find(text) != std::string::npos, row.printed) << said;
  }
  // The same shell again changes nothing, even in mode 1.
  face->UpdateLeftRightShell(cube->shell, 1);
  EXPECT_EQ(side(), cube->shell);
  // A shell that does not use the face, a null shell or class.
  face->SetShells(nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { face->UpdateLeftRightShell(previous, 0); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { face->UpdateLeftRightShell(nullptr, 0); }), ZYLSubdErrAbort);
  ZYLSubdBoundingFace bare;
  EXPECT_EQ(RaisedId([&] { bare.UpdateLeftRightShell(cube->shell, 0); }), ZYLSubdErrAbort);
  // A shell of no body is out of the face's context: nothing happens.
  ZYLCXShell loose;
  face->UpdateLeftRightShell(&loose, 1);
  EXPECT_EQ(face->GetLeftShell(), nullptr);
  EXPECT_EQ(face->GetRightShell(), nullptr);
}

TEST_F(BoundingFaceTest, FederatorsComeFromTheShellsSides) {
  const short use = UseOf(0, cube->shell);
  ASSERT_TRUE(use == 1 || use == -1);
  ZYLSubdFace federator;  // stands for a volume
  cube->shell->SetFederator(&federator);
  // (the shell's orientation against its federator times the face's use,
  // federator given as positive, as negative, error)
  const struct {
    int side;
    bool positive;
    bool negative;
    uint32_t error;
  } rows[] = {{1, true, false, 0}, {-1, false, true, 0}, {ZYLSubdUnset, false, false, ZYLSubdErrAbort}};
  for (const auto& row : rows) {
    const int stored = row.side == ZYLSubdUnset ? ZYLSubdUnset : row.side * use;
    cube->shell->SetOriVsFederator(static_cast<ZYLSubdBoolean>(stored));
    ZYLSubdUpperDimContainer* first = &federator;
    ZYLSubdUpperDimContainer* second = &federator;
    EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveFederators(cube->body, first, second); }), row.error) << row.side;
    if (row.error) continue;
    EXPECT_EQ(first, row.positive ? &federator : nullptr) << row.side;
    EXPECT_EQ(second, row.negative ? &federator : nullptr) << row.side;
  }
  // Two shells on the same side of the face.
  cube->shell->SetOriVsFederator(static_cast<ZYLSubdBoolean>(use));
  ZYLCXShell* extra = cube->body->CreateShellInContainer(1);
  extra->AddFace(cube->faces[0], static_cast<ZYLSubdBoolean>(use));
  extra->SetFederator(&federator);
  extra->SetOriVsFederator(ZYLSubdTrue);
  ZYLSubdUpperDimContainer* first = nullptr;
  ZYLSubdUpperDimContainer* second = nullptr;
  EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveFederators(cube->body, first, second); }), ZYLSubdErrAbort);
  // The same when the first one met has no federator.
  extra->SetFederator(nullptr);
  EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveFederators(cube->body, first, second); }), ZYLSubdErrAbort);
  extra->SetFederator(&federator);
  // One on each side: both given.
  extra->SetOriVsFederator(ZYLSubdFalse);
  Face(0)->RetrieveFederators(cube->body, first, second);
  EXPECT_EQ(first, &federator);
  EXPECT_EQ(second, &federator);
  // Another body, no body, no class.
  ZYLGeoFactoryKRN otherFactory;
  Cube another(otherFactory);
  EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveFederators(another.body, first, second); }), ZYLSubdErrInvalidBoolean);
  EXPECT_EQ(RaisedId([&] { Face(0)->RetrieveFederators(nullptr, first, second); }), ZYLSubdErrInvalidBoolean);
  ZYLSubdBoundingFace bare;
  EXPECT_EQ(RaisedId([&] { bare.RetrieveFederators(cube->body, first, second); }), ZYLSubdErrInvalidBoolean);
  cube->shell->SetFederator(nullptr);
  extra->SetFederator(nullptr);
}

TEST_F(BoundingFaceTest, AdjacentFacesShareAnEdgeInTheShell) {
  // Faces 0 (z = 0) and 2 (y = 0) share the edge 0-1; faces 0 and 1 are
  // opposite.
  const struct {
    int other;
    ZYLSubdBoolean adjacent;
  } rows[] = {{2, ZYLSubdTrue}, {4, ZYLSubdTrue}, {1, ZYLSubdFalse}};
  for (const auto& row : rows)
    EXPECT_EQ(Face(0)->IsAdjacentTo(Face(row.other), cube->shell), row.adjacent) << row.other;
  // A set shell of either face must be the one asked about.
  ZYLCXShell* extra = cube->body->CreateShellInContainer(1);
  Face(2)->SetShells(extra, nullptr);
  EXPECT_EQ(RaisedId([&] { Face(0)->IsAdjacentTo(Face(2), cube->shell); }), ZYLSubdErrAbort);
  Face(2)->SetShells(nullptr, nullptr);
  Face(0)->SetShells(nullptr, extra);
  EXPECT_EQ(RaisedId([&] { Face(0)->IsAdjacentTo(Face(2), cube->shell); }), ZYLSubdErrAbort);
  Face(0)->SetShells(cube->shell, nullptr);
  EXPECT_EQ(Face(0)->IsAdjacentTo(Face(2), cube->shell), ZYLSubdTrue);
  Face(0)->SetShells(nullptr, nullptr);
  EXPECT_EQ(RaisedId([&] { Face(0)->IsAdjacentTo(nullptr, cube->shell); }), ZYLSubdErrAbort);
}

TEST_F(BoundingFaceTest, IsolationAndCheckRefuseLinksStillHeld) {
  ZYLSubdIntersectionSkin stand;  // only its address is kept
  ZYLSubdBoundingFace face;
  // (left shell, shared skin, error of Isolate)
  face.SetShells(cube->shell, nullptr);
  EXPECT_EQ(RaisedId([&] { face.Isolate(); }), ZYLSubdErrAbort);
  face.SetShells(nullptr, cube->shell);
  EXPECT_EQ(RaisedId([&] { face.Isolate(); }), ZYLSubdErrAbort);
  face.SetShells(nullptr, nullptr);
  // A skin that does not list the face: refused, the skin kept.
  face.SetShared(&stand);
  EXPECT_EQ(RaisedId([&] { face.Isolate(); }), ZYLSubdErrAbort);
  EXPECT_EQ(face.GetShared(), &stand);
  face.SetShared(nullptr);
  EXPECT_EQ(RaisedId([&] { face.Isolate(); }), 0u);
  // Listed: the face leaves the skin's faces and forgets it.
  stand.LinkSharedFace(&face, ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { face.Isolate(); }), 0u);
  EXPECT_EQ(face.GetShared(), nullptr);
  EXPECT_EQ(stand.GetSharedFaces().GetCount(), 0);
  // A square face passes the face check; a skin or an orientation against
  // one left over does not.
  PlanarFaces planar(factory);
  ZYLPlane* plane = planar.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLFace* squareItf = planar.Face(plane, {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}});
  ZYLSubdBoundingFace* square = dynamic_cast<ZYLCXFace*>(squareItf->GetImpl())->GetSubdFace();
  square->CloseBoundary();
  EXPECT_EQ(RaisedId([&] { square->SubdCheck(); }), 0u);
  square->SetOriVsShared(ZYLSubdTrue);
  EXPECT_EQ(RaisedId([&] { square->SubdCheck(); }), ZYLSubdErrAbort);
  square->SetOriVsShared(ZYLSubdUnset);
  square->SetShared(&stand);
  EXPECT_EQ(RaisedId([&] { square->SubdCheck(); }), ZYLSubdErrAbort);
  square->SetShared(nullptr);
  // The destructor forgets the shells and the skin.
  auto* doomed = new ZYLSubdBoundingFace();
  doomed->SetShells(cube->shell, cube->shell);
  doomed->SetShared(&stand);
  delete doomed;
}

TEST_F(BoundingFaceTest, WorkOfTheLoopsAgainstTheSkin) {
  ZYLSubdIntersectionSkin stand;
  ZYLMathPoint point;
  ZYLSubdBoundingFace bare;
  // Without what they need: inconsistencies.
  EXPECT_EQ(RaisedId([&] { Face(0)->CleanScar(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { Face(0)->ReplaceByConfusedInShell(); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { bare.EvaluateXYZPointOutOfScar(point, ZYLSubdTrue); }), ZYLSubdErrAbort);
  EXPECT_EQ(Face(0)->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnset);
  EXPECT_EQ(RaisedId([&] { Face(0)->AddAdjacentFacesVs3DDisconnector(nullptr, cube->shell); }), ZYLSubdErrAbort);
  // A loop's faces need their skin.
  EXPECT_EQ(RaisedId([&] { Face(0)->AddAdjacentFacesVs3DDisconnector(&stand, cube->shell); }), ZYLSubdErrAbort);
  stand.LinkSharedFace(Face(0), ZYLSubdTrue);
  // The position is the skin's.
  EXPECT_EQ(Face(0)->RetrievePositionVs3DDisconnector(), ZYLSubdPosUnset);
  stand.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosOut);
  EXPECT_EQ(Face(0)->RetrievePositionVs3DDisconnector(), ZYLSubdPosOut);
  // Plain edges: no scar to clean.
  EXPECT_EQ(RaisedId([&] { Face(0)->CleanScar(); }), 0u);
  // A skin at unknown with a confused face lies on the boundary.
  stand.SetPropagatedPositionVs3DDisconnector(ZYLSubdPosUnknown);
  Face(0)->LinkConfusedFace(Face(1));
  ZYLSubdParameters& parameters = run.Get();
  parameters.SetActiveShell(cube->shell);
  ZYLSubdBoolean incoherent = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { incoherent = Face(0)->AddAdjacentFacesVs3DDisconnector(&stand, cube->shell); }), 0u);
  EXPECT_EQ(incoherent, ZYLSubdFalse);
  parameters.SetActiveShell(nullptr);
  EXPECT_EQ(stand.GetPropagatedPositionVs3DDisconnector(), ZYLSubdPosBoundary);
  Face(0)->LinkConfusedFace(nullptr);
  for (int f = 0; f < 6; ++f) {
    Face(f)->SetShared(nullptr);
    Face(f)->SetOriVsShared(ZYLSubdUnset);
  }
  stand.GetSharedFaces().RemoveAllFrom(0);
}

}  // namespace

namespace {

// A client that records what the inventory hands it.
class BoundingFaceClient : public KetchupServer {
 public:
  void DumpLine(const void* object) override { lines.push_back({object, LineOfDump}); }
  void Create(ZYLSubdFace* face) override { created = face; }
  void Create(ZYLCXVertex*) override {}
  void Create(ZYLSubdBoundingVertex*) override {}
  void Create(ZYLCXVertexInFace*) override {}
  void Create(ZYLCXVertexInVolume*) override {}
  void Create(ZYLCXEdge*) override {}
  void Create(ZYLSubdBoundingEdge*) override {}
  void Create(ZYLCXWire*) override {}
  void Create(ZYLCXLoop*) override {}
  void Create(ZYLCXFace*) override {}
  void Create(ZYLCXShell*) override {}
  void Create(ZYLCXVolume*) override {}
  void Create(ZYLCXLump*) override {}
  void Create(ZYLCXBody*) override {}
  void Link(const void*, const void*, Sens) override {}
  void AttachGeo(const void*, ZYLGeometry*, Sens) override {}
  std::vector<std::pair<const void*, std::string>> lines;
  ZYLSubdFace* created = nullptr;
};

TEST(BoundingFaceInventory, LineGoesToTheClientOrTheDebugOutput) {
  ZYLSubdBoundingFace face;
  // No surface, no shells, orientation against a shared skin unset.
  const std::string line = "BoundingFace " + KetchupAddress(&face) + "  Shell(0,0) Unset/Shared";
  const std::string expected = "       F:" + line;
  BoundingFaceClient client;
  {
    KetchupClientScope scope(&client, KetchupServer::ModeDump);
    face.Inventory(2, "F:");
  }
  ASSERT_EQ(client.lines.size(), 1u);
  EXPECT_EQ(client.lines[0].first, &face);
  EXPECT_EQ(client.lines[0].second, expected);
  {
    KetchupClientScope scope(&client, KetchupServer::ModeCreate);
    face.Inventory(0, nullptr);
  }
  EXPECT_EQ(client.created, &face);
  EXPECT_EQ(client.lines.size(), 1u);
  std::string said;
  {
    KetchupClientScope scope(nullptr, KetchupServer::ModeDump);
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    face.Inventory(0, nullptr);
    said = out.text.str();
  }
  EXPECT_EQ(said, "|  " + line + "\n");
}

}  // namespace
