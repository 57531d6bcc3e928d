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

#define ZYLCX_DEFINE_CELL(Cls, Dim, Type, Code)                                                       \
  ZYLImplementClassNoCreate(Cls, ZYLCXCell, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");   \
  Cls::Cls() : ZYLCXCell(Dim) { SetCellInterface(ZYLCXMakeCellInterface(this)); }
ZYLCX_CELL_CLASSES(ZYLCX_DEFINE_CELL)
#undef ZYLCX_DEFINE_CELL

ZYLCGAMEM_DEFINE_POOL(ZYLCXVertex, 200)
ZYLCGAMEM_DEFINE_POOL(ZYLCXEdge, 200)
ZYLCGAMEM_DEFINE_POOL(ZYLCXFace, 100)
ZYLCGAMEM_DEFINE_POOL(ZYLCXVolume, 50)
