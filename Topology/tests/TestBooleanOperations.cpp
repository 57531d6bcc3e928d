// The four booleans of two bodies through the operator. Solids (two
// cubes) take the subdivision road: cut, selection, trim; each result is
// measured (divergence theorem) and its volumes counted, an empty result is
// null. Bodies without lumps (wires, points) take the compatible road; an
// empty or missing operand may come back itself. After every run the
// engine's parameters are at rest, also after an error in the middle of a
// cut, and nothing is left behind in the pools.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestDebugFolder.h"
#include "TestPointBody.h"
#include "TestSegmentWireBody.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLBooleanOperations.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCX_NKRNImpl.h"
#include "ZYLDomain.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrimmedBodies.h"

namespace {

using BooleanMember = ZYLBody* (ZYLTopologicalOperator::*)(ZYLBody*, ZYLBody*);

struct BooleanNamedMember {
  const char* name;
  BooleanMember member;
};

const BooleanNamedMember kBooleanMembers[] = {{"Union", &ZYLTopologicalOperator::Union},
                                              {"Inter", &ZYLTopologicalOperator::Inter},
                                              {"Diff", &ZYLTopologicalOperator::Diff},
                                              {"Delta", &ZYLTopologicalOperator::Delta}};

// Every parameter of the engine's reset table at its rest value, and the
// only-3D switch off.
void BooleanExpectAtRest() {
  ZYLSubdParameters* p = GetParameters();
  EXPECT_EQ(p->GetActiveBody(), nullptr);
  EXPECT_EQ(p->GetActiveShell(), nullptr);
  EXPECT_EQ(p->GetSubdSession(), ZYLSubdFalse);
  EXPECT_EQ(p->GetJournal(), nullptr);
  EXPECT_EQ(p->GetVertexJournalling(), ZYLSubdFalse);
  EXPECT_EQ(p->GetEdgeJournalling(), ZYLSubdFalse);
  EXPECT_EQ(p->GetFaceJournalling(), ZYLSubdTrue);
  EXPECT_EQ(p->GetConfusionManagement(), ZYLSubdTrue);
  EXPECT_EQ(p->GetConditionalEdgeIntersection(), ZYLSubdFalse);
  EXPECT_EQ(p->GetDisconnectOnlyModelisableOccs(), ZYLSubdTrue);
  EXPECT_EQ(p->GetReportOnAdjacent(), ZYLSubdFalse);
  EXPECT_EQ(p->GetAttributeKeyForFacesToIntersect(), 0);
  EXPECT_EQ(p->GetAttributeKeyForFaceVsVolPosition(), 0);
  EXPECT_EQ(p->GetTemporarySubdRemaining(), 0);
  EXPECT_EQ(p->GetLoopNotToIntersect(), nullptr);
  EXPECT_EQ(p->GetManifoldReport(), ZYLSubdTrue);
  EXPECT_EQ(p->GetOptimizedUnion(1), ZYLSubdFalse);
  EXPECT_EQ(p->GetOptimizedUnion(2), ZYLSubdFalse);
  ZYLCXShell* shells[2] = {reinterpret_cast<ZYLCXShell*>(1), reinterpret_cast<ZYLCXShell*>(1)};
  p->GetInterTopoShells(&shells[0], &shells[1]);
  EXPECT_EQ(shells[0], nullptr);
  EXPECT_EQ(shells[1], nullptr);
  EXPECT_EQ(p->GetInterTopoResult(), nullptr);
  EXPECT_EQ(p->GetMultiThreadIntersector(), nullptr);
  EXPECT_EQ(p->GetNoSimplif(), ZYLSubdFalse);
  EXPECT_EQ(ZYLSubdGetOnly3D(), 0);
}

// The volumes of a body: their count and their total measure.
struct BooleanVolumes {
  int count = 0;
  double total = 0;
};
BooleanVolumes BooleanMeasure(ZYLBody* body) {
  BooleanVolumes measured;
  ZYLListPtrZYLCell volumes;
  body->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    ++measured.count;
    measured.total += SubdCellVolume(dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl()));
  }
  return measured;
}

