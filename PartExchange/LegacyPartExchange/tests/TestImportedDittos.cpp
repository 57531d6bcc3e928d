// Imports of dittos: elements made through the mapping and moved by the
// ditto's transformation (composed with an enclosing ditto's), chained
// curves declared as one wire, and the run's earlier results kept.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLLegacyModelBuilder.h"
#include "ZYLMathBox.h"
#include "ZYLPartImportedDitto.h"
#include "ZYLPoint.h"

namespace {

// An output interface that keeps what is declared to it.
class RecordingInterface : public ZYLNKRNInterface {
 public:
  void CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) override {
    declared.push_back(iCreated);
    ZYLNKRNInterface::CreateDatumFeature(iCreated, iElement);
  }
  std::vector<ZYLBaseUnknown_var> declared;
};

class ImportedDittoTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    recording = new RecordingInterface;
    out = ZYLIExchangeInterface_var(recording, ZYLAdopt);
    ASSERT_FALSE(FAILED(out->InitializeAsOutput(ZYLUnicodeString((scratch / "ditto").c_str()))));
    out->InitializeMapping(&StaticMapping());
  }
  ZYLLegacyElement_var Ditto(const std::vector<double>& iRotation, const ZYLLegacyPoint3& iTranslation,
                             const std::vector<ZYLLegacyElement_var>& iElements) {
    std::vector<double> values = iRotation;
    values.insert(values.end(), iTranslation.begin(), iTranslation.end());
    values.push_back(1.0);
    return kit.Add(ZYLLegacyKind::Ditto, "ditto", {}, values, iElements);
  }
  RecordingInterface* recording = nullptr;
  ZYLIExchangeInterface_var out;
  ZYLLegacyModelBuilder kit;
};

TEST_F(ImportedDittoTest, ANestedDittoMovesByTheProductOfItsTransformations) {
  // An element of the run before the ditto.
  ZYLLegacyElement_var before = kit.Line({0, 0, 50}, {10, 0, 50});
  ASSERT_TRUE(before);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(before.Get()), out));
  ASSERT_EQ(1, Status(ZYLBaseUnknown_var(before.Get())));
  recording->declared.clear();

  ZYLLegacyElement_var point = kit.Point({1, 0, 0});
  ZYLLegacyElement_var a = kit.Line({0, 0, 0}, {10, 0, 0});
  ZYLLegacyElement_var b = kit.Line({10, 0, 0}, {10, 10, 0});
  ZYLLegacyElement_var chain = kit.Add(ZYLLegacyKind::CompositeCurve, "chain", {}, {}, {a, b});
  ASSERT_TRUE(chain);
  // Inner: a quarter turn about z, then up 5; outer: 100 along x.
  ZYLLegacyElement_var inner = Ditto({0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 5}, {point, chain});
  ZYLLegacyElement_var outer = Ditto({1, 0, 0, 0, 1, 0, 0, 0, 1}, {100, 0, 0}, {inner});
  ASSERT_TRUE(inner);
  ASSERT_TRUE(outer);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(outer.Get()), out));

  // The point and one wire for the two chained lines.
  ASSERT_EQ(2u, recording->declared.size());
  auto* moved = dynamic_cast<ZYLCartesianPoint*>(recording->declared[0].Get());
  ASSERT_TRUE(moved);
  EXPECT_LT(moved->GetMathPoint().DistanceTo(ZYLMathPoint(100, 1, 5)), 1e-9);
  auto* wire = dynamic_cast<ZYLBody*>(recording->declared[1].Get());
  ASSERT_TRUE(wire);
  // The box of its vertices: (0,0,0), (10,0,0), (10,10,0) turned and
  // moved, x 90..100, y 0..10, z 5, over two edges.
  short dimension = 0, homogeneous = 0;
  ZYLListPtrZYLCell edges;
  wire->GetCellsHighestDimension(dimension, homogeneous, &edges);
  ASSERT_EQ(1, dimension);
  ASSERT_EQ(2, edges.Size());
  ZYLMathBox box;
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
    ASSERT_TRUE(edge);
    ZYLVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    ASSERT_TRUE(start && end);
    box.AddInside(start->GetPoint()->GetMathPoint());
    box.AddInside(end->GetPoint()->GetMathPoint());
  }
  EXPECT_NEAR(90, box.GetLow().GetX(), 1e-6);
  EXPECT_NEAR(100, box.GetHigh().GetX(), 1e-6);
  EXPECT_NEAR(0, box.GetLow().GetY(), 1e-6);
  EXPECT_NEAR(10, box.GetHigh().GetY(), 1e-6);
  EXPECT_NEAR(5, box.GetLow().GetZ(), 1e-6);
  EXPECT_NEAR(5, box.GetHigh().GetZ(), 1e-6);
  // The run's earlier element keeps its result.
  EXPECT_EQ(1, Status(ZYLBaseUnknown_var(before.Get())));
}

TEST_F(ImportedDittoTest, ADittoWithoutElementsMakesNothing) {
  ZYLLegacyElement_var ditto = Ditto({1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, {});
  ASSERT_TRUE(ditto);
  const size_t objects = Objects(out);
  EXPECT_FALSE(Import(ZYLBaseUnknown_var(ditto.Get()), out));
  EXPECT_TRUE(recording->declared.empty());
  EXPECT_EQ(objects, Objects(out));
}

}  // namespace
