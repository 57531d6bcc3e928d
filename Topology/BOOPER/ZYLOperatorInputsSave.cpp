// The debug hooks of the operator's operations (see the header).
#include "ZYLOperatorInputsSave.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCX_NKRNImpl.h"
#include "ZYLKRNDebug.h"

namespace {

const char* const OperatorInputsNoText = "";

// The dump implementation when the hook of that name is on, else null;
// the operation then becomes the current operator, whose name the dump
// carries.
ZYLCX_NKRNImpl* OperatorInputsSaver(const char* name) {
  if (!ZYLCX_NKRN::FindDebug(name)) return nullptr;
  auto* saver = dynamic_cast<ZYLCX_NKRNImpl*>(ZYLCX_NKRN::GetInstalled());
  if (saver) ZYLCX_NKRN::SetOperatorName(name);
  return saver;
}

ZYLKRNObject* OperatorInputsObject(ZYLBody* body) {
  return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
}

}  // namespace

void ZYLOperatorSaveInputs(const char* name, ZYLKRNObject* first, ZYLKRNObject* second) {
  if (ZYLCX_NKRNImpl* saver = OperatorInputsSaver(name)) saver->Save(first, second, OperatorInputsNoText, nullptr);
}

void ZYLOperatorSaveInputs(const char* name, ZYLBody* first, ZYLBody* second) {
  if (!OperatorInputsSaver(name)) return;
  ZYLOperatorSaveInputs(name, OperatorInputsObject(first), OperatorInputsObject(second));
}

void ZYLOperatorSaveInputs(const char* name, const std::vector<ZYLBody*>& bodies) {
  ZYLCX_NKRNImpl* saver = OperatorInputsSaver(name);
  if (!saver) return;
  std::vector<ZYLKRNObject*> objects;
  objects.reserve(bodies.size());
  for (ZYLBody* body : bodies)
    if (ZYLKRNObject* object = OperatorInputsObject(body)) objects.push_back(object);
  saver->Save(objects, OperatorInputsNoText, nullptr);
}
