// Lifetimes on the failing and the deleting paths of the subdivision:
// what a refused report made is deleted, and an intersection vertex that
// limited a confused edge forgets that edge's confusion-limit vertices
// when the edge goes. The sanitizers catch what is left behind (leaks,
// reads of freed memory); the expectations state what remains.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// An occurrence whose projection of another gives heap objects made for
// the call, and which counts them as they die.
class SubdLifeFaultsOccurence : public ZYLSubdOccurence {
 public:
  explicit SubdLifeFaultsOccurence(int* deaths = nullptr) : _deaths(deaths) {}
  ~SubdLifeFaultsOccurence() override {
    if (_deaths) ++*_deaths;
  }

  int projections = 0;        // made on each ProjectXYZ
  int* projectionDeaths = nullptr;
  bool refuseLink = false;    // LinkLowerDimContent raises 0x2000d
  ZYLSubdOccurence* linked = nullptr;
  ZYLCXCell* cell = nullptr;

  ZYLCXCell* GetClass() override { return cell; }
  ZYLCXCell* RetrieveClass() override { return cell; }
  int32_t GetDimension() override { return 3; }
  void ProjectXYZ(ZYLSubdOccurence*, ZYLSubdBoundingBox*, ZYLSubdArrayOccurenceP* results) override {
    for (int i = 0; i < projections; ++i) results->Add(new SubdLifeFaultsOccurence(projectionDeaths));
  }
  void LinkLowerDimContent(ZYLSubdOccurence* content) override {
    if (refuseLink) ZYLSubdInternalRaise(ZYLSubdErrAbort, "test", 1);
    linked = content;
  }
  void UnlinkLowerDimContent(ZYLSubdOccurence* content) override {
    if (content == linked) linked = nullptr;
  }

 private:
  int* _deaths;
};

// Report refuses a count of projections other than one, a reported
// occurrence without class, a link its receiver refuses and a projection
// the class refuses: every projection made for the call is deleted on each
// of those paths (the leak checker fails the run otherwise), and the
// receiver holds none of them.
TEST_F(CubeTest, RefusedReportDeletesEveryProjectionItMade) {
  ZYLCXCell* edge = cube->edges[0];
  const struct {
    const char* name;
    int projections;
    bool otherHasClass;
    bool refuseLink;
    uint32_t raised;
  } rows[] = {
      {"two projections", 2, true, false, ZYLSubdErrCopyOrEqualOpIllegal},
      {"three projections", 3, true, false, ZYLSubdErrCopyOrEqualOpIllegal},
      {"no projection", 0, true, false, ZYLSubdErrCopyOrEqualOpIllegal},
      {"other without class", 1, false, false, ZYLSubdErrAbort},
      {"link refused", 1, true, true, ZYLSubdErrAbort},
      // A concrete edge takes subdivision edges only: the projection,
      // linked by then, leaves the receiver again.
      {"class refuses the projection", 1, true, false, ZYLSubdErrVirtualMethodCallIllegal},
  };
  for (const auto& row : rows) {
    int deaths = 0;
    auto receiver = std::make_unique<SubdLifeFaultsOccurence>();
    auto other = std::make_unique<SubdLifeFaultsOccurence>();
    receiver->projections = row.projections;
    receiver->projectionDeaths = &deaths;
    receiver->refuseLink = row.refuseLink;
    if (row.otherHasClass) other->cell = edge;
    const char* kind = nullptr;
    EXPECT_EQ(RaisedId([&] { receiver->Report(other.get(), ZYLSubdFalse, nullptr); }, &kind), row.raised)
        << row.name;
    if (row.projections != 1) {
      EXPECT_STREQ(kind, "ZYLSubdReportIntError") << row.name;
    }
    EXPECT_EQ(deaths, row.projections) << row.name;
    EXPECT_EQ(receiver->linked, nullptr) << row.name;
  }

}

// A confused edge between two intersection vertices, a second one the
// other way keeping both vertices limiting a confusion. However the first
// edge goes (deleted, isolated then deleted, destroyed then deleted), its
// limit vertices no longer hold its confusion-limit vertices, keep the
// second edge's, and are safe to use and delete afterwards (reading a
// dead confusion-limit vertex is a use after free).
TEST(SubdLifeFaults, LimitVerticesForgetTheConfusionLimitsOfADeadConfusedEdge) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run(&factory);
  const struct {
    const char* name;
    std::function<void(ZYLSubdConfusedEdge*)> end;
  } rows[] = {
      {"deleted", [](ZYLSubdConfusedEdge* e) { delete e; }},
      {"isolated then deleted",
       [](ZYLSubdConfusedEdge* e) {
         e->Isolate();
         delete e;
       }},
      {"destroyed then deleted",
       [](ZYLSubdConfusedEdge* e) {
         e->Destroy(nullptr);
         delete e;
       }},
  };
  for (const auto& row : rows) {
    auto* v0 = new ZYLSubdIntersectionVertex();
    auto* v1 = new ZYLSubdIntersectionVertex();
    auto* first = new ZYLSubdConfusedEdge();
    first->SetFeatures(nullptr, v0, v1, ZYLSubdTrue);  // v0 left-left, v1 right-right
    auto* second = new ZYLSubdConfusedEdge();
    second->SetFeatures(nullptr, v1, v0, ZYLSubdTrue);  // v1 left-left, v0 right-right
    ASSERT_EQ(v0->RetrieveLeftLeftConfusionLimit(), first->GetStart()) << row.name;
    ASSERT_EQ(v1->RetrieveRightRightConfusionLimit(), first->GetEnd()) << row.name;

    row.end(first);

    // Only the second edge's limits are left, each still knowing its
    // vertex; the first edge's slots are free again.
    EXPECT_EQ(v0->RetrieveLeftLeftConfusionLimit(), nullptr) << row.name;
    EXPECT_EQ(v1->RetrieveRightRightConfusionLimit(), nullptr) << row.name;
    EXPECT_EQ(v0->RetrieveRightRightConfusionLimit(), second->GetEnd()) << row.name;
    EXPECT_EQ(v1->RetrieveLeftLeftConfusionLimit(), second->GetStart()) << row.name;
    EXPECT_EQ(v0->LimitsConfusion(), ZYLSubdTrue) << row.name;

    // The vertices go first: each one's destructor reads every limit it
    // still holds, and the second edge's limits forget them.
    delete v0;
    delete v1;
    for (ZYLSubdBoundingVertex* end : {second->GetStart(), second->GetEnd()}) {
      auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
      ASSERT_NE(limit, nullptr) << row.name;
      EXPECT_EQ(limit->GetLimit(), nullptr) << row.name;
    }
    delete second;
  }
}

}  // namespace
