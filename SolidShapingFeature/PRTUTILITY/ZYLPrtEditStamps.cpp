/*
 * Reads the process-wide change counts into one stamp and brackets a feature's own editing calls
 * with two of them.
 */
#include "ZYLPrtEditStamps.h"

#include "ZYLCXLinkGeneration.h"
#include "ZYLGeometryChanges.h"
#include "ZYLKRNJournal.h"
#include "ZYLMfProcReport.h"
#include "ZYLSpecClock.h"
#include "ZYLSpecNameChanges.h"

ZYLPrtEditStamps ZYLPrtEditStamps::Now() {
  ZYLPrtEditStamps now;
  now.clock = ZYLSpecClockNow();
  now.geometry = ZYLGeometryChangeCount();
  now.names = ZYLSpecNameChangeCount();
  now.history = ZYLMfHistoryGeneration();
  now.journals = ZYLKRNJournalGeneration::Get();
  now.links = ZYLCXLinkGeneration::Get();
  return now;
}

ZYLPrtEditCalls::Call::Call(ZYLPrtEditCalls& ioCalls) : _calls(ioCalls) {
  if (_calls._calls++ == 0) _calls._start = ZYLPrtEditStamps::Now();
}

ZYLPrtEditCalls::Call::~Call() {
  // Only the outermost call's own Done counts, since an inner one leaves here with the count still
  // above 0.
  if (--_calls._calls > 0 || !_done) return;
  _calls.Advance(_calls._start, ZYLPrtEditStamps::Now());
}
