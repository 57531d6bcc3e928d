// Schemas for the tests of the SDAI stand-in and of its users, given as the
// text tables the dictionary restores (SdaiDictionary.h):
// - "KVQ_SynchronizableEntity": the schema utilities' own schema (nine
//   entities, inverse attributes, multiple supertypes);
// - "SDAI_TEST_DOMAINS": DOMAIN_ITEM with one optional attribute per domain
//   (integer i, real r, boolean b, logical l, string s, binary bin, instance
//   ref, ARRAY[1:3] OF OPTIONAL INTEGER arr, BAG OF STRING bg, LIST OF REAL
//   ls, SET OF DOMAIN_ITEM st) and BENCH_ITEM (count, label, a required
//   reference next, LIST [4:4] OF INTEGER values); it declares
//   KVQ_SynchronizableEntity interoperable;
// - "AUTOMOTIVE_DESIGN": the cartesian_point subset (representation_item
//   with its label name, geometric_representation_item, point,
//   cartesian_point with LIST [1:3] OF length_measure coordinates).
#ifndef ZYLSdaiTestSchemas_h
#define ZYLSdaiTestSchemas_h

#include <cstdint>
#include <vector>

struct ZYLSdaiTables {
  const char* name;
  std::vector<const char*> definitions;
  std::vector<const char*> structures;
  int32_t formVersion;
  int32_t kept;
};

const ZYLSdaiTables& ZYLSdaiKVQTables();
const ZYLSdaiTables& ZYLSdaiDomainTables();
const ZYLSdaiTables& ZYLSdaiPointTables();

// Restores the tables into the dictionary; 0 on success.
int32_t ZYLSdaiRestore(const ZYLSdaiTables& iTables);
// Restores the three schemas when they are not in the dictionary yet.
void ZYLSdaiEnsureTestSchemas();

#endif
