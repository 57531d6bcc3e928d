#include "ZYLSO.h"

#include "ZYLMetaClass.h"

#include <functional>

ZYLImplementClass(ZYLSO, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLHSO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLPSO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");
ZYLImplementClass(ZYLISO, ZYLSO, ZYLImplementation, "ZYLNull", "VisualReps");

ZYLSO::ZYLSO(int) {}
ZYLSO::~ZYLSO() = default;

size_t ZYLSO::KeyOf(ZYLBaseUnknown* iObject) {
  if (auto* path = dynamic_cast<ZYLPathElement*>(iObject)) {
    size_t key = 0x9e3779b97f4a7c15ull;
    for (int i = 1; i <= path->GetSize(); ++i)
      key = (key ^ std::hash<const void*>()(path->GetElement(i)->GetImpl(0))) * 0x100000001b3ull;
    return key;
  }
  return std::hash<const void*>()(iObject->GetImpl(0));
}

bool ZYLSO::Same(ZYLBaseUnknown* a, ZYLBaseUnknown* b) {
  auto* pa = dynamic_cast<ZYLPathElement*>(a);
  auto* pb = dynamic_cast<ZYLPathElement*>(b);
  if (pa || pb) return pa && pb && pa->IsSamePath(*pb);
  return a == b || a->IsEqual(b);
}

ZYLSO::Members::iterator ZYLSO::Locate(ZYLBaseUnknown* iObject, size_t iKey) const {
  if (!iObject) return _members.end();
  auto range = _index.equal_range(iKey);
  for (auto it = range.first; it != range.second; ++it)
    if (Same(it->second->_object.Get(), iObject)) return it->second;
  return _members.end();
}

int ZYLSO::AddElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  const size_t key = KeyOf(iObject);
  if (Locate(iObject, key) != _members.end()) return 0;
  _members.push_back({ZYLBaseUnknown_var(iObject), key});
  _index.emplace(key, std::prev(_members.end()));
  _orderValid = false;
  return 1;
}

int ZYLSO::RemoveElement(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  auto member = Locate(iObject, KeyOf(iObject));
  if (member == _members.end()) return 0;
  auto range = _index.equal_range(member->_key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == member) {
      _index.erase(it);
      break;
    }
  ZYLBaseUnknown_var keep = member->_object;  // released after the set is consistent
  _members.erase(member);
  _orderValid = false;
  return 1;
}

void ZYLSO::Empty() {
  Members members;
  members.swap(_members);
  _index.clear();
  _order.clear();
  _orderValid = true;
}

ZYLBaseUnknown* ZYLSO::GetElement(int iPos) const {
  if (iPos < 1 || iPos > GetSize()) return nullptr;
  if (!_orderValid) {
    _order.clear();
    _order.reserve(_members.size());
    for (const auto& m : _members) _order.push_back(m._object.Get());
    _orderValid = true;
  }
  return _order[static_cast<size_t>(iPos - 1)];
}

ZYLBaseUnknown* ZYLSO::Find(ZYLBaseUnknown* iObject) const {
  if (!iObject) return nullptr;
  auto member = Locate(iObject, KeyOf(iObject));
  return member == _members.end() ? nullptr : member->_object.Get();
}

std::vector<ZYLBaseUnknown*> ZYLSO::GetMembers() const {
  std::vector<ZYLBaseUnknown*> out;
  out.reserve(_members.size());
  for (const auto& m : _members) out.push_back(m._object.Get());
  return out;
}

void ZYLHSO::AddElements(const ZYLSO& iSet) {
  for (ZYLBaseUnknown* member : iSet.GetMembers()) AddElement(member);
}
