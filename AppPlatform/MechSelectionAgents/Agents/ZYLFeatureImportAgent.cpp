#include "ZYLFeatureImportAgent.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLFeatureImportAgent, ZYLPathElementAgent, ZYLImplementation, "ZYLNull", "MechSelectionAgents");

ZYLFeatureImportAgent::ZYLFeatureImportAgent(const ZYLString& iName, const char* iElementType,
                                             ZYLDlgEngBehavior iBehavior, int iFeaturizationMode,
                                             ZYLBaseUnknown* iContext, int iOption)
    : ZYLPathElementAgent(iName, iElementType, iBehavior),
      _featurization(iFeaturizationMode),
      _context(iContext),
      _option(iOption) {}

ZYLFeatureImportAgent::~ZYLFeatureImportAgent() = default;
