/*
 * Drives a topology body through its public interface and checks the outcome both there and on the
 * implementation object behind it. Most tests share a fixture with one factory, one empty body and
 * that body's implementation. They create domains and cells, link them from the top domain down,
 * and watch how the body's circle of active members, its upward link counts and the container's
 * object count respond. Creating an object makes it active in the body but does not add it to the
 * body's domains, and several tests rest on that difference. The later tests ask for the cells of
 * highest dimension, then cover refusals, removal and teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathTransformation.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLTopologyErrors.h"

namespace {

class BodyTest : public ::testing::Test {
 protected:
  // Upward link checking is switched on for the whole test, and the old setting is kept so that
  // TearDown can put it back for tests that run afterwards in the same process. The fatal
  // assertions matter because the tests use body and impl without checking them again.
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    body = factory.CreateBody();
    ASSERT_NE(body, nullptr);
    impl = dynamic_cast<ZYLCXBody*>(body->GetImpl());
    ASSERT_NE(impl, nullptr);
  }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

  // Comparing this count before and after a call shows whether a refused creation left an object
  // behind.
  size_t Objects() const { return factory.GetContainer()->GetObjectCount(); }

  // Each test gets a new fixture, so container, tags and counts start afresh. body and impl are
  // two faces of one object, the interface and what its GetImpl answers; the tests delete neither.
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = nullptr;
  ZYLCXBody* impl = nullptr;

 private:
  int _previousCheck = 0;
};

TEST_F(BodyTest, NewBodyCountsAndStatus) {
  EXPECT_EQ(body->GetNbDomains(), 0);
  EXPECT_EQ(impl->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  EXPECT_EQ(impl->GetActiveBody(), impl);
  // The circle is a ring through the body itself: when nothing else is active the body is its own
  // next, while the count leaves the body out and stays 0.
  EXPECT_EQ(impl->GetNextInCircle(), impl);
  EXPECT_EQ(impl->GetCircleCount(), 0);
  EXPECT_EQ(impl->GetType(), 500);
  EXPECT_EQ(body->IsATypeOf(0x08000002), 1);
  EXPECT_EQ(body->IsATypeOf(0x09000002), 0);
  EXPECT_EQ(body->GetContainer(), factory.GetContainer());
  EXPECT_EQ(body->IsExplicit(), 1);
  EXPECT_TRUE(impl->IsAKindOf("ZYLCXTopology"));
  // The box is built on the first call and kept until reset.
  ZYLMathBox box;
  // An empty box is still a computed one: the status, not the emptiness of the box, tells whether
  // it has to be built.
  body->GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
  EXPECT_EQ(impl->GetCachedBoxStatus(), ZYLCXCachedBoxComputed);
  impl->ResetCachedBox();
  EXPECT_EQ(impl->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
}

// One call of CreateDomain and its outcome. A row either raises, answers null, or creates; the
// last three fields are compared only when it creates.
struct DomainRow {
  short dimension, locationDimension, location;
  uint32_t raised;      // 0: no error
  bool null;            // answers null without error
  int32_t type;         // type number of the created domain
  short kind, storedLocation;
};

TEST_F(BodyTest, CreateDomainArguments) {
  // The location asked for is not always the one stored: 0/2/1 stores 2 and 3/3/2 stores 3, while
  // 2/3/1 keeps its 1 and 1/2/-1 its -1.
  const DomainRow rows[] = {
      {0, 1, 3, 0, true, 0, 0, 0},
      {0, 2, 1, 0, false, 523, 2, 2},
      {0, 3, 1, 0, false, 524, 3, 3},
      {1, 2, -1, 0, false, 521, 2, -1},
      {1, 3, 1, 0, false, 502, 3, 3},  // a wire is in 3D space whatever asked
      {2, 3, 1, 0, false, 520, 3, 1},
      {3, 3, 2, 0, false, 525, 3, 3},
      {1, 1, 3, ZYLTopErrWrongCellKind, false, 0, 0, 0},
      {2, 2, 3, ZYLTopErrWrongCellKind, false, 0, 0, 0},
      {4, 3, 3, ZYLTopErrWrongCellKind, false, 0, 0, 0},
      {-1, 3, 3, ZYLTopErrWrongCellKind, false, 0, 0, 0},
  };
  for (const DomainRow& r : rows) {
    SCOPED_TRACE(testing::Message() << r.dimension << "/" << r.locationDimension << "/" << r.location);
    // Taken anew for each row, because earlier rows may have added objects.
    const size_t before = Objects();
    ZYLDomain* domain = nullptr;
    EXPECT_EQ(RaisedId([&] { domain = body->CreateDomain(r.dimension, r.locationDimension, r.location); }), r.raised);
    if (r.raised || r.null) {
      EXPECT_EQ(domain, nullptr);
      EXPECT_EQ(Objects(), before);
      continue;
    }
    ASSERT_NE(domain, nullptr);
    auto* cx = dynamic_cast<ZYLCXDomain*>(domain->GetImpl());
    ASSERT_NE(cx, nullptr);
    EXPECT_EQ(cx->GetType(), r.type);
    EXPECT_EQ(domain->GetLowDimension(), r.dimension);
    EXPECT_EQ(domain->GetHighDimension(), r.kind);
    EXPECT_EQ(domain->GetLocation(), r.storedLocation);
    EXPECT_EQ(cx->GetActiveBody(), impl);
    EXPECT_EQ(Objects(), before + 1);
  }
  EXPECT_EQ(body->GetNbDomains(), 0);  // created, not added
  // Of the eleven rows one answers null and four raise, which leaves six active domains. None was
  // added to the body, so none has an upward link.
  EXPECT_EQ(impl->GetCircleCount(), 6);
  EXPECT_EQ(impl->GetMembersWithUpwardLinks(), 0);
}

TEST_F(BodyTest, CreateCellArguments) {
  // Indexed by dimension, so the order matters although the codes do not ascend. The code
  // 0x09000002 tested below is answered by cells of all four dimensions, whereas a body refuses
  // it.
  const uint32_t codes[] = {0x09300003, 0x09100003, 0x09200003, 0x09400003};
  for (short d = 0; d < 4; ++d) {
    ZYLCell* cell = body->CreateCell(d);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetDimension(), d);
    EXPECT_EQ(cell->IsATypeOf(codes[d]), 1);
    EXPECT_EQ(cell->IsATypeOf(0x09000002), 1);
    EXPECT_EQ(cell->IsExplicit(), 1);
    EXPECT_EQ(cell->GetNbDomains(), 0);
    EXPECT_EQ(dynamic_cast<ZYLCXCell*>(cell->GetImpl())->GetActiveBody(), impl);
  }
  const size_t before = Objects();
  // The dimensions just outside 0 to 3. A refusal must raise before anything is created, so both
  // the container and the circle of four stay as they were.
  for (short bad : {short(4), short(-1)}) {
    const char* cls = nullptr;
    EXPECT_EQ(RaisedId([&] { body->CreateCell(bad); }, &cls), ZYLTopErrWrongCellKind);
    EXPECT_STREQ(cls, "ZYLTopObjInternalError");
  }
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(impl->GetCircleCount(), 4);
  EXPECT_EQ(body->GetNbDomains(), 0);
  // Concrete code creates through the same factory.
  ZYLCXWire* wire = impl->CreateWireInContainer();
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->GetLocation(), 3);
  EXPECT_EQ(body->GetNbDomains(), 0);
}

TEST_F(BodyTest, DomainsOfTheBody) {
  ZYLLump* lump = body->CreateLump();
  ZYLWire* wire = body->CreateWire();
  // Domains are numbered from 1 in the order they were added. After the repeated lump there are
  // two, which makes 0, 3 and -1 the out-of-range ranks tried below.
  body->AddDomain(lump);
  body->AddDomain(wire);
  body->AddDomain(lump);  // already there: nothing changes
  EXPECT_EQ(body->GetNbDomains(), 2);
  EXPECT_EQ(body->GetDomain(1), lump);
  EXPECT_EQ(body->GetDomain(2), wire);
  auto* cxLump = dynamic_cast<ZYLCXDomain*>(lump->GetImpl());
  EXPECT_EQ(cxLump->IsBodyBoundary(), 1);
  EXPECT_EQ(cxLump->GetUpwardLinkCount(), 1u);
  EXPECT_EQ(impl->GetMembersWithUpwardLinks(), 2);
  EXPECT_EQ(impl->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  for (int bad : {0, 3, -1}) {
    EXPECT_EQ(RaisedId([&] { body->GetDomain(bad); }), ZYLTopErrOutOfRange);
  }
  EXPECT_EQ(RaisedId([&] { body->AddDomain(nullptr); }), ZYLTopErrMissingObject);
  short highest = 0, homogeneous = 0;
  // No cell is put into either domain here, so the answer 3 comes from the lump's presence, and
  // the wire beside it is enough to end homogeneity.
  body->GetCellsHighestDimension(highest, homogeneous, nullptr);
  EXPECT_EQ(highest, 3);
  EXPECT_EQ(homogeneous, 0);

  // Unused objects leave the circle on completion; domains stay.
  body->CreateVertex();
  // Lump, wire and the new vertex make three. The vertex has no upward link, so completion drops
  // it and two remain.
  EXPECT_EQ(impl->GetCircleCount(), 3);
  impl->KeepUpwardLinksInsideBoundaries();
  EXPECT_EQ(impl->GetCircleCount(), 2);

  // Removing a domain also takes it out of the circle and clears its active body. The body
  // differs: it stays active in itself even when its circle is empty.
  body->RemoveDomain(wire);
  EXPECT_EQ(body->GetNbDomains(), 1);
  auto* cxWire = dynamic_cast<ZYLCXDomain*>(wire->GetImpl());
  EXPECT_EQ(cxWire->GetActiveBody(), nullptr);
  EXPECT_EQ(cxWire->IsBodyBoundary(), 0);
  body->RemoveDomain(lump);
  EXPECT_EQ(impl->GetActiveBody(), impl);  // still active in itself
  EXPECT_EQ(impl->GetCircleCount(), 0);
  EXPECT_EQ(impl->GetMembersWithUpwardLinks(), 0);
}

// A lump of a volume bounded by one shell (holding face when given).
ZYLCXLump* AddLump(ZYLCXBody* body, ZYLCXFace* face) {
  // Linked from the shell up to the body. Each call makes a new shell and volume, so passing the
  // same face again gives that face one more bounded volume.
  ZYLCXShell* shell = body->CreateShellInContainer(1);
  if (face) shell->AddCellImpl(face, 1);
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  volume->AddDomainImpl(shell);
  ZYLCXLump* lump = body->CreateLumpInContainer();
  lump->AddCellImpl(volume);
  body->AddDomainImpl(lump);
  return lump;
}

TEST_F(BodyTest, HighestDimensionHomogeneityAndManifold) {
  // Neither 0 nor 1, so a manifold answer that was never written can be told from a real one.
  const unsigned char untouched = 7;
  struct Answer {
    long highest;
    unsigned char homogeneous, manifold;
    std::string text;
  };
  // The argument types select the overload with the manifold pointer. The output capture lives for
  // one call only, so the text must be copied before returning and holds nothing from earlier
  // questions.
  auto ask = [&](bool withManifold) {
    ErrorOutput out;
    Answer a{0, 0, untouched, {}};
    body->GetCellsHighestDimension(a.highest, a.homogeneous, withManifold ? &a.manifold : nullptr);
    a.text = out.text.str();
    return a;
  };
  Answer a = ask(true);  // empty body
  EXPECT_EQ(a.highest, -1);
  EXPECT_EQ(a.homogeneous, 1);
  EXPECT_EQ(a.manifold, 1);
  EXPECT_EQ(a.text, "");

  // One face shared by the volumes of three lumps.
  ZYLCXFace* face = impl->CreateFaceInContainer();
  AddLump(impl, face);
  AddLump(impl, face);
  // Without a manifold pointer nothing is reported, even though the body now has a face to
  // examine.
  a = ask(false);
  EXPECT_EQ(a.highest, 3);
  EXPECT_EQ(a.homogeneous, 1);
  EXPECT_EQ(a.manifold, untouched);
  EXPECT_EQ(a.text, "");
  a = ask(true);
  EXPECT_EQ(a.manifold, 1);  // two volumes on the face
  EXPECT_EQ(a.text, "GetCellsHighestDimension() info : 0 composantes connexes ouvertes\n");
  AddLump(impl, face);
  // The third lump raises the face's count from two volumes to three, which turns manifold to 0
  // and changes the message from info to error.
  a = ask(true);
  EXPECT_EQ(a.manifold, 0);
  EXPECT_EQ(a.text, "GetCellsHighestDimension() error : on a trouve 3 bounded cells\n");

  // A wire besides the lumps: not homogeneous, manifold left alone.
  ZYLCXWire* wire = impl->CreateWireInContainer();
  impl->AddDomainImpl(wire);
  a = ask(true);
  EXPECT_EQ(a.highest, 3);
  EXPECT_EQ(a.homogeneous, 0);
  EXPECT_EQ(a.manifold, untouched);
}

// The list form answers the body's cells of its highest dimension, each
// once, after emptying the list.
TEST_F(BodyTest, CellsOfTheHighestDimension) {
  using Cells = std::vector<ZYLCell*>;
  struct Row {
    const char* name;
    short highest;
    std::function<Cells(ZYLBody*)> build;  // fills the body, answers the expected cells
  };
  const Row rows[] = {
      {"empty body", -1, [](ZYLBody*) { return Cells{}; }},
      {"solid box", 3,
       [&](ZYLBody* into) {
         // The builder is gone when the row returns, yet its volume is compared later, so the
         // cells must belong to the body rather than to the builder.
         Cube cube(factory, ZYLMathPoint(0, 0, 0), 1, false, into);
         return Cells{cube.volume->GetCellInterface()};
       }},
      {"skin of a box", 2,
       [](ZYLBody* into) {
         // Six faces sharing twelve edges in one free shell.
         auto* cx = dynamic_cast<ZYLCXBody*>(into->GetImpl());
         ZYLCXVertex* v[8];
         for (auto*& vertex : v) vertex = cx->CreateVertexInContainer();
         std::vector<std::pair<std::pair<int, int>, ZYLCXEdge*>> edges;
         // Finds an edge by its corners in either direction, or creates it. If edge(0, 1) creates
         // one with side 1, a later edge(1, 0) returns the same edge with side -1. The 24 requests
         // of six faces thus yield twelve shared edges.
         auto edge = [&](int a, int b) -> std::pair<ZYLCXEdge*, short> {
           for (const auto& [ends, e] : edges) {
             if (ends == std::make_pair(a, b)) return {e, 1};
             if (ends == std::make_pair(b, a)) return {e, -1};
           }
           ZYLCXEdge* e = cx->CreateEdgeInContainer();
           e->SetStartVertex(v[a]);
           e->SetEndVertex(v[b]);
           edges.push_back({{a, b}, e});
           return {e, 1};
         };
         ZYLCXShell* shell = cx->CreateShellInContainer(3);
         Cells faces;
         for (const auto& corners : Cube::Faces) {
           ZYLCXFace* face = cx->CreateFaceInContainer();
           ZYLCXLoop* loop = cx->CreateLoopInContainer(1);
           for (int k = 0; k < 4; ++k) {
             // The modulo closes the loop: for k = 3 the edge runs from the last corner back to
             // the first.
             const auto [e, side] = edge(corners[k], corners[(k + 1) % 4]);
             face->AddBoundingCellImpl(e, side, loop);
           }
           shell->AddCellImpl(face, 1);
           faces.push_back(face->GetCellInterface());
         }
         cx->AddDomainImpl(shell);
         return faces;
       }},
      {"wire body", 1,
       [](ZYLBody* into) {
         auto* cx = dynamic_cast<ZYLCXBody*>(into->GetImpl());
         ZYLCXVertex* v[4];
         for (auto*& vertex : v) vertex = cx->CreateVertexInContainer();
         ZYLCXWire* wire = cx->CreateWireInContainer();
         Cells edges;
         for (int i = 0; i < 3; ++i) {
           ZYLCXEdge* e = cx->CreateEdgeInContainer();
           e->SetStartVertex(v[i]);
           e->SetEndVertex(v[i + 1]);
           wire->AddCellImpl(e, 1);
           edges.push_back(e->GetCellInterface());
         }
         cx->AddDomainImpl(wire);
         return edges;
       }},
  };
  // A cell of another body, placed in each list beforehand. If the call did not empty the list,
  // even the empty body's row would fail.
  ZYLCell* stale = body->CreateVertex();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* target = factory.CreateBody();
    Cells expected = row.build(target);
    ZYLListPtrZYLCell cells;
    cells.Append(stale);
    short highest = 0, homogeneous = 0;
    target->GetCellsHighestDimension(highest, homogeneous, &cells);
    EXPECT_EQ(highest, row.highest);
    EXPECT_EQ(homogeneous, 1);
    // Sorting by address makes the comparison independent of the order of the answer, while a cell
    // listed twice would still fail it.
    Cells got(cells.begin(), cells.end());
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

TEST_F(BodyTest, OpenComponentsOfAFreeShell) {
  // Two triangles sharing an edge: four free edges, each bounding one
  // face; the report gives their number halved.
  ZYLCXVertex* v[4];
  for (auto*& vertex : v) vertex = impl->CreateVertexInContainer();
  auto edge = [&](int from, int to) {
    ZYLCXEdge* e = impl->CreateEdgeInContainer();
    e->SetStartVertex(v[from]);
    e->SetEndVertex(v[to]);
    e->SetGeometryOrientation(1);
    return e;
  };
  ZYLCXEdge* shared = edge(0, 1);
  ZYLCXEdge* around[4] = {edge(1, 2), edge(2, 0), edge(0, 3), edge(3, 1)};
  ZYLCXShell* shell = impl->CreateShellInContainer(3);
  // Face 0 runs 0-1, 1-2, 2-0. Face 1 takes the shared edge backwards, 1-0, then 0-3 and 3-1, so
  // both loops close and the shared edge is used once in each direction.
  for (int f = 0; f < 2; ++f) {
    ZYLCXFace* face = impl->CreateFaceInContainer();
    ZYLCXLoop* loop = impl->CreateLoopInContainer(1);
    face->AddBoundingCellImpl(shared, f == 0 ? 1 : -1, loop);
    face->AddBoundingCellImpl(around[2 * f], 1, loop);
    face->AddBoundingCellImpl(around[2 * f + 1], 1, loop);
    shell->AddCellImpl(face, 1);
  }
  impl->AddDomainImpl(shell);
  ErrorOutput out;
  long highest = 0;
  unsigned char homogeneous = 0, manifold = 0;
  body->GetCellsHighestDimension(highest, homogeneous, &manifold);
  EXPECT_EQ(highest, 2);
  EXPECT_EQ(manifold, 1);
  EXPECT_EQ(out.text.str(), "GetCellsHighestDimension() info : 2 composantes connexes ouvertes\n");
}

TEST_F(BodyTest, RefusedBodyOperations) {
  ZYLMathTransformation move;
  ZYLListPtrZYLCell faces;
  // The refusal does not depend on content: the body is empty and the transformation is a default
  // one.
  EXPECT_EQ(RaisedId([&] { body->ApplyTransformation(move); }), ZYLTopErrUnavailable);
  ZYLCellFactoryKRN factoryOfBody(impl);
  EXPECT_EQ(RaisedId([&] { factoryOfBody.FacePropagateReflectLine(0, ZYLMathVector(0, 0, 1), 0.5, faces); }),
            ZYLTopErrUnavailable);
  EXPECT_EQ(body->IsDeepConfused(move, nullptr), 1);
}

TEST_F(BodyTest, RemovingAnActiveObjectLeavesTheCircle) {
  ZYLVertex* vertex = body->CreateVertex();
  EXPECT_EQ(impl->GetCircleCount(), 1);
  // Read while the vertex is active, since an active member accounts for one use of the body.
  // Removing the vertex must give back exactly that one.
  const uint32_t uses = impl->GetUseCount();
  factory.Remove(static_cast<ZYLBaseUnknown*>(vertex));
  EXPECT_EQ(impl->GetCircleCount(), 0);
  EXPECT_EQ(impl->GetUseCount(), uses - 1);
}

TEST(Body, ContainerTearDownInAnyOrder) {
  // The body goes before its members (lowest tag first): no member touches
  // it afterwards.
  ZYLGeoFactoryKRN factory;
  // Being created first gives the body the lowest tag. The shell is linked to it and the face is
  // merely active, so both kinds of member outlive it. The real check is the factory's destruction
  // at the end of the scope, after the last statement.
  ZYLBody* body = factory.CreateBody();
  body->AddDomain(body->CreateShell(1));
  body->CreateFace();
  SUCCEED();
}

TEST(Body, CreationFunctionsAndMetaclasses) {
  // Created without a body, so the wire has no active body, and the test has to delete it itself
  // through its implementation.
  ZYLBaseUnknown* wire = ZYLCXWire::CreationKRN();
  ASSERT_NE(wire, nullptr);
  auto* cx = dynamic_cast<ZYLCXWire*>(wire->GetImpl());
  ASSERT_NE(cx, nullptr);
  EXPECT_EQ(cx->GetActiveBody(), nullptr);
  EXPECT_EQ(ZYLCXWire::CreateItself(), nullptr);
  EXPECT_TRUE(cx->IsAKindOf("ZYLCXDomain"));
  EXPECT_TRUE(cx->IsAKindOf("ZYLCXTopology"));
  EXPECT_FALSE(cx->IsAKindOf("ZYLCXEdgeDomain"));
  delete cx;
}

}  // namespace
