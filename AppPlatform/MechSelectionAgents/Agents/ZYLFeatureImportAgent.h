// The feature import agent: a path agent that also keeps the featurization
// the command asks of the picked element (the mode, such as
// MfNoFeaturization, and a context element) for the command to apply; the
// agent itself hands out the picked element as it is.
//
// Priority: a command that waits for one of several agents of a state gives
// it the behaviour word ZYLFeatureImportAwaited (1) and the others
// ZYLFeatureImportSecondary (2); a secondary agent leaves a pick to an
// armed awaited agent of the same state that takes it too.
//
// Lifetime: the context is held by the agent.
#ifndef ZYLFeatureImportAgent_h
#define ZYLFeatureImportAgent_h

#include "ZYLPathElementAgent.h"

inline constexpr ZYLDlgEngBehavior ZYLFeatureImportAwaited = 1;
inline constexpr ZYLDlgEngBehavior ZYLFeatureImportSecondary = 2;

class ZYLFeatureImportAgent : public ZYLPathElementAgent {
  ZYLDeclareClass;

 public:
  ZYLFeatureImportAgent(const ZYLString& iName = ZYLString(), const char* iElementType = nullptr,
                        ZYLDlgEngBehavior iBehavior = 0, int iFeaturizationMode = 0,
                        ZYLBaseUnknown* iContext = nullptr, int iOption = 0);
  ~ZYLFeatureImportAgent() override;
  int GetFeaturizationMode() const { return _featurization; }
  void SetFeaturizationMode(int iMode) { _featurization = iMode; }
  ZYLBaseUnknown* GetContext() const { return _context.Get(); }
  void SetContext(ZYLBaseUnknown* iContext) { _context = iContext; }
  int GetOption() const { return _option; }
  int OfferObject(ZYLBaseUnknown* iObject, ZYLAcquisitionKind iKind) override;

 private:
  int _featurization;
  ZYLBaseUnknown_var _context;
  int _option;
};

#endif
