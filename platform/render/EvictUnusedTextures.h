#pragma once
// The end-of-frame sweep the text caches share: an entry not drawn for more than `afterFrames`
// frames gives its texture back to the renderer and leaves the cache.

namespace platform {

template <typename Map, typename Renderer, typename Frame>
void EvictUnusedTextures(Map& entries, Renderer& renderer, Frame frame, Frame afterFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > afterFrames) {
            if (it->second.texture != 0) renderer.DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
