#pragma once

// tinygltf as the client uses it (its code is compiled in TinyGltf.cpp). The models carry no
// pictures (a material names its texture), and a file may never reach another: no image
// decoding or writing, no file system, no external images.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
