#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// An occurrence kind with scripted answers that records what the drivers
// ask of it. It plays a volume in the double dispatch.
class Scripted : public ZYLSubdOccurence {
 public:
  explicit Scripted(std::string name, std::vector<std::string>* log = nullptr) : _name(std::move(name)), _log(log) {}

  ZYLSubdBoolean touched = ZYLSubdFalse;
  ZYLSubdBoolean modifiable = ZYLSubdTrue;
  ZYLSubdStatus interior = ZYLSubdStatusKept;
  ZYLSubdStatus separatedByFaceSurface = ZYLSubdStatusKept;
  ZYLSubdStatus redress = ZYLSubdStatusKept;
  ZYLSubdPosition position = ZYLSubdPosIn;  // answered when positioned
  std::function<void()> onSeparated;        // raises to script a failure
  std::vector<ZYLSubdOccurence*> pieces;    // appended when separated or destroyed
  std::vector<ZYLSubdOccurence*> intersections;
  std::vector<ZYLSubdOccurence*> projections;
  ZYLSubdOccurence* intersector = nullptr;
  ZYLSubdOccurence* smart = nullptr;  // this one's smart form (default: itself)
  ZYLCXCell* cell = nullptr;

  ZYLSubdBoolean IsTouched() override { return touched; }
  ZYLSubdBoolean IsModifiable() override { return modifiable; }
  ZYLCXCell* GetClass() override { return cell; }
  ZYLCXCell* RetrieveClass() override { return cell; }
  int32_t GetDimension() override { return 3; }
  void SetContainer(ZYLSubdOccurence*) override {}
  void SetContainerDimension(int32_t) override {}
  void Isolate() override {
    Log("Isolate");
    ZYLSubdOccurence::Isolate();
  }
  void DisconnectBoundary() override { Log("DisconnectBoundary"); }
  ZYLSubdStatus DisconnectInterior(ZYLSubdArrayOccurenceP* results) override {
    Log("DisconnectInterior");
    if (interior == ZYLSubdStatusKept && results) results->Add(this);
    return interior;
  }
  void Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override {
    other->IsSmartifiedByVolume(this, its, mine);
  }
  void IsSmartifiedByVolume(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) override {
    mine = smart ? smart : this;
    auto* caller = dynamic_cast<Scripted*>(by);
    its = caller && caller->smart ? caller->smart : by;
  }
  void Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* results) override {
    other->IsSeparatedByVolume(this, results);
  }
  ZYLSubdStatus IsSeparatedByVolume(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP* results) override {
    Log("SeparatedByVolume");
    if (onSeparated) onSeparated();
    for (ZYLSubdOccurence* piece : pieces) results->Add(piece);
    return pieces.empty() ? ZYLSubdStatusKept : ZYLSubdStatusReplaced;
  }
  ZYLSubdStatus IsSeparatedByFaceSurface(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP* results) override {
    Log("SeparatedByFaceSurface");
    if (results) results->Add(this);
    return separatedByFaceSurface;
  }
  void Position(ZYLSubdOccurence* other, ZYLSubdPosition& out) override { out = other->IsPositionnedByVolume(this); }
  ZYLSubdPosition IsPositionnedByVolume(ZYLSubdOccurence*) override { return position; }
  void Destroy(ZYLSubdArrayOccurenceP* results) override {
    Log("Destroy");
    if (results)
      for (ZYLSubdOccurence* piece : pieces) results->Add(piece);
  }
  void IntersectGeometry(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP* results) override {
    for (ZYLSubdOccurence* o : intersections) results->Add(o);
  }
  ZYLSubdOccurence* RetrieveIntersector() override { return intersector; }
  ZYLSubdStatus RedressGeomVsTopo(ZYLSubdOccurence*, ZYLSubdOccurence*) override { return redress; }
  void ProjectXYZ(ZYLSubdOccurence*, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) override {
    for (ZYLSubdOccurence* o : projections) results->Add(o);
  }

 private:
  void Log(const char* what) {
    if (_log) _log->push_back(_name + "." + what);
  }
  std::string _name;
  std::vector<std::string>* _log;
};

// A kind that provides nothing beyond the base.
class Bare : public ZYLSubdOccurence {};

template <class Kind>
void RaiseKind() {
  ZYLTopRaise(new Kind(0x20001), "test", 1);
}

