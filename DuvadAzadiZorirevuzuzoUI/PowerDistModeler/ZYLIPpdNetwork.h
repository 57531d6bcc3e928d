// The interfaces of the electrical network held in a product document:
// ZYLIPpdEDSAFactory (queried on the product document) makes, finds, lists
// and deletes nodes and branches, features of the document's container
// "ZYLEDSAContainer"; ZYLIPpdNode and ZYLIPpdBranch (queried on such a
// feature) read and write their ids and values. ZYLIPpd3DComponent is the
// plant element side of the links.
//
// Lists answered by pointer are new lists the caller deletes, or null when
// there is nothing to list. Failures are ZYLPowerDistModelerInputErr and
// ZYLPowerDistModelerInternalErr (ZYLPowerDistModelerErrors.h).
#ifndef ZYLIPpdNetwork_h
#define ZYLIPpdNetwork_h

#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLIPpdNode;
class ZYLIPpdBranch;
class ZYLIPpd3DComponent;
ZYLDeclareHandler(ZYLIPpdNode);
ZYLDeclareHandler(ZYLIPpdBranch);
ZYLDeclareHandler(ZYLIPpd3DComponent);
using ZYLListValZYLIPpdNode_var = ZYLListVal<ZYLIPpdNode_var>;
using ZYLListValZYLIPpdBranch_var = ZYLListVal<ZYLIPpdBranch_var>;
using ZYLListValZYLIPpd3DComponent_var = ZYLListVal<ZYLIPpd3DComponent_var>;

// A network node: its id and the plant elements linked to it.
class ZYLIPpdNode : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPpdNode);

 public:
  virtual ZYLUnicodeString GetId() = 0;
  virtual void SetId(const ZYLUnicodeString& iId) = 0;
  virtual ZYLListValZYLIPpd3DComponent_var* List3DComponents() = 0;
};

// A network branch from one node id to another (direction counts), with a
// length and a diameter.
class ZYLIPpdBranch : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPpdBranch);

 public:
  virtual ZYLUnicodeString GetFromId() = 0;
  virtual ZYLUnicodeString GetToId() = 0;
  virtual void SetFromId(const ZYLUnicodeString& iId) = 0;
  virtual void SetToId(const ZYLUnicodeString& iId) = 0;
  virtual double GetLength() = 0;
  virtual void SetLength(double iLength) = 0;
  virtual double GetDiameter() = 0;
  virtual void SetDiameter(double iDiameter) = 0;
  virtual ZYLListValZYLIPpd3DComponent_var* List3DComponents() = 0;
};

// The network of a product document. CreateNode and CreateBranch raise
// "DuplicateNode" / "DuplicateBranch" for an id (pair) already there.
class ZYLIPpdEDSAFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPpdEDSAFactory);

 public:
  virtual ZYLIPpdNode_var CreateNode(const ZYLUnicodeString& iId) = 0;
  virtual ZYLIPpdBranch_var CreateBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) = 0;
  virtual ZYLIPpdNode_var GetNode(const ZYLUnicodeString& iId) = 0;
  virtual ZYLIPpdBranch_var GetBranch(const ZYLUnicodeString& iFromId, const ZYLUnicodeString& iToId) = 0;
  virtual ZYLListValZYLIPpdNode_var* ListNodes() = 0;
  virtual ZYLListValZYLIPpdBranch_var* ListBranches() = 0;
  virtual void DeleteNode(const ZYLIPpdNode_var& iNode) = 0;
  virtual void DeleteBranch(const ZYLIPpdBranch_var& iBranch) = 0;
  virtual ZYLIContainer_var GetContainer() = 0;
};
ZYLDeclareHandler(ZYLIPpdEDSAFactory);

// A plant element as a member of the network (answered by the plant's
// part and string elements): links to nodes and branches, kept in their
// "EDSA_HasZYLMO" lists. Linking twice stores the element twice; unlinking
// removes its first occurrence. A node or branch without attribute access
// (an empty handle too) is "InvalidInput"; one without the list is left
// as it is. The lists answer the factory's nodes (branches) that link the
// element, each once, in the factory's order; an empty factory handle is
// "InvalidInput".
class ZYLIPpd3DComponent : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPpd3DComponent);

 public:
  virtual void LinkNode(const ZYLIPpdNode_var& iNode) = 0;
  virtual void LinkBranch(const ZYLIPpdBranch_var& iBranch) = 0;
  virtual void UnlinkNode(ZYLIPpdNode_var iNode) = 0;
  virtual void UnlinkBranch(ZYLIPpdBranch_var iBranch) = 0;
  virtual ZYLListValZYLIPpdNode_var* ListNodes(const ZYLIPpdEDSAFactory_var& iFactory) = 0;
  virtual ZYLListValZYLIPpdBranch_var* ListBranches(const ZYLIPpdEDSAFactory_var& iFactory) = 0;
};

