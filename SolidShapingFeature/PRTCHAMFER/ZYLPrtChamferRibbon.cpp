/*
 * Implements a chamfer ribbon's attributes: lengths and angle as parameter literals, mode,
 * propagation and reference face as integers, and the objects as a list. Setters for lengths and
 * angle write this ribbon's own parameters and create them just while the owning chamfer lists no
 * ribbon; the matching getters read the parameters of the chamfer's first ribbon, which the other
 * ribbons thereby share. The owning chamfer is found through the mechanical father, then the open
 * ZYLPrtChamferRibbonOwner scopes of the thread, then a search. The calls that read or change a
 * ribbon run inside RibbonTraced, which names them in traces and errors.
 */
#include "ZYLPrtChamferRibbon.h"

#include <memory>

#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtListingFeature.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtChamferRibbon, ZYLBaseUnknown, ZYLDataExtension, "ChamferRibbon", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtChamferRibbon, ZYLPrtChamferRibbon);

namespace {

// Selects an attribute in RibbonKeyOf. The first three lead to parameter literals, read by OwnParm
// and FirstRibbonParm; the last three are plain integers, read by Stored. The two groups must not
// be mixed.
enum RibbonWhich : int { Length1Parm, Length2Parm, AngleParm, PropagationValue, ModeValue, ReferenceFaceValue };

constexpr int RibbonTwoLengths = 0;
constexpr int RibbonLengthAndAngle = 1;
constexpr double RibbonDefaultLength = 1.0;
constexpr double RibbonDefaultAngle = 45.0;
constexpr double MaxAngle = 90.0;
constexpr double ParmStep = 1.0;
constexpr int OpenBound = 0;
constexpr int ClosedBound = 2;
constexpr int ModeInUse = 3;
constexpr int ModeNotInUse = 1;

ZYLISpecAttrKey* RibbonKeyOf(ZYLISpecAttrAccess* iAccess, int iWhich) {
  switch (iWhich) {
    case Length1Parm: return ZYLKeySetSolidShaping::GetKeyChamferRibbonLength1(iAccess);
    case Length2Parm: return ZYLKeySetSolidShaping::GetKeyChamferRibbonLength2(iAccess);
    case AngleParm: return ZYLKeySetSolidShaping::GetKeyChamferRibbonAngle(iAccess);
    case PropagationValue: return ZYLKeySetSolidShaping::GetKeyChamferRibbonPropagation(iAccess);
    case ModeValue: return ZYLKeySetSolidShaping::GetKeyChamferRibbonMode(iAccess);
    default: return ZYLKeySetSolidShaping::GetKeyChamferRibbonReferenceFace(iAccess);
  }
}

// A missing parameter reads as 0.0, so GetLength1 answers 0.0 while the chamfer lists no ribbon.
double RibbonStoredValue(const ZYLCkeParm* iParm) { return iParm ? iParm->GetValueStored() : 0.0; }

void RibbonSetMode(ZYLCkeParm* iParm, int iMode) {
  if (iParm) iParm->SetMode(iMode);
}

// The result type is deduced from the operation, so a lambda with several returns must give them
// one type; GetLength2 therefore ends in 0.0 and not 0.
template <class Operation>
auto RibbonTraced(const char* iName, Operation iOperation) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtChamferRibbon::") + iName).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtChamferRibbon::") + iName).c_str(), iOperation);
}

// The chamfer of a ribbon: its mechanical father, else the feature of its
// container that holds it among its descendants.
ZYLSpecObject* RibbonChamferOf(ZYLSpecObject* iRibbon) {
  if (!iRibbon) return nullptr;
  if (ZYLSpecObject* father = ZYLMfMechanicalFather(iRibbon)) return father;
  // Asked after the father and before the search, so an open scope that lists the ribbon spares
  // the call to ZYLPrtListingFeature.
  if (ZYLSpecObject* owner = ZYLPrtChamferRibbonOwner::Of(iRibbon)) return owner;
  return ZYLPrtListingFeature(iRibbon);
}

// Head of a chain of open scopes, one chain per thread: a scope opened on one thread does not
// answer for ribbons handled on another.
thread_local ZYLPrtChamferRibbonOwner* InnermostOwner = nullptr;

}  // namespace

