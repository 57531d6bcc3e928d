#include <gtest/gtest.h>

#include <functional>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

using Link = ZYLSubdAdjacentLink;

// The triangle's shell with a second face along e0: the triangle uses e0
// along it, the second face against it.
class AdjacentTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    second = body->CreateFaceInContainer();
    secondLoop = body->CreateLoopInContainer(1);
    second->AddBoundingCellImpl(edges[0], -1, secondLoop);
    shell->AddCellImpl(second, 1);
    inTriangle = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(face, 2));
    inSecond = static_cast<ZYLSubdEdgeCurve*>(edges[0]->GetSubdEdge(second, 2));
  }
  int LinksInShell(ZYLCXDomain* of) const {
    int n = 0;
    if (Link* link = of->GetAdjacentLinks()) do {
        ++n;
        link = link->GetNextInShell();
      } while (link != of->GetAdjacentLinks());
    return n;
  }
  ZYLCXFace* second = nullptr;
  ZYLCXLoop* secondLoop = nullptr;
  ZYLSubdEdgeCurve* inTriangle = nullptr;
  ZYLSubdEdgeCurve* inSecond = nullptr;
};

TEST_F(AdjacentTest, BuildPairsTheUsesOfAnEdgeInAShell) {
  ASSERT_NE(inTriangle, nullptr);
  ASSERT_NE(inSecond, nullptr);
  EXPECT_EQ(Link::GetAdjacent(inTriangle, shell, 0), nullptr);
  EXPECT_EQ(Link::GetAdjacent(inTriangle, shell, 1), inSecond);
  EXPECT_EQ(Link::GetAdjacent(inSecond, shell, 0), inTriangle);
  ASSERT_EQ(LinksInShell(shell), 1);
  Link* link = shell->GetAdjacentLinks();
  EXPECT_EQ(link->GetFirst(), inSecond);  // the use against the edge first
  EXPECT_EQ(link->GetSecond(), inTriangle);
  EXPECT_EQ(Link::Insert(inTriangle, inSecond, shell), 1);
  EXPECT_EQ(Link::Insert(inSecond, inTriangle, shell), 1);
  EXPECT_EQ(Link::Check(inTriangle, 0), 0);
  // Building again adds nothing; an edge used once has nothing to pair.
  Link::Build(edges[0], shell);
  Link::Build(edges[1], shell);
  EXPECT_EQ(LinksInShell(shell), 1);
  EXPECT_EQ(Link::GetAdjacent(static_cast<ZYLSubdEdgeCurve*>(edges[1]->GetSubdEdge(face, 2)), shell, 1), nullptr);
  // Removing a use drops its links.
  EXPECT_EQ(secondLoop->RemoveCellImpl(edges[0]), 1);
  EXPECT_EQ(shell->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(inTriangle->GetAdjacentLinks(), nullptr);
  ZYLCXBody::CheckActivation();
}

TEST_F(AdjacentTest, RefusalsChangeNothing) {
  ZYLSubdEdgeCurve stranger;
  stranger.SetClass(edges[1]);
  ZYLSubdEdgeCurve classless;
  ZYLSubdEdgeCurve spare;
  spare.SetClass(edges[0]);
  ZYLCXBody* other = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXShell* otherShell = other->CreateShellInContainer(3);
  Link::Insert(inTriangle, inSecond, shell);
  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"the same curve twice", [&] { Link::Insert(&spare, &spare, otherShell); }},
      {"curves of two edges", [&] { Link::Insert(&spare, &stranger, otherShell); }},
      {"curves without edge", [&] { Link::Insert(&classless, &classless, otherShell); }},
      {"a curve paired already", [&] { Link::Insert(inTriangle, &spare, shell); }},
      {"no shell", [&] { Link::Insert(inTriangle, &spare, nullptr); }},
      {"no curve", [&] { Link::GetAdjacent(nullptr, shell, 1); }},
      {"build in an inactive shell", [&] { Link::Build(edges[0], otherShell); }},
      {"change to a curve with links", [&] { Link::ChangeEdge(&spare, inTriangle); }},
      {"change to a shell with links", [&] { Link::ChangeShell(otherShell, shell); }},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RaisedId(row.call), ZYLSubdErrCopyOrEqualOpIllegal) << row.name;
    EXPECT_EQ(LinksInShell(shell), 1) << row.name;
    EXPECT_EQ(otherShell->GetAdjacentLinks(), nullptr) << row.name;
    EXPECT_EQ(spare.GetAdjacentLinks(), nullptr) << row.name;
  }
  ZYLCXBody::CheckActivation();
}

