// Reps read back as built, viewpoint events once per bracket, scripted
// picks, sets holding their members, the visualisation manager following
// model events, manipulators carrying their move.
#include "ZYLExtIModelEvents.h"
#include "ZYLICamera.h"
#include "ZYLIVisu.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLSO.h"
#include "ZYLViewer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the TestVisuShape objects alive, through their constructor and destructor. A test
// compares it with a value taken at its own start, so objects that were there before do not
// matter.
int gLiveVisuObjects = 0;

}  // namespace

// A model object with model events and a point rep at its x.
class TestVisuShape : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  TestVisuShape() { ++gLiveVisuObjects; }
  ~TestVisuShape() override { --gLiveVisuObjects; }
  // Read when a rep is built, so a change made here shows only once a model event makes the
  // manager build again.
  float _x = 0.0f;
};
class TestVisuShapeEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};
class TestVisuShapeVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 protected:
  ZYLRep* BuildRep() override {
    // The static cast holds because the extension is declared below for TestVisuShape alone, so
    // implementation 0 is one.
    auto* shape = static_cast<TestVisuShape*>(GetImpl(0));
    return new ZYL3DPointRep(ZYLMathPointf(shape->_x, 0.0f, 0.0f), 3);
  }
};
ZYLImplementClass(TestVisuShape, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualRepsTests");
ZYLImplementClass(TestVisuShapeEvents, ZYLExtIModelEvents, ZYLDataExtension, "TestVisuShape", "VisualRepsTests");
ZYLImplementClass(TestVisuShapeVisu, ZYLExtIVisu, ZYLDataExtension, "TestVisuShape", "VisualRepsTests");

TEST(VisualRepsReps, ABagTreeReadsBackMatrixColourAndSphere) {
  auto bag = ZYLMake<ZYL3DBagRep>();
  auto a = ZYLMake<ZYL3DPointRep>(ZYLMathPointf(0.0f, 0.0f, 0.0f));
  auto b = ZYLMake<ZYL3DPointRep>(ZYLMathPointf(4.0f, 0.0f, 0.0f));
  bag->AddChild(a);
  bag->AddChild(b);
  // A child already in the bag is refused with 0. The bag therefore still has two children when
  // its sphere is computed.
  EXPECT_EQ(bag->AddChild(a), 0);
  // Identity rotation with a translation of 10 along x, written row by row: the fourth number is
  // the x shift.
  const float coefs[16] = {1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bag->SetMatrix(ZYL4x4Matrix(coefs));
  // A component over the range is clamped, not wrapped: 300 reads back as 255, where keeping the
  // low eight bits would give 44.
  bag->SetColorRGBA(255, 0, 300, 255);
  EXPECT_EQ(bag->GetColor(), (ZYLRepColor{255, 0, 255, 255}));
  ZYL3DBoundingSphere s = bag->GetBoundingElement();
  EXPECT_FLOAT_EQ(s._center[0], 12.0f);  // centre (2, 0, 0) moved by the matrix
  // Half the distance between the points at x = 0 and x = 4. The translation moves the centre and
  // leaves the radius as it is.
  EXPECT_FLOAT_EQ(s._radius, 2.0f);
  // A sphere set by hand takes the place of the one computed from the children, so 700 comes back
  // instead of 2.
  bag->SetBoundingElement(ZYL3DBoundingSphere(ZYLMathPointf(0, 0, 0), 700.0f));
  EXPECT_FLOAT_EQ(bag->GetBoundingElement()._radius, 700.0f);

  auto custom = ZYLMake<ZYL3DCustomRep>();
  custom->AddGP(ZYLMake<ZYL3DFixedArrowGP>(ZYLMathPointf(), ZYLMathVectorf(1, 0, 0), 15, 5, 0), 0xF7014300u, 255);
  // Asserted, not just expected, because the next lines index element 0.
  ASSERT_EQ(custom->GetGPs().size(), 1u);
  EXPECT_EQ(custom->GetGPs()[0]._attribute1, 0xF7014300u);
  EXPECT_EQ(dynamic_cast<ZYL3DFixedArrowGP*>(custom->GetGPs()[0]._gp.Get())->GetLength(), 15);
}

TEST(VisualRepsViews, OneViewpointEventPerBracket) {
  auto viewpoint = ZYLMake<ZYL3DViewpoint>();
  int received = 0;
  // The lambda holds the counter by reference, so each modified event shows at once in the checks
  // below.
  viewpoint->GetCallbackManager()->AddCallback(ZYL3DViewpoint::kModifiedEvent,
                                               [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++received; });
  // Outside a bracket a setter raises its event by itself.
  viewpoint->SetZoom(2.0);
  EXPECT_EQ(received, 1);
  // Brackets nest. Two setters run at depth two, the first end only goes back to depth one and the
  // count stays 1, and the outer end raises a single event for both changes, which makes 2.
  viewpoint->BeginModification();
  viewpoint->BeginModification();
  viewpoint->SetOrigin(ZYLMathPoint(1, 2, 3));
  viewpoint->SetSightDirection(ZYLMathVector(1, 0, 0));
  viewpoint->EndModification();
  EXPECT_EQ(received, 1);
  viewpoint->EndModification();
  EXPECT_EQ(received, 2);
  viewpoint->BeginModification();
  viewpoint->EndModification();  // nothing changed: no event
  EXPECT_EQ(received, 2);
  EXPECT_EQ(viewpoint->GetOrigin()[2], 3.0);
}

TEST(VisualRepsViews, AScriptedPickGivesItsPathAndPoint) {
  ZYL3DViewer viewer;
  auto shape = ZYLMake<TestVisuShape>();
  ZYLPickPath pick;
  pick._path = ZYLMake<ZYLPathElement>(shape.Get());
  pick._point = ZYLMathPoint(1.0, 2.0, 3.0);
  // A queued pick answers one call. The first Pick returns it whole, and the second finds the
  // queue used up and gives an empty path, though it asks at the same position.
  viewer.QueuePick(pick);
  ZYLPickPath got = viewer.Pick(10, 20);
  ASSERT_FALSE(got.IsEmpty());
  EXPECT_EQ(got._path->GetLeaf(), shape.Get());
  EXPECT_EQ(got._point[1], 2.0);
  EXPECT_TRUE(viewer.Pick(10, 20).IsEmpty());
}

TEST(VisualRepsSets, AMemberSurvivesItsCallersReleaseAndPathsCompareByElements) {
  // Taken before the shape is made, so that the last check shows the set gave back what it held.
  const int before = gLiveVisuObjects;
  auto hso = ZYLMake<ZYLHSO>();
  {
    auto shape = ZYLMake<TestVisuShape>();
    // The new path starts with one reference, owned by this block. The path in turn holds the
    // shape, which has no other owner once the block's handler ends.
    auto* path = new ZYLPathElement(shape.Get());
    EXPECT_EQ(hso->AddElement(path), 1);
    path->Release();  // the caller lets go; the set keeps its own reference
    // Another path object on the same shape. It counts as present because paths are compared by
    // their elements, not by address, and since it is refused the set does not hold on to an
    // object that lives on the stack.
    ZYLPathElement same(shape.Get());
    EXPECT_EQ(hso->AddElement(&same), 0);
    EXPECT_EQ(hso->IsPresent(&same), 1);
  }
  ASSERT_EQ(hso->GetSize(), 1);
  // Elements of a set are counted from 1, so this is the first and only one.
  auto* held = dynamic_cast<ZYLPathElement*>(hso->GetElement(1));
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held->GetLeaf(), nullptr);  // alive (ASan)
  // Drops the last reference on the path, which lets go of the shape, and the live count returns
  // to its starting value.
  hso->Empty();
  EXPECT_EQ(gLiveVisuObjects, before);
}

TEST(VisualRepsViews, TheManagerFollowsCreateModifyAndDelete) {
  auto root = ZYLMake<TestVisuShape>();
  auto child = ZYLMake<TestVisuShape>();
  child->_x = 5.0f;
  // Links the child's events to the root. The manager is attached at the root, so this link is
  // what lets a modify or delete dispatched on the child reach it.
  ZYLIModelEvents_var(root)->ConnectTo(child);
  ZYL3DViewer viewer;
  ZYLPathElement path(root.Get());
  ZYLVisManager manager;
  // Attaching builds the rep of the root only. The child is already connected for events but gets
  // no rep until a create event announces it.
  ASSERT_EQ(manager.AttachTo(&path, &viewer.GetMain3DViewpoint()), 1);
  ZYL3DViewpoint* vp = &viewer.GetMain3DViewpoint();
  EXPECT_NE(manager.GetRepOf(vp, root), nullptr);
  EXPECT_EQ(manager.GetRepOf(vp, child), nullptr);

  // Names the new object first and its parent second. It is dispatched on the parent, and the
  // manager answers by building the child's rep from the current _x, 5.
  ZYLCreate create(child, root);
  ZYLIModelEvents_var(root)->Dispatch(create);
  auto* rep = dynamic_cast<ZYL3DPointRep*>(manager.GetRepOf(vp, child));
  ASSERT_NE(rep, nullptr);
  EXPECT_FLOAT_EQ(rep->GetPoint()[0], 5.0f);

  child->_x = 7.0f;  // dispatched on the child: climbs to the root
  ZYLModify modify(child, ZYLModify::ClassId(), 1);
  ZYLIModelEvents_var(child)->Dispatch(modify);
  // Fetched again instead of reusing the earlier pointer, since the manager may have put a new rep
  // in place of the old one.
  rep = dynamic_cast<ZYL3DPointRep*>(manager.GetRepOf(vp, child));
  ASSERT_NE(rep, nullptr);
  EXPECT_FLOAT_EQ(rep->GetPoint()[0], 7.0f);

  // Only the rep goes away: the child itself is still held by its handler when the manager is
  // asked about it.
  ZYLDelete remove(child);
  ZYLIModelEvents_var(child)->Dispatch(remove);
  EXPECT_EQ(manager.GetRepOf(vp, child), nullptr);
  // Detaching takes the same path and viewpoint as attaching, and removes the root rep of that
  // viewpoint as well.
  EXPECT_EQ(manager.DetachFrom(&path, vp), 1);
  EXPECT_EQ(manager.GetRootRep(vp), nullptr);
}

TEST(VisualRepsViews, AttachedSetsShowTheirObjectsHighlightedOrPreselectedPerViewpoint) {
  auto root = ZYLMake<TestVisuShape>();
  auto child = ZYLMake<TestVisuShape>();
  auto elsewhere = ZYLMake<TestVisuShape>();
  ZYLIModelEvents_var(root)->ConnectTo(child);
  ZYL3DViewer viewer, other;
  ZYL3DViewpoint* vp = &viewer.GetMain3DViewpoint();
  ZYL3DViewpoint* otherVp = &other.GetMain3DViewpoint();
  ZYLPathElement top(root.Get());
  ZYLVisManager manager;
  ASSERT_EQ(manager.AttachTo(&top, vp), 1);
  // The child must be shown in the viewpoint first, because a set member that has no rep there
  // does not count as highlighted or preselected.
  ZYLCreate create(child, root);
  ZYLIModelEvents_var(root)->Dispatch(create);

  auto hso = ZYLMake<ZYLHSO>();
  auto pso = ZYLMake<ZYLPSO>();
  {
    // ZYLAdopt takes over the reference that new gives, so the handler does not add a second one
    // that nobody would release.
    ZYLHandler<ZYLPathElement> toChild(new ZYLPathElement(root.Get()), ZYLAdopt);
    // The path now runs from root to child. Its leaf is what gets highlighted: the table below
    // expects 1 for the child and 0 for the root above it.
    toChild->AddChildElement(child.Get());
    hso->AddElement(toChild);
    pso->AddElement(ZYLHandler<ZYLPathElement>(new ZYLPathElement(root.Get()), ZYLAdopt));
    pso->AddElement(ZYLHandler<ZYLPathElement>(new ZYLPathElement(elsewhere.Get()), ZYLAdopt));
  }
  EXPECT_EQ(manager.AttachHSOTo(hso, vp), 1);
  EXPECT_EQ(manager.AttachPSOTo(pso, vp), 1);
  // A null set or a null viewpoint is refused with 0, and the sets attached just before stay in
  // place.
  EXPECT_EQ(manager.AttachHSOTo(nullptr, vp), 0);
  EXPECT_EQ(manager.AttachPSOTo(pso, static_cast<ZYL3DViewpoint*>(nullptr)), 0);
  EXPECT_EQ(manager.GetHSOOf(vp), hso.Get());
  // Sets belong to one viewpoint, so attaching to the first leaves the second without any.
  EXPECT_EQ(manager.GetPSOOf(otherVp), nullptr);

  // One question to the manager and its two expected answers, so that each object is checked for
  // both states, including a null object.
  struct Case {
    ZYL3DViewpoint* _viewpoint;
    ZYLBaseUnknown* _object;
    int _highlighted, _preselected;
  };
  for (const Case& k : {Case{vp, child, 1, 0}, Case{vp, root, 0, 1},
                        Case{vp, elsewhere, 0, 0},  // preselected but not shown there
                        Case{otherVp, child, 0, 0}, Case{vp, nullptr, 0, 0}}) {
    EXPECT_EQ(manager.IsHighlighted(k._viewpoint, k._object), k._highlighted);
    EXPECT_EQ(manager.IsPreselected(k._viewpoint, k._object), k._preselected);
  }
  hso->Empty();  // the sets are read as they are now
  EXPECT_EQ(manager.IsHighlighted(vp, child), 0);
  // The first detach finds the set and the second finds nothing. The root stops being preselected
  // although the set still holds its path.
  EXPECT_EQ(manager.DetachPSOFrom(vp), 1);
  EXPECT_EQ(manager.DetachPSOFrom(vp), 0);
  EXPECT_EQ(manager.IsPreselected(vp, root), 0);
  EXPECT_EQ(manager.DetachHSOFrom(otherVp), 0);
}

TEST(VisualRepsViews, ADragCarriesItsTransformationToTheListeners) {
  struct Listener : public ZYLCommand {
    // Runs when the manipulator publishes its event. It asks the publisher for the notification
    // under its class name and keeps the move only if the cast succeeds, so an event without a
    // transformation leaves the list as it was.
    void OnMove(ZYLCommand* iPublisher, ZYLNotification* iEvent, ZYLCommandClientData) {
      // Valid because the callback is registered for a manipulator and no other publisher.
      auto* manipulator = static_cast<ZYLManipulator*>(iPublisher);
      auto* carried = dynamic_cast<ZYLTransformationNotification*>(
          manipulator->SendCommandSpecificObject("ZYLTransformationNotification", iEvent));
      if (carried) _moves.push_back(carried->GetTransformation());
    }
    std::vector<ZYLMathTransformation> _moves;
  } listener;
  ZYL3DManipulator manipulator(&listener, "Handle");
  // Subscribed before any drag, so that a drag that should be refused would be seen if it were
  // sent.
  listener.AddAnalyseNotificationCB(&manipulator, manipulator.GetNotification(ZYLManipulator::ManipulateEvent),
                                    ZYLCommandMethodOf(&Listener::OnMove), nullptr);
  // The first nine numbers are an identity rotation and the last three the translation, here 25
  // along z.
  const double coefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 25};
  ZYLMathTransformation move(coefs);
  EXPECT_EQ(manipulator.Drag(move), 0);  // not associated to a rep yet
  manipulator.AssociateToRep(ZYLMake<ZYL3DBagRep>());
  EXPECT_EQ(manipulator.Drag(move), 1);
  // One move and not two: the drag refused before the association did not reach the listener.
  ASSERT_EQ(listener._moves.size(), 1u);
  EXPECT_TRUE(listener._moves[0] == move);
}

