/*
 * Keeps the objects made for one imported element and, if the frame dies still holding them,
 * removes them along with the results recorded in the shared mapping since the frame was made. A
 * call to Release before that leaves the destructor nothing to undo. The free functions fetch the
 * factory, trace an element's name and record messages, raising an error where the element cannot
 * go on.
 */
#include "ZYLPartCreationFrame.h"

#include <utility>
#include <vector>

#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLKRNError.h"
#include "ZYLKRNObject.h"
#include "ZYLPartError.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTrace.h"

ZYLPartCreationFrame::ZYLPartCreationFrame(ZYLGeoFactory* iFactory)
    : _factory(iFactory), _results(StaticMapping().MarkResults()) {}

ZYLPartCreationFrame::~ZYLPartCreationFrame() {
  // A released or never filled frame leaves the mapping's records alone too.
  if (!_list || _list->Size() == 0) return;
  RemoveFrom(_factory, _list.get(), 1);
  // The records of what was made go with it; a status recorded for an
  // element without an object (a refusal) stays.
  ZYLExchangeMapping& mapping = StaticMapping();
  try {
    // The refusals are copied out before RemoveResults, because results refers to the mapping's
    // own list, which that call shortens.
    std::vector<std::pair<ZYLBaseUnknown_var, int>> refusals;
    const std::vector<ZYLExchangeResult>& results = mapping.GetResults();
    for (size_t i = _results; i < results.size(); ++i)
      if (results[i]._objectTag == 0) refusals.emplace_back(results[i]._element, results[i]._status);
    mapping.RemoveResults(_results);
    for (const auto& [element, status] : refusals) mapping.PutResult(element, NULL_var, status);
  } catch (...) {
    // If the copy or a PutResult fails, the records still go, at the price of the refusals, and
    // that error does not leave the destructor.
    mapping.RemoveResults(_results);
  }
}

void ZYLPartCreationFrame::Append(ZYLBaseUnknown* iObject) {
  if (!iObject) return;
  if (!_list) _list = std::make_unique<ZYLListValZYLBaseUnknown_var>();
  _list->Append(ZYLBaseUnknown_var(iObject));
}

void ZYLPartCreationFrame::RemoveFrom(ZYLGeoFactory* iFactory, ZYLListValZYLBaseUnknown_var* iList,
                                      int iFirst) {
  if (!iFactory || !iList) return;
  // Last to first, so that an object goes before those appended ahead of it, which it may be built
  // on. The test i >= 1 covers an iFirst of 0 or less, positions being 1-based.
  for (int i = iList->Size(); i >= iFirst && i >= 1; --i) {
    ZYLBaseUnknown* object = (*iList)[i].Get();
    const ZYLKRNObject* made = ZYLKRNObject::FromInterface(object);
    if (!made || made->IsDeleted()) continue;
    // The handler goes first: the removal frees the object.
    iList->Replace(i, NULL_var);
    try {
      iFactory->Remove(object);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
    }
  }
}

bool ZYLPartIsFactoryRefusal(const ZYLError* iError) {
  return iError && iError->IsAKindOf("ZYLKRNError") && iError->GetId() == ZYLKRNError::InvalidInput;
}

ZYLGeoFactory* ZYLPartRequireFactory(ZYLPartInterface* iPart) {
  ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
  if (factory) return factory;
  // The message needs a holder, the error does not: the caller never gets a null factory back.
  if (ZYLExchangeErr* messages = GetExchangeErr()) messages->PutMsg(ZYLPartImportCatalog, "ZYLPartImported.Error.GeomFact");
  ZYLPartThrow();
}

void ZYLPartTraceName(const ZYLBaseUnknown_var& iElement, int iLevel, const char* iFormat) {
  ZYLIExchangeProperty_var property(iElement.Get());
  if (!property) return;
  std::unique_ptr<char[]> name(property->GetLabel());
  if (!name) name.reset(property->GetName());
  if (name) ZYLPartTracePrint(iLevel, iFormat, name.get());
}

void ZYLPartMessage(const ZYLBaseUnknown_var& iElement, const char* iKey) {
  if (ZYLExchangeErr* messages = GetExchangeErr())
    messages->PutMsgPard(ZYLIExchangeProperty_var(iElement.Get()), ZYLPartImportCatalog, iKey);
}

void ZYLPartRefuse(const ZYLBaseUnknown_var& iElement, const char* iKey) {
  ZYLPartMessage(iElement, iKey);
  ZYLPartThrow();
}
