/*
 * Gives object-modeler access to one SDAI aggregate, finding or making its adapter through a
 * process-wide table. Every operation first asks GetAggrInstance, which returns null once the
 * aggregate is removed or its liveness token has expired, so a stale pointer is not followed. Most
 * then look at the kind letter and the element type to decide whether the operation applies.
 * Incoming values pass from any to SDAI primitive and are read as the element type; outgoing ones
 * take the opposite way.
 */
#include "ZYLSDM_AggrInstance.h"

#include "SdaiSession.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSDMConvert.h"

#include <cstring>
#include <unordered_map>

ZYLImplementClassNoCreate(ZYLSDM_AggrInstance, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerSDM");
ZYLBindInterface(LifeCycleObject, ZYLSDM_AggrInstance);
ZYLBindInterface(SDM_AggrInstance, ZYLSDM_AggrInstance);

namespace {
constexpr int32_t ZYLSDM_AggrInstanceNoElementType = 10;
constexpr char ZYLSDM_AggrInstanceArray = 'A';
constexpr char ZYLSDM_AggrInstanceBag = 'B';
constexpr char ZYLSDM_AggrInstanceList = 'L';
constexpr char ZYLSDM_AggrInstanceSet = 'S';

// The live adapters by aggregate: one probe per lookup.
std::unordered_map<const SdaiAggrInstance*, ZYLSDM_AggrInstance*>& ZYLSDM_AggrInstanceRegistry() {
  // The table holds plain pointers and adds no count. The destructor must therefore take its entry
  // out, or a later Create would return a dead adapter.
  static std::unordered_map<const SdaiAggrInstance*, ZYLSDM_AggrInstance*> registry;
  return registry;
}

// One of the four aggregate letters; the empty kind (no type name) is none.
bool ZYLSDM_AggrInstanceKnownKind(char iKind) {
  return iKind == ZYLSDM_AggrInstanceArray || iKind == ZYLSDM_AggrInstanceBag || iKind == ZYLSDM_AggrInstanceList ||
         iKind == ZYLSDM_AggrInstanceSet;
}

// Callers test this before converting, since ZYLSDM_AggrInstanceTyped turns any other element type
// into an empty primitive.
bool ZYLSDM_AggrInstanceHandled(int32_t iElementType) {
  return iElementType == SdaiTypeInteger || iElementType == SdaiTypeReal || iElementType == SdaiTypeString ||
         iElementType == SdaiTypeBinary || iElementType == SdaiTypeInstance;
}

SDM_Boolean ZYLSDM_AggrInstanceAnswer(bool iAnswer) { return iAnswer ? SDM_BooleanTrue : SDM_BooleanFalse; }

// The value converted and read as the element type.
SdaiPrimitiveH ZYLSDM_AggrInstanceTyped(const CORBAAny& iValue, int32_t iElementType) {
  // Two steps: the any becomes a primitive of whatever type it carries, then the getter for the
  // wanted type reads it. The aggregate is so handed a primitive built for its own element type.
  ZYLSDMValue converted;
  converted << iValue;
  const SdaiPrimitiveH& v = converted.Primitive();
  switch (iElementType) {
    case SdaiTypeInteger:
      return SdaiPrimitiveH(v.GetInteger());
    case SdaiTypeReal:
      return SdaiPrimitiveH(v.GetReal());
    case SdaiTypeString:
      return SdaiPrimitiveH(SdaiString(v.GetStdString()));
    case SdaiTypeBinary:
      return SdaiPrimitiveH(v.GetBinary());
    case SdaiTypeInstance:
      return SdaiPrimitiveH(v.GetInstance());
    default:
      return {};
  }
}

CORBAAny ZYLSDM_AggrInstanceOut(const SdaiPrimitiveH& iValue) {
  CORBAAny value;
  iValue >> value;
  return value;
}
}  // namespace

ZYLSDM_AggrInstance::ZYLSDM_AggrInstance(SdaiAggrInstance* iAggregate) : _aggregate(iAggregate) {
  if (!iAggregate) {
    // An adapter built on null stays out of the table, and its liveness token remains empty. An
    // empty token counts as expired, so GetAggrInstance gives null.
    Raise_Exception("ZYLSDM_AggrInstance", "cannot construct an implementation on null pointer");
    return;
  }
  // A weak token watches the aggregate without keeping it alive; it is what tells a destroyed
  // aggregate from a living one.
  _alive = iAggregate->Liveness();
  ZYLSDM_AggrInstanceRegistry()[iAggregate] = this;
}

ZYLSDM_AggrInstance::~ZYLSDM_AggrInstance() {
  auto& registry = ZYLSDM_AggrInstanceRegistry();
  // The entry is erased only if it is this adapter's own. Suppose an aggregate is destroyed and a
  // new one gets the same address: Create replaces the entry with a second adapter, and the first
  // one, dying later, must leave that entry alone.
  if (auto found = registry.find(_aggregate); found != registry.end() && found->second == this) registry.erase(found);
  _aggregate = nullptr;
}

ZYLSDM_AggrInstance* ZYLSDM_AggrInstance::Create(SdaiAggrInstance* iAggregate) {
  if (!iAggregate) return nullptr;
  auto& registry = ZYLSDM_AggrInstanceRegistry();
  if (auto found = registry.find(iAggregate); found != registry.end()) {
    // An adapter of a destroyed aggregate at the same address stays out.
    if (found->second->GetAggrInstance() == iAggregate) {
      // The caller gets a count of its own, so each Create result is released once, whether found
      // or new.
      found->second->AddRef();
      return found->second;
    }
    registry.erase(found);
  }
  return new ZYLSDM_AggrInstance(iAggregate);
}

SdaiAggrInstance* ZYLSDM_AggrInstance::GetAggrInstance() const {
  // Either sign is enough: the flag is set by remove, and the token expires when the run time
  // destroys the aggregate.
  return (_deleted || _alive.expired()) ? nullptr : _aggregate;
}

char ZYLSDM_AggrInstance::Kind() const {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  // Only the first letter counts, so a list gives 'L'. Without an aggregate the zero letter
  // matches none of the four kinds.
  return aggregate ? aggregate->GetAggrTypeName()[0] : '\0';
}

void ZYLSDM_AggrInstance::remove(int /*iFlag*/) {
  // The pointer is fetched before the flag is set, as GetAggrInstance returns null afterwards. The
  // flag is set before DeleteAggr, so code called during the deletion already finds the adapter
  // empty. A second remove does nothing.
  SdaiAggrInstance* aggregate = GetAggrInstance();
  _deleted = 1;
  if (aggregate) aggregate->DeleteAggr();
}

int32_t ZYLSDM_AggrInstance::GetMemberCount() {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  return aggregate ? aggregate->GetMemberCount() : 0;
}

int32_t ZYLSDM_AggrInstance::GetAggrElementType() {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  return aggregate ? aggregate->GetAggrElementsType() : ZYLSDM_AggrInstanceNoElementType;
}

char* ZYLSDM_AggrInstance::GetAggrTypeName() {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  return aggregate ? strdup(aggregate->GetAggrTypeName()) : nullptr;
}

char* ZYLSDM_AggrInstance::GetInstanceTypeName() {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  return aggregate ? strdup(aggregate->GetInstanceTypeName()) : nullptr;
}

char* ZYLSDM_AggrInstance::GetAggrElementsTypeName() {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  return aggregate ? strdup(aggregate->GetAggrElementsTypeName()) : nullptr;
}

SDM_Boolean ZYLSDM_AggrInstance::AddMember(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  if (!aggregate) return SDM_BooleanNoObject;
  // Here the value is converted but not read as the element type, and the kind is not tested: the
  // run time alone decides, unlike in Add.
  ZYLSDMValue value;
  value << iValue;
  return ZYLSDM_AggrInstanceAnswer(aggregate->AddMember(value.Primitive()));
}

SDM_Boolean ZYLSDM_AggrInstance::RemoveMember(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  if (!aggregate) return SDM_BooleanNoObject;
  ZYLSDMValue value;
  value << iValue;
  return ZYLSDM_AggrInstanceAnswer(aggregate->RemoveMember(value.Primitive()));
}

SDM_Boolean ZYLSDM_AggrInstance::IsMember(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate || !ZYLSDM_AggrInstanceKnownKind(kind)) return SDM_BooleanNoObject;
  const int32_t type = aggregate->GetAggrElementsType();
  if (!ZYLSDM_AggrInstanceHandled(type)) return SDM_BooleanNoObject;
  return ZYLSDM_AggrInstanceAnswer(aggregate->IsMember(ZYLSDM_AggrInstanceTyped(iValue, type)));
}

