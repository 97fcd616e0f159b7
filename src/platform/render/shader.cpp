/*
 * Holds the fixed table of built-in shaders, loads their GLSL text on request and interns material
 * property names as small ints. The table is built once, on first use, and a shader's id is its
 * index there, so lookups by id are plain array reads while Find() compares names one by one.
 * Stage sources go through the resource system with a loader registered by the first LoadStage()
 * call. Property ids are handed out in order of first request, so they hold only within one run of
 * the process.
 */
#include "platform/render/shader.h"

#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

// The GLSL lives in assets/Shaders/ as "<name>.glsl" resources, written in the common subset
// of "#version 330 core" and "#version 300 es" (the device adds the version line). Attribute
// locations: 0 position, 1 normal, 2 uv, 3 uv2, 4 colour; 5 to 8 per-instance data.
class ShaderSource {
 public:
  std::string text;
};

std::shared_ptr<ShaderSource> LoadSourceFile(const std::string& file, const std::string&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto out = std::make_shared<ShaderSource>();
  out->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out;
}

// A Shader keeps its name as a view and its paths as raw pointers, so the arguments here must be
// string literals, which last as long as the process. The array size is fixed in the type, so
// adding a shader means changing the count here and in Shaders().
std::array<Shader, 11> MakeShaders() {
  auto make = [](std::string_view name, int queue, BlendMode blend, CullMode cull, bool zWrite,
                 const char* vs, const char* fs) {
    Shader s;
    s.name = name;
    s.renderQueue = queue;
    s.blend = blend;
    s.cull = cull;
    s.zWrite = zWrite;
    s.vertexFile = vs;
    s.fragmentFile = fs;
    return s;
  };
  using Q = RenderQueue;
  std::array<Shader, 11> a = {
      make("Unlit/Texture", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, "Shaders/Mesh.vert", "Shaders/Texture.frag"),
      make("Unlit/Color", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, "Shaders/Mesh.vert", "Shaders/Color.frag"),
      make("Unlit/Transparent", Q::Transparent, BlendMode::Alpha, CullMode::Back, false, "Shaders/Mesh.vert", "Shaders/Texture.frag"),
      make("Unlit/Cutout", Q::AlphaTest, BlendMode::Opaque, CullMode::Back, true, "Shaders/Mesh.vert", "Shaders/Cutout.frag"),
      make("Lit/Diffuse", Q::Geometry, BlendMode::Opaque, CullMode::Back, true, "Shaders/Mesh.vert", "Shaders/Diffuse.frag"),
      make("Sprites/Default", Q::Transparent, BlendMode::Alpha, CullMode::Off, false, "Shaders/Mesh.vert", "Shaders/Texture.frag"),
      make("Particles/Alpha", Q::Transparent, BlendMode::Alpha, CullMode::Off, false, "Shaders/Mesh.vert", "Shaders/Texture.frag"),
      make("Particles/Additive", Q::Transparent, BlendMode::Additive, CullMode::Off, false, "Shaders/Mesh.vert", "Shaders/Texture.frag"),
      make("Sequin", Q::AlphaTest, BlendMode::Opaque, CullMode::Back, true, "Shaders/Sequin.vert", "Shaders/Sequin.frag"),
      make("Sequin/Instanced", Q::AlphaTest, BlendMode::Alpha, CullMode::Back, true, "Shaders/SequinInstanced.vert",
           "Shaders/Sequin.frag"),
      make("Hidden/Canvas", Q::Overlay, BlendMode::Alpha, CullMode::Off, false, "Shaders/Canvas.vert", "Shaders/Canvas.frag"),
  };
  // ById() indexes the array with this id, so id and position must agree. Default() takes entry 0,
  // so "Unlit/Texture" has to stay first.
  for (std::size_t i = 0; i < a.size(); ++i) a[i].id = static_cast<int>(i);
  // Runs after the ids are set, because it copies one: "Sequin" at 8 gets instancedVariant 9, and
  // the other shaders keep -1.
  for (Shader& s : a)
    if (s.name == "Sequin")
      for (const Shader& v : a)
        if (v.name == "Sequin/Instanced") s.instancedVariant = v.id;
  return a;
}

// The table is const and lives in a static, so the pointers and references given out by Find(),
// ById() and Default() stay valid and can be compared by address.
const std::array<Shader, 11>& Shaders() {
  static const std::array<Shader, 11> shaders = MakeShaders();
  return shaders;
}

// An id is an index into names, and ids maps the other way, so the two must grow together and
// entries are not removed.
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names;  // stable references
};

PropertyTable& Properties() {
  static PropertyTable t;
  return t;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : Shaders())
    if (s.name == name) return &s;
  return nullptr;
}

// A null path gives an empty string without a log line, while a source that cannot be loaded or
// has no text is logged as an error and also gives an empty string. Callers therefore test for
// empty.
std::string Shader::LoadStage(const char* path) const {
  static bool registered = false;
  if (!registered) {
    registered = true;
    Resources::RegisterLoader<ShaderSource>({".glsl"}, LoadSourceFile);
  }
  if (!path) return {};
  auto source = Resources::Load<ShaderSource>(path);
  if (!source || source->text.empty()) {
    Log::Error("Shader '" + std::string(name) + "': source \"" + path + "\" is missing under " + Resources::Root());
    return {};
  }
  return source->text;
}

const Shader& Shader::Default() { return Shaders()[0]; }
int Shader::Count() { return static_cast<int>(Shaders().size()); }
// An id out of range, such as -1 from an unset instancedVariant, gives the default shader, so the
// reference is valid for any int.
const Shader& Shader::ById(int id) {
  return (id >= 0 && id < Count()) ? Shaders()[static_cast<std::size_t>(id)] : Default();
}

int Shader::PropertyToID(std::string_view name) {
  PropertyTable& t = Properties();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The id is the count before the name is added: the first name gets 0, the next 1, and asking
  // for the first again returns 0 from the map above.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), id);
  return id;
}

// Growing a deque at its end leaves references to its elements valid, so the returned name
// survives later PropertyToID() calls. An unknown id gives the empty string.
const std::string& Shader::PropertyName(int id) {
  static const std::string empty;
  PropertyTable& t = Properties();
  return (id >= 0 && id < static_cast<int>(t.names.size())) ? t.names[static_cast<std::size_t>(id)]
                                                           : empty;
}

}  // namespace platform
