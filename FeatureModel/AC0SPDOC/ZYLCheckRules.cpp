/*
 * Implements the rules that put one fault each into words. A rule goes from the check extension it
 * is given to the implementation behind it, asks a fault test about that object, and on a fault
 * passes its message to Found, whose E_FAIL makes the report keep the rule. The constructors come
 * from one macro table, so code, severity and fixable flag of a rule are changed there. Besides
 * its message a rule keeps no result of the test.
 */
#include "ZYLCheckRules.h"

#include "ZYLBinaryNames.h"
#include "ZYLCheckReport.h"
#include "ZYLDocument.h"
#include "ZYLILinkTables.h"
#include "ZYLLinkCounters.h"
#include "ZYLSpecCheckFaults.h"
#include "ZYLSpecObject.h"

#include <string>

namespace {

// Null passes through, and dynamic_cast of null is null, so CheckRulesFeatureOf gives null alike
// for no object, no implementation and an implementation of another type.
ZYLBaseUnknown* ImplOf(ZYLBaseUnknown* iObject) { return iObject ? iObject->GetImpl(0) : nullptr; }
ZYLSpecObject* CheckRulesFeatureOf(ZYLBaseUnknown* iObject) { return dynamic_cast<ZYLSpecObject*>(ImplOf(iObject)); }
std::string Name(const ZYLSpecRoot* iObject) { return iObject->GetName().ConvertToChar(); }
std::string Class(const ZYLBaseUnknown* iObject) { return iObject->IsA(); }

// Setting the message and answering E_FAIL in one place keeps a reported fault from going out
// without its text.
HRESULT Found(ZYLCheckRule& ioRule, const std::string& iMessage) {
  ioRule.SetErrorMessage(ZYLUnicodeString(iMessage.c_str()));
  return E_FAIL;
}


}  // namespace

// The fields are members of the base class, which a derived constructor cannot name in its
// initializer list, so they are assigned in the body.
#define ZYLCheckRuleSetting(Cls, Code, Severity, Fixable) \
  Cls::Cls() {                                            \
    _ruleCode = ZYLUnicodeString(Code);                   \
    _codeLevel = 0;                                       \
    _severity = Severity;                                 \
    _fixable = Fixable;                                   \
  }
// Arguments are class, code, severity and fixable flag. A flag of 1 makes LaunchClean call Clean
// on the object, so it needs a matching repair there: AGG_1 has one in ZYLCheckFeature::Clean.
ZYLCheckRuleSetting(ZYLRootContainerRule, "DOC_0", ZYLCheckSevere, 0)
ZYLCheckRuleSetting(ZYLLinkCounterRule, "DOC_4", ZYLCheckMinor, 1)
ZYLCheckRuleSetting(ZYLComponentKnownRule, "AGG_1", ZYLCheckSevere, 1)
ZYLCheckRuleSetting(ZYLOwnerKnownRule, "AGG_2", ZYLCheckSevere, 0)
ZYLCheckRuleSetting(ZYLInstanceKnownRule, "BRO_1", ZYLCheckSevere, 0)
ZYLCheckRuleSetting(ZYLReferenceHierarchyRule, "HIE_1", ZYLCheckSevere, 0)
ZYLCheckRuleSetting(ZYLStartUpTypeRule, "HIE_2", ZYLCheckSevere, 0)
#undef ZYLCheckRuleSetting

HRESULT ZYLRootContainerRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown*) {
  auto* document = dynamic_cast<ZYLDocument*>(ImplOf(iObject));
  if (!document) return S_OK;
  // Only the existence of a root container matters; the reference obtained by asking is given back
  // at once.
  if (ZYLBaseUnknown* root = document->GetRootContainer("ZYLIContainer")) {
    root->Release();
    return S_OK;
  }
  return Found(*this, std::string("The document ") + document->displayName().ConvertToChar() +
                          " has no root container.");
}

