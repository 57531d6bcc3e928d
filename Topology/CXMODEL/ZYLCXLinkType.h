// Link types between topology objects, and the compact upward-link records.
//
// ZYLCXLinkType is one pointer-sized word: bits 0-2 the type (0 no
// ambiguity, 1 location, 2 orientation, 3 subdivision bounding edge,
// 4 side, 5 the forbidden-access marker); above them the value + 1000 for
// location, orientation and side ((value + 1000) * 8 + type), or the
// bounding edge's address (8-byte aligned) for type 3.
//
// The records pack an upper object's address with a 3-bit code in one
// pointer-sized word:
//   ZYLCXLinkVertexType  vertex -> edge (0 left/start, 1 right/end),
//                        -> domain (2), empty (3)
//   ZYLCXLinkDomainType  domain -> owning cell: 0 no location, 1 inner,
//                        2 outer, 3 full, 4 in 3D space, 5 location 4,
//                        6 undetermined (10; also the empty record)
//   ZYLCXLinkFaceType    face -> shell: 0 negative, 1 positive, 2 empty
// A value or record that does not fit its context raises the invalid
// upward modelisation error (ZYLTopObjInternalError 0x20009).
#ifndef ZYLCXLinkType_h
#define ZYLCXLinkType_h

#include <cstdint>

#include "ZYLSubdBoolean.h"

class ZYLCXDomain;
class ZYLCXEdge;
class ZYLCXShell;
class ZYLCXTopology;
class ZYLSubdBoundingEdge;

class ZYLCXLinkType {
 public:
  enum Type : int { NoAmbiguity = 0, Location = 1, Orientation = 2, SubdBoundingEdge = 3, Side = 4, Forbidden = 5 };

  constexpr ZYLCXLinkType() = default;
  explicit ZYLCXLinkType(ZYLSubdBoundingEdge* edge);
  // Orientation from a subdivision boolean of -1 or 1 (the type is not used).
  constexpr ZYLCXLinkType(ZYLSubdBoolean orientation, int) : _word(Valued(Orientation, orientation)) {
    if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse) InvalidContext();
  }
  // Location (type 1) or side (type 4) with its value.
  constexpr ZYLCXLinkType(int type, int value) : _word(Valued(type, value)) {
    if (type != Location && type != Side) InvalidContext();
  }
  // The forbidden-access marker, whatever the arguments.
  constexpr ZYLCXLinkType(int, int, int, int) : _word(ForbiddenWord) {}

  int GetType() const;  // 0 to 4
  short GetLocation() const;
  short GetOrientation() const;
  short GetSide() const;
  ZYLSubdBoundingEdge* GetSubdBoundingEdge() const;
  uintptr_t GetWord() const { return _word; }
  // The raw type bits (0 to 7), without checking.
  int GetTypeBits() const { return static_cast<int>(_word & 7u); }
  // The value of a location, orientation or side word, without checking.
  short GetRawValue() const { return static_cast<short>(static_cast<intptr_t>(_word >> 3) - 1000); }
  bool operator==(const ZYLCXLinkType& other) const { return _word == other._word; }

  static const ZYLCXLinkType& GetEquivalentLocation(short location);
  static const ZYLCXLinkType& GetEquivalentOrientation(short orientation);
  static const ZYLCXLinkType& GetEquivalentOrientationSubd(ZYLSubdBoolean orientation);
  static const ZYLCXLinkType& GetEquivalentSide(short side);
  [[noreturn]] static void InvalidContext();
  static void AlreadyDone(ZYLCXTopology*, ZYLCXTopology*) {}

  static constexpr uintptr_t ForbiddenWord = 53512517u;

 private:
  static constexpr uintptr_t Valued(int type, int value) {
    return (static_cast<uintptr_t>(static_cast<intptr_t>(value) + 1000) << 3) | static_cast<uintptr_t>(type);
  }
  uintptr_t _word = 0;
};

