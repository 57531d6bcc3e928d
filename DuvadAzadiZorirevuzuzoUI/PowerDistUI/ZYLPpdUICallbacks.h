// What the result frame and the result dialog share: filling a combo with
// identifiers, listing the chosen identifier's texts, and running a
// callback under the user interface's error handling (the utilities' input
// errors 1 to 3 show as a warning box, other input errors are dropped, any
// other error goes on).
#ifndef ZYLPpdUICallbacks_h
#define ZYLPpdUICallbacks_h

#include "ZYLDlgWidgets.h"
#include "ZYLError.h"
#include "ZYLPpdUITrace.h"

#include <cstdint>
#include <initializer_list>

class ZYLPpdProject;

// Adds each non-empty identifier as a new line of the combo, in order.
void ZYLPpdFillCombo(ZYLDlgCombo* iCombo, const ZYLListValZYLUnicodeString& iIds);
// Clears the list and fills it with the texts of the combo's selected line
// (nothing when no line is selected; an empty list without a project).
void ZYLPpdShowTxtResults(ZYLPpdProject* iProject, ZYLDlgCombo* iCombo, ZYLDlgSelectorList* iList);
// Shows an input error of the utilities as a warning when its identifier is
// 1, 2 or 3; the error stays the caller's.
void ZYLPpdShowCallbackError(ZYLError* iError);

// One line of an error table: an input error identifier and the display
// kind it is shown with (ZYLPpdDropError: dropped without a message).
struct ZYLPpdErrorKind {
  uint32_t _id;
  int _kind;
};
inline constexpr int ZYLPpdDropError = 0;
// Shows an input error with the kind its identifier has in the table
// (identifiers not in it are dropped); answers the kind used, 0 when nothing
// was shown. The error stays the caller's.
int ZYLPpdShowInputError(ZYLError* iError, std::initializer_list<ZYLPpdErrorKind> iKinds);

template <class Body>
void ZYLPpdRunCallback(const char* iName, Body&& iBody) {
  ZYLPpdUITrace(2).TraPrint(1, "--> %s\n", iName);
  ZYLTry {
    iBody();
  }
  ZYLCatch(ZYLInputError, e) {
    ZYLPpdShowCallbackError(e);
    e->Flush();
  }
  ZYLEndTry
}

#endif
