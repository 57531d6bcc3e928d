/*
 * Stands in for a feature's behaviour with null lists and an update that reports success. The
 * three list methods first go through TraceNull, so a caller gets no list to walk. Update and
 * IsUpToDate share one side effect on the feature and skip it when there is none.
 */
#include "ZYLSpecBrokenExt.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLSpecBrokenExt, ZYLSpecObjectExt, ZYLDataExtension, "ZYLSpecObject_Broken", "FeatureModeler");
ZYLBindInterface(ZYLISpecObject, ZYLSpecBrokenExt);
ZYLBindInterface(ZYLINavigateObject, ZYLSpecBrokenExt);

ZYLSpecBrokenExt::ZYLSpecBrokenExt() = default;
ZYLSpecBrokenExt::~ZYLSpecBrokenExt() = default;

void ZYLSpecBrokenExt::TraceNull(const char* iWhat) {
  // Tested first, so the name is not fetched or copied while the channel is off.
  if (!ZYLSpecTraceOn(ZYLSpecChannel::Links)) return;
  ZYLSpecObject* feature = GetSpecObject();
  const std::string name = feature ? feature->GetName().Std() : std::string();
  ZYLSpecTrace(ZYLSpecChannel::Links).TraPrint(1, " ZYLSpecBrokenExt::%s=NULL on %s\n", iWhat, name.c_str());
}

ZYLListValZYLBaseUnknown_var* ZYLSpecBrokenExt::ListAttributes() {
  TraceNull("ListAttributes");
  return nullptr;
}

ZYLListVal<ZYLISpecObject_var>* ZYLSpecBrokenExt::ListComponents() {
  TraceNull("ListComponents");
  return nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLSpecBrokenExt::GetChildren() {
  TraceNull("GetChildren");
  return nullptr;
}

int ZYLSpecBrokenExt::Update(ZYLBaseUnknown*) {
  if (ZYLSpecObject* feature = GetSpecObject()) feature->SetActiveUpdate(1);
  return 0;
}

// Not a pure query: each call sets active update again, even if Update never ran.
unsigned char ZYLSpecBrokenExt::IsUpToDate(ZYLBaseUnknown*) {
  if (ZYLSpecObject* feature = GetSpecObject()) feature->SetActiveUpdate(1);
  return 1;
}
