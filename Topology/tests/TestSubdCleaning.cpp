#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestTopologyHelpers.h"
#include "TestTriangleFixture.h"
#include "ZYLCX_POEC.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

// A subdivision vertex whose isolation fails.
class FailingSubdVertex : public ZYLSubdVertex {
 public:
  void Isolate() override { ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "test", 1); }
};

class CleaningTest : public TriangleTest {
 protected:
  void SetUp() override {
    TriangleTest::SetUp();
    for (ZYLCXEdge* edge : edges) edge->SetGeometryOrientation(1);
    wire = body->CreateWireInContainer();
  }
  // The uses hold points of the container: gone before it.
  void TearDown() override {
    wire->ClearRing();
    TriangleTest::TearDown();
  }
  ZYLCXWire* wire = nullptr;
};

TEST_F(CleaningTest, VertexKeepsWhatEdgesHoldAndRaisesTheFirstErrorLast) {
  // An edge of the wire alone ending at vertex (the triangle's loop holds
  // subdivision vertices at its own vertices).
  ZYLCXVertex* vertex = body->CreateVertexInContainer();
  ZYLCXEdge* edge = body->CreateEdgeInContainer();
  edge->SetEndVertex(vertex);
  edge->SetGeometryOrientation(1);
  ZYLSubdEdgeCurve* use = wire->InsertEdgeImpl(edge, 0, 1, 1);  // ends at vertex
  const struct {
    const char* name;
    bool failing[3];
    uint32_t error;
  } rows[] = {{"all go", {false, false, false}, 0},
              {"the middle one fails", {false, true, false}, ZYLSubdErrInvalidStatus},
              {"two fail", {true, false, true}, ZYLSubdErrInvalidStatus}};
  for (const auto& row : rows) {
    if (vertex->GetNbOccurences() == 0) {  // the use's end, forgotten by the last row
      use->GetEndVertex()->SetClass(nullptr);
      use->GetEndVertex()->SetClass(vertex);
    }
    for (bool failing : row.failing) {
      ZYLSubdVertex* subd = failing ? new FailingSubdVertex : new ZYLSubdVertex;
      subd->SetClass(vertex);
    }
    ASSERT_EQ(vertex->GetNbOccurences(), 4) << row.name;
    EXPECT_EQ(RaisedId([&] { vertex->ClearSubd(); }), row.error) << row.name;
    // Every occurrence went or was forgotten; the use's own end stays on
    // its edge with its class.
    EXPECT_EQ(vertex->GetNbOccurences(), 0) << row.name;
    EXPECT_EQ(use->GetEndVertex()->GetClass(), vertex) << row.name;
  }
  wire->ClearRing();
  ZYLCXBody::CheckActivation();
}

TEST_F(CleaningTest, EdgeDeletesAllButItsUses) {
  ZYLSubdEdgeCurve* use = wire->InsertEdgeImpl(edges[0], 0, 1, 1);
  const int32_t before = edges[0]->GetNbOccurences();  // its uses in the loop and the wire
  auto* loose = new ZYLSubdEdge;
  loose->SetClass(edges[0]);
  ASSERT_EQ(edges[0]->GetNbOccurences(), before + 1);
  edges[0]->ClearSubd();
  EXPECT_EQ(edges[0]->GetNbOccurences(), 0);
  EXPECT_EQ(use->GetClass(), edges[0]);  // forgotten, not deleted
  ZYLCXBody::CheckActivation();
}

TEST_F(CleaningTest, BooleanCleanerForgetsEndsOfPlainSubdEdges) {
  ZYLCXVertex* vertex = vertices[0];
  ZYLSubdEdgeCurve* use = wire->InsertEdgeImpl(edges[0], 0, 1, 1);  // starts at vertices[0]
  ZYLSubdEdge plain(nullptr, nullptr, nullptr);
  plain.GetStartVertex()->SetClass(vertex);
  const int32_t before = vertex->GetNbOccurences();
  vertex->ZYLSubdBooleanCleaner();
  EXPECT_EQ(vertex->GetNbOccurences(), before - 1);
  EXPECT_EQ(plain.GetStartVertex()->GetClass(), vertex);  // forgotten only
  EXPECT_EQ(use->GetStartVertex()->GetClass(), vertex);
  ZYLCXBody::CheckActivation();
}

// The switch is read once per process: checked in a child process so that
// the other tests keep it off.
bool SwitchFileIsPrivate() {
  setenv("ZYLCX_POEC", "1", 1);
  const char* name = ZYLCX_POEC::IsOn();
  if (!name || ZYLCX_POEC::IsOn() != name) return false;
  const std::string path(name);
  const std::string folder = path.substr(0, path.rfind('/'));
  struct stat file = {};
  struct stat dir = {};
  const bool ok = stat(path.c_str(), &file) == 0 && file.st_size == 0 && stat(folder.c_str(), &dir) == 0 &&
                  (dir.st_mode & 0777) == 0700 && path.substr(path.rfind('/') + 1) == "ZYLCX_POEC" &&
                  path.find("/ZYLCX_POEC.") != std::string::npos;
  std::remove(path.c_str());
  rmdir(folder.c_str());
  return ok;
}

TEST(PointOnEdgeCurveSwitchDeathTest, FileInAPrivateFolderNeverTheWorkingDirectory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(SwitchFileIsPrivate() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  if (!getenv("ZYLCX_POEC")) {
    EXPECT_EQ(ZYLCX_POEC::IsOn(), nullptr);
  }
}

}  // namespace
