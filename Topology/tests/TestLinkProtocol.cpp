// The link protocol of each class (what it admits upward, its counts and
// their stop-at-first form, its refusals), the per-class scan steps, the
// scanners' pools, the activation of two disjoint topologies, the creation
// notice of implicit cells and the scoped subdivision parameters.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCXScanner.h"
#include "ZYLPoint.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// The triangle's edges oriented along their curves and a wire in the body.
class LinkProtocolTest : public TriangleTest {
 protected:
  // The base setup must run first, since it provides the edges and the body used here. The wire
  // starts without edges; tests that need a use insert one.
  void SetUp() override {
    TriangleTest::SetUp();
    for (ZYLCXEdge* edge : edges) edge->SetGeometryOrientation(1);
    wire = body->CreateWireInContainer();
  }
  ZYLCXWire* wire = nullptr;
};

// Records the links a downward visiting scan meets.
class LowerRecorder : public ZYLCXScanner {
 public:
  // Returning 0 lets the scan go on to the next lower object, which is how a single scan can
  // record both vertices of an edge.
  int boundary(ZYLCXTopology* lower, ZYLCXTopology*, const ZYLCXLinkType& link) override {
    lowers.push_back(lower);
    links.push_back(link);
    return 0;
  }
  // Filled in step with links: entry i of both vectors comes from the same call.
  std::vector<ZYLCXTopology*> lowers;
  std::vector<ZYLCXLinkType> links;
};

TEST_F(LinkProtocolTest, RefusedLinksAndIndexes) {
  // An edge use that belongs to no loop or wire. The test deletes it through owned, so a refused
  // link must not keep the pointer.
  auto* stray = std::make_unique<ZYLSubdBoundingEdge>().release();
  std::unique_ptr<ZYLSubdBoundingEdge> owned(stray);
  ZYLCXShell* second = body->CreateShellInContainer(3);
  ZYLCXLinkType link;
  const struct {
    const char* what;
    // The calls are stored and not run while the table is built. They capture the locals by
    // reference, so they must run while those still exist, as the loop below does.
    std::function<void()> call;
    uint32_t error;
  } rows[] = {
      {"face under a loop", [&] { face->AddUpwardLink(loop, ZYLCXLinkTypeOrientationPositive); }, ZYLTopErrInvalid},
      {"face by a location", [&] { face->AddUpwardLink(second, ZYLCXLinkTypeLocationOuter); }, ZYLTopErrInvalid},
      {"face removed by a side", [&] { face->RemoveUpwardLink(shell, ZYLCXLinkTypeSideLeft); }, ZYLTopErrInvalid},
      {"edge under a shell", [&] { edges[0]->AddUpwardLink(shell, ZYLCXLinkTypeOrientationPositive); },
       ZYLTopErrInvalid},
      {"edge by a side", [&] { edges[0]->AddUpwardLink(wire, ZYLCXLinkTypeSideLeft); }, ZYLTopErrInvalid},
      {"edge use without bounding flag", [&] { edges[0]->AddUpwardLink(wire, ZYLCXLinkType(stray)); },
       ZYLTopErrInvalid},
      {"shell added to a volume as in space",
       [&] { body->CreateVolumeInContainer()->AddDomainImpl(second); }, ZYLTopErrImpossible},
      {"edge down past its vertices", [&] { edges[0]->GetDownwardLink(2, link); }, ZYLTopErrInvalid},
      {"edge up past its uses", [&] { edges[0]->GetUpwardLink(1, link); }, ZYLTopErrInvalid},
      {"loop down past its edges", [&] { loop->GetDownwardLink(3, link); }, ZYLTopErrInvalid},
      {"loop up past its faces", [&] { loop->GetUpwardLink(1, link); }, ZYLTopErrInvalid},
      {"vertex down", [&] { vertices[0]->GetDownwardLink(0, link); }, ZYLTopErrInvalid},
      {"body up", [&] { body->GetUpwardLink(0, link); }, ZYLTopErrInvalid},
      {"body down past its domains", [&] { body->GetDownwardLink(1, link); }, ZYLTopErrOutOfRange},
      {"face up past its shells (the container's index)", [&] { face->GetUpwardLink(1, link); },
       ZYLTopErrOutOfRange},
  };
  // The rows run in table order on the same topology. The index rows ask for the first index past
  // the end: 2 for an edge with two vertices, 3 for a loop of three edges, 1 where there is one
  // link. The body downward and the face upward answer with the out-of-range error, the others
  // with the invalid one.
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), row.error) << row.what;
  // Comes after all the refusals, so that a refused call which still changed the topology can show
  // up in the activation check.
  ZYLCXBody::CheckActivation();
}

