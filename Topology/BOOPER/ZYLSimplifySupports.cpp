#include "ZYLSimplifySupports.h"

#include "ZYLTopologicalOperator.h"

namespace {
ZYLListPtrZYLCell* impactedCellsForTrim = nullptr;
}

int SimplifySupports(ZYLGeoFactory*, int, ZYLBody*, ZYLDomain*, ZYLCellTagHashTable* equivalenceClass,
                     ZYLCellTagHashTable*, ZYLSurface*& commonSurface, ZYLMathSetOfLongs*, int) {
  commonSurface = nullptr;
  return equivalenceClass ? 1 : 0;
}

void ZYLWriteListOfImpactedCellsForTrim(ZYLListPtrZYLCell* cells) { impactedCellsForTrim = cells; }

int ZYLTopologicalOperator::WithSupportSimplification() { return 1; }
