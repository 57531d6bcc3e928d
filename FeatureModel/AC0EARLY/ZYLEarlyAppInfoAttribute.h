// The slot of a compact feature that keeps one applicative byte per value
// (the application's own mark), over the updatable slot: items by value
// kind, each a list of absolute positions in the block and one byte per
// position. Moves and removals of objects keep the bytes with their objects.
//
// Lifetime: the items are owned by the slot. Failures: GetAppInfo of a kind
// or position without byte raises ZYLSpecInputError TypeMismatch.
#ifndef ZYLEarlyAppInfoAttribute_h
#define ZYLEarlyAppInfoAttribute_h

#include "ZYLEarlyUpdateAttribute.h"

#include <memory>
#include <vector>

class ZYLEarlyAppInfoAttribute : public ZYLEarlyUpdateAttribute {
 public:
  // iValued is not used.
  ZYLEarlyAppInfoAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner, int iValued,
                           int iQuality);

  struct Item {
    int _kind = 0;
    ZYLRawCollint _positions;       // 1-based absolute positions
    std::vector<unsigned char> _values;  // one byte per position
  };

  void SetAppInfo(int iKind, int iPosition, unsigned char iValue) override;
  unsigned char GetAppInfo(int iKind, int iPosition) override;
  virtual void RemoveAppInfo(int iKind, int iPosition);
  virtual void SwapPosAppInfo(int iKind, int iFrom, int iTo);
  virtual void CopyAppInfo(ZYLEarlyAttribute* iSource);
  int CanBearAppInfo() const override { return 1; }
  int GetSizeInBytes() override;
  void Dump() override;
  const std::vector<std::unique_ptr<Item>>& GetAppInfoItems() const { return _items; }
  // The stream's reader: the items replaced.
  void SetAppInfoItems(std::vector<std::unique_ptr<Item>> iItems) { _items = std::move(iItems); }

 protected:
  ZYLEarlyAttribute* NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) override;
  void CopyStateFrom(ZYLEarlyAttribute* iSource) override;
  void AfterMove(int iKind, int iFrom, int iTo) override;
  void AfterRemove(int iKind, int iFrom) override;

 private:
  Item* Find(int iKind) const;
  std::vector<std::unique_ptr<Item>> _items;
};

#endif