TEST_F(LinkProtocolTest, FaceKeepsItsLeftAndRightShells) {
  // A use with orientation +1 fills the left side and one with -1 the right side; a side nobody
  // has filled is null.
  EXPECT_EQ(face->GetLeftShell(), shell);  // used with orientation +1
  EXPECT_EQ(face->GetRightShell(), nullptr);
  ZYLCXShell* other = body->CreateShellInContainer(3);
  other->AddCellImpl(face, -1);
  EXPECT_EQ(face->GetRightShell(), other);
  ZYLCXShell* third = body->CreateShellInContainer(3);
  third->AddCellImpl(face, 1);  // the new shell takes the left side
  // The new shell replaces the earlier one in the left slot, but the earlier shell still uses the
  // face. The slot holds the latest shell, while GetShells lists all three.
  EXPECT_EQ(face->GetLeftShell(), third);
  EXPECT_EQ(face->GetShells().Size(), 3);
  EXPECT_EQ(third->RemoveCellImpl(face), 1);
  // The slot is cleared and not handed back, although the first shell still uses the face with +1.
  // Code that needs all users of a face must ask GetShells.
  EXPECT_EQ(face->GetLeftShell(), nullptr);  // taken by the removed shell
  EXPECT_EQ(other->RemoveCellImpl(face), 1);
  EXPECT_EQ(face->GetRightShell(), nullptr);
  // What is left is the fixture's shell, which has neither slot now.
  EXPECT_EQ(face->GetShells().Size(), 1);
}

TEST_F(LinkProtocolTest, EdgeUsesAreItsOccurrences) {
  ZYLSubdEdgeCurve* use = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  EXPECT_EQ(use->IsBoundingOccurence(), 1);
  // The last occurrence first: the wire's use, then the loop's.
  ZYLCXLinkType link;
  ASSERT_EQ(edges[0]->GetNumberOfUpwardLinks(), 2);
  // With the argument 1 the count stops at the first link found, so the answer is 1 although there
  // are 2. Use that form to ask whether there are any, never how many.
  EXPECT_EQ(edges[0]->GetNumberOfUpwardLinks(1), 1);
  // Index 0 is the use inserted last. The order is that of the edge's occurrences, so a new use
  // moves the older ones up by one index.
  EXPECT_EQ(edges[0]->GetUpwardLink(0, link), wire);
  EXPECT_EQ(link.GetSubdBoundingEdge(), use);
  EXPECT_EQ(edges[0]->GetUpwardLink(1, link), loop);
  EXPECT_EQ(link.GetTypeBits(), ZYLCXLinkType::SubdBoundingEdge);
  EXPECT_EQ(link.GetSubdBoundingEdge()->RetrieveEdgeDomain(), loop);
  EXPECT_EQ(loop->GetNumberOfDownwardLinks(1), 1);
  EXPECT_EQ(loop->GetNumberOfDownwardLinks(), 3);
  // Leaving the body drops the backward links of the use and of its own
  // bounding vertices; activating again restores them.
  const int32_t vertexOccurrences = vertices[0]->GetNbOccurences();
  // The wire keeps its edge use while it is inactive; what goes is the way back from the edge and
  // the vertex. That is why the counts drop from 2 to 1 here and return when it is activated.
  wire->Inactivate(1);
  EXPECT_EQ(edges[0]->GetNbOccurences(), 1);
  // One less, because the wire's use has a bounding vertex of its own on this vertex. The
  // occurrences that come from elsewhere stay.
  EXPECT_EQ(vertices[0]->GetNbOccurences(), vertexOccurrences - 1);
  EXPECT_EQ(edges[0]->GetNumberOfUpwardLinks(), 1);
  wire->Activate(body, 1);
  EXPECT_EQ(edges[0]->GetNbOccurences(), 2);
  EXPECT_EQ(vertices[0]->GetNbOccurences(), vertexOccurrences);
  EXPECT_EQ(edges[0]->GetNumberOfUpwardLinks(), 2);
  ZYLCXBody::CheckActivation();
}

