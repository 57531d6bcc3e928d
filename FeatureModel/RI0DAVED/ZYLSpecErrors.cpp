/*
 * Defines the feature modeler's three error classes with their message tables, and the cycle
 * error's handling of the features it carries. The input and internal errors are tables only. The
 * cycle error also owns a list that starts with at most one feature and grows through
 * AddCycleElement until a feature comes round again.
 */
#include "ZYLSpecErrors.h"

#include "ZYLISpecObject.h"

ZYLImplementError(ZYLSpecInputError, ZYLInputError, "FeatureModeler");
// Ids are unique only within one table: 0x20001 stands for a different message in each of the
// three classes, so an id has to be read together with its class.
ZYLDefineErrorTable(ZYLSpecInputError,
                    {{0x20001, "NullZYLSpecObject", "Erased element ",
                      "The referenced ZYLSpecObject has been removed (with LifeCycleObject Interface)"},
                     {0x20002, "NullParameter", "Parameter is Null", "At least, one of the input parameters is NULL"},
                     {0x20003, "LinkForbiden", "Link not allowed",
                      "A link to a volatile ZYLSpecObject is not allowed. First create a document for his model"},
                     {0x20004, "FatherNotGenerated", "Father type not generated",
                      "Father type of a ZYLSpecObject is not generated"},
                     {0x20005, "MultiFatherForbiden", "Multiple father not allowed",
                      "One ZYLSpecObject cannot have several fathers"},
                     {0x20006, "TypeMismatch", "Attribute type mismatched", "Attribute type is not correct"},
                     {0x20007, "DuplicateName", "Duplicate names not allowed",
                      "Duplicate names are not allowed in the same container"}});

ZYLImplementError(ZYLSpecInternalError, ZYLInternalError, "FeatureModeler");
ZYLDefineErrorTable(ZYLSpecInternalError,
                    {{0x20001, "BindFailed", "Bind to ZYLSpecObject failed",
                      "Bind to referenced ZYLSpecObject failed. Is bind parameter correct ?"},
                     {0x20002, "Unbound", "ZYLSpecObject is not bound",
                      "The relation has not been bound to the ZYLSpecObject. First use BindToTarget(.) !"},
                     {0x20003, "DataNotSet", "Corrupted File", "Stream can not be read due to corrupted data"}});

ZYLImplementError(ZYLSpecCycleError, ZYLInputError, "FeatureModeler");
// The diagnostic is two blanks followed by the first message parameter.
ZYLDefineErrorTable(ZYLSpecCycleError, {{0x20001, "Detected", "CycleDetected on : ", "  /p1"}});

// A null feature leaves the list empty. The list is used here without being set, so the member's
// declaration has to allocate it.
ZYLSpecCycleError::ZYLSpecCycleError(uint32_t iId, const ZYLISpecObject_var& iFeature)
    : ZYLInputError(iId) {
  if (iFeature) _cycle->Append(iFeature);
}

// The copy gets a list of its own, since each destructor deletes its list and a shared one would
// be deleted twice. A source without a list gives an empty one.
ZYLSpecCycleError::ZYLSpecCycleError(const ZYLSpecCycleError& iOther)
    : ZYLInputError(iOther),
      _cycle(new ZYLListValZYLISpecObject_var(iOther._cycle ? *iOther._cycle : ZYLListValZYLISpecObject_var())),
      _looped(iOther._looped) {}

ZYLSpecCycleError::~ZYLSpecCycleError() { delete _cycle; }

// The first repeated feature closes the list and is not added again: after A, B, C, B the list
// stays A, B, C, and a later D is ignored.
void ZYLSpecCycleError::AddCycleElement(const ZYLISpecObject_var& iFeature) {
  if (_looped) return;
  for (const ZYLISpecObject_var& f : *_cycle) {
    if (f == iFeature) {
      _looped = 1;
      return;
    }
  }
  _cycle->Append(iFeature);
}
