// What the subdivision objects hold for their cells (the located domains
// of faces and volumes, the shell uses of faces), the lost-support test of
// lying occurrences, the isolation and deletion of located domains for the
// subdivision engine, the factory's forwarding of copies and moves, and
// the sizes of the cells.
#include <gtest/gtest.h>

#include "ZYLSubdEdgeCurve.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLCloneManager.h"
#include "ZYLKRNContainer.h"
#include "ZYLPoint.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

// Scans the domain's list of owners for this exact pointer. The tests use it to check the back
// link from domain to cell apart from the cell's own array of domains, since the two can change
// separately.
bool OwnedBy(const ZYLCXDomain* domain, const ZYLCXTopology* cell) {
  const ZYLCXUpwardDomain& owners = domain->GetOwningCells();
  for (int32_t i = 0; i < owners.Size(); ++i)
    if (owners[i] == cell) return true;
  return false;
}

// Where the cell's accessor and the subdivision object's accessor are compared by address,
// equality proves that both give the same array and not two arrays with equal contents.
TEST_F(CubeTest, DomainsAndShellUsesLiveInTheSubdivisionObjects) {
  ZYLCXFace* face = cube->faces[0];
  ZYLSubdFaceSurface* subd = face->GetSubdFace();
  ASSERT_NE(subd, nullptr);
  EXPECT_EQ(face->GetDomains(), &subd->GetDomains());
  EXPECT_EQ(subd->GetDomains().GetOwner(), face);
  EXPECT_EQ(subd->GetDomains()[0], static_cast<ZYLCXDomain*>(cube->loops[0]));
  EXPECT_EQ(&face->GetShells(), &subd->GetShellUses());
  EXPECT_EQ(subd->GetShellUses().Size(), 1);
  EXPECT_EQ(subd->GetLeftShell(), cube->shell);
  ZYLCXVolume* volume = cube->volume;
  EXPECT_EQ(volume->GetDomains(), &volume->GetSubdVolume()->GetDomains());
  EXPECT_EQ(volume->GetSubdVolume()->GetDomains().GetOwner(), volume);
  EXPECT_EQ(volume->GetSubdVolume()->GetDomains()[0], static_cast<ZYLCXDomain*>(cube->shell));
  EXPECT_EQ(volume->GetLumps().Size(), 1);
  // Three edges of a cube meet at each corner, hence three users.
  EXPECT_EQ(cube->vertices[0]->GetVertexUsers().Size(), 3);
  // Vertices and edges hold no located domains.
  EXPECT_EQ(cube->vertices[0]->GetDomains(), nullptr);
  EXPECT_EQ(cube->edges[0]->GetDomains(), nullptr);
  EXPECT_EQ(cube->edges[0]->GetNbDomains(), 0);
}

