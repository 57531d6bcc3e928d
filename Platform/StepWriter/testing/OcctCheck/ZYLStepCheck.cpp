/*
 * Reads a STEP file with Open CASCADE and gathers what the library understood into one plain
 * result. After a successful read, ZYLStepCheckFile collects the check failures, the header
 * fields, and then the Cartesian points and the entities whose type the library does not know. It
 * judges nothing itself: comparing the result with what was expected is left to the caller.
 */
#include "ZYLStepCheck.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_UndefinedContent.hxx>
#include <STEPControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <TCollection_HAsciiString.hxx>
#include <XSControl_WorkSession.hxx>

namespace {

// A null handle gives an empty text, so a missing text and an empty one look alike in the result.
std::string Text(const Handle(TCollection_HAsciiString)& iText) {
  return iText.IsNull() ? std::string() : std::string(iText->ToCString());
}

// Hexa and binary parameters share one name, and kinds not listed here come out as misc.
const char* Kind(Interface_ParamType iType) {
  switch (iType) {
    case Interface_ParamInteger: return "integer";
    case Interface_ParamReal: return "real";
    case Interface_ParamIdent: return "ident";
    case Interface_ParamVoid: return "void";
    case Interface_ParamText: return "text";
    case Interface_ParamEnum: return "enum";
    case Interface_ParamLogical: return "logical";
    case Interface_ParamHexa:
    case Interface_ParamBinary: return "binary";
    case Interface_ParamSub: return "sub";
    default: return "misc";
  }
}

}  // namespace

ZYLStepCheckResult ZYLStepCheckFile(const char* iPath) {
  ZYLStepCheckResult result;
  STEPControl_Reader reader;
  result.readDone = reader.ReadFile(iPath) == IFSelect_RetDone;
  // On a failed read only readDone has been set; there is no model to ask for the rest.
  if (!result.readDone) return result;
  Handle(StepData_StepModel) model = reader.StepModel();
  result.entityCount = model->NbEntities();
  Interface_CheckIterator checks = reader.WS()->ModelCheckList();
  for (checks.Start(); checks.More(); checks.Next()) {
    const Handle(Interface_Check)& check = checks.Value();
    // Copies the fails alone; warnings are not gathered. The library counts from 1, here and in
    // the loops below.
    for (Standard_Integer i = 1; i <= check->NbFails(); ++i) result.failures.push_back(check->CFail(i));
  }
  APIHeaderSection_MakeHeader header(model);
  result.name = Text(header.Name());
  result.timeStamp = Text(header.TimeStamp());
  for (Standard_Integer i = 1; i <= header.NbAuthor(); ++i) result.authors.push_back(Text(header.AuthorValue(i)));
  for (Standard_Integer i = 1; i <= header.NbOrganization(); ++i) {
    result.organizations.push_back(Text(header.OrganizationValue(i)));
  }
  for (Standard_Integer i = 1; i <= header.NbDescription(); ++i) {
    result.descriptions.push_back(Text(header.DescriptionValue(i)));
  }
  result.implementationLevel = Text(header.ImplementationLevel());
  result.preprocessor = Text(header.PreprocessorVersion());
  result.originating = Text(header.OriginatingSystem());
  result.authorisation = Text(header.Authorisation());
  for (Standard_Integer i = 1; i <= header.NbSchemaIdentifiers(); ++i) {
    result.schemas.push_back(Text(header.SchemaIdentifiersValue(i)));
  }
  for (Standard_Integer i = 1; i <= model->NbEntities(); ++i) {
    Handle(Standard_Transient) entity = model->Value(i);
    // DownCast gives a null handle for another type, so each entity takes one branch at most.
    // Entities of other known types show up only in entityCount.
    if (Handle(StepGeom_CartesianPoint) p = Handle(StepGeom_CartesianPoint)::DownCast(entity)) {
      ZYLStepCheckPoint point;
      point.name = Text(p->Name());
      point.coordinates = p->NbCoordinates();
      // Reads only the coordinates the point has: for a point of two, z keeps its initial value.
      if (point.coordinates >= 1) point.x = p->CoordinatesValue(1);
      if (point.coordinates >= 2) point.y = p->CoordinatesValue(2);
      if (point.coordinates >= 3) point.z = p->CoordinatesValue(3);
      result.points.push_back(point);
    } else if (Handle(StepData_UndefinedEntity) u = Handle(StepData_UndefinedEntity)::DownCast(entity)) {
      ZYLStepCheckEntity e;
      e.type = u->StepType();
      Handle(Interface_UndefinedContent) content = u->UndefinedContent();
      // Keeps the kinds in order, not the values: parameters ('a',$,#3) give text, void, ident.
      for (Standard_Integer k = 1; k <= content->NbParams(); ++k) e.parameters.push_back(Kind(content->ParamType(k)));
      result.undefined.push_back(e);
    }
  }
  return result;
}
