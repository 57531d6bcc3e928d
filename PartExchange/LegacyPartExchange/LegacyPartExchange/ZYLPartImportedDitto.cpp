/*
 * Places the elements of a ditto in the part: each is created where it was defined, then a
 * transformed copy is declared as a datum feature. The transformation combines the ditto's own
 * with one set by an enclosing ditto, so nested dittos accumulate their moves. Curves are first
 * joined in one wire body; bodies, other geometry and curves that give no wire are moved one by
 * one. The results go to the part interface, and the method returns null even on success.
 */
#include "ZYLPartImportedDitto.h"

#include "ZYLBody.h"
#include "ZYLCloneManager.h"
#include "ZYLDynTransformationOperator.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeCurves.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMathTransformation.h"
#include "ZYLMetaClass.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTrace.h"

#include <memory>

ZYLImplementClass(ZYLPartImportedDitto, ZYLPartImportedElement, ZYLImplementation, "ZYLNull", "LegacyDocExchange");

namespace {
constexpr int kDittoReportCount = 1;

bool IsUnusedEntityError(const ZYLErrorException& iException) {
  // Peek looks at the error without taking it, so the caller can still rethrow the exception
  // whole.
  return iException.Peek() && iException.Peek()->IsAKindOf("ZYLPartError_UnusedEntity");
}

// The moved copy of a body, completed and frozen (null when the operator
// makes none).
ZYLBody* MoveBody(ZYLGeoFactory* iFactory, ZYLBody* iBody, const ZYLMathTransformation& iTransformation) {
  // The operator is freed on return; the body it made lives on and is handed back.
  std::unique_ptr<ZYLDynTransformationOperator> move(ZYLDynCreateTransformation(iFactory, iBody, nullptr));
  move->SetTransformation(iTransformation);
  move->Run();
  ZYLBody* moved = move->GetResult();
  if (moved) {
    moved->Completed(0, "");
    moved->Freeze();
  }
  return moved;
}
}  // namespace

ZYLPartImportedDitto::ZYLPartImportedDitto() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedDitto");
}

