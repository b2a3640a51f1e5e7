// tinygltf's code, compiled once, with the options of its header here. Its file writers need
// <fstream> even without a file system.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "client/model/TinyGltf.h"
