// The relimitation of a body by a tool body and of a skin by volumes, the
// sewing of a skin onto volumes, and the removal of lumps. The fixtures:
// cubes with p-curves (one lump each) and planar square skins (one face in
// one open shell). A volume-only relimitation is the intersection (side 1)
// or the difference (side -1) and nothing for another side; a skin tool
// splits the volumes; a skin relimitation that keeps nothing leaves no
// body behind; the sewing keeps the volumes on one side of the skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestPlanarFaceFixture.h"
#include "TestPointBody.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLSewSkin.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// A cube whose shell runs along its material, as the booleans take it.
struct RelimitCube : Cube {
  RelimitCube(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, double size, ZYLBody* into = nullptr)
      : Cube(factory, low, size, true, into) {
    shell->Invert();
    shell->SetOriVsFederator(ZYLSubdTrue);
  }
};

// A square skin in the plane z = height, over [low, low + size]^2 in x and
// y, facing up.
struct RelimitSquare {
  double height;
  double low;
  double size;
};

// The measure of each volume of a body, with its height range, lowest
// first; and the total.
struct RelimitPiece {
  double volume, low, high;
};

std::vector<RelimitPiece> RelimitPieces(ZYLBody* body) {
  std::vector<RelimitPiece> pieces;
  if (!body) return pieces;
  ZYLListPtrZYLCell volumes;
  dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl());
    RelimitPiece piece{SubdCellVolume(volume), std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::lowest()};
    ZYLListPtrZYLCell vertices;
    volume->GetAllCells(vertices, 0);
    for (int k = 1; k <= vertices.Size(); ++k) {
      const double z = dynamic_cast<ZYLCXVertex*>(vertices[k]->GetImpl())->GetPoint()->GetMathPoint().GetZ();
      piece.low = std::min(piece.low, z);
      piece.high = std::max(piece.high, z);
    }
    pieces.push_back(piece);
  }
  std::sort(pieces.begin(), pieces.end(), [](const RelimitPiece& a, const RelimitPiece& b) { return a.low < b.low; });
  return pieces;
}

double RelimitTotal(ZYLBody* body) {
  double total = 0;
  for (const RelimitPiece& piece : RelimitPieces(body)) total += piece.volume;
  return total;
}

// The area of the faces of a skin body's shells.
double RelimitSkinArea(ZYLBody* body) {
  double area = 0;
  if (!body) return area;
  ZYLListPtrZYLCell faces;
  dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    // The outer loop encloses the others: the face is its area less
    // theirs.
    const ZYLCXLocatedDomains& loops = face->GetDomainsOrNone();
    double outer = 0, all = 0;
    for (int32_t l = 0; l < loops.Size(); ++l)
      if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(loops[l])) {
        const double enclosed = std::fabs(SubdLoopArea(loop));
        outer = std::max(outer, enclosed);
        all += enclosed;
      }
    area += outer - (all - outer);
  }
  return area;
}

// A factory, volume bodies, skin bodies and an operator on them.
class RelimitRun {
 public:
  RelimitRun() = default;
  RelimitRun(const RelimitRun&) = delete;
  RelimitRun& operator=(const RelimitRun&) = delete;

  ZYLBody* AddCube(const ZYLMathPoint& low, double size, ZYLBody* into = nullptr) {
    _cubes.push_back(std::make_unique<RelimitCube>(_factory, low, size, into));
    return _cubes.back()->bodyItf;
  }
  // A skin body of the squares, one open shell each (into: one more shell
  // of that body).
  ZYLBody* AddSkin(const std::vector<RelimitSquare>& squares, ZYLBody* into = nullptr) {
    _skins.push_back(std::make_unique<PlanarFaces>(_factory));
    PlanarFaces& skins = *_skins.back();
    ZYLBody* body = into ? into : skins.bodyItf;
    for (const RelimitSquare& square : squares) {
      ZYLFace* face =
          skins.Face(skins.Plane(ZYLMathPoint(square.low, square.low, square.height), ZYLMathVector(1, 0, 0),
                                 ZYLMathVector(0, 1, 0)),
                     {{1, {{0, 0}, {square.size, 0}, {square.size, square.size}, {0, square.size}}}});
      ZYLShell* shell = body->CreateShell(1);
      dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      body->AddDomain(shell);
    }
    return body;
  }
  int32_t Bodies() const { return CountObjectsOf<ZYLCXBody>(*_factory.GetContainer()); }
  ZYLTopBooleanOperator& Op() { return _op; }
  ZYLGeoFactoryKRN& Factory() { return _factory; }

