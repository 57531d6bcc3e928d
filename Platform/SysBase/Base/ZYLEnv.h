// Environment access.
#ifndef ZYLEnv_h
#define ZYLEnv_h

// The value of the variable, or null when it is not defined.
const char* ZYLGetEnv(const char* iName);
// 0 when the variable is defined (its value in *oValue when oValue is given),
// -1 otherwise.
int ZYLGetEnvValue(const char* iName, const char** oValue);
// "NAME=VALUE" sets the variable, "NAME=" sets it empty; 0 on success, -1 on
// a malformed assignment.
int ZYLPutEnv(const char* iAssignment);

#endif
