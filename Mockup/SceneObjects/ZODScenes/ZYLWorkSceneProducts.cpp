#include "ZYLWorkSceneProducts.h"

#include "ZYLApplicationFrame.h"
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLIMovable.h"
#include "ZYLISelectMove3D.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecObject.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLProductServices.h"
#include "ZYLWorkSceneVisu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

ZYLImplementClass(ZYLWorkSceneProduct3DGeoVisu, ZYLAsmPart3DView, ZYLDataExtension, "ASMPRODUCT",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkScene3DGeoVisu, ZYLWorkSceneProduct3DGeoVisu);
ZYLImplementClass(ZYLWorkSceneMoveSelector, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLISelectMoveSelector, ZYLWorkSceneMoveSelector);
ZYLImplementClass(ZYLWorkSceneResetCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");

ZYLStateCommand* fctCreateZYLWorkSceneResetCmd() { return new ZYLWorkSceneResetCmd(); }
ZYLRegisterCreator(ZYLWorkSceneResetCmd);

namespace {

[[maybe_unused]] const HRESULT kWorkSceneProductsSecondType =
    ZYLWorkSceneProduct3DGeoVisu::MetaObject()->SetExtensionOf("PRODUCT");

// The flag the product's 3D view is built with.
constexpr int kWorkSceneProductsRepFlag = 1;
// The reset agent's behaviour words, in the order they are given.
constexpr ZYLDlgEngBehavior kWorkSceneProductsBehavior = 0x800800;
constexpr ZYLDlgEngBehavior kWorkSceneProductsMultiAcquisition = 0x40000;
// The mode the placements are read and written in.
constexpr int kWorkSceneProductsPositionMode = 1;
// Where a child's name key sits in its index entry, above its position.
constexpr int kWorkSceneProductsKeyShift = 32;
// The emptied indexes a thread keeps for the next lookups.
constexpr size_t kWorkSceneProductsSpareIndexes = 8;

// Sorts index entries (a name key above a position, appended in increasing
// position) as std::sort would, by key and then position: a stable pass
// per byte of the key, from the lowest, keeps the positions of one key in
// order. A counterpart of thousands of children is indexed in four linear
// passes instead of n log n comparisons of hashed keys, half of them
// mispredicted. ioScratch is room kept by the caller.
void WorkSceneProductsSortByKey(std::vector<uint64_t>& ioEntries, std::vector<uint64_t>& ioScratch) {
  constexpr int kDigitBits = 8;
  constexpr size_t kDigits = size_t{1} << kDigitBits;
  constexpr uint64_t kDigitMask = kDigits - 1;
  ioScratch.resize(ioEntries.size());
  for (int shift = kWorkSceneProductsKeyShift; shift < 64; shift += kDigitBits) {
    size_t counts[kDigits] = {};
    for (uint64_t entry : ioEntries) ++counts[(entry >> shift) & kDigitMask];
    // A byte that all keys share leaves the order as it is.
    if (counts[(ioEntries.front() >> shift) & kDigitMask] == ioEntries.size()) continue;
    size_t at = 0;
    for (size_t& count : counts) at += std::exchange(count, at);
    for (uint64_t entry : ioEntries) ioScratch[counts[(entry >> shift) & kDigitMask]++] = entry;
    ioEntries.swap(ioScratch);
  }
}

// The feature of a product's handle, or null.
ZYLSpecObject* WorkSceneProductsFeature(ZYLBaseUnknown* iProduct) {
  ZYLISpecObject_var feature(iProduct);
  return feature ? feature->GetSpecObject() : nullptr;
}

// The product's instance under the root product (the root product itself
// for a product without father), or null.
ZYLIProduct_var WorkSceneProductsTarget(const ZYLIProduct_var& iProduct, const ZYLIProduct_var& iRoot) {
  if (!iProduct || !iRoot) return ZYLIProduct_var();
  ZYLISpecObject_var feature(iProduct.Get());
  if (feature && !ZYLISpecObject_var(feature->GetFather(), ZYLAdopt)) return iRoot;
  return ZYLIProduct_var(iProduct->FindInstance(iRoot), ZYLAdopt);
}

}  // namespace

void ZYLWorkSceneCopyPosition(ZYLBaseUnknown* iFrom, ZYLBaseUnknown* iTo) {
  if (ZYLProduct* fromProduct = ZYLProduct::Of(iFrom))
    if (ZYLProduct* toProduct = ZYLProduct::Of(iTo)) {
      toProduct->SetPosition(fromProduct->GetPosition(ZYLIMovable_var(), nullptr, kWorkSceneProductsPositionMode),
                             ZYLIMovable_var(), nullptr, kWorkSceneProductsPositionMode);
      return;
    }
  ZYLIMovable_var from(iFrom);
  ZYLIMovable_var to(iTo);
  if (!from || !to) return;
  ZYLBaseUnknown_var context;
  const ZYLMathTransformation position =
      from->GetPosition(ZYLIMovable_var(), &context, kWorkSceneProductsPositionMode);
  to->SetPosition(position, ZYLIMovable_var(), &context, kWorkSceneProductsPositionMode);
}

ZYLWorkSceneCounterparts::ZYLWorkSceneCounterparts(const ZYLIProduct_var& iDocumentRoot) : _root(iDocumentRoot) {
  ZYLISpecObject_var feature(_root.Get());
  _rootFeature = feature ? feature->GetSpecObject() : nullptr;
}

ZYLWorkSceneCounterparts::~ZYLWorkSceneCounterparts() {
  std::vector<Children>& spares = Spares();
  for (auto& [father, children] : _children) {
    if (spares.size() >= kWorkSceneProductsSpareIndexes) break;
    children._inOrder.clear();
    children._byKey.clear();
    children._next = 0;
    spares.push_back(std::move(children));
  }
}

std::vector<ZYLWorkSceneCounterparts::Children>& ZYLWorkSceneCounterparts::Spares() {
  static thread_local std::vector<Children> spares;
  return spares;
}

bool ZYLWorkSceneCounterparts::IsProduct(ZYLSpecObject* iFeature) {
  if (!iFeature) return false;
  ZYLMetaClass* type = iFeature->GetMetaObject();
  auto known = std::find_if(_types.begin(), _types.end(), [type](const auto& iType) { return iType.first == type; });
  if (known == _types.end())
    known = _types.insert(_types.end(), {type, ZYLDictionaryAlwaysAnswers(type, ZYLIProduct::ClassId())});
  return known->second || ZYLIProduct_var(iFeature);
}

ZYLSpecObject* ZYLWorkSceneCounterparts::Find(ZYLSpecObject* iSceneFeature) {
  if (!iSceneFeature || !_root || !_rootFeature) return nullptr;
  // Up from the product to the first one matched already, or to the top,
  // whose counterpart is the root.
  std::vector<ZYLSpecObject*>& chain = _chain;
  chain.clear();
  ZYLSpecObject* at = nullptr;
  for (ZYLSpecObject* up = iSceneFeature; up; up = up->GetFatherObject()) {
    if (auto known = _found.find(up); known != _found.end()) {
      at = known->second;
      break;
    }
    if (!up->GetFatherObject()) {
      at = _rootFeature;
      _found.emplace(up, at);
      break;
    }
    chain.push_back(up);
  }
  // Down again, one name at a time. The fathers are kept for the products
  // below them; the product asked for is not: each is asked for once, and a
  // scene of n parts would otherwise keep n entries to no use.
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    at = at ? ChildNamedLike(at, *link) : nullptr;
    if (*link != iSceneFeature) _found.emplace(*link, at);
  }
  return at;
}

