/*
 * Runs the fault tests on one feature and carries out the one repair it knows. DetectAllRules and
 * DetectSpecificRules both go through RunTest, which makes a rule for the code and hands it to the
 * report's CheckAndRecord; the report keeps the rule only when it finds a fault. During the clean,
 * the report calls Clean here, which reads the current code back from the report to decide whether
 * to act.
 */
#include "ZYLCheckFeature.h"

#include "ZYLCheckReport.h"
#include "ZYLCheckRules.h"
#include "ZYLICheckObject.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkTables.h"
#include "ZYLSpecCheckFaults.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLCheckFeature, ZYLBaseUnknown, ZYLCodeExtension, "ZYLSpecObject", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICheckObject, ZYLCheckFeature);
ZYLBindInterface(ZYLICleanObject, ZYLCheckFeature);

namespace {
constexpr const char* kFeatureCodes[] = {"AGG_1", "AGG_2", "BRO_1", "HIE_1", "HIE_2"};
// The order of DetectAllRules.
constexpr const char* kRunOrder[] = {"AGG_1", "BRO_1", "HIE_1", "HIE_2", "AGG_2"};
}  // namespace

// Null when the implementation is not a ZYLSpecObject, so the result is tested before use; RunTest
// makes that test on behalf of TestOwnerOfComponents.
ZYLSpecObject* ZYLCheckFeature::Feature() const {
  ZYLBaseUnknown* impl = const_cast<ZYLCheckFeature*>(this)->GetImpl(0);
  return dynamic_cast<ZYLSpecObject*>(impl);
}

ZYLListValZYLUnicodeString* ZYLCheckFeature::GetCheckRules() {
  auto* codes = new ZYLListValZYLUnicodeString;
  for (const char* code : kFeatureCodes) codes->Append(ZYLUnicodeString(code));
  return codes;
}

ZYLListValZYLUnicodeString* ZYLCheckFeature::GetCleanRules() {
  auto* codes = new ZYLListValZYLUnicodeString;
  codes->Append(ZYLUnicodeString("AGG_1"));
  return codes;
}

HRESULT ZYLCheckFeature::DetectAllRules(ZYLCheckReport* iReport) {
  ZYLSpecObject* feature = Feature();
  if (!feature || !iReport) return S_OK;
  ZYLIDocLinkManager_var manager(iReport->GetLinkManager());
  // The counts serve the document's DOC_4 comparison, so they belong to a whole check;
  // DetectSpecificRules adds none.
  if (manager && feature->IsAKindOf("ZYLSpecNamed"))
    CountLinksOnObject(feature, manager.Get(), *iReport->GetCounter(), ZYLSpecTrackedLinkIndex());
  for (const char* code : kRunOrder) RunTest(ZYLUnicodeString(code), iReport);
  return S_OK;
}

HRESULT ZYLCheckFeature::DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport) {
  if (!iReport) return S_OK;
  for (const ZYLUnicodeString& code : iCodes) RunTest(code, iReport);
  return S_OK;
}

int ZYLCheckFeature::RunTest(const ZYLUnicodeString& iCode, ZYLCheckReport* iReport) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  const std::string code = iCode.ConvertToChar();
  if (code == "AGG_1") {
    // The report records this extension, not the feature, and LaunchClean later asks the recorded
    // object for ZYLICleanObject.
    iReport->CheckAndRecord(new ZYLComponentKnownRule, this, nullptr);
  } else if (code == "BRO_1") {
    iReport->CheckAndRecord(new ZYLInstanceKnownRule, this, nullptr);
  } else if (code == "HIE_1" || code == "HIE_2") {
    ZYLSpecObject* startup = ZYLCheckStartUpOf(feature);
    // The code is known although its test is skipped, hence 1 and not 0.
    if (!startup) return 1;
    ZYLCheckRule* rule = code == "HIE_1" ? static_cast<ZYLCheckRule*>(new ZYLReferenceHierarchyRule)
                                         : static_cast<ZYLCheckRule*>(new ZYLStartUpTypeRule);
    iReport->CheckAndRecord(rule, this, startup);
  } else if (code == "AGG_2") {
    TestOwnerOfComponents(iReport);
  } else {
    return 0;
  }
  return 1;
}

void ZYLCheckFeature::TestOwnerOfComponents(ZYLCheckReport* iReport) {
  ZYLSpecObject* feature = Feature();
  ZYLListPtrZYLSpecAttribute keys;
  feature->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    if (!key) continue;
    if (key->GetType() == tk_component) {
      if (ZYLSpecObject* component = feature->GetSpecObject(key))
        iReport->CheckAndRecord(new ZYLOwnerKnownRule, this, component);
    } else if (key->GetType() == tk_list && key->GetListType() == tk_component) {
      const int size = feature->GetListSize(key);
      // List positions start at 1. Each component needs its own rule, since the report keeps or
      // deletes the one it gets: a single component plus a list of three make four rules and up to
      // four findings.
      for (int i = 1; i <= size; ++i)
        if (ZYLSpecObject* component = feature->GetSpecObject(key, i))
          iReport->CheckAndRecord(new ZYLOwnerKnownRule, this, component);
    }
  }
}

HRESULT ZYLCheckFeature::Clean(ZYLCheckReport* iReport) {
  ZYLSpecObject* feature = Feature();
  if (!feature || !iReport || !(iReport->GetCurrentCode() == ZYLUnicodeString("AGG_1"))) return S_OK;
  // The name is read while the feature still exists. The finished line reads "Rule : 1 (AGG_1) =>
  // Pad is removed", with two spaces because both parts bring one.
  iReport->AddCleanMessage(ZYLUnicodeString(" ") + feature->GetName() + ZYLUnicodeString(" is removed"));
  feature->SetFather(nullptr);
  if (LifeCycleObject_var life{static_cast<ZYLBaseUnknown*>(feature)}) life->remove(0);
  return S_OK;
}
