// A unit cube cut by n parallel planar skins, driven as the split of a
// volume body by a skin body runs the subdivision; shared by the skins'
// end-to-end tests and the volumes benchmark (no test framework here).
// Role: each skin is a one-face open shell of a skin body, larger than the
// cube so that it cuts its four sides, wrapped in a skin operand
// (ZYLSubdSkin, linked True) that orients it as its face; the skin body is
// the first operand, the cube the second, both activated in a new result
// body; SimplifiedCompatible with simplification, then the manifolds.
// Layout: one factory, one engine run, the cube (with p-curves), the skin
// body, the open shells and their wrappers, the result body and the three
// arrays ("1 - 2", "2 - 1", "1 Inter 2").
// Lifetime: Subdivide once, then Clean (the wrappers go, the cleaner runs
// over the three bodies); the destructor unwraps what Clean did not.
// Failures: Subdivide answers the id of the error that stopped it (0:
// none); a refusal of the skins' positions leaves both operands to the
// run, which frees them.
#ifndef TestSubdSkinsRun_h
#define TestSubdSkinsRun_h

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "TestCubeBuilder.h"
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

// The skin's square, [-0.5, 1.5]^2 in a plane of unit directions.
inline const PlanarRing kSubdSkinsSquare{1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}};

// The height of skin k of n.
inline double SubdSkinHeight(int32_t k, int32_t skins) { return (k + 0.5) / skins; }

// How the skins face. A stack of skins bounds slabs as the faces of a
// closed body do: the material of one skin is the region its neighbours
// face too, so parallel skins face in turn up and down. Skins all facing
// the same way put the region between two of them inside one and outside
// the other, which the cut refuses.
enum class SubdSkinFacing { Alternating, AllUp };

// The cube and its skins, subdivided; the error id that stopped the run
// (0: none) and the arrays it filled.
class SubdSkinsRun {
 public:
  explicit SubdSkinsRun(int32_t skins, SubdSkinFacing facing = SubdSkinFacing::Alternating)
      : SubdSkinsRun(EvenHeights(skins), facing) {}
  // Skins at the heights given, lowest first.
  explicit SubdSkinsRun(const std::vector<double>& heights, SubdSkinFacing facing = SubdSkinFacing::Alternating) {
    for (size_t k = 0; k < heights.size(); ++k) {
      // Exchanging the plane's directions turns its normal down.
      const bool up = facing == SubdSkinFacing::AllUp || k % 2 == 0;
      const ZYLMathVector x(1, 0, 0);
      const ZYLMathVector y(0, 1, 0);
      ZYLFace* face =
          _skins.Face(_skins.Plane(ZYLMathPoint(-0.5, -0.5, heights[k]), up ? x : y, up ? y : x), {kSubdSkinsSquare});
      ZYLShell* shell = _skins.bodyItf->CreateShell(1);
      auto* cx = dynamic_cast<ZYLCXShell*>(shell->GetImpl());
      cx->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), 1);
      _skins.bodyItf->AddDomain(shell);
      _openShells.push_back(cx);
    }
  }
  ~SubdSkinsRun() { Unwrap(); }

  uint32_t Subdivide() {
    return RaisedId([this] {
      ZYLSubdParameters& parameters = _run.Get();
      _result = _factory.CreateBody();
      auto* result = dynamic_cast<ZYLCXBody*>(_result->GetImpl());
      parameters.SetActiveBody(result);
      parameters.SetSubdSession(ZYLSubdTrue);
      // The split wraps each open shell in a skin operand, its faces
      // oriented as the skin; the operator orients the cube's shell
      // against its volume (#46): its faces, which look outwards, are
      // turned to the material and the shell set true, as the shells the
      // 3D graph builds are.
      for (ZYLCXShell* shell : _openShells) {
        _wrappers.push_back(std::make_unique<ZYLSubdSkin>());
        _wrappers.back()->LinkOpenShell(shell, ZYLSubdTrue);
      }
      _cube.shell->Invert();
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
      // The cut calculates the manifolds, so the composites are kept. Once
      // it returns the engine has taken both operands (the first is left
      // to delete when it says so). A refusal of the skins' positions
      // comes while the shells are relimited, before either operand is
      // replaced: then both are still the run's to free.
      const ZYLSubdStatus status =
          mineHeld->SimplifiedCompatible(itsHeld.get(), &_onlyFirst, &_onlySecond, &_common, ZYLSubdTrue);
      itsHeld.release();
      ZYLSubdMultiVolume* mine = mineHeld.release();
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
  // The cube's pieces ("2 - 1").
  const ZYLSubdArrayOccurenceP& Pieces() const { return _onlySecond; }
  int32_t SkinPieces() const { return _onlyFirst.GetCount(); }
  int32_t CommonPieces() const { return _common.GetCount(); }

 private:
  static std::vector<double> EvenHeights(int32_t skins) {
    std::vector<double> heights;
    for (int32_t k = 0; k < skins; ++k) heights.push_back(SubdSkinHeight(k, skins));
    return heights;
  }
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

#endif
