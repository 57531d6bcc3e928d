// The generic value interfaces, through which code that knows nothing of
// features reads, writes, describes and type-checks a value:
// - ZYLIAny: one typed value (setters and getters by C type, UnSet,
//   IsValuated, Show);
// - ZYLITypeDescriptor: the value's type (name, kind code, supertype, type
//   tests and casts);
// - ZYLISpecArgument: a value as the argument of a formula or relation, with
//   the name of its associated operand.
// Every operation answers an HRESULT unless a value type is named. Interfaces
// handed out (ZYLIAny*&, ZYLITypeDescriptor*&, GetValue) are new references
// the caller releases; lists handed out belong to the caller.
// Kind codes are those of feature attribute values (tk_real 7 ... tk_integer
// 28, see ZYLSpecValRoot.h).
#ifndef ZYLIAny_h
#define ZYLIAny_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

// The C type of the argument is the only thing that picks a Set or Get, so call sites depend on
// the exact overload list. Adding, removing or moving a virtual method changes the virtual table,
// so implementers, ties and callers must all be rebuilt together.
class ZYLIAny : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAny);

 public:
  virtual HRESULT Set(ZYLIAny* iValue) = 0;
  virtual HRESULT Set(const ZYLUnicodeString& iValue) = 0;
  virtual HRESULT Set(double iValue) = 0;
  virtual HRESULT Set(float iValue) = 0;
  // Reached only with a real unsigned char. A bool or a plain char is promoted to int and lands in
  // Set(int) instead.
  virtual HRESULT Set(unsigned char iValue) = 0;
  // Distinct from the int overload even where both have 32 bits, as on 64-bit Windows; 5L comes
  // here and 5 goes to Set(int). An unsigned int or a long long matches no overload better than
  // another, so the caller must cast it.
  virtual HRESULT Set(long iValue) = 0;
  virtual HRESULT Set(int iValue) = 0;
  virtual HRESULT Set(short iValue) = 0;
  virtual HRESULT Get(ZYLIAny*& ioValue) = 0;
  virtual HRESULT Get(ZYLUnicodeString& oValue) = 0;
  // The getters take non-const references, so nothing is converted on the way out: the variable
  // must have exactly the type of one overload. A double variable selects this one, while a bool
  // or unsigned int variable does not compile.
  virtual HRESULT Get(double& oValue) = 0;
  virtual HRESULT Get(float& oValue) = 0;
  virtual HRESULT Get(unsigned char& oValue) = 0;
  virtual HRESULT Get(long& oValue) = 0;
  virtual HRESULT Get(int& oValue) = 0;
  virtual HRESULT Get(short& oValue) = 0;
  virtual HRESULT UnSet() = 0;
  // The answer is an HRESULT, not a truth value: S_OK is 0, so a bare if (IsValuated()) would skip
  // its branch on S_OK. Compare the code explicitly.
  virtual HRESULT IsValuated() = 0;
  virtual HRESULT Show(ZYLUnicodeString& oText) = 0;
};
ZYLDeclareHandler(ZYLIAny);

class ZYLITypeDescriptor : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITypeDescriptor);

 public:
  virtual HRESULT GetType(ZYLUnicodeString& oType) = 0;
  virtual HRESULT GetTypeCode(int& oKind) = 0;
  virtual HRESULT GetSuperType(ZYLUnicodeString& oType) = 0;
  // The output variable selects the form: a ZYLUnicodeString receives the supertype's name, a
  // ZYLITypeDescriptor* its descriptor. Only the second leaves a reference to release.
  virtual HRESULT GetSuperType(ZYLITypeDescriptor*& oType) = 0;
  virtual HRESULT IsOfType(const ZYLUnicodeString& iType) = 0;
  virtual HRESULT IsOfType(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT IsCastable(const ZYLUnicodeString& iType) = 0;
  virtual HRESULT IsCastable(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT CastTo(ZYLITypeDescriptor* iType) = 0;
  virtual HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes) = 0;
  virtual HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes) = 0;
};
ZYLDeclareHandler(ZYLITypeDescriptor);

class ZYLISpecArgument : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecArgument);

 public:
  // The pointer comes back without a status code, unlike ZYLIAny::Get, which reports through its
  // HRESULT beside the value.
  virtual ZYLIAny* GetValue() = 0;
  // Takes no parameter, whereas ZYLITypeDescriptor::GetType fills a string and answers an HRESULT.
  // The two signatures can therefore stand as overloads in one class that serves both interfaces.
  virtual ZYLUnicodeString GetType() = 0;
  virtual HRESULT SetAssociatedOperand(const ZYLUnicodeString& iOperand) = 0;
  virtual ZYLUnicodeString GetAssociatedOperand() = 0;
};
ZYLDeclareHandler(ZYLISpecArgument);

