// The transformation operator: a moved copy of a body.
//
// Made by ZYLDynCreateTransformation (factory, body, journal) and given
// the transformation (an affine one, a scaling about a point, or a scaling
// relative to a plane: factor -1 the mirror through it) and an option
// (recorded: the features give 0 or 1). Run copies the body through the
// transformation into the factory: a mirror (a transformation of negative
// determinant) turns the faces' orientations so that the copy's material
// stays inside. The journal receives one modification (23) per cell and
// body, from the source to its image. Each set-up call is recorded by name
// (GetSetUpCalls).
// Lifetime: the copy belongs to the factory (removing it removes all the
// run made); the operator to its caller.
// A transformation that changes shapes (a scaling relative to a plane)
// rebuilds a polyhedron (planar faces, straight edges) from its mapped
// corners, its faces journaled from theirs; a body with curved cells
// (circles, quadrics, tori) is mapped through Open CASCADE: each curve and
// surface in its exact rational NURBS form, whose poles the map moves (an
// ellipse's, an elliptic cylinder's or an ellipsoid's exact form), the
// journal a modification (23) per cell from the history.
// Failures: no factory or body, a plane scaling by 0: ZYLTopOpInError
// "InvalidInput"; an Open CASCADE failure or an invalid image:
// ZYLTopOpIntError "Failed". A failed run leaves the factory as it was.
#ifndef ZYLDynTransformationOperator_h
#define ZYLDynTransformationOperator_h

#include <string>
#include <vector>

#include "ZYLMathTransformation.h"
#include "ZYLTopOperator.h"

class ZYLMathPlane;
class ZYLTopResultScope;

class ZYLDynTransformationOperator : public ZYLTopOperator {
 public:
  ZYLDynTransformationOperator(ZYLGeoFactory* iFactory, ZYLBody* iBody, ZYLKRNJournalList* iJournal);
  void SetTransformation(const ZYLMathTransformation& iTransformation);
  // The scaling by iFactor about iCentre.
  void SetTransformation(const ZYLMathPoint& iCentre, double iFactor);
  // The scaling by iFactor along the plane's normal (-1: the mirror).
  void SetTransformation(const ZYLMathPlane& iPlane, double iFactor);
  void SetOption(int iOption);
  int Run() override;

  const ZYLMathTransformation& GetTransformation() const { return _transformation; }
  int GetOption() const { return _option; }
  const std::vector<std::string>& GetSetUpCalls() const { return _calls; }

 private:
  // A polyhedron rebuilt from its mapped corners (the geometry refuses a
  // map that changes its shape).
  void RunAffine(ZYLTopResultScope& ioScope);
  // A curved body's image of exact rational NURBS (through Open CASCADE:
  // ZYLOccTransformation.cpp).
  void RunThroughNurbs(ZYLTopResultScope& ioScope);

  ZYLBody* _body;
  ZYLMathTransformation _transformation;
  int _option = 0;
  std::vector<std::string> _calls;
};

ZYLDynTransformationOperator* ZYLDynCreateTransformation(ZYLGeoFactory* iFactory, ZYLBody* iBody,
                                                         ZYLKRNJournalList* iJournal = nullptr);

#endif
