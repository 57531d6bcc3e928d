// ZYLCheckAuthorization: the process-wide list of bodies exempt from the
// check-up's domain-type rule (bodies that may hold loops or vertices in
// face among their own domains). Callers of other libraries add and erase
// bodies; the check-up only asks.
//
// Layout: an array of body interfaces (references only, never owned).
// Erasing moves the last entry into the freed place (the order is not
// kept). Lifetime: the list lives for the process; a body that is deleted
// leaves it (the concrete body's destructor erases every entry of it), so that no entry
// names a freed body and a later body at the same address is not exempt.
// Failures: none (a null body is never added nor found).
// Threads: process-wide and unguarded, as every check-up state.
#ifndef ZYLCheckAuthorization_h
#define ZYLCheckAuthorization_h

class ZYLBody;

class ZYLCheckAuthorization {
 public:
  ZYLCheckAuthorization() = delete;
  // Appends body (null: nothing); answers 0.
  static int Add(const ZYLBody* body);
  // The index (from 0) of body, -1 when absent.
  static int IsIn(const ZYLBody* body);
  // Removes body; answers the index it had, -1 when absent.
  static int EraseBody(const ZYLBody* body);
  // The number of bodies listed.
  static int Count();
};

#endif
