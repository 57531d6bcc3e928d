// The relations that tie a zone's pad to its height parameters, made by
// the board import and by the prism command alike.
//
// ZYLPcbTieZoneHeights (zone object, its pad): the pad's end limit offset
// follows the zone's "ElecHeightMax" through the formula relation "rel1"
// (body "a1", the height its one input), its start limit offset
// "ElecHeightMin" through "rel2". Both are made by the parameter factory
// of the zone's electrical container, as relation features of it, and
// activated; before that, the heights take the offsets' values, so the
// pad stays as it stands. Nothing is made unless both offsets are free
// (an offset a relation drives already is traced "Relation :" with that
// relation's name). The relations are handed back (null where none was
// made): they belong to the factory.
//
// The factory keeps one relation per output, active or not: an offset
// that holds an inactive relation (a pad's start length holds the pad's
// own symmetry relation) gets none, traced as the factory's refusal.
//
// Failures: E_FAIL without zone object, pad, limits, heights or factory
// (traced), nothing changed; a relation the factory does not make is
// traced ("rel1 KO", "rel2 KO"); errors raised by the parameters pass
// through.
#ifndef ZYLPcbHeightRelations_h
#define ZYLPcbHeightRelations_h

#include "ZYLBaseUnknown.h"
#include "ZYLTypes.h"

class ZYLCkeRelation;

struct ZYLPcbHeightRelations {
  ZYLCkeRelation* end = nullptr;    // "rel1": the end offset from "ElecHeightMax"
  ZYLCkeRelation* start = nullptr;  // "rel2": the start offset from "ElecHeightMin"
};

HRESULT ZYLPcbTieZoneHeights(ZYLBaseUnknown* iZone, ZYLBaseUnknown* iPad, ZYLPcbHeightRelations& oRelations);

#endif
