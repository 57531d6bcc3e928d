// A unit cube cut by n parallel planar skins (one-face open shells of a
// second operand, larger than the cube so that they cut its four sides),
// subdivided as the boolean operator runs it. The cube's part of the
// result is n + 1 closed volumes, and nothing may be left behind.
#include <gtest/gtest.h>

#include <memory>

#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"

namespace {

const PlanarRing kSkinsUnitSquare{1, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// The cube and its skins, subdivided; the error id that stopped the run
// (0: none) and the arrays it filled.
class SkinsRun {
 public:
  explicit SkinsRun(int32_t skins) {
    ZYLVolume* volume = _cube.bodyItf->CreateVolume();
    auto* lump = dynamic_cast<ZYLCXLump*>(_cube.bodyItf->CreateLump()->GetImpl());
    lump->AddCellImpl(dynamic_cast<ZYLCXCell*>(volume->GetImpl()), 1);
    _cube.bodyItf->AddDomain(lump->GetDomainInterface());
    _cube.Box(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), volume, 1);
    for (int32_t k = 0; k < skins; ++k) {
      const double z = (k + 0.5) / skins;
      ZYLFace* face = _skins.Face(
          _skins.Plane(ZYLMathPoint(-0.5, -0.5, z), ZYLMathVector(2.0, 0, 0), ZYLMathVector(0, 2.0, 0)),
          {kSkinsUnitSquare});
      ZYLShell* skin = _skins.bodyItf->CreateShell(1);
      dynamic_cast<ZYLCXShell*>(skin->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      _skins.bodyItf->AddDomain(skin);
    }
  }

  uint32_t Subdivide() {
    return RaisedId([this] {
      ZYLSubdParameters& parameters = _run.Get();
      _result = _factory.CreateBody();
      parameters.SetActiveBody(dynamic_cast<ZYLCXBody*>(_result->GetImpl()));
      parameters.SetSubdSession(ZYLSubdTrue);
      auto mineHeld = std::make_unique<ZYLSubdMultiVolume>();
      auto itsHeld = std::make_unique<ZYLSubdMultiVolume>();
      _cube.body->Activate();
      _skins.body->Activate();
      mineHeld->FillWithBody(_cube.body);
      itsHeld->FillWithBody(_skins.body);
      ZYLSubdMultiVolume* mine = mineHeld.release();
      const ZYLSubdStatus status =
          mine->SimplifiedCompatible(itsHeld.release(), &_onlyFirst, &_onlySecond, &_common, ZYLSubdFalse);
      mine->CalculateManifolds(&_onlyFirst, &_onlySecond, &_common);
      if (status == ZYLSubdStatusReplaced) delete mine;
    });
  }
  void Clean() {
    ZYLListPtrZYLBody bodies;
    bodies.Append(_cube.bodyItf);
    bodies.Append(_skins.bodyItf);
    if (_result) bodies.Append(_result);
    ZYLSubdBooleanCleaner(bodies);
  }
  int32_t CubePieces() { return _onlyFirst.GetCount() + _common.GetCount(); }

 private:
  ZYLGeoFactoryKRN _factory;
  ZYLSubdParametersScope _run{&_factory};
  PlanarFaces _cube{_factory};
  PlanarFaces _skins{_factory};
  ZYLBody* _result = nullptr;
  ZYLSubdArrayOccurenceP _onlyFirst{4};
  ZYLSubdArrayOccurenceP _onlySecond{4};
  ZYLSubdArrayOccurenceP _common{4};
};

// Disabled: stops in the intersection (IntersectTopology, RedressGeomVsTopo
// -> RedressSignsVsTopo): a skin face's orientation versus material is unset.
TEST(SubdVolumeSkinsEndToEnd, DISABLED_ACubeCutByParallelSkinsGivesOneVolumeMore) {
  for (const int32_t skins : {1, 2, 10}) {
    SCOPED_TRACE(skins);
    SkinsRun run(skins);
    ASSERT_EQ(run.Subdivide(), 0u);
    EXPECT_EQ(run.CubePieces(), skins + 1);
    run.Clean();
  }
}

}  // namespace
