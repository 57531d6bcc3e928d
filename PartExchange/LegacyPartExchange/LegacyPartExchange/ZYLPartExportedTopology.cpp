/*
 * Narrows an object to its modeler cell, domain or body interface by a dynamic cast, answering
 * null for anything else, and steps through a topology's cells of one dimension.
 */
#include "ZYLPartExportedTopology.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCellHashTable.h"

ZYLCell* ZYLPartCellInterfaceOf(ZYLBaseUnknown* iObject) {
  auto* cell = dynamic_cast<ZYLCXCell*>(iObject);
  return cell ? cell->GetCellInterface() : nullptr;
}

ZYLDomain* ZYLPartDomainInterfaceOf(ZYLBaseUnknown* iObject) {
  auto* domain = dynamic_cast<ZYLCXDomain*>(iObject);
  return domain ? domain->GetDomainInterface() : nullptr;
}

ZYLBody* ZYLPartBodyOf(ZYLBaseUnknown* iObject) {
  auto* body = dynamic_cast<ZYLCXBody*>(iObject);
  return body ? body->GetBodyInterface() : nullptr;
}

ZYLPartCellWalk::ZYLPartCellWalk(ZYLBaseUnknown* iTopology, short iDimension) {
  auto* topology = dynamic_cast<ZYLCXTopology*>(iTopology);
  // An object that is no topology itself may be implemented by one, so that is tried second;
  // failing both, the table stays null and Next answers null.
  if (!topology) topology = iTopology ? dynamic_cast<ZYLCXTopology*>(iTopology->GetImpl()) : nullptr;
  if (topology) _table = topology->GetAllCells(iDimension);
}

ZYLPartCellWalk::~ZYLPartCellWalk() { delete _table; }

ZYLCell* ZYLPartCellWalk::Next() {
  if (!_table) return nullptr;
  _last = _table->Next(_last);
  return _last;
}