extern const ZYLCXLinkType ZYLCXLinkTypeNoAmbiguity;
extern const ZYLCXLinkType ZYLCXLinkTypeOrientationPositive;
extern const ZYLCXLinkType ZYLCXLinkTypeOrientationNegative;
extern const ZYLCXLinkType ZYLCXLinkTypeSideLeft;
extern const ZYLCXLinkType ZYLCXLinkTypeSideRight;
extern const ZYLCXLinkType ZYLCXLinkTypeLocationInner;
extern const ZYLCXLinkType ZYLCXLinkTypeLocationOuter;
extern const ZYLCXLinkType ZYLCXLinkTypeLocationFull;
extern const ZYLCXLinkType ZYLCXLinkTypeAccessForbidden;

// The address and code of a record word.
class ZYLCXLinkRecord {
 public:
  int GetCode() const { return static_cast<int>(_word & 7u); }
  ZYLCXTopology* GetObject() const { return reinterpret_cast<ZYLCXTopology*>(_word & ~uintptr_t{7}); }
  uintptr_t GetWord() const { return _word; }
  bool operator==(const ZYLCXLinkRecord& other) const { return _word == other._word; }

 protected:
  explicit ZYLCXLinkRecord(int code) : _word(static_cast<uintptr_t>(code)) {}
  void Pack(const void* object, int code);
  void SetCode(int code) { _word = (_word & ~uintptr_t{7}) | static_cast<uintptr_t>(code); }
  uintptr_t _word;
};

class ZYLCXLinkVertexType : public ZYLCXLinkRecord {
 public:
  ZYLCXLinkVertexType() : ZYLCXLinkRecord(3) {}
  ZYLCXLinkVertexType(ZYLCXEdge* edge, short side);
  explicit ZYLCXLinkVertexType(ZYLCXDomain* domain);
  void Set(ZYLCXTopology* upper, const ZYLCXLinkType& link);
  void InvertSide();
  int IsSameLinkType(const ZYLCXLinkType& link) const;
  int GetType() const;  // 0, 1 or 2
  short GetSide() const;
  ZYLCXTopology* Evaluate() const;
  ZYLCXTopology* Evaluate(ZYLCXLinkType& link) const;
  const ZYLCXLinkType& Evaluate(ZYLCXTopology*& upper) const;
  [[noreturn]] static void InvalidContext() { ZYLCXLinkType::InvalidContext(); }
};

class ZYLCXLinkDomainType : public ZYLCXLinkRecord {
 public:
  ZYLCXLinkDomainType() : ZYLCXLinkRecord(6) {}
  ZYLCXLinkDomainType(ZYLCXTopology* cell, short location);
  explicit ZYLCXLinkDomainType(ZYLCXTopology* cell);
  void Set(ZYLCXTopology* cell, const ZYLCXLinkType& link);
  void ChangeLocation(short location);
  int IsSameLinkType(const ZYLCXLinkType& link) const;
  int GetType() const { return GetCode(); }
  short GetLocation() const;
  ZYLCXTopology* Evaluate() const { return GetObject(); }
  ZYLCXTopology* Evaluate(ZYLCXLinkType& link) const;
  const ZYLCXLinkType& Evaluate(ZYLCXTopology*& cell) const;
  [[noreturn]] static void InvalidContext() { ZYLCXLinkType::InvalidContext(); }
};

class ZYLCXLinkFaceType : public ZYLCXLinkRecord {
 public:
  ZYLCXLinkFaceType() : ZYLCXLinkRecord(2) {}
  ZYLCXLinkFaceType(ZYLCXShell* shell, short orientation);
  void Set(ZYLCXShell* shell, const ZYLCXLinkType& link);
  void InvertOrientation();
  int IsSameLinkType(const ZYLCXLinkType& link) const;
  short GetOrientation() const;
  ZYLCXShell* Evaluate() const;
  ZYLCXShell* Evaluate(ZYLCXLinkType& link) const;
  const ZYLCXLinkType& Evaluate(ZYLCXShell*& shell) const;
  [[noreturn]] static void InvalidContext() { ZYLCXLinkType::InvalidContext(); }
};

#endif
