/*
 * Draws edges through the fixture, makes a length operator for each, reads its length with no
 * separate Run call and compares it with the exact value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ExtrusionFixture.h"
#include "ZYLDynEdgeLength.h"
#include "ZYLMathConstants.h"
#include "ZYLTopOpErrors.h"

namespace {

class EdgeLengthTest : public ExtrusionTest {};

// A segment, an arc of a quarter turn and a whole circle measure their
// lengths; no edge is refused.
TEST_F(EdgeLengthTest, EdgesMeasureTheirLengths) {
  ZYLCXVertex* a = Vertex(0, 0);
  ZYLCXVertex* b = Vertex(3, 4);
  // At angles 0 and a quarter turn on the radius 2 circle, so they fit the arcs' ends; the whole
  // circle starts and ends at c.
  ZYLCXVertex* c = Vertex(2, 0);
  ZYLCXVertex* d = Vertex(0, 2);
  const struct {
    const char* name;
    ZYLCXEdge* edge;
    // Radius times sweep for arcs: 2 * pi / 2 = pi, 2 * 2 pi = 4 pi; the segment gives sqrt(9 +
    // 16) = 5.
    double length;
  } rows[] = {{"segment", Line(a, b), 5},
              {"quarter arc", Arc(0, 0, 2, 0, ZYLPI / 2, c, d), ZYLPI},
              {"circle", Arc(0, 0, 2, 0, 2 * ZYLPI, c, c), 4 * ZYLPI}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<ZYLDynMassProperties1DOnEdge> measure(
        ZYLDynCreateMassProperties1DOnEdge(&factory, dynamic_cast<ZYLEdge*>(row.edge->GetCellInterface())));
    EXPECT_NEAR(measure->GetLength(), row.length, 1e-9);
  }
  // The delete frees the operator if the call returns instead of raising.
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { delete ZYLDynCreateMassProperties1DOnEdge(&factory, nullptr); }),
            ZYLTopOpInError::InvalidInput);
}

}  // namespace
