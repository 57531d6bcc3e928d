// The operator's cut of two bodies into one new body whose volumes are
// sorted into A (first outside second), B (second outside first) and C
// (common), and the trim of that body down to its selected volumes. The
// operands are cubes built as a modeller builds a solid: each face's use
// in the shell is its orientation against the material (the builder's
// outward normals turned over). Every run leaves the engine parameters at
// rest and nothing in the pools.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCutBodies.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"
#include "ZYLTrace.h"

namespace {

// A cube whose shell runs along its volume with the faces' orientations
// against the material.
struct CutCube : Cube {
  CutCube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, double size) : Cube(factory, low, size, true) {
    OrientAgainstMaterial();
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
  Cube& FirstCube() { return _first; }
  Cube& SecondCube() { return _second; }
  ZYLBody* Second() { return _second.bodyItf; }
  ZYLGeoFactoryKRN& Factory() { return _factory; }
  // The operator's cut of the two cubes into the lists below; the error
  // identifier raised (0 when none).
  uint32_t Cut(ZYLBody*& result) {
    return RaisedId([&] { result = op->CutBodies(First(), Second(), onlyFirst, onlySecond, common); });
  }

  ZYLListPtrZYLCell onlyFirst, onlySecond, common;

 private:
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  CutCube _first;
  CutCube _second;

 public:
  std::unique_ptr<ZYLTopologicalOperator> op;
};

// A cube is as it was built: its body holds its lump, its lump its
// volume, its shell its six faces, each on its loop.
void ExpectCubeWhole(Cube& cube) {
  ASSERT_EQ(cube.bodyItf->GetNbDomains(), 1);
  EXPECT_EQ(cube.lump->GetNbCellUses(), 1);
  EXPECT_EQ(cube.shell->GetNbFaces(), 6);
  for (int f = 0; f < 6; ++f) {
    const ZYLCXLocatedDomains& loops = cube.faces[f]->GetDomainsOrNone();
    ASSERT_EQ(loops.Size(), 1);
    EXPECT_EQ(loops[0], static_cast<ZYLCXDomain*>(cube.loops[f]));
  }
}

TEST(CutBodies, OverlappingBoxesAreCutIntoThreeLists) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  ZYLBody* result = nullptr;
  ASSERT_EQ(run.Cut(result), 0u);
  ASSERT_NE(result, nullptr);
  ExpectParametersAtRest();
  const CutMeasure a = CutMeasureOf(run.onlyFirst), b = CutMeasureOf(run.onlySecond), c = CutMeasureOf(run.common);
  EXPECT_EQ(a.count, 1);
  EXPECT_NEAR(a.volume, 7, 1e-9);
  EXPECT_EQ(b.count, 1);
  EXPECT_NEAR(b.volume, 7, 1e-9);
  EXPECT_EQ(c.count, 1);
  EXPECT_NEAR(c.volume, 1, 1e-9);
  // The common piece lies against both outer pieces; each outer piece
  // against the common one only.
  ZYLCell* pieces[3] = {run.onlyFirst[1], run.onlySecond[1], run.common[1]};
  const std::vector<ZYLCell*> expected[3] = {{pieces[2]}, {pieces[2]}, {pieces[0], pieces[1]}};
  for (int k = 0; k < 3; ++k) {
    ZYLListPtrZYLCell adjacent;
    ASSERT_EQ(RaisedId([&] { run.op->GetAdjacentTrimmedCells(pieces[k], adjacent); }), 0u);
    ASSERT_EQ(adjacent.Size(), static_cast<int>(expected[k].size()));
    for (ZYLCell* cell : expected[k]) EXPECT_GT(adjacent.Locate(cell), 0);
  }
  CutCleanUp(result);
}

