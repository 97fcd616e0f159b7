#pragma once
// Holds one configured shader reference, so scenes can name the shader a material made at run
// time should use.
#include <string>

#include "platform/core/component.h"
#include "platform/render/shader.h"

namespace util {

class ShaderProperties : public platform::Component {
 public:
  std::string shader = "Unlit/Texture";

  // The shader named by the field, or the default shader (with an error line) when no shader
  // has that name.
  const platform::Shader& GetShader() const;

  // Makes the component known to object templates ("ShaderProperties", field "shader").
  static void Register();
};

}  // namespace util
