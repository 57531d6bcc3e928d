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
#include "TestDebugFolder.h"
#include "TestPlanarFaceFixture.h"
#include "TestPointBody.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCX_NKRNImpl.h"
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

using RelimitPiece = SubdBodyPiece;
std::vector<RelimitPiece> RelimitPieces(ZYLBody* body) { return SubdBodyPieces(body); }

double RelimitTotal(ZYLBody* body) {
  double total = 0;
  for (const RelimitPiece& piece : RelimitPieces(body)) total += piece.volume;
  return total;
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
// Any other side answers nothing and makes nothing.
TEST(RelimitBody, SkinToolSplitsTheVolumes) {
  const struct {
    int side;
    bool kept;
    double low, high;
  } rows[] = {{1, true, 0.5, 1}, {-1, true, 0, 0.5}, {0, false, 0, 0}, {2, false, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    ZYLBody* tool = run.AddSkin({{0.5, -0.5, 2}});
    const int32_t before = run.Bodies();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, row.side); }), 0u);
    RelimitExpectAtRest();
    EXPECT_NEAR(RelimitTotal(body), 1, 1e-9);
    if (!row.kept) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(run.Bodies(), before);
      continue;
    }
    const std::vector<RelimitPiece> pieces = RelimitPieces(result);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(pieces[0].volume, row.high - row.low, 1e-9);
    EXPECT_NEAR(pieces[0].low, row.low, 1e-9);
    EXPECT_NEAR(pieces[0].high, row.high, 1e-9);
  }
}

// A body of volumes and a skin relimited by a tool of volumes: the volume
// boolean of the side and the skin's shells on that side, in one body
// frozen once, the only one the call leaves; any other side answers
// nothing.
TEST(RelimitBody, MixedBodyUnitesVolumesAndSkins) {
  const struct {
    int side;
    int32_t volumes;  // volume domains of the result, 0: no result
    double total;
    int32_t skins;  // skin domains of the result
  } rows[] = {{1, 1, 1, 1}, {-1, 1, 7, 1}, {0, 0, 0, 0}, {2, 0, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 2);
    // A skin over the body's cube, across a side of the tool.
    run.AddSkin({{2.5, 0.5, 2}}, body);
    ZYLBody* tool = run.AddCube(ZYLMathPoint(1, 1, 1), 2);
    ASSERT_EQ(run.Op().GetFreezeResultBody(), 1);
    const int32_t before = run.Bodies();
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = run.Op().RelimitBody(tool, body, row.side); }), 0u);
    RelimitExpectAtRest();
    EXPECT_EQ(body->GetNbDomains(), 2);
    EXPECT_EQ(run.Op().GetFreezeResultBody(), 1);
    if (row.volumes == 0) {
      EXPECT_EQ(result, nullptr);
      EXPECT_EQ(run.Bodies(), before);
      continue;
    }
    ASSERT_NE(result, nullptr);
    int32_t volumes = 0, skins = 0;
    for (int i = 1; i <= result->GetNbDomains(); ++i) {
      const short dimension = result->GetDomain(i)->GetLowDimension();
      volumes += dimension == 3 ? 1 : 0;
      skins += dimension == 2 ? 1 : 0;
    }
    EXPECT_EQ(volumes, row.volumes);
    EXPECT_EQ(skins, row.skins);
    EXPECT_NEAR(RelimitTotal(result), row.total, 1e-6);
    EXPECT_TRUE(dynamic_cast<ZYLCXBody*>(result->GetImpl())->IsFrozen());
    EXPECT_EQ(run.Bodies(), before + 1);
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

