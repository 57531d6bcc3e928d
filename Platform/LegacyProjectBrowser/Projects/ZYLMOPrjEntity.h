// A previous-generation project, made on the path of its project file; one
// project of the process is current (the one conversions of model texts
// read).
//
// Lifetime: the caller owns the entity; deleting the current project leaves
// no project current. Not thread-safe.
#ifndef ZYLMOPrjEntity_h
#define ZYLMOPrjEntity_h

#include <string>

class ZYLMOPrjEntity {
 public:
  explicit ZYLMOPrjEntity(const char* iPath);
  ~ZYLMOPrjEntity();
  ZYLMOPrjEntity(const ZYLMOPrjEntity&) = delete;
  ZYLMOPrjEntity& operator=(const ZYLMOPrjEntity&) = delete;

  // Makes this project the current one.
  void SetCurrent();
  const std::string& GetPath() const { return _path; }
  // The current project, or null.
  static ZYLMOPrjEntity* GetCurrent();

 private:
  std::string _path;
};

#endif
