/*
 * Chooses the constructor that imports an incoming element and keeps the log of results. Construct
 * tests the registered interfaces against the element in the order they were added. PutResult
 * appends to two parallel vectors and a map, which together chain the records of each element, so
 * that its last status is found directly and recent records can be undone. The three containers
 * must change together.
 */
#include "ZYLExchangeMapping.h"

#include "ZYLIExchangeTopology.h"
#include "ZYLKRNObject.h"

#include <algorithm>
#include <utility>

ZYLExchangeInstanceConstructor::ZYLExchangeInstanceConstructor(const IID& iInterface, ZYLExchangeCreator iCreator)
    : _interface(iInterface), _creator(iCreator) {}

ZYLIExchangeElement_var ZYLExchangeInstanceConstructor::Create() const {
  return _creator ? _creator() : ZYLIExchangeElement_var();
}

ZYLExchangeMapping::~ZYLExchangeMapping() = default;

void ZYLExchangeMapping::Add(ZYLExchangeInstanceConstructor* iConstructor) {
  if (iConstructor) _constructors.emplace_back(iConstructor);
}

namespace {
// The largest size_t, which no record position can reach.
constexpr size_t kNoResult = static_cast<size_t>(-1);

bool ZYLExchangeMappingIsBSpline(const IID& iIID) {
  return iIID == IID_ZYLIExchangeBSplineCurve || iIID == IID_ZYLIExchangeBSplineSurface;
}
// A successful query hands over a counted reference; it is released at once because only the yes
// or no matters.
bool ZYLExchangeMappingAnswers(ZYLBaseUnknown* iElement, const IID& iIID) {
  void* out = nullptr;
  if (FAILED(iElement->QueryInterface(iIID, &out)) || !out) return false;
  static_cast<ZYLBaseUnknown*>(out)->Release();
  return true;
}
// Handlers of one element share its implementation.
const ZYLBaseUnknown* ZYLExchangeMappingKey(const ZYLBaseUnknown_var& iElement) {
  const ZYLBaseUnknown* impl = iElement->GetImpl(0);
  return impl ? impl : iElement.Get();
}
}  // namespace

ZYLIExchangeElement_var ZYLExchangeMapping::Construct(const ZYLBaseUnknown_var& iElement) const {
  if (!iElement) return {};
  // Two passes over the same entries: with a B-spline curve entry added before a circle entry, an
  // element answering both is skipped by the first and made by the second.
  for (const bool bsplinePass : {false, true}) {
    for (const auto& c : _constructors) {
      if (ZYLExchangeMappingIsBSpline(c->GetInterface()) != bsplinePass) continue;
      if (ZYLExchangeMappingAnswers(iElement.Get(), c->GetInterface())) return c->Create();
    }
  }
  return {};
}

ZYLIExchangeElement_var ZYLExchangeMapping::Construct(const IID& iInterface) const {
  for (const auto& c : _constructors)
    if (c->GetInterface() == iInterface) return c->Create();
  return {};
}

uint32_t ZYLExchangeTagOf(const ZYLBaseUnknown_var& iObject) {
  if (!iObject) return 0;
  // The modeler object's tag wins; the property tag is read only for other objects.
  if (const ZYLKRNObject* object = ZYLKRNObject::FromInterface(iObject.Get())) return object->GetPersistentTag();
  ZYLIExchangeProperty_var property(iObject.Get());
  int tag = 0;
  if (property && SUCCEEDED(property->GetTag(tag))) return static_cast<uint32_t>(tag);
  return 0;
}

void ZYLExchangeMapping::PutResult(const ZYLBaseUnknown_var& iElement, const ZYLBaseUnknown_var& iObject,
                                   int iStatus) {
  ZYLExchangeResult r;
  r._element = iElement;
  r._elementTag = static_cast<int>(ZYLExchangeTagOf(iElement));
  r._objectTag = ZYLExchangeTagOf(iObject);
  r._status = iStatus;
  size_t previous = kNoResult;
  if (iElement) {
    // The size before the append is the new record's position. For elements A, B, A the third call
    // finds A at 0, moves it to 2 and keeps 0 as its previous position.
    const auto [at, made] = _lastResult.try_emplace(ZYLExchangeMappingKey(iElement), _results.size());
    if (!made) previous = std::exchange(at->second, _results.size());
  }
  _previousResult.push_back(previous);
  _results.push_back(std::move(r));
}

int ZYLExchangeMapping::GetSpecialStatus(const ZYLBaseUnknown_var& iElement) const {
  if (!iElement) return 0;
  const auto found = _lastResult.find(ZYLExchangeMappingKey(iElement));
  return found == _lastResult.end() ? 0 : _results[found->second]._status;
}

void ZYLExchangeMapping::RemoveResults() {
  _results.clear();
  _previousResult.clear();
  _lastResult.clear();
}

// Undoing A, B, A to mark 1 first puts A back at position 0, then erases B, leaving one record.
void ZYLExchangeMapping::RemoveResults(size_t iMark) {
  // Latest first, so each element ends at its last record before the mark.
  for (size_t i = _results.size(); i > iMark; --i) {
    const ZYLExchangeResult& r = _results[i - 1];
    if (r._element) {
      const ZYLBaseUnknown* key = ZYLExchangeMappingKey(r._element);
      if (_previousResult[i - 1] == kNoResult)
        _lastResult.erase(key);
      else
        _lastResult[key] = _previousResult[i - 1];
    }
    // Popped only now, because r refers to this record and its handler holds the element whose key
    // was just used.
    _results.pop_back();
    _previousResult.pop_back();
  }
}

void ZYLExchangeMapping::Clear() {
  _constructors.clear();
  RemoveResults();
}

ZYLExchangeMapping& StaticMapping() {
  static ZYLExchangeMapping mapping;
  return mapping;
}
