// The cube's volume: its box and centre through its faces, its subdivision
// volume replaced and handed back; the volumes on each side of a face; a
// face turned round with a skin sharing it; the upward-link check after a
// shell's reversal fails; a shell a volume takes faces it as laid.
#include <gtest/gtest.h>

#include <memory>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXIterators.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologyErrors.h"

namespace {

// Faces without p-curves have their box through their edges: the volume's
// and the lump's boxes are the cube's, the centre its middle.
TEST_F(CubeTest, VolumeBoxAndCentreThroughItsFaces) {
  ZYLMathBox box;
  cube->volume->GetBoundingBox(box);
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_NEAR(box.GetLow().GetX(), 0.0, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetZ(), 1.0, 1e-9);
  ZYLMathPoint centre;
  cube->volume->EstimateCenter(centre);
  EXPECT_NEAR(centre.GetX(), 0.5, 1e-9);
  EXPECT_NEAR(centre.GetY(), 0.5, 1e-9);
  EXPECT_NEAR(centre.GetZ(), 0.5, 1e-9);
  // Asked again, each face answers the box it keeps.
  for (ZYLCXFace* face : cube->faces) {
    EXPECT_EQ(face->Get2DBoundingBox(), nullptr);
    ZYLMathBox first, again;
    face->GetBoundingBox(first);
    face->GetBoundingBox(again);
    EXPECT_FALSE(again.IsEmpty());
    EXPECT_NEAR(again.GetHigh().GetX(), first.GetHigh().GetX(), 1e-12);
  }
  ZYLMathBox lumpBox;
  cube->lump->GetBoundingBox(lumpBox);
  EXPECT_FALSE(lumpBox.IsEmpty());
  EXPECT_NEAR(lumpBox.GetHigh().GetY(), 1.0, 1e-9);
  // A volume without shells has an empty box.
  ZYLCXVolume* bare = CubeOf<ZYLCXVolume>(cube->bodyItf->CreateVolume());
  bare->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
}

// A new, empty subdivision volume takes the former one's place and its
// shells (the former one goes); one that is handed back keeps them and
// comes back with them.
TEST_F(CubeTest, SubdivisionVolumeReplacedAndHandedBack) {
  ZYLCXVolume* volume = cube->volume;
  ZYLSubdVolume* former = volume->GetSubdVolume();
  cube->shell->SetFederator(former);
  auto* replacement = new ZYLSubdVolume();
  volume->LinkOccurence(replacement);
  EXPECT_EQ(volume->GetSubdVolume(), replacement);
  EXPECT_EQ(replacement->GetClass(), volume);
  ASSERT_EQ(volume->GetNbDomains(), 1);
  EXPECT_EQ(volume->GetDomains()->operator[](0), cube->shell);
  EXPECT_EQ(cube->shell->GetFederator(), replacement);
  volume->LinkOccurence(replacement);  // the same again: no change
  EXPECT_EQ(volume->GetSubdVolume(), replacement);

  // Refusals, each before any change.
  ZYLCXVolume* second = CubeOf<ZYLCXVolume>(cube->bodyItf->CreateVolume());
  ZYLCXShell* inner = cube->body->CreateShellInContainer(-1);
  second->AddDomain(inner->GetDomainInterface());
  ZYLSubdFaceSurface face;
  const struct {
    const char* name;
    ZYLSubdOccurence* occurrence;
    uint32_t id;
  } refusals[] = {{"null", nullptr, ZYLTopErrMissingObject},
                  {"not a volume", &face, ZYLTopErrWrongCellKind},
                  {"another volume's", second->GetSubdVolume(), ZYLSubdErrAbort}};
  for (const auto& row : refusals) {
    EXPECT_EQ(RaisedId([&] { volume->LinkOccurence(row.occurrence); }), row.id) << row.name;
    EXPECT_EQ(volume->GetSubdVolume(), replacement) << row.name;
    EXPECT_EQ(second->GetSubdVolume()->GetClass(), second) << row.name;
  }

  EXPECT_EQ(RaisedId([&] { volume->RemoveOccurence(second->GetSubdVolume(), 1); }), ZYLSubdErrOccurenceNotInClass);
  EXPECT_EQ(RaisedId([&] { volume->RemoveOccurence(nullptr, 1); }), ZYLTopErrMissingObject);
  // Handed back: classless, with the shell; the volume has none.
  std::unique_ptr<ZYLSubdVolume> back(volume->GetSubdVolume());
  EXPECT_EQ(volume->RemoveOccurence(back.get(), 1), 2);
  EXPECT_EQ(volume->GetSubdVolume(), nullptr);
  EXPECT_EQ(volume->GetNbDomains(), 0);
  EXPECT_EQ(back->GetClass(), nullptr);
  EXPECT_EQ(back->GetDomains().Size(), 1);
  EXPECT_EQ(RaisedId([&] { ZYLMathBox box; volume->GetBoundingBox(box); }), ZYLSubdErrAbort);
  // A new one with shells while the volume holds some is refused.
  volume->LinkOccurence(back.release());
  EXPECT_EQ(volume->GetNbDomains(), 1);
  ZYLCXShell* extra = cube->body->CreateShellInContainer(-1);
  auto crowded = std::make_unique<ZYLSubdVolume>();
  crowded->GetDomains().Add(extra, -1);
  EXPECT_EQ(RaisedId([&] { volume->LinkOccurence(crowded.get()); }), ZYLSubdErrAbort);
  EXPECT_EQ(volume->GetSubdVolume()->GetDomains()[0], cube->shell);
  EXPECT_EQ(volume->GetNbDomains(), 1);
  EXPECT_EQ(crowded->GetClass(), nullptr);
  crowded->GetDomains().Clear();
  EXPECT_TRUE(cube->shell->IsClosed());
  ZYLCXBody::CheckActivation();
}

// The volumes beside a face: a side without shell, or whose shell has no
// volume, is passed over; the walk answers null only at its end.
TEST_F(CubeTest, VolumesBesideAFaceBySide) {
  ZYLBody* body = cube->bodyItf;
  ZYLCXFace* face = cube->faces[0];
  const auto walk = [&](std::vector<short>& sides) {
    std::unique_ptr<ZYLBoundedCellsIterator> volumes(face->CreateBoundedCellsIterator(body));
    sides.clear();
    short side = 0;
    ZYLDomain* domain = nullptr;
    while (ZYLCell* volume = volumes->Next(&side, &domain)) {
      EXPECT_EQ(volume, cube->volume->GetCellInterface());
      EXPECT_EQ(domain, cube->shell->GetDomainInterface());
      sides.push_back(side);
    }
    EXPECT_EQ(side, 2);
    EXPECT_EQ(domain, nullptr);
  };
  std::vector<short> sides;
  walk(sides);
  EXPECT_EQ(sides, (std::vector<short>{1}));
  // The shell turned round lies on side -1 only.
  cube->shell->Invert();
  ASSERT_EQ(face->GetLeftShell(), nullptr);
  walk(sides);
  EXPECT_EQ(sides, (std::vector<short>{-1}));
  // A shell of no volume on side 1 is passed over.
  ZYLCXShell* loose = cube->body->CreateShellInContainer(3);
  loose->AddCellImpl(face, 1);
  ASSERT_EQ(face->GetLeftShell(), loose);
  walk(sides);
  EXPECT_EQ(sides, (std::vector<short>{-1}));
  ZYLCXBody::CheckActivation();
}

// Turning a face round turns its orientation against a skin that shares
// it (an unknown one stays unknown), not its orientation against itself.
TEST_F(CubeTest, FaceTurnedRoundTurnsItsSharedOrientation) {
  ZYLCXFace* face = cube->faces[0];
  ZYLSubdFaceSurface* subd = face->GetSubdFace();
  ZYLSubdIntersectionSkin skin;  // only its address is kept
  const short ownOrientation = subd->GetOriVsClass();
  const struct {
    ZYLSubdIntersectionSkin* shared;
    ZYLSubdBoolean before;
    ZYLSubdBoolean after;
  } rows[] = {{&skin, ZYLSubdTrue, ZYLSubdFalse},
              {&skin, ZYLSubdFalse, ZYLSubdTrue},
              {&skin, ZYLSubdUnset, ZYLSubdUnset},
              {nullptr, ZYLSubdTrue, ZYLSubdTrue}};
  for (const auto& row : rows) {
    subd->SetShared(row.shared);
    subd->SetOriVsShared(row.before);
    face->SetGeometryOrientation(static_cast<short>(-face->GetGeometryOrientation()));
    EXPECT_EQ(subd->GetOriVsShared(), row.after) << row.before;
    EXPECT_EQ(subd->GetOriVsClass(), ownOrientation);
  }
  subd->SetShared(nullptr);
  ZYLCXBody::CheckActivation();
}

// A reversal that fails part-way (a face that lost its record of the
// shell) still gives back the upward-link check as it was.
TEST_F(CubeTest, FailedShellReversalRestoresTheUpwardLinkCheck) {
  ZYLCXFace* last = cube->faces[5];
  ASSERT_EQ(last->ShellUses().Size(), 1);
  last->ShellUses().Remove(cube->shell, ZYLCXLinkTypeOrientationPositive);
  const int before = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(before);
  EXPECT_NE(RaisedId([&] { cube->shell->Invert(); }), 0u);
  EXPECT_EQ(ZYLKRNDebug::CheckUpwardLinksTemporaryChange(before), before);
  // The record back in place: the shell still reverses.
  last->ShellUses().Add(cube->shell, ZYLCXLinkTypeOrientationNegative);
  cube->shell->Invert();
  EXPECT_EQ(cube->shell->GetOriFacesVsShell()[5], ZYLSubdTrue);
}

}  // namespace

