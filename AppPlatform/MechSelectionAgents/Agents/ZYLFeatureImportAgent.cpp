/*
 * Adds to the path agent a stored featurization request and a rule for yielding picks within a
 * state. The constructor only records the mode, context and option. OfferObject first looks
 * through the current state's agents for one that goes before this one, and otherwise leaves the
 * decision to the base class.
 */
#include "ZYLFeatureImportAgent.h"

#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"

ZYLImplementClass(ZYLFeatureImportAgent, ZYLPathElementAgent, ZYLImplementation, "ZYLNull", "MechSelectionAgents");

ZYLFeatureImportAgent::ZYLFeatureImportAgent(const ZYLString& iName, const char* iElementType,
                                             ZYLDlgEngBehavior iBehavior, int iFeaturizationMode,
                                             ZYLBaseUnknown* iContext, int iOption)
    : ZYLPathElementAgent(iName, iElementType, iBehavior),
      _featurization(iFeaturizationMode),
      _context(iContext),
      _option(iOption) {}

ZYLFeatureImportAgent::~ZYLFeatureImportAgent() = default;

int ZYLFeatureImportAgent::OfferObject(ZYLBaseUnknown* iObject, ZYLAcquisitionKind iKind) {
  // The behaviour is compared as a whole word, not as a bit: a word of 2 yields, 2 combined with
  // 0x40000 does not.
  if (GetBehavior() == ZYLFeatureImportSecondary)
    if (ZYLStateCommand* command = GetStateCommand(); command && command->GetCurrentState())
      if (auto* path = dynamic_cast<ZYLPathElement*>(iObject))
        for (ZYLCommand* other : command->GetCurrentState()->GetAgents()) {
          auto* awaited = dynamic_cast<ZYLFeatureImportAgent*>(other);
          if (awaited && awaited != this && awaited->GetBehavior() == ZYLFeatureImportAwaited && awaited->IsArmed() &&
              awaited->GetElementValue(path))
            return 0;
        }
  return ZYLPathElementAgent::OfferObject(iObject, iKind);
}
