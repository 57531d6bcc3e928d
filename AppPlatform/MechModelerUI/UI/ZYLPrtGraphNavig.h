// The feature-tree navigation base of the part features: an extension
// of a feature type (GetImpl(0) the feature) answering ZYLINavigateObject.
// GetIdentificators answers the feature's name; GetChildren answers a new
// empty list here, and the feature types' extensions override it, gathering
// with the two helpers below. Lists handed out are the caller's to delete.
// The helpers append nothing when the feature lacks what they look for.
#ifndef ZYLPrtGraphNavig_h
#define ZYLPrtGraphNavig_h

#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLists.h"

class ZYLPrtGraphNavig : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtGraphNavig();
  ~ZYLPrtGraphNavig() override;
  ZYLPrtGraphNavig(const ZYLPrtGraphNavig&) = delete;
  ZYLPrtGraphNavig& operator=(const ZYLPrtGraphNavig&) = delete;

  virtual ZYLListValZYLUnicodeString* GetIdentificators();
  virtual ZYLListValZYLBaseUnknown_var* GetChildren();

 protected:
  // The feature extended (empty when the extension has none).
  ZYLISpecObject_var Feature() const;
  // Appends the features aggregated under the feature (its descendants)
  // that answer the interface named, in their order.
  void AddAggregatedElement(ZYLListValZYLBaseUnknown_var& ioList, const char* iInterfaceName) const;
  // Appends the feature the attribute of that name holds, when it holds one.
  void AddSpecAttribute(ZYLListValZYLBaseUnknown_var& ioList, const char* iAttributeName) const;
};

#endif
