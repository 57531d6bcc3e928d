/*
 * Transcribes two kinds of compound exchange element: a group, whose members are created one by
 * one, and a loop of edges, whose curves are joined into one wire body. Both ask the run's mapping
 * for the object that handles each member or curve and call its CreateInSolidShaping. The group
 * declares the results to the part itself and answers null, while the wire hands its result back
 * to the caller. A group goes on past a member it cannot place, but a wire gives up at the first
 * curve without a handler.
 */
#include "ZYLPartImportedGroup.h"

#include "ZYLBody.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartError.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartImportedGroup, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");
ZYLImplementClass(ZYLPartImportedWire, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
// Peek leaves the error inside the exception, so the catch below can still rethrow it whole or
// take it.
bool IsUnusedMember(const ZYLErrorException& iException) {
  return iException.Peek() && iException.Peek()->IsAKindOf("ZYLPartError_UnusedEntity");
}

using OwnedList = std::unique_ptr<ZYLListValZYLBaseUnknown_var, void (*)(ZYLListValZYLBaseUnknown_var*)>;
}  // namespace

ZYLPartImportedGroup::ZYLPartImportedGroup() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedGroup");
}

ZYLPartImportedGroup::~ZYLPartImportedGroup() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedGroup"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedGroup::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                         ZYLPartInterface* iPart) {
  try {
    ZYLPartTracePrint(2, "Create Group in Part : \n");
    ZYLPartTraceName(iElement, 4, "Group to create in Part : %s \n");
    ZYLIExchangeGroup_var group(iElement.Get());
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> members(group ? group->GetListOfElements() : nullptr);
    // An element that is not a group, or has no list, ends here with no status recorded.
    if (!members) return nullptr;
    for (int i = 1; i <= members->Size(); ++i) {
      ZYLPartTracePrint(6, "Number of Element from Group to create in Part : %d \n", i);
      ZYLBaseUnknown_var member = (*members)[i];
      ZYLIExchangeElement_var mapped = StaticMapping().Construct(member);
      if (!mapped) {
        ZYLPartTracePrint(6, "Type of considered Element is not known \n");
        // The status goes on the group, not on the member, and the next members are still tried.
        StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNotImported);
        continue;
      }
      auto* imported = dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0));
      if (!imported) {
        ZYLPartTracePrint(6, "Considered Element from Group not created in Part \n");
        continue;
      }
      // Declared outside the inner try so that the list outlives it and is freed on every way out
      // of this turn.
      OwnedList list(nullptr, &ZYLPartFreeList);
      try {
        list.reset(imported->CreateInSolidShaping(member, iPart));
      } catch (ZYLErrorException& e) {
        // Just the unused-entity error skips a member; any other leaves the loop, and members
        // already declared stay declared.
        if (!IsUnusedMember(e)) throw;
        e.Take()->Flush();
        continue;
      }
      // Tested after the creation: the member's geometry has been asked for, but its list is
      // dropped undeclared.
      if (!imported->IsFeaturable()) continue;
      if (!list) {
        ZYLIExchangeProperty_var property(member.Get());
        // Reports the status held by the mapping for this member, so it must be read after the
        // member's own creation has run.
        if (property) StaticReport()->PutReport(property, StaticMapping().GetSpecialStatus(member), 1);
        continue;
      }
      int given = 0;
      DeclareList(iPart, member, list.get(), 4, given);
    }
    // Null is also the answer of a complete run, so a caller cannot read it as a failure.
    return nullptr;
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}

ZYLPartImportedWire::ZYLPartImportedWire() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedWire");
}

ZYLPartImportedWire::~ZYLPartImportedWire() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedWire"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedWire::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                        ZYLPartInterface* iPart) {
  try {
    ZYLPartTracePrint(2, "Create Wire in Part : \n");
    ZYLPartTraceName(iElement, 4, "Wire to create in Part : %s \n");
    ZYLIExchangeLoop_var loop(iElement.Get());
    std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(loop ? loop->EnumEdges() : nullptr);
    if (!edges) return nullptr;
    OwnedList result(nullptr, &ZYLPartFreeList);
    for (int i = 1; i <= edges->Size(); ++i) {
      ZYLPartTracePrint(6, "Number of Curve from Composite Curve to create in Part : %d \n", i);
      ZYLIExchangeEdge_var edge = (*edges)[i];
      // A null edge gives a null curve, then no handler, and so abandons the whole wire just as an
      // unknown curve type does.
      ZYLIExchangeCurve_var curve = edge ? edge->GetCurve() : ZYLIExchangeCurve_var();
      IID type{};
      if (curve) curve->GetCurveType(type);
      ZYLIExchangeElement_var mapped = curve ? StaticMapping().Construct(type) : ZYLIExchangeElement_var();
      if (!mapped) {
        ZYLPartTracePrint(6, "Type of considered Curve is not known \n");
        StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNotImported);
        // If the third of five edges stops here, the list holding the first two edges' curves is
        // freed and the last two are never tried.
        return nullptr;
      }
      auto* imported = dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0));
      if (!imported) {
        ZYLPartTracePrint(6, "Type of considered Curve is not supported \n");
        StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNotImported);
        return nullptr;
      }
      // The edge's curve is handed over: it answers its kind's interfaces.
      ZYLBaseUnknown_var member(curve.Get());
      OwnedList made(imported->CreateInSolidShaping(member, iPart), &ZYLPartFreeList);
      // A known curve that yields nothing is merely left out, and the wire is attempted with the
      // others.
      if (!made) continue;
      for (int k = 1; k <= made->Size(); ++k) {
        if (!(*made)[k]) {
          ZYLPartTracePrint(6, "Considered Curve from Composite Curve not created in Part \n");
          continue;
        }
        // Made at the first real curve, so a null result after the loop means that no edge gave
        // one.
        if (!result) result.reset(new ZYLListValZYLBaseUnknown_var);
        result->Append((*made)[k]);
      }
    }
    if (!result) return nullptr;
    ZYLGeoFactory* factory = ZYLPartRequireFactory(iPart);
    if (ZYLBody* body = MakeWireBody(factory, result.get())) {
      // The curve list must last until the body is built from it; from here the body alone is the
      // answer.
      result.reset();
      ZYLPartTracePrint(1, "On a associe un Wire a l'ensemble des courbes ... ");
      ZYLBaseUnknown_var created(static_cast<ZYLBaseUnknown*>(body));
      StaticMapping().PutResult(iElement, created, ZYLPartStatusCreated);
      auto* list = new ZYLListValZYLBaseUnknown_var;
      list->Append(created);
      return list;
    }
    StaticMapping().PutResult(iElement, NULL_var, ZYLPartStatusNoWire);
    // Without a body the loose curves are the answer: edges giving 1, 0 and 2 curves return a list
    // of three, which the caller must now free.
    return result.release();
  } catch (ZYLErrorException& e) {
    ZYLRaise(e.Take(), __FILE__, __LINE__);
  }
}
