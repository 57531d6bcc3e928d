// The interfaces of the features that combine or change whole bodies,
// declared for the part commands and for one another; the features answer
// them beside the shape interface every solid feature answers:
//   ZYLIPrtBooleanOperation (every boolean operation between bodies): the
//     tool (the body whose result "SecondOperand" references; empty when
//     unset), the operand bodies (null when their operand is unset)
//     and the operand features (the feature bringing the input solid,
//     the second body's result feature).
//   ZYLIPrtBooleanFactory (the part's feature container): Add, Remove,
//     Intersect and Assemble features between two bodies, and their
//     startups (made once per container, answered when they exist).
//   ZYLITrim (a trim between bodies): its build without face lists
//     (Union), the quality of its six face lists, and the faces to remove,
//     keep, remove by an adjacent face, keep by a split face.
//   ZYLIPrtTrimFactory (the part's feature container): a trim with its
//     face lists, and its startup.
//   ZYLIMirror: the mirror plane ("SymPlane") and the one object mirrored
//     ("ListSpec", empty: the incoming solid).
//   ZYLIScaling: the reference point or plane ("RefSupport") and the
//     factor (the "Factor" parameter's value).
//   ZYLISuSplit (split and sew surface): the splitting element
//     ("SplitPlane") and the side ("SplitType"); ZYLISplit and ZYLISewing
//     tell the two features apart and add nothing.
// Operand bodies are not counted (they live in the part's geometric
// container); lists handed out are the caller's. Errors of the feature
// modeler pass through; the operand reads raise the part's input error
// "PrtInp6" on an operand without bodies.
#ifndef ZYLIPrtBooleanFeatures_h
#define ZYLIPrtBooleanFeatures_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLBody;

using ZYLPrtSpecList = ZYLListVal<ZYLISpecObject_var>;

class ZYLIPrtBooleanOperation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtBooleanOperation);

 public:
  virtual ZYLISpecObject_var GetTool() = 0;
  virtual ZYLBody* GetFirstOperand() = 0;
  virtual ZYLBody* GetSecondOperand() = 0;
  virtual ZYLISpecObject_var GetSpecFirstOperand() = 0;
  virtual ZYLISpecObject_var GetSpecSecondOperand() = 0;
};
ZYLDeclareHandler(ZYLIPrtBooleanOperation);

class ZYLIPrtBooleanFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtBooleanFactory);

 public:
  virtual ZYLISpecObject_var CreateAdd(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) = 0;
  virtual ZYLISpecObject_var CreateRemove(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) = 0;
  virtual ZYLISpecObject_var CreateIntersect(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) = 0;
  virtual ZYLISpecObject_var CreateAssemble(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) = 0;
  virtual ZYLISpecObject_var CreateStartUpBooleanOperation(ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLISpecObject_var CreateStartUpAdd(ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLISpecObject_var CreateStartUpRemove(ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLISpecObject_var CreateStartUpIntersect(ZYLBaseUnknown* iContainer) = 0;
  virtual ZYLISpecObject_var CreateStartUpAssemble(ZYLBaseUnknown* iContainer) = 0;
};
ZYLDeclareHandler(ZYLIPrtBooleanFactory);

class ZYLITrim : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITrim);

 public:
  virtual int Union() = 0;
  virtual void ChangeAttributeQuality(int iInput) = 0;
  virtual void AddFaceToRemove(const ZYLISpecObject_var& iFace) = 0;
  virtual void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) = 0;
  virtual void AddFaceToKeep(const ZYLISpecObject_var& iFace) = 0;
  virtual void WithdrawFaceToKeep(const ZYLISpecObject_var& iFace) = 0;
  virtual void AddFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) = 0;
  virtual void WithdrawFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) = 0;
  virtual void AddFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) = 0;
  virtual void WithdrawFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) = 0;
};
ZYLDeclareHandler(ZYLITrim);

class ZYLIPrtTrimFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtTrimFactory);

 public:
  // The adjacency lists may be null (absent).
  virtual ZYLISpecObject_var CreateTrim2(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                         const ZYLPrtSpecList& iRemove, const ZYLPrtSpecList& iKeep,
                                         const ZYLPrtSpecList* iRemoveByAdjacent,
                                         const ZYLPrtSpecList* iAdjacentForRemove,
                                         const ZYLPrtSpecList* iKeepByAdjacent,
                                         const ZYLPrtSpecList* iAdjacentForKeep) = 0;
  virtual ZYLISpecObject_var CreateStartUpTrim(ZYLBaseUnknown* iContainer) = 0;
};
ZYLDeclareHandler(ZYLIPrtTrimFactory);

class ZYLIMirror : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMirror);

 public:
  virtual void ModifyMirrorPlane(const ZYLISpecObject_var& iPlane) = 0;
  virtual ZYLISpecObject_var GetPlane() = 0;
  virtual ZYLPrtSpecList* GetObject() = 0;
  virtual int SetObject(const ZYLISpecObject_var& iObject) = 0;
};
ZYLDeclareHandler(ZYLIMirror);

class ZYLIScaling : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIScaling);

 public:
  virtual void ModifyScalingSupport(const ZYLISpecObject_var& iSupport) = 0;
  virtual void ModifyScalingFactor(double iFactor) = 0;
  virtual ZYLISpecObject_var GetSupport() = 0;
  virtual double GetScalingFactor() = 0;
};
ZYLDeclareHandler(ZYLIScaling);

class ZYLISuSplit : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISuSplit);

 public:
  virtual void ModifySplitPlane(const ZYLISpecObject_var& iElement) = 0;
  virtual void ModifySplitType(int iSide) = 0;
  virtual ZYLISpecObject_var GetPlane() = 0;
  virtual int GetSplitType() = 0;
};
ZYLDeclareHandler(ZYLISuSplit);

class ZYLISplit : public ZYLISuSplit {
  ZYLDeclareInterface(ZYLISplit);
};
ZYLDeclareHandler(ZYLISplit);

class ZYLISewing : public ZYLISuSplit {
  ZYLDeclareInterface(ZYLISewing);
};
ZYLDeclareHandler(ZYLISewing);

template <class T>
class TIEZYLIPrtBooleanOperation : public ZYLTie<ZYLIPrtBooleanOperation, T> {
 public:
  using ZYLTie<ZYLIPrtBooleanOperation, T>::ZYLTie;
  ZYLISpecObject_var GetTool() override { return this->Target()->GetTool(); }
  ZYLBody* GetFirstOperand() override { return this->Target()->GetFirstOperand(); }
  ZYLBody* GetSecondOperand() override { return this->Target()->GetSecondOperand(); }
  ZYLISpecObject_var GetSpecFirstOperand() override { return this->Target()->GetSpecFirstOperand(); }
  ZYLISpecObject_var GetSpecSecondOperand() override { return this->Target()->GetSpecSecondOperand(); }
};

template <class T>
class TIEZYLIPrtBooleanFactory : public ZYLTie<ZYLIPrtBooleanFactory, T> {
 public:
  using ZYLTie<ZYLIPrtBooleanFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateAdd(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) override {
    return this->Target()->CreateAdd(iFirst, iSecond);
  }
  ZYLISpecObject_var CreateRemove(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) override {
    return this->Target()->CreateRemove(iFirst, iSecond);
  }
  ZYLISpecObject_var CreateIntersect(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) override {
    return this->Target()->CreateIntersect(iFirst, iSecond);
  }
  ZYLISpecObject_var CreateAssemble(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) override {
    return this->Target()->CreateAssemble(iFirst, iSecond);
  }
  ZYLISpecObject_var CreateStartUpBooleanOperation(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpBooleanOperation(iContainer);
  }
  ZYLISpecObject_var CreateStartUpAdd(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpAdd(iContainer);
  }
  ZYLISpecObject_var CreateStartUpRemove(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpRemove(iContainer);
  }
  ZYLISpecObject_var CreateStartUpIntersect(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpIntersect(iContainer);
  }
  ZYLISpecObject_var CreateStartUpAssemble(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpAssemble(iContainer);
  }
};

