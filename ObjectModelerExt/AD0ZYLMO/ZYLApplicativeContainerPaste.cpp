/*
 * Turns a list of previous-generation elements into the list of objects their paste yields. Each
 * element is classified from the types of its record, then handed to its own duplicate interface
 * or to a default chosen by kind. A set sends its members back to the list paste through the
 * target's interface, so the recursion may pass through other objects. It is bounded by a
 * process-wide stack of entered sets, since the extension itself stores nothing. Results are
 * appended in input order, and a skipped element leaves no gap.
 */
#include "ZYLApplicativeContainerPaste.h"
#include "ZYLMORootContainer.h"

#include "ZYLMOBuilders.h"
#include "ZYLMOCurrentModelScope.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <utility>
#include <vector>

ZYLImplementClass(ZYLApplicativeContainerPaste, ZYLBaseUnknown, ZYLDataExtension, ZYLMOContainerType,
                  ZYLMOFramework);
ZYLBindInterface(ZYLIApplicativeLGXToNGXPaste, ZYLApplicativeContainerPaste);

namespace {

// Trace levels of the channel.
constexpr int kLevelBounds = 1;
constexpr int kLevelCounts = 3;
constexpr int kLevelDetails = 102;

ZYLTrace gPasteTrace("UAXCCP", "Trace sur le Copy/Paste des UAX", 0, "STDERR");

const char* const kTitlePaste = "ZYLApplicativeContainerPaste::ApplicativeLGXToNGXPaste";
const char* const kTitleSelect = "Comportement par defaut pour un UAE selectionnable";
const char* const kTitleNonSelect = "Comportement par defaut pour un UAE non selectionnable";
const char* const kTitleSet = "Comportement par defaut pour un UAS";
const char* const kTitleSpace = "Comportement par defaut pour un UGE SPACE";
const char* const kTitleDraw = "Comportement par defaut pour un UGE DRAW";

void TraceStart(const char* iTitle) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelBounds, "==> %s -- DEBUT\n", iTitle);
}
void TraceEnd(const char* iTitle) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelBounds, "<== %s -- FIN\n", iTitle);
}
void TraceCount(const char* iSubject, int iValue) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelCounts, "La valeur de %s est : %d\n", iSubject, iValue);
}
void TraceFinding(const char* iText) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelDetails, "--> %s <-- \n", iText);
}
void TraceNumber(const char* iLabel, int iValue) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelDetails, "%s = %d\n", iLabel, iValue);
}
// Errors are written at the detail level, 102, the same as findings, not at a level of their own.
void TraceError(const char* iText) {
  if (gPasteTrace.IsActive()) gPasteTrace.TraPrint(kLevelDetails, "!!! ERREUR : %s\n", iText);
}

// The entity behind an element: its record and model numbers, and its
// numeric types read in its own model.
struct ElementTypes {
  int _jele = 0;
  // The address of the model held as an integer: ReadTypes casts it back, and sets use it as half
  // of their key.
  uintptr_t _mnum = 0;
  int _primary = 0;
  int _secondary = 0;
};

// Reads them and traces them under the three labels given.
ElementTypes ReadTypes(ZYLImplementationZYLMO* iElement, const char* iJeleLabel, const char* iPrimaryLabel,
                       const char* iSecondaryLabel) {
  ElementTypes t;
  t._jele = iElement->GetReferenceJele();
  t._mnum = iElement->GetReferenceMnum();
  // This is only a cast; the pointer is handed on as a model once CheckAdress has accepted it, and
  // null is handed on otherwise.
  auto* model = reinterpret_cast<ZYLMOModel*>(t._mnum);
  // The type routine reads the current model: the element's own, meanwhile.
  ZYLMOCurrentModelScope current(ZYLMOModel::CheckAdress(model) ? model : nullptr);
  int error = 0;
  lectyp(t._jele, t._primary, t._secondary, error);
  TraceNumber(iJeleLabel, t._jele);
  TraceNumber(iPrimaryLabel, t._primary);
  TraceNumber(iSecondaryLabel, t._secondary);
  return t;
}

// The object of a record of a model (the current model when the number is
// no loaded model): the entity's plug, or an empty handler.
ZYLBaseUnknown_var BindRecord(int iJele, uintptr_t iMnum) {
  // The handler adopts the reference that the bind returns instead of counting it again, so its
  // own release balances that reference.
  return ZYLBaseUnknown_var(ZYLMOBindInterface(iJele, ZYLBaseUnknown::ClassName(), iMnum), ZYLAdopt);
}