// A cube whose shell runs along its volume, each face oriented against
// the material, as the booleans take their operands.
struct BooleanCube : Cube {
  BooleanCube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, double size) : Cube(factory, low, size, true) {
    shell->Invert();
    shell->SetOriVsFederator(ZYLSubdTrue);
  }
};

// Two cubes in one factory, an operator on it. The engine's parameters
// outlive the factory (what a failed run leaves in its cells still names
// them when the factory frees it).
class BooleanBoxes {
 public:
  BooleanBoxes(const ZYLMathPoint& low1, double size1, const ZYLMathPoint& low2, double size2)
      : first(factory, low1, size1), second(factory, low2, size2) {}

  ZYLSubdParametersScope run{nullptr};
  ZYLGeoFactoryKRN factory;
  BooleanCube first;
  BooleanCube second;
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
};

struct BooleanBoxesRow {
  const char* name;
  ZYLMathPoint low2;
  double size2;
  // The union runs in this table (see the disabled union below).
  bool withUnion;
  // Per member (Union, Inter, Diff, Delta): volumes and measure; a count
  // of 0 means a null result.
  BooleanVolumes expected[4];
};

// The first cube is [0, 2]^3.
const BooleanBoxesRow kBooleanBoxesRows[] = {
    {"overlapping corners", ZYLMathPoint(1, 1, 1), 2, false, {{1, 15}, {1, 1}, {1, 7}, {2, 14}}},
    {"disjoint", ZYLMathPoint(3, 0, 0), 1, true, {{2, 9}, {0, 0}, {1, 8}, {2, 9}}},
    {"second inside the first", ZYLMathPoint(0.5, 0.5, 0.5), 1, true, {{1, 8}, {1, 1}, {1, 7}, {1, 7}}},
};

}  // namespace

namespace {

void BooleanRunBoxesRow(const BooleanBoxesRow& row, int m) {
  SCOPED_TRACE(std::string(row.name) + " " + kBooleanMembers[m].name);
  BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, row.low2, row.size2);
  ZYLBody* result = nullptr;
  EXPECT_EQ(
      RaisedId([&] { result = (boxes.op.*kBooleanMembers[m].member)(boxes.first.bodyItf, boxes.second.bodyItf); }),
      0u);
  BooleanExpectAtRest();
  // The operands keep their own measure.
  EXPECT_NEAR(BooleanMeasure(boxes.first.bodyItf).total, 8, 1e-6);
  const BooleanVolumes& expected = row.expected[m];
  if (expected.count == 0) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, boxes.first.bodyItf);
  EXPECT_NE(result, boxes.second.bodyItf);
  const BooleanVolumes measured = BooleanMeasure(result);
  EXPECT_EQ(measured.count, expected.count);
  EXPECT_NEAR(measured.total, expected.total, 1e-6);
}

}  // namespace

TEST(BooleanOperations, FourOperationsOnTwoCubes) {
  for (const BooleanBoxesRow& row : kBooleanBoxesRows)
    for (int m = row.withUnion ? 0 : 1; m < 4; ++m) BooleanRunBoxesRow(row, m);
}

// The trim unites the three adjacent pieces of two overlapping cubes; an
// intersection runs after it on the same operator.
TEST(BooleanOperations, UnionOfOverlappingCubes) {
  BooleanRunBoxesRow(kBooleanBoxesRows[0], 0);
  BooleanRunBoxesRow(kBooleanBoxesRows[0], 1);
}

