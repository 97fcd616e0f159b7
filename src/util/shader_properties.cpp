/*
 * Looks the shader up by its configured name on each call, so a changed name takes effect at the
 * next GetShader, and exposes that name to object templates.
 */
#include "util/shader_properties.h"

#include "platform/core/log.h"
#include "platform/resources/component_registry.h"

namespace util {

const platform::Shader& ShaderProperties::GetShader() const {
  if (const platform::Shader* found = platform::Shader::Find(shader)) return *found;
  platform::Log::Error("ShaderProperties: no shader named \"" + shader + "\"; using the default");
  return platform::Shader::Default();
}

void ShaderProperties::Register() {
  // A repeated call returns here, so the component is registered once.
  if (platform::ComponentRegistry::Find(typeid(ShaderProperties))) return;
  platform::ComponentRegistry::Register<ShaderProperties>("ShaderProperties").Field("shader", &ShaderProperties::shader);
}

}  // namespace util