// Two bodies that share a lump (frozen, as a modeller's are): the
// second's activation takes the first's cells over, so the first is
// replaced by a copy that the caller removes; the given body stays as it
// was.
TEST(CutBodies, ActivationCopiesAFirstBodyThatSharesCells) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(5, 0, 0), 1);
  ZYLBody* sharing = run.Factory().CreateBody();
  sharing->AddDomain(run.First()->GetDomain(1));
  run.First()->Freeze();
  ZYLTopBooleanOperator op(&run.Factory(), nullptr, nullptr);
  ZYLBody* first = run.First();
  ZYLDomain* domain = nullptr;
  int copied = -1;
  ASSERT_EQ(RaisedId([&] { copied = op.ActivateBodies(first, sharing, domain, nullptr); }), 0u);
  EXPECT_EQ(copied, 1);
  ASSERT_NE(first, run.First());
  ExpectParametersAtRest();
  const CutMeasure copy = CutMeasureOf(first);
  EXPECT_EQ(copy.count, 1);
  EXPECT_NEAR(copy.volume, 8, 1e-9);
  ExpectCubeWhole(run.FirstCube());
  EXPECT_EQ(RaisedId([&] { op.RemoveBody(first); }), 0u);
  // Bodies that share nothing are activated as they are.
  ZYLBody* second = run.Second();
  ASSERT_EQ(RaisedId([&] { copied = op.ActivateBodies(second, run.First(), domain, nullptr); }), 0u);
  EXPECT_EQ(copied, 0);
  EXPECT_EQ(second, run.Second());
}


// The modeler's error output goes to a string for the scope's life.
class CutErrorOutput {
 public:
  CutErrorOutput() : _previous(ZYLKRNOutput::GetErrorOutput().GetStream()) {
    ZYLKRNOutput::GetErrorOutput().SetStream(&_text);
  }
  ~CutErrorOutput() { ZYLKRNOutput::GetErrorOutput().SetStream(_previous); }
  CutErrorOutput(const CutErrorOutput&) = delete;
  CutErrorOutput& operator=(const CutErrorOutput&) = delete;
  std::string Text() const { return _text.str(); }

 private:
  std::ostringstream _text;
  std::ostream* _previous;
};

TEST(CutBodies, ANullOperandGivesTheOtherBodyItself) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  for (const bool firstNull : {true, false}) {
    SCOPED_TRACE(firstNull ? "first null" : "second null");
    ZYLBody* given = firstNull ? run.Second() : run.First();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] {
                result = run.op->CutBodies(firstNull ? nullptr : given, firstNull ? given : nullptr, run.onlyFirst,
                                           run.onlySecond, run.common);
              }),
              0u);
    EXPECT_EQ(result, given);
    EXPECT_EQ(run.onlyFirst.Size() + run.onlySecond.Size() + run.common.Size(), 0);
    ExpectParametersAtRest();
  }
  ExpectCubeWhole(run.FirstCube());
  ExpectCubeWhole(run.SecondCube());
}

// An operand whose lump another operand of the same list also holds is
// no longer active once that one is: the cut says so and raises, and
// leaves every body and the factory as they were.
TEST(CutBodies, AnInactiveOperandRaisesAndChangesNothing) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  ZYLBody* sharing = run.Factory().CreateBody();
  sharing->AddDomain(run.SecondCube().bodyItf->GetDomain(1));
  const size_t objects = run.Factory().GetContainer()->GetObjectCount();
  ZYLListPtrZYLBody firstBodies, secondBodies;
  firstBodies.Append(run.First());
  secondBodies.Append(run.Second());
  secondBodies.Append(sharing);
  CutErrorOutput errors;
  EXPECT_EQ(RaisedId([&] { run.op->CutBodies(firstBodies, secondBodies, run.onlyFirst, run.onlySecond, run.common); }),
            static_cast<uint32_t>(ZYLSubdErrAbort));
  EXPECT_NE(errors.Text().find("******* ERROR in Boolean Operation : case is not supported yet\n"), std::string::npos);
  ExpectParametersAtRest();
  EXPECT_EQ(run.onlyFirst.Size() + run.onlySecond.Size() + run.common.Size(), 0);
  EXPECT_EQ(run.Factory().GetContainer()->GetObjectCount(), objects);
  ASSERT_EQ(firstBodies.Size(), 1);
  EXPECT_EQ(firstBodies[1], run.First());
  EXPECT_EQ(sharing->GetNbDomains(), 1);
  ExpectCubeWhole(run.FirstCube());
  ExpectCubeWhole(run.SecondCube());
}

