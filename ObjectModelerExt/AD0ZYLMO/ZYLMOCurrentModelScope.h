// Makes a model current for the length of a scope and puts the model that
// was current back when the scope ends, on every road (the routines of the
// entity-model store that take a record number read the current model).
//
// Lifetime: a stack object; the model put back is skipped when it was
// deleted meanwhile. A null model changes nothing.
#ifndef ZYLMOCurrentModelScope_h
#define ZYLMOCurrentModelScope_h

#include "ZYLMOModel.h"

class ZYLMOCurrentModelScope {
 public:
  explicit ZYLMOCurrentModelScope(ZYLMOModel* iModel) : _previous(ZYLMOModel::GetCurrent()) {
    if (iModel) iModel->MakeCurrent();
  }
  ~ZYLMOCurrentModelScope() {
    if (_previous && ZYLMOModel::CheckAdress(_previous)) _previous->MakeCurrent();
  }
  ZYLMOCurrentModelScope(const ZYLMOCurrentModelScope&) = delete;
  ZYLMOCurrentModelScope& operator=(const ZYLMOCurrentModelScope&) = delete;

 private:
  ZYLMOModel* _previous;
};

#endif
