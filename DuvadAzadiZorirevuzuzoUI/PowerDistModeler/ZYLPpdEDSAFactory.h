// The network of a product document: the extension of "ZYLProduct" that
// answers ZYLIPpdEDSAFactory, and the extensions of the node and branch
// feature types that answer ZYLIPpdNode and ZYLIPpdBranch.
//
// The factory lives as long as its document's extension; it finds or makes
// the container "ZYLEDSAContainer" at its first operation (raising
// InitFailure when the document has none to give), and the node and branch
// startups at the first creation. Node and branch extensions hold their
// attribute keys until they go; a feature without an attribute reads as
// empty (0.0 for length and diameter) and takes no writes.
#ifndef ZYLPpdEDSAFactory_h
#define ZYLPpdEDSAFactory_h

#include "ZYLIPpdNetwork.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"

class ZYLFeatContainer;
class ZYLSpecObject;

class ZYLPpdEDSAFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Names of the network's container, startups, types and attributes.
  static constexpr const char* ContainerName = "ZYLEDSAContainer";
  static constexpr const char* NodeStartUp = "ZYLEDSANode";
  static constexpr const char* NodeType = "ZYLEDSANodeFeat";
  static constexpr const char* BranchStartUp = "ZYLEDSABranch";
  static constexpr const char* BranchType = "ZYLEDSABranchFeat";
  static constexpr const char* NodeId = "EDSANodeID";
  static constexpr const char* FromId = "EDSABranchFromID";
  static constexpr const char* ToId = "EDSABranchToID";
  static constexpr const char* Links = "EDSA_HasZYLMO";
  static constexpr const char* Length = "EDSABranchLength";
  static constexpr const char* Diameter = "EDSABranchDiameter";

  ZYLPpdEDSAFactory() = default;
  ~ZYLPpdEDSAFactory() override = default;

  ZYLIPpdNode_var CreateNode(const ZYLUnicodeString& iId);
  ZYLIPpdBranch_var CreateBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId);
  ZYLIPpdNode_var GetNode(const ZYLUnicodeString& iId);
  ZYLIPpdBranch_var GetBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId);
  ZYLListValZYLIPpdNode_var* ListNodes();
  ZYLListValZYLIPpdBranch_var* ListBranches();
  void DeleteNode(const ZYLIPpdNode_var& iNode);
  void DeleteBranch(const ZYLIPpdBranch_var& iBranch);
  ZYLIContainer_var GetContainer();

 private:
  // Finds or makes the container; InitFailure when there is none after.
  void InitContainer();
  ZYLFeatContainer* Features();
  ZYLSpecObject* StartUp(ZYLISpecObject_var& ioStartUp, const char* iName, const char* iType,
                         std::initializer_list<const char*> iStrings, bool iBranch);
  template <class Handler>
  ZYLListVal<Handler>* List();

  ZYLIContainer_var _container;
  ZYLISpecObject_var _hNodeSpecStartUp;
  ZYLISpecObject_var _hBranchSpecStartUp;
};

class ZYLPpdNode : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPpdNode() = default;
  ~ZYLPpdNode() override = default;

  ZYLUnicodeString GetId();
  void SetId(const ZYLUnicodeString& iId);
  ZYLListValZYLIPpd3DComponent_var* List3DComponents();

 private:
  // Fetches the keys at the first use (the extended feature is known only
  // once the extension is attached) and answers the feature's attribute
  // access, taken per call: a held one would hold the feature that holds
  // this extension.
  ZYLISpecAttrAccess_var Keys();

  bool _keyed = false;
  ZYLISpecAttrKey_var _id;
  ZYLISpecAttrKey_var _links;
};

class ZYLPpdBranch : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPpdBranch() = default;
  ~ZYLPpdBranch() override = default;

  ZYLUnicodeString GetFromId();
  ZYLUnicodeString GetToId();
  void SetFromId(const ZYLUnicodeString& iId);
  void SetToId(const ZYLUnicodeString& iId);
  double GetLength();
  void SetLength(double iLength);
  double GetDiameter();
  void SetDiameter(double iDiameter);
  ZYLListValZYLIPpd3DComponent_var* List3DComponents();

 private:
  ZYLISpecAttrAccess_var Keys();

  bool _keyed = false;
  ZYLISpecAttrKey_var _from;
  ZYLISpecAttrKey_var _to;
  ZYLISpecAttrKey_var _links;
  ZYLISpecAttrKey_var _length;
  ZYLISpecAttrKey_var _diameter;
};

#endif
