// The value of one attribute on one feature: a header (stamp, access,
// quality, update and rights flags) and the value itself, in the subclasses
// of ZYLSpecValues.h, ZYLSpecValAny.h and ZYLSpecTechObject.h.
//
// Header: a stamp (signed 32 bits), access and quality (4-bit signed fields,
// read back sign-extended) and the bits up to date, active, read right,
// write right, valuated and copy. A new value reads access 1, quality 0,
// both rights, nothing else, and takes the next number of the process-wide
// modification counter as its stamp (the first value of a process gets 1).
//
// Failures: the scalar, string, error and external writes that a value does
// not hold raise ZYLSpecInputError TypeMismatch (0x20006) with this class's
// source name and the line of the operation; the object writes of a value
// that holds no object only trace on "SpecError"; the technical operations
// answer E_UNEXPECTED. Positions are 1-based; 0 is the current position of a
// list (appending, for writes) and is ignored by single values.
#ifndef ZYLSpecValRoot_h
#define ZYLSpecValRoot_h

#include "ZYLBaseUnknown.h"
#include "ZYLSpecPool.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

#include <cstdint>
#include <vector>

class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecRelative;
class ZYLError;
class ZYLITechnoLinkable;
using ZYLListPtrZYLBaseUnknown = ZYLListPtr<ZYLBaseUnknown>;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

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
  // Removes the feature from the value (object values); other values only
  // trace the call on "SpecError". Answers 1 when something was removed.
  virtual int RemoveSpecObject(ZYLSpecObject* iObject);
  // External values (kind tk_external). Values without externals answer
  // null and an empty name; their writes raise TypeMismatch.
  virtual ZYLBaseUnknown_var GetExternalObject(int iFlavour, int iPosition = 0) const;
  virtual void SetExternalObject(ZYLBaseUnknown* iObject, int iPosition = 0);
  virtual void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition = 0);
  virtual _SEQUENCE_octet GetExternalObjectName(int iPosition = 0) const;
  virtual void ResetExternal(int iPosition = 0);
  // Error values (kind tk_error): the error (counted by the value) or null.
  virtual ZYLError* GetError() const;
  virtual void SetError(ZYLError* iError);
  // The unit text the stream writes with the value (object values only).
  virtual void SetStoredName(const char*) {}
  virtual const char* GetStoredName() const { return nullptr; }
  // Facets (numbers, strings and lists attached to literal values); the
  // values without facets answer false and ignore the rest.
  virtual int HasFacets() const { return 0; }
  virtual void GetFacet(int iFacet, ZYLRawColldouble& ioDoubles, ZYLListValZYLUnicodeString& ioStrings) const;
  virtual void SetFacetString(int iFacet, const ZYLListValZYLUnicodeString& iStrings);
  virtual void SetFacetDouble(int iFacet, const ZYLRawColldouble& iDoubles);
  // Memory held by the value (header and content).
  virtual int GetSizeInBytes() const;
  // Technical objects (see ZYLSpecTechObject.h); other values answer
  // E_UNEXPECTED.
  virtual int IsTechnical() const { return 0; }
  virtual int HasTechnicalObjects() const { return 0; }
  virtual HRESULT SetTechnicalObject(ZYLBaseUnknown* iObject, ZYLITechnoLinkable* iLinkable,
                                     const ZYLListPtrZYLBaseUnknown* iPath, int iPosition);
  virtual HRESULT SetTechnicalObjectName(const ZYLUnicodeString& iName, int iPosition);
  virtual HRESULT GetTechnicalObject(ZYLBaseUnknown_var& oObject, ZYLBaseUnknown* iContext, int iPosition);
  virtual HRESULT GetTechnicalObjectPath(ZYLListPtrZYLBaseUnknown& ioPath, ZYLBaseUnknown* iContext,
                                         int iPosition);
  virtual HRESULT GetTechnicalObjectName(ZYLUnicodeString& oName, int iPosition) const;
  // The relative reference held at a position, or null.
  virtual ZYLSpecRelative* GetRelative(int) const { return nullptr; }
  // List operations on objects; single values answer 0.
  virtual int RemovePosition(int iPosition);
  virtual int GetPosition(const ZYLSpecObject* iObject) const;
  virtual int ChangePosition(ZYLSpecObject* iObject, int iNewPosition);

  // The text the value writes of itself.
  virtual ZYLUnicodeString Dump() const = 0;
  // Asks the processor for the block of the value's elements, where they
  // lie out of the value (see ZYLSpecObject::PrefetchOwnValue); nothing by
  // default.
  virtual void PrefetchContents() const {}

  // Header.
  int32_t GetStamp() const { return _stamp; }
  void SetStamp(int32_t iStamp) { _stamp = iStamp; }
  // Gives the next number of the process-wide modification counter.
  void StampModification();
  static int32_t GetModificationCounter();
  int GetAccess() const { return _access; }
  void SetAccess(int iAccess) { _access = Nibble(iAccess); }
  int GetQuality() const { return _quality; }
  void SetQuality(int iQuality) { _quality = Nibble(iQuality); }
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
  // Header of a value read back: stores the fields (the stamp without
  // touching the counter; access and quality as 4-bit fields); the active
  // and valuated bits stay as they are.
  void SetHeader(int32_t iStamp, int iQuality, int iAccess, int iUpToDate, int iReadRight, int iWriteRight,
                 int iCopy);
  void GetHeader(int32_t& oStamp, int& oQuality, int& oAccess, int& oUpToDate) const;
  // The whole header (stamp, access, quality and the six bits), for a value
  // made again later with the same header (ZYLSpecCompactValue.h).
  struct Header {
    int32_t _stamp;
    int8_t _access;
    int8_t _quality;
    uint8_t _bits;  // up to date 1, active 2, read 4, write 8, valuated 16, copy 32
  };
  Header GetWholeHeader() const;

  // The features whose attribute values refer to this value (the pointing
  // attributes, with their key indexes). The feature's links keep them with
  // AddPointing/RemovePointing on every value; the virtual operations below
  // are those of the values that other attributes may refer to (object
  // values, attribute references, object and any lists); the others ignore
  // them.
  struct Pointing {
    ZYLSpecObject* _feature;
    ZYLSpecAttribute* _attribute;
    int _index;
  };
  void AddPointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute);
  void RemovePointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute);
  const std::vector<Pointing>& GetPointing() const { return _pointing; }
  virtual void AddPointingAttribute(ZYLSpecObject* iFeature, int iIndex);
  virtual void RemovePointingAttribute(ZYLSpecObject* iFeature, int iIndex);
  // The pointing features and their key indexes, in parallel; empty lists
  // when none.
  virtual ZYLListPtr<ZYLSpecObject> GetPointingFeatures() const;
  virtual ZYLRawCollint GetPointingIndexes() const;
  // Drops the pointing lists (their new holder took them).
  virtual void ForgetPointingAttributes();
  // Takes over the pointing lists of the value this one replaces.
  virtual void TakePointingAttributes(ZYLSpecValRoot* iOther);
  // Binds a freshly copied value to its new owner feature and the key of
  // the attribute: the features it designates record the inverse link, an
  // attribute it designates records the pointing attribute. The key-index
  // form looks the key up among the owner's keys.
  virtual void AttachTo(ZYLSpecObject* iOwner, ZYLSpecAttribute* iKey);
  void AttachTo(ZYLSpecObject* iOwner, int iIndex);

 protected:
  ZYLSpecValRoot(const ZYLSpecValRoot& iOther) = default;
  // A value with the given header; the modification counter is not touched.
  explicit ZYLSpecValRoot(const Header& iHeader);
  ZYLSpecValRoot& operator=(const ZYLSpecValRoot&) = delete;
  // Marks the value set and no longer a copy (every write).
  void Written() {
    _set = 1;
    _copied = 0;
  }
  // Raises TypeMismatch with this class's source name and iLine.
  [[noreturn]] static void Mismatch(int iLine);
  // The pointing-list operations of the values that keep them: removes the
  // first matching pair, or every one with iEvery.
  void RemovePointingPair(ZYLSpecObject* iFeature, int iIndex, bool iEvery);
  void AddPointingPair(ZYLSpecObject* iFeature, int iIndex);
  // Drops this value's pointing list and takes iOther's (null: none).
  void TakePointing(ZYLSpecValRoot* iOther) {
    _pointing.clear();
    if (iOther) _pointing.swap(iOther->_pointing);
  }

 private:
  static int8_t Nibble(int iValue) { return static_cast<int8_t>(static_cast<int8_t>(iValue << 4) >> 4); }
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
// declares, at the attributes' key indexes (index - 1). An empty entry: the
// feature has no value of its own there. It does not own the values (the
// feature frees them) nor count its owner (the owner level outlives the
// features that inherit from it). It never shrinks.
class ZYLSpecValArray {
 public:
  explicit ZYLSpecValArray(ZYLSpecObject* iOwner) : _owner(iOwner) {}
  ZYLSpecObject* GetOwner() const { return _owner; }
  void SetOwner(ZYLSpecObject* iOwner) { _owner = iOwner; }
  int Size() const { return _size; }
  int Capacity() const { return static_cast<int>(_values.size()); }
  // Grows to iSize entries: beyond the capacity, the capacity becomes the
  // larger of iSize and the old capacity + 4 (new entries empty).
  void Resize(int iSize);
  void Grow(int iSize) {
    if (iSize > _size) Resize(iSize);
  }
  // The slot of a 1-based index (null outside the array).
  ZYLSpecValRoot** Slot(int iIndex) { return iIndex >= 1 && iIndex <= _size ? &_values[iIndex - 1] : nullptr; }
  // Its block and the values present.
  int GetSizeInBytes() const;

 private:
  ZYLSpecObject* _owner;
  int _size = 0;
  std::vector<ZYLSpecValRoot*, ZYLSpecPoolAllocator<ZYLSpecValRoot*>> _values;  // the capacity
};

// The key of a feature whose index is iIndex (its first among the keys it
// lists), or null.
ZYLSpecAttribute* ZYLSpecKeyOfIndex(ZYLSpecObject* iFeature, int iIndex);

#endif
