#pragma once
// A shader and its named properties: textures (each with its own offset and scale), colours,
// floats, vectors and 4x4 matrices. Materials are shared: every renderer that points at one
// draws with its current values, so changing one property changes them all at once. Unset
// properties read as white textures, white colours, identity matrices, scale (1, 1) and offset 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/shader.h"

namespace platform {

class Texture2D;

class Material {
 public:
  // An unknown shader name logs an error and uses the default shader.
  explicit Material(std::string_view shaderName = "Unlit/Texture");
  // A copy has the same shader and values, its own identity and version.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(std::string_view shaderName = "Unlit/Texture");

  std::string name;

  const Shader& GetShader() const { return *shader; }
  // Keeps the current shader (with an error line) for an unknown name. Resets blending, culling,
  // depth writes and the queue to the new shader's.
  bool SetShader(std::string_view shaderName);

  // Render state, initialised from the shader and free to change per material.
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool zWrite = true;
  // -1 uses the shader's queue.
  int renderQueue = -1;
  int RenderQueue() const { return renderQueue >= 0 ? renderQueue : shader->renderQueue; }
  bool IsTransparent() const { return RenderQueue() > RenderQueue::kTransparentQueueStart; }

  // A null texture removes the property (the shader then reads white).
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  void SetTextureScale(std::string_view property, Vector2 scale);
  Vector2 GetTextureOffset(std::string_view property) const;
  Vector2 GetTextureScale(std::string_view property) const;

  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;  // white when unset
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;  // 0 when unset
  void SetVector(std::string_view property, Vector4 v);
  Vector4 GetVector(std::string_view property) const;
  void SetMatrix(std::string_view property, const Matrix4x4& m);
  Matrix4x4 GetMatrix(std::string_view property) const;  // identity when unset
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex" shorthands.
  void SetColor(Color c) { SetColor("_Color", c); }
  Color GetColor() const { return GetColor("_Color"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  std::shared_ptr<Texture2D> MainTexture() const { return GetTexture("_MainTex"); }

  // Unique per material object (sort keys and GPU state caching use it).
  std::uint32_t Id() const { return id; }
  // Bumped by every property change; setting a property to the value it has changes nothing,
  // so a frame that sets the same values again still tells as unchanged.
  std::uint64_t Version() const { return version; }

  enum class PropertyType : std::uint8_t { Texture, Color, Float, Vector, Matrix };
  struct Property {
    int nameId = -1;
    PropertyType type = PropertyType::Float;
    std::shared_ptr<Texture2D> texture;
    Vector4 st{1, 1, 0, 0};  // texture scale (x, y) and offset (z, w)
    Vector4 value;           // colour, float (x) or vector
    Matrix4x4 matrix;
  };
  const std::vector<Property>& Properties() const { return properties; }
  // The property with this interned id (Shader::PropertyToID), or null.
  const Property* Find(int nameId) const;

 private:
  // The property's slot, made (or retyped) when needed; `fresh` says so. Callers bump the
  // version when fresh or when the value they store differs.
  Property& Slot(std::string_view name, PropertyType type, bool& fresh);
  const Property* Find(std::string_view name, PropertyType type) const;
  void ApplyShaderState();

  const Shader* shader = nullptr;
  std::uint32_t id;
  std::uint64_t version = 1;
  std::vector<Property> properties;
};

}  // namespace platform
