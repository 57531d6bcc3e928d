// The base of the hybrid operators: operators that work on a target body
// (wires, skins and volumes alike) through the topology library's
// topological operator, which this one makes on the factory, its journal
// and the target body (as the body new cells go to) and keeps for its
// life (GetTopoOperator).
//
// A derived operator computes in Run and sets its result body; the freeze
// mode and the tolerance (the factory's resolution until set; never below
// it) are its settings.
// Lifetime: the operator belongs to its caller; bodies to the factory.
// Failures: no factory or no target body: ZYLHybInputError
// "HybInvalidInput"; a tolerance that is not finite or below the
// resolution: the same.
#ifndef ZYLHybOperatorCx2_h
#define ZYLHybOperatorCx2_h

#include <memory>

#include "ZYLBody.h"

class ZYLGeoFactory;
class ZYLKRNJournalList;
class ZYLTopologicalOperator;

class ZYLHybOperatorCx2 {
 public:
  ZYLHybOperatorCx2(ZYLGeoFactory* iFactory, ZYLBody* iTargetBody, ZYLKRNJournalList* iJournal);
  virtual ~ZYLHybOperatorCx2();
  ZYLHybOperatorCx2(const ZYLHybOperatorCx2&) = delete;
  ZYLHybOperatorCx2& operator=(const ZYLHybOperatorCx2&) = delete;

  virtual int Run() = 0;
  ZYLBody* GetResult() const { return _result; }
  ZYLBodyFreezeMode GetFreezeMode() const { return _freezeMode; }
  void SetFreezeMode(ZYLBodyFreezeMode iMode) { _freezeMode = iMode; }
  void SetTolerance(double iTolerance);
  double GetTolerance() const { return _tolerance; }
  ZYLGeoFactory* GetFactory() const { return _factory; }
  ZYLKRNJournalList* GetJournal() const { return _journal; }
  ZYLBody* GetTargetBody() const { return _target; }
  ZYLTopologicalOperator* GetTopoOperator() const { return _topo.get(); }

 protected:
  void SetResult(ZYLBody* iBody) { _result = iBody; }

 private:
  ZYLGeoFactory* _factory;
  ZYLBody* _target;
  ZYLKRNJournalList* _journal;
  std::unique_ptr<ZYLTopologicalOperator> _topo;
  ZYLBodyFreezeMode _freezeMode = ZYLBodyFreezeOn;
  double _tolerance;
  ZYLBody* _result = nullptr;
};

#endif