namespace {

// A shell that leaves its volume forgets the volume's subdivision volume as
// its federator: after the volume is gone, the shell names none.
TEST_F(CubeTest, ShellLeavingItsVolumeForgetsItsFederator) {
  ZYLCXShell* shell = cube->shell;
  shell->SetFederator(cube->volume->GetSubdVolume());
  ZYLSubdVolume other;
  ZYLCXShell* loose = cube->body->CreateShellInContainer(-1);
  loose->SetFederator(&other);
  cube->volume->AddDomain(loose->GetDomainInterface());
  cube->volume->RemoveDomain(loose->GetDomainInterface());
  EXPECT_EQ(loose->GetFederator(), &other);  // not the volume's: kept
  loose->SetFederator(nullptr);
  factory.GetContainer()->Remove(cube->volume, ZYLIKRNContainer::ZYLKeepDependancies);
  EXPECT_EQ(shell->GetFederator(), nullptr);
  EXPECT_EQ(shell->GetNbFaces(), 6);
  ZYLCXBody::CheckActivation();
}

// A shell that a volume takes joins the volume's subdivision volume as
// laid, outer or inner by its location, with orientation 1 against it: a
// face on its side 1 has the material on its left, one on side -1 on its
// right. Taken again, a shell held already keeps what it has.
TEST_F(CubeTest, ShellTakenByAVolumeFacesItAsLaid) {
  ZYLCXVolume* volume = CubeOf<ZYLCXVolume>(cube->bodyItf->CreateVolume());
  ZYLCXShell* outer = CubeOf<ZYLCXShell>(cube->bodyItf->CreateShell(1));
  ZYLCXShell* inner = CubeOf<ZYLCXShell>(cube->bodyItf->CreateShell(-1));
  ASSERT_EQ(outer->GetOriVsFederator(), ZYLSubdUnset);
  const ZYLMathPoint origin(5, 5, 5);
  ZYLFace* left = cube->bodyItf->CreateFace();
  left->SetSurface(factory.CreatePlane(origin, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 1);
  ZYLFace* right = cube->bodyItf->CreateFace();
  right->SetSurface(factory.CreatePlane(origin, ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), 1);
  volume->GetCellInterface()->AddBoundingCell(left, 1, outer->GetDomainInterface());
  volume->GetCellInterface()->AddBoundingCell(right, -1, inner->GetDomainInterface());
  ZYLSubdVolume* subd = volume->GetSubdVolume();
  for (ZYLCXShell* shell : {outer, inner}) {
    EXPECT_EQ(shell->GetOriVsFederator(), ZYLSubdTrue);
    EXPECT_EQ(shell->GetFederator(), subd);
  }
  const ZYLCXLocatedDomains& domains = subd->GetDomains();
  ASSERT_EQ(domains.Size(), 2);
  for (int32_t i = 0; i < domains.Size(); ++i) {
    ZYLCXDomain* domain = nullptr;
    short location = 0;
    domains.Access(i, domain, location);
    EXPECT_EQ(location, domain == outer ? 1 : -1);
  }
  EXPECT_EQ(CubeOf<ZYLCXFace>(left)->GetSubdFace()->RetrieveOriVsMaterial(), ZYLSubdTrue);
  EXPECT_EQ(CubeOf<ZYLCXFace>(right)->GetSubdFace()->RetrieveOriVsMaterial(), ZYLSubdFalse);
  inner->SetOriVsFederator(ZYLSubdFalse);
  volume->AddDomain(inner->GetDomainInterface());
  EXPECT_EQ(inner->GetOriVsFederator(), ZYLSubdFalse);
  EXPECT_EQ(domains.Size(), 2);
  ZYLCXBody::CheckActivation();
}

}  // namespace

namespace {

// Around a vertex, Init with a face alone starts at that face (after the
// first of its edges at the vertex); with an edge and a face, at that pair.
TEST_F(CubeTest, RadialWalkStartsAtTheFaceGiven) {
  ZYLBody* body = cube->bodyItf;
  std::unique_ptr<ZYLVertexIterator> owned(
      static_cast<ZYLVertex*>(cube->vertices[7]->GetCellInterface())->CreateRadialIterator(body));
  auto* radial = dynamic_cast<ZYLCXVertexIter*>(owned.get());
  ASSERT_NE(radial, nullptr);
  for (int f : {1, 3, 5}) {
    ZYLFace* face = static_cast<ZYLFace*>(cube->faces[f]->GetCellInterface());
    for (bool withEdge : {false, true}) {
      ZYLEdge* edge = nullptr;
      if (withEdge) {
        // The face's edge that ends at the vertex.
        for (int k = 0; k < 4; ++k)
          if (Cube::Faces[f][(k + 1) % 4] == 7)
            edge = static_cast<ZYLEdge*>(cube->Edge(Cube::Faces[f][k], 7).first->GetCellInterface());
        ASSERT_NE(edge, nullptr);
      }
      radial->Init(edge, face);
      radial->Reset();
      short side = 0;
      ZYLDomain* domain = nullptr;
      ZYLCell* first = radial->Next(&side, &domain);
      ZYLCell* second = radial->Next(&side, &domain);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(first->GetDimension(), 1);
      if (edge) {
        EXPECT_EQ(first, edge) << f;
      }
      EXPECT_EQ(second, face) << f << " " << withEdge;
      int count = 2;
      while (radial->Next(&side, &domain)) ++count;
      EXPECT_EQ(count, 6);
    }
  }
}

}  // namespace

namespace {

// A face that handed its subdivision face back has no located domains: a
// vertex in face is refused (0x2000b), and the face takes one again.
TEST_F(CubeTest, VertexInFaceNeedsTheLocatedDomains) {
  ZYLCXFace* face = cube->faces[0];
  std::unique_ptr<ZYLSubdFaceSurface> back(face->GetSubdFace());
  ASSERT_EQ(face->RemoveOccurence(back.get(), 1), 2);
  ZYLVertexInFace* inFace = cube->bodyItf->CreateVertexInFace();
  inFace->SetLocation(2);
  EXPECT_EQ(RaisedId([&] { face->AddDomain(inFace); }), ZYLTopErrBadOrientation);
  EXPECT_EQ(face->GetNbDomains(), 0);
  face->LinkOccurence(back.release());
  face->AddDomain(inFace);
  EXPECT_EQ(face->GetNbDomains(), 2);
}

}  // namespace
