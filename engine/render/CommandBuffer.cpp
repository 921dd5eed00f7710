/*
 * Records rendering commands as values in a list, in call order; recording runs nothing. The pool
 * owns every buffer it has made in one list and keeps the idle ones in a second list of plain
 * pointers. Get and Release move buffers in and out of that idle list without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>

namespace eng {

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    RenderTextureDescriptor descriptor{width, height, format, depthBuffer};
    commands_.emplace_back(GetTemporaryRTCommand{nameId, descriptor, filter});
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) { commands_.emplace_back(ReleaseTemporaryRTCommand{nameId}); }

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination) {
    Blit(source, destination, nullptr, -1);
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material,
                         int pass) {
    commands_.emplace_back(BlitCommand{source, destination, material, pass});
}

CommandBufferPool::Pool& CommandBufferPool::Instance() {
    static Pool pool;
    return pool;
}

CommandBuffer* CommandBufferPool::Get(const std::string& name) {
    Pool& pool = Instance();
    CommandBuffer* buffer;
    if (pool.free.empty()) {
        pool.all.push_back(std::make_unique<CommandBuffer>());
        // The unique_ptr keeps the buffer's address fixed when the vector grows, so pointers
        // already handed out stay valid.
        buffer = pool.all.back().get();
    } else {
        buffer = pool.free.back();
        pool.free.pop_back();
    }
    buffer->name = name;
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    Pool& pool = Instance();
    bool ours = std::any_of(pool.all.begin(), pool.all.end(), [&](const auto& b) { return b.get() == buffer; });
    bool alreadyFree = std::find(pool.free.begin(), pool.free.end(), buffer) != pool.free.end();
    // Compared by address before any use, so null or a foreign pointer stops here. Listing a
    // buffer as free twice would hand it to two callers.
    if (!ours || alreadyFree) return;
    buffer->Clear();
    buffer->name.clear();
    pool.free.push_back(buffer);
}

} // namespace eng