TEST(SubdDrivers, CompatibleSeparatesInReverseOnlyOnTheTwoSeparationErrors) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    bool caught;
  } cases[] = {
      {"face surface by edge curve", &RaiseKind<ZYLSubdFSSeparatedByECIntError>, true},
      {"volume by skin", &RaiseKind<ZYLSubdVolumeSeparatedBySkinIntError>, true},
      {"another separation fault", &RaiseKind<ZYLSubdSeparateIntError>, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    Scripted a("A", &log), b("B", &log);
    b.onSeparated = c.raise;
    a.separatedByFaceSurface = ZYLSubdStatusReplaced;
    ZYLSubdArrayOccurenceP mine(4), its(4);
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    const uint32_t id = RaisedId([&] { status = a.Compatible(&b, &mine, &its); });
    if (!c.caught) {
      EXPECT_EQ(id, 0x20001u) << c.name;
      continue;
    }
    EXPECT_EQ(id, 0u) << c.name;
    // Reverse: this one is separated by the other, then the other is
    // disconnected; this operand is isolated but never deleted.
    const std::vector<std::string> expected = {"B.SeparatedByVolume", "A.SeparatedByFaceSurface", "A.Isolate"};
    EXPECT_EQ(log, expected) << c.name;
    EXPECT_EQ(status, ZYLSubdStatusReplaced) << c.name;
    ASSERT_EQ(mine.GetCount(), 1) << c.name;
    ASSERT_EQ(its.GetCount(), 1) << c.name;  // the untouched other is kept
    EXPECT_EQ(static_cast<const ZYLSubdArrayOccurenceP&>(its)[0], &b);
  }
}

TEST(SubdDrivers, CompatibleDeletesOnlyASmartFormThatIsNotThisOperand) {
  std::vector<std::string> log;
  Scripted a("A", &log), b("B", &log);
  auto* stand = new Scripted("S", &log);  // A's smart form, replaced by its pieces
  stand->touched = ZYLSubdTrue;
  stand->interior = ZYLSubdStatusReplaced;
  a.smart = stand;
  ZYLSubdArrayOccurenceP mine(4), its(4);
  EXPECT_EQ(a.Compatible(&b, &mine, &its), ZYLSubdStatusKept);  // stand deleted (ASan watches)

  Scripted c("C", &log), d("D", &log);
  c.touched = ZYLSubdTrue;
  c.interior = ZYLSubdStatusReplaced;
  EXPECT_EQ(c.Compatible(&d, &mine, &its), ZYLSubdStatusReplaced);  // c itself: kept alive
}

TEST(SubdDrivers, DisconnectOfUntouchedAndBadAnswers) {
  std::vector<std::string> log;
  Scripted a("A", &log);
  ZYLSubdArrayOccurenceP results(4);
  EXPECT_EQ(a.Disconnect(&results), ZYLSubdStatusKept);
  EXPECT_EQ(results.GetCount(), 1);
  EXPECT_TRUE(log.empty());  // no DisconnectBoundary

  a.touched = ZYLSubdTrue;
  EXPECT_EQ(a.Disconnect(&results), ZYLSubdStatusKept);
  EXPECT_EQ(log, (std::vector<std::string>{"A.DisconnectBoundary", "A.DisconnectInterior"}));

  a.touched = ZYLSubdUnset;
  EXPECT_EQ(RaisedId([&] { a.Disconnect(&results); }), ZYLSubdErrInvalidBoolean);
  a.touched = ZYLSubdTrue;
  a.modifiable = ZYLSubdUndetermined;
  EXPECT_EQ(RaisedId([&] { a.Disconnect(&results); }), ZYLSubdErrInvalidBoolean);
  // Not modifiable: the duplicate is asked of the kind, which has none.
  a.modifiable = ZYLSubdFalse;
  EXPECT_EQ(RaisedId([&] { a.Disconnect(&results); }), ZYLSubdErrVirtualMethodCallIllegal);
}

