/*
 * Steps a list's cursor by one, with 0 and size + 1 as stops.
 */
#include "ZYLSpecValListExt.h"

int ZYLSpecValListExt::Next() {
  const int size = GetListSize();
  if (_current != size + 1) ++_current;
  return _current <= size;
}

int ZYLSpecValListExt::Previous() {
  if (_current != 0) --_current;
  return _current != 0;
}
