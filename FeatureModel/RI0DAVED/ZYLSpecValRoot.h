// The value of one attribute on one feature: a header (stamp, access,
// quality, update and rights flags) and the value itself, in the subclasses
// of ZYLSpecValues.h. Every typed operation that a value does not hold raises
// ZYLSpecInputError TypeMismatch (0x20006). Positions are 1-based; 0 is the
// current position of a list (appending, for writes).
#ifndef ZYLSpecValRoot_h
#define ZYLSpecValRoot_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <vector>

class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecRelative;
class ZYLError;

// Attribute value kinds.
enum ZYLSpecKind : int {
  tk_real = 7,
  tk_boolean = 8,
  tk_octet = 10,
  tk_any = 11,
  tk_string = 18,
  tk_specobject = 23,
  tk_external = 24,
  tk_list = 25,
  tk_component = 26,
  tk_error = 27,
  tk_integer = 28
};
// Access of a value: private 0, public 1 (default), mandatory 2.
enum ZYLAttrAccess : int { sp_PRIVATE = 0, sp_PUBLIC = 1, sp_MANDATORY = 2 };
// Quality of a value: neutral 0, input 1, output 2.
enum ZYLAttrInOut : int { sp_NEUTRAL = 0, sp_IN = 1, sp_OUT = 2 };

class ZYLSpecValRoot {
 public:
  ZYLSpecValRoot();
  virtual ~ZYLSpecValRoot();

  // An exact duplicate (same header and content), for undo records.
  virtual ZYLSpecValRoot* Duplicate() const = 0;
  // The copy given to a feature that inherits this value: same stamp,
  // access, quality, rights and set bit; up-to-date and active cleared;
  // copied bit set.
  ZYLSpecValRoot* Copy() const;

  virtual int GetType() const { return tk_any; }
  virtual int GetListType() const { return tk_list; }
  virtual int GetListSize() const { return 1; }
  // Holds features or components (single or list).
  int HoldsObjects() const;
  int IsComponent() const;
  // Refers to an attribute of another feature (a single value of kind any).
  virtual int IsAttributeReference() const { return 0; }
  // Names features: objects, components, or attributes of features (any).
  int RefersToFeatures() const;
  // The positions 1..count whose GetSpecObject names what the value depends on.
  virtual int GetElementCount() const { return GetListSize(); }

  int TestAttributeValue() const { return _set; }
  // Clears the set and copied bits; a list is emptied.
  virtual void UnsetAttributeValue();

  virtual int GetInteger(int iPosition) const;
  virtual void SetInteger(int iValue, int iPosition);
  virtual double GetDouble(int iPosition) const;
  virtual void SetDouble(double iValue, int iPosition);
  virtual ZYLUnicodeString GetString(int iPosition) const;
  virtual void SetString(const ZYLUnicodeString& iValue, int iPosition);
  // The object at a position and, when the entry refers to an attribute of
  // another feature, that attribute.
  virtual ZYLSpecObject* GetSpecObject(int iPosition, ZYLSpecAttribute** oAttribute = nullptr) const;
  // Position 0 appends to a list; n replaces. Answers the object replaced.
  // With a relative, the entry holds the relative (counted) instead of a
  // fixed object.
  virtual ZYLSpecObject* SetSpecObject(ZYLSpecObject* iObject, ZYLSpecAttribute* iAttribute, int iPosition,
                                       ZYLSpecRelative* iRelative = nullptr);
  // External values (kind tk_external).
  virtual ZYLBaseUnknown_var GetExternalObject(int iFlavour) const;
  virtual void SetExternalObject(ZYLBaseUnknown* iObject);
  virtual void SetExternalObjectName(const _SEQUENCE_octet& iName);
  virtual _SEQUENCE_octet GetExternalObjectName() const;
  virtual void ResetExternal();
  // Error values (kind tk_error): the error (counted by the value) or null.
  virtual ZYLError* GetError() const;
  virtual void SetError(ZYLError* iError);
  // The relative reference held at a position, or null.
  virtual ZYLSpecRelative* GetRelative(int) const { return nullptr; }
  // List operations on objects; single values answer 0.
  virtual int RemovePosition(int iPosition);
  virtual int GetPosition(const ZYLSpecObject* iObject) const;
  virtual int ChangePosition(ZYLSpecObject* iObject, int iNewPosition);

  // The text the value writes of itself.
  virtual ZYLUnicodeString Dump() const = 0;

  // Header.
  int32_t GetStamp() const { return _stamp; }
  void SetStamp(int32_t iStamp) { _stamp = iStamp; }
  // Gives the next number of the process-wide modification counter.
  void StampModification();
  static int32_t GetModificationCounter();
  int GetAccess() const { return _access; }
  void SetAccess(int iAccess) { _access = static_cast<int8_t>(iAccess); }
  int GetQuality() const { return _quality; }
  void SetQuality(int iQuality) { _quality = static_cast<int8_t>(iQuality); }
  int IsUpToDate() const { return _upToDate; }
  void SetUpToDateBit(int iOn) { _upToDate = iOn ? 1 : 0; }
  int IsActive() const { return _active; }
  void SetActiveBit(int iOn) { _active = iOn ? 1 : 0; }
  int GetReadAccess() const { return _read; }
  void SetReadAccess(int iOn) { _read = iOn ? 1 : 0; }
  int GetWriteAccess() const { return _write; }
  void SetWriteAccess(int iOn) { _write = iOn ? 1 : 0; }
  int IsCopied() const { return _copied; }
  void SetCopied(int iOn) { _copied = iOn ? 1 : 0; }
  // Takes the header of another value.
  void TakeHeader(const ZYLSpecValRoot& iOther);

  // The features whose attribute values refer to this value.
  struct Pointing {
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _attribute;
  };
  void AddPointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute);
  void RemovePointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute);
  const std::vector<Pointing>& GetPointing() const { return _pointing; }

 protected:
  ZYLSpecValRoot(const ZYLSpecValRoot& iOther) = default;
  ZYLSpecValRoot& operator=(const ZYLSpecValRoot&) = delete;
  // Marks the value set and no longer a copy (every write).
  void Written() {
    _set = 1;
    _copied = 0;
  }
  [[noreturn]] static void Mismatch();

 private:
  int32_t _stamp = 0;
  int8_t _access = sp_PUBLIC;
  int8_t _quality = sp_NEUTRAL;
  uint8_t _upToDate : 1;
  uint8_t _active : 1;
  uint8_t _read : 1;
  uint8_t _write : 1;
  uint8_t _set : 1;
  uint8_t _copied : 1;
  std::vector<Pointing> _pointing;
};

// The values of one feature for the attributes that one owner level
// declares, at the attributes' indexes. It does not own the values.
class ZYLSpecValArray {
 public:
  explicit ZYLSpecValArray(ZYLSpecObject* iOwner) : _owner(iOwner) {}
  ZYLSpecObject* GetOwner() const { return _owner; }
  int Size() const { return static_cast<int>(_values.size()); }
  // Grows to at least iSize slots (new ones empty).
  void Grow(int iSize) {
    if (iSize > Size()) _values.resize(static_cast<size_t>(iSize), nullptr);
  }
  // The slot of a 1-based index (null outside the array).
  ZYLSpecValRoot** Slot(int iIndex) { return iIndex >= 1 && iIndex <= Size() ? &_values[iIndex - 1] : nullptr; }

 private:
  ZYLSpecObject* _owner;  // not counted: the owner level outlives its instances
  std::vector<ZYLSpecValRoot*> _values;
};

#endif
