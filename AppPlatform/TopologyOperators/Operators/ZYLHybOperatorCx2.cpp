/*
 * Checks the inputs and holds the settings of operators that work on a target body, and builds
 * their topological operator once, on the same factory, journal and body.
 */
#include "ZYLHybOperatorCx2.h"

#include <cmath>

#include "ZYLGeoFactory.h"
#include "ZYLTopOpMoreErrors.h"
#include "ZYLTopologicalOperator.h"

namespace {
constexpr const char* HybName = "ZYLHybOperatorCx2";
}

ZYLHybOperatorCx2::ZYLHybOperatorCx2(ZYLGeoFactory* iFactory, ZYLBody* iTargetBody, ZYLKRNJournalList* iJournal)
    : _factory(iFactory), _target(iTargetBody), _journal(iJournal) {
  if (!iFactory || !iTargetBody)
    ZYLTopOpRaiseAs<ZYLHybInputError>(ZYLHybInputError::InvalidInput, HybName, "no factory or no target body",
                                      __FILE__, __LINE__);
  _tolerance = iFactory->GetResolution();
  _topo = std::make_unique<ZYLTopologicalOperator>(iFactory, iJournal, iTargetBody);
}

// Defined here because the unique_ptr needs the complete topological operator type to delete it;
// the header only declares that type.
ZYLHybOperatorCx2::~ZYLHybOperatorCx2() = default;

void ZYLHybOperatorCx2::SetTolerance(double iTolerance) {
  // The finite test is needed for NaN, which would pass the comparison with the resolution.
  if (!std::isfinite(iTolerance) || iTolerance < _factory->GetResolution())
    ZYLTopOpRaiseAs<ZYLHybInputError>(ZYLHybInputError::InvalidInput, HybName, "tolerance", __FILE__, __LINE__);
  _tolerance = iTolerance;
}