// The activity check itself only writes its line: the wire intersection
// calls it as a diagnostic and goes on. A missing body raises.
TEST(CutBodies, TheActivityCheckOnlyWritesItsLine) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  ZYLCXBody* body = CubeOf<ZYLCXBody>(run.First());
  const char* const line = "******* ERROR in Boolean Operation : case is not supported yet\n";
  {
    body->Activate();
    CutErrorOutput errors;
    EXPECT_EQ(RaisedId([&] { ThrowIfBodyNotActive(body); }), 0u);
    EXPECT_EQ(errors.Text(), "");
  }
  {
    body->Inactivate(1);
    ASSERT_FALSE(body->IsActive());
    CutErrorOutput errors;
    EXPECT_EQ(RaisedId([&] { ThrowIfBodyNotActive(body); }), 0u);
    EXPECT_EQ(errors.Text(), line);
  }
  EXPECT_EQ(RaisedId([] { ThrowIfBodyNotActive(nullptr); }), static_cast<uint32_t>(ZYLSubdErrAbort));
}

// An error raised by the engine once the pieces are made (the check of
// the compatibility results): the cut cleans up, deletes both its
// multi-volumes (one already gone with the separation), removes its body
// and raises the error again; the parameters are at rest.
void CutFailingCheck(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
                     ZYLSubdArrayOccurenceP*) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "TestCutBodies", __LINE__);
}

TEST(CutBodies, AnEngineErrorLeavesTheParametersAtRest) {
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  GetParameters()->SetCheckValidity(CutFailingCheck);
  EXPECT_EQ(RaisedId([&] { run.op->CutBodies(run.First(), run.Second(), run.onlyFirst, run.onlySecond, run.common); }),
            static_cast<uint32_t>(ZYLSubdErrInvalidStatus));
  GetParameters()->SetCheckValidity(nullptr);
  ExpectParametersAtRest();
  EXPECT_EQ(run.onlyFirst.Size() + run.onlySecond.Size() + run.common.Size(), 0);
  ExpectCubeWhole(run.FirstCube());
  ExpectCubeWhole(run.SecondCube());
}

// An error injected into a cut: the engine's Abort, raised by the debug
// output when the traces of the debug switches turned on have written
// lines that the marks accept, one after the other.
// The output is switched off before the raise, so that the failed cut
// writes nowhere; the switch and the output come back on every exit.
class CutRaisingOutput : public std::streambuf {
 public:
  using Mark = bool (*)(std::string_view line);
  CutRaisingOutput(std::vector<ZYLSubdDebug::Switch> switches, std::vector<Mark> marks)
      : _marks(std::move(marks)), _stream(this), _previous(Debug().GetStream()) {
    _stream.exceptions(std::ios::badbit);
    Debug().SetStream(&_stream);
    for (const ZYLSubdDebug::Switch which : switches) {
      ZYLTrace* trace = GetSubdDebug()->GetTrace(which);
      _switches.emplace_back(trace, *trace->GetOnOffPointer());
      *trace->GetOnOffPointer() = 1;
    }
  }
  ~CutRaisingOutput() override {
    for (const auto& [trace, was] : _switches) *trace->GetOnOffPointer() = was;
    Debug().SetStream(_previous);
  }
  CutRaisingOutput(const CutRaisingOutput&) = delete;
  CutRaisingOutput& operator=(const CutRaisingOutput&) = delete;
  bool Raised() const { return _raised; }

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    _line.append(text, static_cast<size_t>(size));
    if (!_raised && _next < _marks.size() && _marks[_next](_line)) ++_next;
    if (!_raised && _next == _marks.size()) {
      _raised = true;
      Debug().SetStream(nullptr);
      ZYLSubdInternalRaise(ZYLSubdErrAbort, "TestCutBodies", __LINE__);
    }
    if (const size_t end = _line.rfind('\n'); end != std::string::npos) _line.erase(0, end + 1);
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char one = traits_type::to_char_type(c);
      xsputn(&one, 1);
    }
    return traits_type::not_eof(c);
  }

 private:
  static ZYLKRNOutput& Debug() { return ZYLKRNOutput::GetDebugOutput(); }
  std::vector<Mark> _marks;
  size_t _next = 0;
  std::ostream _stream;
  std::ostream* _previous;
  std::vector<std::pair<ZYLTrace*, int>> _switches;
  std::string _line;
  bool _raised = false;
};

// The end of the cut of a face without class (a confused face).
bool CutMarkConfusedFaceCut(std::string_view line) { return line.starts_with("=================== FIN DISCONNECT FACE 0 "); }
// The check of an edge projected by a report.
bool CutMarkLimitProjected(std::string_view line) { return line.find("IsProjected > ") != std::string_view::npos; }

