/*
 * Finds the last ribbon holding an edge by a map lookup instead of a walk over the ribbons. Chains
 * has to run first: it returns the kept ribbons while solid and stamps agree, or reads them again
 * and refills the map that LastHolding consults. Advance carries the stamps over a finished call
 * so that its changes do not force a new reading.
 */
#include "ZYLPrtFilletChainIndex.h"

#include <algorithm>

#include "ZYLCell.h"

const std::vector<ZYLPrtFilletChainIndex::Ribbon>& ZYLPrtFilletChainIndex::Chains(uint64_t iSolid, const Read& iRead) {
  if (_read && iSolid != 0 && _solid == iSolid && _stamps == Reference()) return _ribbons;
  _read = false;
  _ribbons.clear();
  _last.clear();
  // Taken before iRead runs, so a stamp moved during the reading makes the index stale next time.
  const ZYLPrtEditStamps stamps = Reference();
  std::vector<Ribbon> ribbons = iRead();
  // Later ribbons overwrite earlier ones: an edge in ribbons 0 and 2 maps to 2.
  for (size_t r = 0; r < ribbons.size(); ++r)
    for (const std::shared_ptr<ZYLListPtrZYLEdge>& chain : ribbons[r].chains)
      for (int e = 1; chain && e <= chain->Size(); ++e) _last[(*chain)[e]] = static_cast<int>(r);
  _ribbons = std::move(ribbons);
  _solid = iSolid;
  _stamps = stamps;
  _read = iSolid != 0;
  return _ribbons;
}

int ZYLPrtFilletChainIndex::LastHolding(const std::vector<ZYLCell*>& iCells) const {
  int last = -1;
  for (ZYLCell* cell : iCells) {
    auto found = _last.find(cell);
    if (found != _last.end()) last = std::max(last, found->second);
  }
  return last;
}

void ZYLPrtFilletChainIndex::Advance(const ZYLPrtEditStamps& iStart, const ZYLPrtEditStamps& iEnd) {
  // A call ended done: an index current at its start takes its changes in.
  if (_read && _stamps == iStart) _stamps = iEnd;
}

ZYLPrtIndexCheck& ZYLPrtFilletChainIndex::Check() {
  static ZYLPrtIndexCheck check;
  return check;
}

void ZYLPrtFilletChainIndex::SetChecking(bool iOn) { Check().Set(iOn); }
bool ZYLPrtFilletChainIndex::Checking() { return Check().On(); }
void ZYLPrtFilletChainIndex::CountCheck(bool iSame) { Check().Count(iSame); }
size_t ZYLPrtFilletChainIndex::Checks() { return Check().Checks(); }
size_t ZYLPrtFilletChainIndex::Mismatches() { return Check().Mismatches(); }
