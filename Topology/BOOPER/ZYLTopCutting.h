// ZYLTopCutting: the front end of imposed cuttings. A cutting is a
// subdivision object (an intersection edge or vertex) left on the vertices
// and edges of a body so that it cuts them again in a later boolean; each
// concrete cell activates its cuttings (they take part in the next
// subdivision), deactivates them (withdraws them) or destroys them. These
// operations apply that to one cell, to every cell of a domain, or to every
// cell of every domain of a body, in order (1-based).
//
// Layout: no data, no instances; nine static operations. The second body
// of ActivateCutting and DestroyCutting selects the cuttings whose
// supporting cells belong to its activation (null: none given); the flag
// of ActivateCutting goes to the cells unchanged.
//
// Lifetime: each cell operation runs with the subdivision parameters'
// session value at 1 and puts the previous value back on every exit, also
// when the cell raises. Nothing is owned.
//
// Failures (checked before any change):
//   a null cell or a cell without concrete implementation, a null domain,
//   a null first body                       ZYLTopObjInternalError 0x20008
//   ActivateCutting with a null second body and flag 0 (every form), a
//   second body without concrete implementation (cell forms of
//   ActivateCutting and DestroyCutting)      ZYLSubdInternalError 0x2000d
// What a cell raises goes through unchanged.
#ifndef ZYLTopCutting_h
#define ZYLTopCutting_h

class ZYLBody;
class ZYLCell;
class ZYLDomain;

class ZYLTopCutting {
 public:
  ZYLTopCutting() = delete;

  static void ActivateCutting(ZYLCell* cell, ZYLBody* body, int flag);
  static void ActivateCutting(ZYLDomain* domain, ZYLBody* body, int flag);
  static void ActivateCutting(ZYLBody* cells, ZYLBody* body, int flag);

  static void DesactivateCutting(ZYLCell* cell);
  static void DesactivateCutting(ZYLDomain* domain);
  static void DesactivateCutting(ZYLBody* cells);

  static void DestroyCutting(ZYLCell* cell, ZYLBody* body);
  static void DestroyCutting(ZYLDomain* domain, ZYLBody* body);
  static void DestroyCutting(ZYLBody* cells, ZYLBody* body);
};

#endif