// A cut that stops while a confused face of the shared planes is cut into
// pieces and reports them to its partner leaves nothing in the pools: the
// pieces, their loops, limit edges and vertices go with the clean-up of
// the cut. The stop comes once the face is cut (the end of the cut of a
// face without class, traced by switch Graph), or in the report itself
// when a limit was projected onto the partner (the check of the projected
// edge, switch Check): of a face kept whole, or of the first piece of a
// face cut.
TEST(CutBodies, AStopInTheReportOfAConfusedFaceLeavesNoPooledObject) {
  const struct {
    const char* name;
    std::vector<ZYLSubdDebug::Switch> switches;
    std::vector<CutRaisingOutput::Mark> marks;
  } rows[] = {
      {"cut, not reported", {ZYLSubdDebug::SwitchGraph}, {CutMarkConfusedFaceCut}},
      {"face kept whole, limit projected", {ZYLSubdDebug::SwitchCheck}, {CutMarkLimitProjected}},
      {"face cut, limit of a piece projected", {ZYLSubdDebug::SwitchGraph, ZYLSubdDebug::SwitchCheck},
       {CutMarkConfusedFaceCut, CutMarkLimitProjected}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const PoolCounts pools = PoolLiveCounts();
    uint32_t raised = 0;
    bool reached = false;
    {
      CutRaisingOutput output(row.switches, row.marks);
      CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 0), 2);
      ZYLBody* none = nullptr;
      raised = run.Cut(none);
      reached = output.Raised();
      ExpectParametersAtRest();
      ExpectCubeWhole(run.FirstCube());
      ExpectCubeWhole(run.SecondCube());
    }
    EXPECT_TRUE(reached);
    EXPECT_EQ(raised, static_cast<uint32_t>(ZYLSubdErrAbort));
    EXPECT_EQ(PoolsChangedSince(pools), "");
  }
}

// Which lists' volumes are toggled off before the trim, and what stays.
struct CutTrimRow {
  const char* name;
  bool offFirst, offSecond, offCommon;
  CutMeasure kept;
  // The faces of the kept body, when checked (not 0).
  int faces = 0;
  // The low corner of the second box (size 2; the first is [0,2]^3).
  double secondX = 1, secondY = 1, secondZ = 1;
};

class CutTrimTest : public ::testing::TestWithParam<CutTrimRow> {};

TEST_P(CutTrimTest, TheTrimKeepsTheSelectedVolumes) {
  const CutTrimRow& row = GetParam();
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(row.secondX, row.secondY, row.secondZ), 2);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = run.op->CutBodies(run.First(), run.Second(), run.onlyFirst, run.onlySecond,
                                                      run.common); }),
            0u);
  const std::pair<bool, ZYLListPtrZYLCell*> lists[] = {
      {row.offFirst, &run.onlyFirst}, {row.offSecond, &run.onlySecond}, {row.offCommon, &run.common}};
  for (const auto& [off, cells] : lists)
    if (off)
      for (int i = 1; i <= cells->Size(); ++i) {
        ZYLCell* cell = (*cells)[i];
        ASSERT_EQ(RaisedId([&] { run.op->ToggleSelection(cell); }), 0u);
      }
  ASSERT_EQ(RaisedId([&] { run.op->BuildTrimmedBody(result); }), 0u);
  ExpectParametersAtRest();
  const CutMeasure kept = CutMeasureOf(result);
  EXPECT_EQ(kept.count, row.kept.count);
  EXPECT_NEAR(kept.volume, row.kept.volume, 1e-9);
  EXPECT_EQ(result->GetNbDomains(), row.kept.count);
  if (row.faces != 0) {
    ZYLListPtrZYLCell faces;
    result->GetAllCells(faces, 2);
    EXPECT_EQ(faces.Size(), row.faces);
  }
  ExpectCubeWhole(run.FirstCube());
  ExpectCubeWhole(run.SecondCube());
}