TEST(SubdDrivers, SelectAndSubdivideByPosition) {
  Scripted a("A");
  ZYLSubdArrayOccurenceP results(4);
  struct Case {
    ZYLSubdPosition position;
    ZYLSubdStatus status;
    uint32_t error;
  } cases[] = {{ZYLSubdPosIn, ZYLSubdStatusKept, 0},
               {ZYLSubdPosBoundary, ZYLSubdStatusKept, 0},
               {ZYLSubdPosUnknown, ZYLSubdStatusFailed, ZYLSubdErrInvalidPosition},
               {ZYLSubdPosUnset, ZYLSubdStatusFailed, ZYLSubdErrInvalidPosition}};
  for (const Case& c : cases) {
    Scripted other("B");
    other.position = c.position;
    ZYLSubdStatus status = ZYLSubdStatusUnset;
    EXPECT_EQ(RaisedId([&] { a.Select(&other, status, &results); }), c.error) << c.position;
    EXPECT_EQ(status, c.status) << c.position;
  }
  // OUT: a modifiable other is destroyed into the results and deleted; an
  // unmodifiable one is refused.
  Scripted piece("P");
  auto* out = new Scripted("B");
  out->position = ZYLSubdPosOut;
  out->pieces = {&piece};
  ZYLSubdStatus status = ZYLSubdStatusUnset;
  a.Select(out, status, &results);
  EXPECT_EQ(status, ZYLSubdStatusReplaced);
  EXPECT_EQ(results.GetCount(), 1);
  Scripted fixed("F");
  fixed.position = ZYLSubdPosOut;
  fixed.modifiable = ZYLSubdFalse;
  EXPECT_EQ(RaisedId([&] { a.Select(&fixed, status, &results); }), ZYLSubdErrAbort);

  // Subdivide positions every piece: UNKNOWN is refused.
  Scripted p1("P1"), p2("P2"), whole("W");
  p2.position = ZYLSubdPosUnknown;
  whole.pieces = {&p1, &p2};
  ZYLSubdArrayOccurenceP pieces(4);
  EXPECT_EQ(RaisedId([&] { a.Subdivide(&whole, &pieces); }), ZYLSubdErrInvalidPosition);
}

TEST(SubdDrivers, RelimitKeepsSelectedPiecesAndIntersectTopologyEndsOnABadRedress) {
  Scripted a("A");
  Scripted inside("I"), boundary("Bd"), whole("W");
  boundary.position = ZYLSubdPosBoundary;
  whole.pieces = {&inside, &boundary};
  ZYLSubdArrayOccurenceP results(4);
  a.Relimit(&whole, &results);
  EXPECT_EQ(results.GetCount(), 2);

  // The intersection object of the other and this is relimited by both,
  // then redressed: status 4 (Unset) ends the walk with 0x20004.
  Scripted other("O"), object("X"), counterpart("C");
  other.intersections = {&object};
  object.intersector = &counterpart;
  object.pieces = {&object};  // separation keeps each one whole
  counterpart.pieces = {&counterpart};
  ZYLSubdArrayOccurenceP found(4);
  a.IntersectTopology(&other, &found);
  ASSERT_EQ(found.GetCount(), 1);
  EXPECT_EQ(static_cast<const ZYLSubdArrayOccurenceP&>(found)[0], &counterpart);

  counterpart.redress = ZYLSubdStatusUnset;
  EXPECT_EQ(RaisedId([&] { a.IntersectTopology(&other, &found); }), ZYLSubdErrInvalidStatus);
}

// A pair of confused faces as the face intersection hands it out: linked,
// complete, held by nothing. The second one is the intersection object.
ZYLSubdConfusedFace* UnplacedConfusedPair() {
  auto* mine = new ZYLSubdConfusedFace();
  auto* its = new ZYLSubdConfusedFace();
  mine->SetOriVsClass(ZYLSubdTrue);
  its->SetOriVsClass(ZYLSubdTrue);
  mine->LinkConfusedFace(its, ZYLSubdTrue);
  mine->SetComplete(ZYLSubdTrue);
  its->SetComplete(ZYLSubdTrue);
  return its;
}

