// A literal: a feature that is itself a typed value, a parameter of kind
// real 7, literal 13, enumeration 17, string 18, dimension 21, root 22 or
// integer 28, with its value, its rights and a late type.
//
// Values: a real value (kinds 7, 21 and 28), an integer value (17 and 28)
// and a string value (18), 0 or empty at construction, and a valuated flag.
// An integer literal has both a real and an integer value, read and written
// separately. Typed access of another kind raises ZYLSpecInputError
// TypeMismatch (0x20006) and changes nothing; every accepted write, and
// every change of the rights, is recorded in the current transaction
// (ZYLSpecChangeLit) before it is made.
//
// Late types: each kind has a process-wide late type name (empty until a
// document or a literal read from a stream fills it, FillLateType). The
// metaclass of a kind is named after it and derives from the root (22)
// through the literal kind (13): reals, enumerations and strings derive
// from the literal kind, dimensions and integers from reals. A literal with
// a late type name of its own gets a metaclass of that name derived from
// the one it had. While a kind has no late type name, its literals use the
// class's own metaclass "ZYLSpecLiteral" (a feature metaclass), so that
// they stay features for the dictionary.
//
// Startups: a literal without startup is its own startup and enters the
// container's table of startups under its late type name, else its kind's;
// an empty name enters nothing. A name already taken raises
// ZYLSpecInputError TypeMismatch before the literal is numbered in the
// container. Lifetime: as any feature, the container holds it.
#ifndef ZYLSpecLiteral_h
#define ZYLSpecLiteral_h

#include "ZYLSpecObject.h"

class ZYLMetaClass;

// Kinds of literal parameters beside the attribute value kinds.
enum ZYLSpecLiteralKind : int { tk_literal = 13, tk_enum = 17, tk_dimension = 21, tk_root = 22 };

class ZYLSpecLiteral : public ZYLSpecObject {
 public:
  static ZYLMetaClass* MetaObject();
  static const char* ClassName() { return "ZYLSpecLiteral"; }
  static const CLSID& ClassId();
  static ZYLBaseUnknown* CreateItself() { return nullptr; }

  // The variable content of a literal, as undo records keep it.
  struct Datas {
    double _real = 0.0;
    int32_t _integer = 0;
    ZYLUnicodeString _string;
    uint8_t _valuated = 0;
    int32_t _rights = 0;
  };

  // With a startup: the startup's metaclass (derived from iLateType when
  // given) and iReference as reference. Without: iSuperType as supertype,
  // the kind's metaclass (derived from iLateType when given), its own
  // startup, entered in the container's table of startups.
  ZYLSpecLiteral(const ZYLUnicodeString& iName, int iKind, ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType,
                 ZYLSpecObject* iStartUp, ZYLSpecObject* iReference, const ZYLUnicodeString& iLateType);
  // For the stream reader: an empty literal of the container (numbered
  // iNumber when given: the container's table holds that slot), completed
  // by SetLitDatas and SetQueryDatas.
  explicit ZYLSpecLiteral(ZYLFeatContainer* iContainer, int32_t iNumber = 0);
  ZYLSpecLiteral(const ZYLSpecLiteral&) = delete;
  ZYLSpecLiteral& operator=(const ZYLSpecLiteral&) = delete;

  // A new literal startup (no reference), its rights taken from a literal
  // supertype (1 otherwise); a non-empty name is given explicitly. In a
  // transaction its creation is recorded. The container holds it.
  // iFeature is not used.
  static ZYLSpecLiteral* CreateStartUp(const ZYLUnicodeString& iName, int iKind, ZYLFeatContainer* iContainer,
                                       ZYLSpecObject* iSuperType, ZYLBaseUnknown* iFeature,
                                       const ZYLUnicodeString& iLateType);
  // A new literal made from this one, in iContainer (null: this literal's),
  // with this literal's content but not valuated. iLinkMode is recorded.
  ZYLSpecLiteral* Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer, int iLinkMode,
                              int iFlag);
  // iDocToSave is not used: a literal's reference link is counted without
  // a document to save.
  ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                             ZYLFeatContainer* iContainer = nullptr, int iDocToSave = 0) override;

  // The stream reader's completion: the content read (valuated), then the
  // chains (see the class comment); without a startup, an empty late type
  // of its own makes iLateType its kind's late type name.
  void SetLitDatas(int iRights, int iInteger, double iReal, const ZYLUnicodeString& iString, int iKind,
                   const ZYLUnicodeString& iLateType);
  void SetQueryDatas(ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp, const ZYLUnicodeString& iLateType,
                     ZYLSpecObject* iSuperType);

  int GetType() const { return _kind; }
  int GetRights() const { return _rights; }
  void SetRights(int iRights);
  int Valuated() const { return _valuated; }
  const ZYLUnicodeString& GetLateTypeName() const { return _lateType; }
  int GetLinkMode() const { return _linkMode; }

  // Typed access; another kind raises through SendMismatchException.
  double GetDouble() const;  // 7, 21, 28
  int GetInteger() const;    // 17, 28
  const ZYLUnicodeString& GetString() const;  // 18
  void SetDouble(double iValue);
  void SetInteger(int iValue);
  void SetString(const ZYLUnicodeString& iValue);
  using ZYLSpecObject::GetDouble;
  using ZYLSpecObject::GetInteger;
  using ZYLSpecObject::GetString;
  using ZYLSpecObject::SetDouble;
  using ZYLSpecObject::SetInteger;
  using ZYLSpecObject::SetString;
  [[noreturn]] void SendMismatchException() const;

  // Copies iSource's value (by its kind, the valuated flag excepted), its
  // rights, and copies of its own attributes (from the last to the first).
  void SetLocalDatas(ZYLSpecLiteral* iSource);

  // The content as undo records keep it, and its restoration: the value
  // selected by iKind (7 or 21 real, 17 or 28 integer, 18 string), the
  // valuated flag and the rights.
  Datas GetDatas() const;
  void PutBack(int iKind, const Datas& iDatas);

  // Late type names of the kinds (empty for another kind).
  static const ZYLUnicodeString& KindToType(int iKind);
  static void FillLateType(int iKind, const ZYLUnicodeString& iName);
  // The metaclass of a kind (null for another kind).
  static ZYLMetaClass* AttrKindToMetaClass(int iKind);
  // The literal's metaclass becomes the metaclass of that name, made (from
  // the literal's current one) when it is new.
  void DerivateMeta(const ZYLUnicodeString& iName);

 protected:
  ~ZYLSpecLiteral() override;

 private:
  // The startup-less completion: metaclass of the kind (derived from the
  // own late type) and the entry in the table of startups.
  void BecomeStartUp(const ZYLUnicodeString& iRegistration);
  // Records the change to come (a ZYLSpecChangeLit of iKind) in a transaction.
  void RecordChange(int iKind, const Datas& iNew);
  // A typed write: refused (mismatch) unless iAccepted, else recorded
  // under iRecordKind, then the value stored and the literal valuated.
  template <class T>
  void WriteValue(bool iAccepted, int iRecordKind, T Datas::*iField, T ZYLSpecLiteral::*iOwn, const T& iValue);

  int _rights = 0;
  int _kind = 0;
  double _real = 0.0;
  int32_t _integer = 0;
  ZYLUnicodeString _string;
  uint8_t _valuated = 0;
  uint8_t _notSimple = 0;
  uint8_t _linkMode = 0;
  ZYLUnicodeString _lateType;
};

#endif
