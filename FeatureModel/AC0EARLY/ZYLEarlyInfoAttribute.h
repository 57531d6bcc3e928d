// The slot of a compact feature that keeps, per value of its block, a
// valued bit (bit 0: the value was set) and an overloaded bit (bit 1: set on
// this feature rather than inherited), over the applicative-info slot. Its
// items are made at construction, one per storage area of the block (in the
// order integers, reals, booleans, octets, strings, spec objects, externals,
// components) with one flag byte per value; writes set both bits of the
// value written, moves and removals keep the flags with the values.
//
// Lifetime: the items are owned by the slot. Failures: SetValued,
// UnSetValued and TestOverload of a kind without item or a position beyond
// the flags raise ZYLSpecInputError TypeMismatch.
#ifndef ZYLEarlyInfoAttribute_h
#define ZYLEarlyInfoAttribute_h

#include "ZYLEarlyAppInfoAttribute.h"

class ZYLEarlyInfoAttribute : public ZYLEarlyAppInfoAttribute {
 public:
  static constexpr unsigned char kValued = 0x1;
  static constexpr unsigned char kOverloaded = 0x2;

  // With iValued non-zero every existing value starts valued and overloaded.
  ZYLEarlyInfoAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner, int iValued, int iQuality);

  struct Item {
    int _kind = 0;
    std::vector<unsigned char> _flags;
  };

  int CanBearValueInfo() const override { return 1; }
  int TestValued(int iKind, int iPosition) override;
  void SetValued(int iKind, int iPosition) override;
  void UnSetValued(int iKind, int iPosition) override;
  int TestOverload(int iKind, int iPosition) override;
  virtual void SetNewInfo(int iKind, int iPosition);
  virtual void SetNewInfoList(int iKind, int iCount);
  virtual void RemoveInfo(int iKind, int iPosition);
  virtual void CopyInfo(ZYLEarlyAttribute* iSource);
  int GetSizeInBytes() override;
  void Dump() override;
  const std::vector<std::unique_ptr<Item>>& GetInfoItems() const { return _infos; }
  // The stream's reader: the items replaced.
  void SetInfoItems(std::vector<std::unique_ptr<Item>> iItems) { _infos = std::move(iItems); }

 protected:
  ZYLEarlyAttribute* NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) override;
  void CopyStateFrom(ZYLEarlyAttribute* iSource) override;
  void AfterWrite(int iKind, int iPosition) override;
  void AfterListWrite(int iKind, int iCount) override;
  void AfterMove(int iKind, int iFrom, int iTo) override;
  void AfterRemove(int iKind, int iFrom) override;

 private:
  Item* Find(int iKind) const;
  // The flag of iPosition, raising the type-mismatch error at iLine when
  // the kind has no item (iKindLine) or the position none (iPositionLine).
  unsigned char& Flag(int iKind, int iPosition, int iPositionLine, int iKindLine);
  std::vector<std::unique_ptr<Item>> _infos;
};

#endif