// The debug hooks: with their recorders on, the relimitation saves the
// tool and the body, the skin relimitation the volumes and the skin, each
// once, in that order, with no text.
TEST(RelimitBody, SavesItsOperandsWithTheirRecorders) {
  const TestDebugFolder folder("zyl_relimit_saves_");
  ZYLCX_NKRNImpl dumps;
  ASSERT_NE(ZYLCX_NKRN::GetDebug("RelimitBody"), nullptr);
  ASSERT_NE(ZYLCX_NKRN::GetDebug("SplitSkin"), nullptr);
  RelimitRun run;
  ZYLBody* body = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
  // A tool of one point cuts nothing: no other operation runs.
  ZYLBody* tool = TestPointBody(run.Factory(), ZYLMathPoint(5, 5, 5));
  ZYLBody* skin = run.AddSkin({{3, -0.5, 2}});
  const auto label = [](ZYLBody* saved) {
    auto* impl = dynamic_cast<ZYLCXBody*>(saved->GetImpl());
    return std::string(impl->IsA()).substr(3) + "_" + std::to_string(impl->GetPersistentTag());
  };
  ASSERT_EQ(RaisedId([&] { EXPECT_NE(run.Op().RelimitBody(tool, body, 1), nullptr); }), 0u);
  EXPECT_EQ(dumps.GetSaveCount(), 1);
  ASSERT_EQ(RaisedId([&] { EXPECT_NE(run.Op().RelimitSkin(body, skin, -1), nullptr); }), 0u);
  EXPECT_EQ(dumps.GetSaveCount(), 2);
  const std::vector<std::string> lines = TestFileLines(folder.path / "ZYLCX_LOG.txt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Open(ZYLCX_RelimitBody);  " + label(tool) + " RelimitBody ( " + label(body) + "  )"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("Open(ZYLCX_SplitSkin);  " + label(body) + " SplitSkin ( " + label(skin) + "  )"),
            std::string::npos)
      << lines[1];
  ZYLCX_NKRN::SetOperatorName("");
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
    EXPECT_NEAR(SubdSkinArea(result), row.area, 1e-6);
    EXPECT_EQ(run.Bodies(), before + 1);
  }
}

// The cube sewn with a square across it keeps the half on the side's side:
// side 1 toggles the out volume, below the square facing up, and keeps the
// half above. The volume body is frozen, as a modeller's is: the sewing
// works on a copy of its volume and leaves it whole.
TEST(SewSkin, KeepsTheVolumesOfOneSide) {
  const struct {
    int side;
    double low, high;
  } rows[] = {{1, 0.5, 1}, {-1, 0, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    RelimitRun run;
    ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    volumes->Freeze();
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

// Missing operands, a side other than 1 or -1, a skin body that holds a
// volume: each refused with 0x2000d, no body left, the engine at rest.
TEST(SewSkin, RefusalsOfSkinOperationsChangeNothing) {
  using Operation = ZYLBody* (ZYLTopologicalOperator::*)(ZYLBody*, ZYLBody*, int);
  const struct {
    const char* name;
    Operation operation;
  } operations[] = {{"RelimitSkin", &ZYLTopologicalOperator::RelimitSkin},
                    {"SewSkin", &ZYLTopologicalOperator::SewSkin}};
  for (const auto& row : operations) {
    SCOPED_TRACE(row.name);
    RelimitRun run;
    ZYLBody* volumes = run.AddCube(ZYLMathPoint(0, 0, 0), 1);
    ZYLBody* skin = run.AddSkin({{0.5, -0.5, 2}});
    ZYLTopologicalOperator& op = run.Op();
    const int32_t before = run.Bodies();
    EXPECT_EQ(RaisedId([&] { (op.*row.operation)(nullptr, skin, 1); }), ZYLSubdErrAbort);
    EXPECT_EQ(RaisedId([&] { (op.*row.operation)(volumes, nullptr, 1); }), ZYLSubdErrAbort);
    EXPECT_EQ(RaisedId([&] { (op.*row.operation)(volumes, skin, 0); }), ZYLSubdErrAbort);
    EXPECT_EQ(RaisedId([&] { (op.*row.operation)(skin, volumes, 1); }), ZYLSubdErrAbort);
    EXPECT_EQ(run.Bodies(), before);
    RelimitExpectAtRest();
  }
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
