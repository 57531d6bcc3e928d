/*
 * Fills the widgets with identifiers and result texts, and turns input errors into message boxes.
 * ZYLPpdRunCallback passes each input error it catches to ZYLPpdShowCallbackError and flushes it
 * afterwards, so the functions here must not dispose of the error.
 */
#include "ZYLPpdUICallbacks.h"

#include "ZYLPowerDistUtilsInputErr.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdProject.h"

namespace {
constexpr int ZYLPpdUICallbacksWarning = 2;
}

void ZYLPpdFillCombo(ZYLDlgCombo* iCombo, const ZYLListValZYLUnicodeString& iIds) {
  if (!iCombo) return;
  for (int i = 1; i <= iIds.Size(); ++i)
    if (!iIds[i].IsEmpty()) iCombo->SetLine(iIds[i].ConvertToChar(), -1, ZYLDlgInsert);
}

void ZYLPpdShowTxtResults(ZYLPpdProject* iProject, ZYLDlgCombo* iCombo, ZYLDlgSelectorList* iList) {
  if (!iCombo || !iList) return;
  const int row = iCombo->GetSelect();
  // With no selected line, or one that cannot be read, the list keeps its present texts; it is
  // cleared only once there is an identifier.
  if (row < 0) return;
  ZYLString id;
  if (!iCombo->GetLine(id, row) || id.IsEmpty()) return;
  iList->ClearLine();
  if (!iProject) return;
  const ZYLListValZYLUnicodeString texts = iProject->GetListOfTxtResults(id.CastToCharPtr());
  for (int i = 1; i <= texts.Size(); ++i)
    if (!texts[i].IsEmpty()) iList->SetLine(texts[i].ConvertToChar(), -1, ZYLDlgInsert);
}

void ZYLPpdShowCallbackError(ZYLError* iError) {
  if (!iError) return;
  const uint32_t id = iError->GetId();
  if (id == ZYLPowerDistUtilsInputErr::UndefinedZYLEDSAPath || id == ZYLPowerDistUtilsInputErr::UndefinedJobFile ||
      id == ZYLPowerDistUtilsInputErr::UnableToLocateExe) {
    ZYLPpdErrorHandler handler;
    handler.DisplayError(ZYLPpdUICallbacksWarning, iError);
  }
}

int ZYLPpdShowInputError(ZYLError* iError, std::initializer_list<ZYLPpdErrorKind> iKinds) {
  if (!iError) return 0;
  const uint32_t id = iError->GetId();
  for (const ZYLPpdErrorKind& line : iKinds) {
    // The first line with the identifier decides. With the table {1, 2}, {3, 0}, error 1 is shown
    // with kind 2 and answers 2, while errors 3 and 5 show nothing and answer 0.
    if (line._id != id) continue;
    if (line._kind == ZYLPpdDropError) return 0;
    ZYLPpdErrorHandler handler;
    handler.DisplayError(line._kind, iError);
    return line._kind;
  }
  return 0;
}