TEST(VisualRepsSets, ManyMembersKeepTheirOrderThroughRemovalsAndReturns) {
  constexpr int kCount = 300;
  auto body = ZYLMake<TestVisuShape>();
  std::vector<ZYLHandler<ZYLPathElement>> paths;
  for (int i = 0; i < kCount; ++i) {
    // The paths all begin with the same body and differ in their second element only, so a
    // comparison that stopped at the first would take them for one member.
    paths.push_back(ZYLMake<ZYLPathElement>(body.Get()));
    paths.back()->AddChildElement(ZYLMake<TestVisuShape>());
  }
  auto set = ZYLMake<ZYLSO>();
  for (const auto& p : paths) EXPECT_EQ(set->AddElement(p), 1);
  // Takes out the even indices, which leaves 150 odd ones. A second removal of the same paths must
  // answer 0.
  for (int i = 0; i < kCount; i += 2) EXPECT_EQ(set->RemoveElement(paths[static_cast<size_t>(i)]), 1);
  for (int i = 0; i < kCount; i += 2) EXPECT_EQ(set->RemoveElement(paths[static_cast<size_t>(i)]), 0);
  ASSERT_EQ(set->GetSize(), kCount / 2);
  // Position k holds the k-th odd index: k = 1 gives paths[1] and k = 150 gives paths[299].
  for (int k = 1; k <= set->GetSize(); ++k) EXPECT_EQ(set->GetElement(k), paths[static_cast<size_t>(2 * k - 1)].Get());
  // Back in, after the others.
  for (int i = 0; i < kCount; i += 3) set->AddElement(paths[static_cast<size_t>(i)]);
  // Of the multiples of 3, the odd ones were still in the set and keep their places, while the
  // even ones (0, 6, 12 and so on) are appended. The first of these lands at position 151.
  EXPECT_EQ(set->GetElement(kCount / 2 + 1), paths[0].Get());
  // Index 9 is there as an odd one, 6 because it came back, and 2 is absent since it is neither
  // odd nor a multiple of 3.
  for (int i = 0; i < kCount; ++i)
    EXPECT_EQ(set->IsPresent(paths[static_cast<size_t>(i)]), (i % 2 == 1 || i % 3 == 0) ? 1 : 0) << i;
  set->Empty();
  EXPECT_EQ(set->GetSize(), 0);
  EXPECT_EQ(set->GetElement(1), nullptr);
  // Filled again after it was emptied: the old members are gone, the new
  // ones come in their own order, once each.
  for (int i = kCount - 1; i >= 0; i -= 4) EXPECT_EQ(set->AddElement(paths[static_cast<size_t>(i)]), 1);
  // The same 75 paths again, from 299 down to 3 in steps of 4. Each is refused because it is
  // already in.
  for (int i = kCount - 1; i >= 0; i -= 4) EXPECT_EQ(set->AddElement(paths[static_cast<size_t>(i)]), 0);
  ASSERT_EQ(set->GetSize(), kCount / 4);
  // The order is that of insertion, not of index: k = 1 gives paths[299] and k = 75 gives 299 - 4
  // * 74 = 3.
  for (int k = 1; k <= set->GetSize(); ++k)
    EXPECT_EQ(set->GetElement(k), paths[static_cast<size_t>(kCount - 1 - 4 * (k - 1))].Get()) << k;
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(set->IsPresent(paths[static_cast<size_t>(i)]), i % 4 == 3 ? 1 : 0) << i;
}


