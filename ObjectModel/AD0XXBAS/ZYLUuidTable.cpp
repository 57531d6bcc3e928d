/*
 * Stores each identifier pair in one hash dictionary under two text keys: the old identifier's
 * text leads to the old one, and the same text prefixed with "new" leads to its replacement.
 * GetNewUuid builds the prefixed key and copies out what it finds, failing when there is no entry.
 */
#include "ZYLUuidTable.h"

#include "ZYLUuid.h"

#include <string>

ZYLImplementClass(ZYLUuidTable, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLDefineInterface(ZYLIUuidTable, {0x6c1a0e30, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x00, 0x30}});
ZYLBindInterface(ZYLIUuidTable, ZYLUuidTable);

ZYLUuidTable::~ZYLUuidTable() { delete _dictionary; }

HRESULT ZYLUuidTable::AddUuidsInTable(const ZYLUuid& iOld, const ZYLUuid& iNew) {
  if (!_dictionary) _dictionary = new ZYLHashDicZYLUuid(10);
  std::string text = iOld.UUID_to_chaine().CastToCharPtr();
  _dictionary->Insert(text.c_str(), const_cast<ZYLUuid*>(&iOld));
  _dictionary->Insert(("new" + text).c_str(), const_cast<ZYLUuid*>(&iNew));
  int buckets = _dictionary->GetDimension();
  // Enlarges the table once collisions pass a quarter of the buckets: with 10 buckets the limit is
  // 2, so a third collision rebuilds it with 14.
  if (_dictionary->GetNbCollisions() > buckets / 4) _dictionary->Rebuild(static_cast<int>(buckets * 1.4));
  return S_OK;
}

HRESULT ZYLUuidTable::GetNewUuid(const ZYLUuid& iOld, ZYLUuid& oNew) const {
  if (!_dictionary) return E_FAIL;
  std::string key = std::string("new") + iOld.UUID_to_chaine().CastToCharPtr();
  const ZYLUuid* found = _dictionary->Locate(key.c_str());
  if (!found) return E_FAIL;
  oNew = *found;
  return S_OK;
}
