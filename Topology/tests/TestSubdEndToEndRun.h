// The end-to-end run of the subdivision on two solids, as the boolean
// operator runs it: one multi-volume per operand filled from its body,
// SimplifiedCompatible of the first with the second into "1 - 2", "2 - 1"
// and "1 Inter 2", the manifolds, the cleaner.
// Role: test support of the end-to-end and multi-thread tests. Layout: a
// row names two cubes and what each array must hold; EndToEndRunOf owns
// its parameters scope, factory, operands, optional journal and result
// body. Lifetime: a run left uncleaned (a failed assertion, a raised
// error) is cleaned when it goes, before its factory. Failures: Subdivide
// answers the error id raised (0: none); expectations are gtest checks.
#ifndef TestSubdEndToEndRun_h
#define TestSubdEndToEndRun_h

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "TestCubeBuilder.h"
#include "TestSubdVolumeMeasure.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVolume.h"

// What one array of the subdivision holds: its number of volumes and
// their total volume.
struct EndToEndArray {
  int32_t count;
  double volume;
};

struct EndToEndRow {
  const char* name;
  ZYLMathPoint low1;
  double size1;
  ZYLMathPoint low2;
  double size2;
  EndToEndArray onlyFirst, onlySecond, common;
};

// One subdivision of two operands (cubes, or any solid that holds its body
// and its one shell as they do); the measures of each array.
template <class Operand>
class EndToEndRunOf {
 public:
  // The row's two cubes.
  explicit EndToEndRunOf(const EndToEndRow& row)
      : _first(_factory, row.low1, row.size1, true), _second(_factory, row.low2, row.size2, true) {}
  // The operands first(factory) and second(factory).
  template <class First, class Second>
  EndToEndRunOf(const First& first, const Second& second) : _first(first(_factory)), _second(second(_factory)) {}
  // A run that stopped (a failed assertion, a raised error) is cleaned up
  // as the operator cleans up after an error, before the factory goes.
  ~EndToEndRunOf() {
    if (_result && !_cleaned) {
      EXPECT_EQ(RaisedId([this] { Clean(); }), 0u);
    }
  }
  EndToEndRunOf(const EndToEndRunOf&) = delete;
  EndToEndRunOf& operator=(const EndToEndRunOf&) = delete;

