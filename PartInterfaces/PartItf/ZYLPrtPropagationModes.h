// The propagation modes the dress-up features store and hand to the
// selection services of the solid features: a fillet's (tangency: the
// edges tangent to a selected one; minimal: what the body gives for a
// manual propagation) and a draft's (none: the selected faces only;
// smooth: the faces joined to them by smooth edges). Plain values.
#ifndef ZYLPrtPropagationModes_h
#define ZYLPrtPropagationModes_h

enum ZYLPrtFilletPropagation : int { ZYLPrtFilletTangency = 0, ZYLPrtFilletMinimal = 1 };

enum ZYLPrtDraftPropagation : int { ZYLPrtDraftNone = 0, ZYLPrtDraftSmooth = 1 };

#endif
