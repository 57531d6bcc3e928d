/*
 * Removes one list line, keeping rows, selection flags and the selected count in step.
 */
#include "ZYLDlgWidgets.h"

int ZYLDlgLineList::RemoveLine(int iRow) {
  if (iRow < 0 || iRow >= GetLineCount()) return 0;
  if (_selected[static_cast<size_t>(iRow)]) --_selectedCount;
  _rows.erase(_rows.begin() + iRow);
  _selected.erase(_selected.begin() + iRow);
  return 1;
}
