// Debug checks of the subdivision edges of a concrete edge against its
// edge curve: the orientation of each subdivision edge (and of the four
// confusion-limit edges of an intersection edge) and the order of its end
// points along the edge curve, and the adjacency links of edge curves.
//
// They run only while the Check switch of the subdivision debug is on
// (else they answer 0 and print nothing), print on the modeler's debug
// output, change nothing, and answer 1 when a check failed. They raise
// only for a subdivision edge without support curve (ZYLSubdInternalError
// 0x2000d). Labels are printed at the head of each line; null reads "".
#ifndef ZYLSubdEdgeChecks_h
#define ZYLSubdEdgeChecks_h

class ZYLCXEdge;
class ZYLSubdArrayOccurenceP;
class ZYLSubdEdge;
class ZYLSubdOccurence;

// ZYLSubdCheckEdge on the class of each occurrence that is a concrete edge.
int ZYLSubdCheckEdges(const char* label, ZYLSubdArrayOccurenceP* occurrences, int verbose);
// ZYLSubdCheckEdge on the occurrence's class when it is a concrete edge.
int ZYLSubdCheckOccurenceEdge(const char* label, ZYLSubdOccurence* occurrence, int verbose);
// Every subdivision edge of edge: its orientation, its confusion limits'
// orientations, its adjacency links; the status (the last failure) is
// printed at the end when verbose.
int ZYLSubdCheckEdge(const char* label, ZYLCXEdge* edge, int verbose);
// 1 when the orientation of subd against its class disagrees with its
// support curve's inside edge's curve, or when its points run backwards
// on that curve; an unknown orientation passes.
short ZYLSubdCheckEdgeOrientation(const char* label, ZYLCXEdge* edge, ZYLSubdEdge* subd, int verbose);
// The adjacency check of an edge curve's links; 0 for any other edge.
int ZYLSubdCheckEdgeAdjacency(const char* label, ZYLCXEdge* edge, ZYLSubdEdge* subd, int unused);

#endif
