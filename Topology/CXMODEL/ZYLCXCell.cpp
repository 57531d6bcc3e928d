#include "ZYLCXCell.h"
#include "ZYLMetaClass.h"

#include "ZYLCXBody.h"
#include "ZYLCXInterfaces.h"
#include "ZYLCell.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXCell, ZYLCXTopology, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXCell::ZYLCXCell(short dimension) : ZYLCXTopology(dimension, KindCell), _domains(this) {}

ZYLCXCell::~ZYLCXCell() = default;

void ZYLCXCell::Set(ZYLCXBody* body) { SetUpwardLinksComputedForBody(body); }

void ZYLCXCell::SetCellInterface(std::unique_ptr<ZYLCell> itf) {
  _interface = std::move(itf);
  SetInterface(_interface.get());
}

ZYLCXTopology* ZYLCXCell::GetDownwardLink(int32_t, ZYLCXLinkType&) const {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Cell"), 0);
}

void ZYLCXCell::LinkOccurence(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 40);
  for (ZYLSubdOccurence* held : _occurences)
    if (held == occurrence) return;
  _occurences.push_back(occurrence);
}

int ZYLCXCell::RemoveOccurence(ZYLSubdOccurence* occurrence, int) {
  for (auto it = _occurences.begin(); it != _occurences.end(); ++it)
    if (*it == occurrence) {
      _occurences.erase(it);
      break;
    }
  return (_occurences.empty() && !IsFrozen()) ? 2 : 1;
}

ZYLSubdOccurence* ZYLCXCell::GetOccurence(int32_t index) const {
  if (index < 0 || index >= GetNbOccurences()) ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Cell"), 60);
  return _occurences[static_cast<size_t>(index)];
}

#define ZYLCX_DEFINE_CELL(Cls, Dim, Type, Code)                                                       \
  ZYLImplementClassNoCreate(Cls, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");   \
  Cls::Cls() : ZYLCXCell(Dim) { SetCellInterface(ZYLCXMakeCellInterface(this)); }
ZYLCX_CELL_CLASSES(ZYLCX_DEFINE_CELL)
#undef ZYLCX_DEFINE_CELL

ZYLCGAMEM_DEFINE_POOL(ZYLCXVertex, 200)
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdge, 200)
ZYLCGAMEM_DEFINE_POOL(ZYLCXFace, 100)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVolume, 50)
