// The update extension: a data extension of every feature (late type
// "ZYLSpecObject") answering ZYLISpecUpdate. It runs the feature update of
// ZYLSpecFeatureUpdate.h on its own operations, so that it works for any
// feature whatever its implementation: a feature is never inactive here, and
// it is built only through ZYLIBuild (a feature without it counts as built).
#ifndef ZYLSpecUpdateExt_h
#define ZYLSpecUpdateExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLUnicodeString.h"

class ZYLISpecObject;
class ZYLSpecObject;
class ZYLSpecAttribute;

class ZYLSpecUpdateExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecUpdateExt();
  ~ZYLSpecUpdateExt() override;

  // ZYLISpecUpdate.
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr);
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  // 1: rebuild state 0 and a new update stamp (no undo record); 0: marked
  // for rebuild, the impact told when the feature was up to date. Nothing
  // without a feature.
  virtual void SetUpToDate(unsigned char iUpToDate);
  virtual int32_t GetUpdateStamp();
  virtual int IsInactive() { return 0; }

  // The stamp comparison of a passive feature with its inputs.
  virtual unsigned char ComputeIsUpToDate(ZYLBaseUnknown* iDomain = nullptr);
  // Re-arms the impact of a feature that must be rebuilt.
  virtual void Activate();
  // Marks the feature for rebuild: 1 without a feature, else 0.
  virtual int MarkForRebuild();
  virtual unsigned char ActiveUpdate();
  virtual int SetActiveUpdate(unsigned char iOn);
  using ZYLExtensionAdapter::GetName;  // the linkable names stay callable
  virtual ZYLUnicodeString GetName();
  // The feature is impacted whenever iInput is (until RemoveINObject): 1 when
  // iInput or the feature is missing, else 0.
  virtual int AddINObject(ZYLISpecObject* iInput);
  virtual int RemoveINObject(ZYLISpecObject* iInput);
  // The same with an attribute as input.
  virtual int AddINAttribute(ZYLSpecAttribute* iInput);
  virtual int RemoveINAttribute(ZYLSpecAttribute* iInput);

  ZYLSpecObject* GetSpecObject() const;
};

#endif