// The sets whose members are being pasted, innermost last: a set is
// entered for the length of its members' paste.
class SetsBeingPasted {
 public:
  // The key pairs the model with the record, so record 12 of one model does not hide record 12 of
  // another. A set already on the stack, or one met when 256 sets are on it, is not pushed and
  // Entered() stays false.
  SetsBeingPasted(int iJele, uintptr_t iMnum) : _key(iMnum, iJele) {
    std::vector<Key>& sets = Sets();
    if (std::find(sets.begin(), sets.end(), _key) != sets.end() ||
        sets.size() >= static_cast<size_t>(ZYLMOPasteMaxSetDepth))
      return;
    sets.push_back(_key);
    _entered = true;
  }
  // Pops only what this object pushed: a refused set must leave the entry of the enclosing set in
  // place. Scopes close in reverse order, so the last entry is this object's own.
  ~SetsBeingPasted() {
    if (_entered) Sets().pop_back();
  }
  // A copy would pop the stack a second time for a single push.
  SetsBeingPasted(const SetsBeingPasted&) = delete;
  SetsBeingPasted& operator=(const SetsBeingPasted&) = delete;
  // False when the set is pasted already, or nested too deep.
  bool Entered() const { return _entered; }

 private:
  using Key = std::pair<uintptr_t, int>;
  // One stack for all instances of the extension, because a nested paste may run on the target's
  // extension and must still see the sets entered by its callers.
  static std::vector<Key>& Sets() {
    static std::vector<Key> sets;
    return sets;
  }
  Key _key;
  bool _entered = false;
};

// Moves the handlers over in their order; iProduced keeps its length but its handlers are moved
// from, so the caller must not read them afterwards.
void MoveToEnd(ZYLListValZYLBaseUnknown_var& ioResult, ZYLListValZYLBaseUnknown_var&& iProduced) {
  for (ZYLBaseUnknown_var& object : iProduced) ioResult.Append(std::move(object));
}

}  // namespace

// The secondary type counts only for a primary type of set: 0 with 30 gives ZYLMOPasteSet, 0 with
// 31 gives ZYLMOPasteNotApplicative, and 40 gives ZYLMOPasteElemSelect whatever the secondary.
int ZYLMOPasteKind(int iPrimary, int iSecondary) {
  switch (iPrimary) {
    case ZYLMOTypeSelectable: return ZYLMOPasteElemSelect;
    case ZYLMOTypeNonSelectable: return ZYLMOPasteElemNonSelect;
    case ZYLMOTypeGraphSpace: return ZYLMOPasteGraphSpace;
    case ZYLMOTypeGraphDraw: return ZYLMOPasteGraphDraw;
    case ZYLMOTypeSetPrimary: return iSecondary == ZYLMOTypeSetSecondary ? ZYLMOPasteSet : ZYLMOPasteNotApplicative;
    default: return ZYLMOPasteNotApplicative;
  }
}

ZYLApplicativeContainerPaste::ZYLApplicativeContainerPaste() = default;
ZYLApplicativeContainerPaste::~ZYLApplicativeContainerPaste() = default;

ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::ApplicativeLGXToNGXPaste(
    const ZYLListValZYLBaseUnknown_var& iElements, const ZYLIContainer_var& iTarget) {
  TraceStart(kTitlePaste);
  TraceCount("nombre d'element a paster", iElements.Size());
  ZYLListValZYLBaseUnknown_var result;
  for (const ZYLBaseUnknown_var& element : iElements) {
    // Stays at this value when the element does not answer ZYLImplementationZYLMO, which keeps "no
    // entity" apart from "entity of another type" in the traces.
    int kind = ZYLMOPasteNotAnElement;
    if (ZYLImplementationZYLMO_var implementation(element); implementation) {
      TraceFinding("L'objet adhere a l'interface ZYLImplementationZYLMO");
      const ElementTypes types = ReadTypes(implementation, "- Jele", "- itp ", "- its ");
      kind = ZYLMOPasteKind(types._primary, types._secondary);
    }
    if (kind == ZYLMOPasteNotApplicative) {
      TraceError("L'element N'EST PAS considere comme un element applicatif et n'est PAS TRAITE");
      continue;
    }
    if (kind == ZYLMOPasteNotAnElement) {
      TraceError("L'element N'ADHERE PAS a ZYLImplementationZYLMO");
      continue;
    }
    ZYLListValZYLBaseUnknown_var produced;
    // The element's own conversion comes first, and the defaults below are not tried after it,
    // even when it produces an empty list.
    if (ZYLIApplicativeLGXToNGXDuplicate_var duplicate(element); duplicate) {
      TraceFinding("L'objet adhere a l'interface ZYLIApplicativeLGXToNGXDuplicate");
      switch (kind) {
        case ZYLMOPasteElemSelect: produced = duplicate->Duplicate_Elem_Select(element, iTarget); break;
        case ZYLMOPasteElemNonSelect: produced = duplicate->Duplicate_Elem_non_Select(element, iTarget); break;
        case ZYLMOPasteSet: produced = duplicate->Duplicate_Set(element, iTarget); break;
        case ZYLMOPasteGraphSpace: produced = duplicate->Duplicate_Graph_Space(element, iTarget); break;
        // Only ZYLMOPasteGraphDraw can reach this default, as the two kinds without paste have
        // left the loop above. A new kind needs its own case in both switches, or it would be
        // treated as a drawing element.
        default: produced = duplicate->Duplicate_Graph_Draw(element, iTarget); break;
      }
    } else {
      switch (kind) {
        case ZYLMOPasteElemSelect: produced = Paste_Elem_Select(element, iTarget); break;
        case ZYLMOPasteElemNonSelect: produced = Paste_Elem_non_Select(element, iTarget); break;
        case ZYLMOPasteSet: produced = Paste_Set(element, iTarget); break;
        case ZYLMOPasteGraphSpace: produced = Paste_Graph_Space(element, iTarget); break;
        default: produced = Paste_Graph_Draw(element, iTarget); break;
      }
    }
    MoveToEnd(result, std::move(produced));
  }
  TraceEnd(kTitlePaste);
  return result;
}

ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::Paste_Elem_Select(const ZYLBaseUnknown_var&,
                                                                             const ZYLIContainer_var&) {
  TraceStart(kTitleSelect);
  TraceCount("nombre d'element resultat", 0);
  TraceEnd(kTitleSelect);
  return ZYLListValZYLBaseUnknown_var();
}

