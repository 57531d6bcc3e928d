// ZYLCX_POEC: the point-on-edge-curve debug switch. When the environment
// variable ZYLCX_POEC is defined, replacing an edge's vertex or point moves
// points between the vertices' macro points and the vertex merge leaves
// them alone.
//
// Layout: statics only (the file name, computed once). Lifetime: the name
// is made on the first query and lives until the process ends.
// IsOn answers null while the switch is off, else the name of the switch's
// file: an empty file "ZYLCX_POEC" created in a folder of its own under
// the temporary folder (TMPDIR, else /tmp), readable by its owner only,
// never in the working directory. When that folder or file cannot be made
// the switch stays off. The first query is safe from any thread.
#ifndef ZYLCX_POEC_h
#define ZYLCX_POEC_h

struct ZYLCX_POEC {
  static const char* IsOn();
};

#endif