// Links follow their curve or shell to a new one; a curve of another edge
// in a pair is reported by Check.
TEST_F(AdjacentTest, ChangingTheCurveOrTheShell) {
  Link::Insert(inTriangle, inSecond, shell);
  ZYLSubdEdgeCurve replacement;
  replacement.SetClass(edges[0]);
  Link::ChangeEdge(inSecond, &replacement);
  EXPECT_EQ(inSecond->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(Link::GetAdjacent(inTriangle, shell, 0), &replacement);
  EXPECT_EQ(Link::GetAdjacent(&replacement, shell, 0), inTriangle);

  ZYLCXShell* other = body->CreateShellInContainer(3);
  Link::ChangeShell(shell, other);
  EXPECT_EQ(shell->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(Link::GetAdjacent(inTriangle, other, 0), &replacement);
  EXPECT_EQ(Link::GetAdjacent(inTriangle, shell, 0), nullptr);

  ZYLSubdEdgeCurve stranger;
  stranger.SetClass(edges[1]);
  Link::ChangeEdge(&replacement, &stranger);
  OutputCapture out(ZYLKRNOutput::GetStandardOutput());
  EXPECT_EQ(RaisedId([&] { Link::Check(inTriangle, 0); }), ZYLSubdErrCopyOrEqualOpIllegal);
  EXPECT_NE(out.text.str().find(" <** AdjacentLink::Check() : distincts Class "), std::string::npos);
  // stranger goes first: its link goes with it, from both rings.
}

// A curve paired in two shells: detaching the head link of its ring makes
// the predecessor the head; a curve that goes takes its links along.
TEST_F(AdjacentTest, RingsOfACurveInTwoShells) {
  ZYLCXShell* other = body->CreateShellInContainer(3);
  ZYLSubdEdgeCurve a, b;
  a.SetClass(edges[0]);
  b.SetClass(edges[0]);
  Link::Insert(inTriangle, inSecond, shell);
  Link::Insert(inTriangle, &a, other);
  Link::Insert(&b, inSecond, other);
  EXPECT_EQ(LinksInShell(other), 2);
  Link* head = inTriangle->GetAdjacentLinks();
  EXPECT_EQ(head->GetShell(), shell);  // the first one stays the head
  Link* inOther = Link::Next(head, inTriangle);
  EXPECT_EQ(inOther->GetShell(), other);
  Link::DetachAdjacentLinks(head);
  EXPECT_EQ(inTriangle->GetAdjacentLinks(), inOther);
  EXPECT_EQ(Link::GetAdjacent(inSecond, shell, 0), nullptr);
  EXPECT_EQ(Link::GetAdjacent(inSecond, other, 0), &b);
  {
    ZYLSubdEdgeCurve gone;
    gone.SetClass(edges[0]);
    ZYLCXShell* third = body->CreateShellInContainer(3);
    Link::Insert(&gone, &a, third);
    EXPECT_EQ(LinksInShell(third), 1);
    Link::DetachAdjacentLinks(static_cast<ZYLCXEdgeDomain*>(loop));
    EXPECT_EQ(inTriangle->GetAdjacentLinks(), nullptr);
    EXPECT_EQ(LinksInShell(other), 1);
  }
  EXPECT_EQ(Link::GetAdjacent(&a, other, 0), nullptr);
  EXPECT_EQ(a.GetAdjacentLinks(), nullptr);  // its link in the third shell went with the curve
  Link::DetachAdjacentLinks(face->GetSubdFace());  // nothing left on the triangle's loop
  Link::DetachAdjacentLinks(edges[0]);
  EXPECT_EQ(other->GetAdjacentLinks(), nullptr);
  EXPECT_EQ(b.GetAdjacentLinks(), nullptr);
}

}  // namespace