HRESULT ZYLLinkCounterRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) {
  auto* document = dynamic_cast<ZYLDocument*>(ImplOf(iObject));
  auto* report = dynamic_cast<ZYLCheckReport*>(iContext);
  if (!document || !report) return E_FAIL;
  ZYLRawCollint listed;
  ZYLSetLinksCounters(document, *report->GetCounter(), &listed, 1);
  // listed holds the link indexes whose counters disagree; none means that the counts and the link
  // table match.
  if (listed.Size() == 0) return S_OK;
  ZYLIDocLinkManager_var manager(report->GetLinkManager());
  std::string message;
  for (int i = 1; i <= listed.Size(); ++i) {
    // This text stays when the report has no link manager or the manager finds no name for the
    // index, so each listed index still gets its line.
    std::string file = "...UNKNOWN...";
    _SEQUENCE_octet root;
    if (manager && SUCCEEDED(manager->GetRootNameFromIndex(listed[i], root)))
      file = GetFileFromName_B(root).ConvertToChar();
    // Further lines are indented by 20 spaces, the length of "Rule : 1 (DOC_4) => ", so they stand
    // under the first one in the report. From finding 10 on, the prefix is one character longer.
    if (i > 1) message += "\n" + std::string(20, ' ');
    message += "Inconsistent counter on pointed document " + file;
  }
  return Found(*this, message);
}

HRESULT ZYLComponentKnownRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown*) {
  ZYLSpecObject* feature = CheckRulesFeatureOf(iObject);
  // The test answers the father that lacks the feature, or null without a fault, so the result
  // serves both as verdict and as a name for the message.
  ZYLSpecObject* father = ZYLCheckComponentUnknown(feature);
  if (!father) return S_OK;
  return Found(*this, "The object " + Name(father) + " of type " + Class(father) +
                          " doesn't know its component:" + Name(feature));
}

HRESULT ZYLOwnerKnownRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) {
  ZYLSpecObject* owner = CheckRulesFeatureOf(iObject);
  ZYLSpecObject* component = CheckRulesFeatureOf(iContext);
  // The owner is the object under test and the component its context, while the message starts
  // with the component, which is the side that lacks the link.
  if (!ZYLCheckOwnerUnknown(owner, component)) return S_OK;
  return Found(*this, "The object " + Name(component) + " of type " + Class(component) +
                          " doesn't know its owner:" + Name(owner));
}

HRESULT ZYLInstanceKnownRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown*) {
  ZYLSpecObject* feature = CheckRulesFeatureOf(iObject);
  ZYLSpecObject* reference = ZYLCheckInstanceUnknown(feature);
  if (!reference) return S_OK;
  return Found(*this, "The object " + Name(reference) + " of type " + Class(reference) +
                          " doesn't know its instance:" + Name(feature));
}

HRESULT ZYLReferenceHierarchyRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) {
  ZYLSpecObject* feature = CheckRulesFeatureOf(iObject);
  ZYLSpecObject* startup = CheckRulesFeatureOf(iContext);
  ZYLSpecObject* reference = ZYLCheckHierarchyReference(feature);
  // The startup is compared with the reference of the feature, yet the message names the feature
  // and its reference, not the startup.
  if (!feature || !startup || !ZYLCheckHierarchyMismatch(startup, reference)) return S_OK;
  return Found(*this, "Mismatched Hierarchy between Instance " + Name(feature) + " of type " + Class(feature) +
                          " and Its Reference " + Name(reference) + " of type " + Class(reference));
}

HRESULT ZYLStartUpTypeRule::CheckObject(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext) {
  ZYLSpecObject* feature = CheckRulesFeatureOf(iObject);
  ZYLSpecObject* startup = CheckRulesFeatureOf(iContext);
  // Here, unlike in HIE_1, the feature itself is compared with the startup, and the message names
  // both.
  if (!ZYLCheckTypeMismatch(feature, startup)) return S_OK;
  return Found(*this, "Mismatched type between MetaObjects of Instance " + Name(feature) + " of type " +
                          Class(feature) + " and Its StartUp " + Name(startup) + " of type " + Class(startup));
}
