// What the feature records of a stream carry, as the reader finds them:
// the instance record of a feature (its own data and attribute values) and
// its relations record (startup, reference, supertype, father, automatic-
// naming owner and the values that point to other objects).
//
// Layout of a feature record (version 8): name (string), update stamp and
// time stamp (integers), identifier, flag byte (bits 7-4 public attribute
// count up to 15, bit 3 root flag 3, bit 2 must be rebuilt, bit 1 user id
// follows, bit 0 indexed name follows), indexed name, user id, instance
// name identifier (block: the instance number in its first 4 bytes, least
// significant first), startup field (0: in the container; 253 and a table
// position; else a reference), attribute value records, 254.
//
// Layout of a relations record: startup form 4, 254, supertype, late type;
// instance form a flag byte (bits 7-3 startup table position 1..31, bit 2
// father follows, bit 1 instance count follows, bit 0 reference follows),
// 253 and the position when it is 32 or more, the startup when not yet in
// the table, the reference, the instance count, the father; then the
// father (startup form), the automatic-naming owner, the pointing values
// (attribute name, then 253 + object + attribute name, a list value record
// or one reference) and 254.
//
// Lifetime: a record owns the values it read and the relative references
// it was given; features of the container are not counted (the container
// holds them). A reference of another document keeps its binary name and
// document index for the caller to resolve.
#ifndef ZYLSpecFeatureRecords_h
#define ZYLSpecFeatureRecords_h

#include "ZYLSpecNewStream.h"

#include <memory>
#include <vector>

class ZYLSpecLiteral;
class ZYLSpecOperation;
class ZYLSpecRoot;
class ZYLSpecType;
class ZYLSpecTypeFactory;
class ZYLSpecValue;

struct ZYLSpecValueDelete {
  void operator()(ZYLSpecValRoot* iValue) const;
};
using ZYLSpecValueHolder = std::unique_ptr<ZYLSpecValRoot, ZYLSpecValueDelete>;

// One reference read: an object of the container, a relative reference
// (counted by the record), or the name and index of an object elsewhere.
struct ZYLSpecReferenceRead {
  ZYLSpecReferenceRead() = default;
  ~ZYLSpecReferenceRead();
  ZYLSpecReferenceRead(const ZYLSpecReferenceRead&) = delete;
  ZYLSpecReferenceRead& operator=(const ZYLSpecReferenceRead&) = delete;
  ZYLSpecReferenceRead(ZYLSpecReferenceRead&& iOther) noexcept;
  ZYLSpecReferenceRead& operator=(ZYLSpecReferenceRead&& iOther) noexcept;
  // Reads one reference record.
  void Read(ZYLSpecNewStream& ioStream);
  bool IsNone() const { return !_object && _name.length() == 0; }

  ZYLSpecRoot* _object = nullptr;
  bool _counted = false;  // _object is a relative the record holds
  _SEQUENCE_octet _name;
  int32_t _index = 0;
};

struct ZYLSpecAttributeRead {
  ZYLUnicodeString _name;
  // The kind of the attribute (its element kind for a list).
  int _kind = 0;
  ZYLUnicodeString _typeName;
  ZYLUnicodeString _role;
  ZYLSpecValueHolder _value;
};

// Literal supplement: rights, value kind, the literal's class name (254
// when it is the class of its kind: an empty name here), the value by kind
// (7 and 21 a real, 17 and 28 an integer, 18 a string).
struct ZYLSpecLiteralRecord {
  int32_t _rights = 0;
  int32_t _kind = 0;
  ZYLUnicodeString _className;
  int32_t _integer = 0;
  double _real = 0.0;
  ZYLUnicodeString _text;

  // The supplement of a literal: its rights, kind, value by kind and class
  // name (empty when its class is its kind's, AttrKindToMetaClass).
  static ZYLSpecLiteralRecord From(const ZYLSpecLiteral& iLiteral);
  // Gives the literal what was read (SetLitDatas); the class name read
  // becomes its late type.
  void ApplyTo(ZYLSpecLiteral& ioLiteral) const;
};

// Operation supplement: the names of the input and output attributes.
struct ZYLSpecOperationRecord {
  ZYLListValZYLUnicodeString _inputs;
  ZYLListValZYLUnicodeString _outputs;

  // The names of the inputs and outputs the operation declares itself.
  static ZYLSpecOperationRecord From(const ZYLSpecOperation& iOperation);
  // Gives the operation its attributes of those names (looked up by the
  // hash of the name, marked as inputs or outputs); a name not found is
  // left out, traced on "SPECSTREAM".
  void ApplyTo(ZYLSpecOperation& ioOperation) const;
};

