// The roads of an imported element: which elements take the direct road
// and which the migration road at levels 3 and 4, what each reports, the
// engine replaced after each migration, failures leaving the factory as it
// was, and the joining of created curves into one wire.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLDXDumpFace.h"
#include "ZYLDXKZEngine.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPartError.h"
#include "ZYLPartError_UnusedEntity.h"
#include "ZYLPartImportedElement.h"
#include "ZYLPartInterface.h"
#include "ZYLPlane.h"

namespace {

enum class Migration { Face, None, NotAFace, Raising };

// A surface source whose pieces are made beforehand, or that raises.
class GivenPieces : public ZYLDXKZSurfaceSource {
 public:
  explicit GivenPieces(ZYLSurface* iPiece) : _piece(iPiece) {}
  void CreateC2(std::vector<ZYLSurface*>& pieces, int& nU, int& nV) override {
    if (!_piece) ZYLThrow(new ZYLInputError(0x20003, "Test.NoPiece", "LegacyPartExchangeTests"));
    pieces = {_piece}, nU = nV = 1;
  }

 private:
  ZYLSurface* _piece;
};

// An imported element for the tests: its direct road makes the lines it is
// given (or raises), its migration builds a square face on the engine.
class TestImported : public ZYLPartImportedElement {
 public:
  Migration migration = Migration::Face;
  std::vector<std::array<Point3, 2>> lines;  // made by the direct road
  int raiseAfter = -1;                       // the direct road raises after this many lines
  bool unused = false;                       // the direct road raises UnusedEntity
  int directCalls = 0;
  int datumStatus = 1;
  std::unique_ptr<GivenPieces> source;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var&, ZYLPartInterface* iPart) override {
    ++directCalls;
    if (unused) ZYLThrow(new ZYLPartError_UnusedEntity);
    ZYLGeoFactory* factory = iPart->GetGeometricContainer();
    auto list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (static_cast<int>(i) == raiseAfter) ZYLThrow(new ZYLPartError);
      const ZYLMathPoint from(lines[i][0].data()), to(lines[i][1].data());
      const double length = from.DistanceTo(to);
      list->Append(ZYLBaseUnknown_var(factory->CreateLine(from, (to - from) / length, ZYLCrvLimits(0, length))));
    }
    if (raiseAfter == static_cast<int>(lines.size())) ZYLThrow(new ZYLPartError);
    return lines.empty() ? nullptr : list.release();
  }
  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override {
    ZYLDXKZEngine* engine = iPart->GetDXKZEngine();
    ZYLGeoFactory* factory = iPart->GetGeometricContainer();
    ZYLMMMObject* made = nullptr;
    switch (migration) {
      case Migration::None: break;
      case Migration::NotAFace: made = new ZYLDXKZEdge(engine, 1); break;
      case Migration::Face:
      case Migration::Raising: {
        ZYLPlane* plane = factory->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                               ZYLSurLimits(0, 0, 1, 1));
        source = std::make_unique<GivenPieces>(migration == Migration::Raising ? nullptr : plane);
        auto* face = new ZYLDXKZFace(iElement, engine, 10);
        face->SetSurface(new ZYLDXKZSurface(source.get(), engine, 11), 1);
        auto* loop = new ZYLDXKZLoop(iElement, engine, face, 12);
        const ZYLSurParam uv[4] = {ZYLSurParam(0, 0), ZYLSurParam(1, 0), ZYLSurParam(1, 1), ZYLSurParam(0, 1)};
        for (int k = 0; k < 4; ++k) {
          auto* edge = new ZYLDXKZEdge(engine, 100 + k);
          loop->AddEdge(edge, 1);
          std::vector<ZYLPCurve*> pcurves = {factory->CreatePLine(plane, uv[k], uv[(k + 1) % 4])};
          edge->AddPCurve(new ZYLDXKZPCurve(pcurves, engine, 0, 0), 1);
        }
        face->AddLoop(loop);
        made = face;
        break;
      }
    }
    SetMigrationObject(made);
    return made;
  }
};

// An exchange engine whose transfers come out spoiled: the body's face put
// in its shell a second time, so that the body fails its check.
class SpoilingEngine : public ZYLDXKZEngine {
 public:
  using ZYLDXKZEngine::ZYLDXKZEngine;
  ZYLBody* Transfer(ZYLMMMObject* iRoot) override {
    ZYLBody* body = ZYLDXKZEngine::Transfer(iRoot);
    if (!body || body->GetNbDomains() < 1) return body;
    EXPECT_EQ(0, body->Check());
    ZYLDomain* shell = body->GetDomain(1);
    shell->AddCell(shell->GetCell(1, nullptr), 1);
    return body;
  }
};