// A member that comes and goes many times leaves a removed entry behind
// each time; the list must be compacted before it outgrows the table, and
// the others keep their places and their order. Sets small against their
// table (after a compaction) or large in it, and one at its full load.
TEST(VisualRepsSets, AMemberComingAndGoingManyTimesKeepsTheOthersInOrder) {
  struct Case {
    int _members;
    int _rounds;
  };
  for (const Case& c : {Case{6, 40}, Case{13, 60}, Case{1200, 3000}}) {
    SCOPED_TRACE(c._members);
    auto body = ZYLMake<TestVisuShape>();
    std::vector<ZYLHandler<ZYLPathElement>> paths;
    // Runs one past the member count on purpose: six members make seven paths, and the last one is
    // the visitor.
    for (int i = 0; i <= c._members; ++i) {
      paths.push_back(ZYLMake<ZYLPathElement>(body.Get()));
      paths.back()->AddChildElement(ZYLMake<TestVisuShape>());
    }
    // A plain pointer is enough, since the vector keeps a reference on the visitor while the set
    // takes and drops its own.
    ZYLPathElement* visitor = paths.back().Get();
    auto set = ZYLMake<ZYLSO>();
    for (int i = 0; i < c._members; ++i) ASSERT_EQ(set->AddElement(paths[static_cast<size_t>(i)]), 1);
    for (int r = 0; r < c._rounds; ++r) {
      // Asserts stop at the first bad round instead of repeating the failure up to 3000 times. The
      // visitor must come in last each time, at position members + 1.
      ASSERT_EQ(set->AddElement(visitor), 1) << r;
      ASSERT_EQ(set->GetElement(c._members + 1), visitor) << r;
      ASSERT_EQ(set->RemoveElement(visitor), 1) << r;
    }
    EXPECT_EQ(set->IsPresent(visitor), 0);
    ASSERT_EQ(set->GetSize(), c._members);
    // After the last round position k still holds paths[k - 1], so no member was moved, lost or
    // doubled by the visits.
    for (int k = 1; k <= c._members; ++k) EXPECT_EQ(set->GetElement(k), paths[static_cast<size_t>(k - 1)].Get()) << k;
  }
}
// A bag of many children refuses each a second time, lets removed ones come
// back after the others, and keeps its order through it all.
TEST(VisualRepsReps, ABagOfManyChildrenKeepsEachOnceInOrder) {
  constexpr int kCount = 300;
  auto bag = ZYLMake<ZYL3DBagRep>();
  std::vector<ZYLHandler<ZYL3DPointRep>> reps;
  for (int i = 0; i < kCount; ++i) reps.push_back(ZYLMake<ZYL3DPointRep>(ZYLMathPointf(static_cast<float>(i), 0.0f, 0.0f)));
  for (const auto& r : reps) EXPECT_EQ(bag->AddChild(r), 1);
  for (const auto& r : reps) EXPECT_EQ(bag->AddChild(r), 0);
  for (int i = 0; i < kCount; i += 2) EXPECT_EQ(bag->RemoveChild(reps[static_cast<size_t>(i)]), 1);
  for (int i = 0; i < kCount; i += 2) EXPECT_EQ(bag->RemoveChild(reps[static_cast<size_t>(i)]), 0);
  ASSERT_EQ(bag->GetChildCount(), kCount / 2);
  // Children are counted from 0, unlike the elements of a set: child 0 is reps[1] and child 149 is
  // reps[299].
  for (int k = 0; k < kCount / 2; ++k) EXPECT_EQ(bag->GetChild(k), reps[static_cast<size_t>(2 * k + 1)].Get());
  for (int i = 0; i < kCount; i += 2) EXPECT_EQ(bag->AddChild(reps[static_cast<size_t>(i)]), 1);
  // The even ones come back behind the 150 odd ones, so reps[0] is now at index 150 and not at its
  // old place.
  EXPECT_EQ(bag->GetChild(kCount / 2), reps[0].Get());
  EXPECT_EQ(bag->GetChildCount(), kCount);
  for (const auto& r : reps) EXPECT_EQ(bag->AddChild(r), 0);
  // Out again from the end, every third; each child is found once.
  for (int i = kCount - 1; i >= 0; i -= 3) EXPECT_EQ(bag->RemoveChild(reps[static_cast<size_t>(i)]), 1) << i;
  // The loop before took out 299, 296 and so on down to 2, a hundred children. Those answer 0
  // here, as (299 - 2) % 3 is 0, and the other two hundred answer 1.
  for (int i = 0; i < kCount; ++i)
    EXPECT_EQ(bag->RemoveChild(reps[static_cast<size_t>(i)]), (kCount - 1 - i) % 3 == 0 ? 0 : 1) << i;
  EXPECT_EQ(bag->GetChildCount(), 0);
  // An emptied bag takes every child again, so no trace of the removed ones makes it refuse them.
  for (const auto& r : reps) EXPECT_EQ(bag->AddChild(r), 1);
  EXPECT_EQ(bag->GetChild(kCount - 1), reps.back().Get());
  // A bag is refused as its own child, which would make the tree a loop, and null is refused both
  // ways.
  EXPECT_EQ(bag->AddChild(bag), 0);
  EXPECT_EQ(bag->AddChild(nullptr), 0);
  EXPECT_EQ(bag->RemoveChild(nullptr), 0);
}