const CutTrimRow kCutTrimRows[] = {
    {"Difference", false, true, true, {1, 7}},
    {"Intersection", true, true, false, {1, 1}},
    {"Delta", false, false, true, {2, 14}},
    {"Nothing", true, true, true, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rows, CutTrimTest, ::testing::ValuesIn(kCutTrimRows),
                         [](const ::testing::TestParamInfo<CutTrimRow>& info) { return info.param.name; });

// Every piece kept: the trim unites them again into one volume bounded
// by the twelve faces of the outside (no face of a skin is left). The
// immersed skins between the kept pieces go with their faces; the
// concrete edges those faces share are used by no face left, and the
// first face's loop drops such an edge: the next face's loop only lets
// go of it.
const CutTrimRow kCutUnionRows[] = {{"Union", false, false, false, {1, 15}, 12}};

INSTANTIATE_TEST_SUITE_P(UnionRows, CutTrimTest, ::testing::ValuesIn(kCutUnionRows),
                         [](const ::testing::TestParamInfo<CutTrimRow>& info) { return info.param.name; });

// The second box shifted so that faces of both lie on one plane.
const CutTrimRow kCutUnionOnPlanesRows[] = {
    // Two pairs of faces on one plane each.
    {"UnionSharingTwoPlanes", false, false, false, {1, 14}, 0, 1, 1, 0},
    // Four pairs of faces on one plane each: the shared pieces of
    // neighbouring planes meet along the boxes' edges. The union is one
    // box of six faces.
    {"UnionSharingFourPlanes", false, false, false, {1, 12}, 6, 1, 0, 0},
    {"DifferenceSharingFourPlanes", false, true, true, {1, 4}, 6, 1, 0, 0},
    {"IntersectionSharingFourPlanes", true, true, false, {1, 4}, 6, 1, 0, 0},
    {"DeltaSharingFourPlanes", false, false, true, {2, 8}, 12, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(UnionOnPlanesRows, CutTrimTest, ::testing::ValuesIn(kCutUnionOnPlanesRows),
                         [](const ::testing::TestParamInfo<CutTrimRow>& info) { return info.param.name; });

TEST(CutBodies, CompatibleKeepsEveryPieceOfTwoDisjointSolids) {
  CutRun run(ZYLMathPoint(0, 0, 0), 1, ZYLMathPoint(3, 0, 0), 2);
  ZYLTopBooleanOperator op(&run.Factory(), nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Compatible(run.First(), run.Second()); }), 0u);
  ASSERT_NE(result, nullptr);
  ExpectParametersAtRest();
  EXPECT_EQ(ZYLSubdGetOnly3D(), 0);
  const CutMeasure pieces = CutMeasureOf(result);
  EXPECT_EQ(pieces.count, 2);
  EXPECT_NEAR(pieces.volume, 9, 1e-9);
  CutCleanUp(result);
}

TEST(CutBodies, CompatibleWithANullBodyGivesTheOtherItself) {
  CutRun run(ZYLMathPoint(0, 0, 0), 1, ZYLMathPoint(3, 0, 0), 2);
  ZYLTopBooleanOperator op(&run.Factory(), nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Compatible(run.First(), nullptr); }), 0u);
  EXPECT_EQ(result, run.First());
  ASSERT_EQ(RaisedId([&] { result = op.Compatible(nullptr, run.Second()); }), 0u);
  EXPECT_EQ(result, run.Second());
  EXPECT_EQ(ZYLSubdGetOnly3D(), 0);
  ExpectParametersAtRest();
}

// Without the confusion of a wire with the skin (edges that lie on none of
// its faces), the wire body itself comes back; a missing body raises.
TEST(CutBodies, FaceConfusionWithoutConfusedFacesGivesTheWireBody) {
  CutRun run(ZYLMathPoint(0, 0, 0), 1, ZYLMathPoint(3, 0, 0), 1);
  ZYLBody* wires = run.Factory().CreateBody();
  ZYLWire* wire = wires->CreateWire();
  wire->AddCell(run.SecondCube().edges[0]->GetCellInterface(), 1);
  wires->AddDomain(wire);
  ZYLTopBooleanOperator op(&run.Factory(), nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.BuildFaceConfusion(wires, run.First()); }), 0u);
  EXPECT_EQ(result, wires);
  EXPECT_EQ(RaisedId([&] { op.BuildFaceConfusion(nullptr, run.First()); }), static_cast<uint32_t>(ZYLTopErrMissingObject));
  EXPECT_EQ(RaisedId([&] { op.BuildFaceConfusion(wires, nullptr); }), static_cast<uint32_t>(ZYLTopErrMissingObject));
  ExpectParametersAtRest();
}

