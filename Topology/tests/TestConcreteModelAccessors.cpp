// Kind comparisons, casts, activation queries and the small flags of the
// concrete and subdivision objects, on the triangle.
#include <gtest/gtest.h>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCellHashTable.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"

namespace {

// The answer tells where the object stands relative to the pair asked for, not the reverse: a loop
// asked about a face's pair (0, 2) is Lower, a face asked about a loop's pair (2, 1) is Higher.
// DomainCase is neither, as for a wire and a face in both directions.
TEST_F(TriangleTest, KindComparisonsOverPairs) {
  ZYLCXWire* wire = Of<ZYLCXWire>(body->GetBodyInterface()->CreateWire());
  struct Case {
    const char* name;
    ZYLCXTopology* object;
    unsigned short kind;
    unsigned short dimension;
    int expected;
  };
  const Case cases[] = {
      {"loop vs face", loop, 0, 2, T::Lower},
      {"face vs loop", face, 2, 1, T::Higher},
      {"wire vs face", wire, 0, 2, T::DomainCase},
      {"face vs wire", face, 3, 1, T::DomainCase},
      {"edge vs vertex in face", edges[0], 2, 0, T::DomainCase},
      {"anything vs body", shell, 4, 0, T::Lower},
      {"body vs face", body, 0, 2, T::Higher},
      {"(5, 2) on a face", face, 5, 2, T::Same},
      {"(5, 2) on a shell", shell, 5, 2, T::Same},
      {"(5, 2) on a loop", loop, 5, 2, T::Lower},
      {"(3, 5) on a shell", shell, 3, 5, T::Same},
      {"(3, 5) on a loop", loop, 3, 5, T::Lower},
      {"(3, 5) on a face", face, 3, 5, T::Lower},
  };
  // The row's name is streamed because all rows share this one line, and a failure would not tell
  // which pair was wrong.
  for (const Case& c : cases) EXPECT_EQ(c.object->IsOfDimension(c.kind, c.dimension), c.expected) << c.name;
  // A volume (cell of dimension 3) compares its dimension.
  ZYLCXVolume* volume = Of<ZYLCXVolume>(body->GetBodyInterface()->CreateVolume());
  // Same as the shell's answer to (3, 5), whereas a face, of dimension 2, is Lower.
  EXPECT_EQ(volume->IsOfDimension(3, 5), T::Same);
}

// Each object is put through all casts, and the result is compared with its identity. A cast that
// accepts a kind too many therefore fails, just like one that refuses its own.
TEST_F(TriangleTest, CastsAnswerTheirKindOnly) {
  ZYLCXWire* wire = Of<ZYLCXWire>(body->GetBodyInterface()->CreateWire());
  ZYLCXTopology* objects[] = {vertices[0], edges[0], face, loop, wire, shell, body};
  for (ZYLCXTopology* o : objects) {
    EXPECT_EQ(o->CastToVertex() != nullptr, o == vertices[0]);
    EXPECT_EQ(o->CastToEdge() != nullptr, o == edges[0]);
    EXPECT_EQ(o->CastToFace() != nullptr, o == face);
    EXPECT_EQ(o->CastToLoop() != nullptr, o == loop);
    EXPECT_EQ(o->CastToWire() != nullptr, o == wire);
    EXPECT_EQ(o->CastToShell() != nullptr, o == shell);
    // Loops and wires share this base, so two objects of the array answer here, not one.
    EXPECT_EQ(o->CastToEdgeDomain() != nullptr, o == loop || o == wire);
    EXPECT_EQ(o->CastToBody() != nullptr, o == body);
    // The array holds no lump, volume, or vertex in a face or volume, so these casts give null
    // throughout.
    EXPECT_EQ(o->CastToLump(), nullptr);
    EXPECT_EQ(o->CastToVolume(), nullptr);
    EXPECT_EQ(o->CastToVertexInFace(), nullptr);
    EXPECT_EQ(o->CastToVertexInVolume(), nullptr);
    EXPECT_EQ(o->CastToTopology(), o);
  }
  // -1 accepts a cell of any dimension; 1 refuses the face, whose dimension is 2.
  EXPECT_EQ(static_cast<ZYLCXTopology*>(face)->CastToCell(-1), face);
  EXPECT_EQ(static_cast<ZYLCXTopology*>(face)->CastToCell(1), nullptr);
  EXPECT_EQ(static_cast<ZYLCXTopology*>(loop)->CastToEdgeDomain(), static_cast<ZYLCXEdgeDomain*>(loop));
}

TEST_F(TriangleTest, ActivationContextQueries) {
  ZYLCXVertex* loose = Of<ZYLCXVertex>(body->GetBodyInterface()->CreateVertex());
  loose->Inactivate(1);
  EXPECT_EQ(face->IsActive(), 1);
  EXPECT_EQ(loose->IsActive(), 0);
  EXPECT_EQ(face->HasUpwardLinksInContextOfBody(body), 1);
  // An inactive vertex has no active body, so it matches the null context.
  EXPECT_EQ(loose->HasUpwardLinksInContextOfBody(nullptr), 1);
  EXPECT_EQ(face->HasSameContextOfUpwardLinksWith(loop), 1);
  EXPECT_EQ(face->HasSameContextOfUpwardLinksWith(loose), 0);
  EXPECT_EQ(loose->HasSameContextOfUpwardLinksWith(loose), 0);  // inactive
  EXPECT_EQ(face->HasSameContextOfUpwardLinksWith(nullptr), 0);
  // With no object to follow nothing changes; with the face, the vertex becomes active in the
  // face's body.
  loose->PropagateActivateWith(nullptr);
  EXPECT_EQ(loose->IsActive(), 0);
  loose->PropagateActivateWith(face);
  EXPECT_EQ(loose->GetActiveBody(), body);
  // A scan of every object from one without links collects it alone.
  ZYLCXVertex* alone = Of<ZYLCXVertex>(body->GetBodyInterface()->CreateVertex());
  EXPECT_EQ(alone->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 0);
  // The body's count of active objects, up and down.
  const int32_t members = body->GetMembersWithUpwardLinks();
  // Null is passed on purpose: only the counter moves, no object is linked. Each add needs its
  // remove, or the count stays one too high.
  body->AddUpwardTopology(nullptr);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), members + 1);
  body->RemoveUpwardTopology(nullptr);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), members);
}

