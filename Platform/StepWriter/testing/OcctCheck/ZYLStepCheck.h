// Test support: reads an ISO 10303-21 file with Open CASCADE's STEP reader
// and reports what a test checks (no Open CASCADE type in this header).
#ifndef ZYLStepCheck_h
#define ZYLStepCheck_h

#include <string>
#include <vector>

struct ZYLStepCheckPoint {
  std::string name;  // as Open CASCADE decoded it
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int coordinates = 0;
};

struct ZYLStepCheckEntity {
  std::string type;
  // "integer", "real", "ident", "void", "text", "enum", "logical",
  // "binary", "sub", "misc" per parameter.
  std::vector<std::string> parameters;
};

struct ZYLStepCheckResult {
  bool readDone = false;
  int entityCount = 0;
  std::vector<std::string> failures;  // failure messages of ModelCheckList
  std::string name;
  std::string timeStamp;
  std::vector<std::string> authors;
  std::vector<std::string> organizations;
  std::vector<std::string> descriptions;
  std::string implementationLevel;
  std::string preprocessor;
  std::string originating;
  std::string authorisation;
  std::vector<std::string> schemas;
  std::vector<ZYLStepCheckPoint> points;
  std::vector<ZYLStepCheckEntity> undefined;
};

ZYLStepCheckResult ZYLStepCheckFile(const char* iPath);

#endif