// The union's debug hook: with the dump implementation installed, the two
// operands are saved only once the "Union" recorder exists.
TEST(BooleanOperations, UnionSavesItsOperandsOnlyWithItsRecorder) {
  const TestDebugFolder folder("zyl_union_saves_");
  const std::filesystem::path log = folder.path / "ZYLCX_LOG.txt";
  ZYLCX_NKRNImpl dumps;
  const BooleanBoxesRow& disjoint = kBooleanBoxesRows[1];
  // Recorders live as long as the process: the half without one runs
  // while none was made yet.
  if (!ZYLCX_NKRN::FindDebug("Union")) {
    BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, disjoint.low2, disjoint.size2);
    EXPECT_NE(boxes.op.Union(boxes.first.bodyItf, boxes.second.bodyItf), nullptr);
    EXPECT_EQ(dumps.GetSaveCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(log));
  }
  ASSERT_NE(ZYLCX_NKRN::GetDebug("Union"), nullptr);
  BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, disjoint.low2, disjoint.size2);
  const auto label = [](ZYLCXBody* body) {
    return std::string(body->IsA()).substr(3) + "_" + std::to_string(body->GetPersistentTag());
  };
  const std::string first = label(boxes.first.body), second = label(boxes.second.body);
  EXPECT_NE(boxes.op.Union(boxes.first.bodyItf, boxes.second.bodyItf), nullptr);
  EXPECT_EQ(dumps.GetSaveCount(), 1);
  const std::vector<std::string> lines = TestFileLines(log);
  ASSERT_EQ(lines.size(), 1u);
  // The dump is named after the operation; first operand, the operation,
  // then the second operand in the parenthesis, no text.
  EXPECT_EQ(ZYLCX_NKRN::GetOperatorName(), "Union");
  EXPECT_TRUE(std::filesystem::exists(folder.path / "ZYLCX_Union.NKRN"));
  EXPECT_NE(lines[0].find("# Open(ZYLCX_Union);  " + first + " Union ( " + second + "  )"), std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 1), ")");
  ZYLCX_NKRN::SetOperatorName("");
}

TEST(BooleanOperations, NullOperandRaisesAbort) {
  for (const BooleanNamedMember& named : kBooleanMembers) {
    SCOPED_TRACE(named.name);
    BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
    EXPECT_EQ(RaisedId([&] { (boxes.op.*named.member)(nullptr, boxes.second.bodyItf); }), 0x2000du);
    EXPECT_EQ(RaisedId([&] { (boxes.op.*named.member)(boxes.first.bodyItf, nullptr); }), 0x2000du);
    BooleanExpectAtRest();
  }
}

namespace {

// Bodies without lumps in one factory: straight wires of one edge and
// points, and an operator on the factory.
class BooleanLowBodies {
 public:
  // A wire of one edge on the segment from a to b.
  ZYLBody* Wire(const ZYLMathPoint& a, const ZYLMathPoint& b) { return TestSegmentWireBody(factory, a, b); }
  // The body of one vertex at point.
  ZYLBody* Point(const ZYLMathPoint& point) { return TestPointBody(factory, point); }

  ZYLSubdParametersScope run{nullptr};
  ZYLGeoFactoryKRN factory;
  ZYLTopologicalOperator op{&factory, nullptr, nullptr};
};

// The total length of a body's edges (straight).
double BooleanLength(ZYLBody* body) {
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  double length = 0;
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLCXEdge*>(edges[i]->GetImpl());
    ZYLMathPoint a, b;
    edge->GetStartVertex()->EstimateCenter(a);
    edge->GetEndVertex()->EstimateCenter(b);
    const ZYLMathVector span = b - a;
    length += std::sqrt(span * span);
  }
  return length;
}

enum class BooleanOperand { Empty, WireA, WireB, WireOverlappingA, PointP, PointQ, TwoWires, WireInsideTheLonger };
// An attribute key of the faces to intersect (no face carries it).
constexpr int kBooleanFacesKey = 7;

// What a compatible operation answers (Refused: it raises 0x2000d and
// leaves the operands as they were).
enum class BooleanAnswer { First, Second, New, Refused };

