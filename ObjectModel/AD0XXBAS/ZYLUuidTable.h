// A table mapping universal identifiers to their replacements (the old
// identifier of a copied object to its new one).
#ifndef ZYLUuidTable_h
#define ZYLUuidTable_h

#include "ZYLDictionary.h"
#include "ZYLHashTable.h"

class ZYLUuid;

class ZYLIUuidTable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUuidTable);

 public:
  // The table keeps the caller's objects, not copies.
  virtual HRESULT AddUuidsInTable(const ZYLUuid& iOld, const ZYLUuid& iNew) = 0;
  virtual HRESULT GetNewUuid(const ZYLUuid& iOld, ZYLUuid& oNew) const = 0;
};
ZYLDeclareHandler(ZYLIUuidTable);
template <class T>
class TIEZYLIUuidTable : public ZYLTie<ZYLIUuidTable, T> {
 public:
  using ZYLTie<ZYLIUuidTable, T>::ZYLTie;
  HRESULT AddUuidsInTable(const ZYLUuid& iOld, const ZYLUuid& iNew) override {
    return this->Target()->AddUuidsInTable(iOld, iNew);
  }
  HRESULT GetNewUuid(const ZYLUuid& iOld, ZYLUuid& oNew) const override { return this->Target()->GetNewUuid(iOld, oNew); }
};

class ZYLUuidTable : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLUuidTable() = default;
  ~ZYLUuidTable() override;
  ZYLUuidTable(const ZYLUuidTable&) = delete;
  ZYLUuidTable& operator=(const ZYLUuidTable&) = delete;

  HRESULT AddUuidsInTable(const ZYLUuid& iOld, const ZYLUuid& iNew);
  HRESULT GetNewUuid(const ZYLUuid& iOld, ZYLUuid& oNew) const;
  int GetBucketCount() const { return _dictionary ? _dictionary->GetDimension() : 0; }

 private:
  ZYLHashDicZYLUuid* _dictionary = nullptr;
};

#endif