 private:
  ZYLSubdParametersScope _run{nullptr};
  ZYLGeoFactoryKRN _factory;
  std::vector<std::unique_ptr<RelimitCube>> _cubes;
  std::vector<std::unique_ptr<PlanarFaces>> _skins;
  ZYLKRNJournalList _journal;
  ZYLTopBooleanOperator _op{&_factory, &_journal, nullptr};
};

void RelimitExpectAtRest() {
  ZYLSubdParameters* p = GetParameters();
  EXPECT_EQ(p->GetActiveBody(), nullptr);
  EXPECT_EQ(p->GetSubdSession(), ZYLSubdFalse);
  EXPECT_EQ(p->GetJournal(), nullptr);
}

}  // namespace

// Volume-only bodies: side 1 is the intersection of tool and body, side
// -1 the body minus the tool, any other side nothing at all.
TEST(RelimitBody, VolumesOnlyAreTheBooleanOfTheSide) {
  const struct {
    int side;
    int count;     // volumes of the result, 0: none
    double total;  // their measure
  } rows[] = {{1, 1, 1}, {-1, 1, 7}, {0, 0, 0}, {2, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 2);
    ZYLBody* tool = run.AddCube(ZYLMathPoint(1, 1, 1), 2);
    const int32_t before = run.Bodies();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, row.side); }), 0u);
    RelimitExpectAtRest();
    EXPECT_NEAR(RelimitTotal(body), 8, 1e-6);
    EXPECT_NEAR(RelimitTotal(tool), 8, 1e-6);
    if (row.count == 0) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(run.Bodies(), before);
      continue;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, body);
    EXPECT_NE(result, tool);
    EXPECT_EQ(RelimitPieces(result).size(), static_cast<size_t>(row.count));
    EXPECT_NEAR(RelimitTotal(result), row.total, 1e-6);
    // The result is the only body the call leaves.
    EXPECT_EQ(run.Bodies(), before + 1);
    // The same boolean on fresh operands.
    RelimitRun same;
    ZYLBody* body2 = same.AddCube(ZYLMathPoint(0, 0, 0), 2);
    ZYLBody* tool2 = same.AddCube(ZYLMathPoint(1, 1, 1), 2);
    ZYLBody* boolean = row.side == 1 ? same.Op().Inter(tool2, body2) : same.Op().Diff(body2, tool2);
    ASSERT_NE(boolean, nullptr);
    EXPECT_EQ(RelimitPieces(boolean).size(), RelimitPieces(result).size());
    EXPECT_NEAR(RelimitTotal(boolean), RelimitTotal(result), 1e-9);
  }
}

// A tool of skins only splits the body's volumes: the split is the result.
TEST(RelimitBody, SkinToolSplitsTheVolumes) {
  const struct {
    int side;
    double low, high;
  } rows[] = {{1, 0.5, 1}, {-1, 0, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    ZYLBody* tool = run.AddSkin({{0.5, -0.5, 2}});
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, row.side); }), 0u);
    RelimitExpectAtRest();
    const std::vector<RelimitPiece> pieces = RelimitPieces(result);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].volume, row.high - row.low, 1e-9);
    EXPECT_NEAR(pieces[0].low, row.low, 1e-9);
    EXPECT_NEAR(pieces[0].high, row.high, 1e-9);
  }
}