// A camera with a name and a type, copied through the camera interface.
class TestCamera : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLUnicodeString& GetName() { return _name; }
  void SetName(const ZYLUnicodeString& iName) { _name = iName; }
  int GetType() { return _type; }
  // Gives no bytes: a null buffer goes with a size of 0.
  void WriteToStream(void** oBuffer, unsigned long& oSize) {
    *oBuffer = nullptr;
    oSize = 0;
  }
  void ReadFromStream(void*, unsigned long) {}
  // Reads the source through the interface alone, so the source need not be a TestCamera. A null
  // source leaves name and type untouched.
  void CopyFrom(ZYLICamera* iCamera) {
    if (!iCamera) return;
    _name = iCamera->GetName();
    _type = iCamera->GetType();
  }
  // Starts at a value other than the 1 given to the source, so that a copy that did nothing would
  // be noticed.
  int _type = 2;

 private:
  ZYLUnicodeString _name;
};
ZYLImplementClass(TestCamera, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualRepsTests");
// The class does not derive from ZYLICamera. This binding is what lets a ZYLICamera_var be
// obtained from it.
ZYLBindInterface(ZYLICamera, TestCamera);

TEST(VisualRepsViews, ACameraCopiesAnotherThroughTheCameraInterface) {
  auto source = ZYLMake<TestCamera>();
  source->_type = 1;
  auto target = ZYLMake<TestCamera>();
  ZYLICamera_var from(source.Get());
  ZYLICamera_var to(target.Get());
  ASSERT_NE(from.Get(), nullptr);
  ASSERT_NE(to.Get(), nullptr);
  from->SetName(ZYLUnicodeString("Camera 1"));
  to->CopyFrom(from);
  EXPECT_STREQ(to->GetName().ConvertToChar(), "Camera 1");
  EXPECT_EQ(to->GetType(), 1);
  to->CopyFrom(nullptr);
  EXPECT_EQ(to->GetType(), 1);
}

namespace {

// A member that notes its end: its tag, and the size of the set it was in
// at that moment.
std::vector<std::pair<int, int>> gEndedMembers;

}  // namespace

class TestVisuEndingShape : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Runs while the set is letting go of its members, so the size noted is what the set reports in
  // the middle of its release. A member without a set notes -1.
  ~TestVisuEndingShape() override { gEndedMembers.emplace_back(_tag, _set ? _set->GetSize() : -1); }
  int _tag = 0;
  // A plain pointer without a reference: a counted one would make set and member keep each other
  // alive, and the set could not be destroyed by dropping its handler.
  const ZYLSO* _set = nullptr;
};