struct BooleanLowRow {
  const char* name;
  int member;  // index in kBooleanMembers
  BooleanOperand first, second;
  BooleanAnswer answer;
  int domains;    // of a new body
  double length;  // of a new body's edges
};

const BooleanLowRow kBooleanLowRows[] = {
    {"inter with an empty first", 1, BooleanOperand::Empty, BooleanOperand::WireA, BooleanAnswer::New, 0, 0},
    {"inter with an empty second", 1, BooleanOperand::WireA, BooleanOperand::Empty, BooleanAnswer::New, 0, 0},
    {"diff with an empty second", 2, BooleanOperand::WireA, BooleanOperand::Empty, BooleanAnswer::First, 0, 0},
    {"diff with an empty first", 2, BooleanOperand::Empty, BooleanOperand::WireA, BooleanAnswer::First, 0, 0},
    {"union with an empty first", 0, BooleanOperand::Empty, BooleanOperand::WireA, BooleanAnswer::Second, 0, 0},
    {"union with an empty second", 0, BooleanOperand::WireA, BooleanOperand::Empty, BooleanAnswer::First, 0, 0},
    {"delta with an empty first", 3, BooleanOperand::Empty, BooleanOperand::PointP, BooleanAnswer::Second, 0, 0},
    {"delta with an empty second", 3, BooleanOperand::PointP, BooleanOperand::Empty, BooleanAnswer::First, 0, 0},
    {"inter of disjoint wires", 1, BooleanOperand::WireA, BooleanOperand::WireB, BooleanAnswer::New, 0, 0},
    {"union of disjoint wires", 0, BooleanOperand::WireA, BooleanOperand::WireB, BooleanAnswer::New, 2, 2},
    {"diff of disjoint wires", 2, BooleanOperand::WireA, BooleanOperand::WireB, BooleanAnswer::New, 1, 1},
    {"delta of disjoint wires", 3, BooleanOperand::WireA, BooleanOperand::WireB, BooleanAnswer::New, 2, 2},
    {"union of overlapping wires", 0, BooleanOperand::WireA, BooleanOperand::WireOverlappingA, BooleanAnswer::New, 1, 2},
    {"inter of overlapping wires", 1, BooleanOperand::WireA, BooleanOperand::WireOverlappingA, BooleanAnswer::New, 1, 0.5},
    {"diff of overlapping wires", 2, BooleanOperand::WireA, BooleanOperand::WireOverlappingA, BooleanAnswer::New, 1, 0.5},
    {"delta of overlapping wires", 3, BooleanOperand::WireA, BooleanOperand::WireOverlappingA, BooleanAnswer::New, 2, 1.5},
    // The second lies inside the first's first wire: the delta goes on
    // with the first's next wire when nothing of the second is left.
    {"delta of a wire inside one of two", 3, BooleanOperand::TwoWires, BooleanOperand::WireInsideTheLonger,
     BooleanAnswer::New, 3, 2.5},
    {"union of a wire inside one of two", 0, BooleanOperand::TwoWires, BooleanOperand::WireInsideTheLonger,
     BooleanAnswer::New, 2, 3},
    // An isolated vertex has no subdivision vertex to make compatible.
    {"union of two points", 0, BooleanOperand::PointP, BooleanOperand::PointQ, BooleanAnswer::Refused, 0, 0},
    {"inter of two points", 1, BooleanOperand::PointP, BooleanOperand::PointQ, BooleanAnswer::Refused, 0, 0},
};

}  // namespace

