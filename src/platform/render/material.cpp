/*
 * Holds a shader choice, the draw state taken from it and a small list of named properties.
 * Setters find or create a property through Slot and move the version only when the stored bits
 * differ. With the id, which is unique to each material, the version lets a renderer tell whether
 * values it has already applied are still current. Getters never create anything: a missing
 * property, or one of another type, yields a default.
 */
#include "platform/render/material.h"

#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {

// Starts at 1, so no material gets 0, the value a device program's lastMaterial holds before its
// first use.
std::uint32_t nextMaterialId = 1;

// Bitwise: an approximate equality would swallow small steps of a slow animation.
template <class T>
bool Same(const T& a, const T& b) {
  // A NaN equals itself here, so setting it again does not move the version each time; 0.0 and
  // -0.0 count as different, which costs only an extra update.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Material::Material(std::string_view shaderName) : id(nextMaterialId++) {
  shader = Shader::Find(shaderName);
  // An unknown name falls back to the default shader, so the pointer is set before
  // ApplyShaderState reads through it.
  if (!shader) {
    Log::Error("Material: unknown shader '" + std::string(shaderName) + "', using " +
               std::string(Shader::Default().name));
    shader = &Shader::Default();
  }
  ApplyShaderState();
}

// The copy takes a fresh id, so values remembered for the original are not mistaken for its own.
// Textures are shared with the original, not duplicated.
Material::Material(const Material& o)
    : name(o.name),
      blend(o.blend),
      cull(o.cull),
      zWrite(o.zWrite),
      renderQueue(o.renderQueue),
      shader(o.shader),
      id(nextMaterialId++),
      properties(o.properties) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  return std::make_shared<Material>(shaderName);
}

bool Material::SetShader(std::string_view shaderName) {
  const Shader* s = Shader::Find(shaderName);
  if (!s) {
    Log::Error("Material '" + name + "': unknown shader '" + std::string(shaderName) + "'");
    // On failure the old shader, state and version all stay as they were.
    return false;
  }
  shader = s;
  // Blend, cull, depth write and queue set by hand are lost here, so set them after the shader.
  // The properties survive the switch.
  ApplyShaderState();
  ++version;
  return true;
}

void Material::ApplyShaderState() {
  blend = shader->blend;
  cull = shader->cull;
  zWrite = shader->zWrite;
  renderQueue = -1;
}

const Material::Property* Material::Find(int nameId) const {
  for (const Property& p : properties)
    if (p.nameId == nameId) return &p;
  return nullptr;
}

const Material::Property* Material::Find(std::string_view n, PropertyType type) const {
  const Property* p = Find(Shader::PropertyToID(n));
  if (!p) return nullptr;
  // Colours and vectors share the same four floats, so a value stored with SetColor can be read
  // with GetVector and the other way round. Other mismatches count as not found.
  bool vec4 = type == PropertyType::Color || type == PropertyType::Vector;
  bool pvec4 = p->type == PropertyType::Color || p->type == PropertyType::Vector;
  return (p->type == type || (vec4 && pvec4)) ? p : nullptr;
}

Material::Property& Material::Slot(std::string_view n, PropertyType type, bool& fresh) {
  int nameId = Shader::PropertyToID(n);
  for (Property& p : properties) {
    if (p.nameId == nameId) {
      // Reusing a name with another type converts the property in place. fresh then makes the
      // setter store and count the change even if the numbers agree, as when SetVector follows
      // SetColor with the same values.
      fresh = p.type != type;
      p.type = type;
      return p;
    }
  }
  fresh = true;
  Property p;
  p.nameId = nameId;
  p.type = type;
  properties.push_back(std::move(p));
  // The reference lasts only until another property is added, since the vector may move its
  // elements.
  return properties.back();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
  Property* existing = const_cast<Property*>(Find(property, PropertyType::Texture));
  // Clearing a texture that was never set would only add an empty property.
  if (!texture && !existing) return;
  bool fresh = false;
  Property& p = existing ? *existing : Slot(property, PropertyType::Texture, fresh);
  if (fresh || p.texture != texture) ++version;
  p.texture = std::move(texture);  // the scale and offset stay: they belong to the slot
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Texture);
  return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  Property* existing = const_cast<Property*>(Find(property, PropertyType::Texture));
  bool fresh = false;
  Property& p = existing ? *existing : Slot(property, PropertyType::Texture, fresh);
  // st holds the scale in x and y and the offset in z and w: scale (2, 1) with offset (0.5, 0) is
  // (2, 1, 0.5, 0). The offset can be set before any texture; the property then exists without
  // one.
  if (fresh || !Same(p.st.z, offset.x) || !Same(p.st.w, offset.y)) ++version;
  p.st.z = offset.x;
  p.st.w = offset.y;
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  Property* existing = const_cast<Property*>(Find(property, PropertyType::Texture));
  bool fresh = false;
  Property& p = existing ? *existing : Slot(property, PropertyType::Texture, fresh);
  if (fresh || !Same(p.st.x, scale.x) || !Same(p.st.y, scale.y)) ++version;
  p.st.x = scale.x;
  p.st.y = scale.y;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Texture);
  return p ? Vector2(p->st.z, p->st.w) : Vector2::Zero();
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Texture);
  // The default scale is one, not zero, so an unset property leaves uvs unscaled.
  return p ? Vector2(p->st.x, p->st.y) : Vector2::One();
}

void Material::SetColor(std::string_view property, Color c) {
  const Vector4 value = c.ToVector4();
  bool fresh = false;
  Property& p = Slot(property, PropertyType::Color, fresh);
  if (fresh || !Same(p.value, value)) {
    p.value = value;
    ++version;
  }
}

Color Material::GetColor(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Color);
  return p ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : Color::White();
}

void Material::SetFloat(std::string_view property, float v) {
  // The unused parts are zeroed, so the comparison of the whole vector depends on v alone.
  const Vector4 value(v, 0, 0, 0);
  bool fresh = false;
  Property& p = Slot(property, PropertyType::Float, fresh);
  if (fresh || !Same(p.value, value)) {
    p.value = value;
    ++version;
  }
}

float Material::GetFloat(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Float);
  return p ? p->value.x : 0.0f;
}

void Material::SetVector(std::string_view property, Vector4 v) {
  bool fresh = false;
  Property& p = Slot(property, PropertyType::Vector, fresh);
  if (fresh || !Same(p.value, v)) {
    p.value = v;
    ++version;
  }
}

Vector4 Material::GetVector(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Vector);
  return p ? p->value : Vector4::Zero();
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& m) {
  bool fresh = false;
  Property& p = Slot(property, PropertyType::Matrix, fresh);
  if (fresh || !Same(p.matrix, m)) {
    p.matrix = m;
    ++version;
  }
}

Matrix4x4 Material::GetMatrix(std::string_view property) const {
  const Property* p = Find(property, PropertyType::Matrix);
  return p ? p->matrix : Matrix4x4::Identity();
}

bool Material::HasProperty(std::string_view property) const {
  const Property* p = Find(Shader::PropertyToID(property));
  // A texture property can exist with only a scale or offset, or after its texture was cleared; it
  // counts as absent until it holds a texture.
  return p && (p->type != PropertyType::Texture || p->texture);
}

}  // namespace platform
