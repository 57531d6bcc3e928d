/*
 * Encodes how one topology object is linked to an upper one as a pointer-sized word, and decodes
 * it again. A link word carries a kind and a value, and shared constants stand for the usual
 * combinations. The vertex, domain and face records instead fold the upper object's address and a
 * small code into one word, and their Evaluate methods turn that code back into one of the
 * constants. Reads and writes that do not fit the kind at hand end in InvalidContext, which does
 * not return.
 */
#include "ZYLCXLinkType.h"

#include "ZYLCXTopology.h"

// These are constant-initialised, so static initialisers elsewhere can use them in any order.
// Example: side left is (1 + 1000) * 8 + 4 = 8012, inner location is (-1 + 1000) * 8 + 1 = 7993.
constinit const ZYLCXLinkType ZYLCXLinkTypeNoAmbiguity;
constinit const ZYLCXLinkType ZYLCXLinkTypeOrientationPositive(ZYLSubdTrue, ZYLCXLinkType::Orientation);
constinit const ZYLCXLinkType ZYLCXLinkTypeOrientationNegative(ZYLSubdFalse, ZYLCXLinkType::Orientation);
constinit const ZYLCXLinkType ZYLCXLinkTypeSideLeft(ZYLCXLinkType::Side, 1);
constinit const ZYLCXLinkType ZYLCXLinkTypeSideRight(ZYLCXLinkType::Side, -1);
constinit const ZYLCXLinkType ZYLCXLinkTypeLocationInner(ZYLCXLinkType::Location, -1);
constinit const ZYLCXLinkType ZYLCXLinkTypeLocationOuter(ZYLCXLinkType::Location, 1);
constinit const ZYLCXLinkType ZYLCXLinkTypeLocationFull(ZYLCXLinkType::Location, 2);
constinit const ZYLCXLinkType ZYLCXLinkTypeAccessForbidden(0, 0, 0, 0);

void ZYLCXLinkType::InvalidContext() { ZYLCXTopology::InvalidUpwardModelisation(); }

ZYLCXLinkType::ZYLCXLinkType(ZYLSubdBoundingEdge* edge) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(edge);
  // The low three bits must be free to hold the type. A null edge passes this test and comes back
  // as null from GetSubdBoundingEdge.
  if (address & 7u) InvalidContext();
  _word = address | SubdBoundingEdge;
}


int ZYLCXLinkType::GetType() const {
  const int type = GetTypeBits();
  // The forbidden-access marker has type bits 5, so asking for its type raises.
  if (type > Side) InvalidContext();
  return type;
}

short ZYLCXLinkType::GetLocation() const {
  if (GetTypeBits() != Location) InvalidContext();
  return GetRawValue();
}

short ZYLCXLinkType::GetOrientation() const {
  if (GetTypeBits() != Orientation) InvalidContext();
  return GetRawValue();
}

short ZYLCXLinkType::GetSide() const {
  if (GetTypeBits() != Side) InvalidContext();
  return GetRawValue();
}

ZYLSubdBoundingEdge* ZYLCXLinkType::GetSubdBoundingEdge() const {
  if (GetTypeBits() != SubdBoundingEdge) InvalidContext();
  return reinterpret_cast<ZYLSubdBoundingEdge*>(_word & ~uintptr_t{7});
}

// Several locations share one answer: 2, 3 and 4 all give the full constant, whose value is 2. The
// original number cannot be recovered from the result, and 10 raises here although a domain record
// can hold it.
const ZYLCXLinkType& ZYLCXLinkType::GetEquivalentLocation(short location) {
  switch (location) {
    case -1:
      return ZYLCXLinkTypeLocationInner;
    case 1:
      return ZYLCXLinkTypeLocationOuter;
    case 2:
    case 3:
    case 4:
      return ZYLCXLinkTypeLocationFull;
    default:
      InvalidContext();
  }
}

const ZYLCXLinkType& ZYLCXLinkType::GetEquivalentOrientation(short orientation) {
  if (orientation == -1) return ZYLCXLinkTypeOrientationNegative;
  if (orientation == 1) return ZYLCXLinkTypeOrientationPositive;
  InvalidContext();
}

const ZYLCXLinkType& ZYLCXLinkType::GetEquivalentOrientationSubd(ZYLSubdBoolean orientation) {
  return GetEquivalentOrientation(static_cast<short>(orientation));
}

const ZYLCXLinkType& ZYLCXLinkType::GetEquivalentSide(short side) {
  if (side == -1) return ZYLCXLinkTypeSideRight;
  if (side == 1) return ZYLCXLinkTypeSideLeft;
  InvalidContext();
}

