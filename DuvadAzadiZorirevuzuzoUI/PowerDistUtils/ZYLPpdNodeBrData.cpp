/*
 * Keeps one list entry and filters its status and kind on reading, so an unchecked constructor
 * value such as status 5 is held but answered as -1.
 */
#include "ZYLPpdNodeBrData.h"

#include <utility>

ZYLPpdNodeBrData::ZYLPpdNodeBrData(int iKind, ZYLUnicodeString iId, int iAssocStatus)
    : _assocStatus(iAssocStatus), _id(std::move(iId)), _kind(iKind) {}

ZYLPpdNodeBrData::~ZYLPpdNodeBrData() = default;

int ZYLPpdNodeBrData::GetAssocStatus() const { return _assocStatus == 0 || _assocStatus == 1 ? _assocStatus : -1; }

void ZYLPpdNodeBrData::SetAssocStatus(int iStatus) {
  if (iStatus == 0 || iStatus == 1) _assocStatus = iStatus;
}

int ZYLPpdNodeBrData::GetIdClass() const { return _kind == KindNode || _kind == KindBranch ? _kind : 0; }