// Takes the subdivision face off its face, checks what the bare face answers, then binds the same
// object again. The face must look empty in between although the loop and the shell still exist.
TEST_F(CubeTest, AFaceWithoutSubdivisionFaceHasNoDomainsNorShells) {
  ZYLCXFace* face = cube->faces[0];
  ZYLSubdFaceSurface* subd = face->GetSubdFace();
  ASSERT_EQ(face->RemoveOccurence(subd, 0), 2);
  // The test goes on using the removed object, so it takes ownership at once; a failed check that
  // leaves early then still frees it. Ownership goes back to the face further down through
  // release().
  std::unique_ptr<ZYLSubdFaceSurface> handed(subd);
  // The loop reaches its subdivision face through the face: null while that one is detached, and
  // the same object again once it is bound back.
  EXPECT_EQ(cube->loops[0]->RetrieveFace(), nullptr);
  EXPECT_EQ(face->GetDomains(), nullptr);
  EXPECT_EQ(face->GetNbDomains(), 0);
  EXPECT_EQ(face->GetNumberOfDownwardLinks(), 0);
  EXPECT_EQ(face->GetNumberOfUpwardLinks(), 0);
  ZYLCXLinkType link;
  ZYLCXTopology* upper = cube->shell;
  // Asking for an upward link that is not there gives null, whereas the downward request in the
  // table below raises.
  EXPECT_EQ(face->GetUpwardLink(0, link), nullptr);
  const struct {
    const char* what;
    std::function<void()> call;
  } refused[] = {
      {"shell use", [&] { face->AddUpwardLink(upper, ZYLCXLinkTypeOrientationPositive); }},
      {"shell use removed", [&] { face->RemoveUpwardLink(upper, ZYLCXLinkTypeOrientationPositive); }},
      {"downward link", [&] { face->GetDownwardLink(0, link); }},
  };
  // The one bare state gives three different error ids: link calls raise ZYLTopErrInvalid, adding
  // or removing a domain raises ZYLTopErrUnavailable, and asking for a domain by index raises
  // ZYLTopErrOutOfRange.
  for (const auto& row : refused) EXPECT_EQ(RaisedId(row.call), ZYLTopErrInvalid) << row.what;
  // Without located domains the face offers no domain operation.
  EXPECT_EQ(RaisedId([&] { face->AddDomainImpl(cube->loops[1]); }), ZYLTopErrUnavailable);
  EXPECT_EQ(RaisedId([&] { face->RemoveDomainImpl(cube->loops[1]); }), ZYLTopErrUnavailable);
  EXPECT_EQ(RaisedId([&] { face->GetDomain(1); }), ZYLTopErrOutOfRange);
  // Read as having none: listed, dumped (the cell's lines) and walked.
  ZYLListPtrZYLIKRNObject links;
  ZYLListValZYLString names;
  face->GetLinksKRN(links, ZYLKRNLinkDown, nullptr, &names);
  EXPECT_EQ(links.Size(), 0);
  {
    OutputCapture capture(ZYLKRNOutput::GetStandardOutput());
    // The qualified name bypasses virtual dispatch, so the ZYLCXCell version runs even if the face
    // overrides Dump.
    face->ZYLCXCell::Dump(ZYLKRNOutput::GetStandardOutput());
    EXPECT_NE(capture.text.str().find("Number of domains  : 0"), std::string::npos);
  }
  std::unique_ptr<ZYLBoundaryIterator> boundary(face->CreateBoundaryIterator());
  short orientation = 0;
  EXPECT_EQ(boundary->Next(&orientation), nullptr);
  // The subdivision face kept them: bound again, the face has them back.
  face->LinkOccurence(handed.release());
  // release() gave the pointer up without deleting the object, so subd is still valid and the
  // unique_ptr will not free what the face now holds.
  EXPECT_EQ(face->GetSubdFace(), subd);
  EXPECT_EQ(face->GetNbDomains(), 1);
  EXPECT_EQ(cube->loops[0]->RetrieveFace(), subd);
  EXPECT_EQ(face->GetNumberOfUpwardLinks(), 1);
  EXPECT_EQ(face->GetLeftShell(), cube->shell);
  ZYLCXBody::CheckActivation();
}

