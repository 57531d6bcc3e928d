// The sketch edges behind the faces a build makes. A closed profile
// reaches the operators as a planar face filled in from the sketch's wire,
// a centre curve as a wire of its own: their edges are new ones, so the
// operator's journal names them, not the sketch's, as what each face was
// made from; the journal's processing then forgets those construction
// objects (the profile face goes once the operator has run).
// ZYLPrtSketchOrigins keeps the link: Collect, before the processing,
// matches each edge of the made body to the sketch edge with the same ends
// and length and notes the creations made from matched edges; Apply, after
// it, reports each noted creation again from its sketch edges (same new
// objects and information) and sets the processed one inactive, so that
// decoding a face from a sketch edge (ZYLBRepDecode with MfKeyExtrudedFrom)
// finds it. A noted creation without information (an open profile's: the
// operator numbers none) gets the number given, the report's key number of
// MfKeyExtrudedFrom. A profile moved before the operator ran (a built copy
// of a pattern, placed by its local sketch transformation) is matched with
// the sketch's edges moved alike.
// Failures: none raised; an edge left unmatched names nothing.
#ifndef ZYLPrtProfileEdges_h
#define ZYLPrtProfileEdges_h

#include <unordered_map>
#include <vector>

#include "ZYLLists.h"
#include "ZYLMathTransformation.h"

class ZYLBody;
class ZYLGeometry;
class ZYLKRNJournalList;

class ZYLPrtSketchOrigins {
 public:
  void Collect(ZYLKRNJournalList* iJournal, ZYLBody* iMade, const std::vector<ZYLBody*>& iSketches);
  void Collect(ZYLKRNJournalList* iJournal, ZYLBody* iMade, const std::vector<ZYLBody*>& iSketches,
               const ZYLMathTransformation& iPlacement);
  void Apply(ZYLKRNJournalList* iJournal, int iUnnumbered);

 private:
  // The sketch edges of each created object (the creation's first new one).
  std::unordered_map<ZYLGeometry*, std::vector<ZYLGeometry*>> _origins;
};

#endif
