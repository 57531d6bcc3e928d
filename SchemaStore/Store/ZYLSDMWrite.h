// Writing schema store models to files: one model as an ISO 10303-21
// exchange file, any number of models in one SDAI binary-form file.
//
// After a successful write each model's session record (SessionModelInfo,
// made when missing) remembers the form (1 exchange file, 2 binary form)
// and the path, which links to its instances then carry in their hint.
// A write that fails records nothing and leaves the previous file (the
// writers write beside it, then rename).
// Failures: none reported to the caller; null or empty input does nothing.
#ifndef ZYLSDMWrite_h
#define ZYLSDMWrite_h

#include "SdaiSets.h"

class SdaiModel;

void ZYLWriteSTEPFile(SdaiModel* iModel, const char* iPath);
void ZYLWriteBinaryFile(const SdaiObjectSet<SdaiModel>* iModels, const char* iPath);

// The fixed header texts of the exchange files.
extern const char* const ZYLSDMStepDescription;
extern const char* const ZYLSDMStepAuthor;
extern const char* const ZYLSDMStepAuthorOrigin;
extern const char* const ZYLSDMStepOrganisations[3];
extern const char* const ZYLSDMStepPreprocessor;
extern const char* const ZYLSDMStepOriginatingSystem;
extern const char* const ZYLSDMStepAuthorisation;

#endif