// Links a second subdivision face while the first is still bound, with no removal beforehand. The
// loop and the shell use must then be found in the new object, with one entry each as before.
TEST_F(CubeTest, ANewSubdivisionFaceTakesOverDomainsAndShells) {
  ZYLCXFace* face = cube->faces[2];
  ZYLSubdFaceSurface* former = face->GetSubdFace();
  auto* fresh = new ZYLSubdFaceSurface();
  face->LinkOccurence(fresh);
  EXPECT_EQ(face->GetSubdFace(), fresh);
  EXPECT_EQ(face->GetDomains(), &fresh->GetDomains());
  EXPECT_EQ(fresh->GetDomains().GetOwner(), face);
  EXPECT_EQ(face->GetNbDomains(), 1);
  EXPECT_EQ(cube->loops[2]->RetrieveFace(), fresh);
  EXPECT_EQ(fresh->GetShellUses().Size(), 1);
  EXPECT_EQ(fresh->GetLeftShell(), cube->shell);
  // The links between face and loop, and face and shell, were not touched.
  EXPECT_TRUE(OwnedBy(cube->loops[2], face));
  // Starts at 0 so that the 1 expected below can come only from Owns writing the orientation.
  short orientation = 0;
  EXPECT_EQ(cube->shell->Owns(face->GetCellInterface(), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  // Compares addresses only; the test does not read through former once the new face is linked.
  EXPECT_NE(former, fresh);
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, ASubdivisionFaceBringingItsOwnLoopsIsRefusedBeforeAnyChange) {
  ZYLCXFace* face = cube->faces[3];
  ZYLSubdFaceSurface* former = face->GetSubdFace();
  auto fresh = std::make_unique<ZYLSubdFaceSurface>();
  fresh->GetDomains().Add(cube->body->CreateLoopInContainer(-1), -1);
  // Passes get() and not release(): the call is expected to raise, so the test must remain the
  // owner of the object.
  EXPECT_EQ(RaisedId([&] { face->LinkOccurence(fresh.get()); }), ZYLSubdErrAbort);
  EXPECT_EQ(face->GetSubdFace(), former);
  EXPECT_EQ(face->GetNbDomains(), 1);
  // The cube's shell still lists the former object at index 3, the same index as its face in the
  // fixture, so the refusal left the shell's array alone as well.
  EXPECT_EQ(cube->shell->GetFaces().Find(former), 3);
  // Takes the loop out of the array before the unique_ptr destroys its holder at the end of the
  // test.
  fresh->GetDomains().Clear();
}

TEST_F(CubeTest, ShellReplaceFace) {
  ZYLCXShell* shell = cube->shell;
  ZYLSubdFaceSurface* first = cube->faces[0]->GetSubdFace();
  ZYLSubdFaceSurface* second = cube->faces[1]->GetSubdFace();
  // Never linked to a face, which is what makes it classless for the second refused row.
  ZYLSubdFaceSurface classless;
  // Still empty when the refused rows run, so the second face cannot be found in it.
  ZYLCXShell* other = cube->body->CreateShellInContainer(1);
  const struct {
    const char* what;
    ZYLCXShell* shell;
    ZYLSubdBoundingFace* oldFace;
    ZYLSubdBoundingFace* newFace;
  } refused[] = {
      {"null old face", shell, nullptr, first},
      {"classless new face", shell, first, &classless},
      {"old face not in the shell", other, second, first},
  };
  for (const auto& row : refused)
    EXPECT_EQ(RaisedId([&] { row.shell->ReplaceFace(row.oldFace, row.newFace); }), ZYLSubdErrAbort) << row.what;
  EXPECT_EQ(shell->GetFaces()[0], static_cast<ZYLSubdBoundingFace*>(first));
  // Another face takes the place: it records the shell with the use's
  // orientation, the former one forgets it.
  other->AddCellImpl(cube->faces[0], 1);
  // Counted after faces[0] joined the other shell and before the exchange. The exchange then takes
  // faces[0] from two upward links back to one and gives faces[1] one more than this count.
  const int32_t before = cube->faces[1]->GetNumberOfUpwardLinks();
  other->ReplaceFace(first, second);
  EXPECT_EQ(other->GetFaces()[0], static_cast<ZYLSubdBoundingFace*>(second));
  EXPECT_EQ(cube->faces[0]->GetNumberOfUpwardLinks(), 1);
  EXPECT_EQ(cube->faces[1]->GetNumberOfUpwardLinks(), before + 1);
  short orientation = 0;
  EXPECT_EQ(other->Owns(cube->faces[1]->GetCellInterface(), &orientation), 1);
  EXPECT_EQ(orientation, 1);
  // A frozen shell refuses.
  other->SetFrozen(1);
  // Any error id passes here; what matters is that the call raises and that the entry checked next
  // has not changed.
  EXPECT_NE(RaisedId([&] { other->ReplaceFace(second, first); }), 0u);
  EXPECT_EQ(other->GetFaces()[0], static_cast<ZYLSubdBoundingFace*>(second));
  other->SetFrozen(0);
}

// An occurrence whose lying-on state and support the test sets.
class LyingOccurrence : public ZYLSubdOccurence {
 public:
  ZYLSubdBoolean IsLyingOn() override { return lying; }
  ZYLCXTopology* RetrieveCXLyingOn() override { return support; }
  // With both defaults the occurrence lies on a missing support, so a row that has another state
  // in mind must set the fields.
  ZYLSubdBoolean lying = ZYLSubdTrue;
  ZYLCXTopology* support = nullptr;
};

TEST_F(CubeTest, LostSupportOfLyingOccurrences) {
  ZYLCXVertex* deleted = cube->body->CreateVertexInContainer();
  deleted->KRNAddRef();  // held: it stays, marked deleted
  factory.GetContainer()->Remove(deleted, 0);
  ASSERT_EQ(deleted->IsDeleted(), 1);
  const struct {
    const char* what;
    ZYLSubdBoolean lying;
    ZYLCXTopology* support;
    int removed;
  } rows[] = {
      {"cutting, no support", ZYLSubdFalse, nullptr, 0},
      {"cutting, deleted support", ZYLSubdFalse, deleted, 0},
      {"lying, no support", ZYLSubdTrue, nullptr, 1},
      {"lying, deleted support", ZYLSubdTrue, deleted, 1},
      {"lying, live support", ZYLSubdTrue, cube->faces[0], 0},
      {"unknown state, live support", ZYLSubdUndetermined, cube->edges[0], 0},
  };
  // A support counts as lost only when the occurrence lies on something: a cutting one gives 0
  // even with a null or deleted support, while a lying one gives 1 for both. ZYLCXKeepsSupport
  // must give the exact opposite in every row.
  for (const auto& row : rows) {
    LyingOccurrence occurrence;
    occurrence.lying = row.lying;
    occurrence.support = row.support;
    EXPECT_EQ(ZYLCXSupportRemoved(&occurrence), row.removed) << row.what;
    EXPECT_EQ(ZYLCXKeepsSupport(&occurrence), 1 - row.removed) << row.what;
  }
  // No occurrence at all counts as support removed, unlike an occurrence that merely cuts.
  EXPECT_EQ(ZYLCXSupportRemoved(nullptr), 1);
  ZYLSubdOccurence plain;  // the base lies on nothing and cuts
  EXPECT_EQ(plain.RetrieveCXLyingOn(), nullptr);
  EXPECT_EQ(ZYLCXSupportRemoved(&plain), 0);
  // Balances the KRNAddRef above, and must stay after the loop because the rows read the deleted
  // vertex.
  deleted->KRNRelease();
}

TEST_F(CubeTest, IsolationOutsideASessionKeepsTheDomains) {
  ZYLCXLocatedDomains& domains = cube->volume->GetSubdVolume()->GetDomains();
  // Being outside a session means any value other than ZYLSubdTrue, so an undetermined value meets
  // this precondition too.
  ASSERT_NE(GetParameters()->GetSubdSession(), ZYLSubdTrue);
  domains.SubdIsolate(1);
  EXPECT_EQ(domains.Size(), 1);
  EXPECT_TRUE(OwnedBy(cube->shell, cube->volume));
  EXPECT_EQ(cube->shell->IsClosed(), 1);
  // Outside a session a loop's isolation leaves it whole.
  ZYLCXLocatedDomains& loops = cube->faces[0]->GetSubdFace()->GetDomains();
  // Taken before the call so that the check compares with the loop's own former count and not with
  // a fixed number.
  const int32_t edges = cube->loops[0]->GetNbRingUses();
  EXPECT_EQ(RaisedId([&] { loops.SubdIsolate(0); }), 0u);
  EXPECT_EQ(loops.Size(), 1);
  EXPECT_EQ(cube->loops[0]->GetNbRingUses(), edges);
  // The call sets the flag and returns its previous value, so a result of 1 shows that SubdIsolate
  // left the checks on.
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1), 1);  // the checks are back on
  ZYLCXBody::CheckActivation();
}