// Links itself in front of the current scope, and the destructor puts that one back. Scopes must
// therefore end in reverse order of their creation and on the same thread, as local variables do.
// The chamfer pointer is kept raw and has to stay valid meanwhile.
ZYLPrtChamferRibbonOwner::ZYLPrtChamferRibbonOwner(ZYLSpecObject* iChamfer, std::function<bool(ZYLSpecObject*)> iLists)
    : _chamfer(iChamfer), _lists(std::move(iLists)), _outer(InnermostOwner) {
  InnermostOwner = this;
}

ZYLPrtChamferRibbonOwner::~ZYLPrtChamferRibbonOwner() { InnermostOwner = _outer; }

// The innermost scope that lists the ribbon wins. Scopes with a null chamfer or an empty function
// are passed over, since calling an empty std::function throws.
ZYLSpecObject* ZYLPrtChamferRibbonOwner::Of(ZYLSpecObject* iRibbon) {
  for (ZYLPrtChamferRibbonOwner* owner = InnermostOwner; owner; owner = owner->_outer)
    if (owner->_chamfer && owner->_lists && owner->_lists(iRibbon)) return owner->_chamfer;
  return nullptr;
}

ZYLSpecObject* ZYLPrtChamferRibbon::Ribbon() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLISpecAttrAccess* ZYLPrtChamferRibbon::Access() const {
  return ZYLISpecAttrAccess_var(static_cast<ZYLBaseUnknown*>(Ribbon())).Get();
}

// Also true when no chamfer, attribute access or list key is found, so a ribbon not yet attached
// counts as a first one and may create its parameters.
bool ZYLPrtChamferRibbon::FatherListsNoRibbon() const {
  ZYLSpecObject* father = RibbonChamferOf(Ribbon());
  if (!father) return true;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(father));
  if (!access) return true;
  ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
  return !key || access->GetListSize(key) == 0;
}

// Null when the attribute holds no literal yet, which the setters take as the cue to create one.
ZYLCkeParm* ZYLPrtChamferRibbon::OwnParm(int iWhich) const {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Ribbon()));
  ZYLISpecObject_var literal = access->GetSpecObject(RibbonKeyOf(access.Get(), iWhich));
  return literal ? ZYLCkeParm::FromLiteral(ZYLPrtFFeature(literal)) : nullptr;
}

// Reads element 1 of the chamfer's ribbon list, whichever ribbon is asked: the third ribbon
// answers with the first one's parameter. A missing link on the way, or an empty list, gives null.
ZYLCkeParm* ZYLPrtChamferRibbon::FirstRibbonParm(int iWhich) const {
  ZYLSpecObject* father = RibbonChamferOf(Ribbon());
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(father));
  if (!access) return nullptr;
  ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
  if (!key || access->GetListSize(key) == 0) return nullptr;
  ZYLISpecObject_var first = access->GetSpecObject(key, 1);
  ZYLISpecAttrAccess_var firstAccess(first.Get());
  if (!firstAccess) return nullptr;
  ZYLISpecObject_var literal = firstAccess->GetSpecObject(RibbonKeyOf(firstAccess.Get(), iWhich));
  return literal ? ZYLCkeParm::FromLiteral(ZYLPrtFFeature(literal)) : nullptr;
}

ZYLCkeParm* ZYLPrtChamferRibbon::MakeParm(int iWhich) {
  ZYLSpecObject* ribbon = Ribbon();
  ZYLCkeParmFactory* factory = ZYLPrtFParmFactory(ribbon->GetFeatContainer());
  if (!factory) return nullptr;
  const bool angle = iWhich == AngleParm;
  const char* name = iWhich == Length1Parm ? "Length1" : iWhich == Length2Parm ? "Length2" : "Angle";
  ZYLCkeParm* parm = angle ? factory->CreateAngle(name, RibbonDefaultLength) : factory->CreateLength(name, RibbonDefaultLength);
  // Leaves before the ribbon is touched, so a failed creation attaches nothing.
  if (!parm || !parm->GetLiteral()) return nullptr;
  std::shared_ptr<ZYLCkeParmManipulator> manipulator = factory->CreateManipulator();
  // An angle is closed at both 0 and 90. A length is closed at 0 and has OpenBound on its upper
  // side, where the 0.0 is no limit: its default of 1.0 lies above it.
  manipulator->SetAccurateRange(0.0, ClosedBound, angle ? MaxAngle : 0.0, angle ? ClosedBound : OpenBound);
  manipulator->SetStep(ParmStep);
  manipulator->SetValue(angle ? RibbonDefaultAngle : RibbonDefaultLength);
  parm->SetManipulator(manipulator);
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ribbon));
  // The attribute is what lets OwnParm find the literal on the next call; the descendant link
  // below then places the literal under the ribbon.
  access->SetSpecObject(RibbonKeyOf(access.Get(), iWhich), ZYLPrtFHandler(parm->GetLiteral()).Get());
  ZYLPrtFAddDescendant(ribbon, parm->GetLiteral());
  return parm;
}