SDM_Boolean ZYLSDM_AggrInstance::Add(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate) return SDM_BooleanNoObject;
  // Arrays and lists are refused with 0 before the element type is looked at. For an element type
  // that is not handled, a list thus answers 0 and a set answers 2.
  if (kind == ZYLSDM_AggrInstanceArray || kind == ZYLSDM_AggrInstanceList) return SDM_BooleanFalse;
  const int32_t type = aggregate->GetAggrElementsType();
  if ((kind != ZYLSDM_AggrInstanceBag && kind != ZYLSDM_AggrInstanceSet) || !ZYLSDM_AggrInstanceHandled(type))
    return SDM_BooleanNoObject;
  return ZYLSDM_AggrInstanceAnswer(aggregate->Add(ZYLSDM_AggrInstanceTyped(iValue, type)));
}

SDM_Boolean ZYLSDM_AggrInstance::Remove(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate) return SDM_BooleanNoObject;
  // The same order of tests as in Add: 0 for arrays and lists, 2 for an element type that is not
  // handled.
  if (kind == ZYLSDM_AggrInstanceArray || kind == ZYLSDM_AggrInstanceList) return SDM_BooleanFalse;
  const int32_t type = aggregate->GetAggrElementsType();
  if ((kind != ZYLSDM_AggrInstanceBag && kind != ZYLSDM_AggrInstanceSet) || !ZYLSDM_AggrInstanceHandled(type))
    return SDM_BooleanNoObject;
  return ZYLSDM_AggrInstanceAnswer(aggregate->Remove(ZYLSDM_AggrInstanceTyped(iValue, type)));
}

