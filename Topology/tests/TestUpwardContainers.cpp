/*
 * Exercises the containers that record which upper objects use a cell or domain, each entry
 * pairing that object with a link type. The first tests fill standalone containers by hand with
 * objects of the triangle fixture, so growth, lookup and inversion are seen without touching the
 * fixture's own links; the last goes through the link calls of real cells and domains. Misuse
 * shows in two ways: refusals raise an error whose id RaisedId returns, while a repeated add or an
 * unmatched removal writes a line to the debug output, compared with the text Trace builds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXUpwardLinks.h"
#include "ZYLTopologyErrors.h"

namespace {

// The same line is expected for an add that repeats and for a removal that finds nothing, so the
// operation is not a parameter. Callers compare whole strings, so the two spaces after the arrow
// and the final newline count.
std::string Trace(const char* container, const ZYLCXTopology* upper) {
  return std::string("<** ") + container + "::AlreadyDone -- Up ->  " + upper->IsA() + "_" +
         std::to_string(upper->GetPersistentTag()) + "\n";
}

TEST_F(TriangleTest, VertexUsersGrowAndTraceRepeats) {
  ZYLCXUpwardVertex users;
  users.Add(edges[0], ZYLCXLinkTypeSideLeft);
  users.Add(edges[1], ZYLCXLinkTypeSideRight);
  users.Add(loop, ZYLCXLinkTypeNoAmbiguity);
  int32_t own = 0, heap = 0;
  users.GetAllocatedBytes(own, heap);
  // Three entries fit inside the container itself, so no heap is used yet.
  EXPECT_EQ(heap, 0);
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    users.Add(edges[0], ZYLCXLinkTypeSideLeft);  // held already
    users.Remove(edges[2], ZYLCXLinkTypeSideLeft);  // never held
    // Equality of the whole text also proves the order of the two lines and that the three earlier
    // adds' kind of success writes nothing here.
    EXPECT_EQ(debug.text.str(), Trace("ZYLCXUpwardVertex", edges[0]) + Trace("ZYLCXUpwardVertex", edges[2]));
  }
  // Neither call changed the contents: the repeat was not stored twice and the failed removal took
  // no other entry away.
  EXPECT_EQ(users.Size(), 3);
  users.Add(edges[2], ZYLCXLinkTypeSideLeft);  // the fourth moves to the heap
  EXPECT_EQ(users.GetCapacity(), 6);
  users.GetAllocatedBytes(own, heap);
  // The heap figure follows capacity, not use: four entries are held but six slots are counted.
  EXPECT_EQ(heap, static_cast<int32_t>(6 * sizeof(ZYLCXLinkVertexType)));
  ZYLCXLinkType link;
  EXPECT_EQ(users.Access(3, link), edges[2]);
  EXPECT_EQ(link, ZYLCXLinkTypeSideLeft);
  users.Remove(edges[1], ZYLCXLinkTypeSideRight);  // the gap closes
  // The order was edge 0, edge 1, loop, edge 2; without edge 1 the loop moves from index 2 to 1.
  // Index 3 is then out of range, although the capacity is still 6.
  EXPECT_EQ(users.Access(1, link), loop);
  EXPECT_EQ(RaisedId([&] { users.Access(3, link); }), ZYLTopErrOutOfRange);
  users.Clear();
  EXPECT_EQ(users.Size(), 0);
  // Clearing also gives up the grown capacity and returns to the initial three slots.
  EXPECT_EQ(users.GetCapacity(), 3);
  EXPECT_EQ(RaisedId([&] { users.Add(nullptr, ZYLCXLinkTypeSideLeft); }), ZYLTopErrInvalid);
}

TEST_F(TriangleTest, InvertingOneSideOfAClosedEdge) {
  // A vertex both start and end of one edge: only the entry of the side
  // asked flips.
  ZYLCXUpwardVertex users;
  users.Add(edges[0], ZYLCXLinkTypeSideLeft);
  // The same edge with another link type is a separate entry, not a repeat.
  users.Add(edges[0], ZYLCXLinkTypeSideRight);
  // The second argument picks the side (1 left, -1 right), the third demands a single match, and
  // the answer is the index of the flipped entry.
  EXPECT_EQ(users.InvertSide(edges[0], 1, 1), 0);
  ZYLCXLinkType link;
  users.Access(0, link);
  EXPECT_EQ(link, ZYLCXLinkTypeSideRight);
  users.Access(1, link);
  EXPECT_EQ(link, ZYLCXLinkTypeSideRight);
  // No entry of that side left: refused when it must be unique.
  EXPECT_EQ(RaisedId([&] { users.InvertSide(edges[0], 1, 1); }), ZYLTopErrInvalid);
  // Without the demand for uniqueness, finding no entry answers -1 instead of raising.
  EXPECT_EQ(users.InvertSide(edges[0], 1, 0), -1);
  // Two of that side: refused when unique, both flip otherwise.
  EXPECT_EQ(RaisedId([&] { users.InvertSide(edges[0], -1, 1); }), ZYLTopErrInvalid);
}

TEST_F(TriangleTest, FaceShellsFlipOneOrientation) {
  ZYLCXShell* other = body->CreateShellInContainer(3);
  ZYLCXUpwardFace shells;
  shells.Add(shell, ZYLCXLinkTypeOrientationPositive);
  shells.Add(other, ZYLCXLinkTypeOrientationNegative);
  // The other shell is held once per orientation, so an entry is identified by shell and
  // orientation together.
  shells.Add(other, ZYLCXLinkTypeOrientationPositive);
  short orientation = 0;
  EXPECT_EQ(shells.InvertOri(shell, 1, 1), 0);
  EXPECT_EQ(shells.Access(0, orientation), shell);
  EXPECT_EQ(orientation, -1);
  // Entry 2 is positive too but belongs to the other shell, so the flip must leave it alone.
  EXPECT_EQ(shells.Access(2, orientation), other);
  EXPECT_EQ(orientation, 1);
  // The shell's only entry is now negative, so asking again for the positive one finds nothing.
  EXPECT_EQ(RaisedId([&] { shells.InvertOri(shell, 1, 1); }), ZYLTopErrInvalid);
  EXPECT_EQ(RaisedId([&] { shells.Access(3, orientation); }), ZYLTopErrOutOfRange);
}

TEST_F(TriangleTest, OwningCellLocationChanges) {
  ZYLCXUpwardDomain owners;
  ZYLCXVertexInFace* isolated = body->CreateVertexInFaceInContainer();
  owners.Add(face, ZYLCXLinkTypeLocationOuter);
  // The first argument is the lower object whose link changes; its kind decides whether a location
  // is recorded at all.
  owners.ChangeLinkType(loop, face, ZYLCXLinkTypeLocationOuter, ZYLCXLinkTypeLocationInner);
  EXPECT_EQ(owners.Locate(face, ZYLCXLinkTypeLocationInner), 0);
  EXPECT_EQ(owners.Locate(face, ZYLCXLinkTypeLocationOuter), -1);
  // Only loops (and shells in volumes) record a location.
  owners.ChangeLinkType(isolated, face, ZYLCXLinkTypeLocationInner, ZYLCXLinkTypeLocationOuter);
  EXPECT_EQ(owners.Locate(face, ZYLCXLinkTypeLocationInner), 0);
  // The entry is Inner at this point: the first row looks for an Outer one that is gone, the
  // second finds its entry but asks for a side as the new type, and the third reads index 1 of a
  // single entry.
  const struct {
    const char* what;
    std::function<void()> call;
  } rows[] = {
      {"no such entry", [&] { owners.ChangeLinkType(loop, face, ZYLCXLinkTypeLocationOuter, ZYLCXLinkTypeLocationInner); }},
      {"not a location", [&] { owners.ChangeLinkType(loop, face, ZYLCXLinkTypeLocationInner, ZYLCXLinkTypeSideLeft); }},
      {"index", [&] { (void)owners[1]; }},
  };
  EXPECT_EQ(RaisedId(rows[0].call), ZYLTopErrInvalid) << rows[0].what;
  EXPECT_EQ(RaisedId(rows[1].call), ZYLTopErrInvalid) << rows[1].what;
  EXPECT_EQ(RaisedId(rows[2].call), ZYLTopErrOutOfRange) << rows[2].what;
  // The refused calls left the entry as it was.
  EXPECT_EQ(owners.Locate(face, ZYLCXLinkTypeLocationInner), 0);
}

TEST_F(TriangleTest, VolumeLumps) {
  ZYLCXLump* lumps[2] = {body->CreateLumpInContainer(), body->CreateLumpInContainer()};
  ZYLCXUpwardVolume volumeLumps;
  volumeLumps.Add(lumps[0]);
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    volumeLumps.Add(lumps[0]);
    EXPECT_EQ(debug.text.str(), Trace("ZYLCXUpwardVolume", lumps[0]));
  }
  volumeLumps.Add(lumps[1]);
  EXPECT_EQ(volumeLumps.Size(), 2);
  EXPECT_EQ(volumeLumps.GetCapacity(), 2);
  EXPECT_EQ(volumeLumps[1], lumps[1]);
  // Reading past the end answers null here, whereas the vertex, face and domain containers raise
  // an out-of-range error.
  EXPECT_EQ(volumeLumps[2], nullptr);
  volumeLumps.Remove(lumps[0]);
  EXPECT_EQ(volumeLumps[0], lumps[1]);
}

TEST_F(TriangleTest, CellsAndDomainsAdmitOnlyTheirOwnUpwardLinks) {
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  ZYLCXLump* lump = body->CreateLumpInContainer();
  ZYLCXWire* wire = body->CreateWireInContainer();
  ZYLCXVertexInFace* inFace = body->CreateVertexInFaceInContainer();
  ZYLCXVertexInVolume* inVolume = body->CreateVertexInVolumeInContainer();
  // Each row holds a call to run later, pairing a lower object with an upper of the wrong kind or
  // with a link type that pair does not admit.
  const struct {
    const char* what;
    std::function<void()> call;
  } rows[] = {
      {"vertex under a loop", [&] { vertices[0]->AddUpwardLink(loop, ZYLCXLinkTypeNoAmbiguity); }},
      {"vertex under an edge without side", [&] { vertices[0]->AddUpwardLink(edges[1], ZYLCXLinkTypeNoAmbiguity); }},
      {"vertex by the forbidden marker", [&] { vertices[0]->AddUpwardLink(edges[1], ZYLCXLinkTypeAccessForbidden); }},
      {"volume under a shell", [&] { volume->AddUpwardLink(shell, ZYLCXLinkTypeNoAmbiguity); }},
      {"volume removed from a shell", [&] { volume->RemoveUpwardLink(shell, ZYLCXLinkTypeNoAmbiguity); }},
      {"lump under a volume", [&] { lump->AddUpwardLink(volume, ZYLCXLinkTypeNoAmbiguity); }},
      {"shell under a face", [&] { shell->AddUpwardLink(face, ZYLCXLinkTypeLocationOuter); }},
      {"shell by orientation", [&] { shell->AddUpwardLink(volume, ZYLCXLinkTypeOrientationPositive); }},
      {"loop under a volume", [&] { loop->AddUpwardLink(volume, ZYLCXLinkTypeLocationOuter); }},
      {"loop full in a face", [&] { loop->AddUpwardLink(face, ZYLCXLinkTypeLocationFull); }},
      {"loop with no ambiguity", [&] { loop->AddUpwardLink(face, ZYLCXLinkTypeNoAmbiguity); }},
      {"wire under a face", [&] { wire->AddUpwardLink(face, ZYLCXLinkTypeNoAmbiguity); }},
      {"vertex in face under a volume", [&] { inFace->AddUpwardLink(volume, ZYLCXLinkTypeNoAmbiguity); }},
      {"vertex in volume by a side", [&] { inVolume->AddUpwardLink(volume, ZYLCXLinkTypeSideLeft); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), ZYLTopErrInvalid) << row.what;
  // The two links come from the fixture, where vertex 0 starts edge 0 and ends edge 2; a refused
  // call must not leave a link behind.
  EXPECT_EQ(vertices[0]->GetNumberOfUpwardLinks(), 2);
  EXPECT_EQ(volume->GetNumberOfUpwardLinks(), 0);
  // Only the link to the active body clears the mark.
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  // This body was never linked to the shell, which the fixture added to its own body, so the
  // removal must leave the boundary mark set.
  shell->RemoveUpwardLink(other, ZYLCXLinkTypeNoAmbiguity);
  EXPECT_TRUE(shell->IsBodyBoundary());
}

}  // namespace