ZYLSpecObject* ZYLWorkSceneCounterparts::FindChild(ZYLSpecObject* iCounterpart, ZYLSpecObject* iSceneChild) {
  return iCounterpart && iSceneChild ? ChildNamedLike(iCounterpart, iSceneChild) : nullptr;
}

ZYLSpecObject* ZYLWorkSceneCounterparts::ChildNamedLike(ZYLSpecObject* iFather, ZYLSpecObject* iFeature) {
  auto listed = _children.find(iFather);
  if (listed == _children.end()) {
    // The children are listed in the list the thread keeps (taken out while
    // in use): a list of thousands made and freed by every lookup would set
    // the allocator merging its small free blocks.
    static thread_local ZYLListPtrZYLSpecObject keptFeatures;
    ZYLListPtrZYLSpecObject features = std::move(keptFeatures);
    ZYLProduct::ChildFeatures(iFather, features);
    Children children;
    if (std::vector<Children>& spares = Spares(); !spares.empty()) {
      children = std::move(spares.back());
      spares.pop_back();
    }
    children._inOrder.reserve(static_cast<size_t>(features.Size()));
    children._byKey.reserve(static_cast<size_t>(features.Size()));
    for (ZYLSpecObject* child : features) {
      if (!child) continue;
      const uint32_t key = child->GetNameKey();
      children._byKey.push_back((uint64_t{key} << kWorkSceneProductsKeyShift) | children._inOrder.size());
      children._inOrder.push_back({key, false, child});
    }
    static thread_local std::vector<uint64_t> scratch;
    if (!children._byKey.empty()) WorkSceneProductsSortByKey(children._byKey, scratch);
    for (size_t i = 0; i < children._byKey.size(); ++i)
      if (i == 0 || children._byKey[i] >> kWorkSceneProductsKeyShift !=
                        children._byKey[i - 1] >> kWorkSceneProductsKeyShift)
        children._inOrder[static_cast<uint32_t>(children._byKey[i])]._firstOfKey = true;
    listed = _children.emplace(iFather, std::move(children)).first;
    features.RemoveAll();
    keptFeatures = std::move(features);
  }
  Children& children = listed->second;
  const uint32_t key = iFeature->GetNameKey();
  const ZYLUnicodeString name = iFeature->GetName();
  // The child after the last one matched, when it is the first of its key:
  // then no child before it bears the name.
  if (children._next < children._inOrder.size()) {
    _lookAhead.Ask([&children](int iAhead) {
      const size_t at = children._next + static_cast<size_t>(iAhead);
      return at < children._inOrder.size() ? children._inOrder[at]._feature : nullptr;
    });
    const Children::Child& expected = children._inOrder[children._next];
    if (expected._nameKey == key && expected._firstOfKey && expected._feature->GetName() == name &&
        IsProduct(expected._feature)) {
      ++children._next;
      return expected._feature;
    }
  }
  auto candidate = std::lower_bound(children._byKey.begin(), children._byKey.end(),
                                    uint64_t{key} << kWorkSceneProductsKeyShift);
  for (; candidate != children._byKey.end() && *candidate >> kWorkSceneProductsKeyShift == key; ++candidate) {
    const uint32_t position = static_cast<uint32_t>(*candidate);
    ZYLSpecObject* feature = children._inOrder[position]._feature;
    if (feature->GetName() == name && IsProduct(feature)) {
      children._next = size_t{position} + 1;
      return feature;
    }
  }
  return nullptr;
}