CORBAAny ZYLSDM_AggrInstance::IndexedGet(int32_t iIndex) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate) return {};
  if (kind == ZYLSDM_AggrInstanceArray || kind == ZYLSDM_AggrInstanceList) {
    if (!ZYLSDM_AggrInstanceHandled(aggregate->GetAggrElementsType())) return {};
    // The index goes to the run time unchanged; no range is checked here.
    return ZYLSDM_AggrInstanceOut(aggregate->IndexedGet(iIndex));
  }
  if (kind != ZYLSDM_AggrInstanceSet || iIndex < 1) return {};
  SdaiIterator walk(aggregate);
  walk.Beginning();
  // A set has no index, so its members are counted along a walk. For index 3, Next succeeds three
  // times and the member at count 3 is returned; with only two members the third Next fails and
  // the result is empty. The cost grows with the index.
  for (int32_t count = 1; walk.Next(); ++count) {
    if (count != iIndex) continue;
    // Set members are read as instances; one that yields no instance gives an empty any.
    SdaiEntityInstance* member = walk.GetCurrentValue().GetInstance();
    return member ? ZYLSDM_AggrInstanceOut(SdaiPrimitiveH(member)) : CORBAAny();
  }
  return {};
}

void ZYLSDM_AggrInstance::IndexedPut(const CORBAAny& iValue, int32_t iIndex) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate) return;
  const int32_t type = aggregate->GetAggrElementsType();
  if (kind == ZYLSDM_AggrInstanceArray || kind == ZYLSDM_AggrInstanceList) {
    // The run time takes the index first and the value second, the reverse of this method.
    if (ZYLSDM_AggrInstanceHandled(type)) aggregate->IndexedPut(iIndex, ZYLSDM_AggrInstanceTyped(iValue, type));
  } else if (kind == ZYLSDM_AggrInstanceBag || kind == ZYLSDM_AggrInstanceSet) {
    aggregate->Add(ZYLSDM_AggrInstanceTyped(iValue, SdaiTypeInstance));
  }
}

void ZYLSDM_AggrInstance::IndexedRemove(int32_t iIndex) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  // For bags and sets the call has no effect, since they have no positions to remove from.
  if (aggregate && (kind == ZYLSDM_AggrInstanceArray || kind == ZYLSDM_AggrInstanceList) &&
      ZYLSDM_AggrInstanceHandled(aggregate->GetAggrElementsType()))
    aggregate->IndexedRemove(iIndex);
}

void ZYLSDM_AggrInstance::Prepend(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  // Only a list has a front to add to; other kinds are left unchanged.
  if (!aggregate || Kind() != ZYLSDM_AggrInstanceList) return;
  const int32_t type = aggregate->GetAggrElementsType();
  if (ZYLSDM_AggrInstanceHandled(type)) aggregate->Prepend(ZYLSDM_AggrInstanceTyped(iValue, type));
}

void ZYLSDM_AggrInstance::Append(const CORBAAny& iValue) {
  SdaiAggrInstance* aggregate = GetAggrInstance();
  const char kind = Kind();
  if (!aggregate || !ZYLSDM_AggrInstanceKnownKind(kind)) return;
  const int32_t type = aggregate->GetAggrElementsType();
  if (!ZYLSDM_AggrInstanceHandled(type)) return;
  // Lists keep the order through Append. Arrays, bags and sets go to AddMember, so an array, which
  // Add refuses, is passed on here.
  if (kind == ZYLSDM_AggrInstanceList) aggregate->Append(ZYLSDM_AggrInstanceTyped(iValue, type));
  else aggregate->AddMember(ZYLSDM_AggrInstanceTyped(iValue, type));
}
