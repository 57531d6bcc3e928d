// The generic value view of an attribute: a data extension of the late type
// "ZYLSpecAttribute" made the first time an attribute is asked for ZYLIAny,
// ZYLITypeDescriptor or ZYLISpecArgument. The extended object (GetImpl(0))
// is the attribute; values are read and written through the attribute's own
// operations at position 0, so every write is recorded for undo and
// announced like any other.
//
// Kind used: the attribute's kind, or for a list its element kind; an "any"
// attribute (11) is retyped by its first write (the retyping stays when the
// write then fails). Conversions: ZYLSpecAnyRules.h. A value handed out as a
// new ZYLIAny is a free typed value (ZYLSpecValue) of the kind. Every getter answers
// IsValuated's answer when the attribute has no value.
//
// Own data: the associated operand (empty at construction, not copied).
// Failures: statuses only; a ZYLError raised by the attribute or its owner
// is deleted and gives E_FAIL (Set(ZYLIAny*) also writes a line on "SpecUF");
// other errors pass through. The type description asks the feature type the
// attribute was declared from (its template, ZYLSpecType): the type name of
// an attribute without value, the supertype, castings, associate types and
// type attributes; without template these answer E_FAIL.
#ifndef ZYLSpecAttrAnyExt_h
#define ZYLSpecAttrAnyExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIAny.h"
#include "ZYLISpecArgument.h"
#include "ZYLITypeDescriptor.h"

class ZYLSpecAttribute;
class ZYLSpecType;

class ZYLSpecAttrAnyExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecAttrAnyExt();
  ~ZYLSpecAttrAnyExt() override;

  // ZYLIAny.
  virtual HRESULT Set(ZYLIAny* iValue);
  virtual HRESULT Set(const ZYLUnicodeString& iValue);
  virtual HRESULT Set(double iValue);
  virtual HRESULT Set(float iValue);
  virtual HRESULT Set(unsigned char iValue);
  virtual HRESULT Set(long iValue);
  virtual HRESULT Set(int iValue);
  virtual HRESULT Set(short iValue);
  virtual HRESULT Get(ZYLIAny*& ioValue);
  virtual HRESULT Get(ZYLUnicodeString& oValue);
  virtual HRESULT Get(double& oValue);
  virtual HRESULT Get(float& oValue);
  virtual HRESULT Get(unsigned char& oValue);
  virtual HRESULT Get(long& oValue);
  virtual HRESULT Get(int& oValue);
  virtual HRESULT Get(short& oValue);
  virtual HRESULT UnSet();
  virtual HRESULT IsValuated();
  virtual HRESULT Show(ZYLUnicodeString& oText);

  // ZYLITypeDescriptor and ZYLISpecArgument.
  virtual ZYLUnicodeString GetType();
  virtual HRESULT GetType(ZYLUnicodeString& oType);
  virtual HRESULT GetTypeCode(int& oKind);
  virtual HRESULT GetSuperType(ZYLUnicodeString& oType);
  virtual HRESULT GetSuperType(ZYLITypeDescriptor*& oType);
  virtual HRESULT IsOfType(const ZYLUnicodeString& iType);
  virtual HRESULT IsOfType(ZYLITypeDescriptor* iType);
  virtual HRESULT IsCastable(const ZYLUnicodeString& iType);
  virtual HRESULT IsCastable(ZYLITypeDescriptor* iType);
  virtual HRESULT CastTo(ZYLITypeDescriptor* iType);
  virtual HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes);
  virtual HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes);
  // Get(ZYLIAny*&) from null: the value object (one reference for the
  // caller) or null.
  virtual ZYLIAny* GetValue();
  virtual void SetAssociatedOperand(const ZYLUnicodeString& iOperand);
  virtual ZYLUnicodeString GetAssociatedOperand();

  ZYLSpecAttribute* GetAttribute() const;

 private:
  ZYLSpecAttrAnyExt(const ZYLSpecAttrAnyExt&);
  ZYLSpecAttrAnyExt& operator=(const ZYLSpecAttrAnyExt&) { return *this; }
  HRESULT SetFromAny(ZYLIAny* iValue, int& oCode);
  // The attribute's feature type (not counted), or null.
  ZYLSpecType* GetTemplate() const;

  ZYLUnicodeString _AssociatedOperand;
};

#endif