ZYLWorkSceneProduct3DGeoVisu::ZYLWorkSceneProduct3DGeoVisu() = default;
ZYLWorkSceneProduct3DGeoVisu::~ZYLWorkSceneProduct3DGeoVisu() = default;

ZYLRep* ZYLWorkSceneProduct3DGeoVisu::BuildRep() { return BuildProductRep(GetImpl(0), kWorkSceneProductsRepFlag); }

HRESULT ZYLWorkSceneMoveSelector::GetObjectToMove(ZYLPathElement* iPath, ZYLBaseUnknown** oObject) {
  ZYLBaseUnknown_var product(iPath ? iPath->SearchObject("ZYLIProduct") : nullptr, ZYLAdopt);
  if (!product || !oObject) return E_FAIL;
  return product->QueryInterface(ZYLBaseUnknown::ClassId(), reinterpret_cast<void**>(oObject));
}

ZYLWorkSceneResetCmd::ZYLWorkSceneResetCmd() : ZYLStateCommand(ZYLString("ZYLWorkSceneResetCmd"), 0, 0) {}
ZYLWorkSceneResetCmd::~ZYLWorkSceneResetCmd() = default;

void ZYLWorkSceneResetCmd::BuildGraph() {
  _agent = ZYLMake<ZYLPathElementAgent>(ZYLString("Element"), nullptr, 0);
  _agent->SetElementType("ZYLIProduct");
  _agent->SetBehavior(kWorkSceneProductsBehavior);
  _agent->SetBehavior(kWorkSceneProductsMultiAcquisition);
  AddCSOClient(_agent.Get());
  ZYLDialogState* state = GetInitialState(ZYLString("State"));
  state->AddDialogAgent(_agent.Get());
  AddTransition(state, nullptr, IsOutputSetCondition(_agent.Get()), Action(&ZYLWorkSceneResetCmd::ResetPositions));
  SetRepeatMode(0);
}

