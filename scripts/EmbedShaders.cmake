# Writes OUT, a C++ file holding the text of each GLSL file given in FILES (a list joined by
# "|"), looked up by file name through client::glslSource. Run by the build whenever one of the
# files changes, so a shader is edited as a file of its own and still ships inside the program.
string(REPLACE "|" ";" files "${FILES}")
set(code [=[// Written by scripts/EmbedShaders.cmake from client/render/shaders/.
#include "client/render/GlslSources.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace client {

std::string_view glslSource(std::string_view file) {
    static constexpr std::pair<std::string_view, std::string_view> kFiles[] = {
]=])
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  file(READ ${file} text)
  string(APPEND code "        {\"${name}\", R\"glsl(" "${text}" ")glsl\"},\n")
endforeach()
string(APPEND code [=[    };
    for (const auto& [name, text] : kFiles) {
        if (name == file) return text;
    }
    throw std::logic_error("no shader file " + std::string(file));
}

}  // namespace client
]=])
file(WRITE ${OUT} "${code}")