ZYLPartImportedDitto::~ZYLPartImportedDitto() { ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedDitto"); }

ZYLListValZYLBaseUnknown_var* ZYLPartImportedDitto::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                         ZYLPartInterface* iPart) {
  try {
    // Taken before any element is created, so that the final RemoveResults(mark) covers the
    // results recorded by this ditto's elements.
    const size_t mark = StaticMapping().MarkResults();
    ZYLIExchangeDitto_var ditto(iElement.Get());
    ZYLIExchangeProperty_var property(iElement.Get());
    if (!ditto) return nullptr;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements(ditto->GetListOfElements());
    if (!elements) return nullptr;
    // Starts as the identity with no shift, the rotation stored row by row as the traces below
    // index it.
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, translation[3] = {0, 0, 0}, unused = 0;
    ditto->GetTransformation(rotation, translation, unused);
    ZYLPartTracePrint(6, "Rotation recuperee ... \n");
    ZYLPartTracePrint(6, "ROTATE : [0][0]= %f, [0][1] = %f, [0][2] = %f \n", rotation[0], rotation[1], rotation[2]);
    ZYLPartTracePrint(6, "ROTATE : [1][0]= %f, [1][1] = %f, [1][2] = %f \n", rotation[3], rotation[4], rotation[5]);
    ZYLPartTracePrint(6, "ROTATE : [2][0]= %f, [2][1] = %f, [2][2] = %f \n", rotation[6], rotation[7], rotation[8]);
    ZYLPartTracePrint(6, "Translation recuperee ... \n");
    ZYLPartTracePrint(6, "TRANSLATE : [0] = %f, [1] = %f, [2] = %f \n", translation[0], translation[1], translation[2]);
    // Rotation fills places 0 to 8 and translation 9 to 11: a shift of (5, 0, 0) puts 5 in
    // coefs[9].
    double coefs[12];
    for (int i = 0; i < 9; ++i) coefs[i] = rotation[i];
    for (int i = 0; i < 3; ++i) coefs[9 + i] = translation[i];
    ZYLMathTransformation transformation(coefs);
    if (const ZYLMathTransformation* outer = GetTransfo()) {
      ZYLPartTracePrint(6, "Previous Transfo has to be taken into acount \n");
      // The ditto's own move applies first, then the outer one; the order matters as soon as
      // either rotates. For plain shifts along X of 1 inside and 10 outside, the result is 11.
      transformation = *outer * transformation;
    }
    ZYLPartTracePrint(2, "Create Ditto in Part : \n");
    ZYLPartTraceName(iElement, 4, "Ditto to create in Part : %s \n");
    // Without an interface or container the elements are still created, but no placed copy or
    // feature follows.
    ZYLGeoFactory* factory = iPart ? iPart->GetGeometricContainer() : nullptr;
    for (int i = 1; i <= elements->Size(); ++i) {
      ZYLPartTracePrint(6, "Number of Element from Ditto to create in Part : %d \n", i);
      ZYLBaseUnknown_var element = (*elements)[i];
      ZYLIExchangeElement_var mapped = StaticMapping().Construct(element);
      // An unmapped element is skipped alone; the rest of the ditto still goes on.
      if (!mapped) {
        ZYLPartTracePrint(4, "The type of the considered Element from Ditto is not Supported in Veldt \n");
        continue;
      }
      auto* imported = dynamic_cast<ZYLPartImportedElement*>(mapped->GetImpl(0));
      if (!imported) {
        ZYLPartTracePrint(4, "Considered Element from Ditto is not a ZYLPartImportedElement  ...  \n");
        continue;
      }
      // A nested ditto reads this through GetTransfo and combines its own move with it. The
      // address is that of a local variable, valid only during this call.
      imported->SetTransfo(&transformation);
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> made;
      try {
        made.reset(imported->CreateInSolidShaping(element, iPart));
      } catch (ZYLErrorException& e) {
        // Only the unused-entity error is absorbed, and it skips one element. Any other goes to
        // the outer handler and ends the whole ditto.
        if (!IsUnusedEntityError(e)) throw;
        e.Take()->Flush();
        continue;
      }
      imported->SetTransfo(nullptr);
      if (!imported->IsFeaturable()) continue;
      ZYLIExchangeProperty_var elementProperty(element.Get());
      if (!made) {
        // A null list means the element gave nothing, so its special status is reported; an empty
        // list does not come here.
        if (elementProperty)
          StaticReport()->PutReport(elementProperty, StaticMapping().GetSpecialStatus(element), kDittoReportCount);
        continue;
      }
      if (!iPart || !factory) continue;
      bool declared = false;
      ZYLIExchangeCurve_var curve(element.Get());
      IID type{};
      // Points answer to the curve interface too, but cannot form a wire, so they take the
      // object-by-object road below.
      if (curve && !(SUCCEEDED(curve->GetCurveType(type)) && type == IID_ZYLIExchangePoint)) {
        // One wire for the whole list gives one feature per element: a composite that yields three
        // curves becomes a single datum.
        if (ZYLBody* wire = MakeWireBody(factory, made.get())) {
          ZYLPartTracePrint(1, "On a associe un Wire a l'ensemble des courbes ... ");
          if (ZYLBody* moved = MoveBody(factory, wire, transformation)) {
            ZYLBaseUnknown_var created(static_cast<ZYLBaseUnknown*>(moved));
            iPart->CreateDatumFeature(created, element);
            // Set only once the moved wire exists; if either step gives null, the loop below
            // handles the curves separately.
            declared = true;
          }
        }
      }
      if (declared) continue;
      ZYLPartTracePrint(1, "L'element de depart n'est pas une courbe ou le wire n'a pu etre cree");
      for (int k = 1; k <= made->Size(); ++k) {
        ZYLBaseUnknown* object = (*made)[k].Get();
        if (!object) continue;
        // Bodies need the topological operator of MoveBody; plain geometry goes through the
        // transformation manager.
        if (auto* body = dynamic_cast<ZYLBody*>(object)) {
          ZYLPartTracePrint(1, "Deplacement du Body ... ");
          ZYLBaseUnknown_var created(static_cast<ZYLBaseUnknown*>(MoveBody(factory, body, transformation)));
          iPart->CreateDatumFeature(created, element);
          continue;
        }
        ZYLKRNObject* geometry = ZYLKRNObject::FromInterface(object);
        if (!geometry) continue;
        ZYLTransfoManager manager(factory, transformation, 1);
        manager.Add(geometry);
        manager.Run();
        // The image can be read only after Run. It is the placed copy, and this copy, not the
        // object at its defined position, becomes the feature.
        ZYLBaseUnknown_var created(dynamic_cast<ZYLBaseUnknown*>(manager.ReadImage(geometry)));
        iPart->CreateDatumFeature(created, element);
      }
    }
    StaticMapping().RemoveResults(mark);
    return nullptr;
  } catch (ZYLErrorException& e) {
    // Taken out of the exception so that the same error can be raised again below.
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedDitto::CreateInSolidShaping !!!\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}
