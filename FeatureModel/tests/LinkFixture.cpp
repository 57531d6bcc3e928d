/*
 * Builds the two-document setting for link tests and makes chosen features of B linkable. Target
 * creates a feature, records a FeatureLinkView for it in a static map and lists it in B's root.
 * When the feature is later asked for ZYLILinkableObject, the dictionary entry runs a factory that
 * looks the view up in that map. The destructor empties the map, so no view outlives its test.
 */
#include "LinkFixture.h"

#include "ZYLDictionary.h"
#include "ZYLISymbolicLink.h"
#include "ZYLLinkServices.h"
#include "ZYLSymbolicLink.h"

#include <cstring>

namespace {
std::map<ZYLSpecObject*, std::unique_ptr<FeatureLinkView>>& Views() {
  static std::map<ZYLSpecObject*, std::unique_ptr<FeatureLinkView>> views;
  return views;
}
// A feature without a recorded view gets null and so is not linkable, as with the LnkTarget
// startup that Target creates but never records.
ZYLBaseUnknown* MakeFeatureTie(ZYLBaseUnknown* iTarget) {
  auto found = Views().find(dynamic_cast<ZYLSpecObject*>(iTarget));
  if (found == Views().end()) return nullptr;
  return new TIEZYLILinkableObject<FeatureLinkView>(found->second.get());
}
template <template <class> class Tie, class T>
ZYLBaseUnknown* MakeTie(ZYLBaseUnknown* iTarget) {
  return ZYLMakeTie<Tie, T>(iTarget);
}
ZYLFillDictionary gTargetLinkable("ZYLILinkableObject", "LnkTarget", &MakeFeatureTie);
ZYLFillDictionary gRootLinkable("ZYLILinkableObject", "LinkRootObj", &MakeTie<TIEZYLILinkableObject, LinkRoot>);
ZYLFillDictionary gRootContext("ZYLINamingContext", "LinkRootObj", &MakeTie<TIEZYLINamingContext, LinkRoot>);
}  // namespace

ZYLISymbolicLink* LinkRoot::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(this, "ZYLISymbolicLink"));
}

// Compares the same name bytes that FeatureLinkView::GetIdentifier hands out, so an identifier
// leads back to its feature. A member that matches but lacks the interface does not end the
// search.
ZYLBaseUnknown* LinkRoot::GetObject_B(const _SEQUENCE_octet& iSegment, const char* iInterface, ZYLIBindParameters*) {
  for (ZYLSpecObject* member : _members) {
    if (!(LinkBytes(member->GetName().ConvertToChar()) == iSegment)) continue;
    void* out = nullptr;
    if (SUCCEEDED(member->QueryInterface(iInterface, &out))) return static_cast<ZYLBaseUnknown*>(out);
  }
  return nullptr;
}

ZYLISymbolicLink* FeatureLinkView::GetSymbolicLink() {
  return static_cast<ZYLISymbolicLink*>(ZYLLink_BindInterface(_feature, "ZYLISymbolicLink"));
}

ZYLBaseUnknown* FeatureLinkView::GetNamingContext(const char* iInterface) {
  void* out = nullptr;
  if (FAILED(_root->QueryInterface(iInterface ? iInterface : "ZYLBaseUnknown", &out))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(out);
}

LinkTest::LinkTest() {
  EXPECT_EQ(Create_Session("link session", _session), S_OK);
  _a = ZYLDocument::Create("ZYLPart", "/tmp/link15_A.ZYLPart");
  _b = ZYLDocument::Create("ZYLPart", "/tmp/link15_B.ZYLPart");
  _containerA = new ZYLFeatContainer;
  _containerB = new ZYLFeatContainer;
  _containerA->AdoptDocument(_a);
  _containerB->AdoptDocument(_b);
  _a->AddContainerForUndo(_containerA);
  _rootB = new LinkRoot(std::string(17, 'b'), _b);
  _managerA = ZYLIDocLinkManager_var(static_cast<ZYLBaseUnknown*>(_a));
}

LinkTest::~LinkTest() {
  // Emptied by hand because members are destroyed only after this body, when the session and
  // containers have already been released.
  _managerA = ZYLIDocLinkManager_var();
  Delete_Session("link session", 0, 0);
  _containerA->Release();
  _containerB->Release();
  // The views hold plain pointers to features and to _rootB, so they go before the root is
  // released.
  Views().clear();
  ZYLSymbolicLink::RemoveAll();
  _rootB->Release();
}

ZYLSpecObject* LinkTest::Target(const char* iName) {
  ZYLSpecObject* startup = _containerB->LocateStartUp(ZYLUnicodeString("LnkTarget"));
  if (!startup)
    startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("LnkTarget"), ZYLUnicodeString("LnkTarget"), _containerB);
  ZYLSpecObject* target = startup->Instanciate(ZYLUnicodeString(iName));
  Views()[target] = std::make_unique<FeatureLinkView>(target, _rootB);
  _rootB->_members.push_back(target);
  return target;
}

int LinkTest::IndexOfB(ZYLBaseUnknown* iObject) {
  int32_t index = 0;
  // Asking can add an entry to A's table, so a call alone is enough to create an index that no
  // feature uses.
  EXPECT_EQ(_managerA->GetIndex(iObject, index, ZYLFindOrCreateIndex), S_OK);
  return index;
}
