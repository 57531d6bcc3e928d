// Links of features to features known by name. Anonymous links (made for no
// pointing feature, with flag 0) are shared: the process-wide registry keeps
// every link in creation order, and FindOrCreate answers an existing
// anonymous link of the same name instead of making another one.
//
// A link is reference counted; the caller of FindOrCreate owns one
// reference. A link leaves the registry when it is destroyed.
#ifndef ZYLSpecLink_h
#define ZYLSpecLink_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"
#include "ZYLSharedSequence.h"

class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLSpecLink;
using ZYLListPtrZYLSpecLink = ZYLListPtr<ZYLSpecLink>;

class ZYLSpecLink : public ZYLBaseUnknown {
 public:
  // With no feature and flag 0: the first registered link with no pointing
  // feature, flag 0 and the same name bytes, with one more reference and its
  // result forgotten. Otherwise a new registered link.
  static ZYLSpecLink* FindOrCreate(ZYLSpecNamed* iFeature, const _SEQUENCE_octet& iName, int iFlag);
  // A copy of the registry, in creation order.
  static ZYLListPtrZYLSpecLink GetList_Lnk();

  ZYLSpecNamed* GetFeature() const { return _feature; }
  const _SEQUENCE_octet& GetName() const { return _name; }
  int GetFlag() const { return _flag; }
  int IsRegistered() const { return _registered; }
  // The feature the link resolved to, null before (not counted).
  ZYLSpecObject* GetResult() const { return _result; }
  // For the code that resolves the link.
  void SetResult(ZYLSpecObject* iResult) { _result = iResult; }
  // Replaces the identifier (first part) of the link's name. E_FAIL, the name
  // unchanged, when the name is not well formed or the new one cannot be
  // assembled.
  HRESULT SetUuidSequenceOfName(const _SHAREDSEQUENCE_octet& iIdentifier);

 protected:
  ZYLSpecLink(ZYLSpecNamed* iFeature, const _SEQUENCE_octet& iName, int iFlag);
  ~ZYLSpecLink() override;
  ZYLSpecLink(const ZYLSpecLink&) = delete;
  ZYLSpecLink& operator=(const ZYLSpecLink&) = delete;

 private:
  ZYLSpecNamed* _feature;  // not counted
  _SEQUENCE_octet _name;
  int _flag;
  uint8_t _registered = 0;
  ZYLSpecObject* _result = nullptr;
};

#endif
