// Journal rewrites that follow a boolean whose journal the subdivision
// engine wrote at a finer grain than the callers follow faces:
// - after a trim that builds an intermediate body, in this order:
//   InactivateOrdersEnTrop and TreatBitonioCaseKeeps on the intermediate
//   journal (the intermediate body's faces only), BuildBooleanReport on the
//   operator's journal (each input face becomes one report towards the
//   result's faces), EliminateModificationsInBody on the operator's journal
//   (what went into the intermediate body is forgotten);
// - after a sewing, ZYLTopBooleanOperator::RattrapJournal (declared with
//   the operator) turns what the journal says of the sewn skin's faces into
//   creations.
// The faces of a body are its cells of dimension 2. Every walk of a journal
// descends into its child lists, in journal order; deactivating an item
// keeps it in the journal but out of the searches.
//
// Layout and lifetime: free functions, no state between calls; the bodies
// and journals are the caller's. BuildBooleanReport hangs a marker
// attribute on the result's faces for the time of the call and removes it
// on every exit.
//
// Trace: when the environment variable "ZYLBothJournalTrace" is defined at
// load, each function writes its start and end lines and the journal's
// dump to the modeler's standard output (ZYLBothJournalTrace holds the
// switch; a test may set it).
//
// Failures: a null journal or body makes the function do nothing; errors of
// the journal platform (ZYLKRNError) pass to the caller.
#ifndef ZYLBooleanJournal_h
#define ZYLBooleanJournal_h

#include "ZYLLists.h"

class ZYLBody;
class ZYLCXBody;
class ZYLKRNJournalList;
ZYLDeclareListPtr(ZYLBody);

// Nonzero: the functions below trace. Read from the environment at load.
extern int ZYLBothJournalTrace;

// Compacts the journal and switches off every item that produces or keeps
// no face of body; a modification loses its new objects outside body while
// it has more than one, and is switched off when its last one lies outside.
// Appends an empty child list.
void InactivateOrdersEnTrop(ZYLCXBody* body, ZYLKRNJournalList* journal);

// Reports the keeping of each face of body that no active item mentions,
// in the body's order.
void TreatBitonioCaseKeeps(ZYLCXBody* body, ZYLKRNJournalList* journal);

// Replaces the journal by one report per face of the input bodies: an
// unspecified modification towards the result's faces among its last images
// (inactive items followed too), or its deletion when there is none. Then
// appends an empty child list and reports deleted every last image of an
// input face that is not a face of the result.
void BuildBooleanReport(const ZYLListPtrZYLBody& bodies, ZYLBody* result, ZYLKRNJournalList* journal);

// Forgets what went into body: a modification all of whose new objects are
// faces of body is switched off and its old objects reported deleted in the
// list that holds it; one with only some loses those; a keeping of a face
// of body is switched off. A list whose item lost new objects gets an empty
// child list appended.
void EliminateModificationsInBody(ZYLCXBody* body, ZYLKRNJournalList* journal);

#endif
