// Lifetimes on the failing and the deleting paths of the subdivision:
// what a refused report made is deleted, and an intersection vertex that
// limited a confused edge forgets that edge's confusion-limit vertices
// when the edge goes. The sanitizers catch what is left behind (leaks,
// reads of freed memory); the expectations state what remains.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLSubdArray.h"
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
    if (row.projections > 1) EXPECT_STREQ(kind, "ZYLSubdReportIntError") << row.name;
    EXPECT_EQ(deaths, row.projections) << row.name;
    EXPECT_EQ(receiver->linked, nullptr) << row.name;
  }

}

}  // namespace
