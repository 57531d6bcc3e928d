/*
 * Shows one element at a time in the interactive set, keeping the path it added so that the same
 * path can be removed.
 */
#include "ZYLMuiDisplayer.h"

#include "ZYLApplicationFrame.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLMuiDisplayer, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLMuiDisplayer::ZYLMuiDisplayer(int iMode) : _mode(iMode) {}

ZYLMuiDisplayer::~ZYLMuiDisplayer() { Hide(); }

void ZYLMuiDisplayer::Show(ZYLBaseUnknown* iElement) {
  // Takes the previous element out before the null test, so Show with null just clears the
  // display.
  Hide();
  if (!iElement) return;
  _element = iElement;
  // Adopting takes over the reference that new created, instead of adding a second one.
  _path = ZYLHandler<ZYLPathElement>(new ZYLPathElement(iElement), ZYLAdopt);
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) editor->GetISO()->AddElement(_path.Get());
}

void ZYLMuiDisplayer::Hide() {
  if (_path)
    if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor()) editor->GetISO()->RemoveElement(_path.Get());
  // Clearing the path makes a second Hide, such as the destructor's, do nothing.
  _path = ZYLHandler<ZYLPathElement>();
  _element = NULL_var;
}