// A skin between two kept pieces is met from both: the trim unites across
// it once, so it is listed once.
TEST(CutBodies, AnImmersedSkinIsListedOnce) {
  ZYLSubdIntersectionSkin skin;
  ZYLSubdCompositeShell inside, outside;
  ZYLSubdComponentShell first, second;
  first.SetComposite(&inside);
  second.SetComposite(&outside);
  first.SetOriVsComposite(ZYLSubdTrue);
  second.SetOriVsComposite(ZYLSubdFalse);
  skin.LinkSharing(&first);
  skin.LinkSharing(&second);
  ZYLSubdArrayIntersectionSkinP skins(2);
  EXPECT_EQ(skin.RetrieveImmersedIS(skins), ZYLSubdTrue);
  EXPECT_EQ(skin.RetrieveImmersedIS(skins), ZYLSubdTrue);
  EXPECT_EQ(skins.GetCount(), 1);
  for (ZYLSubdComponentShell* each : {&first, &second}) {
    skin.UnlinkSharing(each);
    each->SetComposite(nullptr);
  }
}

// A run that stops inside a step, with what the step isolated still
// waiting in the isolate garbage (here: an error raised as the pieces are
// checked, after one of them was handed to the garbage, so that the run's
// own clean-up deletes it while it is held). The failed run's cleaner
// empties the garbage; the next cut in the process finds it empty and
// succeeds.
void CutFailingWithIsolated(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP* onlyThis,
                            ZYLSubdArrayOccurenceP* onlyOther, ZYLSubdArrayOccurenceP* common) {
  for (ZYLSubdArrayOccurenceP* pieces : {onlyThis, onlyOther, common})
    if (pieces && pieces->GetCount() > 0) {
      GetIsolateGarbage()->Add((*pieces)[0]);
      break;
    }
  ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "TestCutBodies", __LINE__);
}

// An occurrence of no cell, as the cutting steps isolate them.
class CutIsolated : public ZYLSubdOccurence {
 public:
  explicit CutIsolated(int* deletions) : _deletions(deletions) {}
  ~CutIsolated() override { ++*_deletions; }
  ZYLSubdBoolean IsModifiable() override { return ZYLSubdTrue; }
  ZYLCXCell* GetClass() override { return nullptr; }

 private:
  int* _deletions;
};

TEST(CutBodies, AFailedRunLeavesTheIsolateGarbageEmpty) {
  {
    CutRun failing(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
    GetParameters()->SetCheckValidity(CutFailingWithIsolated);
    ZYLBody* none = nullptr;
    EXPECT_EQ(failing.Cut(none), static_cast<uint32_t>(ZYLSubdErrInvalidStatus));
    GetParameters()->SetCheckValidity(nullptr);
    EXPECT_EQ(GetIsolateGarbage()->GetCount(), 0);
    ExpectParametersAtRest();
    ExpectCubeWhole(failing.FirstCube());
    ExpectCubeWhole(failing.SecondCube());
  }
  CutRun run(ZYLMathPoint(0, 0, 0), 2, ZYLMathPoint(1, 1, 1), 2);
  ZYLBody* result = nullptr;
  ASSERT_EQ(run.Cut(result), 0u);
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(CutMeasureOf(run.onlyFirst).volume, 7, 1e-9);
  EXPECT_NEAR(CutMeasureOf(run.onlySecond).volume, 7, 1e-9);
  EXPECT_NEAR(CutMeasureOf(run.common).volume, 1, 1e-9);
  CutCleanUp(result);
}

// Either cleaner frees what a stopped step left isolated (the modifiable
// occurrences, once each) and leaves the garbage empty, also when a held
// occurrence was deleted meanwhile (the flush's failure stays inside the
// cleaner).
TEST(CutBodies, TheCleanersFreeWhatAStoppedStepIsolated) {
  const struct {
    const char* name;
    void (*clean)();
  } cleaners[] = {
      {"operands", [] {
         ZYLListPtrZYLBody none;
         ZYLSubdBooleanCleaner(none);
       }},
      {"result", [] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); }},
  };
  for (const auto& cleaner : cleaners) {
    SCOPED_TRACE(cleaner.name);
    ResetIsolateGarbage();
    int deletions = 0;
    auto* gone = new CutIsolated(&deletions);
    auto* waiting = new CutIsolated(&deletions);
    GetIsolateGarbage()->Add(waiting);
    GetIsolateGarbage()->Add(gone);
    GetIsolateGarbage()->Add(waiting);
    delete gone;
    EXPECT_EQ(RaisedId(cleaner.clean), 0u);
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(GetIsolateGarbage()->GetCount(), 0);
    ExpectParametersAtRest();
  }
  ResetIsolateGarbage();
}

}  // namespace