TEST_F(LinkProtocolTest, ClassStepsOfTheScans) {
  ZYLSubdEdgeCurve* use = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  // A box reset down a wire resets its uses and visits no edge.
  EXPECT_EQ(wire->Down(T::ScanResetBox, T::ActionPlain, nullptr, nullptr), 0);
  // The same wire and edge give a positive result for the full scan, so the 0 above comes from the
  // kind of scan and not from an empty wire.
  EXPECT_GT(wire->Down(T::ScanAll, T::ActionPlain, nullptr, nullptr), 0);
  // A freeze freezes a vertex's point and makes the wire's uses fixed.
  ZYLCartesianPoint* point = factory.CreateCartesianPoint(ZYLMathPoint(1, 2, 3));
  // The point has to be attached before the freeze, which reaches it from the wire through the
  // edge and its vertex.
  vertices[0]->SetPoint(point);
  wire->FreezeBelow();
  EXPECT_EQ(ZYLKRNObject::FromInterface(point)->IsPermanentFrozen(), 1);
  EXPECT_EQ(use->IsModifiable(), ZYLSubdFalse);
  // Making upward links resets the cleaned-twin mark of the vertices the
  // activation enters.
  ZYLCXVertex* lone = body->CreateVertexInContainer();
  ZYLCXEdge* spoke = body->CreateEdgeInContainer();
  spoke->AddBoundingCellImpl(lone, 1, nullptr);
  // Set by hand, so that finding it reset at the end can be put down to the activation.
  lone->SetCleanedTwin(ZYLSubdTrue);
  spoke->Inactivate(1);
  // Takes the vertex out of the body after its edge has left. If it were still active, the
  // activation below would not enter it and its mark would prove nothing, hence the assertion that
  // follows.
  body->KeepUpwardLinksInsideBoundaries();
  ASSERT_EQ(lone->GetActiveBody(), nullptr);
  spoke->Activate(body, 1);
  EXPECT_EQ(lone->GetCleanedTwin(), ZYLSubdFalse);
}

TEST_F(LinkProtocolTest, RealLinkTypesOfEdgesAndVolumesWithoutLinkTypes) {
  LowerRecorder vertexLinks;
  edges[0]->Down(T::ScanOneLevel, T::ActionVisit, &vertexLinks, nullptr, 1);
  // Comparing whole vectors checks the number of links and their order as well: left first, then
  // right.
  EXPECT_EQ(vertexLinks.links, (std::vector<ZYLCXLinkType>{ZYLCXLinkTypeSideLeft, ZYLCXLinkTypeSideRight}));
  ZYLCXVolume* volume = body->CreateVolumeInContainer();
  // The location is set before the volume takes the shell, and the scan then reports -1 as the
  // inner location.
  shell->SetLocation(-1);
  volume->AddDomainImpl(shell);
  LowerRecorder shellLinks;
  volume->Down(T::ScanOneLevel, T::ActionVisit, &shellLinks, nullptr, 1);
  EXPECT_EQ(shellLinks.links, (std::vector<ZYLCXLinkType>{ZYLCXLinkTypeLocationInner}));
  // Others hand the forbidden marker.
  LowerRecorder faceLinks;
  // Same arguments as for the edge, but a face does not tell the link type through this scan. A
  // scanner must be ready for the marker instead of a real type.
  face->Down(T::ScanOneLevel, T::ActionVisit, &faceLinks, nullptr, 1);
  EXPECT_EQ(faceLinks.links, (std::vector<ZYLCXLinkType>{ZYLCXLinkTypeAccessForbidden}));
}

TEST_F(LinkProtocolTest, ScannersComeFromTheirPools) {
  // The pool counters are static and keep counting across tests, so they are read first and
  // compared as differences.
  const int64_t inactivations = ZYLCXScanInactivation::cganew.nballoc;
  const int64_t collections = ZYLCXScanGetAllCells::cganew.nballoc;
  body->Inactivate(1);
  body->Activate();
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, -1);
  EXPECT_GT(ZYLCXScanInactivation::cganew.nballoc, inactivations);
  // Exactly one scanner for one GetAllCells call. Inactivating and activating a body may take
  // several, so there the count need only grow.
  EXPECT_EQ(ZYLCXScanGetAllCells::cganew.nballoc, collections + 1);
  // As many freed as allocated: the scanner was given back to its pool before the call returned.
  EXPECT_EQ(ZYLCXScanGetAllCells::cganew.nbfree, ZYLCXScanGetAllCells::cganew.nballoc);
}

// Whether the object was still active in the body being removed.
class RemovalWitness : public ZYLKRNDeletionCallback {
 public:
  explicit RemovalWitness(ZYLCXTopology* object) : _object(object) {}
  // Called while the object is being removed. The cast skips objects that are not bodies, and a
  // further removed body would overwrite the result, so the flag tells about the last one.
  void ObjectDeleted(ZYLKRNObject* object) override {
    auto* removed = dynamic_cast<ZYLCXBody*>(object);
    if (removed) activeInRemoved = _object->GetActiveBody() == removed;
  }
  bool activeInRemoved = false;

 private:
  // Not owned: the object must outlive the witness.
  ZYLCXTopology* _object;
};