template <class T>
class TIEZYLIPpd3DComponent : public ZYLTie<ZYLIPpd3DComponent, T> {
 public:
  using ZYLTie<ZYLIPpd3DComponent, T>::ZYLTie;
  void LinkNode(const ZYLIPpdNode_var& n) override { this->Target()->LinkNode(n); }
  void LinkBranch(const ZYLIPpdBranch_var& b) override { this->Target()->LinkBranch(b); }
  void UnlinkNode(ZYLIPpdNode_var n) override { this->Target()->UnlinkNode(n); }
  void UnlinkBranch(ZYLIPpdBranch_var b) override { this->Target()->UnlinkBranch(b); }
  ZYLListValZYLIPpdNode_var* ListNodes(const ZYLIPpdEDSAFactory_var& f) override {
    return this->Target()->ListNodes(f);
  }
  ZYLListValZYLIPpdBranch_var* ListBranches(const ZYLIPpdEDSAFactory_var& f) override {
    return this->Target()->ListBranches(f);
  }
};

template <class T>
class TIEZYLIPpdNode : public ZYLTie<ZYLIPpdNode, T> {
 public:
  using ZYLTie<ZYLIPpdNode, T>::ZYLTie;
  ZYLUnicodeString GetId() override { return this->Target()->GetId(); }
  void SetId(const ZYLUnicodeString& i) override { this->Target()->SetId(i); }
  ZYLListValZYLIPpd3DComponent_var* List3DComponents() override { return this->Target()->List3DComponents(); }
};

template <class T>
class TIEZYLIPpdBranch : public ZYLTie<ZYLIPpdBranch, T> {
 public:
  using ZYLTie<ZYLIPpdBranch, T>::ZYLTie;
  ZYLUnicodeString GetFromId() override { return this->Target()->GetFromId(); }
  ZYLUnicodeString GetToId() override { return this->Target()->GetToId(); }
  void SetFromId(const ZYLUnicodeString& i) override { this->Target()->SetFromId(i); }
  void SetToId(const ZYLUnicodeString& i) override { this->Target()->SetToId(i); }
  double GetLength() override { return this->Target()->GetLength(); }
  void SetLength(double v) override { this->Target()->SetLength(v); }
  double GetDiameter() override { return this->Target()->GetDiameter(); }
  void SetDiameter(double v) override { this->Target()->SetDiameter(v); }
  ZYLListValZYLIPpd3DComponent_var* List3DComponents() override { return this->Target()->List3DComponents(); }
};

template <class T>
class TIEZYLIPpdEDSAFactory : public ZYLTie<ZYLIPpdEDSAFactory, T> {
 public:
  using ZYLTie<ZYLIPpdEDSAFactory, T>::ZYLTie;
  ZYLIPpdNode_var CreateNode(const ZYLUnicodeString& i) override { return this->Target()->CreateNode(i); }
  ZYLIPpdBranch_var CreateBranch(const ZYLUnicodeString& f, const ZYLUnicodeString& t) override {
    return this->Target()->CreateBranch(f, t);
  }
  ZYLIPpdNode_var GetNode(const ZYLUnicodeString& i) override { return this->Target()->GetNode(i); }
  ZYLIPpdBranch_var GetBranch(const ZYLUnicodeString& f, const ZYLUnicodeString& t) override {
    return this->Target()->GetBranch(f, t);
  }
  ZYLListValZYLIPpdNode_var* ListNodes() override { return this->Target()->ListNodes(); }
  ZYLListValZYLIPpdBranch_var* ListBranches() override { return this->Target()->ListBranches(); }
  void DeleteNode(const ZYLIPpdNode_var& n) override { this->Target()->DeleteNode(n); }
  void DeleteBranch(const ZYLIPpdBranch_var& b) override { this->Target()->DeleteBranch(b); }
  ZYLIContainer_var GetContainer() override { return this->Target()->GetContainer(); }
};

#endif
