// The network of a product document: the extension of "ZYLProduct" that
// answers ZYLIPpdEDSAFactory, and the extensions of the node and branch
// feature types that answer ZYLIPpdNode and ZYLIPpdBranch.
//
// Nodes and branches are found by id through an index kept beside the
// container (id, or from and to ids, to the features in container order;
// the first one is answered). It is built at the first search and kept up
// to date by the factory's own creations; it is built again when the
// container's instance table changed otherwise (deletion, undo, redo, a
// load) or when an id was set through a node or a branch.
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

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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

  // Called when an id of a node or branch is set: every factory's index is
  // built again at its next search.
  static void IdsChanged() { ++_idChanges; }

 private:
  // The index (see above); pointers are the container's, which holds them
  // while its change count has not moved.
  using IdIndex = std::unordered_map<std::string, std::vector<ZYLSpecObject*>>;
  static std::string BranchKey(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId);
  void EnsureIndex();
  // After a creation of the factory's own: enters it when the index was
  // valid just before.
  void IndexCreated(IdIndex& ioIndex, const std::string& iKey, ZYLSpecObject* iFeature, uint64_t iChangesBefore);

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
  IdIndex _nodeIndex;
  IdIndex _branchIndex;
  bool _indexed = false;
  uint64_t _indexedChanges = 0;
  uint64_t _indexedIds = 0;
  static inline uint64_t _idChanges = 0;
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
