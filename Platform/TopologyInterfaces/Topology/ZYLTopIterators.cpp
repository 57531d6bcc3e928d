/*
 * Gives the p-curve form of Next a default body that throws without reading its arguments.
 */
#include "ZYLTopIterators.h"

#include "ZYLKRNError.h"

ZYLCell* ZYLBoundaryIterator::Next(short*, ZYLDomain**, short*, ZYLPCurve**, short*, ZYLCrvParam*, ZYLCrvParam*) {
  ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLBoundaryIterator::Next with p-curves");
}