// An output whose migration datum answers a chosen status and counts calls.
class CountingOutput : public ZYLNKRNInterface {
 public:
  int datums = 0;
  int kzngxDatums = 0;
  int kzngxStatus = 1;
  bool raiseKzngx = false;  // the migration datum creation raises
  int raiseAt = 0;  // the datum creation of this number (from 1) raises
  int engines = 0;  // exchange engines made since
  bool spoiling = false;  // the engines made transfer spoiled bodies
  void NewDXKZEngine() override {
    ZYLNKRNInterface::NewDXKZEngine();
    if (spoiling)
      SetDXKZEngine(std::make_shared<SpoilingEngine>(GetGeometricContainer(), ZYLPartExchangeResolution,
                                                     ZYLPartMigrationGap));
    ++engines;
  }
  void CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement) override {
    if (++datums == raiseAt) ZYLThrow(new ZYLPartError);
    ZYLNKRNInterface::CreateDatumFeature(iCreated, iElement);
  }
  int CreateDatumFeatureKZNGX(ZYLBaseUnknown_var&, ZYLBaseUnknown_var&) override {
    ++kzngxDatums;
    if (raiseKzngx) ZYLThrow(new ZYLPartError);
    return kzngxStatus;
  }
};

class ImportedElementRoadsTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    counting = new CountingOutput;
    out = ZYLIExchangeInterface_var(counting, ZYLAdopt);
    ASSERT_EQ(S_OK, out->InitializeAsOutput(ZYLUnicodeString((scratch / "roads").c_str())));
    counting->InitializeMapping(&StaticMapping());
  }
  // Runs Create; answers whether it raised.
  bool Run(TestImported& iImported, ZYLBaseUnknown_var& iElement) {
    try {
      iImported.Create(iElement, out);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      return true;
    }
    return false;
  }
  TestImported& NewImported() {
    auto* made = new TestImported;
    held.push_back(ZYLBaseUnknown_var(made, ZYLAdopt));
    return *made;
  }
  size_t Objects() { return counting->GetGeometricContainer()->GetContainer()->GetObjectCount(); }
  size_t Reports() const { return StaticReport()->GetEntries().size(); }

  CountingOutput* counting = nullptr;
  ZYLIExchangeInterface_var out;
  std::vector<ZYLBaseUnknown_var> held;
};

TEST_F(ImportedElementRoadsTest, DispatchByLevelAndKind) {
  struct Case {
    int level;
    TestKind kind;
    bool migrates;
  };
  const Case cases[] = {
      {3, TestKind::Point, false}, {3, TestKind::Line, false}, {3, TestKind::Loop, false},
      {3, TestKind::Property, false}, {4, TestKind::Point, false}, {4, TestKind::Line, false},
      {4, TestKind::Loop, false}, {4, TestKind::Property, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << static_cast<int>(c.kind));
    ZYLExchangeSetProductLevel(c.level);
    StaticReport()->Clear();
    ZYLBaseUnknown_var element = TestElement::Make(c.kind);
    TestImported& imported = NewImported();
    const int kzngxBefore = counting->kzngxDatums;
    EXPECT_FALSE(Run(imported, element));
    EXPECT_EQ(c.migrates ? 0 : 1, imported.directCalls);
    EXPECT_EQ(c.migrates ? kzngxBefore + 1 : kzngxBefore, counting->kzngxDatums);
    // Direct road with nothing made: one report; migration: ErrorHandling's.
    ASSERT_EQ(1u, Reports());
    EXPECT_EQ(c.migrates ? 1 : 0, StaticReport()->GetEntries()[0]._status);
  }
}

TEST_F(ImportedElementRoadsTest, MigrationReplacesTheEngineAndReportsTheDatumStatus) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Property);
  counting->kzngxStatus = 6;
  const int before = counting->engines;
  TestImported& imported = NewImported();
  EXPECT_FALSE(Run(imported, element));
  EXPECT_EQ(before + 1, counting->engines);
  EXPECT_NE(nullptr, counting->GetDXKZEngine());
  ASSERT_EQ(1u, Reports());
  EXPECT_EQ(6, StaticReport()->GetEntries()[0]._status);
  EXPECT_EQ(nullptr, imported.GetMigrationObject());
}

