// The feature import agent: a path agent that also keeps the featurization
// the command asks of the picked element (the mode, such as
// MfNoFeaturization, and a context element) for the command to apply; the
// agent itself hands out the picked element as it is.
//
// Lifetime: the context is held by the agent.
#ifndef ZYLFeatureImportAgent_h
#define ZYLFeatureImportAgent_h

#include "ZYLPathElementAgent.h"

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

 private:
  int _featurization;
  ZYLBaseUnknown_var _context;
  int _option;
};

#endif
