/*
 * Records dimensions in memory by handle and holds the slot geometry of a single dimension. Open
 * creates an entry that the add, remove and close calls then look up by handle. Closing only
 * clears the entry's open flag, so GetDimensions and RemoveParameter, which search by feature
 * name, still reach closed entries. ZYLMfDimConstraintOf is independent of that store and searches
 * a feature's descendants instead.
 */
#include "ZYLMfDimensions.h"

#include <cstddef>

#include "ZYLCkeParm.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"

ZYLDefineInterface(ZYLIDimVisualization, {0x5b2e7c41, 0x93d0, 0x4a6f, {0xa1, 0x3c, 0x77, 0x0e, 0x52, 0xd9, 0x18, 0x64}});
ZYLDefineInterface(ZYLIDimCst, {0x7d41a9e2, 0x3c5b, 0x4f18, {0x9e, 0x02, 0xb4, 0x6a, 0x1d, 0x87, 0x3f, 0xc5}});

int ZYLDimLiteProvider::Open(const std::string& iFeature) {
  // Handles come from a counter and are not reused, so a closed handle never comes to mean another
  // entry. Opening one feature twice gives two separate entries.
  const int handle = _next++;
  _entries[handle].feature = iFeature;
  return handle;
}

int ZYLDimLiteProvider::AddDimension(int iHandle, const ZYLDimSolution& iDimension) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open) return 0;
  it->second.dimensions.push_back(iDimension);
  // The new size is also the 1-based index of the dimension just added: the third one added
  // answers 3.
  return static_cast<int>(it->second.dimensions.size());
}

int ZYLDimLiteProvider::RemoveDimension(int iHandle, int iIndex) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open || iIndex < 1 ||
      iIndex > static_cast<int>(it->second.dimensions.size()))
    return 0;
  // Later dimensions move down by one: with three recorded, removing index 1 turns the former 2
  // and 3 into 1 and 2. Indexes kept from AddDimension are then stale.
  it->second.dimensions.erase(it->second.dimensions.begin() + (iIndex - 1));
  return 1;
}

int ZYLDimLiteProvider::Close(int iHandle) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open) return 0;
  it->second.open = false;
  return 1;
}

std::vector<ZYLDimSolution> ZYLDimLiteProvider::GetDimensions(const std::string& iFeature) const {
  std::vector<ZYLDimSolution> all;
  // The map runs in ascending handle order, so dimensions come out in the order their entries were
  // opened, then in the order added.
  for (const auto& [handle, entry] : _entries)
    if (entry.feature == iFeature) all.insert(all.end(), entry.dimensions.begin(), entry.dimensions.end());
  return all;
}

int ZYLIDimProvider::CreateParameter(int iHandle, ZYLCkeParm* iParameter, int iKind) {
  if (!iParameter) return 0;
  // The value is copied now; a later change of the parameter does not reach the recorded
  // dimension.
  return AddDimension(iHandle, ZYLDimSolution{iParameter->GetName(), iKind, iParameter->GetValueStored()});
}

int ZYLIDimProvider::RemoveParameter(const std::string&, const std::string&) { return 0; }

int ZYLDimLiteProvider::RemoveParameter(const std::string& iFeature, const std::string& iParameter) {
  int removed = 0;
  for (auto& [handle, entry] : _entries) {
    // The open flag is not tested here, unlike in RemoveDimension, so dimensions under closed
    // handles are withdrawn too.
    if (entry.feature != iFeature) continue;
    auto& dimensions = entry.dimensions;
    const auto before = dimensions.size();
    std::erase_if(dimensions, [&](const ZYLDimSolution& iDimension) { return iDimension.parameter == iParameter; });
    removed += static_cast<int>(before - dimensions.size());
  }
  return removed;
}

int ZYLDimLiteProvider::OpenCount() const {
  int open = 0;
  for (const auto& [handle, entry] : _entries) open += entry.open ? 1 : 0;
  return open;
}

int ZYLDimLiteProvider::IsOpen(int iHandle) const {
  const auto it = _entries.find(iHandle);
  return it != _entries.end() && it->second.open ? 1 : 0;
}

namespace {

// Must pass before a slot is turned into an index: slot 0 would give -1, which the cast to size_t
// makes a huge index.
bool ZYLMfDimensionsInSlots(int iSlot) { return iSlot >= 1 && iSlot <= ZYLDimMath::MaxSlots; }

}  // namespace

int ZYLDimMath::SetPoint(int iSlot, const ZYLMathPoint& iPoint) {
  if (!ZYLMfDimensionsInSlots(iSlot)) return 0;
  _points[static_cast<std::size_t>(iSlot - 1)] = iPoint;
  _hasPoint[static_cast<std::size_t>(iSlot - 1)] = true;
  return 1;
}

int ZYLDimMath::SetDirection(int iSlot, const ZYLMathVector& iDirection) {
  if (!ZYLMfDimensionsInSlots(iSlot)) return 0;
  _directions[static_cast<std::size_t>(iSlot - 1)] = iDirection;
  _hasDirection[static_cast<std::size_t>(iSlot - 1)] = true;
  return 1;
}

int ZYLDimMath::GetPoint(int iSlot, ZYLMathPoint& oPoint) const {
  // The flag tells a slot never set from one set to the origin.
  if (!ZYLMfDimensionsInSlots(iSlot) || !_hasPoint[static_cast<std::size_t>(iSlot - 1)]) return 0;
  oPoint = _points[static_cast<std::size_t>(iSlot - 1)];
  return 1;
}

int ZYLDimMath::GetDirection(int iSlot, ZYLMathVector& oDirection) const {
  if (!ZYLMfDimensionsInSlots(iSlot) || !_hasDirection[static_cast<std::size_t>(iSlot - 1)]) return 0;
  oDirection = _directions[static_cast<std::size_t>(iSlot - 1)];
  return 1;
}

void ZYLDimMath::SetElements(const ZYLBaseUnknown_var& iConstraint, const ZYLBaseUnknown_var& iFirst,
                             const ZYLBaseUnknown_var& iSecond, const ZYLBaseUnknown_var& iThird) {
  _constraint = iConstraint;
  _elements = {iFirst, iSecond, iThird};
}

ZYLBaseUnknown_var ZYLDimMath::GetElement(int iIndex) const {
  return iIndex >= 1 && iIndex <= MaxElements ? _elements[static_cast<std::size_t>(iIndex - 1)] : ZYLBaseUnknown_var();
}

ZYLIDimCst_var ZYLMfDimConstraintOf(ZYLSpecObject* iFeature, const ZYLICkeParm_var& iParameter) {
  if (!iFeature || !iParameter) return ZYLIDimCst_var();
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLMfListDescendants(iFeature, "ZYLIDimCst", children);
  for (int i = 1; i <= children.Size(); ++i) {
    ZYLIDimCst_var constraint(children[i].Get());
    const ZYLICkeParm_var shown = constraint ? constraint->GetParameter() : ZYLICkeParm_var();
    // Compares the underlying parameters, since two handlers may differ and still stand for the
    // same one. Descendants that show no parameter are passed over.
    if (shown && shown->GetParm() == iParameter->GetParm()) return constraint;
  }
  return ZYLIDimCst_var();
}