// Gives the integer as stored. GetPropagation, GetMode and GetReferenceFace narrow it to 0 or 1,
// whereas ModifyLength2 and GetLength2 compare the raw value.
int ZYLPrtChamferRibbon::Stored(int iWhich) const {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Ribbon()));
  return access->GetInteger(RibbonKeyOf(access.Get(), iWhich));
}

void ZYLPrtChamferRibbon::ModifyLength1(double iLength) {
  RibbonTraced("ModifyLength1", [&] {
    ZYLCkeParm* own = OwnParm(Length1Parm);
    // A ribbon without its own parameter, under a chamfer that already lists ribbons, is left
    // unchanged without an error.
    if (!own && FatherListsNoRibbon()) own = MakeParm(Length1Parm);
    if (own) own->SetValueStored(iLength);
  });
}

// The stored mode decides what iValue is, so the mode has to be set beforehand. In mode 1, a value
// of 30 goes to the angle and, for a first ribbon, the second length returns to 1.0; in mode 0 it
// goes to the second length and the angle returns to 45.0. Another mode writes neither.
void ZYLPrtChamferRibbon::ModifyLength2(double iValue) {
  RibbonTraced("ModifyLength2", [&] {
    const int mode = Stored(ModeValue);
    const bool first = FatherListsNoRibbon();
    ZYLCkeParm* length2 = OwnParm(Length2Parm);
    if (!length2 && first) length2 = MakeParm(Length2Parm);
    ZYLCkeParm* angle = OwnParm(AngleParm);
    if (!angle && first) angle = MakeParm(AngleParm);
    // Both parameters are needed although one receives the value, so a later ribbon without its
    // own pair is left as it is.
    if (!length2 || !angle) return;
    if (mode == RibbonTwoLengths) {
      ZYLPrtTrace().TraPutLN("Valuation de la longueur");
      length2->SetValueStored(iValue);
      if (first) angle->SetValueStored(RibbonDefaultAngle);
    } else if (mode == RibbonLengthAndAngle) {
      ZYLPrtTrace().TraPutLN("Valuation de l'angle");
      angle->SetValueStored(iValue);
      if (first) length2->SetValueStored(RibbonDefaultLength);
    }
  });
}

// Stores the value as given; GetPropagation later reports 1 for 1 and 0 for anything else, so a
// stored 2 reads back as 0.
void ZYLPrtChamferRibbon::ModifyPropagation(int iPropagation) {
  RibbonTraced("ModifyPropagation", [&] { Access()->SetInteger(RibbonKeyOf(Access(), PropagationValue), iPropagation); });
}

void ZYLPrtChamferRibbon::ModifyReferenceFace(int iReferenceFace) {
  RibbonTraced("ModifyReferenceFace",
         [&] { Access()->SetInteger(RibbonKeyOf(Access(), ReferenceFaceValue), iReferenceFace); });
}

void ZYLPrtChamferRibbon::ModifyMode(int iMode) {
  RibbonTraced("ModifyMode", [&] {
    Access()->SetInteger(RibbonKeyOf(Access(), ModeValue), iMode);
    // The integer belongs to this ribbon, but these getters return the first ribbon's parameters,
    // so the switch below acts on the shared pair. While the chamfer lists no ribbon both are
    // null, RibbonSetMode ignores them, and the integer alone changes.
    ZYLCkeParm* length2 = GetLength2Parm();
    ZYLCkeParm* angle = GetAngleParm();
    if (iMode == RibbonTwoLengths) {
      RibbonSetMode(length2, ModeInUse);
      RibbonSetMode(angle, ModeNotInUse);
    } else if (iMode == RibbonLengthAndAngle) {
      RibbonSetMode(angle, ModeInUse);
      RibbonSetMode(length2, ModeNotInUse);
    }
  });
}

