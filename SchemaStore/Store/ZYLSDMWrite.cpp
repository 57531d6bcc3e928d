/*
 * Writes models to disk as an exchange file or a binary file and notes each successful write in
 * the model's session record. Both functions run the same way: check the input, fill a writer
 * object, write, and only then record the form and path. A failed write leaves one trace line and
 * returns before a record is touched.
 */
#include "ZYLSDMWrite.h"

#include "SdaiSession.h"
#include "StepExchangeStructure.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMTrace.h"
#include "ZYLSDM_Model.h"
#include "ZYLTrace.h"

#include <iterator>

const char* const ZYLSDMStepDescription = "File written by ZYLMO Session FrameWork";
const char* const ZYLSDMStepAuthor = "S.S.";
const char* const ZYLSDMStepAuthorOrigin = "from Revade";
const char* const ZYLSDMStepOrganisations[3] = {"Schema Store Team", "Object Modeler Group", "DI Didavadavu & Co"};
const char* const ZYLSDMStepPreprocessor = "DIZO ZEZURUZ V1";
const char* const ZYLSDMStepOriginatingSystem = "ZYLMO Object Modeler, fifth generation";
const char* const ZYLSDMStepAuthorisation = "The Big Boss";

namespace {
constexpr int ZYLSDMWriteLevel = 1;

void ZYLSDMWriteRecord(SdaiModel* iModel, SessionModelInfo::SaveType iType, const char* iPath) {
  // Ensure is reached only for a model that has an inner record; other models are written but not
  // noted.
  if (!iModel || !iModel->InnerRecord()) return;
  SessionModelInfo* record = SessionModelInfo::Ensure(iModel);
  if (!record) return;
  record->last_written_type(iType);
  record->last_written_name(ZYLUnicodeString(iPath));
}
}  // namespace

void ZYLWriteSTEPFile(SdaiModel* iModel, const char* iPath) {
  if (!iModel || !iPath) return;
  StepExchangeStructure exchange(iModel);
  StepFileName& name = exchange.FileName();
  name.Name = iPath;
  name.Author = {ZYLSDMStepAuthor, ZYLSDMStepAuthorOrigin};
  name.Organization.assign(std::begin(ZYLSDMStepOrganisations), std::end(ZYLSDMStepOrganisations));
  name.PreprocessorVersion = ZYLSDMStepPreprocessor;
  name.OriginatingSystem = ZYLSDMStepOriginatingSystem;
  name.Authorisation = ZYLSDMStepAuthorisation;
  exchange.FileDescription().Description = {ZYLSDMStepDescription};
  if (exchange.WriteExchangeStructure(nullptr) != StepWriteOk) {
    ZYLSDMDebug()->TraPrint(ZYLSDMWriteLevel, "ZYLWriteSTEPFile : %s not written\n", iPath);
    return;
  }
  ZYLSDMWriteRecord(iModel, SessionModelInfo::Part21File, iPath);
}

void ZYLWriteBinaryFile(const SdaiObjectSet<SdaiModel>* iModels, const char* iPath) {
  if (!iModels || iModels->GetMemberCount() == 0 || !iPath) return;
  ZYLSDMBinary writer(iPath);
  // The models all join one writer before the single Write, so they succeed or fail together.
  for (SdaiModel* model : *iModels) writer.Add(model);
  if (writer.Write() != ZYLSDMBinaryOk) {
    ZYLSDMDebug()->TraPrint(ZYLSDMWriteLevel, "ZYLWriteBinaryFile : %s not written\n", iPath);
    return;
  }
  // A second walk is needed because the result is known only after Write; each model gets the same
  // path.
  for (SdaiModel* model : *iModels) ZYLSDMWriteRecord(model, SessionModelInfo::BinaryForm, iPath);
}