TEST_F(CubeTest, IsolationInASessionEmptiesTheArray) {
  ZYLSubdParametersScope scope(&factory);
  // The session value is what separates this test from the previous one: the same SubdIsolate call
  // on the volume's domains now empties the array and cuts the back link.
  scope.Get().SetSubdSession(ZYLSubdTrue);
  ZYLCXLocatedDomains& domains = cube->volume->GetSubdVolume()->GetDomains();
  domains.SubdIsolate(1);
  EXPECT_EQ(domains.Size(), 0);
  EXPECT_FALSE(OwnedBy(cube->shell, cube->volume));
  EXPECT_EQ(cube->volume->GetNbDomains(), 0);
  // A frozen domain is left whole but leaves the array all the same, and
  // forgets the face that held it (freed later, it would stay its owner:
  // a released face read when the loop's owners are next walked).
  ZYLCXLocatedDomains& loops = cube->faces[1]->GetSubdFace()->GetDomains();
  const int32_t uses = cube->loops[1]->GetNbRingUses();
  cube->loops[1]->SetFrozen(1);
  loops.SubdIsolate(0);
  EXPECT_EQ(loops.Size(), 0);
  EXPECT_FALSE(OwnedBy(cube->loops[1], cube->faces[1]));
  // The same count as before isolation shows that the frozen loop kept its edges, although it left
  // the array.
  EXPECT_EQ(cube->loops[1]->GetNbRingUses(), uses);
  cube->loops[1]->SetFrozen(0);
  // An error on the way (an edge that may not change) passes on with the
  // array emptied.
  ZYLCXLocatedDomains& other = cube->faces[2]->GetSubdFace()->GetDomains();
  auto* locked = dynamic_cast<ZYLSubdEdgeCurve*>(cube->loops[2]->GetFirstEdge());
  ASSERT_NE(locked, nullptr);
  locked->SetIsModifiable(ZYLSubdFalse);
  // The locked edge makes the isolation raise partway. An array still holding the loop after that
  // would leave the face with a domain in an unknown state, hence the size check that follows.
  EXPECT_EQ(RaisedId([&] { other.SubdIsolate(0); }), ZYLSubdErrAbort);
  EXPECT_EQ(other.Size(), 0);
  locked->SetIsModifiable(ZYLSubdTrue);
}

