// The operator's split of a body's volumes by a skin body. The unit cube
// is split by a planar square skin at half height, larger than the cube,
// facing up: side 1 keeps the half the skin faces (the top), side -1 the
// other, side 2 with a second body sorts the halves into two bodies. A
// volume that the skin does not touch is classified by the skin's plane,
// and refused when its boundary point lies on it. A skin that ends inside
// a face of the cube cannot split it: "TopObInIncompleteSplit". Any other
// error of a face graph's import reaches the caller as it is. Nothing may
// be left behind: the skins, the subdivision objects, the bodies of a
// failed split, its reports in the journal (nor of a failed sewing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestPlanarFaceFixture.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// What the split has not written.
constexpr unsigned char kSplitUnset = 7;

// A square skin face: corners in the plane's parameters.
struct SplitSquare {
  ZYLMathPoint origin;
  ZYLMathVector du, dv;
  double width, height;
};

// The skin at half height over the whole cube, facing up.
const SplitSquare kSplitHalfHeight{ZYLMathPoint(-0.5, -0.5, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2,
                                   2};

// A volume body, a skin body of one square face in one open shell, a
// factory and an operator.
class SplitRun {
 public:
  explicit SplitRun(const SplitSquare& square = kSplitHalfHeight) : SplitRun(std::vector<SplitSquare>{square}) {}
  // One open shell per square.
  explicit SplitRun(const std::vector<SplitSquare>& squares) {
    for (const SplitSquare& square : squares) {
      ZYLFace* face = _skins.Face(_skins.Plane(square.origin, square.du, square.dv),
                                  {{1, {{0, 0}, {square.width, 0}, {square.width, square.height}, {0, square.height}}}});
      ZYLShell* shell = _skins.bodyItf->CreateShell(1);
      dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      _skins.bodyItf->AddDomain(shell);
    }
    _cube.OrientAgainstMaterial();
  }
  SplitRun(const SplitRun&) = delete;
  SplitRun& operator=(const SplitRun&) = delete;

  // A second cube in the volume body.
  void AddCube(const ZYLMathPoint& low) {
    _more.push_back(std::make_unique<Cube>(_factory, low, 1, true, _cube.bodyItf));
    _more.back()->OrientAgainstMaterial();
  }

  // The split; answers the raised error's id (0: none), its class and
  // message key in errorClass and errorKey. Without volumes or without
  // skin, the split is asked with a null body in its place.
  uint32_t Split(int side, bool withSecond = false, bool withVolumes = true, bool withSkin = true) {
    result = second = nullptr;
    changed = kSplitUnset;
    return Caught([&] {
      result = _op.SplitBySkin(withVolumes ? _cube.bodyItf : nullptr, withSkin ? _skins.bodyItf : nullptr, side,
                               withSecond ? &second : nullptr, &changed, &unclassified);
    });
  }
  // The sewing of the skin onto the volumes instead, answered the same way.
  uint32_t Sew(int side) {
    result = nullptr;
    return Caught([&] { result = _op.SewSkin(_cube.bodyItf, _skins.bodyItf, side); });
  }
  // The measure and the height range of each volume of a body, lowest
  // first.
  using Piece = SubdBodyPiece;
  static std::vector<Piece> Pieces(ZYLBody* body) { return SubdBodyPieces(body); }
  // The bodies of the factory.
  int32_t Bodies() const { return CountObjectsOf<ZYLCXBody>(*_factory.GetContainer()); }
  ZYLKRNContainer* Container() const { return _factory.GetContainer(); }
  // The skin's first shell, without federator once the split is over.
  ZYLCXShell* SkinShell() const { return dynamic_cast<ZYLCXShell*>(_skins.bodyItf->GetDomain(1)->GetImpl()); }
  // The volume body's cells, for the unclassified list.
  ZYLCell* MoreVolume(size_t k) const { return _more[k]->volume->GetCellInterface(); }
  ZYLTopologicalOperator& Op() { return _op; }
  // The reports in the operator's journal.
  int Reports() const { return _journal.GetNumberOfEntries(); }

  ZYLBody* result = nullptr;
  ZYLBody* second = nullptr;
  unsigned char changed = 0;
  ZYLListPtrZYLCell unclassified;
  std::string errorClass;
  std::string errorKey;

 private:
  // Runs operation: 0, or the raised error's id with its class and key.
  uint32_t Caught(const std::function<void()>& operation) {
    errorClass.clear();
    errorKey.clear();
    try {
      operation();
      return 0;
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Peek();
      if (!error) return kSplitUnset;
      errorClass = error->IsA();
      errorKey = error->GetMsgId() ? error->GetMsgId() : "";
      return error->GetId();
    }
  }

  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  Cube _cube{_factory, ZYLMathPoint(0, 0, 0), 1, true};
  std::vector<std::unique_ptr<Cube>> _more;
  PlanarFaces _skins{_factory};
  ZYLKRNJournalList _journal;
  ZYLTopologicalOperator _op{&_factory, &_journal, nullptr};
};

void ExpectPiece(const SplitRun::Piece& piece, double low, double high) {
  EXPECT_NEAR(piece.volume, high - low, 1e-9);
  EXPECT_NEAR(piece.low, low, 1e-9);
  EXPECT_NEAR(piece.high, high, 1e-9);
}

TEST(SplitBySkinTest, OneSideKeepsItsHalf) {
  const struct {
    int side;
    double low, high;
  } rows[] = {{1, 0.5, 1}, {-1, 0, 0.5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    SplitRun run;
    ASSERT_EQ(run.Split(row.side), 0u);
    const std::vector<SplitRun::Piece> pieces = SplitRun::Pieces(run.result);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPiece(pieces[0], row.low, row.high);
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(run.unclassified.Size(), 0);
    EXPECT_EQ(run.SkinShell()->GetFederator(), nullptr);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

TEST(SplitBySkinTest, BothSidesGiveTwoBodies) {
  SplitRun run;
  ASSERT_EQ(run.Split(2, true), 0u);
  ASSERT_NE(run.second, nullptr);
  const std::vector<SplitRun::Piece> kept = SplitRun::Pieces(run.result);
  const std::vector<SplitRun::Piece> other = SplitRun::Pieces(run.second);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(other.size(), 1u);
  ExpectPiece(kept[0], 0.5, 1);
  ExpectPiece(other[0], 0, 0.5);
  EXPECT_EQ(run.changed, 0);
  // A second body asks for both sides.
  SplitRun refused;
  const int32_t before = refused.Bodies();
  EXPECT_EQ(refused.Split(1, true), ZYLSubdErrAbort);
  EXPECT_EQ(refused.second, nullptr);
  EXPECT_EQ(refused.Bodies(), before);
  EXPECT_EQ(refused.SkinShell()->GetFederator(), nullptr);
}

// The two bodies of both sides are completed (frozen, under the split's
// names) only when the operator freezes its results.
TEST(SplitBySkinTest, BothBodiesAreCompletedOnlyUnderTheFreezeFlag) {
  for (const int16_t freeze : {int16_t(1), int16_t(0)}) {
    SCOPED_TRACE(freeze);
    SplitRun run;
    run.Op().SetFreezeResultBody(freeze);
    ASSERT_EQ(run.Split(2, true), 0u);
    ASSERT_NE(run.result, nullptr);
    ASSERT_NE(run.second, nullptr);
    const struct {
      ZYLBody* body;
      const char* name;
    } made[] = {{run.result, "ZYLTopologicalOperator::SplitBySkin(NewBody)"},
                {run.second, "ZYLTopologicalOperator::SplitBySkin(oRightBody)"}};
    for (const auto& [body, name] : made) {
      auto* impl = dynamic_cast<ZYLCXBody*>(body->GetImpl());
      EXPECT_EQ(impl->IsFrozen(), freeze == 1);
      EXPECT_EQ(impl->GetCompletionName(), freeze == 1 ? name : "");
    }
    EXPECT_EQ(run.changed, 0);
  }
}

// Side 2 without a second body selects nothing and builds nothing: the
// cut's two halves stay in the result.
TEST(SplitBySkinTest, BothSidesWithoutSecondBodyKeepTheCut) {
  SplitRun run;
  ASSERT_EQ(run.Split(2), 0u);
  const std::vector<SplitRun::Piece> pieces = SplitRun::Pieces(run.result);
  ASSERT_EQ(pieces.size(), 2u);
  ExpectPiece(pieces[0], 0, 0.5);
  ExpectPiece(pieces[1], 0.5, 1);
  EXPECT_EQ(run.changed, 0);
  EXPECT_EQ(run.unclassified.Size(), 0);
  EXPECT_EQ(run.SkinShell()->GetFederator(), nullptr);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// A cube the skin does not reach lies on one side of its plane: above it
// goes with the top half, below it with the bottom half.
TEST(SplitBySkinTest, AnUntouchedVolumeGoesByThePlane) {
  const struct {
    const char* name;
    ZYLMathPoint low;
    int side;
    size_t pieces;
  } rows[] = {
      {"above, side 1", ZYLMathPoint(3, 0, 2), 1, 2},
      {"above, side -1", ZYLMathPoint(3, 0, 2), -1, 1},
      {"below, side -1", ZYLMathPoint(3, 0, -2), -1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SplitRun run;
    run.AddCube(row.low);
    ASSERT_EQ(run.Split(row.side), 0u);
    EXPECT_EQ(SplitRun::Pieces(run.result).size(), row.pieces);
  }
}

// Two skins, no plane to classify by: at a quarter of the height facing
// up and at three quarters facing down, they cut the cube in three slabs;
// the middle one is on the side both skins face, the two others each on
// the other side of one skin. A cube that neither touches keeps its
// selection and is listed as unclassified.
TEST(SplitBySkinTest, WithoutPlaneAnUntouchedVolumeIsUnclassified) {
  const std::vector<SplitSquare> skins = {
      {ZYLMathPoint(-0.5, -0.5, 0.25), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2, 2},
      {ZYLMathPoint(-0.5, -0.5, 0.75), ZYLMathVector(0, 1, 0), ZYLMathVector(1, 0, 0), 2, 2},
  };
  const struct {
    int side;
    std::vector<double> lows;
  } rows[] = {{1, {0, 0.25}}, {-1, {0, 0, 0.75}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.side);
    SplitRun run(skins);
    run.AddCube(ZYLMathPoint(3, 0, 0));
    ASSERT_EQ(run.Split(row.side), 0u);
    const std::vector<SplitRun::Piece> pieces = SplitRun::Pieces(run.result);
    ASSERT_EQ(pieces.size(), row.lows.size());
    for (size_t k = 0; k < pieces.size(); ++k) EXPECT_NEAR(pieces[k].low, row.lows[k], 1e-9) << k;
    ASSERT_EQ(run.unclassified.Size(), 1);
    EXPECT_EQ(run.unclassified[1], run.MoreVolume(0));
  }
}

// No volume body or no skin body: refused before anything is cut.
TEST(SplitBySkinTest, AMissingBodyIsRefused) {
  for (const bool volumes : {false, true}) {
    SplitRun run;
    const int32_t before = run.Bodies();
    EXPECT_EQ(run.Split(1, false, volumes, !volumes), ZYLSubdErrAbort);
    EXPECT_EQ(run.Bodies(), before);
  }
}

// Its boundary point on the plane: neither side, refused.
TEST(SplitBySkinTest, AnUntouchedVolumeOnThePlaneIsRefused) {
  SplitRun run;
  run.AddCube(ZYLMathPoint(3, 0, 0.5));
  const int32_t before = run.Bodies();
  EXPECT_EQ(run.Split(1), ZYLSubdErrAbort);
  EXPECT_EQ(run.result, nullptr);
  EXPECT_EQ(run.Bodies(), before);
  EXPECT_EQ(run.SkinShell()->GetFederator(), nullptr);
}

// A vertical skin that stops in the middle of the cube: its cut of the
// bottom and top faces ends inside them.
TEST(SplitBySkinTest, ASkinEndingInsideAFaceIsAnIncompleteSplit) {
  SplitRun run({ZYLMathPoint(0.5, -0.5, -0.5), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), 1, 2});
  const int32_t before = run.Bodies();
  EXPECT_EQ(run.Split(1), 16u);
  EXPECT_EQ(run.errorClass, "ZYLTopObInError");
  EXPECT_EQ(run.errorKey, "TopObInIncompleteSplit");
  EXPECT_EQ(run.result, nullptr);
  EXPECT_EQ(run.Reports(), 0);
  EXPECT_EQ(run.Bodies(), before);
  EXPECT_EQ(run.SkinShell()->GetFederator(), nullptr);
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// The same skin sewn: the cut reaches a dead end (0x20004) after it
// reported the cells it made; the sewing that stops leaves none of those
// reports in the journal, as nothing else of its run.
TEST(SplitBySkinTest, ASewingThatStopsReportsNothing) {
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    SplitRun run({ZYLMathPoint(0.5, -0.5, -0.5), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1), 1, 2});
    const int32_t before = run.Bodies();
    EXPECT_EQ(run.Sew(side), 0x20004u);
    EXPECT_EQ(run.errorClass, "ZYLSubdImportGraphIntError");
    EXPECT_EQ(run.result, nullptr);
    EXPECT_EQ(run.Reports(), 0);
    EXPECT_EQ(run.Bodies(), before);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

// The engine's validity check failing: the run stops where it intersects.
void SplitFailingCheck(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
                       ZYLSubdArrayOccurenceP*) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "TestSplitBySkin", __LINE__);
}

// Two skins crossing (no lump: the boolean's compatible road), their union
// stopped by the check: none of what the run reported stays.
TEST(StoppedRunJournal, AUnionOfSkinsThatStopsReportsNothing) {
  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope parameters{&factory};
  PlanarFaces first{factory}, second{factory};
  const auto skin = [](PlanarFaces& faces, const ZYLMathPoint& origin, const ZYLMathVector& du,
                       const ZYLMathVector& dv) {
    ZYLFace* face = faces.Face(faces.Plane(origin, du, dv), {{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}});
    ZYLShell* shell = faces.bodyItf->CreateShell(1);
    dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
    faces.bodyItf->AddDomain(shell);
  };
  skin(first, ZYLMathPoint(0, 0, 0.5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  skin(second, ZYLMathPoint(0.5, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  ZYLKRNJournalList journal;
  ZYLTopologicalOperator op(&factory, &journal, nullptr);
  GetParameters()->SetCheckValidity(SplitFailingCheck);
  const uint32_t raised = RaisedId([&] { op.Union(first.bodyItf, second.bodyItf); });
  GetParameters()->SetCheckValidity(nullptr);
  EXPECT_EQ(raised, static_cast<uint32_t>(ZYLSubdErrInvalidStatus));
  EXPECT_EQ(journal.GetNumberOfEntries(), 0);
}

// Raises a face graph's import error of the given identifier when the
// first body of the container is removed.
class SplitGraphFault : public ZYLKRNDeletionCallback {
 public:
  SplitGraphFault(ZYLKRNContainer* container, uint32_t id) : _container(container), _id(id) {
    _container->AddDeletionCallback(this);
  }
  ~SplitGraphFault() override { _container->RemoveDeletionCallback(this); }
  SplitGraphFault(const SplitGraphFault&) = delete;
  SplitGraphFault& operator=(const SplitGraphFault&) = delete;
  void ObjectDeleted(ZYLKRNObject* object) override {
    if (_fired || !dynamic_cast<ZYLCXBody*>(object)) return;
    _fired = true;
    ZYLTopRaise(new ZYLSubdImportGraphIntError(_id), "TestSplitBySkin", __LINE__);
  }

 private:
  ZYLKRNContainer* _container;
  uint32_t _id;
  bool _fired = false;
};

// The skin above the cube drops it on side 1; the removal of the emptied
// result raises a graph import error: a dead end (0x20004) becomes the
// incomplete split, any other reaches the caller as it is; either way the
// split cleans up behind it.
TEST(SplitBySkinTest, AGraphImportErrorReachesTheCaller) {
  const struct {
    uint32_t injected, id;
    const char* cls;
    const char* key;
  } rows[] = {
      {0x20001, 0x20001, "ZYLSubdImportGraphIntError", nullptr},
      {0x20004, 16, "ZYLTopObInError", "TopObInIncompleteSplit"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.injected);
    SplitRun run({ZYLMathPoint(-0.5, -0.5, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2, 2});
    const int32_t before = run.Bodies();
    {
      const SplitGraphFault fault(run.Container(), row.injected);
      EXPECT_EQ(run.Split(1), row.id);
    }
    EXPECT_EQ(run.errorClass, row.cls);
    if (row.key) {
      EXPECT_EQ(run.errorKey, row.key);
    }
    EXPECT_EQ(run.result, nullptr);
    EXPECT_EQ(run.Reports(), 0);
    EXPECT_EQ(run.Bodies(), before);
    EXPECT_EQ(run.SkinShell()->GetFederator(), nullptr);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

// Without the fault the same split keeps nothing: null, not an empty body.
TEST(SplitBySkinTest, NothingKeptGivesNull) {
  SplitRun run({ZYLMathPoint(-0.5, -0.5, 2), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 2, 2});
  const int32_t before = run.Bodies();
  ASSERT_EQ(run.Split(1), 0u);
  EXPECT_EQ(run.result, nullptr);
  EXPECT_EQ(run.Bodies(), before);
}

}  // namespace
