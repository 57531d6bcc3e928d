// Fillet limit services (free functions, no state; entry line on the
// library's trace channel with the prefix "ZYLPrtFilletServices::").
//   SearchForSharpness: 1 when the edge joins exactly two faces of the
//     body and its global sharpness between them is 1 (sharp), else 0 (a
//     boundary or a non-manifold edge included).
// Failures: the topology library's errors are traced ("ERROR in ...") and
// raised again.
#ifndef ZYLPrtFilletServices_h
#define ZYLPrtFilletServices_h

class ZYLBody;
class ZYLEdge;

int SearchForSharpness(ZYLEdge* iEdge, ZYLBody* iBody);

#endif