// Forwards each interface call to the same-named method of the object given by Target(). T need
// not derive from ZYLIAny; it only needs methods that accept these arguments and give a compatible
// result. The tie adds no check or conversion of its own, so codes and output values reach the
// caller as T left them.
template <class T>
class TIEZYLIAny : public ZYLTie<ZYLIAny, T> {
 public:
  using ZYLTie<ZYLIAny, T>::ZYLTie;
  // The this-> is required in all these methods: Target() comes from a base that depends on T, and
  // an unqualified call would not be looked up there.
  HRESULT Set(ZYLIAny* iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(const ZYLUnicodeString& iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(double iValue) override { return this->Target()->Set(iValue); }
  // Overload resolution runs again among T's own methods. If T has Set(double) but no Set(float),
  // 2.5f is silently promoted and goes to Set(double); likewise short and unsigned char fall back
  // to Set(int). Overloads that T declares also hide those of its bases unless it brings them in
  // with a using declaration.
  HRESULT Set(float iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(unsigned char iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(long iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(int iValue) override { return this->Target()->Set(iValue); }
  HRESULT Set(short iValue) override { return this->Target()->Set(iValue); }
  HRESULT Get(ZYLIAny*& ioValue) override { return this->Target()->Get(ioValue); }
  HRESULT Get(ZYLUnicodeString& oValue) override { return this->Target()->Get(oValue); }
  // Unlike the setters, a getter missing from T has no numeric fallback, since a double& cannot
  // bind to a variable of another arithmetic type.
  HRESULT Get(double& oValue) override { return this->Target()->Get(oValue); }
  HRESULT Get(float& oValue) override { return this->Target()->Get(oValue); }
  HRESULT Get(unsigned char& oValue) override { return this->Target()->Get(oValue); }
  HRESULT Get(long& oValue) override { return this->Target()->Get(oValue); }
  HRESULT Get(int& oValue) override { return this->Target()->Get(oValue); }
  HRESULT Get(short& oValue) override { return this->Target()->Get(oValue); }
  HRESULT UnSet() override { return this->Target()->UnSet(); }
  HRESULT IsValuated() override { return this->Target()->IsValuated(); }
  HRESULT Show(ZYLUnicodeString& oText) override { return this->Target()->Show(oText); }
};

// Same forwarding for type descriptions. T must offer both the name and the descriptor forms of
// GetSuperType, IsOfType and IsCastable, as each form is forwarded separately.
template <class T>
class TIEZYLITypeDescriptor : public ZYLTie<ZYLITypeDescriptor, T> {
 public:
  using ZYLTie<ZYLITypeDescriptor, T>::ZYLTie;
  HRESULT GetType(ZYLUnicodeString& oType) override { return this->Target()->GetType(oType); }
  HRESULT GetTypeCode(int& oKind) override { return this->Target()->GetTypeCode(oKind); }
  HRESULT GetSuperType(ZYLUnicodeString& oType) override { return this->Target()->GetSuperType(oType); }
  // The caller's pointer variable itself is passed down by reference, so T writes straight into it
  // and the reference T hands out passes through uncounted by the tie.
  HRESULT GetSuperType(ZYLITypeDescriptor*& oType) override { return this->Target()->GetSuperType(oType); }
  HRESULT IsOfType(const ZYLUnicodeString& iType) override { return this->Target()->IsOfType(iType); }
  HRESULT IsOfType(ZYLITypeDescriptor* iType) override { return this->Target()->IsOfType(iType); }
  HRESULT IsCastable(const ZYLUnicodeString& iType) override { return this->Target()->IsCastable(iType); }
  HRESULT IsCastable(ZYLITypeDescriptor* iType) override { return this->Target()->IsCastable(iType); }
  HRESULT CastTo(ZYLITypeDescriptor* iType) override { return this->Target()->CastTo(iType); }
  HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes) override {
    return this->Target()->GetAssociateTypes(oTypes);
  }
  HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes) override {
    return this->Target()->GetTypeAttributes(oNames, oTypes);
  }
};

// Forwards the argument interface; the operand name is kept by T, not by the tie, so what
// SetAssociatedOperand stores is up to T.
template <class T>
class TIEZYLISpecArgument : public ZYLTie<ZYLISpecArgument, T> {
 public:
  using ZYLTie<ZYLISpecArgument, T>::ZYLTie;
  ZYLIAny* GetValue() override { return this->Target()->GetValue(); }
  ZYLUnicodeString GetType() override { return this->Target()->GetType(); }
  HRESULT SetAssociatedOperand(const ZYLUnicodeString& iOperand) override {
    return this->Target()->SetAssociatedOperand(iOperand);
  }
  ZYLUnicodeString GetAssociatedOperand() override { return this->Target()->GetAssociatedOperand(); }
};

#endif
