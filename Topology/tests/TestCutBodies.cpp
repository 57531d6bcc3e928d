// The operator's cut of two bodies into one new body whose volumes are
// sorted into A (first outside second), B (second outside first) and C
// (common), and the trim of that body down to its selected volumes. The
// operands are cubes built as a modeller builds a solid: each face's use
// in the shell is its orientation against the material (the builder's
// outward normals turned over). Every run leaves the engine parameters at
// rest and nothing in the pools.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCutBodies.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// A cube whose shell runs along its volume with the faces' orientations
// against the material.
struct CutCube : Cube {
  CutCube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, double size) : Cube(factory, low, size, true) {
    shell->Invert();
    shell->SetOriVsFederator(ZYLSubdTrue);
  }
};

// The number and total measure of the volumes of a list.
struct CutMeasure {
  int count;
  double volume;
};

CutMeasure CutMeasureOf(ZYLListPtrZYLCell& cells) {
  CutMeasure measure{cells.Size(), 0};
  for (int i = 1; i <= cells.Size(); ++i)
    measure.volume += SubdCellVolume(dynamic_cast<ZYLCXVolume*>(cells[i]->GetImpl()));
  return measure;
}

// The volumes of a body's lumps.
CutMeasure CutMeasureOf(ZYLBody* body) {
  ZYLListPtrZYLCell cells;
  dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetAllCells(cells, 3);
  return CutMeasureOf(cells);
}

// Whether the engine parameters are at rest (as the cleaner leaves them).
void ExpectParametersAtRest() {
  ZYLSubdParameters* parameters = GetParameters();
  EXPECT_EQ(parameters->GetActiveBody(), nullptr);
  EXPECT_EQ(parameters->GetSubdSession(), ZYLSubdFalse);
  EXPECT_EQ(parameters->GetJournal(), nullptr);
  EXPECT_EQ(parameters->GetEdgeJournalling(), ZYLSubdFalse);
  EXPECT_EQ(parameters->GetFaceJournalling(), ZYLSubdTrue);
  EXPECT_EQ(parameters->GetAttributeKeyForFacesToIntersect(), 0);
  EXPECT_EQ(parameters->GetAttributeKeyForFaceVsVolPosition(), 0);
  EXPECT_EQ(parameters->GetInterTopoResult(), nullptr);
}

// The subdivision a cut leaves on its body (composites, contents) goes.
void CutCleanUp(ZYLBody* body) {
  ZYLListPtrZYLBody bodies;
  bodies.Append(body);
  EXPECT_EQ(RaisedId([&] { ZYLSubdBooleanCleaner(bodies); }), 0u);
}

// Two cubes and an operator on their factory; the engine's parameters of
// the run outlive the factory.
class CutRun {
 public:
  CutRun(const ZYLMathPoint& low1, double size1, const ZYLMathPoint& low2, double size2)
      : _first(_factory, low1, size1), _second(_factory, low2, size2) {
    op = std::make_unique<ZYLTopologicalOperator>(&_factory, nullptr, nullptr);
  }
  ZYLBody* First() { return _first.bodyItf; }
  ZYLBody* Second() { return _second.bodyItf; }
  ZYLGeoFactoryKRN& Factory() { return _factory; }

  ZYLListPtrZYLCell onlyFirst, onlySecond, common;

 private:
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  CutCube _first;
  CutCube _second;

 public:
  std::unique_ptr<ZYLTopologicalOperator> op;
};

TEST(CutBodies, OverlappingBoxesAreCutIntoThreeLists) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = run.op->CutBodies(run.First(), run.Second(), run.onlyFirst, run.onlySecond,
                                                      run.common); }),
            0u);
  ASSERT_NE(result, nullptr);
  ExpectParametersAtRest();
  const CutMeasure a = CutMeasureOf(run.onlyFirst), b = CutMeasureOf(run.onlySecond), c = CutMeasureOf(run.common);
  EXPECT_EQ(a.count, 1);
  EXPECT_NEAR(a.volume, 7, 1e-9);
  EXPECT_EQ(b.count, 1);
  EXPECT_NEAR(b.volume, 7, 1e-9);
  EXPECT_EQ(c.count, 1);
  EXPECT_NEAR(c.volume, 1, 1e-9);
  CutCleanUp(result);
}

}  // namespace
