// The reports a run made in a journal, dropped when the run stops or hands
// over: what the journal held before the run (mark, its number of entries
// then) stays, every entry after it goes.
// Failures: none; a null journal or one that grew nothing is left alone.
#ifndef ZYLJournalDropSince_h
#define ZYLJournalDropSince_h

#include "ZYLKRNJournal.h"

inline void ZYLJournalDropSince(ZYLKRNJournalList* journal, int mark) {
  if (!journal || journal->GetNumberOfEntries() <= mark) return;
  // The walk's first entry marks the entries ClearFrom may delete: all
  // the journal holds now.
  journal->Next();
  journal->ClearFrom(journal->GetEntry(mark));
}

#endif