TEST_F(CubeTest, DeletionOfOwnerlessDomains) {
  ZYLCXShell* first = cube->body->CreateShellInContainer(1);
  ZYLCXShell* frozen = cube->body->CreateShellInContainer(1);
  // Read while the shell still exists: after the deletion the pointer may not be followed, and a
  // lookup by tag is how the test shows that the shell is gone.
  const uint32_t firstTag = first->GetPersistentTag();
  {
    // This holder has no owning cell, so deletion has to work from the array alone.
    ZYLCXLocatedDomains domains(nullptr);
    domains.Add(first, 1);
    domains.Add(frozen, 1);
    // Frozen only after it was added. SubdDelete must drop both entries from the array but destroy
    // only the shell that is not frozen.
    frozen->SetFrozen(1);
    domains.SubdDelete();
    EXPECT_EQ(domains.Size(), 0);
  }
  EXPECT_EQ(factory.FindObjectFromTag(firstTag), nullptr);
  EXPECT_EQ(frozen->IsDeleted(), 0);
  frozen->SetFrozen(0);
  frozen->RestrictivedTemporaryLock(0, 0);
}

TEST_F(CubeTest, TheFactoryForwardsCopiesAndMovesToItsBody) {
  ZYLCellFactoryKRN forwarding(cube->body);
  ZYLTransfoManager move(&factory, ZYLMathTransformation(ZYLMathVector(0, 0, 5)), 1);
  forwarding.Move3D(move);
  ZYLPoint* point = cube->vertices[0]->GetPoint();
  ASSERT_NE(point, nullptr);
  // Vertex 0 starts at z = 0, so the translation by (0, 0, 5) puts it at z = 5. Reading the cube's
  // own vertex shows that the move was applied in place to the body behind the factory.
  EXPECT_DOUBLE_EQ(point->GetMathPoint().GetZ(), 5);
  ZYLGeoFactoryKRN target;
  ZYLCloneManager manager(&target);
  auto* copy = dynamic_cast<ZYLCXBody*>(forwarding.Clone(manager));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cube->body);
  // The container tells where the copy was made: it must be that of the target factory given to
  // the clone manager, not that of the source body.
  EXPECT_EQ(copy->GetContainer(), target.GetContainer());
  EXPECT_EQ(copy->GetNbDomains(), 1);
  ZYLGeoFactoryKRN moved;
  ZYLTransfoManager transformed(&moved, ZYLMathTransformation(ZYLMathVector(1, 0, 0)));
  auto* image = dynamic_cast<ZYLCXBody*>(forwarding.CloneAndMove3D(transformed));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetContainer(), moved.GetContainer());
  // Without a body: no copy, no move.
  ZYLCellFactoryKRN none(nullptr);
  // The same manager produced a copy above, so null here is due to the missing body.
  EXPECT_EQ(none.Clone(manager), nullptr);
  EXPECT_EQ(none.CloneAndMove3D(transformed), nullptr);
  // Has no result to check; the test relies on the call returning without raising.
  none.Move3D(move);
  ZYLCXBody::CheckActivation();
}

// The cells' sizes (no test of their values: the figures are printed).
TEST(CellSizes, Printed) {
  // The sizes are matched to the text by position, so a cell added to the format needs its sizeof
  // at the same place in the list.
  std::printf("cell sizes: vertex %zu, edge %zu, face %zu, volume %zu; cell base %zu, topology base %zu\n",
              sizeof(ZYLCXVertex), sizeof(ZYLCXEdge), sizeof(ZYLCXFace), sizeof(ZYLCXVolume), sizeof(ZYLCXCell),
              sizeof(ZYLCXTopology));
  std::printf("holders: located domains %zu, vertex users %zu, shell uses %zu, lumps %zu\n",
              sizeof(ZYLCXLocatedDomains), sizeof(ZYLCXUpwardVertex), sizeof(ZYLCXUpwardFace),
              sizeof(ZYLCXUpwardVolume));
  SUCCEED();
}

}  // namespace