// Replaces address and code together, after the alignment test, so a failure leaves the old word.
// The code is not checked: callers must keep it within 0 to 7 or it would spill into the address.
void ZYLCXLinkRecord::Pack(const void* object, int code) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(object);
  if (address & 7u) ZYLCXLinkType::InvalidContext();
  _word = address | static_cast<uintptr_t>(code);
}

namespace {

// The type bits of a link met in a record test: 5 to 7 are invalid.
int CheckedType(const ZYLCXLinkType& link) {
  const int type = link.GetTypeBits();
  if (type > ZYLCXLinkType::Side) ZYLCXLinkType::InvalidContext();
  return type;
}

// Inverse of DomainLocations: location 3 gives code 4, and DomainLocations[4] is 3. Change both
// together.
int DomainCode(short location) {
  switch (location) {
    case -1:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 4;
    case 4:
      return 5;
    case 10:
      return 6;
    default:
      ZYLCXLinkType::InvalidContext();
  }
}

// Slot 0 is filler, since code 0 means no location and is handled before the table is read.
const short DomainLocations[7] = {0, -1, 1, 2, 3, 4, 10};

}  // namespace

// --- vertex records
ZYLCXLinkVertexType::ZYLCXLinkVertexType(ZYLCXEdge* edge, short side) : ZYLCXLinkRecord(3) {
  if (side != 1 && side != -1) InvalidContext();
  Pack(edge, side == 1 ? 0 : 1);
}

ZYLCXLinkVertexType::ZYLCXLinkVertexType(ZYLCXDomain* domain) : ZYLCXLinkRecord(3) { Pack(domain, 2); }

void ZYLCXLinkVertexType::Set(ZYLCXTopology* upper, const ZYLCXLinkType& link) {
  if (!upper) InvalidContext();
  // The side is read only for an edge; for a domain the link is ignored, whatever its type.
  if (upper->CastToCell(1)) {
    const short side = link.GetSide();
    if (side != 1 && side != -1) InvalidContext();
    Pack(upper, side == 1 ? 0 : 1);
  } else if (upper->CastToDomain()) {
    Pack(upper, 2);
  } else {
    InvalidContext();
  }
}

void ZYLCXLinkVertexType::InvertSide() {
  const int code = GetCode();
  if (code > 1) InvalidContext();
  // Swaps 0 and 1 while the address bits stay as they are.
  SetCode(1 - code);
}

int ZYLCXLinkVertexType::IsSameLinkType(const ZYLCXLinkType& link) const {
  // Checked before the code, so an invalid link raises even against an empty record, which
  // otherwise matches nothing.
  const int type = CheckedType(link);
  switch (GetCode()) {
    case 0:
      return (type == ZYLCXLinkType::Side && link.GetRawValue() == 1) ? 1 : 0;
    case 1:
      return (type == ZYLCXLinkType::Side && link.GetRawValue() == -1) ? 1 : 0;
    case 2:
      return type == ZYLCXLinkType::NoAmbiguity ? 1 : 0;
    default:
      return 0;
  }
}

int ZYLCXLinkVertexType::GetType() const {
  const int code = GetCode();
  if (code > 2) InvalidContext();
  return code;
}

short ZYLCXLinkVertexType::GetSide() const {
  const int code = GetCode();
  if (code > 1) InvalidContext();
  return code == 0 ? 1 : -1;
}

// Unlike the two forms below, this one accepts an empty record and returns null.
ZYLCXTopology* ZYLCXLinkVertexType::Evaluate() const { return GetObject(); }

ZYLCXTopology* ZYLCXLinkVertexType::Evaluate(ZYLCXLinkType& link) const {
  ZYLCXTopology* upper = nullptr;
  link = Evaluate(upper);
  return upper;
}

const ZYLCXLinkType& ZYLCXLinkVertexType::Evaluate(ZYLCXTopology*& upper) const {
  static const ZYLCXLinkType* const links[3] = {&ZYLCXLinkTypeSideLeft, &ZYLCXLinkTypeSideRight,
                                                &ZYLCXLinkTypeNoAmbiguity};
  // Raises on an empty record before upper is written, and keeps the index within the three links.
  const int code = GetType();
  upper = GetObject();
  return *links[code];
}

// --- domain records
ZYLCXLinkDomainType::ZYLCXLinkDomainType(ZYLCXTopology* cell, short location) : ZYLCXLinkRecord(6) {
  Pack(cell, DomainCode(location));
}

// Without a location the cell is recorded as outer, the same word as location 1 gives.
ZYLCXLinkDomainType::ZYLCXLinkDomainType(ZYLCXTopology* cell) : ZYLCXLinkRecord(6) { Pack(cell, 2); }

