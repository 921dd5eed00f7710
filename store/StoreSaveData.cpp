/*
 * Turns the store record into bytes and back, and loads and saves it as a file. Load reads the
 * file and passes it to Decode, which either returns a whole record or gives a reason; Save writes
 * what Encode produces. Encode and Decode must keep the same fields, widths and order, and a
 * change to them needs a new layout number for older records to be told apart.
 */
#include "store/StoreSaveData.h"

#include <sstream>

#include <cereal/archives/portable_binary.hpp>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SaveBatch.h"

namespace store_file {

namespace {

constexpr uint32_t kTag = 0x54534243; // "CBST" read as a little-endian word
constexpr uint32_t kLayout = 1;

struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

std::string Encode(const StoreSaveData& data) {
    std::ostringstream out(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive archive(out);
        // Fixed widths keep the record independent of the platform's int. After cereal's one-byte
        // endianness mark come 4 bytes a value, so two owned ids make 1 + 12 + 8 + 8 = 29 bytes.
        archive(kTag, kLayout, static_cast<uint32_t>(data.unlockedProductsIds.size()));
        for (int id : data.unlockedProductsIds) archive(static_cast<int32_t>(id));
        archive(static_cast<int32_t>(data.selectedCharacterSkinId), static_cast<int32_t>(data.selectedEnvironmentSkinId));
    }
    return out.str();
}

std::optional<StoreSaveData> Decode(const std::string& bytes, std::string& reason) {
    std::istringstream in(bytes, std::ios::binary);
    // The archive's constructor already reads the endianness mark, so it stands inside the try: an
    // empty input is reported as cut short too.
    try {
        cereal::PortableBinaryInputArchive archive(in);
        uint32_t tag = 0, layout = 0, count = 0;
        archive(tag, layout);
        if (tag != kTag) throw Damaged("it is not a store record");
        if (layout != kLayout) throw Damaged("its layout " + std::to_string(layout) + " is unknown");
        archive(count);
        // Checked before anything is allocated for them: a damaged count must not ask for gigabytes.
        if (count > kMaxOwnedIds) throw Damaged("it claims " + std::to_string(count) + " owned products");
        StoreSaveData data;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t id = 0;
            archive(id);
            data.unlockedProductsIds.push_back(id);
        }
        int32_t car = 0, environment = 0;
        archive(car, environment);
        data.selectedCharacterSkinId = car;
        data.selectedEnvironmentSkinId = environment;
        // Reading past the end throws by itself, but left-over bytes would not, so they are looked
        // for here.
        if (in.peek() != std::char_traits<char>::eof()) throw Damaged("it goes on past its end");
        return data;
    } catch (const cereal::Exception&) {
        reason = "it is cut short";
    } catch (const Damaged& e) {
        reason = e.what();
    }
    return std::nullopt;
}

StoreSaveData Load(const std::filesystem::path& path) {
    std::optional<std::string> bytes = eng::ReadSaveFile(path);
    if (!bytes) return {};
    std::string reason;
    if (std::optional<StoreSaveData> data = Decode(*bytes, reason)) return *data;
    // Moved away before the new record is used, or the next Save to this path would replace the
    // damaged file.
    std::optional<std::filesystem::path> aside = eng::MoveAsideAsBad(path);
    eng::Log::Error("Cannot load " + path.string() + " (" + reason + ")" +
                    (aside ? "; kept it as " + aside->string() : std::string()) +
                    "; starting the store afresh with the default skins");
    return {};
}

bool Save(const std::filesystem::path& path, const StoreSaveData& data) { return eng::SaveFile(path, Encode(data)); }

} // namespace store_file
