// The base of every feature implementation: a data extension of the
// feature's late type, answering ZYLISpecObject. Derived implementations
// bind ZYLIBuild and may override IsInactive.
//
// Update (see ZYLSpecFeatureUpdate.h): the default road, building through
// ZYLIBuild, else Build. While "NEW_UPDATE" is on, Update and IsUpToDate hand
// over to the feature's ZYLISpecUpdate and ComputeIsUpToDate answers false.
#ifndef ZYLSpecObjectExt_h
#define ZYLSpecObjectExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLISpecObject.h"

class ZYLSpecAttribute;

class ZYLSpecObjectExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecObjectExt();
  ~ZYLSpecObjectExt() override;

  ZYLSpecObject* GetSpecObject() const;
  virtual ZYLUnicodeString GetName();
  virtual ZYLUnicodeString GetDisplayName();
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  virtual void SetUpToDate(unsigned char iUpToDate);
  virtual int Build() { return 0; }
  virtual unsigned char ActiveUpdate();
  virtual int SetActiveUpdate(unsigned char iOn);
  virtual int IsInactive() { return 0; }
  // Re-arms the impact of a feature that must be rebuilt.
  virtual void Activate();
};

// Updates the features of a list in order; the first failure ends it.
int ZYLSpecObjectBatchUpdate(ZYLListVal<ZYLISpecObject_var>& iFeatures, ZYLBaseUnknown* iDomain = nullptr);
// Looks for a dependency cycle through iObject (through its value of iKey
// when given): the features that form it, from the innermost one back to
// iObject, in a new list given to oResult (which must be null on entry and
// stays null when there is none). Answers the number of features found.
int ZYLUpdateFindCycle(ZYLSpecObject* iObject, ZYLListVal<ZYLISpecObject_var>*& oResult,
                       ZYLSpecAttribute* iKey = nullptr);
// False when FORCE_PASSIVE_UPDATE is defined (read once).
int ZYLSpecActiveUpdateAllowed();
// True when FORCE_PROPAGATION is defined (read once).
int ZYLSpecForcePropagation();

#endif
