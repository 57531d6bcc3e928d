// The updatable slot of a compact feature: a slot with a quality (sp_NEUTRAL,
// sp_IN, sp_OUT), an up-to-date bit, an update stamp of its own and an
// active-update flag. Its content is what its block points to (the whole
// spec-object array, then the whole component array); it is up to date when
// every feature of its content is up to date and none carries a newer stamp.
// A change of its value moves its stamp (and, when active, tells the impact);
// the impact of an sp_IN slot goes on to its owner.
//
// Lifetime and failures: those of ZYLEarlyAttribute; Update lets errors of
// the features it updates through after tracing them.
#ifndef ZYLEarlyUpdateAttribute_h
#define ZYLEarlyUpdateAttribute_h

#include "ZYLEarlyAttribute.h"

#include <cstdint>

class ZYLEarlyUpdateAttribute : public ZYLEarlyAttribute {
 public:
  ZYLEarlyUpdateAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner, int iQuality);

  // 0 on success; the domain is passed on unread.
  virtual int Update(ZYLBaseUnknown* iDomain);
  virtual void NotifyImpact();
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain);
  virtual int SetActiveUpdate(unsigned char iOn) {
    _active = iOn ? 1 : 0;
    return 0;
  }
  virtual unsigned char ActiveUpdate() const { return _active; }
  virtual int32_t GetUpdateStamp() const { return _stamp; }
  virtual void SetUpdateStamp(int32_t iStamp) { _stamp = iStamp; }
  virtual void CopyUpdateData(ZYLEarlyAttribute* iSource);
  virtual unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain);
  virtual void ChronoTop() { ++_stamp; }
  // The update of one feature of the content: 0, or the feature's failure.
  virtual int UpdateSpecObject(const ZYLISpecObject_var& iEntry, ZYLBaseUnknown* iDomain, int& ioSwitchable,
                               int32_t& ioNewest);
  virtual unsigned char IsSpecObjectUpToDate(const ZYLISpecObject_var& iEntry, ZYLBaseUnknown* iDomain,
                                             int& ioSwitchable, int32_t& ioNewest);

  int IsUpdatable() const override { return 1; }
  int GetQuality() override { return _quality; }
  int MustBeInstancied() override;
  int GetSizeInBytes() override;
  void Dump() override;
  // The up-to-date bit, as the undo records put it back.
  int GetUpToDateBit() const { return _flags & kUpToDateBit; }
  void SetUpToDateBit(int iOn) { _flags = static_cast<uint8_t>(iOn ? (_flags | kUpToDateBit) : (_flags & ~kUpToDateBit)); }
  // An sp_IN relay made for a feature marks it out of date.
  ZYLEarlyAttribute* MakeRelay(ZYLEarlySpecAttr* iOwner) override;

 protected:
  ZYLEarlyAttribute* NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner) override;
  void CopyStateFrom(ZYLEarlyAttribute* iSource) override { CopyUpdateData(iSource); }
  void AfterWrite(int, int) override { Changed(); }
  void AfterListWrite(int, int) override { Changed(); }
  void AfterMove(int, int, int) override { Changed(); }
  void AfterRemove(int, int) override { Changed(); }

 private:
  static constexpr uint8_t kUpToDateBit = 0x1;
  // A value change: the stamp moves; an active slot tells the impact.
  void Changed();
  // The features of the content, null entries included.
  ZYLListValZYLISpecObject_var Content();
  // The up-to-date bit set or cleared, recorded for undo.
  void RecordBit(int iOn);

  uint8_t _active = 0;
  int32_t _stamp = 0;
  uint8_t _flags = 0;
  int8_t _quality : 4;
};

#endif
