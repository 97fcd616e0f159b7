/*
 * Maps textures held in memory to GL texture names, uploading on first use and again when the
 * pixels change. Both Get() calls end in Resolve(), which drops an entry left by a dead texture,
 * uploads all or only the changed block, then brings filter and wrap up to date. Entries are keyed
 * by address, so the shared_ptr form also keeps a way to notice that the owner has gone. Sweep()
 * frees what is dead or long unused. A GL context must be current from construction on; only the
 * destructor checks for one.
 */
#include "platform/render/texture_cache.h"

#include <epoxy/gl.h>

#include "platform/core/log.h"
#include "platform/render/gl_context.h"
#include "platform/resources/texture2d.h"

namespace platform {

TextureCache::TextureCache() : generation(gl::Generation()) {
  GLint max = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max);
  // If the query leaves 0, the member's initial limit stays in force.
  if (max > 0) maxSize = max;
  GLuint t = 0;
  glGenTextures(1, &t);
  white = t;
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  // GL's default minifying filter expects mipmaps, and this texture has one level, so without this
  // line it would be incomplete and would not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
  // Names of a context that has ended are gone with it.
  if (!gl::HasContext() || gl::Generation() != generation) return;
  for (auto& [ptr, e] : entries) Release(e);
  GLuint t = white;
  glDeleteTextures(1, &t);
}

void TextureCache::Release(Entry& e) {
  if (e.name) {
    GLuint t = e.name;
    glDeleteTextures(1, &t);
    e.name = 0;
  }
}

// A raw pointer brings no owner to watch, so an entry known only this way is freed by Sweep() for
// idleness alone, until a shared_ptr call starts the watch.
std::uint32_t TextureCache::Get(const Texture2D* texture) { return Resolve(texture, nullptr); }

std::uint32_t TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  return Resolve(texture.get(), &texture);
}

std::uint32_t TextureCache::Resolve(const Texture2D* t, const std::shared_ptr<Texture2D>* owner) {
  // Null and empty textures share the white one and create no entry.
  if (!t || t->Empty()) return white;
  Entry& e = entries[t];
  // A watched entry whose owner is gone belongs to an earlier texture at this address.
  if (e.watched && e.owner.expired()) {
    Release(e);
    // Starting from a blank entry also forgets the old version and size, which could by chance
    // match the new texture's and hide the need to upload.
    e = Entry();
  }
  if (owner && !e.watched) {
    e.owner = *owner;
    e.watched = true;
  }
  e.lastUsed = frame;
  if (t->Width() > maxSize || t->Height() > maxSize) {
    // The flag keeps this to one message while the texture stays too large; it is cleared once the
    // texture fits, so growing again logs again.
    if (!e.tooLarge)
      Log::Error("Texture '" + t->name + "' is " + std::to_string(t->Width()) + "x" + std::to_string(t->Height()) +
                 ", more than the GPU's " + std::to_string(maxSize) + ": drawn white");
    e.tooLarge = true;
    return white;
  }
  e.tooLarge = false;
  if (!e.name || e.width != t->Width() || e.height != t->Height() || e.mipmaps != t->MipMaps()) {
    Upload(e, *t);
  } else if (e.version != t->Version()) {
    Texture2D::PixelBlock block;
    // When the texture cannot name one block covering the changes since e.version, all of its
    // pixels are sent.
    if (t->ChangedBlockSince(e.version, block))
      UploadBlock(e, *t, block);
    else
      Upload(e, *t);
  }
  // Comes after the upload, which sets e.filter to -1 when mipmaps are switched on or off and so
  // forces the parameters to be sent again.
  int filter = static_cast<int>(t->filterMode), wrap = static_cast<int>(t->wrapMode);
  if (filter != e.filter || wrap != e.wrap) {
    glBindTexture(GL_TEXTURE_2D, e.name);
    bool point = t->filterMode == FilterMode::Point;
    GLint mag = point ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter is chosen only when the levels exist, since GL treats a texture lacking them
    // as incomplete under such a filter.
    GLint min = e.mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
    GLint w = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    e.filter = filter;
    e.wrap = wrap;
  }
  return e.name;
}

void TextureCache::Upload(Entry& e, const Texture2D& t) {
  bool fresh = !e.name;
  if (fresh) {
    GLuint n = 0;
    glGenTextures(1, &n);
    e.name = n;
  }
  glBindTexture(GL_TEXTURE_2D, e.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const void* data = t.RawPixels().data();
  // Rows go up bottom first, which is also GL's order: v = 0 is the bottom row.
  if (fresh || e.width != t.Width() || e.height != t.Height()) {
    // New storage is allocated only for a new name or a changed size; otherwise the pixels are
    // replaced in place.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), GL_RGBA, GL_UNSIGNED_BYTE, data);
  }
  if (t.MipMaps()) glGenerateMipmap(GL_TEXTURE_2D);
  if (e.mipmaps != t.MipMaps()) e.filter = -1;  // the min filter depends on it
  e.mipmaps = t.MipMaps();
  e.version = t.Version();
  e.width = t.Width();
  e.height = t.Height();
  ++uploads;
}

void TextureCache::UploadBlock(Entry& e, const Texture2D& t, const Texture2D::PixelBlock& b) {
  // The block's x1 and y1 are exclusive. An empty block sends nothing, but the version below still
  // advances, so the same change is not looked at again.
  if (b.x1 > b.x0 && b.y1 > b.y0) {
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.Width());
    // Points at the block's first pixel inside the full image: width 256 with x0 = 10 and y0 = 2
    // starts 522 pixels in. The row length set above makes GL step a full image row between block
    // rows.
    const Color32* first = t.RawPixels().data() + static_cast<std::size_t>(b.y0) * t.Width() + b.x0;
    glTexSubImage2D(GL_TEXTURE_2D, 0, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, GL_RGBA, GL_UNSIGNED_BYTE, first);
    // Row length is context state, so if it stayed set, Upload() would read a texture of another
    // width with the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (t.MipMaps()) glGenerateMipmap(GL_TEXTURE_2D);
    ++uploads;
    ++blockUploads;
    blockPixels += static_cast<std::uint64_t>(b.x1 - b.x0) * static_cast<std::uint64_t>(b.y1 - b.y0);
  }
  e.version = t.Version();
}

void TextureCache::Sweep(std::uint64_t now, std::uint64_t idleFrames) {
  for (auto it = entries.begin(); it != entries.end();) {
    Entry& e = it->second;
    bool dead = e.watched && e.owner.expired();
    // An entry last used at frame 100 with idleFrames 60 stays through 160 and goes at 161.
    // Adding, not subtracting, avoids an unsigned wrap if lastUsed is ahead of now.
    bool idle = now > e.lastUsed + idleFrames;
    if (dead || idle) {
      // Released before the erase, while the entry still holds the GL name; erase then returns the
      // next valid iterator.
      Release(e);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