// A tool of isolated points relimits nothing: the body's volumes are the
// result, answered as a copy, never as the body itself.
TEST(RelimitBody, UncutBodyIsAnsweredAsACopy) {
  RelimitRun run;
  ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  ZYLBody* tool = TestPointBody(run.Factory(), ZYLMathPoint(5, 5, 5));
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, 1); }), 0u);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, body);
  // (A copy does not carry the orientation the fixture gave the shell
  // against its volume: its measure is signed the other way.)
  EXPECT_NEAR(std::fabs(RelimitTotal(result)), 1, 1e-9);
  // The caller may remove what it got: the body stays whole.
  run.Op().RemoveBody(result);
  EXPECT_NEAR(RelimitTotal(body), 1, 1e-9);
  EXPECT_EQ(body->GetNbDomains(), 1);
}

// The points of either operand never reach the result; the part bodies
// made for the call are gone after it.
TEST(RelimitBody, PointsNeverReachTheResult) {
  RelimitRun run;
  ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 2);
  ZYLBody* tool = run.AddCube(ZYLMathPoint(1, 1, 1), 2);
  for (ZYLBody* operand : {body, tool}) {
    ZYLVertex* vertex = operand->CreateVertex();
    vertex->SetPoint(run.Factory().CreateCartesianPoint(ZYLMathPoint(1.5, 1.5, 1.5)));
    ZYLVertexInVolume* domain = operand->CreateVertexInVolume();
    domain->AddCell(vertex, 1);
    operand->AddDomain(domain);
  }
  const int32_t before = run.Bodies();
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, 1); }), 0u);
  ASSERT_NE(result, nullptr);
  for (int i = 1; i <= result->GetNbDomains(); ++i) EXPECT_EQ(result->GetDomain(i)->GetLowDimension(), 3);
  EXPECT_NEAR(RelimitTotal(result), 1, 1e-6);
  EXPECT_EQ(run.Bodies(), before + 1);
  EXPECT_EQ(body->GetNbDomains(), 2);
  EXPECT_EQ(tool->GetNbDomains(), 2);
}

TEST(RelimitBody, NullOperandsAreRefused) {
  RelimitRun run;
  ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitBody(nullptr, body, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitBody(body, nullptr, 1); }), ZYLSubdErrAbort);
}

// The skin's shells inside (1) or outside (-1) the volumes; nothing kept
// gives null and leaves no body.
TEST(RelimitSkin, KeepsTheShellsOfOneSide) {
  const struct {
    const char* name;
    RelimitSquare square;
    int side;
    double area;  // 0: null
  } rows[] = {
      {"across, inside", {0.5, -0.5, 2}, 1, 1},
      {"across, outside", {0.5, -0.5, 2}, -1, 3},
      {"away, inside", {3, -0.5, 2}, 1, 0},
      {"away, outside", {3, -0.5, 2}, -1, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RelimitRun run;
    ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    ZYLBody* skin = run.AddSkin({row.square});
    const int32_t before = run.Bodies();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitSkin(volumes, skin, row.side); }), 0u);
    RelimitExpectAtRest();
    if (row.area == 0) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(run.Bodies(), before);
      continue;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(RelimitSkinArea(result), row.area, 1e-6);
    EXPECT_EQ(run.Bodies(), before + 1);
  }
}

TEST(RelimitSkin, RefusalsChangeNothing) {
  RelimitRun run;
  ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  ZYLBody* skin = run.AddSkin({{0.5, -0.5, 2}});
  const int32_t before = run.Bodies();
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitSkin(nullptr, skin, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitSkin(volumes, nullptr, 1); }), ZYLSubdErrAbort);
  // Only one side is kept.
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitSkin(volumes, skin, 0); }), ZYLSubdErrAbort);
  // A skin body holding a volume.
  EXPECT_EQ(RaisedId([&] { run.Op().RelimitSkin(skin, volumes, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(run.Bodies(), before);
  RelimitExpectAtRest();
}

// The cube sewn with a square across it keeps the half on the side's side.
// The sewing's 3D graph does not link the skin's pieces outside the
// volumes yet: the boundary connectors of the pieces inside raise 0x2000c
// (ZYLSubdErrLinkBroken) in the engine's CreateBoundary3DConnectors.
TEST(DISABLED_SewSkinLinkBroken, KeepsTheVolumesOfOneSide) {
  const struct {
    int side;
    double low, high;
  } rows[] = {{1, 0, 0.5}, {-1, 0.5, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    ZYLBody* skin = run.AddSkin({{0.5, -0.5, 2}});
    const int32_t before = run.Bodies();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().SewSkin(volumes, skin, row.side); }), 0u);
    RelimitExpectAtRest();
    const std::vector<RelimitPiece> pieces = RelimitPieces(result);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].volume, row.high - row.low, 1e-9);
    EXPECT_NEAR(pieces[0].low, row.low, 1e-9);
    EXPECT_NEAR(pieces[0].high, row.high, 1e-9);
    EXPECT_EQ(run.Bodies(), before + 1);
    EXPECT_NEAR(RelimitTotal(volumes), 1, 1e-9);
  }
}

