// The relations that tie a zone's pad to its height parameters, made by
// the board import and by the prism command alike.
//
// ZYLPcbTieZoneHeights (zone object, its pad): the pad's end limit offset
// follows the zone's "ElecHeightMax" through the formula relation "rel1"
// (body "a1", the height its one input), its start limit offset
// "ElecHeightMin" through "rel2". In order:
//   1. the heights, the offsets and the parameter factory of the zone's
//      electrical container are taken;
//   2. an offset an active relation drives already is traced "Relation :"
//      with that relation's name; then nothing is made (both must be free);
//   3. the heights take the offsets' values, so the pad stays as it stands;
//   4. "rel1" then "rel2" are made by the factory as relation features of
//      the container (two empty texts, no publisher), each given the
//      set-up level asked (iSetUpLevel, none when 0) and activated.
// An offset may hold other, inactive relations (a pad's start length holds
// the pad's own symmetry relation): the new relation joins them; the
// symmetry can no longer be activated while "rel2" drives (the parameters'
// rule: one active relation per output). The relations are handed back
// (null where none was made): they belong to the factory.
//
// Failures: E_FAIL without zone object, pad, limits or heights (traced),
// nothing changed; without parameter factory, E_FAIL once the heights took
// the offsets' values, "rel1 KO" and "rel2 KO" traced; a relation the factory does not make, or
// that cannot be activated, is traced with the cause and "rel1 KO" /
// "rel2 KO" and handed back null (an inactive one so made stays, free); a
// height that a relation drives cannot take the offset's value: the
// parameters' "DrivenParameter" passes through, nothing made.
// Traces go to the board modeler's channels, or to those of iTraceFamily
// ("BOARDEXCHANGE") when given.
#ifndef ZYLPcbHeightRelations_h
#define ZYLPcbHeightRelations_h

#include "ZYLBaseUnknown.h"
#include "ZYLTypes.h"

class ZYLCkeRelation;

struct ZYLPcbHeightRelations {
  ZYLCkeRelation* end = nullptr;    // "rel1": the end offset from "ElecHeightMax"
  ZYLCkeRelation* start = nullptr;  // "rel2": the start offset from "ElecHeightMin"
};

HRESULT ZYLPcbTieZoneHeights(ZYLBaseUnknown* iZone, ZYLBaseUnknown* iPad, ZYLPcbHeightRelations& oRelations,
                             int iSetUpLevel = 0, const char* iTraceFamily = nullptr);

#endif