TEST_F(ImportedElementRoadsTest, MigrationFailuresRecordTheirCauseAndLeaveTheFactory) {
  ScopedEnv dump("DXDUMPKRN", "1");
  DXDumpInit((scratch / "dump").c_str());
  struct Case {
    Migration migration;
    bool spoiled;  // the transfer's body fails its check
    int cause;
  };
  const Case cases[] = {{Migration::None, false, 15},
                        {Migration::NotAFace, false, 16},
                        {Migration::Raising, false, 17},
                        {Migration::Face, true, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.migration));
    counting->spoiling = c.spoiled;
    counting->NewDXKZEngine();
    DXDumpNewFace("face1");
    StaticReport()->Clear();
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Property);
    StaticMapping().PutResult(element, NULL_var, 4);
    const int before = counting->engines;
    const size_t objects = Objects();
    TestImported& imported = NewImported();
    imported.migration = c.migration;
    EXPECT_FALSE(Run(imported, element));
    ASSERT_EQ(1u, DXDumpGetFace()->GetFaceCauses().size());
    EXPECT_EQ(c.cause, DXDumpGetFace()->GetFaceCauses()[0]);
    EXPECT_EQ(before + 1, counting->engines);
    ASSERT_EQ(1u, Reports());
    EXPECT_EQ(4, StaticReport()->GetEntries()[0]._status);
    EXPECT_EQ(0, counting->kzngxDatums);
    // The plane the test made and its p-lines stay; nothing of the
    // transfer does.
    EXPECT_EQ(Objects(), objects + (c.migration == Migration::Raising || c.spoiled ? 5u : 0u));
  }
  counting->spoiling = false;
  DXDumpReset();
}

TEST_F(ImportedElementRoadsTest, RaisingMigrationDatumRemovesTheTransferredBody) {
  // The body is made, then its datum creation raises: the body goes with
  // everything the transfer made, the element is reported, the engine
  // replaced and the error raised again.
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Property);
  counting->raiseKzngx = true;
  const int before = counting->engines;
  const size_t objects = Objects();
  TestImported& imported = NewImported();
  EXPECT_TRUE(Run(imported, element));
  EXPECT_EQ(1, counting->kzngxDatums);
  EXPECT_EQ(before + 1, counting->engines);
  EXPECT_EQ(1u, Reports());
  // The test's plane and its four p-lines stay; nothing of the transfer.
  EXPECT_EQ(objects + 5u, Objects());
}

TEST_F(ImportedElementRoadsTest, UnusedEntityIsDroppedQuietly) {
  for (int level : {3, 4}) {
    ZYLExchangeSetProductLevel(level);
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    TestImported& imported = NewImported();
    imported.unused = true;
    EXPECT_FALSE(Run(imported, element));
    EXPECT_EQ(0u, Reports());
  }
}

TEST_F(ImportedElementRoadsTest, RaisingDatumLeavesOnlyWhatWasGiven) {
  // Two lines apart (no wire): the second datum creation raises; the first
  // line stays with its datum, the second goes.
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    ZYLExchangeSetProductLevel(level);
    StaticReport()->Clear();
    counting->datums = 0;
    counting->raiseAt = 2;
    const size_t before = Objects();
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    TestImported& imported = NewImported();
    imported.lines = {{Point3{0, 0, 0}, Point3{1, 0, 0}}, {Point3{5, 0, 0}, Point3{6, 0, 0}}};
    EXPECT_TRUE(Run(imported, element));
    EXPECT_EQ(before + 1, Objects());
    EXPECT_GE(Reports(), 1u);
  }
}

TEST_F(ImportedElementRoadsTest, CreatedCurvesJoinIntoOneWire) {
  struct Case {
    const char* name;
    std::vector<std::array<Point3, 2>> lines;
    int datums;
  };
  const double gap = 0.001;  // the container's resolution
  const Case cases[] = {
      {"chained", {{Point3{0, 0, 0}, Point3{1, 0, 0}}, {Point3{1, 0, 0}, Point3{1, 1, 0}}, {Point3{1, 1, 0}, Point3{0, 1, 0}}}, 1},
      {"gap past the tolerance",
       {{Point3{0, 0, 0}, Point3{1, 0, 0}}, {Point3{1 + 1.25 * gap, 0, 0}, Point3{1, 1, 0}}, {Point3{1, 1, 0}, Point3{0, 1, 0}}},
       3},
      {"short middle piece left out",
       {{Point3{0, 0, 0}, Point3{1, 0, 0}}, {Point3{1, 0, 0}, Point3{1 + gap / 2, 0, 0}}, {Point3{1, 0, 0}, Point3{1, 1, 0}}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counting->datums = 0;
    ZYLBaseUnknown_var element = TestElement::Make(TestKind::Line);
    TestImported& imported = NewImported();
    imported.lines = c.lines;
    EXPECT_FALSE(Run(imported, element));
    EXPECT_EQ(c.datums, counting->datums);
  }
}

TEST_F(ImportedElementRoadsTest, PointTypedCurveNeverGetsAWire) {
  ZYLBaseUnknown_var element = TestElement::Make(TestKind::Loop);  // answers no curve
  TestImported& imported = NewImported();
  imported.lines = {{Point3{0, 0, 0}, Point3{1, 0, 0}}, {Point3{1, 0, 0}, Point3{2, 0, 0}}};
  EXPECT_FALSE(Run(imported, element));
  EXPECT_EQ(2, counting->datums);
}

}  // namespace
