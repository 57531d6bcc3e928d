// ZYLTopTools: topology services on the concrete model that the body's
// propagation and grouping services call: the shell of a body that holds a
// cell, and the faces of a shell along an edge. Static, stateless; every
// pointer is borrowed.
//
// Failures: a null cell given to GetShell raises ZYLTopObjInternalError
// 0x20007; a cell or shell without concrete object, 0x20008.
#ifndef ZYLTopTools_h
#define ZYLTopTools_h

class ZYLBody;
class ZYLCell;
class ZYLFace;
class ZYLShell;

class ZYLTopTools {
 public:
  // The shell of body that holds the edge or face cell (the first met on
  // the upward paths from the cell that leads to the body), its side
  // written when asked: for a face its orientation in the shell, for an
  // edge its side on the face just below the shell. Null for a null body,
  // a cell of another dimension, or a cell on no shell of the body.
  static ZYLShell* GetShell(ZYLBody* body, ZYLCell* cell, short* side = nullptr);
  // The number of faces of shell bounded by edge in body (counting stops at
  // two); the first ones, up to capacity, are written into faces.
  static int GetBnddFacesOnShell(ZYLCell* edge, ZYLShell* shell, ZYLBody* body, ZYLFace** faces, int capacity);
};

#endif