// Objects made in the body and then discarded by their container (the
// copies of a rebuild that failed) leave the body's ring and its count of
// members with links as they were, also when one of them is freed while
// another still links to it; the activation check then finds the ring
// whole.
TEST_F(TriangleTest, DiscardedObjectsLeaveTheRingCounts) {
  ZYLKRNContainer* container = factory.GetContainer();
  // The tag of the newest object so far, read before anything is made. If the next tag is 42, this
  // is 41, and the edge and vertices made below are newer and go with the discard.
  const uint32_t last = container->GetNextTag() - 1;
  const int32_t circle = body->GetCircleCount(), members = body->GetMembersWithUpwardLinks();
  ZYLBody* itf = body->GetBodyInterface();
  ZYLEdge* edge = itf->CreateEdge();
  ZYLCXVertex* start = Of<ZYLCXVertex>(itf->CreateVertex());
  ZYLCXVertex* end = Of<ZYLCXVertex>(itf->CreateVertex());
  edge->AddBoundingCell(start->GetCellInterface(), 1, nullptr);
  edge->AddBoundingCell(end->GetCellInterface(), -1, nullptr);
  // The two vertices gain a link up to the edge; the edge, which bounds nothing, does not count.
  ASSERT_EQ(body->GetMembersWithUpwardLinks(), members + 2);
  container->DiscardNewerThan(last);
  EXPECT_EQ(body->GetCircleCount(), circle);
  EXPECT_EQ(body->GetMembersWithUpwardLinks(), members);
  EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
}

TEST_F(TriangleTest, TemporaryUsedBitKeepsTheOthers) {
  const uint32_t before = face->GetStateWord();
  face->SetTemporaryUsed();
  EXPECT_EQ(face->IsTemporaryUsed(), 1);
  // The whole word is compared, so a setter that disturbs another bit fails. The bit must be clear
  // at the start for the last comparison to hold.
  EXPECT_EQ(face->GetStateWord(), before | T::StateTemporaryUsed);
  face->ResetTemporaryUsed();
  EXPECT_EQ(face->IsTemporaryUsed(), 0);
  EXPECT_EQ(face->GetStateWord(), before);
}

TEST(SubdivisionSmallFlags, FlattenCounterOrientationAndDomainBit) {
  ZYLSubdFace face;
  EXPECT_EQ(face.GetFlattened(), ZYLSubdFalse);
  face.SetNbFlatten(3);
  EXPECT_EQ(face.GetNbFlatten(), 3);
  EXPECT_EQ(face.GetFlattened(), ZYLSubdTrue);
  // Pairs of value set and value read back: 0, 1, -1 and 2 return unchanged, while 5 is read back
  // as 2.
  const short orientations[][2] = {{0, 0}, {1, 1}, {-1, -1}, {5, 2}, {2, 2}};
  for (const auto& o : orientations) {
    face.SetOriVsClass(o[0]);
    EXPECT_EQ(face.GetOriVsClass(), o[1]) << o[0];
  }
  ZYLSubdBoundingEdge edge;
  EXPECT_EQ(edge.IsInsertedInDomain(), 0);
  EXPECT_EQ(edge.IsNearlyEdgeModel(), 0);
  edge.SetInsertedInDomain();
  EXPECT_EQ(edge.IsInsertedInDomain(), 1);
  EXPECT_EQ(edge.IsBoundingOccurence(), 1);
  edge.UnsetInsertedInDomain();
  // Back to the initial word, so setting and unsetting the bit left no other flag altered.
  EXPECT_EQ(edge.GetFlagWord(), ZYLSubdEdge::InitialFlags);
}

// Edge 1 goes in before edge 0, so rank 0 must give edge 1: ranks follow insertion, not the hash.
// With two entries, ranks 2 and -1 lie outside and give null rather than an error.
TEST_F(TriangleTest, CellTableByInsertionRank) {
  ZYLCellHashTable table(ZYLCellHashTable::HashKeyFunction, ZYLCellHashTable::CompareFunction, 4);
  table.Insert(edges[1]->GetCellInterface());
  table.Insert(edges[0]->GetCellInterface());
  EXPECT_EQ(table.Get(0), edges[1]->GetCellInterface());
  EXPECT_EQ(table.Get(1), edges[0]->GetCellInterface());
  EXPECT_EQ(table.Get(2), nullptr);
  EXPECT_EQ(table.Get(-1), nullptr);
}

}  // namespace