namespace {

void BooleanRunLowRow(const BooleanLowRow& row) {
  SCOPED_TRACE(row.name);
  BooleanLowBodies bodies;
  const auto make = [&bodies](BooleanOperand operand) -> ZYLBody* {
    switch (operand) {
      case BooleanOperand::Empty:
        return bodies.factory.CreateBody();
      case BooleanOperand::WireA:
        return bodies.Wire(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
      case BooleanOperand::WireB:
        return bodies.Wire(ZYLMathPoint(0, 2, 0), ZYLMathPoint(1, 2, 0));
      case BooleanOperand::WireOverlappingA:
        return bodies.Wire(ZYLMathPoint(0.5, 0, 0), ZYLMathPoint(2, 0, 0));
      case BooleanOperand::PointP:
        return bodies.Point(ZYLMathPoint(5, 5, 5));
      case BooleanOperand::PointQ:
        return bodies.Point(ZYLMathPoint(6, 5, 5));
      case BooleanOperand::TwoWires: {
        ZYLBody* body = bodies.Wire(ZYLMathPoint(0, 0, 0), ZYLMathPoint(2, 0, 0));
        ZYLBody* other = bodies.Wire(ZYLMathPoint(0, 2, 0), ZYLMathPoint(1, 2, 0));
        body->AddDomain(other->GetDomain(1));
        return body;
      }
      case BooleanOperand::WireInsideTheLonger:
        return bodies.Wire(ZYLMathPoint(0.5, 0, 0), ZYLMathPoint(1, 0, 0));
    }
    return nullptr;
  };
  ZYLBody* first = make(row.first);
  ZYLBody* second = make(row.second);
  // The union's settings of the engine go back to rest with it, also when
  // it answers an operand itself.
  bodies.op.SetAttributeKeyForFacesToIntersect(kBooleanFacesKey);
  bodies.op.OptimizeOnBody(1);
  bodies.op.OptimizeOnBody(2);
  ZYLBody* result = nullptr;
  {
    OutputCapture out(ZYLKRNOutput::GetStandardOutput());
    EXPECT_EQ(RaisedId([&] { result = (bodies.op.*kBooleanMembers[row.member].member)(first, second); }),
              row.answer == BooleanAnswer::Refused ? 0x2000du : 0u);
    // Every compatible operation but the delta names its operands.
    const std::string name = kBooleanMembers[row.member].name;
    EXPECT_EQ(out.text.str().find(name + " body1="), name == "Delta" ? std::string::npos : 1u);
  }
  BooleanExpectAtRest();
  if (row.answer == BooleanAnswer::Refused) {
    EXPECT_EQ(result, nullptr);
    for (ZYLBody* operand : {first, second}) EXPECT_EQ(operand->GetNbDomains(), 1);
    return;
  }
  ASSERT_NE(result, nullptr);
  switch (row.answer) {
    case BooleanAnswer::First:
      EXPECT_EQ(result, first);
      break;
    case BooleanAnswer::Second:
      EXPECT_EQ(result, second);
      break;
    case BooleanAnswer::New:
      EXPECT_NE(result, first);
      EXPECT_NE(result, second);
      EXPECT_EQ(result->GetNbDomains(), row.domains);
      EXPECT_NEAR(BooleanLength(result), row.length, 1e-9);
      break;
    case BooleanAnswer::Refused:
      break;
  }
}

}  // namespace

TEST(BooleanOperations, CompatibleRoadOfWiresAndPoints) {
  for (const BooleanLowRow& row : kBooleanLowRows) BooleanRunLowRow(row);
}

namespace {

// An error in the middle of a cut: raised when the engine checks the
// compatibility of the two multi-volumes.
constexpr uint32_t kBooleanInjectedId = 0x20010;
void BooleanInjectError(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
                        ZYLSubdArrayOccurenceP*) {
  ZYLSubdInternalRaise(kBooleanInjectedId, "TestBooleanOperations", __LINE__);
}

}  // namespace

TEST(BooleanOperations, ErrorInTheCutLeavesTheEngineAtRestAndTheOperandsWhole) {
  for (const BooleanNamedMember& named : kBooleanMembers) {
    SCOPED_TRACE(named.name);
    BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
    GetParameters()->SetCheckValidity(&BooleanInjectError);
    ZYLBody* result = nullptr;
    EXPECT_EQ(RaisedId([&] { result = (boxes.op.*named.member)(boxes.first.bodyItf, boxes.second.bodyItf); }),
              kBooleanInjectedId);
    GetParameters()->SetCheckValidity(nullptr);
    EXPECT_EQ(result, nullptr);
    BooleanExpectAtRest();
    for (BooleanCube* cube : {&boxes.first, &boxes.second}) {
      const BooleanVolumes measured = BooleanMeasure(cube->bodyItf);
      EXPECT_EQ(measured.count, 1);
      EXPECT_NEAR(measured.total, 8, 1e-6);
    }
  }
  // The failed runs leave nothing that stops the next one.
  BooleanRunBoxesRow(kBooleanBoxesRows[0], 1);
}

TEST(BooleanOperations, HighestLowDimensionOfTheDomains) {
  BooleanLowBodies bodies;
  Cube cube(bodies.factory, ZYLMathPoint(0, 0, 0), 1, true);
  ZYLBody* wire = bodies.Wire(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  // A lump after a wire: the lump counts.
  ZYLBody* mixed = bodies.Wire(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0));
  mixed->AddDomain(cube.lump->GetDomainInterface());
  const struct {
    const char* name;
    ZYLBody* body;
    int expected;
  } rows[] = {{"null", nullptr, 0},
              {"no domain", bodies.factory.CreateBody(), 0},
              {"point", bodies.Point(ZYLMathPoint(0, 0, 0)), 0},
              {"wire", wire, 1},
              {"solid", cube.bodyItf, 3},
              {"wire then lump", mixed, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GetMaxLowDim(row.body), row.expected);
  }
}

TEST(BooleanOperations, SelectionsRefuseAnUnknownOperation) {
  BooleanLowBodies bodies;
  ZYLListPtrZYLCell a, b, c;
  for (const int operation : {0, 5, -1}) {
    SCOPED_TRACE(operation);
    EXPECT_EQ(RaisedId([&] { ZYLSubdBooleanSelection(&bodies.op, a, b, c, static_cast<ZYLSubdOperation>(operation)); }),
              0x2000du);
    EXPECT_EQ(RaisedId([&] {
                ZYLSubdBuildTrimmedAndIntermediateBodiesSelection(&bodies.op, a, b, c,
                                                                  static_cast<ZYLBooleanOperation>(operation == 5 ? 4 : operation));
              }),
              0x2000du);
  }
  for (const int operation : {1, 2, 3, 4})
    EXPECT_EQ(RaisedId([&] { ZYLSubdBooleanSelection(&bodies.op, a, b, c, static_cast<ZYLSubdOperation>(operation)); }),
              0u);
}

namespace {

struct BooleanTrimRow {
  const char* name;
  bool journal;
  ZYLMathPoint low2;
  double size2;
  // The first selection: the cut's lists toggled before the trim (A, B, C).
  bool toggle[3];
  ZYLBooleanOperation operation;
  BooleanVolumes intermediate, result;
};

// The first cube is [0, 2]^3. No row unites adjacent pieces in the result
// (see the disabled union above).
const BooleanTrimRow kBooleanTrimRows[] = {
    {"overlapping, common off, first's pieces dropped", true, ZYLMathPoint(1, 1, 1), 2, {false, false, true},
     ZYLBooleanOperationDropFirst, {2, 14}, {1, 7}},
    {"disjoint, second off, second and common kept", true, ZYLMathPoint(3, 0, 0), 1, {false, true, false},
     ZYLBooleanOperationKeepSecondAndCommon, {1, 8}, {2, 9}},
    {"disjoint, second for first", false, ZYLMathPoint(3, 0, 0), 1, {false, false, false},
     ZYLBooleanOperationSwapFirstForSecond, {2, 9}, {1, 1}},
};

void BooleanRunTrimRow(const BooleanTrimRow& row) {
  SCOPED_TRACE(row.name);
  BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, row.low2, row.size2);
  ZYLKRNJournalList journal;
  boxes.op.SetJournal(row.journal ? &journal : nullptr);
  // Twice on one operator: the second run drops the first's intermediate
  // journal (the leak check watches it).
  for (int run = 0; run < 2; ++run) {
    ZYLListPtrZYLBody firsts, seconds;
    firsts.Append(boxes.first.bodyItf);
    seconds.Append(boxes.second.bodyItf);
    ZYLListPtrZYLCell lists[3];
    ZYLBody* cut = nullptr;
    ASSERT_EQ(RaisedId([&] { cut = boxes.op.CutBodies(firsts, seconds, lists[0], lists[1], lists[2]); }), 0u);
    ASSERT_NE(cut, nullptr);
    for (int l = 0; l < 3; ++l)
      if (row.toggle[l])
        for (int i = 1; i <= lists[l].Size(); ++i) boxes.op.ToggleSelection(lists[l][i]);
    ZYLBody* intermediate = nullptr;
    EXPECT_EQ(RaisedId([&] {
                boxes.op.BuildTrimmedAndIntermediateBodies(cut, firsts, seconds, lists[0], lists[1], lists[2],
                                                           row.operation, intermediate);
              }),
              0u);
    BooleanExpectAtRest();
    ASSERT_NE(intermediate, nullptr);
    const BooleanVolumes copied = BooleanMeasure(intermediate), trimmed = BooleanMeasure(cut);
    EXPECT_EQ(copied.count, row.intermediate.count);
    EXPECT_NEAR(copied.total, row.intermediate.total, 1e-6);
    EXPECT_EQ(trimmed.count, row.result.count);
    EXPECT_NEAR(trimmed.total, row.result.total, 1e-6);
    EXPECT_EQ(boxes.op.GetIntermediateJournal() != nullptr, row.journal);
  }
}

}  // namespace

