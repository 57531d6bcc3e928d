// The trim of a cut body into two bodies: an intermediate body that
// receives a copy of every volume selected on entry, built under a
// duplicate of the operator's journal, and the result body, trimmed after a
// second selection chosen by an operation code; the intermediate journal
// then becomes the report of the whole boolean in the operator's journal.
//
// Layout: the operation code and the free selection by code; the trim
// itself is the operator's BuildTrimmedAndIntermediateBodies.
//
// Lifetime: the caller owns both bodies; the operator keeps the
// intermediate journal it made (or null) until the next call.
//
// Failures: ZYLSubdInternalError 0x2000d for a cell without occurrence, a
// failed journal duplication or an unknown operation code; 0x20006 for a
// selection neither true nor false.
#ifndef ZYLTrimmedBodies_h
#define ZYLTrimmedBodies_h

#include <cstdint>

#include "ZYLLists.h"

class ZYLTopologicalOperator;
ZYLDeclareListPtr(ZYLCell);

// 1: the pieces of the first body outside the second are dropped; 2: the
// pieces of the second outside the first and the common pieces are kept;
// 3: the second's pieces are kept, the first's dropped and the common ones
// toggled.
enum ZYLBooleanOperation : int32_t {
  ZYLBooleanOperationDropFirst = 1,
  ZYLBooleanOperationKeepSecondAndCommon = 2,
  ZYLBooleanOperationSwapFirstForSecond = 3,
};

void ZYLSubdBuildTrimmedAndIntermediateBodiesSelection(ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst,
                                                       ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                                                       ZYLBooleanOperation operation);

#endif
