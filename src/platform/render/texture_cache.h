#pragma once
// GPU copies of CPU textures. A texture is uploaded the first time it is drawn and again
// whenever its Version() moved (Apply) or its size changed; after ApplyRect only the changed
// block goes up (glTexSubImage2D of that block); filter, wrap and mipmap settings
// follow the texture. Textures that were handed over as shared pointers are watched: once the
// last owner lets go, the GPU copy is deleted at the next sweep. Copies not drawn for a while
// are deleted as well (they come back on the next use), so raw-pointer-only textures cannot
// pile up either. Needs a current GL context; all names belong to the context it was made in.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/resources/texture2d.h"

namespace platform {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL name to bind for this texture (the white texture for null or empty ones).
  std::uint32_t Get(const Texture2D* texture);
  // The same, remembering the owner so the GPU copy goes when the texture does.
  std::uint32_t Get(const std::shared_ptr<Texture2D>& texture);
  std::uint32_t White() const { return white; }

  // Drops copies of dead textures and of textures unused for `idleFrames` frames.
  void Sweep(std::uint64_t frame, std::uint64_t idleFrames = 600);
  void SetFrame(std::uint64_t f) { frame = f; }

  // Uploads done so far (first uploads and re-uploads), and live GPU copies.
  std::uint64_t UploadCount() const { return uploads; }
  // Of those, the ones that took only a changed block (Texture2D::ApplyRect), and their pixels.
  std::uint64_t BlockUploadCount() const { return blockUploads; }
  std::uint64_t BlockUploadPixels() const { return blockPixels; }
  std::size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    std::uint32_t name = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    int filter = -1, wrap = -1;
    bool mipmaps = false;
    bool watched = false;
    bool tooLarge = false;  // refused once with a log line; draws white
    std::weak_ptr<Texture2D> owner;
    std::uint64_t lastUsed = 0;
  };
  std::uint32_t Resolve(const Texture2D* texture, const std::shared_ptr<Texture2D>* owner);
  void Upload(Entry& e, const Texture2D& t);
  void UploadBlock(Entry& e, const Texture2D& t, const Texture2D::PixelBlock& block);
  void Release(Entry& e);

  std::unordered_map<const Texture2D*, Entry> entries;
  std::uint32_t white = 0;
  std::uint64_t frame = 0;
  std::uint64_t uploads = 0;
  std::uint64_t blockUploads = 0;
  std::uint64_t blockPixels = 0;
  unsigned generation = 0;
  int maxSize = 2048;
};

}  // namespace platform
