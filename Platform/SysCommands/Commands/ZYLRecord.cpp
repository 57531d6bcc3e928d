/*
 * Provides the single recorder, constructed at the first GetMain call.
 */
#include "ZYLRecord.h"

ZYLRecord* ZYLRecord::GetMain() {
  static ZYLRecord recorder;
  return &recorder;
}
