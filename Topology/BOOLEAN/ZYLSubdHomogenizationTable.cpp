// The homogenization table's work that is not written yet raises
// ZYLSubdInternalError 0x20011 before it changes anything.
#include "ZYLSubdHomogenizationTable.h"

#include "ZYLSubdInterval.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdHomogenizationTableSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdHomogenizationTable";

[[noreturn]] void ZYLSubdHomogenizationTableRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdHomogenizationTableSource, line);
}

}  // namespace

ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(ZYLSubdEdge* reference) : _reference(reference) {}
ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdHomogenizationTable::ZYLSubdHomogenizationTable(const ZYLSubdHomogenizationTable&) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}
ZYLSubdHomogenizationTable& ZYLSubdHomogenizationTable::operator=(const ZYLSubdHomogenizationTable&) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__);
}
ZYLSubdHomogenizationTable::~ZYLSubdHomogenizationTable() {
  for (int32_t i = 0; i < _table.GetCount(); ++i) delete _table[i];
  _reference = nullptr;
  _singleton = nullptr;
}

ZYLSubdBoolean ZYLSubdHomogenizationTable::IsEmpty() const {
  return (_table.GetCount() == 0 && !_singleton) ? ZYLSubdTrue : ZYLSubdFalse;
}
ZYLSubdInterval* ZYLSubdHomogenizationTable::SearchInterval(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdIntersectionVertex* ZYLSubdHomogenizationTable::RetrieveAnExtremity(ZYLSubdBoolean) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::Dump() { ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__); }

void ZYLSubdHomogenizationTable::AddInterval(ZYLSubdInterval*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::DeleteInterval(ZYLSubdInterval*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::InsertGap(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*, int32_t) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::InsertLimit(ZYLSubdIntersectionVertex*, ZYLSubdBoolean, ZYLSubdIntersectionVertex**,
                                             ZYLSubdInterval**, ZYLSubdBoolean*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdHomogenizationTable::InsertInExtremity(ZYLSubdBoolean, ZYLSubdIntersectionVertex*,
                                                             ZYLSubdBoundingVertex*, ZYLSubdBoolean,
                                                             ZYLSubdIntersectionVertex**, ZYLSubdBoolean*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::ReplaceInIntervals(ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLSubdArrayIntervalP* ZYLSubdHomogenizationTable::Homogenize(ZYLSubdIntersectionVertex*, ZYLSubdBoolean) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::HomogenizeWith(ZYLSubdHomogenizationTable*, ZYLSubdBoundingEdge*,
                                                ZYLSubdBoundingEdge*, ZYLSubdBoolean,
                                                ZYLSubdArrayIntersectionVertexP*, ZYLSubdArrayIntersectionVertexP*,
                                                ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
ZYLSubdBoolean ZYLSubdHomogenizationTable::HomogenizeByEdge(ZYLSubdHomogenizationTable*, ZYLSubdBoundingEdge*,
                                                            ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::SimpleReport(ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                              ZYLSubdHomogenizationTable*, ZYLSubdBoolean,
                                              ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::HomogenizeConfusionVertices(ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*,
                                                             ZYLSubdBoolean, ZYLSubdHomogenizationTable*,
                                                             ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::HomogenizeConfusionVerticesOnSameSide(ZYLSubdArrayIntersectionVertexP*,
                                                                       ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdHomogenizationTable::EliminateRedondancy(ZYLSubdArrayOccurenceP*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::EliminateMultiConfusion() {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::Simplify(ZYLSubdBoundingEdge*, ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::FillGap() { ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__); }
void ZYLSubdHomogenizationTable::CleanWith(ZYLSubdHomogenizationTable*, ZYLSubdBoundingEdge*, ZYLSubdBoundingEdge*,
                                           ZYLSubdBoolean, ZYLSubdArrayOccurenceP*,
                                           ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
void ZYLSubdHomogenizationTable::DegenerateHTable(ZYLSubdArrayIntersectionVertexP*) {
  ZYLSubdHomogenizationTableRaise(ZYLSubdErrToDo, __LINE__);
}