struct ZYLSpecFeatureRecord {
  int _kind = 0;
  ZYLUnicodeString _name;
  int32_t _updateStamp = 0;
  int32_t _timeStamp = 0;
  ZYLSpecUuidBytes _uuid{};
  int _publicCount = 0;
  int _rootFlag3 = 0;
  int _mustBeRebuilt = 0;
  int32_t _indexedName = 0;
  ZYLUnicodeString _userId;
  _SEQUENCE_octet _instanceNameId;
  // The instance number the identifier holds (0 when it has fewer than 4
  // bytes).
  int32_t _instanceNumber = 0;
  // Startup field: in the container (nothing more), a table position, or a
  // reference.
  int32_t _startUpPosition = 0;
  ZYLSpecReferenceRead _startUp;
  std::vector<ZYLSpecAttributeRead> _values;
  // The literal supplement (kind 2).
  ZYLSpecLiteralRecord _literal;
  // Kind 3: the compact feature read (ZYLEarlySpecAttr), held by the record.
  ZYLBaseUnknown_var _compact;
  // The value read for an attribute of that name, or null.
  ZYLSpecValRoot* FindValue(const ZYLUnicodeString& iName) const;
  // The feature made from the record (not counted; the container holds it).
  ZYLSpecObject* _made = nullptr;
  // The operation supplement (kind 4).
  ZYLSpecOperationRecord _operation;
};

// An element of a list of objects read as the name of an object of
// another document: its position in the list, the name and document index,
// and the feature it was bound to when its document is there.
struct ZYLSpecListNameRead {
  int32_t _position = 0;
  _SEQUENCE_octet _name;
  int32_t _index = 0;
  ZYLSpecObject* _solved = nullptr;  // not counted: its container holds it
};

struct ZYLSpecPointingRead {
  ZYLUnicodeString _attribute;
  // A reference to an attribute of an object (253), one object, or a list
  // (read into the feature record's value of that attribute).
  int _toAttribute = 0;
  ZYLSpecReferenceRead _object;
  ZYLUnicodeString _pointedAttribute;
  // Versions 4 and 5: the position in a local list of an attribute
  // reference (0: none).
  int32_t _position = 0;
  ZYLSpecValueHolder _list;
  // The elements of a list of objects that came as names.
  std::vector<ZYLSpecListNameRead> _listNames;
};

struct ZYLSpecRelationsRecord {
  int _startUpForm = 0;
  int32_t _startUpPosition = 0;
  ZYLSpecReferenceRead _startUp;
  ZYLSpecReferenceRead _reference;
  int32_t _instanceCount = 0;
  ZYLSpecReferenceRead _superType;
  ZYLUnicodeString _lateType;
  ZYLSpecReferenceRead _father;
  ZYLSpecReferenceRead _owner;
  std::vector<ZYLSpecPointingRead> _pointing;
};

// Type record and type relations record of one feature type; each typed
// attribute value: name, type name, occurrence number, facet, valuated
// flag and the value by the kind of its type (7 a real, 8 and 28 an
// integer, 18 a string).
struct ZYLSpecTypeValueRecord {
  ZYLUnicodeString _name;
  ZYLUnicodeString _typeName;
  int32_t _occurrences = 0;
  int32_t _facet = 0;
  int32_t _valuated = 0;
  int32_t _kind = 0;
  int32_t _integer = 0;
  double _real = 0.0;
  ZYLUnicodeString _text;

  // A typed value's record: alias, type name, occurrences, facet, the
  // valuated flag (IsValuated succeeds) and the value by its kind.
  static ZYLSpecTypeValueRecord From(ZYLSpecValue& iValue);
  // A new typed value (one reference for the caller) of the type of that
  // name in iFactory (none found: a value without type), with alias,
  // occurrences, facet and, when valuated, the value read.
  ZYLSpecValue* Make(ZYLSpecTypeFactory* iFactory) const;
};
struct ZYLSpecTypeRecord {
  ZYLUnicodeString _name;
  int32_t _typeCode = 0;

  // Alias and type code (11 when the type gives none).
  static ZYLSpecTypeRecord From(ZYLSpecType& iType);
  // The type of that name in iFactory, created without supertype when
  // there is none, its code set; null when neither works.
  ZYLSpecType* Make(ZYLSpecTypeFactory* iFactory) const;
};
struct ZYLSpecTypeRelationsRecord {
  ZYLUnicodeString _name;
  ZYLUnicodeString _superType;  // "Any" for a root type
  std::vector<ZYLSpecTypeValueRecord> _values;

  // Alias, supertype name and a record per attribute definition of the
  // type, in its table's order.
  static ZYLSpecTypeRelationsRecord From(ZYLSpecType& iType);
  // Gives the type read its supertype (none for "Any"; one unknown to the
  // factory: 0 returned) and its attribute definitions; 1 on success.
  int ApplyTo(ZYLSpecType& ioType, ZYLSpecTypeFactory* iFactory) const;
};

// The kind of the type of a given name in a factory (-1 when it has none):
// what ReadSpecValue and ReadSpecTypeRelations ask.
std::function<int(const ZYLUnicodeString&)> ZYLSpecKindOfTypes(ZYLSpecTypeFactory* iFactory);

#endif
