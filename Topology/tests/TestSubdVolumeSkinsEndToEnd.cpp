// A unit cube cut by n parallel planar skins, subdivided as the split of a
// volume body by a skin body runs it: each skin is a one-face open shell
// of the skin body (larger than the cube, so that it cuts its four sides)
// wrapped in a skin operand that orients it as its face; the skin body is
// the first operand, the cube the second. The cube's part of the result
// ("2 - 1") is n + 1 closed slabs of the right measures, and nothing may
// be left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestPlanarFaceFixture.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdRecords.h"
#include "ZYLSubdVolume.h"

namespace {

// The skin's square, [-0.5, 1.5]^2 in a plane of unit directions.
const PlanarRing kSkinSquare{1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}};

// The height of skin k of n.
double SkinHeight(int32_t k, int32_t skins) { return (k + 0.5) / skins; }

// The cube and its skins, subdivided; the error id that stopped the run
// (0: none) and the arrays it filled.
class SkinsRun {
 public:
  explicit SkinsRun(int32_t skins) {
    for (int32_t k = 0; k < skins; ++k) {
      ZYLFace* face = _skins.Face(_skins.Plane(ZYLMathPoint(-0.5, -0.5, SkinHeight(k, skins)), ZYLMathVector(1, 0, 0),
                                               ZYLMathVector(0, 1, 0)),
                                  {kSkinSquare});
      ZYLShell* shell = _skins.bodyItf->CreateShell(1);
      auto* cx = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
      cx->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      _skins.bodyItf->AddDomain(shell);
      _openShells.push_back(cx);
    }
  }
  ~SkinsRun() { Unwrap(); }

  uint32_t Subdivide() {
    return RaisedId([this] {
      ZYLSubdParameters& parameters = _run.Get();
      _result = _factory.CreateBody();
      auto* result = dynamic_cast<ZYLCXBody*>(_result->GetImpl());
      parameters.SetActiveBody(result);
      parameters.SetSubdSession(ZYLSubdTrue);
      // The split wraps each open shell in a skin operand, its faces
      // oriented as the skin; the operator orients the cube's shell
      // against its volume (#46): its faces look outwards.
      for (ZYLCXShell* shell : _openShells) {
        _wrappers.push_back(std::make_unique<ZYLSubdSkin>());
        _wrappers.back()->LinkOpenShell(shell, ZYLSubdTrue);
      }
      _cube.shell->SetOriVsFederator(ZYLSubdTrue);
      auto mineHeld = std::make_unique<ZYLSubdMultiVolume>();
      auto itsHeld = std::make_unique<ZYLSubdMultiVolume>();
      _skins.body->Activate();
      mineHeld->FillWithBody(_skins.body);
      _cube.body->Activate();
      itsHeld->FillWithBody(_cube.body);
      // The operands' cells join the result body, where the pieces are
      // made: a cell shared by a piece then stays in its shells.
      result->Activate();
      _skins.body->Activate(result, 1);
      _cube.body->Activate(result, 1);
      ZYLSubdMultiVolume* mine = mineHeld.release();
      // The cut calculates the manifolds, so the composites are kept.
      const ZYLSubdStatus status =
          mine->SimplifiedCompatible(itsHeld.release(), &_onlyFirst, &_onlySecond, &_common, ZYLSubdTrue);
      mine->CalculateManifolds(&_onlyFirst, &_onlySecond, &_common);
      if (status == ZYLSubdStatusReplaced) delete mine;
    });
  }
  // The session's clean-up, as the split ends: the skin operands go, then
  // the cleaner runs over the bodies.
  void Clean() {
    Unwrap();
    ZYLListPtrZYLBody bodies;
    bodies.Append(_skins.bodyItf);
    bodies.Append(_cube.bodyItf);
    if (_result) bodies.Append(_result);
    ZYLSubdBooleanCleaner(bodies);
  }

  // The measures of the cube's pieces, lowest first.
  std::vector<double> Slabs() const {
    std::vector<double> volumes;
    for (int32_t i = 0; i < _onlySecond.GetCount(); ++i)
      volumes.push_back(SubdCellVolume(dynamic_cast<ZYLCXVolume*>(_onlySecond[i]->GetClass())));
    std::sort(volumes.begin(), volumes.end());
    return volumes;
  }
  // Every shell of every piece closed, of Euler characteristic 2.
  void ExpectClosedPieces() const {
    for (int32_t i = 0; i < _onlySecond.GetCount(); ++i) {
      const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>(_onlySecond[i])->GetDomains();
      for (int32_t d = 0; d < domains.Size(); ++d) {
        ZYLCXShell* shell = domains[d]->CastToShell();
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->IsClosed());
        EXPECT_EQ(SubdShellEuler(shell), 2);
      }
    }
  }
  int32_t SkinPieces() const { return _onlyFirst.GetCount(); }
  int32_t CommonPieces() const { return _common.GetCount(); }

 private:
  void Unwrap() {
    for (size_t i = 0; i < _wrappers.size(); ++i) _wrappers[i]->UnlinkOpenShell(_openShells[i]);
    _wrappers.clear();
  }

  ZYLGeoFactoryKRN _factory;
  ZYLSubdParametersScope _run{&_factory};
  Cube _cube{_factory, ZYLMathPoint(0, 0, 0), 1, true};
  PlanarFaces _skins{_factory};
  std::vector<ZYLCXShell*> _openShells;
  std::vector<std::unique_ptr<ZYLSubdSkin>> _wrappers;
  ZYLBody* _result = nullptr;
  ZYLSubdArrayOccurenceP _onlyFirst{4};
  ZYLSubdArrayOccurenceP _onlySecond{4};
  ZYLSubdArrayOccurenceP _common{4};
};

// Disabled: one skin gives two closed slabs, measured 1/3 instead of 1/2
// (the result loops read side 2 on their new edges); two skins stop at
// 0x20006 in ZYLSubdIntersectionSkin::ExpandByPropagationVs3DDisconnector
// (the cube's band between the skins has 4 scar edges IN and 4 OUT).
TEST(SubdVolumeSkinsEndToEnd, DISABLED_ACubeCutByParallelSkinsGivesOneVolumeMore) {
  for (const int32_t skins : {1, 2, 10}) {
    SCOPED_TRACE(skins);
    SkinsRun run(skins);
    ASSERT_EQ(run.Subdivide(), 0u);
    // Two half slabs at the ends, whole ones between.
    std::vector<double> expected(2, 0.5 / skins);
    expected.insert(expected.end(), skins - 1, 1.0 / skins);
    const std::vector<double> slabs = run.Slabs();
    ASSERT_EQ(slabs.size(), expected.size());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < slabs.size(); ++i) EXPECT_NEAR(slabs[i], expected[i], 1e-9) << i;
    run.ExpectClosedPieces();
    EXPECT_EQ(run.CommonPieces(), 0);
    run.Clean();
  }
}

}  // namespace