void ZYLCXLinkDomainType::Set(ZYLCXTopology* cell, const ZYLCXLinkType& link) {
  const int type = CheckedType(link);
  if (type == ZYLCXLinkType::NoAmbiguity)
    Pack(cell, 0);
  else if (type == ZYLCXLinkType::Location)
    Pack(cell, DomainCode(link.GetRawValue()));
  else
    ZYLCXLinkType::InvalidContext();
}

void ZYLCXLinkDomainType::ChangeLocation(short location) {
  const int code = GetCode();
  // A record with no location (code 0) cannot be given one here, while an undetermined one can: 10
  // to -1 turns code 6 into 1.
  if (code < 1 || code > 6) InvalidContext();
  SetCode(DomainCode(location));
}

int ZYLCXLinkDomainType::IsSameLinkType(const ZYLCXLinkType& link) const {
  const int type = CheckedType(link);
  const int code = GetCode();
  if (code == 0) return type == ZYLCXLinkType::NoAmbiguity ? 1 : 0;
  if (code > 6 || type != ZYLCXLinkType::Location) return 0;
  // Compares the exact location, so a record at location 3 does not match the full constant even
  // though Evaluate returns that constant for it.
  return link.GetRawValue() == DomainLocations[code] ? 1 : 0;
}

short ZYLCXLinkDomainType::GetLocation() const {
  const int code = GetCode();
  if (code < 1 || code > 6) InvalidContext();
  return DomainLocations[code];
}

ZYLCXTopology* ZYLCXLinkDomainType::Evaluate(ZYLCXLinkType& link) const {
  ZYLCXTopology* cell = nullptr;
  link = Evaluate(cell);
  return cell;
}

const ZYLCXLinkType& ZYLCXLinkDomainType::Evaluate(ZYLCXTopology*& cell) const {
  const int code = GetCode();
  // An empty record has code 6 and passes, giving a null cell with the full location.
  if (code > 6) InvalidContext();
  cell = GetObject();
  if (code == 0) return ZYLCXLinkTypeNoAmbiguity;
  if (code == 1) return ZYLCXLinkTypeLocationInner;
  if (code == 2) return ZYLCXLinkTypeLocationOuter;
  return ZYLCXLinkTypeLocationFull;
}

// --- face records
ZYLCXLinkFaceType::ZYLCXLinkFaceType(ZYLCXShell* shell, short orientation) : ZYLCXLinkRecord(2) {
  if (orientation != 1 && orientation != -1) InvalidContext();
  // The codes run opposite to the vertex record: here 1 is the positive value, there 0 is.
  Pack(shell, orientation == 1 ? 1 : 0);
}

void ZYLCXLinkFaceType::Set(ZYLCXShell* shell, const ZYLCXLinkType& link) {
  if (CheckedType(link) != ZYLCXLinkType::Orientation) ZYLCXLinkType::InvalidContext();
  const short orientation = link.GetRawValue();
  if (orientation != 1 && orientation != -1) InvalidContext();
  Pack(shell, orientation == 1 ? 1 : 0);
}

void ZYLCXLinkFaceType::InvertOrientation() {
  const int code = GetCode();
  if (code > 1) InvalidContext();
  SetCode(1 - code);
}

int ZYLCXLinkFaceType::IsSameLinkType(const ZYLCXLinkType& link) const {
  const int type = CheckedType(link);
  if (type != ZYLCXLinkType::Orientation) return 0;
  const int code = GetCode();
  // An empty record raises only when tested against an orientation; links of other types have
  // already returned 0.
  if (code > 1) InvalidContext();
  return link.GetRawValue() == (code == 1 ? 1 : -1) ? 1 : 0;
}

short ZYLCXLinkFaceType::GetOrientation() const {
  const int code = GetCode();
  if (code > 1) InvalidContext();
  return code == 1 ? 1 : -1;
}

ZYLCXShell* ZYLCXLinkFaceType::Evaluate() const { return reinterpret_cast<ZYLCXShell*>(GetObject()); }

ZYLCXShell* ZYLCXLinkFaceType::Evaluate(ZYLCXLinkType& link) const {
  ZYLCXShell* shell = nullptr;
  link = Evaluate(shell);
  return shell;
}

const ZYLCXLinkType& ZYLCXLinkFaceType::Evaluate(ZYLCXShell*& shell) const {
  // Read first, so an empty record raises before shell is changed.
  const short orientation = GetOrientation();
  shell = Evaluate();
  return orientation == 1 ? ZYLCXLinkTypeOrientationPositive : ZYLCXLinkTypeOrientationNegative;
}
