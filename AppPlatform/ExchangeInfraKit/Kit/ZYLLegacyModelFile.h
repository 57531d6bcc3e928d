// The kit's ".model" files: the elements of a previous-generation model
// stored as one entity of the entity-model store per element, written and
// read through the store's previous-generation file records.
//
// Layout: the model's root container (late type "ZYLLegacyModel") holds one
// member per element, in the order given, each of numeric types
// (ZYLLegacyEntityType, kind) and named with the element's name. Its blocks:
//   ZYLLegacyBlockValues  the doubles: red, green, blue, then the kind's;
//   ZYLLegacyBlockInts    the integers: tag, show, then the kind's, one per
//                         word (two's complement, 32-bit values);
//   ZYLLegacyBlockRefs    the record numbers of the elements referred to.
// The layout of each kind is ZYLLegacyElement.h's.
//
// The reader checks everything before it lists anything: the file records
// (through the store), the root container, each member's types, every
// integer's range, every count against the data it announces, every double
// (finite), every reference (an element read before, of an accepted kind)
// and each element's layout. A file that fails any check gives E_FAIL, a
// reason, and no element.
//
// Failures: HRESULTs (E_FAIL, E_INVALIDARG for elements the writer cannot
// store); nothing throws. The store's current model is the caller's again on
// return.
#ifndef ZYLLegacyModelFile_h
#define ZYLLegacyModelFile_h

#include "ZYLLegacyElement.h"

#include <string>
#include <vector>

constexpr int ZYLLegacyEntityType = 40;
constexpr int ZYLLegacyBlockValues = 1;
constexpr int ZYLLegacyBlockInts = 2;
constexpr int ZYLLegacyBlockRefs = 3;
constexpr const char* ZYLLegacyModelType = "ZYLLegacyModel";

// Writes the elements; each element's references must come before it in
// the list.
HRESULT ZYLLegacyWriteModel(const std::vector<ZYLLegacyElement_var>& iElements, const std::string& iPath,
                            std::string& oReason);
// Reads the elements of a file in their order; on failure oElements is empty.
HRESULT ZYLLegacyReadModel(const std::string& iPath, std::vector<ZYLLegacyElement_var>& oElements,
                           std::string& oReason);

#endif
