// The generic value view of a feature: a data extension of every feature
// (late type "ZYLSpecObject") answering ZYLIAny, ZYLITypeDescriptor and
// ZYLISpecArgument, so that a feature stands as a value of kind feature (23)
// wherever generic values are used (the same interfaces an attribute offers
// through ZYLSpecAttrAnyExt).
//
// A feature cannot be assigned or read as a scalar through this view: every
// Set, the scalar Gets, UnSet and IsValuated answer E_UNEXPECTED; Show gives
// "<SPECOBJECT>". The type is the feature's late type (IsA) and its
// supertype. A name that is not one of its late types, castings, associate
// types and type attributes are its feature type's answers (its template,
// ZYLSpecType); without one IsOfType answers E_FAIL and the others
// E_UNEXPECTED.
//
// Own data: the associated operand (empty at construction). The operations
// that need the feature answer E_FAIL when there is none.
#ifndef ZYLSpecObjectAnyExt_h
#define ZYLSpecObjectAnyExt_h

#include "ZYLExtensionAdapter.h"
#include "ZYLIAny.h"
#include "ZYLISpecArgument.h"
#include "ZYLITypeDescriptor.h"

class ZYLSpecObject;
class ZYLSpecType;

class ZYLSpecObjectAnyExt : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLSpecObjectAnyExt();
  ~ZYLSpecObjectAnyExt() override;

  // ZYLIAny.
  virtual HRESULT Set(ZYLIAny*) { return E_UNEXPECTED; }
  virtual HRESULT Set(const ZYLUnicodeString&) { return E_UNEXPECTED; }
  virtual HRESULT Set(double) { return E_UNEXPECTED; }
  virtual HRESULT Set(float) { return E_UNEXPECTED; }
  virtual HRESULT Set(unsigned char) { return E_UNEXPECTED; }
  virtual HRESULT Set(long) { return E_UNEXPECTED; }
  virtual HRESULT Set(int) { return E_UNEXPECTED; }
  virtual HRESULT Set(short) { return E_UNEXPECTED; }
  // Null: this view (a new reference), S_OK; else the value's Set(this view).
  virtual HRESULT Get(ZYLIAny*& ioValue);
  virtual HRESULT Get(ZYLUnicodeString&) { return E_UNEXPECTED; }
  virtual HRESULT Get(double&) { return E_UNEXPECTED; }
  virtual HRESULT Get(float&) { return E_UNEXPECTED; }
  virtual HRESULT Get(unsigned char&) { return E_UNEXPECTED; }
  virtual HRESULT Get(long&) { return E_UNEXPECTED; }
  virtual HRESULT Get(int&) { return E_UNEXPECTED; }
  virtual HRESULT Get(short&) { return E_UNEXPECTED; }
  virtual HRESULT UnSet() { return E_UNEXPECTED; }
  virtual HRESULT IsValuated() { return E_UNEXPECTED; }
  virtual HRESULT Show(ZYLUnicodeString& oText);

  // ZYLITypeDescriptor.
  virtual HRESULT GetType(ZYLUnicodeString& oType);
  virtual HRESULT GetTypeCode(int& oKind);
  virtual HRESULT GetSuperType(ZYLUnicodeString& oType);
  virtual HRESULT GetSuperType(ZYLITypeDescriptor*& oType);
  virtual HRESULT IsOfType(const ZYLUnicodeString& iType);
  virtual HRESULT IsOfType(ZYLITypeDescriptor* iType);
  virtual HRESULT IsCastable(const ZYLUnicodeString& iType);
  virtual HRESULT IsCastable(ZYLITypeDescriptor* iType);
  virtual HRESULT CastTo(ZYLITypeDescriptor*) { return E_FAIL; }
  virtual HRESULT GetAssociateTypes(ZYLListValZYLUnicodeString*& oTypes);
  virtual HRESULT GetTypeAttributes(ZYLListValZYLUnicodeString*& oNames, ZYLListValZYLUnicodeString*& oTypes);

  // ZYLISpecArgument.
  virtual ZYLIAny* GetValue();
  virtual ZYLUnicodeString GetType();
  virtual void SetAssociatedOperand(const ZYLUnicodeString& iOperand);
  virtual ZYLUnicodeString GetAssociatedOperand();

  ZYLSpecObject* GetSpecObject() const;

 private:
  // The feature's type (not counted), or null.
  ZYLSpecType* GetTemplate() const;
  ZYLUnicodeString _AssociatedOperand;
};

#endif
