// Two documents A and B of one session, a feature container in each, and
// linkable objects of B: a root object (a container of B as the link layer
// sees it, named by a 17-byte identifier) whose members are the features of
// B's container that the test makes linkable (their type "LnkTarget" answers
// ZYLILinkableObject, named inside the root by their feature name).
#ifndef LinkFixture_h
#define LinkFixture_h

#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLLinkCounters.h"
#include "ZYLObject.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

inline _SEQUENCE_octet LinkBytes(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}

// The root object of B: a naming context for its members.
class LinkRoot : public ZYLObject {
 public:
  LinkRoot(const std::string& iIdentifier, ZYLDocument* iDocument)
      : ZYLObject("LinkRootObj", "ZYLContainer"), _identifier(iIdentifier), _document(iDocument) {}
  ZYLISymbolicLink* GetSymbolicLink() override;
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUuid) override {
    oIdentifier = LinkBytes(_identifier);
    oUuid = 1;
  }
  ZYLDocument* GetDocument() override { return _document; }
  // ZYLINamingContext: a member feature by its name.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iSegment, const char* iInterface, ZYLIBindParameters*);

  std::string _identifier;
  ZYLDocument* _document;
  std::vector<ZYLSpecObject*> _members;  // not counted
};

// The linkable view of a feature of B (kept by the fixture).
class FeatureLinkView {
 public:
  FeatureLinkView(ZYLSpecObject* iFeature, LinkRoot* iRoot) : _feature(iFeature), _root(iRoot) {}
  const char* GetName(ZYLNameKind) { return ""; }
  _SEQUENCE_octet GetName_B(ZYLNameKind) { return {}; }
  void AddInverseLink(const ZYLBaseUnknown_var&) { ++_inverse; }
  void RemoveInverseLink(const ZYLBaseUnknown_var&) { --_inverse; }
  ZYLListValZYLBaseUnknown_var GetInverseLinks() { return {}; }
  ZYLISymbolicLink* GetSymbolicLink();
  ZYLBaseUnknown* GetNamingContext(const char* iInterface);
  void GetIdentifier(_SEQUENCE_octet& oIdentifier, uint8_t& oUuid) {
    oIdentifier = LinkBytes(_feature->GetName().ConvertToChar());
    oUuid = 0;
  }
  ZYLDocument* GetDocument() { return _root->GetDocument(); }
  _SEQUENCE_octet GetLocatorType() { return {}; }
  _SEQUENCE_octet GetAdditionalInfos() { return {}; }
  void ListSupportedAreasIdentifier(ZYLListValZYLUnicodeString*, uint8_t& oFlag) { oFlag = 0; }
  int IsAFilledArea(const ZYLUnicodeString&) { return 0; }
  void FillArea(const ZYLUnicodeString&, _SEQUENCE_octet, uint8_t) {}
  _SEQUENCE_octet GetStoredName(const ZYLUnicodeString&) { return {}; }
  ZYLListValZYLBaseUnknown_var ExternalBindPointedObjects(const char*, ZYLIBindParameters*) { return {}; }

  ZYLSpecObject* _feature;
  LinkRoot* _root;
  int _inverse = 0;
};

class LinkTest : public ::testing::Test {
 protected:
  LinkTest();
  ~LinkTest() override;

  // A feature of type LnkTarget in B, linkable below B's root.
  ZYLSpecObject* Target(const char* iName);
  // The index of B in A's link table (made on first use), through iObject.
  int IndexOfB(ZYLBaseUnknown* iObject);
  ZYLIDocLinkManager* ManagerOfA() { return _managerA.Get(); }
  int Session(int iIndex) { return GetSessionIndexCount(_managerA.Get(), iIndex); }
  int Persist(int iIndex) { return GetPersistIndexCount(_managerA.Get(), iIndex); }

  ZYLSession* _session = nullptr;
  ZYLDocument* _a = nullptr;
  ZYLDocument* _b = nullptr;
  ZYLFeatContainer* _containerA = nullptr;
  ZYLFeatContainer* _containerB = nullptr;
  LinkRoot* _rootB = nullptr;
  ZYLIDocLinkManager_var _managerA;
};

#endif