void ZYLPrtChamferRibbon::ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) {
  RibbonTraced("ModifyObject", [&] {
    ZYLSpecObject* ribbon = Ribbon();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(ribbon));
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonObjectList(access.Get());
    for (int i = 1; i <= iObjects.Size(); ++i) {
      const ZYLISpecObject_var& object = iObjects[i];
      if (!object) continue;
      access->SetSpecObject(key, object.Get());
      // Just B-rep features become descendants of the ribbon; other objects are referenced and
      // keep their place. Null entries were skipped above.
      if (ZYLIMfBRep_var(object.Get())) ZYLPrtFAddDescendant(ribbon, ZYLPrtFFeature(object));
    }
  });
}

double ZYLPrtChamferRibbon::GetLength1() {
  return RibbonTraced("GetLength1", [&] { return RibbonStoredValue(GetLength1Parm()); });
}

ZYLCkeParm* ZYLPrtChamferRibbon::GetLength1Parm() {
  return RibbonTraced("GetLength1Parm", [&] { return FirstRibbonParm(Length1Parm); });
}

// Returns a length in mode 0 and an angle in mode 1, so callers need GetMode to interpret it. The
// raw mode is compared: a stored 7 gives 0.0 here although GetMode reports 1.
double ZYLPrtChamferRibbon::GetLength2() {
  return RibbonTraced("GetLength2", [&] {
    const int mode = Stored(ModeValue);
    if (mode == RibbonTwoLengths) return RibbonStoredValue(GetLength2Parm());
    if (mode == RibbonLengthAndAngle) return RibbonStoredValue(GetAngleParm());
    return 0.0;
  });
}

ZYLCkeParm* ZYLPrtChamferRibbon::GetLength2Parm() {
  return RibbonTraced("GetLength2Parm", [&] { return FirstRibbonParm(Length2Parm); });
}

ZYLCkeParm* ZYLPrtChamferRibbon::GetAngleParm() {
  return RibbonTraced("GetAngleParm", [&] { return FirstRibbonParm(AngleParm); });
}

int ZYLPrtChamferRibbon::GetPropagation() {
  return RibbonTraced("GetPropagation", [&] {
    const int value = Stored(PropagationValue);
    ZYLPrtTrace().TraPutLN(value == 1 ? "Propagation Minimal" : "Propagation Tangency");
    return value == 1 ? 1 : 0;
  });
}

// Anything but 0 counts as length and angle, unlike propagation and reference face, where anything
// but 1 becomes 0.
int ZYLPrtChamferRibbon::GetMode() {
  return RibbonTraced("GetMode", [&] {
    const int value = Stored(ModeValue);
    ZYLPrtTrace().TraPutLN(value == RibbonTwoLengths ? "Mode Longueur" : "Mode  Longueur/Angle");
    return value == RibbonTwoLengths ? RibbonTwoLengths : RibbonLengthAndAngle;
  });
}

int ZYLPrtChamferRibbon::GetReferenceFace() {
  return RibbonTraced("GetReferenceFace", [&] {
    const int value = Stored(ReferenceFaceValue);
    ZYLPrtTrace().TraPutLN(value == 1 ? "ReferenceFace Reverse" : "ReferenceFace no reverse");
    return value == 1 ? 1 : 0;
  });
}

// The caller owns the returned list and must delete it. It is empty, not null, when the ribbon has
// no objects, and keeps the stored order.
ZYLListVal<ZYLISpecObject_var>* ZYLPrtChamferRibbon::GetObject() {
  return RibbonTraced("GetObject", [&] {
    // Held by a unique_ptr until release, so an error while reading an element frees the partly
    // filled list.
    auto objects = std::make_unique<ZYLListVal<ZYLISpecObject_var>>();
    ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Ribbon()));
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyChamferRibbonObjectList(access.Get());
    const int size = access->GetListSize(key);
    for (int i = 1; i <= size; ++i) objects->Append(access->GetSpecObject(key, i));
    return objects.release();
  });
}
