// The symbolic link of a pointed object: its binary name and its place in
// the tree of links. GetPointedObject and GetFatherSymbol answer plain
// pointers that live as long as the link; GetChildrenList a copy of the
// children (their implementations).
#ifndef ZYLISymbolicLink_h
#define ZYLISymbolicLink_h

#include "ZYLDictionary.h"
#include "ZYLSequence.h"

#include <type_traits>

class ZYLISymbolicLink : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISymbolicLink);

 public:
  virtual int32_t GetName_B(_SEQUENCE_octet& oName, int32_t iKind, int iSameDocument) = 0;
  virtual _SEQUENCE_octet GetName_B(int32_t iKind, int iSameDocument) = 0;
  virtual ZYLBaseUnknown* GetPointedObject() = 0;
  virtual ZYLISymbolicLink* GetFatherSymbol() = 0;
  virtual void AddInverseLink(const ZYLBaseUnknown_var& iPointing) = 0;
  virtual void RemoveInverseLink(const ZYLBaseUnknown_var& iPointing) = 0;
  virtual ZYLListValZYLBaseUnknown_var GetInverseLinks() = 0;
  virtual void AddChild(ZYLISymbolicLink* iChild) = 0;
  virtual void RemoveChild(ZYLISymbolicLink* iChild) = 0;
  virtual ZYLListValZYLBaseUnknown_var GetChildrenList() = 0;
};
ZYLDeclareHandler(ZYLISymbolicLink);

template <class T>
class TIEZYLISymbolicLink : public ZYLTie<ZYLISymbolicLink, T> {
 public:
  using ZYLTie<ZYLISymbolicLink, T>::ZYLTie;
  int32_t GetName_B(_SEQUENCE_octet& oName, int32_t iKind, int iSame) override {
    return this->Target()->GetName_B(oName, iKind, iSame);
  }
  _SEQUENCE_octet GetName_B(int32_t iKind, int iSame) override { return this->Target()->GetName_B(iKind, iSame); }
  ZYLBaseUnknown* GetPointedObject() override { return this->Target()->GetPointedObject(); }
  ZYLISymbolicLink* GetFatherSymbol() override { return this->Target()->GetFatherSymbol(); }
  void AddInverseLink(const ZYLBaseUnknown_var& iP) override { this->Target()->AddInverseLink(iP); }
  void RemoveInverseLink(const ZYLBaseUnknown_var& iP) override { this->Target()->RemoveInverseLink(iP); }
  ZYLListValZYLBaseUnknown_var GetInverseLinks() override { return this->Target()->GetInverseLinks(); }
  void AddChild(ZYLISymbolicLink* iChild) override { this->Target()->AddChild(iChild); }
  void RemoveChild(ZYLISymbolicLink* iChild) override { this->Target()->RemoveChild(iChild); }
  ZYLListValZYLBaseUnknown_var GetChildrenList() override {
    // The implementation may hand out its own list (null when empty).
    if constexpr (std::is_pointer_v<decltype(this->Target()->GetChildrenList())>) {
      auto* children = this->Target()->GetChildrenList();
      return children ? *children : ZYLListValZYLBaseUnknown_var();
    } else {
      return this->Target()->GetChildrenList();
    }
  }
};

#endif
