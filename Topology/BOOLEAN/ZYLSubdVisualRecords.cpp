/*
 * Gives the visual records and wire stretches their lifetime rules: destruction drops the pointers
 * without deleting what they point to, copying raises, and Duplicate is the way to get a second
 * intersection vertex record. ComputeWirePosition passes a stretch's position on to its two
 * limits.
 */
#include "ZYLSubdVisualRecords.h"

#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {
constexpr const char* kSubdVisualRecordsSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdVisual";
// Being noreturn, it lets the assignment operators below end without a return statement.
[[noreturn]] void Refuse(int line) { ZYLSubdInternalRaise(ZYLSubdErrCopyOrEqualOpIllegal, kSubdVisualRecordsSource, line); }
}  // namespace

ZYLSubdVisualIV::~ZYLSubdVisualIV() {
  vertex = nullptr;
  origin = nullptr;
  colour = nullptr;
}
ZYLSubdVisualIV::ZYLSubdVisualIV(const ZYLSubdVisualIV&) { Refuse(20); }
ZYLSubdVisualIV& ZYLSubdVisualIV::operator=(const ZYLSubdVisualIV&) { Refuse(21); }

ZYLSubdVisualIV* ZYLSubdVisualIV::Duplicate() const {
  auto* copy = new ZYLSubdVisualIV();
  copy->vertex = vertex;
  copy->level = level;
  copy->abscissa = abscissa;
  copy->colour = colour;
  // A plain pointer to the direct source: a duplicate of a duplicate names the middle record, and
  // the link is valid only while that record lives.
  copy->origin = const_cast<ZYLSubdVisualIV*>(this);
  return copy;
}

ZYLSubdVisualCE::~ZYLSubdVisualCE() {
  confusedEdge = nullptr;
  colour = nullptr;
  start = end = nullptr;
}
ZYLSubdVisualCE::ZYLSubdVisualCE(const ZYLSubdVisualCE&) { Refuse(40); }
ZYLSubdVisualCE& ZYLSubdVisualCE::operator=(const ZYLSubdVisualCE&) { Refuse(41); }

ZYLSubdWireLimits::~ZYLSubdWireLimits() { _start = _end = nullptr; }
ZYLSubdWireLimits::ZYLSubdWireLimits(const ZYLSubdWireLimits&) : _start(nullptr), _end(nullptr), _position(ZYLSubdPosUnset) {
  Refuse(50);
}
ZYLSubdWireLimits& ZYLSubdWireLimits::operator=(const ZYLSubdWireLimits&) { Refuse(53); }

void ZYLSubdWireLimits::ComputeWirePosition(ZYLSubdPosition position) {
  if (!_start || !_end) ZYLSubdInternalRaise(ZYLSubdErrAbort, kSubdVisualRecordsSource, 60);
  _position = position;
  _start->SetPositionVs2DDisconnector(position);
  _end->SetPositionVs2DDisconnector(position);
}
