#include "ZYLCXDomain.h"
#include "ZYLMetaClass.h"

#include "ZYLCXBody.h"
#include "ZYLCXInterfaces.h"
#include "ZYLDomain.h"
#include "ZYLKRNError.h"
#include "ZYLTopologyErrors.h"

ZYLImplementClassNoCreate(ZYLCXDomain, ZYLCXTopology, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");
ZYLImplementClassNoCreate(ZYLCXEdgeDomain, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");

ZYLCXDomain::ZYLCXDomain(short dimension, short kind) : ZYLCXTopology(dimension, kind) {}

ZYLCXDomain::~ZYLCXDomain() = default;

void ZYLCXDomain::Set(ZYLCXBody* body, short location) {
  SetLocation(location);
  SetUpwardLinksComputedForBody(body);
}

void ZYLCXDomain::SetLocation(short location) {
  if (IsFrozen()) ZYLCX_FREEZE::Error(this, "DomainSetLocation", 0);
  _location = location;
}

void ZYLCXDomain::SetDomainInterface(std::unique_ptr<ZYLDomain> itf) {
  _interface = std::move(itf);
  SetInterface(_interface.get());
}

ZYLCXTopology* ZYLCXDomain::GetDownwardLink(int32_t, ZYLCXLinkType&) const {
  ZYLTopObjInternalRaise(ZYLTopErrOutOfRange, ZYLCX_SOURCE("Domain"), 0);
}

void ZYLCXDomain::AddUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper || !upper->CastToBody()) Unavailable("AddUpwardLink");
  if (IsBodyBoundary()) ZYLCXLinkType::AlreadyDone(this, upper);
  (void)linkType;
  SetBodyBoundary();
}

void ZYLCXDomain::RemoveUpwardLink(ZYLCXTopology* upper, const ZYLCXLinkType& linkType) {
  if (!upper || !upper->CastToBody()) Unavailable("RemoveUpwardLink");
  if (!IsBodyBoundary()) ZYLCXLinkType::AlreadyDone(this, upper);
  (void)linkType;
  ResetBodyBoundary();
}

#define ZYLCX_DEFINE_DOMAIN(Cls, Base, Dim, Kind, Type, Code, Itf, Chunk)                                 \
  ZYLImplementClassNoCreate(Cls, ZYLCXDomain, ZYLImplementation, "ZYLNull", "VorIrezuverovoZivuvar");     \
  Cls::Cls() : Base(Dim, Kind) { SetDomainInterface(ZYLCXMakeDomainInterface(this)); } \
  ZYLCGAMEM_DEFINE_POOL(Cls, Chunk)
ZYLCX_DOMAIN_CLASSES(ZYLCX_DEFINE_DOMAIN)
#undef ZYLCX_DEFINE_DOMAIN
