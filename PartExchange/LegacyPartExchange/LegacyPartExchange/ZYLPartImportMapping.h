// The import mapping: which imported element the exchange framework makes
// for each kind of incoming exchange element. FillPartImportMapping adds
// the 28 constructors in their fixed order (edge, face, volume, shell,
// trimmed surface, ditto, group, the curves and surfaces by name, loop as
// wire ...); below product level 4 edges and faces go to the
// edge-on-surface and trimmed-surface elements (the level read when the
// element is made).
//
// Failures: none of its own; a null mapping is left alone. The mapping
// owns the constructors.
#ifndef ZYLPartImportMapping_h
#define ZYLPartImportMapping_h

class ZYLExchangeMapping;

void FillPartImportMapping(ZYLExchangeMapping* iMapping);

// The number of rows the mapping holds.
constexpr int ZYLPartImportMappingRows = 28;

#endif
