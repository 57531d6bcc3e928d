/*
 * Runs scanner objects over a triangle body and checks what they collect. Up or Down walks the
 * links from a starting cell and feeds the scanner; the expected result is 1 when the scanner
 * stopped the walk and 0 when the walk ran to its end, and the findings are then read from the
 * scanner. The last test needs no walk: it hands ready-made paths to the side decoder. GoogleTest
 * makes a new fixture object for each test, so cells added in one test do not change the counts of
 * another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXScanner.h"
#include "ZYLSubdEdge.h"
#include "ZYLTopologyErrors.h"

namespace {

TEST_F(TriangleTest, PathsBetweenACellAndAHigherOne) {
  // A vertex reaches the face through its two edges: the second path stops.
  ZYLCXScanCellIsOnBorder twice;
  EXPECT_EQ(vertices[0]->Up(T::ScanPath, T::ActionPathWithVeto, &twice, face), 1);
  EXPECT_EQ(twice.GetNumberOfPaths(), 2);
  // An edge reaches it once, through the loop.
  ZYLCXScanCellIsOnBorder once;
  EXPECT_EQ(edges[0]->Up(T::ScanPath, T::ActionPathWithVeto, &once, face), 0);
  EXPECT_EQ(once.GetNumberOfPaths(), 1);
  // The path leaves out the starting edge and ends with the target: loop, then face. The length is
  // asserted first because the next lines index into the path.
  ASSERT_EQ(once.GetPathLength(), 2);
  EXPECT_EQ(once.GetPathObject(0), loop);
  EXPECT_EQ(once.GetPathObject(1), face);
  // Downward from the face, the path is given seen from the edge.
  ZYLCXScanCellIsOnBorder down;
  EXPECT_EQ(face->Down(T::ScanPath, T::ActionPathWithVeto, &down, edges[0]), 0);
  EXPECT_EQ(down.GetNumberOfPaths(), 1);
  ASSERT_EQ(down.GetPathLength(), 2);
  EXPECT_EQ(down.GetPathObject(0), loop);
  EXPECT_EQ(down.GetPathObject(1), nullptr);
  EXPECT_EQ(down.GetPathLink(1), ZYLCXLinkTypeLocationOuter);
  // Nine fits one shell, one face, one loop, three edges and three vertices, each counted once and
  // the body left out.
  EXPECT_EQ(body->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 9);  // no mark left
}

TEST_F(TriangleTest, BoundedCellsOnASide) {
  // Side 1 keeps the edge that starts at the vertex, -1 the edge that ends there, and 2 takes
  // both. With 2, edges[2] is listed first.
  const struct {
    short side;
    int count;
    ZYLCXEdge* first;
  } rows[] = {{1, 1, edges[0]}, {-1, 1, edges[2]}, {2, 2, edges[2]}};
  for (const auto& row : rows) {
    ZYLListPtrZYLCell cells;
    ZYLCXScanSensitiveBoundedCells scanner(&cells, vertices[0], row.side);
    // This form of Up takes a kind and a dimension, here cells of dimension 1, instead of one
    // target object.
    EXPECT_EQ(vertices[0]->Up(T::ScanPath, T::ActionPathWithVeto, &scanner, short{T::KindCell}, short{1}, 0), 0);
    ASSERT_EQ(cells.Size(), row.count) << "side " << row.side;
    // The list counts from 1, while the scanners' own getters count from 0.
    EXPECT_EQ(cells[1], row.first->GetCellInterface()) << "side " << row.side;
  }
}

TEST_F(TriangleTest, NeighbourCellsWithTheirSides) {
  ZYLCXScanGetNeighborCell two(vertices[0]);
  EXPECT_EQ(vertices[0]->Up(T::ScanPath, T::ActionPathWithVeto, &two, short{T::KindCell}, short{1}, 0), 0);
  ASSERT_EQ(two.GetNumberFound(), 2);
  EXPECT_EQ(two.GetCell(0), edges[2]);  // the last link is climbed first
  EXPECT_EQ(two.GetSide(0), -1);
  EXPECT_EQ(two.GetCell(1), edges[0]);
  EXPECT_EQ(two.GetSide(1), 1);
  // A closed edge is met on both sides.
  ZYLCXEdge* closed = body->CreateEdgeInContainer();
  // With the same vertex at both ends, the edge is linked to it twice.
  closed->SetStartVertex(vertices[1]);
  closed->SetEndVertex(vertices[1]);
  ZYLCXScanGetNeighborCell both(vertices[1]);
  vertices[1]->Up(T::ScanPath, T::ActionPathWithVeto, &both, short{T::KindCell}, short{1}, 0);
  // Three, not four: the triangle's two edges and the closed one, whose two links are merged into
  // one entry with side 2.
  ASSERT_EQ(both.GetNumberFound(), 3);
  EXPECT_EQ(both.GetCell(0), closed);
  EXPECT_EQ(both.GetSide(0), 2);
  // A fourth neighbour stops the search.
  body->CreateEdgeInContainer()->SetEndVertex(vertices[1]);
  ZYLCXScanGetNeighborCell many(vertices[1]);
  // An end vertex alone makes the new edge a neighbour. The scanner holds three, so the fourth
  // makes Up return 1 and the count stays at 3.
  EXPECT_EQ(vertices[1]->Up(T::ScanPath, T::ActionPathWithVeto, &many, short{T::KindCell}, short{1}, 0), 1);
  EXPECT_EQ(many.GetNumberFound(), 3);
}

TEST_F(TriangleTest, FacesOfAShellAlongAnEdge) {
  ZYLCXScanGetBnddFacesOnShell one;
  EXPECT_EQ(edges[0]->Up(T::ScanPath, T::ActionPathWithVeto, &one, shell), 0);
  ASSERT_EQ(one.GetNumberFound(), 1);
  EXPECT_EQ(one.GetFace(0), face);
  // A second face on the edge in the same shell: found, and the scan stops.
  ZYLCXFace* second = body->CreateFaceInContainer();
  second->AddBoundingCellImpl(edges[0], -1, body->CreateLoopInContainer(1));
  // The scan is limited to the given shell, so the second face must join it to be counted.
  shell->AddCellImpl(second, 1);
  ZYLCXScanGetBnddFacesOnShell two;
  EXPECT_EQ(edges[0]->Up(T::ScanPath, T::ActionPathWithVeto, &two, shell), 1);
  EXPECT_EQ(two.GetNumberFound(), 2);
}

TEST_F(TriangleTest, DomainsAboveACell) {
  ZYLCXLoop* other = body->CreateLoopInContainer(1);
  ZYLCXFace* second = body->CreateFaceInContainer();
  second->AddBoundingCellImpl(edges[0], -1, other);
  ZYLDomain* domains[1] = {};
  short orientations[1] = {};
  // The 1 is the room in both arrays, smaller than the number of loops above the edge.
  ZYLCXScanGetBoundedDomains scanner(edges[0], 1, domains, orientations);
  edges[0]->Up(T::ScanOneLevel, T::ActionVisit, &scanner, nullptr);
  // Two loops found, one copied, with the edge's orientation in it.
  EXPECT_EQ(scanner.CopyResults(), 2);
  // The loop added last is the one that fills the single place; CopyResults still returns the full
  // number found.
  EXPECT_EQ(domains[0], other->GetDomainInterface());
  EXPECT_EQ(orientations[0], -1);
}

// Records every upper object a visiting scan meets.
class UpperRecorder : public ZYLCXScanner {
 public:
  int bounded(ZYLCXTopology*, ZYLCXTopology* upper, const ZYLCXLinkType&) override {
    uppers.push_back(upper);
    // Zero lets the scan go on, so the order of all the uppers is recorded.
    return 0;
  }
  std::vector<ZYLCXTopology*> uppers;
};

TEST_F(TriangleTest, UpwardOrderOfADomain) {
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  shell->SetLocation(1);
  volume->AddDomainImpl(shell);
  ZYLCXLinkType link;
  ASSERT_EQ(shell->GetNumberOfUpwardLinks(), 2);
  // By index the body comes before the volume, the reverse of the order in which the climb below
  // meets them.
  EXPECT_EQ(shell->GetUpwardLink(0, link), body);
  EXPECT_EQ(link, ZYLCXLinkTypeNoAmbiguity);
  EXPECT_EQ(shell->GetUpwardLink(1, link), volume);
  EXPECT_EQ(RaisedId([&] { shell->GetUpwardLink(2, link); }), ZYLTopErrInvalid);
  // Climbing: the volume, then the body.
  UpperRecorder recorder;
  shell->Up(T::ScanOneLevel, T::ActionVisit, &recorder, nullptr);
  EXPECT_EQ(recorder.uppers, (std::vector<ZYLCXTopology*>{volume, body}));
  // A loop climbs to its faces in order.
  ZYLCXFace* second = body->CreateFaceInContainer();
  second->AddDomainImpl(loop);
  UpperRecorder faces;
  loop->Up(T::ScanOneLevel, T::ActionVisit, &faces, nullptr);
  EXPECT_EQ(faces.uppers, (std::vector<ZYLCXTopology*>{face, second}));
}

TEST_F(TriangleTest, SideOfACellAlongAPath) {
  // The use of edges[0] in the loop, turned against the loop: its side,
  // read from its orientations, becomes -1.
  ZYLSubdBoundingEdge* bounding = edges[0]->GetSubdEdge(face, 2);
  ASSERT_NE(bounding, nullptr);
  // Checked before the turn, so that the -1 expected in the table can only come from the changed
  // orientation.
  ASSERT_EQ(bounding->GetSide(nullptr, 0), 1);
  bounding->SetOriVsEdgeDomain(static_cast<short>(-bounding->GetOriVsEdgeDomain()));
  const ZYLCXLinkType boundingLink(bounding);
  // The volume is never given the shell: the decoder works from the path and links passed to it,
  // not from the body's real connections.
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  ZYLCXTopology* viaEdge[1] = {edges[0]};
  ZYLCXTopology* viaLoop[2] = {loop, face};
  ZYLCXTopology* viaShell[2] = {shell, volume};
  ZYLCXLinkType left[1] = {ZYLCXLinkTypeSideLeft};
  ZYLCXLinkType right[1] = {ZYLCXLinkTypeSideRight};
  ZYLCXLinkType edgeLinks[2] = {boundingLink, ZYLCXLinkTypeLocationOuter};
  // The same links give -1 for a face used through a shell but raise for an edge, which needs its
  // bounding edge as the first link.
  ZYLCXLinkType orientationLinks[2] = {ZYLCXLinkTypeOrientationNegative, ZYLCXLinkTypeLocationFull};
  const struct {
    const char* what;
    // Held as a call so that each row is decoded inside RaisedId. The lambdas capture by
    // reference, so the arrays above must outlive the table.
    std::function<short()> decode;
    // A decoded side here is 1 or -1, which leaves 0 free to mark the rows that raise.
    short side;  // 0: raises 0x20009
  } rows[] = {
      {"vertex, start", [&] { return ZYLCXScanner::ZYLCXDecodeSide(vertices[0], edges[0], viaEdge, left); }, 1},
      {"vertex, end", [&] { return ZYLCXScanner::ZYLCXDecodeSide(vertices[1], edges[0], viaEdge, right); }, -1},
      {"vertex in a face", [&] { return ZYLCXScanner::ZYLCXDecodeSide(vertices[0], face, viaEdge, left); }, 0},
      {"vertex, no side link", [&] { return ZYLCXScanner::ZYLCXDecodeSide(vertices[0], edges[0], viaLoop, edgeLinks); }, 0},
      {"edge, bounding edge", [&] { return ZYLCXScanner::ZYLCXDecodeSide(edges[0], face, viaLoop, edgeLinks); }, -1},
      {"edge, orientation link", [&] { return ZYLCXScanner::ZYLCXDecodeSide(edges[0], face, viaLoop, orientationLinks); }, 0},
      {"face, used against", [&] { return ZYLCXScanner::ZYLCXDecodeSide(face, volume, viaShell, orientationLinks); }, -1},
      {"face, not through a shell", [&] { return ZYLCXScanner::ZYLCXDecodeSide(face, volume, viaLoop, orientationLinks); }, 0},
      {"volume", [&] { return ZYLCXScanner::ZYLCXDecodeSide(volume, volume, viaShell, orientationLinks); }, 0},
  };
  for (const auto& row : rows) {
    short side = 0;
    // RaisedId gives 0 when nothing is raised, so a row expecting a side checks both that and the
    // value.
    const uint32_t raised = RaisedId([&] { side = row.decode(); });
    if (row.side == 0) {
      EXPECT_EQ(raised, ZYLTopErrInvalid) << row.what;
    } else {
      EXPECT_EQ(raised, 0u) << row.what;
      EXPECT_EQ(side, row.side) << row.what;
    }
  }
}

}  // namespace