// The result holds the very object received, not a copy, and the target is not used: nothing is
// put into the container here.
ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::Paste_Elem_non_Select(const ZYLBaseUnknown_var& iElement,
                                                                                 const ZYLIContainer_var&) {
  TraceStart(kTitleNonSelect);
  ZYLListValZYLBaseUnknown_var result;
  result.Append(iElement);
  TraceCount("nombre d'element resultat", result.Size());
  TraceEnd(kTitleNonSelect);
  return result;
}

// Collects all the members first, then pastes them as one list. If set S1 holds a non-selectable N
// and a set S2 that holds S1 again, and the defaults apply, S1 and S2 are entered, the inner S1 is
// refused and gives an empty list, and the outer result is N alone.
ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::Paste_Set(const ZYLBaseUnknown_var& iSet,
                                                                     const ZYLIContainer_var& iTarget) {
  TraceStart(kTitleSet);
  ZYLListValZYLBaseUnknown_var result;
  if (ZYLImplementationZYLMO_var implementation(iSet); implementation) {
    TraceFinding("L'UAS adhere a ZYLImplementationZYLMO");
    const ElementTypes set =
        ReadTypes(implementation, "Jele du set", "type primaire du set", "type secondaire du set");
    // Must stay alive until the members' paste below has returned, since its destructor takes the
    // set off the stack.
    SetsBeingPasted entered(set._jele, set._mnum);
    if (!entered.Entered()) {
      TraceError("L'UAS est deja en cours de paste ou trop imbrique: il n'est PAS TRAITE");
    } else {
      // The members, in the order of the database's walk.
      ZYLListValZYLBaseUnknown_var members;
      int next = 0;
      int end = 0;
      int error = 0;
      // Record 0 starts the walk, and each later call passes the record last found. With members
      // 12 and 15, the calls from 0 and 12 give 12 and 15, and the call from 15 raises the end
      // flag, leaving two members.
      gmasel(set._mnum, set._jele, 0, next, end, error);
      TraceNumber("Jele suivant, apres le premier gmasel", next);
      while (!end && !error) {
        members.Append(BindRecord(next, set._mnum));
        gmasel(set._mnum, set._jele, next, next, end, error);
        TraceNumber("Jele suivant, apres le gmasel", next);
      }
      // An error stops the walk but not the paste: the members gathered before it are still
      // pasted.
      if (error) {
        TraceError("GMASEL rend un ier");
        TraceCount("IER", error);
      }
      TraceCount("NOMBRE D'ELEMENT CONTENU DANS L'UAS", members.Size());
      // Through the target's own paste, so that an override applies.
      if (ZYLIApplicativeLGXToNGXPaste_var paste(iTarget); paste)
        result = paste->ApplicativeLGXToNGXPaste(members, iTarget);
    }
  }
  TraceCount("nombre d'element resultat", result.Size());
  TraceEnd(kTitleSet);
  return result;
}

// The empty list leaves the caller's result unchanged, so an element of this kind yields objects
// only through its own ZYLIApplicativeLGXToNGXDuplicate.
ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::Paste_Graph_Space(const ZYLBaseUnknown_var&,
                                                                             const ZYLIContainer_var&) {
  TraceStart(kTitleSpace);
  TraceError("AUCUN comportement par defaut n'est propose");
  TraceEnd(kTitleSpace);
  return ZYLListValZYLBaseUnknown_var();
}

ZYLListValZYLBaseUnknown_var ZYLApplicativeContainerPaste::Paste_Graph_Draw(const ZYLBaseUnknown_var&,
                                                                            const ZYLIContainer_var&) {
  TraceStart(kTitleDraw);
  TraceError("AUCUN comportement par defaut n'est propose");
  TraceEnd(kTitleDraw);
  return ZYLListValZYLBaseUnknown_var();
}