ZYLBoolean ZYLWorkSceneResetCmd::ResetPositions(void*) {
  std::vector<ZYLPathElement*> paths;
  if (ZYLSO* values = _agent ? _agent->GetListOfValues() : nullptr) {
    for (ZYLBaseUnknown* member : values->GetMembers())
      if (auto* path = dynamic_cast<ZYLPathElement*>(member)) paths.push_back(path);
  } else if (ZYLPathElement* path = _agent ? _agent->GetValue() : nullptr) {
    paths.push_back(path);
  }
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  auto* document = editor ? dynamic_cast<ZYLDocument*>(editor->GetDocument()) : nullptr;
  ZYLIProduct_var root(document ? PrdGiveDocRootProduct(document) : nullptr, ZYLAdopt);
  // The children of each counterpart are indexed once by name, for all the
  // paths.
  ZYLWorkSceneCounterparts counterparts(root);
  // The children of the product being reset, kept from one path to the next.
  static thread_local ZYLListPtrZYLSpecObject keptChildren;
  ZYLListPtrZYLSpecObject children = std::move(keptChildren);
  ZYLWorkSceneLookAhead lookAhead;
  for (ZYLPathElement* path : paths) {
    path->InitToLeafElement();
    ZYLBaseUnknown_var found(path->SearchObject("ZYLIProduct"), ZYLAdopt);
    ZYLIProduct_var product(found.Get());
    if (!product) continue;
    const ZYLIProduct_var target = WorkSceneProductsTarget(product, root);
    // Without its instance a product stays where it is, and so do its
    // children: theirs lie below it.
    if (!target) continue;
    ZYLWorkSceneCopyPosition(target.Get(), product.Get());
    // Its child products, each at its counterpart among the target's
    // children, read and written through their features.
    ZYLSpecObject* targetFeature = WorkSceneProductsFeature(target.Get());
    ZYLProduct::ChildFeatures(WorkSceneProductsFeature(product.Get()), children);
    for (int k = 1; k <= children.Size(); ++k) {
      lookAhead.Ask(
          [&children, k](int iAhead) { return k + iAhead <= children.Size() ? children[k + iAhead] : nullptr; });
      ZYLSpecObject* child = children[k];
      if (!counterparts.IsProduct(child)) continue;
      if (ZYLSpecObject* counterpart = counterparts.FindChild(targetFeature, child))
        ZYLProduct::SetPositionOf(child, ZYLProduct::PositionOf(counterpart));
    }
  }
  children.RemoveAll();
  keptChildren = std::move(children);
  return 1;
}