ZYLImplementClass(TestVisuEndingShape, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualRepsTests");

// A set holding the last references of its members, emptied or destroyed,
// ends each member once, in the order they came in, each path before its
// own elements (top first) and the next member after, the set already empty
// (and whole, when destroyed) when the first one ends. Members are paths of one to three elements and
// plain objects mixed, in sets shorter and longer than the release's
// look-ahead.
TEST(VisualRepsSets, LettingGoOfManyMembersEndsEachOnceInOrder) {
  struct Case {
    int _members;
    bool _destroy;
  };
  for (const Case& c : {Case{1, false}, Case{5, false}, Case{40, false}, Case{40, true}}) {
    SCOPED_TRACE(c._members);
    SCOPED_TRACE(c._destroy);
    // The list is shared by all the cases, so what the previous one left must go first.
    gEndedMembers.clear();
    auto set = ZYLMake<ZYLSO>();
    std::vector<int> expected;
    int tag = 0;
    // Makes a member with the next tag and records that tag as expected, so the order of creation
    // is the order in which the members must end.
    auto shape = [&] {
      auto made = ZYLMake<TestVisuEndingShape>();
      made->_tag = tag;
      made->_set = set.Get();
      expected.push_back(tag++);
      return made;
    };
    for (int i = 0; i < c._members; ++i) {
      // Indices 3, 7, 11 and so on go in as plain objects; the others are paths of i % 3 + 1
      // elements. With five members that is 1, 2, 3, one plain and 2, or nine tags.
      if (i % 4 == 3) {
        set->AddElement(shape());
        continue;
      }
      // This handler ends with the loop turn, which leaves the set with the last reference on the
      // path and, through it, on its elements.
      auto path = ZYLMake<ZYLPathElement>();
      for (int e = 0; e <= i % 3; ++e) path->AddChildElement(shape());
      ASSERT_EQ(set->AddElement(path), 1);
    }
    // Assigning an empty handler drops the only reference and destroys the set, while the other
    // branch empties a set that lives on.
    if (c._destroy)
      set = ZYLHandler<ZYLSO>();
    else
      set->Empty();
    std::vector<int> ended;
    for (const auto& [endedTag, setSize] : gEndedMembers) {
      ended.push_back(endedTag);
      EXPECT_EQ(setSize, 0) << endedTag;
    }
    // Comparing the whole lists checks the order, and also that no member is missing or ended
    // twice.
    EXPECT_EQ(ended, expected);
  }
}
