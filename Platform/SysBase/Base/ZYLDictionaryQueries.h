// Counting of the interface queries that reach the dictionary, so that tests
// can watch how many queries a path makes. Off unless a caller switches it
// on; process-wide; switching it on or off starts the count again from 0.
#ifndef ZYLDictionaryQueries_h
#define ZYLDictionaryQueries_h

#include <cstdint>

void ZYLCountDictionaryQueries(bool iOn);
// The queries counted since counting was last switched on or off.
uint64_t ZYLDictionaryQueries();

#endif