// The relimitation of an intersection object fails: the confused faces it
// had not taken go with their partners (the pool listener finds none
// left); an object it had taken is not touched again (the one taken here
// lives on the stack: freeing it would be caught by the sanitizer). A
// confused face has no separation by a volume, so its relimitation by the
// scripted operand raises before taking it.
TEST(SubdDrivers, IntersectTopologyFreesTheConfusedFacesRelimitDidNotTake) {
  struct Row {
    const char* name;
    bool firstTaken;  // a scripted object, relimited whole, comes first
  } rows[] = {{"the first relimitation fails", false}, {"a later relimitation fails", true}};
  for (const Row& row : rows) {
    Scripted a("A"), other("O"), taken("T");
    if (row.firstTaken) other.intersections.push_back(&taken);
    other.intersections.push_back(UnplacedConfusedPair());
    other.intersections.push_back(UnplacedConfusedPair());
    ZYLSubdArrayOccurenceP found(4);
    EXPECT_EQ(RaisedId([&] { a.IntersectTopology(&other, &found); }), ZYLSubdErrVirtualMethodCallIllegal) << row.name;
    EXPECT_EQ(found.GetCount(), 0) << row.name;
  }
}

TEST(SubdDrivers, ReportWantsExactlyOneProjection) {
  Scripted a("A"), other("O");
  // a projects other onto itself; the projections are made for the call
  // and the refused report deletes them.
  a.projections = {new Scripted("P1"), new Scripted("P2")};
  const char* kind = nullptr;
  EXPECT_EQ(RaisedId([&] { a.Report(&other, ZYLSubdFalse, nullptr); }, &kind), 0x20001u);
  ASSERT_NE(kind, nullptr);
  EXPECT_STREQ(kind, "ZYLSubdReportIntError");
  EXPECT_EQ(RaisedId([&] { a.Report(&other, ZYLSubdUnset, nullptr); }), ZYLSubdErrInvalidBoolean);
}

TEST(SubdDrivers, UnprovidedOperationsAreCaughtByClass) {
  Bare bare;
  Scripted other("O");
  ZYLSubdArrayOccurenceP results(4);
  ZYLSubdOccurence* mine = nullptr;
  ZYLSubdOccurence* its = nullptr;
  ZYLSubdPosition position = ZYLSubdPosUnset;
  const std::function<void()> calls[] = {
      [&] { bare.Separate(&other, &results); },
      [&] { bare.IsSeparatedByMultiVolume(&other, &results); },
      [&] { bare.Position(&other, position); },
      [&] { bare.Smartify(&other, mine, its); },
      [&] { bare.IsSmartifiedByMultiVolume(&other, mine, its); },
      [&] { bare.IntersectGeometry(&other, &results); },
      [&] { bare.ProjectXYZ(&other, nullptr, &results); },
      [&] { bare.duplicate(nullptr, nullptr); },
      [&] { bare.RedressGeomVsTopo(&other, &other); },
      [&] { bare.Compatible(&other, &results, &results); },
  };
  for (const auto& call : calls) {
    bool caughtByClass = false;
    try {
      call();
    } catch (ZYLErrorException& e) {
      caughtByClass = e.Peek()->IsAKindOf("ZYLSubdInternalError") && e.Peek()->GetId() == 0x20002;
    }
    EXPECT_TRUE(caughtByClass);
  }
  EXPECT_EQ(bare.CheckLocation(ZYLSubdLocationInside), 1);
  EXPECT_EQ(bare.GetLowerDimContentsCount(), 0);
  EXPECT_NO_THROW(bare.DesactivateCutting());
}

TEST_F(CubeTest, IsolateInARunJournalsTheDroppedEdgeOnce) {
  ZYLCXEdge* edge = cube->body->CreateEdgeInContainer();
  Scripted occurrence("E");
  occurrence.cell = edge;
  ZYLSubdParametersScope run(&factory);
  ZYLKRNJournalList journal;
  run.Get().SetSubdSession(ZYLSubdTrue);
  run.Get().SetJournal(&journal);
  run.Get().SetEdgeJournalling(ZYLSubdTrue);
  occurrence.Isolate();
  occurrence.cell = nullptr;
  ASSERT_EQ(journal.GetNumberOfEntries(), 1);
  ZYLKRNJournalItem* item = journal.Next()->CastToReportItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 26);
  EXPECT_EQ(item->GetOldObjects().Size(), 1);

  // Without edge journalling the dropped edge is not journalled.
  ZYLCXEdge* quiet = cube->body->CreateEdgeInContainer();
  occurrence.cell = quiet;
  run.Get().SetEdgeJournalling(ZYLSubdFalse);
  occurrence.Isolate();
  occurrence.cell = nullptr;
  EXPECT_EQ(journal.GetNumberOfEntries(), 1);
}

}  // namespace