template <class T>
class TIEZYLITrim : public ZYLTie<ZYLITrim, T> {
 public:
  using ZYLTie<ZYLITrim, T>::ZYLTie;
  int Union() override { return this->Target()->Union(); }
  void ChangeAttributeQuality(int iInput) override { this->Target()->ChangeAttributeQuality(iInput); }
  void AddFaceToRemove(const ZYLISpecObject_var& iFace) override { this->Target()->AddFaceToRemove(iFace); }
  void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace) override { this->Target()->WithdrawFaceToRemove(iFace); }
  void AddFaceToKeep(const ZYLISpecObject_var& iFace) override { this->Target()->AddFaceToKeep(iFace); }
  void WithdrawFaceToKeep(const ZYLISpecObject_var& iFace) override { this->Target()->WithdrawFaceToKeep(iFace); }
  void AddFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) override {
    this->Target()->AddFaceToRemove2(iFace, iAdjacent);
  }
  void WithdrawFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) override {
    this->Target()->WithdrawFaceToRemove2(iFace, iAdjacent);
  }
  void AddFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) override {
    this->Target()->AddFaceToKeep2(iFace, iAdjacent);
  }
  void WithdrawFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent) override {
    this->Target()->WithdrawFaceToKeep2(iFace, iAdjacent);
  }
};

template <class T>
class TIEZYLIPrtTrimFactory : public ZYLTie<ZYLIPrtTrimFactory, T> {
 public:
  using ZYLTie<ZYLIPrtTrimFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateTrim2(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond,
                                 const ZYLPrtSpecList& iRemove, const ZYLPrtSpecList& iKeep,
                                 const ZYLPrtSpecList* iRemoveByAdjacent, const ZYLPrtSpecList* iAdjacentForRemove,
                                 const ZYLPrtSpecList* iKeepByAdjacent,
                                 const ZYLPrtSpecList* iAdjacentForKeep) override {
    return this->Target()->CreateTrim2(iFirst, iSecond, iRemove, iKeep, iRemoveByAdjacent, iAdjacentForRemove,
                                       iKeepByAdjacent, iAdjacentForKeep);
  }
  ZYLISpecObject_var CreateStartUpTrim(ZYLBaseUnknown* iContainer) override {
    return this->Target()->CreateStartUpTrim(iContainer);
  }
};

template <class T>
class TIEZYLIMirror : public ZYLTie<ZYLIMirror, T> {
 public:
  using ZYLTie<ZYLIMirror, T>::ZYLTie;
  void ModifyMirrorPlane(const ZYLISpecObject_var& iPlane) override { this->Target()->ModifyMirrorPlane(iPlane); }
  ZYLISpecObject_var GetPlane() override { return this->Target()->GetPlane(); }
  ZYLPrtSpecList* GetObject() override { return this->Target()->GetObject(); }
  int SetObject(const ZYLISpecObject_var& iObject) override { return this->Target()->SetObject(iObject); }
};

template <class T>
class TIEZYLIScaling : public ZYLTie<ZYLIScaling, T> {
 public:
  using ZYLTie<ZYLIScaling, T>::ZYLTie;
  void ModifyScalingSupport(const ZYLISpecObject_var& iSupport) override {
    this->Target()->ModifyScalingSupport(iSupport);
  }
  void ModifyScalingFactor(double iFactor) override { this->Target()->ModifyScalingFactor(iFactor); }
  ZYLISpecObject_var GetSupport() override { return this->Target()->GetSupport(); }
  double GetScalingFactor() override { return this->Target()->GetScalingFactor(); }
};

// The split's and the sew surface's forwarders (Itf: ZYLISplit or ZYLISewing).
template <class Itf, class T>
class TIEZYLISuSplitOf : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  void ModifySplitPlane(const ZYLISpecObject_var& iElement) override { this->Target()->ModifySplitPlane(iElement); }
  void ModifySplitType(int iSide) override { this->Target()->ModifySplitType(iSide); }
  ZYLISpecObject_var GetPlane() override { return this->Target()->GetPlane(); }
  int GetSplitType() override { return this->Target()->GetSplitType(); }
};
template <class T>
using TIEZYLISuSplit = TIEZYLISuSplitOf<ZYLISuSplit, T>;
template <class T>
using TIEZYLISplit = TIEZYLISuSplitOf<ZYLISplit, T>;
template <class T>
using TIEZYLISewing = TIEZYLISuSplitOf<ZYLISewing, T>;

#endif
