/*
 * Flattens a composite curve into one list of modeler curves: the static mapping constructs an
 * importer for each member, and what those importers return is joined in member order. Members go
 * through the same CreateInSolidShaping call as the composite, so one member may add several
 * curves. The caller owns the returned list. Null covers an element that is no composite, a
 * missing member list, an unusable member and a composite that yielded no curve. Errors outside a
 * member's own creation are raised again after the member statuses have been looked at.
 */
#include "ZYLPartImportedCompositeCurve.h"

#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartImportedCompositeCurve, ZYLPartImportedCurve, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

namespace {
// Special status put on the composite itself, with a null result, when a member has no mapping or
// the outer handler finds a member with status 2 or 3.
constexpr int kMemberUnsupported = 4;
}  // namespace

ZYLPartImportedCompositeCurve::ZYLPartImportedCompositeCurve() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedCompositeCurve");
}

ZYLPartImportedCompositeCurve::~ZYLPartImportedCompositeCurve() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedCompositeCurve");
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedCompositeCurve::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                                  ZYLPartInterface* iPart) {
  ZYLIExchangeCompositeCurve_var composite(iElement.Get());
  try {
    if (!composite) return nullptr;
    std::unique_ptr<ZYLListValZYLIExchangeCurve_var> members(composite->GetCompositeCurveData());
    if (!members) return nullptr;
    ZYLPartTracePrint(2, "Create Composite Curve in Part:\n");
    ZYLPartTraceName(iElement, 4, "Composite Curve to create in Part:%s\n");
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> result;
    for (int i = 1; i <= members->Size(); ++i) {
      ZYLPartTracePrint(6, "Number of Curve from Composite Curve to create in Part : %d \n", i);
      ZYLBaseUnknown_var member((*members)[i].Get());
      ZYLIExchangeElement_var mapped = StaticMapping().Construct(member);
      if (!mapped) {
        ZYLPartTracePrint(6, "Type of considered Curve is unknown\n");
        StaticMapping().PutResult(iElement, NULL_var, kMemberUnsupported);
        return nullptr;
      }
      auto* imported = dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0));
      if (!imported) {
        ZYLPartTracePrint(6, "Type of considered Curve is not supported\n");
        return nullptr;
      }
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> made;
      try {
        made.reset(imported->CreateInSolidShaping(member, iPart));
      } catch (ZYLErrorException& e) {
        // The member's error ends here; made is still null, so the test below moves on to the next
        // member.
        e.Take()->Flush();
      }
      if (!made) continue;
      for (int k = 1; k <= made->Size(); ++k) {
        if (!(*made)[k]) {
          ZYLPartTracePrint(6, "Considered Curve from Composite Curve not created in Part\n");
          return nullptr;
        }
        // Allocated at the first curve, so a composite whose members all yield nothing returns
        // null and not an empty list. If member 1 raises, member 2 gives two curves and member 3
        // gives one, the list holds three.
        if (!result) result = std::make_unique<ZYLListValZYLBaseUnknown_var>();
        result->Append((*made)[k]);
      }
    }
    return result.release();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    if (composite) {
      // Read again because the list in the try block is already destroyed when the handler runs.
      std::unique_ptr<ZYLListValZYLIExchangeCurve_var> members(composite->GetCompositeCurveData());
      for (int i = 1; members && i <= members->Size(); ++i) {
        const int status = StaticMapping().GetSpecialStatus(ZYLBaseUnknown_var((*members)[i].Get()));
        if (status == 2 || status == 3) {
          ZYLPartTracePrint(1, " Composing Curve  not supported... ");
          StaticMapping().PutResult(iElement, NULL_var, kMemberUnsupported);
          break;
        }
      }
    }
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