TEST_F(LinkProtocolTest, DisjointTopologiesPassThroughARemovedTemporaryBody) {
  ZYLCXBody* target = Of<ZYLCXBody>(factory.CreateBody());
  ZYLCXFace* other = body->CreateFaceInContainer();
  // Both inactive: the first goes through a temporary body, removed while
  // it is still active there.
  face->Inactivate(1);
  body->KeepUpwardLinksInsideBoundaries();
  // The case needs a face that is active nowhere. If it were still held in the first body, the
  // call below would take another course.
  ASSERT_EQ(face->GetActiveBody(), nullptr);
  other->Inactivate(1);
  ZYLKRNContainer* container = face->GetContainer();
  RemovalWitness witness(face);
  container->AddDeletionCallback(&witness);
  // Implicit events are on for this one call. The callback is taken off again before the witness,
  // a local, goes out of scope.
  ZYLKRNDebug::ActivateImplicitEvents();
  target->IsActiveBodyForDisjointTopologies(face, other);
  ZYLKRNDebug::DesactivateImplicitEvents();
  container->RemoveDeletionCallback(&witness);
  // True only if a body was removed and the face was still active in it at that moment.
  EXPECT_TRUE(witness.activeInRemoved);
  EXPECT_EQ(face->GetActiveBody(), target);
  EXPECT_EQ(other->GetActiveBody(), target);
  // The cells below follow the face into the target, shown here on one of its edges.
  EXPECT_EQ(edges[0]->GetActiveBody(), target);
  ZYLCXBody::CheckActivation();
}

// The notifications a container sends.
class NoticeRecorder : public ZYLKRNNotificationCallback {
 public:
  // Both vectors grow together, so notice i belongs to object i.
  void ObjectNotified(int notification, ZYLBaseUnknown* object) override {
    notices.push_back(notification);
    objects.push_back(object);
  }
  std::vector<int> notices;
  std::vector<ZYLBaseUnknown*> objects;
};

TEST_F(LinkProtocolTest, ImplicitCellsAreAnnouncedWhileImplicitEventsAreOn) {
  ZYLCellFactoryKRN* cells = ZYLCXGetCellFactory(body->GetBodyInterface());
  ASSERT_NE(cells, nullptr);
  NoticeRecorder recorder;
  ZYLKRNContainer* container = body->GetContainer();
  container->AddNotificationCallback(&recorder);
  ZYLVertex* explicitVertex = body->GetBodyInterface()->CreateVertex();
  EXPECT_TRUE(recorder.notices.empty());  // explicit: announced by its mode
  EXPECT_EQ(explicitVertex->IsExplicit(), 1);
  // A setting of the factory and not of one call: it holds for the cells created from here on,
  // until it is set back to 1 below.
  cells->SetExplicitCreation(0);
  body->GetBodyInterface()->CreateEdge();
  EXPECT_TRUE(recorder.notices.empty());  // implicit events are off
  ZYLKRNDebug::ActivateImplicitEvents();
  ZYLEdge* announced = body->GetBodyInterface()->CreateEdge();
  ZYLKRNDebug::DesactivateImplicitEvents();
  cells->SetExplicitCreation(1);
  container->RemoveNotificationCallback(&recorder);
  // Three cells were created but one notice is expected, the one for the edge made while creation
  // was implicit and implicit events were on.
  EXPECT_EQ(recorder.notices, (std::vector<int>{ZYLCellFactoryKRN::CreationNotification}));
  EXPECT_EQ(recorder.objects, (std::vector<ZYLBaseUnknown*>{announced}));
}

TEST(SubdParametersScope, FillsAndRestoresOnEveryExit) {
  ZYLSubdParameters* before = GetParameters();
  ZYLGeoFactoryKRN factory;
  // GetFactory is asked only when a factory is set; otherwise null stands for none. The checks
  // after the scopes use the same form.
  ZYLGeoFactory* previousFactory = IsFactorySet() ? GetFactory() : nullptr;
  EXPECT_THROW(
      {
        ZYLSubdParametersScope scope(&factory);
        scope.Get().SetSubdSession(ZYLSubdTrue);
        EXPECT_EQ(GetParameters(), &scope.Get());
        EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdTrue);
        EXPECT_EQ(GetFactory(), &factory);
        throw std::runtime_error("run failed");
      },
      std::runtime_error);
  // The exception left the block in the middle, so the restoring can only have happened in the
  // scope's destructor during unwinding.
  EXPECT_EQ(GetParameters(), before);
  EXPECT_EQ(IsFactorySet() ? GetFactory() : nullptr, previousFactory);
  {
    // A scope with null hides whatever factory was set, so none is set inside it; leaving the
    // block brings the previous state back.
    ZYLSubdFactoryScope none(nullptr);
    EXPECT_EQ(IsFactorySet(), 0);
  }
  EXPECT_EQ(IsFactorySet() ? GetFactory() : nullptr, previousFactory);
}

}  // namespace
