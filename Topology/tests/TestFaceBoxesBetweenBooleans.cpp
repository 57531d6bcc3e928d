// A face asked for its boxes outside a boolean (in space and on its
// surface) leaves its body as every later boolean takes it: booleans run
// after the queries on the body and on its results, and the results keep
// their measure. A face freed with a discarded result, after it took over
// a loop of an operand's face, leaves the loop naming the operand's face
// alone, and booleans on the operand run on.
#include <gtest/gtest.h>

#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLMathBox.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"

namespace {

// A cube as the booleans take their operands: its shell along its volume.
struct OperandCube : Cube {
  OperandCube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, double size) : Cube(factory, low, size, true) {
    shell->Invert();
    shell->SetOriVsFederator(ZYLSubdTrue);
  }
};

double Measure(ZYLBody* body) {
  double total = 0;
  ZYLListPtrZYLCell volumes;
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) total += SubdCellVolume(dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl()));
  return total;
}

// Asks every face of body for its box in space, its box on its surface, or
// both.
void AskFaceBoxes(ZYLBody* body, bool inSpace, bool onSurface) {
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    ASSERT_NE(face, nullptr);
    if (inSpace) {
      ZYLMathBox box;
      face->GetBoundingBox(box);
      EXPECT_FALSE(box.IsEmpty());
    }
    if (onSurface) {
      EXPECT_NE(face->Get2DBoundingBox(), nullptr);
    }
  }
}

struct QueryRow {
  const char* name;
  bool inSpace;
  bool onSurface;
};

const QueryRow kQueryRows[] = {{"none", false, false}, {"box in space", true, false}, {"box on the surface", false, true}, {"both", true, true}};

TEST(FaceBoxesBetweenBooleans, BooleansOnAQueriedBodyAndOnTheirResults) {
  for (const QueryRow& row : kQueryRows) {
    SCOPED_TRACE(row.name);
    ZYLSubdParametersScope run{nullptr};
    ZYLGeoFactoryKRN factory;
    OperandCube part(factory, ZYLMathPoint(0, 0, 0), 2);
    OperandCube tool(factory, ZYLMathPoint(1, 1, 1), 2);
    OperandCube tool2(factory, ZYLMathPoint(1, 1, 1), 2);
    OperandCube second(factory, ZYLMathPoint(0.5, 0.5, -1), 0.5);
    OperandCube third(factory, ZYLMathPoint(-0.5, -0.5, 1.5), 1);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);

    AskFaceBoxes(part.bodyItf, row.inSpace, row.onSurface);
    ZYLBody* first = nullptr;
    EXPECT_EQ(RaisedId([&] { first = op.Diff(part.bodyItf, tool.bodyItf); }), 0u);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(Measure(first), 7, 1e-6);

    // Again on the same operand, then on the result.
    AskFaceBoxes(part.bodyItf, row.inSpace, row.onSurface);
    ZYLBody* again = nullptr;
    EXPECT_EQ(RaisedId([&] { again = op.Diff(part.bodyItf, tool2.bodyItf); }), 0u);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(Measure(again), 7, 1e-6);

    AskFaceBoxes(first, row.inSpace, row.onSurface);
    ZYLBody* next = nullptr;
    EXPECT_EQ(RaisedId([&] { next = op.Union(first, second.bodyItf); }), 0u);
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(Measure(next), 7.125, 1e-6);
    AskFaceBoxes(next, row.inSpace, row.onSurface);
    ZYLBody* last = nullptr;
    EXPECT_EQ(RaisedId([&] { last = op.Diff(next, third.bodyItf); }), 0u);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(Measure(last), 7, 1e-6);
    EXPECT_NEAR(Measure(part.bodyItf), 8, 1e-6);
  }
}

TEST(FaceBoxesBetweenBooleans, AFreedFaceOfADiscardedResultLeavesTheLoopsItTookOver) {
  ZYLSubdParametersScope run{nullptr};
  ZYLGeoFactoryKRN factory;
  OperandCube part(factory, ZYLMathPoint(0, 0, 0), 2);
  ZYLKRNContainer* container = factory.GetContainer();
  const uint32_t last = container->GetNextTag() - 1;
  // A face of a result, made after the operand, takes over the outer loop
  // of one of its faces, as a cut does with a loop it keeps whole.
  ZYLCXLoop* loop = part.loops[2];
  ZYLSubdFaceSurface* own = part.faces[2]->GetSubdFace();
  ASSERT_EQ(loop->RetrieveFace(), own);
  ZYLBody* result = factory.CreateBody();
  auto* taker = dynamic_cast<ZYLCXFace*>(result->CreateFace()->GetImpl());
  ASSERT_NE(taker, nullptr);
  taker->GetSubdFace()->LinkExternalLoop(loop, ZYLSubdTrue);
  ASSERT_EQ(loop->RetrieveFace(), taker->GetSubdFace());
  ASSERT_EQ(loop->GetOwningCells().Size(), 2);

  // The result is given up: what it made goes, the operand stays.
  container->DiscardNewerThan(last);
  EXPECT_EQ(loop->GetOwningCells().Size(), 1);
  EXPECT_EQ(loop->RetrieveFace(), own);

  AskFaceBoxes(part.bodyItf, true, true);
  OperandCube tool(factory, ZYLMathPoint(1, 1, 1), 2);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* diff = nullptr;
  EXPECT_EQ(RaisedId([&] { diff = op.Diff(part.bodyItf, tool.bodyItf); }), 0u);
  ASSERT_NE(diff, nullptr);
  EXPECT_NEAR(Measure(diff), 7, 1e-6);
  EXPECT_NEAR(Measure(part.bodyItf), 8, 1e-6);
}

}  // namespace