TEST(BooleanOperations, TrimmedAndIntermediateBodies) {
  for (const BooleanTrimRow& row : kBooleanTrimRows) BooleanRunTrimRow(row);
}

// The array saves: the cut saves every operand of both lists in order, the
// trim the cut body and the intermediate body.
TEST(BooleanOperations, CutAndTrimSaveTheirBodiesInOrder) {
  const TestDebugFolder folder("zyl_cut_saves_");
  ZYLCX_NKRNImpl dumps;
  ZYLCX_NKRN::GetDebug("CutBodies");
  ZYLCX_NKRN::GetDebug("BuildTrimmedAndIntermediateAfter");
  const BooleanTrimRow& row = kBooleanTrimRows[2];
  BooleanBoxes boxes(ZYLMathPoint(0, 0, 0), 2, row.low2, row.size2);
  ZYLListPtrZYLBody firsts, seconds;
  firsts.Append(boxes.first.bodyItf);
  seconds.Append(boxes.second.bodyItf);
  ZYLListPtrZYLCell lists[3];
  ZYLBody* cut = boxes.op.CutBodies(firsts, seconds, lists[0], lists[1], lists[2]);
  ASSERT_NE(cut, nullptr);
  ZYLBody* intermediate = nullptr;
  boxes.op.BuildTrimmedAndIntermediateBodies(cut, firsts, seconds, lists[0], lists[1], lists[2], row.operation,
                                             intermediate);
  ASSERT_NE(intermediate, nullptr);
  const auto label = [](ZYLBody* body) {
    auto* impl = dynamic_cast<ZYLCXBody*>(body->GetImpl());
    return std::string(impl->IsA()).substr(3) + "_" + std::to_string(impl->GetPersistentTag());
  };
  const std::vector<std::string> lines = TestFileLines(folder.path / "ZYLCX_LOG.txt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(label(boxes.first.bodyItf) + " CutBodies ( " + label(boxes.second.bodyItf) + "  )"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(label(cut) + " BuildTrimmedAndIntermediateAfter ( " + label(intermediate) + "  )"),
            std::string::npos)
      << lines[1];
  ZYLCX_NKRN::SetOperatorName("");
}
