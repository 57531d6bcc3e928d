// UgConverter: the console program over its library.
#include "ZYLUgConverterProgram.h"

#include <iostream>

int main(int argc, char** argv) { return RunUgConverter(argc, argv, std::cerr); }