  // Runs the subdivision, after the intersection test when probe is set;
  // answers the error id (0: none).
  uint32_t Subdivide(bool probe = false) {
    return RaisedId([this, probe] {
      ZYLSubdParameters& parameters = _run.Get();
      if (_journal) parameters.SetJournal(_journal.get());
      _result = _factory.CreateBody();
      parameters.SetActiveBody(dynamic_cast<ZYLCXBody*>(_result->GetImpl()));
      parameters.SetSubdSession(ZYLSubdTrue);
      // The operands are the run's until the subdivision takes them.
      auto mineHeld = std::make_unique<ZYLSubdMultiVolume>();
      auto itsHeld = std::make_unique<ZYLSubdMultiVolume>();
      for (auto [multi, cube] : {std::pair{mineHeld.get(), &_first}, std::pair{itsHeld.get(), &_second}}) {
        multi->SetOnly3D(1);
        cube->body->Activate();
        // The operator orients each operand's shells before the
        // subdivision (#46). As a volume links its shells, each shell runs
        // along its federator (True), and a face's stored orientation is
        // its orientation against the material: 1 when its normal points
        // into it (as the orientation rays count). The cubes' normals point
        // out, so their shells are turned over. (Left as built and set
        // False against the federator, the material reads the same, but a
        // face of an uncut operand's shell and of a shell the 3D graph
        // builds (True) would then be stored alike from opposite sides of
        // it: left and right shells clash and confused volumes go unseen.)
        cube->shell->Invert();
        cube->shell->SetOriVsFederator(ZYLSubdTrue);
        multi->FillWithBody(cube->body);
      }
      // As the cut does, both operands are activated for the result body,
      // so that their cells may join the result's when faces are cut.
      auto* result = dynamic_cast<ZYLCXBody*>(_result->GetImpl());
      for (Operand* cube : {&_first, &_second}) cube->body->ZYLCXTopology::Activate(result, 1);
      // The intersection test, with a stop flag and bare, before the cut
      // of operands that do not meet (the bare form cuts those that do).
      if (probe) {
        _metStopped = mineHeld->IntersectTopologyMulti(itsHeld.get(), &_stop);
        _metBare = mineHeld->IntersectTopologyMulti(itsHeld.get(), nullptr);
      }
      _operandsTouched = _first.shell->ZYLKRNObject::IsTouched() || _second.shell->ZYLKRNObject::IsTouched();
      ZYLSubdMultiVolume* mine = mineHeld.release();
      ZYLSubdMultiVolume* its = itsHeld.release();
      // The manifolds are calculated, so the composites are kept (the
      // operator's simplify flag is set whenever its manifold flag is).
      const ZYLSubdStatus status = mine->SimplifiedCompatible(its, &_onlyFirst, &_onlySecond, &_common, ZYLSubdTrue);
      mine->CalculateManifolds(&_onlyFirst, &_onlySecond, &_common);
      if (status == ZYLSubdStatusReplaced) delete mine;
    });
  }
  // The volumes of an array, in order.
  std::vector<double> Volumes(ZYLSubdArrayOccurenceP& array) const {
    std::vector<double> volumes;
    for (int32_t i = 0; i < array.GetCount(); ++i)
      volumes.push_back(SubdCellVolume(dynamic_cast<ZYLCXVolume*>(array[i]->GetClass())));
    return volumes;
  }
  void Expect(ZYLSubdArrayOccurenceP& array, const EndToEndArray& expected, const char* name) const {
    SCOPED_TRACE(name);
    EXPECT_EQ(array.GetCount(), expected.count);
    double total = 0;
    for (const double volume : Volumes(array)) total += volume;
    EXPECT_NEAR(total, expected.volume, 1e-6);
    for (int32_t i = 0; i < array.GetCount(); ++i) {
      const ZYLCXLocatedDomains& domains = dynamic_cast<ZYLSubdVolume*>(array[i])->GetDomains();
      for (int32_t d = 0; d < domains.Size(); ++d) {
        ZYLCXShell* shell = domains[d]->CastToShell();
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->IsClosed());
        EXPECT_EQ(SubdShellEuler(shell), 2);
      }
    }
  }
  // The three arrays against the row.
  void ExpectArrays(const EndToEndRow& row) {
    Expect(_onlyFirst, row.onlyFirst, "1 - 2");
    Expect(_onlySecond, row.onlySecond, "2 - 1");
    Expect(_common, row.common, "1 Inter 2");
  }
  // The session's clean-up, as the operator ends.
  void Clean() {
    ZYLListPtrZYLBody bodies;
    bodies.Append(_first.bodyItf);
    bodies.Append(_second.bodyItf);
    if (_result) bodies.Append(_result);
    _cleaned = true;
    ZYLSubdBooleanCleaner(bodies);
  }

  ZYLSubdArrayOccurenceP& OnlyFirst() { return _onlyFirst; }
  ZYLSubdArrayOccurenceP& OnlySecond() { return _onlySecond; }
  ZYLSubdArrayOccurenceP& Common() { return _common; }
  ZYLSubdBoolean MetBare() const { return _metBare; }
  ZYLSubdBoolean MetStopped() const { return _metStopped; }
  int Stop() const { return _stop; }
  bool OperandsTouched() const { return _operandsTouched; }
  // The run's journal: the subdivision writes its items there when it is
  // made before Subdivide.
  ZYLKRNJournalList* MakeJournal() {
    _journal = std::make_unique<ZYLKRNJournalList>();
    return _journal.get();
  }

 private:
  // The run's parameters outlive the factory: what a failed run leaves in
  // the factory's cells still names the session's unset limit marker when
  // the factory frees it.
  ZYLSubdParametersScope _run{&_factory};
  ZYLGeoFactoryKRN _factory;
  Operand _first;
  Operand _second;
  // Goes before the factory, while the geometry it holds still lives.
  std::unique_ptr<ZYLKRNJournalList> _journal;
  ZYLBody* _result = nullptr;
  ZYLSubdArrayOccurenceP _onlyFirst{4};
  ZYLSubdArrayOccurenceP _onlySecond{4};
  ZYLSubdArrayOccurenceP _common{4};
  int _stop = 0;
  ZYLSubdBoolean _metBare = ZYLSubdUnset;
  ZYLSubdBoolean _metStopped = ZYLSubdUnset;
  bool _operandsTouched = true;
  bool _cleaned = false;
};

using EndToEndRun = EndToEndRunOf<Cube>;

#endif