TEST(SewSkin, RefusalsChangeNothing) {
  RelimitRun run;
  ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  ZYLBody* skin = run.AddSkin({{0.5, -0.5, 2}});
  const int32_t before = run.Bodies();
  EXPECT_EQ(RaisedId([&] { run.Op().SewSkin(nullptr, skin, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { run.Op().SewSkin(volumes, nullptr, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { run.Op().SewSkin(volumes, skin, 0); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { run.Op().SewSkin(skin, volumes, 1); }), ZYLSubdErrAbort);
  EXPECT_EQ(run.Bodies(), before);
  RelimitExpectAtRest();
}

// The selection rule refuses a side other than 1 or -1 before it toggles
// anything, and missing arrays.
TEST(SewSkin, SelectionRefusesBadArguments) {
  RelimitRun run;
  ZYLSubdArrayOccurenceP results(2);
  ZYLSubdArrayIntersectionSkinP skins(2);
  EXPECT_EQ(RaisedId([&] { ZYLSubdSewingSelection(nullptr, &results, 1, &skins); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { ZYLSubdSewingSelection(&run.Op(), nullptr, 1, &skins); }), ZYLSubdErrAbort);
  EXPECT_EQ(RaisedId([&] { ZYLSubdSewingSelection(&run.Op(), &results, 1, nullptr); }), ZYLSubdErrAbort);
  // No skin: nothing to toggle, whatever the side.
  EXPECT_EQ(RaisedId([&] { ZYLSubdSewingSelection(&run.Op(), &results, 1, &skins); }), 0u);
}

// Removing no lump is a trim with no cells; the empty tool body never
// outlives the call.
TEST(RemoveLump, EmptyArraysTrimNothing) {
  RelimitRun run;
  ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  const int32_t before = run.Bodies();
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = run.Op().RemoveLump(body, nullptr, 0, nullptr, 0); }), 0u);
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(RelimitTotal(result), 1, 1e-9);
  EXPECT_EQ(run.Bodies(), before + (result == body ? 0 : 1));
  RelimitExpectAtRest();
}

// A skin that does not cross the volumes sews nothing: every volume keeps
// the selection the disconnection gave it, and the result holds them all.
TEST(SewSkin, SkinNotAcrossKeepsTheVolumes) {
  const struct {
    const char* name;
    RelimitSquare square;
  } rows[] = {{"away", {3, -0.5, 2}}, {"inside", {0.5, 0.25, 0.5}}};
  for (const auto& row : rows)
    for (const int side : {1, -1}) {
      SCOPED_TRACE(std::string(row.name) + " " + std::to_string(side));
      RelimitRun run;
      ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
      ZYLBody* skin = run.AddSkin({row.square});
      const int32_t before = run.Bodies();
      ZYLBody* result = nullptr;
      ASSERT_EQ(RaisedId([&] { result = run.Op().SewSkin(volumes, skin, side); }), 0u);
      RelimitExpectAtRest();
      ASSERT_NE(result, nullptr);
      EXPECT_NE(result, volumes);
      const std::vector<RelimitPiece> pieces = RelimitPieces(result);
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_NEAR(pieces[0].volume, 1, 1e-9);
      EXPECT_EQ(run.Bodies(), before + 1);
    }
}
